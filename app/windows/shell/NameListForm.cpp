/*
 * Implements the common part of dialogs that pick from a list of names. The constructor builds the
 * widgets and wires them, and showing the form calls the subclass's FormActivate, which can hand
 * its names to FillList. The navigation buttons and FillList move the selection through selectRow,
 * which does the range check for them. OK and a double-click both end in the subclass's OkClick,
 * which can read the choice through CurrentName or SelectedNames.
 */
#include "NameListForm.h"

#include "ChooserDetail.h"
#include "Database.h"
#include "PasswordsDetail.h"
#include "RecordNavigator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace shell {

QString detail::ErrorText(const std::exception& e) {
  // The pointer form of dynamic_cast gives null for other exception types, which then fall through
  // to the general text.
  if (auto* db = dynamic_cast<const plat::EDatabaseError*>(&e))
    return QString::fromLatin1(plat::EDatabaseError::ClassName()) + db->Message();
  return QStringLiteral("Exception") + QString::fromLocal8Bit(e.what());
}

TNameListForm::TNameListForm(const QString& listLabel, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setModal(true);
  ListLabel = new QLabel(listLabel, this);
  NameList = new QListWidget(this);
  NameList->setSortingEnabled(false);  // sorted by FillList, without regard to case
  NameList->setMinimumSize(260, 220);
  ListLabel->setBuddy(NameList);

  TRecordNavigator::Options navOptions;
  navOptions.StepOnly = true;
  navOptions.Faces = TRecordNavigator::Face::Icons;
  navOptions.RowLayout = true;
  Navigator = new TRecordNavigator(navOptions, this);
  // These four point at the navigator's own buttons, so the navigator must outlive their use.
  StartBtn = Navigator->StartBtn;
  PrevBtn = Navigator->PrevBtn;
  NextBtn = Navigator->NextBtn;
  EndBtn = Navigator->EndBtn;
  // The icons carry no text: the buttons are named for screen readers.
  StartBtn->setAccessibleName(QStringLiteral("First"));
  PrevBtn->setAccessibleName(QStringLiteral("Previous"));
  NextBtn->setAccessibleName(QStringLiteral("Next"));
  EndBtn->setAccessibleName(QStringLiteral("Last"));

  OkButton = new QPushButton(QStringLiteral("OK"), this);
  OkButton->setDefault(true);
  CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
  CancelButton->setAutoDefault(false);
  HelpButton = new QPushButton(QStringLiteral("Help"), this);
  HelpButton->setAutoDefault(false);

  auto* nav = new QHBoxLayout;
  nav->addWidget(Navigator);
  nav->addStretch();
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OkButton);
  buttons->addWidget(CancelButton);
  buttons->addWidget(HelpButton);
  auto* all = new QVBoxLayout(this);
  all->addWidget(ListLabel);
  all->addWidget(NameList, 1);
  all->addLayout(nav);
  all->addLayout(buttons);
  // Ties the dialog to the layout's size hint, so the user cannot resize it.
  all->setSizeConstraint(QLayout::SetFixedSize);

  connect(StartBtn, &QAbstractButton::clicked, this, &TNameListForm::StartBtnClick);
  connect(PrevBtn, &QAbstractButton::clicked, this, &TNameListForm::PrevBtnClick);
  connect(NextBtn, &QAbstractButton::clicked, this, &TNameListForm::NextBtnClick);
  connect(EndBtn, &QAbstractButton::clicked, this, &TNameListForm::EndBtnClick);
  connect(OkButton, &QPushButton::clicked, this, [this] { OkClick(); });
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
  // In extended selection the rows already selected are left alone, so OkClick acts on the whole
  // selection and not just on the item clicked.
  connect(NameList, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    if (!item || !OkButton->isEnabled()) return;
    // Opens (or deletes) the item clicked, as OK would.
    if (NameList->selectionMode() != QAbstractItemView::ExtendedSelection) selectRow(NameList->row(item));
    OkClick();
  });
}

void TNameListForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Called on show and not from the constructor, where a pure virtual function cannot reach the
  // subclass.
  FormActivate();
  detail::CenterOnScreen(*this);
}

void TNameListForm::FillList(QStringList names) {
  // The stable sort keeps names that differ only in case in their incoming order: "beta", "Alpha",
  // "alpha" becomes "Alpha", "alpha", "beta".
  std::stable_sort(names.begin(), names.end(),
                   [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
  NameList->clear();
  NameList->addItems(names);
  if (NameList->count() > 0) selectRow(0);
}

void TNameListForm::SetMultiSelect(bool multi) {
  NameList->setSelectionMode(multi ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

QStringList TNameListForm::SelectedNames() const {
  QStringList names;
  // Walking the rows gives list order whatever order the items were selected in.
  for (int i = 0; i < NameList->count(); ++i)
    if (NameList->item(i)->isSelected()) names << NameList->item(i)->text();
  return names;
}

QString TNameListForm::CurrentName() const {
  QListWidgetItem* item = NameList->currentItem();
  // An item can be current without being selected, for example after Ctrl+click takes it out of an
  // extended selection.
  return item && item->isSelected() ? item->text() : QString();
}

void TNameListForm::selectRow(int row) {
  // Makes navigation on an empty list do nothing: there EndBtnClick passes -1.
  if (row < 0 || row >= NameList->count()) return;
  NameList->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
  NameList->scrollToItem(NameList->item(row));
}

void TNameListForm::StartBtnClick() { selectRow(0); }
void TNameListForm::PrevBtnClick() {
  if (NameList->currentRow() > 0) selectRow(NameList->currentRow() - 1);
}
void TNameListForm::NextBtnClick() {
  // With no current row currentRow() is -1, so a filled list goes to row 0, while an empty one
  // fails the test (-1 < -1).
  if (NameList->currentRow() < NameList->count() - 1) selectRow(NameList->currentRow() + 1);
}
void TNameListForm::EndBtnClick() { selectRow(NameList->count() - 1); }

} // namespace shell
