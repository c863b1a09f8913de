/*
 * Offers the boreholes in BoreholeList as rows with check boxes and writes the ticks back when OK
 * is pressed. Showing the dialog triggers FormActivate, which rebuilds the rows from the list;
 * OKBtnClick reads them in the same order. Row i stands for entry i and nothing else links the
 * two, so the list must not be reordered or resized while the dialog is up.
 */
#include "SelectBoreholesForm.h"

#include "Dialogs.h"
#include "Help.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell {

TSelectBoreholesForm::TSelectBoreholesForm(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("SelectBoreholesForm"));
  setWindowTitle(QStringLiteral("Select Boreholes"));
  setModal(true);
  setSizeGripEnabled(true);
  auto* line1 = new QLabel(QStringLiteral("Select the Boreholes you wish to include in "), this);
  auto* line2 = new QLabel(QStringLiteral("the cross section"), this);
  BoreHoleBox = new QListWidget(this);
  BoreHoleBox->setObjectName(QStringLiteral("BoreHoleBox"));
  OKBtn = new QPushButton(QStringLiteral("OK"), this);
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  OKBtn->setDefault(true);
  OKBtn->setToolTip(QStringLiteral("Use the selected boreholes to create a new cross section."));
  CANCELBtn = new QPushButton(QStringLiteral("Cancel"), this);
  CANCELBtn->setObjectName(QStringLiteral("CANCELBtn"));
  // With auto-default off, Enter pressed while this button has the focus still goes to OK.
  CANCELBtn->setAutoDefault(false);
  CANCELBtn->setToolTip(QStringLiteral("Exit and Do Not create a new cross section."));
  HelpBtn = new QPushButton(QStringLiteral("Help"), this);
  HelpBtn->setObjectName(QStringLiteral("HelpBtn"));
  HelpBtn->setAutoDefault(false);
  HelpBtn->setToolTip(QStringLiteral("Help on this Form"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OKBtn);
  buttons->addWidget(CANCELBtn);
  buttons->addWidget(HelpBtn);
  auto* all = new QVBoxLayout(this);
  all->addWidget(line1);
  all->addWidget(line2);
  all->addWidget(BoreHoleBox);
  all->addLayout(buttons);
  connect(OKBtn, &QPushButton::clicked, this, &TSelectBoreholesForm::OKBtnClick);
  connect(CANCELBtn, &QPushButton::clicked, this, [this] { plat::SetModalResult(*this, plat::mrCancel); });
  connect(HelpBtn, &QPushButton::clicked, this, [] { plat::ShowHelpContents(); });
}

void TSelectBoreholesForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormActivate();
}

// Clears the rows first, so a second showing neither doubles them nor keeps ticks left by a
// cancelled one.
void TSelectBoreholesForm::FormActivate() {
  BoreHoleBox->clear();
  for (const SBorehole& b : BoreholeList) {
    auto* item = new QListWidgetItem(b.BoreholeNumber, BoreHoleBox);
    item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    // Qt draws a check box only for an item that has a check state, so unselected boreholes need
    // an explicit Unchecked.
    item->setCheckState(b.Selected ? Qt::Checked : Qt::Unchecked);
  }
}

void TSelectBoreholesForm::OKBtnClick() {
  // Guards the indexing when list and rows differ in length: with 5 entries and 3 rows, entries 0
  // to 2 are written and the last two keep their flags.
  const int n = std::min(int(BoreholeList.size()), BoreHoleBox->count());
  for (int i = 0; i < n; ++i)
    BoreholeList[std::size_t(i)].Selected = BoreHoleBox->item(i)->checkState() == Qt::Checked ? 1 : 0;
  plat::SetModalResult(*this, plat::mrOk);
}

} // namespace shell
