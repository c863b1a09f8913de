/*
 * Edits a list of line objects one at a time, in a dialog that works on Lines and the index
 * LineIndex. ShowLine copies the current line into the controls and StoreLine copies them back;
 * the navigation, insert and OK buttons store first and stay put when StoreLine refuses the entry.
 * The pen takes another path: it is edited straight in the list element, so StoreLine leaves it
 * alone. Lines has to be filled before the form is shown, since showing it displays the current
 * line, and on mrOk it holds the edited list.
 */
#include "editor/LinesForm.h"

#include "Dialogs.h"
#include "Help.h"
#include "PenDialog.h"
#include "PenPreview.h"
#include "Units.h"
#include "editor/PageObjectFormParts.h"

#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace {

QPushButton* Button(QWidget* parent, const char* name, const QString& text, const QString& hint, int x, int y,
                    int w = 75) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(QLatin1String(name));
  if (!hint.isEmpty()) b->setToolTip(hint);
  b->setGeometry(x, y, w, 25);
  b->setAutoDefault(false);
  return b;
}

// The values are the positions of the captions in the Orientation radio group and must follow
// their order.
enum { OrientDiagonal = 0, OrientHorizontal = 1, OrientVertical = 2 };

} // namespace

TAddLineForm::TAddLineForm(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("AddLineForm"));
  setWindowTitle(QStringLiteral("Edit Lines"));
  setFixedSize(420, 260);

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
  LineStyleBtn = Button(this, "LineStyleBtn", QStringLiteral("Line Style"), QStringLiteral("Press to change the line style"),
                        176, 90);

  ArrowHead = new TRadioGroup(QStringLiteral("Arrowhead"), {QStringLiteral("No"), QStringLiteral("Yes")}, this);
  ArrowHead->setObjectName(QStringLiteral("ArrowHead"));
  ArrowHead->setToolTip(QStringLiteral("Select whether to display an arrowhead"));
  ArrowHead->setGeometry(8, 124, 100, 60);
  // End is item 0 and Start item 1, so a true ArrowPosition in a line means the start.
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
  // The spin box clamps to this range, so a line with size 1200 would show 1000 and StoreLine
  // would write 1000 back.
  ArrowSize->setRange(0, 1000);
  ArrowSize->setValue(8);
  ArrowSize->setGeometry(226, 152, 60, 22);

  StartBtn = Button(this, "StartBtn", QStringLiteral("|<"), QStringLiteral("Display first line"), 8, 192, 30);
  PrevBtn = Button(this, "PrevBtn", QStringLiteral("<"), QStringLiteral("Display previous line"), 40, 192, 30);
  NextBtn = Button(this, "NextBtn", QStringLiteral(">"), QStringLiteral("Display next line"), 72, 192, 30);
  EndBtn = Button(this, "EndBtn", QStringLiteral(">|"), QStringLiteral("Display last line"), 104, 192, 30);
  InsertBtn = Button(this, "InsertBtn", QStringLiteral("+"), QStringLiteral("Add a new line"), 144, 192, 30);
  DeleteBtn = Button(this, "DeleteBtn", QStringLiteral("-"), QStringLiteral("Delete this line"), 176, 192, 30);

  OkBtn = Button(this, "OkBtn", QStringLiteral("Ok"), QStringLiteral("Press to save changes and exit"), 90, 228);
  OkBtn->setDefault(true);
  CancelBtn = Button(this, "CancelBtn", QStringLiteral("Cancel"), QStringLiteral("Press to exit without saving changes"),
                     175, 228);
  HelpBtn = Button(this, "HelpBtn", QStringLiteral("Help"),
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

// The diagonal setting counts only when there is no line to show; otherwise ShowLine chooses the
// orientation from the positions.
void TAddLineForm::FormActivate() {
  Orientation->SetItemIndex(OrientDiagonal);
  ShowLine();
}

void TAddLineForm::showPen(const TVornPen& pen) {
  LinePreview->SetPenColor(pen.Color);
  LinePreview->SetPenWidth(pen.Width);
  LinePreview->SetPenStyle(pen.Style);
}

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
  // Both texts come from HundredthsText, so equal texts mean equal hundredths. A line whose ends
  // coincide counts as vertical, as that test comes first.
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
  // Refuses an empty cell or two identical ends. A line may share one coordinate, as vertical and
  // horizontal ones do, but not both.
  if (x1.isEmpty() || x2.isEmpty() || y1.isEmpty() || y2.isEmpty() || (x1 == x2 && y1 == y2)) {
    plat::MessageBox(QStringLiteral("The location of the line has not been entered properly."),
                     QStringLiteral("Error - Line Location"), plat::MB_OK | plat::MB_ICONERROR, this);
    return false;
  }
  // Written only after the checks, so a refused entry leaves the stored line as it was.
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

void TAddLineForm::StartBtnClick() {
  // Storing comes first because ShowLine overwrites the controls with the line it moves to.
  if (!StoreLine()) return;
  LineIndex = 0;
  ShowLine();
}

void TAddLineForm::PrevBtnClick() {
  if (!StoreLine()) return;
  if (LineIndex > 0) --LineIndex;
  ShowLine();
}

void TAddLineForm::NextBtnClick() {
  if (!StoreLine()) return;
  if (LineIndex < int(Lines.size()) - 1) ++LineIndex;
  ShowLine();
}

void TAddLineForm::EndBtnClick() {
  if (!StoreLine()) return;
  // An empty list gives 0 instead of -1.
  LineIndex = std::max(0, int(Lines.size()) - 1);
  ShowLine();
}

// Appends a line and makes it current. Its four cells start at 0, which StoreLine refuses as a
// line without length, so a position must be entered before the user can move on or press OK;
// deleting the line or cancelling needs none.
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
    // Copied before push_back, which may move the elements and leave the reference dangling.
    line.Pen = before.Pen;
    ArrowHead->SetItemIndex(before.Arrow ? 1 : 0);
    ArrowPosition->SetItemIndex(before.ArrowPosition ? 1 : 0);
    ArrowSize->setValue(before.ArrowSize);
  }
  Lines.push_back(line);
  LineIndex = int(Lines.size()) - 1;
  showPen(line.Pen);
  Orientation->SetItemIndex(OrientDiagonal);
  for (int c = 1; c <= 2; ++c)
    for (int r = 1; r <= 2; ++r) PositionGrid->SetCell(c, r, QStringLiteral("0"));
  ArrowHeadClick();
}

