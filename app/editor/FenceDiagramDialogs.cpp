/*
 * Builds a modal dialog of four number boxes and carries four extents into and out of it. A caller
 * fills the boxes with SetExtents, runs the dialog, and reads them with GetExtents once the result
 * is mrOk. The buttons do no more than set the modal result, so the boxes keep their contents
 * either way and the caller must act on the result.
 */
#include "editor/FenceDiagramDialogs.h"

#include "Dialogs.h"
#include "NumericEdit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TMapExtentsForm::TMapExtentsForm(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("MapExtentsForm"));
  setWindowTitle(QStringLiteral("Map Extents"));
  setModal(true);
  auto* grid = new QGridLayout;
  auto box = [&](const char* name, const char* label, int row) {
    auto* edit = new TFloatEdit(this);
    edit->setObjectName(QString::fromLatin1(name));
    auto* l = new QLabel(QString::fromLatin1(label), this);
    l->setBuddy(edit);
    grid->addWidget(l, row, 0);
    grid->addWidget(edit, row, 1);
    return edit;
  };
  MinHorValue = box("MinHorValue", "Min Horizonal Value:", 0);
  MaxHorValue = box("MaxHorValue", "Max Horizonal Value:", 1);
  MinVertValue = box("MinVertValue", "Min Vertical Value:", 2);
  MaxVertValue = box("MaxVertValue", "Max Vertical Value:", 3);
  OKBtn = new QPushButton(QStringLiteral("OK"), this);
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  OKBtn->setDefault(true);
  CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  // Otherwise Cancel would become the default button on gaining focus, and Enter would press it
  // instead of OK.
  CancelBtn->setAutoDefault(false);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);
  // Built on the dialog itself, so it lays out the window and takes over both inner layouts.
  auto* all = new QVBoxLayout(this);
  all->addLayout(grid);
  all->addLayout(buttons);
  connect(OKBtn, &QPushButton::clicked, this, [this] { plat::SetModalResult(*this, plat::mrOk); });
  connect(CancelBtn, &QPushButton::clicked, this, [this] { plat::SetModalResult(*this, plat::mrCancel); });
}

void TMapExtentsForm::SetExtents(double eMin, double eMax, double nMin, double nMax) {
  const std::pair<TFloatEdit*, double> boxes[] = {
      {MinHorValue, eMin}, {MaxHorValue, eMax}, {MinVertValue, nMin}, {MaxVertValue, nMax}};
  for (const auto& [edit, value] : boxes) {
    // Fixed notation with two decimals: 1234.567 goes in as 1234.57, and 1500000 is not turned
    // into an exponent form.
    edit->setText(QString::number(value, 'f', 2));
    edit->Loaded();
  }
}

void TMapExtentsForm::GetExtents(double& eMin, double& eMax, double& nMin, double& nMax) const {
  eMin = MinHorValue->Value();
  eMax = MaxHorValue->Value();
  nMin = MinVertValue->Value();
  nMax = MaxVertValue->Value();
}
