/*
 * Edits a list of lines one at a time, with Lines and LineIndex as the shared state and the
 * controls as a buffer for the current line. ShowLine copies a record into the controls and
 * StoreLine copies them back. Stepping, inserting and OK call StoreLine first and stop where they
 * are if it refuses the input. Deleting skips that step, and the pen bypasses the buffer because
 * it is edited in the record itself.
 */
#include "editor/AddLineForm.h"

#include "Dialogs.h"
#include "Help.h"
#include "LinePositionGrid.h"
#include "EditPenDialog.h"
#include "PenPreview.h"
#include "Units.h"
#include "editor/PageObjectFormParts.h"
#include "RecordStepping.h"
#include "RecordNavigator.h"

#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

using namespace recordstep;

// CustomizeWindowHint with only the title hint drops the default title bar buttons, so there is no
// close button beside Ok and Cancel.
TAddLineForm::TAddLineForm(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("AddLineForm"));
  setWindowTitle(QStringLiteral("Edit Lines"));
  setFixedSize(420, 260);

  PositionGrid = new TLinePositionGrid(this);
  PositionGrid->setGeometry(8, 8, 244, 58);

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
  ArrowSize->setRange(0, 1000);
  ArrowSize->setValue(8);
  ArrowSize->setGeometry(226, 152, 60, 22);

  TRecordNavigator::Options nav;
  nav.Hints = {QStringLiteral("Display first line"), QStringLiteral("Display previous line"),
               QStringLiteral("Display next line"), QStringLiteral("Display last line"),
               QStringLiteral("Add a new line"), QStringLiteral("Delete this line")};
  Navigator = new TRecordNavigator(nav, this);
  Navigator->move(8, 192);
  // These are second names for the navigator's own buttons, not new widgets; the connections below
  // go through them.
  StartBtn = Navigator->StartBtn;
  PrevBtn = Navigator->PrevBtn;
  NextBtn = Navigator->NextBtn;
  EndBtn = Navigator->EndBtn;
  InsertBtn = Navigator->InsertBtn;
  DeleteBtn = Navigator->DeleteBtn;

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
  // With no line to show, ShowLine returns at once and this choice stands. Otherwise ShowLine
  // replaces it with the orientation of the line itself.
  Orientation->SetItemIndex(TLinePositionGrid::Diagonal);
  ShowLine();
}

void TAddLineForm::showPen(const TVornPen& pen) { ShowPen(*LinePreview, pen); }

void TAddLineForm::ShowLine() {
  if (!hasLine()) return;
  const SLine& line = Lines[LineIndex];
  PositionGrid->ShowPoints(HundredthsText(line.X1), HundredthsText(line.Y1), HundredthsText(line.X2),
                           HundredthsText(line.Y2));
  showPen(line.Pen);
  ArrowHead->SetItemIndex(line.Arrow ? 1 : 0);
  ArrowPosition->SetItemIndex(line.ArrowPosition ? 1 : 0);
  ArrowSize->setValue(line.ArrowSize);
  // The orientation is not a field set from the record: it is read from the grid, so the end
  // points must be shown before this call.
  Orientation->SetItemIndex(PositionGrid->TextOrientation());
  // Brings the visibility of the position and size controls in line with the arrowhead choice just
  // loaded.
  ArrowHeadClick();
}

// Returns false only when the grid's placement check fails, and then the record is unchanged.
// Having no current line counts as success, so that inserting into an empty list can go on. The
// pen is not copied here because LineStyleBtnClick works on the record's pen.
bool TAddLineForm::StoreLine() {
  // Nothing is written into a line that does not exist.
  if (!hasLine()) return true;
  if (!PositionGrid->CheckPlaced(this)) return false;
  const QString x1 = PositionGrid->StartX(), x2 = PositionGrid->EndX();
  const QString y1 = PositionGrid->StartY(), y2 = PositionGrid->EndY();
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
  // A refused store keeps the dialog open with the input still in place; an empty list is accepted
  // as it is.
  if (!Lines.empty() && !StoreLine()) return;
  plat::SetModalResult(*this, plat::mrOk);
}

