/*
 * Moves one line record at a time between the dialog's list and its controls. ShowCurrentRow fills
 * the controls and StoreCurrentRow writes them back, answering false when the line is refused. End
 * points and arrow settings wait in the controls until that store, while the style button hands
 * over the record's own pen. AppendNew puts zeros into the position cells, and OkBtnClick relies
 * on them to recognise a line nobody filled in.
 */
#include "LineForm.h"

#include "Dialogs.h"
#include "LinePositionGrid.h"
#include "EditPenDialog.h"
#include "PenPreview.h"
#include "RadioGroup.h"
#include "StringGrid.h"

#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

namespace mapwerk {

namespace {
const TVornPen kBlackPen{clBlack, psSolid, 1};
// OkBtnClick compares cells with this as text, not as a number, so a typed "0.0" does not count as
// untouched.
const QString kZero = QStringLiteral("0");
} // namespace

TLineForm::TLineForm(QWidget* owner)
    : TMapTableDialogOf<SLocLine>(owner, QStringLiteral("Edit Lines"), plat::HelpContext::MapLines) {
  setObjectName(QStringLiteral("LineForm"));
  setFixedSize(420, 300);

  PageControl = new QTabWidget(this);
  PageControl->setObjectName(QStringLiteral("PageControl"));
  PageControl->setGeometry(6, 6, 408, 250);
  auto* sheet = new QWidget;
  PageControl->addTab(sheet, QStringLiteral("Lines"));

  PositionGrid = new TLinePositionGrid(sheet);
  PositionGrid->setGeometry(8, 8, 244, 57);
  Grid = PositionGrid;

  Orientation = new TRadioGroup(QStringLiteral("Orientation"),
                                {QStringLiteral("Diagonal"), QStringLiteral("Horizontal"), QStringLiteral("Vertical")},
                                sheet);
  Orientation->setObjectName(QStringLiteral("Orientation"));
  Orientation->setToolTip(QStringLiteral("Orientation of the line"));
  Orientation->setGeometry(264, 4, 130, 90);

  auto* arrowPanel = new QLabel(QStringLiteral("Arrow"), sheet);
  arrowPanel->setObjectName(QStringLiteral("ArrowTitle"));
  arrowPanel->setGeometry(8, 76, 100, 18);
  ArrowHead = new TRadioGroup(QStringLiteral("Arrowhead"), {QStringLiteral("No"), QStringLiteral("Yes")}, sheet);
  ArrowHead->setObjectName(QStringLiteral("ArrowHead"));
  ArrowHead->setToolTip(QStringLiteral("Draw arrowhead at start or end of line"));
  ArrowHead->setGeometry(8, 96, 120, 60);
  ArrowPosition = new TRadioGroup(QStringLiteral("Position"), {QStringLiteral("End"), QStringLiteral("Start")}, sheet);
  ArrowPosition->setObjectName(QStringLiteral("ArrowPosition"));
  ArrowPosition->setToolTip(QStringLiteral("Position of arrowhaed"));
  ArrowPosition->setGeometry(136, 96, 120, 60);
  ArrowSizeLabel = new QLabel(QStringLiteral("Arrowhead Size:"), sheet);
  ArrowSizeLabel->setGeometry(264, 100, 100, 20);
  ArrowSize = new QSpinBox(sheet);
  ArrowSize->setObjectName(QStringLiteral("ArrowSize"));
  ArrowSize->setToolTip(QStringLiteral("Size of arrowhead"));
  // A spin box clamps to its range: a record with size 1500 would show 1000, and StoreCurrentRow
  // would then write 1000 back.
  ArrowSize->setRange(0, 1000);
  ArrowSize->setValue(8);
  ArrowSize->setGeometry(264, 122, 60, 22);
  ArrowSizeLabel->setBuddy(ArrowSize);

  LinePreview = new TPenPreview(sheet);
  LinePreview->setObjectName(QStringLiteral("LinePreview"));
  LinePreview->setGeometry(8, 166, 90, 25);
  LineStyleBtn = new QPushButton(QStringLiteral("Line Style"), sheet);
  LineStyleBtn->setObjectName(QStringLiteral("LineStyleBtn"));
  LineStyleBtn->setToolTip(QStringLiteral("Press to change the style of the line"));
  LineStyleBtn->setGeometry(106, 166, 80, 25);
  LineStyleBtn->setAutoDefault(false);

  MakeNavigation(sheet,
                 {QStringLiteral("Display first line"), QStringLiteral("Display previous line"),
                  QStringLiteral("Display next line"), QStringLiteral("Display last line"),
                  QStringLiteral("Add a new line"), QStringLiteral("Delete this line")},
                 8, 198);
  MakeButtons(80, 266, QStringLiteral("Press to save changes and exit"),
              QStringLiteral("Press to exit without saving changes"),
              QStringLiteral("Press for more information on using this form"));

  EditPenDialog = new TEditPenDialog(this);
  connect(LineStyleBtn, &QPushButton::clicked, this, [this] { LineStyleBtnClick(); });
  Orientation->OnClick = [this] { OrientationClick(); };
  WatchGridExit();
}

// Diagonal is chosen first because ShowCurrentRow returns early without a record and would leave
// the group as it was.
void TLineForm::FormActivate() {
  Orientation->SetItemIndex(TLinePositionGrid::Diagonal);
  ShowCurrentRow();
}

void TLineForm::showArrow(bool arrow, int position, int size) {
  ArrowHead->SetItemIndex(arrow ? 1 : 0);
  ArrowPosition->SetItemIndex(position != 0 ? 1 : 0);
  ArrowSize->setValue(size);
}

void TLineForm::showOrientation() { Orientation->SetItemIndex(PositionGrid->TextOrientation()); }

// The points must be in the grid before showOrientation runs, since it works the orientation out
// from the grid and not from the record.
void TLineForm::ShowCurrentRow() {
  const SLocLine* l = Current();
  if (!l) return;
  PositionGrid->ShowPoints(FixedText(l->X1), FixedText(l->Y1), FixedText(l->X2), FixedText(l->Y2));
  ShowPen(*LinePreview, l->Pen);
  showArrow(l->Arrow, l->ArrowPosition, l->ArrowSize);
  showOrientation();
}

// With no record there is nothing to refuse, so the answer is true. All four coordinates are read
// into locals before the first is assigned; one unreadable cell therefore leaves the whole record
// as it was.
bool TLineForm::StoreCurrentRow() {
  SLocLine* l = Current();
  if (!l) return true;
  if (!PositionGrid->CheckPlaced(this)) return false;
  const QString sx = PositionGrid->StartX(), ex = PositionGrid->EndX();
  const QString sy = PositionGrid->StartY(), ey = PositionGrid->EndY();
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  if (!ReadReal(sx, x1) || !ReadReal(sy, y1) || !ReadReal(ex, x2) || !ReadReal(ey, y2)) return false;
  l->X1 = x1;
  l->Y1 = y1;
  l->X2 = x2;
  l->Y2 = y2;
  l->Arrow = ArrowHead->ItemIndex() == 1;
  // Index 1 is "Start"; "End" is stored as 0, and so is a group with nothing chosen.
  l->ArrowPosition = ArrowPosition->ItemIndex() == 1 ? 1 : 0;
  l->ArrowSize = ArrowSize->value();
  return true;
}

void TLineForm::OkBtnClick() {
  // An untouched new line (Insert leaves "0" in every cell, and it is the
  // last record) is dropped. A shown record that is not the last goes
  // through the store, which refuses a line of no length.
  if (Count() > 0) {
    const bool untouched = PositionGrid->StartX() == kZero && PositionGrid->EndX() == kZero &&
                           PositionGrid->StartY() == kZero && PositionGrid->EndY() == kZero;
    // With three lines and the third shown as zeros, index 2 equals 3 - 1 and two lines are
    // returned. The early return matters: CurrentIndex now lies one past the last record, so the
    // row must not be stored.
    if (untouched && CurrentIndex == Count() - 1) {
      Items.pop_back();
      plat::SetModalResult(*this, plat::mrOk);
      return;
    }
    if (!StoreCurrentRow()) return;
  }
  plat::SetModalResult(*this, plat::mrOk);
}

// A further line inherits only the pen of the last one in its record. The arrow settings of that
// line are merely shown, and reach the new record when StoreCurrentRow reads the controls.
void TLineForm::AppendNew() {
  SLocLine l;
  if (Items.empty()) {
    l.Pen = kBlackPen;
    Items.push_back(l);
    ShowPen(*LinePreview, kBlackPen);
    showArrow(false, 0, 8);
  } else {
    // This has to be a copy: push_back may move the vector's storage, and a reference to the last
    // record would dangle when its pen and arrow are shown below.
    const SLocLine before = Items.back();
    l.Pen = before.Pen;
    Items.push_back(l);
    ShowPen(*LinePreview, before.Pen);
    showArrow(before.Arrow, before.ArrowPosition, before.ArrowSize);
  }
  CurrentIndex = Count() - 1;
  Orientation->SetItemIndex(TLinePositionGrid::Diagonal);
  PositionGrid->ShowAll(kZero);
}

// Resets the controls to what AppendNew shows for a first line, but adds no record.
void TLineForm::ShowEmpty() {
  Orientation->SetItemIndex(TLinePositionGrid::Diagonal);
  PositionGrid->ShowAll(kZero);
  ShowPen(*LinePreview, kBlackPen);
  showArrow(false, 0, 8);
}

void TLineForm::LineStyleBtnClick() {
  if (SLocLine* l = Current()) EditPen(*EditPenDialog, l->Pen, *LinePreview);
}

// Changes only the end's cell; the record follows at the next store. For a start of (10, 20) and
// an end of (50, 35), Horizontal copies "20" and gives (50, 20), while Vertical copies "10" and
// gives (10, 35). Diagonal leaves the end where it is.
void TLineForm::OrientationClick() {
  switch (Orientation->ItemIndex()) {
  case TLinePositionGrid::Horizontal: PositionGrid->SetCell(2, 2, PositionGrid->StartY()); break;
  case TLinePositionGrid::Vertical: PositionGrid->SetCell(1, 2, PositionGrid->StartX()); break;
  default: break;
  }
}

} // namespace mapwerk
