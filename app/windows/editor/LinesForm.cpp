/*
 * Edits a list of straight lines one at a time in a dialog. ShowLine copies the record at
 * LineIndex into the controls, and StoreLine checks the controls and copies them back. Stepping,
 * inserting and Ok all store first and stop where they are when the check fails. The pen is the
 * exception: it is edited in the list directly. Showing the dialog refreshes the controls from
 * Lines, and deleting the last line leaves them at default values with no record behind them.
 */
#include "editor/LinesForm.h"

#include "Dialogs.h"
#include "Help.h"
#include "PenDialog.h"
#include "PenPreview.h"
#include "Units.h"
#include "editor/PageObjectFormParts.h"
#include "RecordStepping.h"

#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

using namespace recordstep;

namespace {

// These values are the item positions in the Orientation group, so they must follow the order of
// its captions.
enum { OrientDiagonal = 0, OrientHorizontal = 1, OrientVertical = 2 };

} // namespace

TAddLineForm::TAddLineForm(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("AddLineForm"));
  setWindowTitle(QStringLiteral("Edit Lines"));
  setFixedSize(420, 260);

  // Columns are axes and rows are ends: X1 sits in cell (1, 1), X2 in (1, 2), Y1 in (2, 1) and Y2
  // in (2, 2).
  PositionGrid = new TStringGrid(3, 3, this);
  PositionGrid->setObjectName(QStringLiteral("PositionGrid"));
  PositionGrid->setGeometry(8, 8, 244, 58);
  PositionGrid->setToolTip(QStringLiteral("Position of the line"));
  PositionGrid->SetCell(0, 0, QStringLiteral("Position"));
  PositionGrid->SetCell(1, 0, QStringLiteral("X"));
  PositionGrid->SetCell(2, 0, QStringLiteral("Y"));
  PositionGrid->SetCell(0, 1, QStringLiteral("Start"));
  PositionGrid->SetCell(0, 2, QStringLiteral("End"));

  Orientation = new TRadioGroup(QStringLiteral("Orientation"),
                                {QStringLiteral("Diagonal"), QStringLiteral("Horizontal"), QStringLiteral("Vertical")},
                                this);
  Orientation->setObjectName(QStringLiteral("Orientation"));
  Orientation->setToolTip(QStringLiteral("Orientation of the line"));
  Orientation->setGeometry(262, 4, 150, 78);

  LinePreview = new TPenPreview(this);
  LinePreview->setObjectName(QStringLiteral("LinePreview"));
  LinePreview->setGeometry(8, 90, 160, 25);
  LineStyleBtn = FormButton(this, "LineStyleBtn", QStringLiteral("Line Style"), QStringLiteral("Press to change the line style"),
                        176, 90);

  ArrowHead = new TRadioGroup(QStringLiteral("Arrowhead"), {QStringLiteral("No"), QStringLiteral("Yes")}, this);
  ArrowHead->setObjectName(QStringLiteral("ArrowHead"));
  ArrowHead->setToolTip(QStringLiteral("Select whether to display an arrowhead"));
  ArrowHead->setGeometry(8, 124, 100, 60);
  ArrowPosition = new TRadioGroup(QStringLiteral("Position"), {QStringLiteral("End"), QStringLiteral("Start")}, this);
  ArrowPosition->setObjectName(QStringLiteral("ArrowPosition"));
  ArrowPosition->setToolTip(QStringLiteral("Position of the arrowhead"));
  ArrowPosition->setGeometry(116, 124, 100, 60);
  ArrowSizeLabel = new QLabel(QStringLiteral("Arrowhead Size:"), this);
  ArrowSizeLabel->setObjectName(QStringLiteral("ArrowSizeLabel"));
  ArrowSizeLabel->setGeometry(226, 130, 100, 20);
  ArrowSize = new QSpinBox(this);
  ArrowSize->setObjectName(QStringLiteral("ArrowSize"));
  ArrowSize->setToolTip(QStringLiteral("Size of the arrowhead"));
  // The spin box clamps what it is given: a record with size 1200 would show 1000, and the next
  // StoreLine would write 1000 back.
  ArrowSize->setRange(0, 1000);
  ArrowSize->setValue(8);
  ArrowSize->setGeometry(226, 152, 60, 22);

  StartBtn = FormButton(this, "StartBtn", QStringLiteral("|<"), QStringLiteral("Display first line"), 8, 192, 30);
  PrevBtn = FormButton(this, "PrevBtn", QStringLiteral("<"), QStringLiteral("Display previous line"), 40, 192, 30);
  NextBtn = FormButton(this, "NextBtn", QStringLiteral(">"), QStringLiteral("Display next line"), 72, 192, 30);
  EndBtn = FormButton(this, "EndBtn", QStringLiteral(">|"), QStringLiteral("Display last line"), 104, 192, 30);
  InsertBtn = FormButton(this, "InsertBtn", QStringLiteral("+"), QStringLiteral("Add a new line"), 144, 192, 30);
  DeleteBtn = FormButton(this, "DeleteBtn", QStringLiteral("-"), QStringLiteral("Delete this line"), 176, 192, 30);

  OkBtn = FormButton(this, "OkBtn", QStringLiteral("Ok"), QStringLiteral("Press to save changes and exit"), 90, 228);
  OkBtn->setDefault(true);
  CancelBtn = FormButton(this, "CancelBtn", QStringLiteral("Cancel"), QStringLiteral("Press to exit without saving changes"),
                     175, 228);
  HelpBtn = FormButton(this, "HelpBtn", QStringLiteral("Help"),
                   QStringLiteral("Press for more information on using this form"), 260, 228);

  EditPenDialog = new TEditPenDialog(this);

  Orientation->OnClick = [this] { OrientationClick(); };
  ArrowHead->OnClick = [this] { ArrowHeadClick(); };
  connect(OkBtn, &QPushButton::clicked, this, [this] { OkBtnClick(); });
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(HelpBtn, &QPushButton::clicked, this, [this] { HelpBtnClick(); });
  connect(LineStyleBtn, &QPushButton::clicked, this, [this] { LineStyleBtnClick(); });
  connect(StartBtn, &QPushButton::clicked, this, [this] { StartBtnClick(); });
  connect(PrevBtn, &QPushButton::clicked, this, [this] { PrevBtnClick(); });
  connect(NextBtn, &QPushButton::clicked, this, [this] { NextBtnClick(); });
  connect(EndBtn, &QPushButton::clicked, this, [this] { EndBtnClick(); });
  connect(InsertBtn, &QPushButton::clicked, this, [this] { InsertBtnClick(); });
  connect(DeleteBtn, &QPushButton::clicked, this, [this] { DeleteBtnClick(); });
}

void TAddLineForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormActivate();
}

void TAddLineForm::FormActivate() {
  // ShowLine does nothing without a line, so an empty list needs this starting choice; with a
  // line, ShowLine replaces it.
  Orientation->SetItemIndex(OrientDiagonal);
  ShowLine();
}

void TAddLineForm::showPen(const TVornPen& pen) { ShowPen(*LinePreview, pen); }

void TAddLineForm::ShowLine() {
  if (!hasLine()) return;
  const SLine& line = Lines[LineIndex];
  PositionGrid->SetCell(1, 1, HundredthsText(line.X1));
  PositionGrid->SetCell(1, 2, HundredthsText(line.X2));
  PositionGrid->SetCell(2, 1, HundredthsText(line.Y1));
  PositionGrid->SetCell(2, 2, HundredthsText(line.Y2));
  showPen(line.Pen);
  ArrowHead->SetItemIndex(line.Arrow ? 1 : 0);
  ArrowPosition->SetItemIndex(line.ArrowPosition ? 1 : 0);
  ArrowSize->setValue(line.ArrowSize);
  // The orientation is not stored but read off the displayed texts. With X1 and X2 both 250 the
  // two X cells match and Vertical is chosen; the X test comes first, so it also wins if the Y
  // cells match too.
  if (PositionGrid->Cell(1, 1) == PositionGrid->Cell(1, 2))
    Orientation->SetItemIndex(OrientVertical);
  else if (PositionGrid->Cell(2, 1) == PositionGrid->Cell(2, 2))
    Orientation->SetItemIndex(OrientHorizontal);
  else
    Orientation->SetItemIndex(OrientDiagonal);
  ArrowHeadClick();
}

bool TAddLineForm::StoreLine() {
  // Nothing is written into a line that does not exist.
  if (!hasLine()) return true;
  const QString x1 = PositionGrid->Cell(1, 1), x2 = PositionGrid->Cell(1, 2);
  const QString y1 = PositionGrid->Cell(2, 1), y2 = PositionGrid->Cell(2, 2);
  // The ends are compared as text, and only a match in both axes is refused. Four cells at 0, as
  // InsertBtnClick leaves them, fail here, so a new line needs a location before the user can step
  // on or press Ok.
  if (x1.isEmpty() || x2.isEmpty() || y1.isEmpty() || y2.isEmpty() || (x1 == x2 && y1 == y2)) {
    plat::MessageBox(QStringLiteral("The location of the line has not been entered properly."),
                     QStringLiteral("Error - Line Location"), plat::MB_OK | plat::MB_ICONERROR, this);
    return false;
  }
  // Every check lies above this point, so a refused entry leaves the record untouched. The pen is
  // not copied because LineStyleBtnClick works on the record's own pen.
  SLine& line = Lines[LineIndex];
  line.X1 = TextToHundredths(x1, line.X1);
  line.X2 = TextToHundredths(x2, line.X2);
  line.Y1 = TextToHundredths(y1, line.Y1);
  line.Y2 = TextToHundredths(y2, line.Y2);
  line.Arrow = ArrowHead->ItemIndex() == 1;
  line.ArrowPosition = ArrowPosition->ItemIndex() == 1;
  line.ArrowSize = ArrowSize->value();
  return true;
}

