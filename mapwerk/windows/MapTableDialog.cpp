/*
 * Runs the shared behaviour of the map's table dialogs: reading numbers from cells, choosing
 * colours, creating the buttons and moving through the records. A click on a navigation button,
 * Insert or Ok first calls the derived dialog's StoreCurrentRow and goes on only if that succeeds.
 * The derived dialog then shows or appends a record. The list and CurrentIndex have to be set
 * before the dialog is shown, because showing it displays the current record.
 */
#include "MapTableDialog.h"

#include "DialogButtons.h"
#include "Dialogs.h"
#include "Help.h"
#include "Shape.h"
#include "RecordNavigator.h"
#include "Prefer.h"
#include "StringGrid.h"
#include "Units.h"

#include <QApplication>
#include <QColorDialog>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QAbstractButton>

namespace mapwerk {

using namespace recordstep;

// On failure value keeps what the caller had in it.
bool TextToReal(const QString& text, double& value) {
  const std::optional<double> typed = TextToNumber(text);
  if (typed) value = *typed;
  return typed.has_value();
}

// Blanks around the number are dropped, so " 12 " gives 12. "1.5" and numbers beyond the range of
// int fail and leave value alone.
bool TextToInteger(const QString& text, int& value) {
  bool ok = false;
  const int v = text.trimmed().toInt(&ok);
  if (ok) value = v;
  return ok;
}

// The message appears before false is returned, so a caller that refuses its store need not report
// the text again.
bool ReadReal(const QString& text, double& value) {
  if (TextToReal(text, value)) return true;
  plat::MessageBox(QStringLiteral("'%1' is not a valid floating point value").arg(text), QString(),
                   plat::MB_OK | plat::MB_ICONERROR);
  return false;
}

bool ReadInteger(const QString& text, int& value) {
  if (TextToInteger(text, value)) return true;
  plat::MessageBox(QStringLiteral("'%1' is not a valid integer value").arg(text), QString(),
                   plat::MB_OK | plat::MB_ICONERROR);
  return false;
}

// Gives "12.50" for 12.5, without an exponent and with a point whatever the locale.
QString FixedText(double value) { return QString::number(value, 'f', 2); }

// QColorDialog keeps one custom colour list for the whole program, so the call saves that list,
// puts in the given colours, runs the chooser and restores the list on both confirm and cancel.
// The texts and the swatch change only on confirm.
bool ChooseSwatchColor(TShape& swatch, std::array<QString, 16>& customColors, QWidget* owner) {
  // The chooser's list is the program's; ours is put in for this one choice.
  std::array<QColor, 16> outside;
  for (int slot = 0; slot < 16; ++slot) {
    outside[std::size_t(slot)] = QColorDialog::customColor(slot);
    // A negative value means an unset slot, which the chooser shows as white.
    const TColor c = prefer::CustomColorValue(customColors[std::size_t(slot)]);
    QColorDialog::setCustomColor(slot, c < 0 ? QColor(Qt::white) : plat::ToQColor(c));
  }
  const std::optional<TColor> chosen = plat::ChooseColor(swatch.BrushColor(), owner);
  if (chosen) {
    swatch.SetBrushColor(*chosen);
    for (int slot = 0; slot < 16; ++slot) {
      QString& text = customColors[std::size_t(slot)];
      const TColor was = prefer::CustomColorValue(text);
      // A slot that was blue and still is keeps its text as it was; an unset slot the user made
      // red gets a new text.
      const TColor now = plat::FromQColor(QColorDialog::customColor(slot));
      if (was < 0 && now == clWhite) continue; // an unset slot still showing white stays unset
      if (now != was) text = prefer::CustomColorText(slot, now);
    }
  }
  // Has to come after the loop above, which reads the user's colours from this same list.
  for (int slot = 0; slot < 16; ++slot) QColorDialog::setCustomColor(slot, outside[std::size_t(slot)]);
  return chosen.has_value();
}

// CustomizeWindowHint turns off the default title bar buttons, leaving just the caption.
TMapTableDialog::TMapTableDialog(QWidget* owner, const QString& caption, plat::HelpContext helpContext)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), helpContext_(helpContext) {
  setWindowTitle(caption);
}

