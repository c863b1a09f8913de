/*
 * Builds the dialog that edits rectangles one at a time and moves values between the controls and
 * the current record of Items. ShowCurrentRow fills the grid, the fill swatch and the pen preview
 * from the record, and StoreCurrentRow writes the grid and the swatch back once the cells are
 * valid. The pen takes another route: the line style button edits it in the record directly. The
 * inherited buttons decide when to store, show, append or delete, and the overrides here supply
 * the rectangle's part of those steps.
 */
#include "LocationMapRectangleForm.h"

#include "EditPenDialog.h"
#include "Shape.h"
#include "PenPreview.h"
#include "StringGrid.h"

#include <QPushButton>
#include <QTabWidget>

namespace mapwerk {

namespace {
// Pen of a newly appended record, and the one previewed when the controls are reset.
const TVornPen kBlackPen{clBlack, psSolid, 1};
// The order fixes the grid rows: entry i labels row i + 1, and ShowCurrentRow and StoreCurrentRow
// address the same rows by number, so a reordering has to be made in all three places.
const char* const RowNames[] = {"Left", "Right", "Top", "Bottom"};
} // namespace

TLocationMapRectangleForm::TLocationMapRectangleForm(QWidget* owner)
    : TLocationMapRectangleForm(owner, QStringLiteral("Edit Rectangles"), QStringLiteral("Rectangles"),
                                QStringLiteral("rectangle"), plat::HelpContext::MapRectangles) {}

// Does the whole set-up for both kinds of dialog. The noun replaces %1 in the tool tips, so
// "rectangle" gives "Display first rectangle".
TLocationMapRectangleForm::TLocationMapRectangleForm(QWidget* owner, const QString& caption, const QString& page,
                                                     const QString& noun, plat::HelpContext helpContext)
    : TMapTableDialogOf<SDRectangle>(owner, caption, helpContext) {
  setObjectName(QStringLiteral("LocationMapRectangleForm"));
  setFixedSize(372, 236);

  PageControl = new QTabWidget(this);
  PageControl->setObjectName(QStringLiteral("PageControl"));
  PageControl->setGeometry(6, 6, 360, 184);
  auto* sheet = new QWidget;
  PageControl->addTab(sheet, page);

  // Two columns by five rows, with cells addressed as (column, row). Row 0 and column 0 carry the
  // captions, which leaves (1, 1) to (1, 4) for the values.
  Grid = new TStringGrid(2, 5, sheet);
  Grid->setObjectName(QStringLiteral("Grid"));
  Grid->setGeometry(8, 8, 164, 95);
  Grid->setToolTip(QStringLiteral("Position of the %1").arg(noun));
  Grid->SetCell(0, 0, QStringLiteral("Border"));
  Grid->SetCell(1, 0, QStringLiteral("Position"));
  for (int i = 0; i < 4; ++i) Grid->SetCell(0, i + 1, QLatin1String(RowNames[i]));

  LinePreview = new TPenPreview(sheet);
  LinePreview->setObjectName(QStringLiteral("LinePreview"));
  LinePreview->setGeometry(186, 10, 70, 25);
  LineStyleBtn = new QPushButton(QStringLiteral("Line Style"), sheet);
  LineStyleBtn->setObjectName(QStringLiteral("LineStyleBtn"));
  LineStyleBtn->setToolTip(QStringLiteral("Press to change the line style of the border"));
  LineStyleBtn->setGeometry(264, 10, 80, 25);
  // Push buttons in a QDialog are auto-default unless told otherwise; without this, Enter could
  // press this button and open the pen dialog.
  LineStyleBtn->setAutoDefault(false);
  FillColorRect = new TShape(sheet);
  FillColorRect->setObjectName(QStringLiteral("FillColorRect"));
  FillColorRect->setGeometry(200, 46, 40, 25);
  FillColorBtn = new QPushButton(QStringLiteral("Fill Color"), sheet);
  FillColorBtn->setObjectName(QStringLiteral("FillColorBtn"));
  FillColorBtn->setToolTip(QStringLiteral("Press to change the fill color"));
  FillColorBtn->setGeometry(264, 46, 80, 25);
  FillColorBtn->setAutoDefault(false);

  MakeNavigation(sheet,
                 {QStringLiteral("Display first %1").arg(noun), QStringLiteral("Display previous %1").arg(noun),
                  QStringLiteral("Display next %1").arg(noun), QStringLiteral("Display last %1").arg(noun),
                  QStringLiteral("Add a new %1").arg(noun), QStringLiteral("Delete this %1").arg(noun)},
                 8, 118);
  MakeButtons(60, 200, QStringLiteral("Press to save changes and exit"),
              QStringLiteral("Press to exit without saving changes"),
              QStringLiteral("Press for more information on using this form"));

  EditPenDialog = new TEditPenDialog(this);
  connect(LineStyleBtn, &QPushButton::clicked, this, [this] { LineStyleBtnClick(); });
  connect(FillColorBtn, &QPushButton::clicked, this, [this] { FillColorBtnClick(); });
  WatchGridExit();
}

// Without a current record the controls stay as they are; resetting them is left to ShowEmpty.
void TLocationMapRectangleForm::ShowCurrentRow() {
  const SDRectangle* r = Current();
  if (!r) return;
  Grid->SetCell(1, 1, FixedText(r->Rect.Left));
  Grid->SetCell(1, 2, FixedText(r->Rect.Right));
  Grid->SetCell(1, 3, FixedText(r->Rect.Top));
  Grid->SetCell(1, 4, FixedText(r->Rect.Bottom));
  FillColorRect->SetBrushColor(r->FillColor);
  ShowPen(*LinePreview, r->Pen);
}

// Works in two stages, checking and then writing, so a refused store leaves the record unchanged.
// An empty cell is refused silently, while a text that is no number is reported by ReadReal. The
// pen is not written here because it is already in the record.
bool TLocationMapRectangleForm::StoreCurrentRow() {
  SDRectangle* r = Current();
  if (!r) return true;
  for (int row = 1; row <= 4; ++row)
    if (Grid->Cell(1, row).isEmpty()) return false;
  // The four numbers are collected first: if row 3 fails, Left and Right from rows 1 and 2 have
  // not reached the record yet. Row n goes to v[n - 1], so Top from row 3 is v[2].
  double v[4];
  for (int row = 1; row <= 4; ++row)
    if (!ReadReal(Grid->Cell(1, row), v[row - 1])) return false;
  r->Rect.Left = float(v[0]);
  r->Rect.Right = float(v[1]);
  r->Rect.Top = float(v[2]);
  r->Rect.Bottom = float(v[3]);
  r->FillColor = FillColorRect->BrushColor();
  return true;
}

void TLocationMapRectangleForm::showDefaults() {
  for (int row = 1; row <= 4; ++row) Grid->SetCell(1, row, QStringLiteral("0"));
  FillColorRect->SetBrushColor(clWhite);
  ShowPen(*LinePreview, kBlackPen);
}

// The pen has to be set in the record itself, since StoreCurrentRow does not supply it. The zeros
// and the white fill stand in the controls and reach the record with the next store. With three
// records before the call, the new one gets index 3.
void TLocationMapRectangleForm::AppendNew() {
  SDRectangle r;
  r.Pen = kBlackPen;
  Items.push_back(r);
  CurrentIndex = Count() - 1;
  showDefaults();
}

void TLocationMapRectangleForm::ShowEmpty() { showDefaults(); }

// Passes the record's own pen to the editor; without a record the click does nothing.
void TLocationMapRectangleForm::LineStyleBtnClick() {
  if (SDRectangle* r = Current()) EditPen(*EditPenDialog, r->Pen, *LinePreview);
}

// Changes the swatch, not the record; the colour is taken over by the next StoreCurrentRow.
void TLocationMapRectangleForm::FillColorBtnClick() { ChooseSwatchColor(*FillColorRect, Prefs.CustomColors, this); }

} // namespace mapwerk