void TAddLineForm::OkBtnClick() {
  if (!Lines.empty() && !StoreLine()) return;
  plat::SetModalResult(*this, plat::mrOk);
}

void TAddLineForm::stepTo(Step step) {
  if (!StoreLine()) return;
  LineIndex = StepIndex(LineIndex, int(Lines.size()), step);
  ShowLine();
}

void TAddLineForm::StartBtnClick() { stepTo(Step::First); }
void TAddLineForm::PrevBtnClick() { stepTo(Step::Prev); }
void TAddLineForm::NextBtnClick() { stepTo(Step::Next); }
void TAddLineForm::EndBtnClick() { stepTo(Step::Last); }

void TAddLineForm::InsertBtnClick() {
  if (!StoreLine()) return;
  SLine line;
  line.Pen = TVornPen{clBlack, psSolid, 1};
  if (Lines.empty()) {
    ArrowHead->SetItemIndex(0);
    ArrowPosition->SetItemIndex(0);
    ArrowSize->setValue(8);
  } else {
    // The new line takes the pen and arrowhead settings of the line before it.
    const SLine& before = Lines.back();
    // Only the pen is copied into the new record here. The arrowhead settings go to the controls
    // and reach the record when StoreLine runs.
    line.Pen = before.Pen;
    ArrowHead->SetItemIndex(before.Arrow ? 1 : 0);
    ArrowPosition->SetItemIndex(before.ArrowPosition ? 1 : 0);
    ArrowSize->setValue(before.ArrowSize);
  }
  Lines.push_back(line);
  LineIndex = int(Lines.size()) - 1;
  // The controls are filled one by one because ShowLine would overwrite the arrowhead settings
  // with the fields of the new record, which do not hold them yet.
  showPen(line.Pen);
  Orientation->SetItemIndex(OrientDiagonal);
  for (int c = 1; c <= 2; ++c)
    for (int r = 1; r <= 2; ++r) PositionGrid->SetCell(c, r, QStringLiteral("0"));
  ArrowHeadClick();
}

// Puts the controls in the state InsertBtnClick gives them for a first line, but adds no record.
// StoreLine then accepts and writes nothing, so Ok still closes the dialog.
void TAddLineForm::showDefaults() {
  Orientation->SetItemIndex(OrientDiagonal);
  for (int c = 1; c <= 2; ++c)
    for (int r = 1; r <= 2; ++r) PositionGrid->SetCell(c, r, QStringLiteral("0"));
  showPen(TVornPen{clBlack, psSolid, 1});
  ArrowHead->SetItemIndex(0);
  ArrowPosition->SetItemIndex(0);
  ArrowSize->setValue(8);
  ArrowHeadClick();
}

// Deletes without storing first, so a line whose location would be refused can still be removed.
// The result of DeleteRecord tells whether a line is left to show.
void TAddLineForm::DeleteBtnClick() {
  if (Lines.empty()) return;
  if (!hasLine()) LineIndex = 0;
  if (DeleteRecord(Lines, LineIndex))
    ShowLine();
  else
    showDefaults();
}

// Works from the stored record, not from the cells. With X1 = 100 and X2 = 300, Vertical shows X1
// in both X cells, and Diagonal afterwards brings 300 back, since the coordinates change only in
// StoreLine.
void TAddLineForm::OrientationClick() {
  if (!hasLine()) return;
  const SLine& line = Lines[LineIndex];
  const int o = Orientation->ItemIndex();
  PositionGrid->SetCell(1, 1, HundredthsText(line.X1));
  PositionGrid->SetCell(1, 2, HundredthsText(o == OrientVertical ? line.X1 : line.X2));
  PositionGrid->SetCell(2, 1, HundredthsText(line.Y1));
  PositionGrid->SetCell(2, 2, HundredthsText(o == OrientHorizontal ? line.Y1 : line.Y2));
}

// Hidden controls keep their values, and StoreLine saves position and size even when no arrowhead
// is chosen, so both return when it is switched on again.
void TAddLineForm::ArrowHeadClick() {
  const bool yes = ArrowHead->ItemIndex() == 1;
  ArrowPosition->setVisible(yes);
  ArrowSizeLabel->setVisible(yes);
  ArrowSize->setVisible(yes);
}

void TAddLineForm::LineStyleBtnClick() {
  if (!hasLine()) return;
  EditPen(*EditPenDialog, Lines[LineIndex].Pen, *LinePreview);
}

void TAddLineForm::HelpBtnClick() { plat::ShowHelpContext(plat::HelpContext::LineObjects); }