// The button members are copies of the navigator's pointers and are not set before this call. The
// lambdas call the virtual handlers, so a derived dialog's InsertBtnClick or DeleteBtnClick is the
// one that runs.
void TMapTableDialog::MakeNavigation(QWidget* parent, const NavHints& hints, int x, int y) {
  TRecordNavigator::Options nav;
  nav.Hints = hints;
  nav.ToolButtons = true;
  nav.Flat = true;
  nav.NoFocus = true; // flat buttons: the grid keeps the focus
  nav.ButtonWidth = 25;
  nav.Spacing = 27;
  nav.GroupGap = 10;
  Navigator = new TRecordNavigator(nav, parent);
  Navigator->move(x, y);
  StartBtn = Navigator->StartBtn;
  PrevBtn = Navigator->PrevBtn;
  NextBtn = Navigator->NextBtn;
  EndBtn = Navigator->EndBtn;
  InsertBtn = Navigator->InsertBtn;
  DeleteBtn = Navigator->DeleteBtn;
  connect(StartBtn, &QAbstractButton::clicked, this, [this] { StartBtnClick(); });
  connect(PrevBtn, &QAbstractButton::clicked, this, [this] { PrevBtnClick(); });
  connect(NextBtn, &QAbstractButton::clicked, this, [this] { NextBtnClick(); });
  connect(EndBtn, &QAbstractButton::clicked, this, [this] { EndBtnClick(); });
  connect(InsertBtn, &QAbstractButton::clicked, this, [this] { InsertBtnClick(); });
  connect(DeleteBtn, &QAbstractButton::clicked, this, [this] { DeleteBtnClick(); });
}

// The buttons are 75 wide and start 85 apart: x = 60 puts them at 60, 145 and 230. Cancel goes
// straight to reject, so nothing is checked or stored.
void TMapTableDialog::MakeButtons(int x, int y, const QString& okHint, const QString& cancelHint,
                                  const QString& helpHint) {
  const TDialogButtons b = MakeDialogButtons(this, QStringLiteral("Ok"), okHint, cancelHint, helpHint);
  OkBtn = b.Ok;
  CancelBtn = b.Cancel;
  HelpBtn = b.Help;
  OkBtn->setObjectName(QStringLiteral("OkBtn"));
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  HelpBtn->setObjectName(QStringLiteral("HelpBtn"));
  OkBtn->setGeometry(x, y, 75, 25);
  CancelBtn->setGeometry(x + 85, y, 75, 25);
  HelpBtn->setGeometry(x + 170, y, 75, 25);
  connect(OkBtn, &QPushButton::clicked, this, [this] { OkBtnClick(); });
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(HelpBtn, &QPushButton::clicked, this, [this] { HelpBtnClick(); });
}

// Listens to the application's focus changes because focus can sit in a child of the grid, such as
// a cell editor. A move between the grid and its child is no exit; a move to another widget, or to
// none, is. The navigation buttons take no focus, so clicking them does not bring GridExit and
// StoreCurrentRow has to check the cells itself.
void TMapTableDialog::WatchGridExit() {
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
    if (!Grid || !old) return;
    const auto inGrid = [this](QWidget* w) { return w && (w == Grid || Grid->isAncestorOf(w)); };
    if (inGrid(old) && !inGrid(now)) GridExit();
  });
}

void TMapTableDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
  FormActivate();
}

void TMapTableDialog::FormActivate() { ShowCurrentRow(); }

void TMapTableDialog::OkBtnClick() {
  // A refused store keeps the dialog open with the user's input in place.
  if (!StoreCurrentRow()) return;
  plat::SetModalResult(*this, plat::mrOk);
}

void TMapTableDialog::Navigate(Step step) {
  if (Count() == 0) return;
  // Has to precede the store: otherwise a button that cannot move would still write the record or
  // raise an error box.
  if (GuardedNavigation && !CanStep(CurrentIndex, Count(), step)) return;
  if (!StoreCurrentRow()) return;
  // A store may have removed the record it had to store (paragraphs); the
  // step then starts from the record the removal showed and stays there when
  // it would leave the list.
  if (Count() == 0) return;
  CurrentIndex = StepIndex(CurrentIndex, Count(), step);
  ShowCurrentRow();
}

// Stores before AppendNew, which moves the index and overwrites the controls. On an empty list the
// store succeeds without doing anything, so Insert works there too.
void TMapTableDialog::InsertBtnClick() {
  if (!StoreCurrentRow()) return;
  AppendNew();
}

// Does not store first, so invalid cells cannot prevent the deletion of their record.
void TMapTableDialog::DeleteBtnClick() {
  if (Count() == 0) return;
  // An index outside the list falls back to the first record, giving RemoveCurrent a valid one.
  if (!HasRecord()) CurrentIndex = 0;
  if (RemoveCurrent()) {
    ShowCurrentRow();
  } else {
    CurrentIndex = 0;
    ShowEmpty();
  }
}

void TMapTableDialog::HelpBtnClick() { plat::ShowHelpContext(helpContext_); }

// Corrects silently, unlike ReadReal: "abc" becomes "0", while a text that reads as a number stays
// as typed. Caption cells in the fixed rows and columns are skipped.
void TMapTableDialog::GridExit() {
  if (!Grid) return;
  for (int row = Grid->FixedRows(); row < Grid->rowCount(); ++row)
    for (int col = Grid->FixedCols(); col < Grid->columnCount(); ++col) {
      double v = 0;
      if (!TextToReal(Grid->Cell(col, row), v)) Grid->SetCell(col, row, QStringLiteral("0"));
    }
}

} // namespace mapwerk