// Puts the controls in the state for an empty list, with the same values InsertBtnClick gives a
// first line.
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

// Fills the gap with the last line, then picks a neighbour to show. Deleting index 1 of A, B, C, D
// gives A, D, C and moves to index 2, which is C; deleting index 3 of the four moves back to index
// 2. StoreLine is not called, as the texts in the controls belong to the line being removed.
void TAddLineForm::DeleteBtnClick() {
  if (Lines.empty()) return;
  if (!hasLine()) LineIndex = 0;
  Lines[LineIndex] = Lines.back();
  Lines.pop_back();
  const int n = int(Lines.size());
  if (n - 1 > LineIndex) {
    ++LineIndex;
    ShowLine();
  } else if (LineIndex > 0) {
    --LineIndex;
    ShowLine();
  } else if (n == 0) {
    showDefaults();
  } else {
    // One line is left and the index is 0: deleting A from A, B ends here with B in its place.
    ShowLine();
  }
}

// Fills the grid from the stored line, not from the texts in it. For a line from (1, 2) to (3, 4),
// Vertical gives an end of (1, 4), Horizontal (3, 2), and Diagonal brings back (3, 4). The line
// itself changes only at the next StoreLine.
void TAddLineForm::OrientationClick() {
  if (!hasLine()) return;
  const SLine& line = Lines[LineIndex];
  const int o = Orientation->ItemIndex();
  PositionGrid->SetCell(1, 1, HundredthsText(line.X1));
  PositionGrid->SetCell(1, 2, HundredthsText(o == OrientVertical ? line.X1 : line.X2));
  PositionGrid->SetCell(2, 1, HundredthsText(line.Y1));
  PositionGrid->SetCell(2, 2, HundredthsText(o == OrientHorizontal ? line.Y1 : line.Y2));
}

// Hides the position and size for a line without an arrowhead; their values stay, and StoreLine
// still saves them.
void TAddLineForm::ArrowHeadClick() {
  const bool yes = ArrowHead->ItemIndex() == 1;
  ArrowPosition->setVisible(yes);
  ArrowSizeLabel->setVisible(yes);
  ArrowSize->setVisible(yes);
}

void TAddLineForm::LineStyleBtnClick() {
  if (!hasLine()) return;
  TVornPen& pen = Lines[LineIndex].Pen;
  // The dialog gets a pointer to the pen inside the list element, valid only while Lines is not
  // resized, so it is cleared after Execute.
  EditPenDialog->Pen = &pen;
  EditPenDialog->Execute();
  EditPenDialog->Pen = nullptr;
  showPen(pen);
}

void TAddLineForm::HelpBtnClick() { plat::ShowHelpContext(462); }
