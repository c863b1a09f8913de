/*
 * Walks through a list of rectangles and edits the one at CurrentRectangle by means of a grid, a
 * check box, a colour swatch and a pen preview. ShowRectangle copies a record into the controls
 * and StoreRectangle copies them back, so stepping, inserting and Ok first store and go on only
 * when that succeeds. The pen takes another way: the line style button works on the record's own
 * pen at once. Everything lands in the form's list, so a caller that ignores the list after Cancel
 * drops the edits.
 */
#include "editor/RectangleForm.h"

#include "Dialogs.h"
#include "Help.h"
#include "EditPenDialog.h"
#include "Shape.h"
#include "PenPreview.h"
#include "Units.h"
#include "editor/PageObjectFormParts.h"
#include "RecordStepping.h"
#include "RecordNavigator.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>

using namespace recordstep;

namespace {

// The order is fixed: name i labels grid row i + 1, and ShowRectangle and StoreRectangle address
// the sides by those row numbers.
const char* const RowNames[] = {"Left", "Right", "Top", "Bottom"};

} // namespace

TRectangleForm::TRectangleForm(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("RectangleForm"));
  setWindowTitle(QStringLiteral("Edit Rectangle"));
  setFixedSize(350, 234);

  // Two columns by five rows, and SetCell takes the column first. Row 0 and column 0 hold
  // captions, so the values sit in column 1, rows 1 to 4.
  Grid = new TStringGrid(2, 5, this);
  Grid->setObjectName(QStringLiteral("Grid"));
  Grid->setGeometry(8, 8, 164, 95);
  Grid->setToolTip(QStringLiteral("Position of rectangle"));
  Grid->SetCell(0, 0, QStringLiteral("Border"));
  Grid->SetCell(1, 0, QStringLiteral("Position"));
  for (int i = 0; i < 4; ++i) Grid->SetCell(0, i + 1, QLatin1String(RowNames[i]));

  FillRectBox = new QCheckBox(QStringLiteral("Fill Rect"), this);
  FillRectBox->setObjectName(QStringLiteral("FillRectBox"));
  FillRectBox->setGeometry(190, 10, 100, 20);
  FillColorRect = new TShape(this);
  FillColorRect->setObjectName(QStringLiteral("FillColorRect"));
  FillColorRect->setGeometry(190, 36, 33, 29);
  FillColorBtn = FormButton(this, "FillColorBtn", QStringLiteral("Fill Color"),
                        QStringLiteral("Press to change the fill color of the rectangle"), 235, 38);
  LinePreview = new TPenPreview(this);
  LinePreview->setObjectName(QStringLiteral("LinePreview"));
  LinePreview->setGeometry(190, 75, 70, 25);
  LineStyleBtn = FormButton(this, "LineStyleBtn", QStringLiteral("Line Style"),
                        QStringLiteral("Press to change the line style of the rectangle"), 265, 75, 75);

  TRecordNavigator::Options nav;
  // The hints follow the order of the buttons: first, previous, next, last, insert, delete.
  nav.Hints = {QStringLiteral("Display first rectangle"), QStringLiteral("Display previous rectangle"),
               QStringLiteral("Display next rectangle"), QStringLiteral("Display last rectangle"),
               QStringLiteral("Add a new rectangle"), QStringLiteral("Delete a rectangle")};
  nav.ToolButtons = true;
  nav.ButtonWidth = 25;
  nav.Spacing = 27;
  nav.GroupGap = 9;
  Navigator = new TRecordNavigator(nav, this);
  Navigator->move(8, 115);
  // These members are shortcuts to the navigator's own buttons, so the form can connect to them
  // directly; no second set is created.
  StartBtn = Navigator->StartBtn;
  PrevBtn = Navigator->PrevBtn;
  NextBtn = Navigator->NextBtn;
  EndBtn = Navigator->EndBtn;
  InsertBtn = Navigator->InsertBtn;
  DeleteBtn = Navigator->DeleteBtn;

  OkBtn = FormButton(this, "OkBtn", QStringLiteral("Ok"), QStringLiteral("Press to save changes and exit"), 30, 190);
  OkBtn->setDefault(true);
  CancelBtn = FormButton(this, "CancelBtn", QStringLiteral("Cancel"), QStringLiteral("Press to exit without saving changes"),
                     135, 190);
  HelpBtn = FormButton(this, "HelpBtn", QStringLiteral("Help"),
                   QStringLiteral("Press for more information on using this form"), 240, 190);

  // One pen dialog is created with the form as its parent and used again for each press of the
  // line style button.
  EditPenDialog = new TEditPenDialog(this);

  connect(OkBtn, &QPushButton::clicked, this, [this] { OkBtnClick(); });
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(HelpBtn, &QPushButton::clicked, this, [this] { HelpBtnClick(); });
  connect(LineStyleBtn, &QPushButton::clicked, this, [this] { LineStyleBtnClick(); });
  connect(FillColorBtn, &QPushButton::clicked, this, [this] { FillColorBtnClick(); });
  connect(StartBtn, &QToolButton::clicked, this, [this] { StartBtnClick(); });
  connect(PrevBtn, &QToolButton::clicked, this, [this] { PrevBtnClick(); });
  connect(NextBtn, &QToolButton::clicked, this, [this] { NextBtnClick(); });
  connect(EndBtn, &QToolButton::clicked, this, [this] { EndBtnClick(); });
  connect(InsertBtn, &QToolButton::clicked, this, [this] { InsertBtnClick(); });
  connect(DeleteBtn, &QToolButton::clicked, this, [this] { DeleteBtnClick(); });
}

void TRectangleForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Subtracting the middle of the form's own rectangle turns the screen's centre into a top left
  // corner. A form 350 wide on an area 1920 wide starts near x = 785. This runs at each show, so
  // an earlier position is not kept.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
  FormActivate();
}

void TRectangleForm::FormActivate() { ShowRectangle(); }

void TRectangleForm::ShowRectangle() {
  // An index outside the list leaves the controls as they are, which also covers an empty list.
  if (CurrentRectangle < 0 || CurrentRectangle >= int(Rectangles.size())) return;
  const SRectangle& r = Rectangles[CurrentRectangle];
  Grid->SetCell(1, 1, HundredthsText(r.Left));
  Grid->SetCell(1, 2, HundredthsText(r.Right));
  Grid->SetCell(1, 3, HundredthsText(r.Top));
  Grid->SetCell(1, 4, HundredthsText(r.Bottom));
  FillColorRect->SetBrushColor(r.FillColor);
  ShowPen(*LinePreview, r.Pen);
  FillRectBox->setChecked(r.FillRect);
}

// Copies the controls into the current record and tells the caller whether it may go on. False
// means that a side was left blank; nothing has been written then, because the cells are checked
// before the first assignment. The sides are stored as typed, without putting left before right or
// top before bottom.
bool TRectangleForm::StoreRectangle() {
  for (int row = 1; row <= 4; ++row)
    if (Grid->Cell(1, row).isEmpty()) return false;
  // Having no current record counts as success. After the last rectangle is deleted the grid shows
  // zeros, so Ok can still close the form and return an empty list.
  if (CurrentRectangle < 0 || CurrentRectangle >= int(Rectangles.size())) return true;
  SRectangle& r = Rectangles[CurrentRectangle];
  // The side's present value goes along with the text of each cell. The pen is missing from these
  // assignments because LineStyleBtnClick has already changed it in the record.
  r.Left = TextToHundredths(Grid->Cell(1, 1), r.Left);
  r.Right = TextToHundredths(Grid->Cell(1, 2), r.Right);
  r.Top = TextToHundredths(Grid->Cell(1, 3), r.Top);
  r.Bottom = TextToHundredths(Grid->Cell(1, 4), r.Bottom);
  r.FillColor = FillColorRect->BrushColor();
  r.FillRect = FillRectBox->isChecked();
  return true;
}

void TRectangleForm::OkBtnClick() {
  // A blank side keeps the dialog open.
  if (!StoreRectangle()) return;
  plat::SetModalResult(*this, plat::mrOk);
}

// Storing must come before the index changes; otherwise the typed values would go into the
// rectangle stepped to instead of the one they belong to. A blank side cancels the step.
void TRectangleForm::stepTo(Step step) {
  if (!StoreRectangle()) return;
  CurrentRectangle = StepIndex(CurrentRectangle, int(Rectangles.size()), step);
  ShowRectangle();
}

void TRectangleForm::StartBtnClick() { stepTo(Step::First); }
void TRectangleForm::PrevBtnClick() { stepTo(Step::Prev); }
void TRectangleForm::NextBtnClick() { stepTo(Step::Next); }
void TRectangleForm::EndBtnClick() { stepTo(Step::Last); }

// Fills the controls for a fresh rectangle or an emptied list without touching any record. The
// fill check box is left alone, so InsertBtnClick sets it itself.
void TRectangleForm::showDefaults() {
  for (int row = 1; row <= 4; ++row) Grid->SetCell(1, row, QStringLiteral("0"));
  FillColorRect->SetBrushColor(clWhite);
  ShowPen(*LinePreview, TVornPen{clBlack, psSolid, 1});
}

void TRectangleForm::InsertBtnClick() {
  // The rectangle on show is saved before the index moves on to the new one.
  if (!StoreRectangle()) return;
  SRectangle r;
  r.Pen = TVornPen{clBlack, psSolid, 1};
  r.FillColor = clWhite;
  r.FillRect = true;
  // A new rectangle goes to the end whatever the current position: with three in the list it gets
  // index 3. Its sides are taken from the grid at the next store.
  Rectangles.push_back(r);
  CurrentRectangle = int(Rectangles.size()) - 1;
  showDefaults();
  FillRectBox->setChecked(true);
}

void TRectangleForm::DeleteBtnClick() {
  if (Rectangles.empty()) return;
  // A stale index falls back to the first rectangle, so DeleteRecord gets a valid position. The
  // controls are not stored beforehand, since their record is about to go.
  if (CurrentRectangle < 0 || CurrentRectangle >= int(Rectangles.size())) CurrentRectangle = 0;
  // True means that a rectangle is left to show; otherwise the controls return to the defaults.
  if (DeleteRecord(Rectangles, CurrentRectangle))
    ShowRectangle();
  else
    showDefaults();
}

void TRectangleForm::LineStyleBtnClick() {
  // The pen is edited inside a record, so without a current one there is nothing to work on.
  if (Rectangles.empty() || CurrentRectangle < 0 || CurrentRectangle >= int(Rectangles.size())) return;
  EditPen(*EditPenDialog, Rectangles[CurrentRectangle].Pen, *LinePreview);
}

// The chosen colour stays in the swatch until StoreRectangle copies it into the record, unlike the
// pen.
void TRectangleForm::FillColorBtnClick() {
  ChooseShapeColor(*FillColorRect, this);
}

void TRectangleForm::HelpBtnClick() { plat::ShowHelpContext(plat::HelpContext::RectangleObjects); }