void TAddLineForm::stepTo(Step step) {
  // Must come before LineIndex moves, since StoreLine writes to Lines[LineIndex] and would
  // otherwise put these values into another line.
  if (!StoreLine()) return;
  LineIndex = StepIndex(LineIndex, int(Lines.size()), step);
  ShowLine();
}

void TAddLineForm::StartBtnClick() { stepTo(Step::First); }
void TAddLineForm::PrevBtnClick() { stepTo(Step::Prev); }
void TAddLineForm::NextBtnClick() { stepTo(Step::Next); }
void TAddLineForm::EndBtnClick() { stepTo(Step::Last); }

// Appends a line at the end of the list, wherever the current one is. With three lines and index 0
// shown, the new line gets index 3 and takes its settings from index 2. Storing first saves the
// current edits and also lets the new line inherit them when the last line is the one shown.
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
    line.Pen = before.Pen;
    // The arrowhead settings go into the controls only; the new record receives them at the next
    // StoreLine.
    ArrowHead->SetItemIndex(before.Arrow ? 1 : 0);
    ArrowPosition->SetItemIndex(before.ArrowPosition ? 1 : 0);
    ArrowSize->setValue(before.ArrowSize);
  }
  // Adding to the vector may move its elements and invalidate the reference to the previous line,
  // so everything needed from it is read before this point.
  Lines.push_back(line);
  LineIndex = int(Lines.size()) - 1;
  showPen(line.Pen);
  Orientation->SetItemIndex(TLinePositionGrid::Diagonal);
  PositionGrid->ShowAll(QStringLiteral("0"));
  ArrowHeadClick();
}

// Resets the controls for an empty list. It touches no record, and the values shown are not stored
// while there is no line.
void TAddLineForm::showDefaults() {
  Orientation->SetItemIndex(TLinePositionGrid::Diagonal);
  PositionGrid->ShowAll(QStringLiteral("0"));
  showPen(TVornPen{clBlack, psSolid, 1});
  ArrowHead->SetItemIndex(0);
  ArrowPosition->SetItemIndex(0);
  ArrowSize->setValue(8);
  ArrowHeadClick();
}

void TAddLineForm::DeleteBtnClick() {
  // Unstored edits are not saved first, because they belong to the line being removed.
  if (Lines.empty()) return;
  // An index outside the list falls back to the first line, which exists because the list is not
  // empty here.
  if (!hasLine()) LineIndex = 0;
  if (DeleteRecord(Lines, LineIndex))
    ShowLine();
  else
    showDefaults();
}

// Previews the chosen orientation by moving the second end point. For a line from (100, 200) to
// (500, 600), Vertical shows the end as (100, 600), Horizontal as (500, 200), and Diagonal brings
// back (500, 600). The coordinates come from the record, not from the text in the grid, and the
// record itself changes only in StoreLine.
void TAddLineForm::OrientationClick() {
  if (!hasLine()) return;
  const SLine& line = Lines[LineIndex];
  const int o = Orientation->ItemIndex();
  PositionGrid->ShowPoints(HundredthsText(line.X1), HundredthsText(line.Y1),
                           HundredthsText(o == TLinePositionGrid::Vertical ? line.X1 : line.X2),
                           HundredthsText(o == TLinePositionGrid::Horizontal ? line.Y1 : line.Y2));
}

// Changes visibility only. Hidden controls keep their values, and StoreLine saves these even when
// the arrowhead is off.
void TAddLineForm::ArrowHeadClick() {
  const bool yes = ArrowHead->ItemIndex() == 1;
  ArrowPosition->setVisible(yes);
  ArrowSizeLabel->setVisible(yes);
  ArrowSize->setVisible(yes);
}

void TAddLineForm::LineStyleBtnClick() {
  if (!hasLine()) return;
  // The pen passed is the one inside Lines, so a change needs no StoreLine. Cancel still discards
  // it as long as the caller takes Lines back only on mrOk.
  EditPen(*EditPenDialog, Lines[LineIndex].Pen, *LinePreview);
}

void TAddLineForm::HelpBtnClick() { plat::ShowHelpContext(plat::HelpContext::LineObjects); }
