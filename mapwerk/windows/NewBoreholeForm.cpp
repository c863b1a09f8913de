/*
 * A modal entry form that edits one SNewBorehole in place. RunNewBoreholeForm copies the caller's
 * entry into the boxes, runs the dialog and copies the boxes back only after OK, so a cancelled
 * form leaves the entry as it was. The well symbol takes a path of its own: SymbolCode holds the
 * choice, WellSymbolBtnClick changes it through the picker, and ShowSymbol has to follow a change
 * because the sample label does not track the code by itself.
 */
#include "NewBoreholeForm.h"

#include "Dialogs.h"
#include "FloatEdit.h"
#include "WellSymbolForm.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace mapwerk {

namespace {
// The parent owns the box and deletes it. Writing 0.0 gives the box a number to show before an
// entry is loaded.
TFloatEdit* NumberBox(QWidget* parent, const char* name, const QString& hint) {
  auto* e = new TFloatEdit(parent);
  e->setObjectName(QLatin1String(name));
  e->setToolTip(hint);
  e->WriteValue(0.0);
  return e;
}
QLabel* BoldLabel(QWidget* parent, const QString& text) {
  auto* l = new QLabel(text, parent);
  QFont f = l->font();
  f.setBold(true);
  l->setFont(f);
  return l;
}
} // namespace

TNewBoreholeForm::TNewBoreholeForm(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("NewBoreholeForm"));
  setWindowTitle(QStringLiteral("New Borehole"));
  BoreholeID = new QLineEdit(this);
  BoreholeID->setObjectName(QStringLiteral("BoreholeID"));
  XCoord = NumberBox(this, "XCoord", QStringLiteral("X-coordinate of the borehole"));
  YCoord = NumberBox(this, "YCoord", QStringLiteral("Y-coordinate of the borehole"));
  Depth = NumberBox(this, "Depth", QStringLiteral("Bottom depthcoordinate of the borehole"));
  Elevation = NumberBox(this, "Elevation", QStringLiteral("Elevation of the borehole"));

  auto* symbolPanel = new QFrame(this);
  symbolPanel->setFixedSize(41, 41);
  symbolPanel->setAutoFillBackground(true);
  symbolPanel->setStyleSheet(QStringLiteral("QFrame { background: #ffffe1; }"));
  // This starting letter is not taken from SymbolCode, so ShowSymbol must run before the form
  // appears, as RunNewBoreholeForm does.
  SymbolText = new QLabel(QStringLiteral("U"), symbolPanel);
  SymbolText->setObjectName(QStringLiteral("SymbolText"));
  QFont symbols(QStringLiteral("Vorn Symbols"));
  symbols.setPixelSize(40);
  SymbolText->setFont(symbols);
  SymbolText->setGeometry(0, 0, 41, 41);
  SymbolText->setAlignment(Qt::AlignCenter);
  WellSymbolBtn = new QPushButton(QStringLiteral("Well Symbol"), this);
  WellSymbolBtn->setObjectName(QStringLiteral("WellSymbolBtn"));
  WellSymbolBtn->setToolTip(QStringLiteral("Press to change the well symbol of the borehole"));

  auto* g = new QGridLayout;
  g->addWidget(BoldLabel(this, QStringLiteral("Borehole ID:")), 0, 0);
  g->addWidget(BoreholeID, 0, 1);
  g->addWidget(BoldLabel(this, QStringLiteral("X-Coord:")), 1, 0);
  g->addWidget(XCoord, 1, 1);
  g->addWidget(BoldLabel(this, QStringLiteral("Y-Coord:")), 2, 0);
  g->addWidget(YCoord, 2, 1);
  g->addWidget(BoldLabel(this, QStringLiteral("Well Symbol:")), 3, 0);
  auto* sym = new QHBoxLayout;
  sym->addWidget(symbolPanel);
  sym->addWidget(WellSymbolBtn);
  g->addLayout(sym, 3, 1);
  g->addWidget(BoldLabel(this, QStringLiteral("Depth:")), 4, 0);
  g->addWidget(Depth, 4, 1);
  g->addWidget(BoldLabel(this, QStringLiteral("Elevation:")), 5, 0);
  g->addWidget(Elevation, 5, 1);

  OkBtn = new QPushButton(QStringLiteral("Ok"), this);
  OkBtn->setObjectName(QStringLiteral("OkBtn"));
  OkBtn->setDefault(true);
  CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  HelpBtn = new QPushButton(QStringLiteral("Help"), this); // no action
  HelpBtn->setObjectName(QStringLiteral("HelpBtn"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OkBtn);
  buttons->addWidget(CancelBtn);
  buttons->addWidget(HelpBtn);
  auto* v = new QVBoxLayout(this);
  v->addLayout(g);
  v->addLayout(buttons);

  connect(OkBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(WellSymbolBtn, &QPushButton::clicked, this, [this] { WellSymbolBtnClick(); });
}

// A QChar holds one 16-bit unit, so the mask drops higher bits: 65579 shows the same character as
// 43.
void TNewBoreholeForm::ShowSymbol() { SymbolText->setText(QString(QChar(SymbolCode & 0xFFFF))); }

void TNewBoreholeForm::WellSymbolBtnClick() {
  // 43 is the code of the first picker cell; a lower code would give a negative cell index below.
  if (SymbolCode < 43) SymbolCode = 43;
  // Turns the code into a cell of a ten-column table counted from 0. Code 52 gives v = 10, row 0,
  // column 9, and code 53 gives v = 11, row 1, column 0. The index passed on is thus the code less
  // 43.
  const int v = SymbolCode - 42;
  const int row = int(std::ceil(v / 10.0)) - 1;
  const int column = v - 10 * row - 1;
  TWellSymbolForm picker(this);
  picker.SetCurrentIndex(row * 10 + column); // outside the 80 symbols: the first cell
  if (plat::ShowModal(picker) != plat::mrOk) return;
  SymbolCode = picker.CurrentCode();
  ShowSymbol();
}

bool RunNewBoreholeForm(SNewBorehole& entry, QWidget* owner) {
  // The form lives on the stack and takes its boxes with it, so their values must be copied out
  // before this function returns.
  TNewBoreholeForm form(owner);
  form.BoreholeID->setText(entry.BoreholeID);
  form.XCoord->WriteValue(entry.XCoord);
  form.YCoord->WriteValue(entry.YCoord);
  form.Depth->WriteValue(entry.Depth);
  form.Elevation->WriteValue(entry.Elevation);
  form.SymbolCode = entry.SymbolCode;
  form.ShowSymbol();
  if (plat::ShowModal(form) != plat::mrOk) return false;
  // The ID is trimmed only on the way back; the form shows the caller's text unchanged.
  entry.BoreholeID = form.BoreholeID->text().trimmed();
  entry.XCoord = form.XCoord->Value();
  entry.YCoord = form.YCoord->Value();
  entry.Depth = form.Depth->Value();
  entry.Elevation = form.Elevation->Value();
  entry.SymbolCode = form.SymbolCode;
  return true;
}

} // namespace mapwerk
