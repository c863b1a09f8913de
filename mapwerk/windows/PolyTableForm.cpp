/*
 * Shows one polyline or polygon at a time as a grid with one row per vertex, and writes the grid
 * back into the object. ShowCurrentRow fills the grid from the object Current() gives, and
 * StoreCurrentRow checks the cells and replaces the object's vertices. The vertex buttons change
 * the object's own vertex list and then redraw the grid, so they first take over what has been
 * typed. The pen takes another path: EditPen is handed the object's pen directly, and the store
 * does not touch it. The fill is left to three hooks, which do nothing unless a derived dialog
 * overrides them.
 */
#include "PolyTableForm.h"

#include "Dialogs.h"
#include "EditPenDialog.h"
#include "PenPreview.h"
#include "StringGrid.h"

#include <QPushButton>

namespace mapwerk {

namespace {
const TVornPen kBlackPen{clBlack, psSolid, 1};
const QString kZero = QStringLiteral("0");

// Grid rows count from 0 and labels from 1, so row 0 reads "Point 1".
QString PointLabel(int row) { return QStringLiteral("Point ") + QString::number(row + 1); }
} // namespace

template <class Record>
TPolyTableForm<Record>::TPolyTableForm(QWidget* owner, const QString& caption, plat::HelpContext helpContext)
    : TMapTableDialogOf<Record>(owner, caption, helpContext) {
  this->setFixedSize(400, 290);
  auto* grid = new TStringGrid(3, 0, this, 1, 0);
  this->Grid = grid;
  grid->setObjectName(QStringLiteral("Grid"));
  grid->setGeometry(8, 8, 224, 200);
  grid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  grid->setToolTip(QStringLiteral("Position of the polygon"));

  LinePreview = new TPenPreview(this);
  LinePreview->setObjectName(QStringLiteral("LinePreview"));
  LinePreview->setGeometry(244, 8, 70, 25);
  LineStyleBtn = new QPushButton(QStringLiteral("Line Style"), this);
  LineStyleBtn->setObjectName(QStringLiteral("LineStyleBtn"));
  LineStyleBtn->setToolTip(QStringLiteral("Press to change the line style of the border"));
  LineStyleBtn->setGeometry(318, 8, 75, 25);
  LineStyleBtn->setAutoDefault(false);
  InsertPointBtn = new QPushButton(QStringLiteral("Insert Point"), this);
  InsertPointBtn->setObjectName(QStringLiteral("InsertPointBtn"));
  InsertPointBtn->setToolTip(QStringLiteral("Insert point into the polyline"));
  InsertPointBtn->setGeometry(244, 120, 100, 25);
  InsertPointBtn->setAutoDefault(false);
  DeletePointBtn = new QPushButton(QStringLiteral("Delete Point"), this);
  DeletePointBtn->setObjectName(QStringLiteral("DeletePointBtn"));
  DeletePointBtn->setToolTip(QStringLiteral("Delete point from the polyline"));
  DeletePointBtn->setGeometry(244, 150, 100, 25);
  DeletePointBtn->setAutoDefault(false);

  this->MakeNavigation(this,
                       {QStringLiteral("Display first polygon"), QStringLiteral("Display previous polygon"),
                        QStringLiteral("Display next polygon"), QStringLiteral("Display last polygon"),
                        QStringLiteral("Add a new polygon"), QStringLiteral("Delete this polygon")},
                       8, 216);
  this->MakeButtons(70, 254, QStringLiteral("Press to save changes and exit"),
                    QStringLiteral("Press to exit without saving changes"),
                    QStringLiteral("Press for more information on using this form"));

  EditPenDialog = new TEditPenDialog(this);
  QObject::connect(LineStyleBtn, &QPushButton::clicked, this, [this] { LineStyleBtnClick(); });
  QObject::connect(InsertPointBtn, &QPushButton::clicked, this, [this] { InsertPointBtnClick(); });
  QObject::connect(DeletePointBtn, &QPushButton::clicked, this, [this] { DeletePointBtnClick(); });
  // The signal passes the row first, while GridSelectCell takes the column first, so the two
  // change places here.
  QObject::connect(grid, &QTableWidget::currentCellChanged, this,
                   [this](int row, int column, int, int) { GridSelectCell(column, row); });
  this->WatchGridExit();
}

// Grid row i shows vertex i, and the vertex buttons rely on that match. Without a current object
// the grid has no rows and showFill gets null, which an override must accept.
template <class Record> void TPolyTableForm<Record>::ShowCurrentRow() {
  const Record* object = this->Current();
  if (!object) {
    this->Grid->SetRowCount(0);
    ShowPen(*LinePreview, kBlackPen);
    showFill(nullptr);
    return;
  }
  const int rows = int(object->Points.size());
  this->Grid->SetRowCount(rows);
  for (int i = 0; i < rows; ++i) {
    this->Grid->SetCell(0, i, PointLabel(i));
    this->Grid->SetCell(1, i, FixedText(object->Points[std::size_t(i)].x));
    this->Grid->SetCell(2, i, FixedText(object->Points[std::size_t(i)].y));
  }
  ShowPen(*LinePreview, object->Pen);
  showFill(object);
}

// True means the caller may go on. That includes having no object or fewer than two rows, where
// nothing is stored. False comes after a refused cell and leaves the object as it was.
template <class Record> bool TPolyTableForm<Record>::StoreCurrentRow() {
  Record* object = this->Current();
  const int rows = this->Grid->rowCount();
  if (!object || rows < 2) return true;
  // Compared as text: "0" is what AppendNew puts into a cell that nobody has filled in yet. The
  // message counts points from 1, like the labels.
  for (int row = 0; row < rows; ++row)
    if (this->Grid->Cell(1, row) == kZero || this->Grid->Cell(2, row) == kZero) {
      plat::MessageBox(QStringLiteral("Point ") + QString::number(row + 1) +
                           QStringLiteral(" has empty elements!! Cannot continue saving!!"),
                       QString(), plat::MB_OK | plat::MB_ICONERROR, this);
      return false;
    }
  // The numbers are gathered apart from the object and moved in at the end. If the third row
  // cannot be read, the first two have not yet reached the object.
  std::vector<Point_2D> points(static_cast<std::size_t>(rows));
  for (int row = 0; row < rows; ++row) {
    if (!ReadReal(this->Grid->Cell(1, row), points[std::size_t(row)].x)) return false;
    if (!ReadReal(this->Grid->Cell(2, row), points[std::size_t(row)].y)) return false;
  }
  object->Points = std::move(points);
  storeFill(*object);
  return true;
}

// Pen, vertex and fill are set before push_back, since later changes to the local object would not
// reach Items. The new entry goes to the end and becomes the current one.
template <class Record> void TPolyTableForm<Record>::AppendNew() {
  Record object;
  object.Pen = kBlackPen;
  // A new object starts with the one vertex the grid shows, so that the
  // vertex buttons have a vertex to work from.
  object.Points.push_back(Point_2D{0.0, 0.0});
  newFill(object);
  this->Items.push_back(object);
  this->CurrentIndex = this->Count() - 1;
  this->Grid->SetRowCount(1);
  this->Grid->SetCell(0, 0, PointLabel(0));
  this->Grid->SetCell(1, 0, kZero);
  this->Grid->SetCell(2, 0, kZero);
  ShowPen(*LinePreview, kBlackPen);
}

// The row for an empty table has "0" in its first column too, where AppendNew puts "Point 1".
template <class Record> void TPolyTableForm<Record>::ShowEmpty() {
  this->Grid->SetRowCount(1);
  for (int col = 0; col < 3; ++col) this->Grid->SetCell(col, 0, kZero);
  ShowPen(*LinePreview, kBlackPen);
}

template <class Record> void TPolyTableForm<Record>::LineStyleBtnClick() {
  if (Record* object = this->Current()) EditPen(*EditPenDialog, object->Pen, *LinePreview);
}

// Qt reports row -1 when the grid has no current cell, for example after its rows are removed.
// Skipping it keeps the last real row for the vertex buttons.
template <class Record> void TPolyTableForm<Record>::GridSelectCell(int, int row) {
  if (row >= 0) SelectedPointRow() = row;
}

// Grid and vertex list may differ in length, so the shorter one sets the limit. Unlike
// StoreCurrentRow this refuses nothing and shows no message, so a half-typed cell does not stop a
// vertex button.
template <class Record> void TPolyTableForm<Record>::takeCellEdits(Record& object) {
  const int rows = std::min(this->Grid->rowCount(), int(object.Points.size()));
  for (int row = 0; row < rows; ++row) {
    Point_2D& p = object.Points[std::size_t(row)];
    TextToReal(this->Grid->Cell(1, row), p.x);
    TextToReal(this->Grid->Cell(2, row), p.y);
  }
}

// The typed cells are taken first because ShowCurrentRow rewrites the whole grid from the object
// and would wipe them out.
template <class Record> void TPolyTableForm<Record>::InsertPointBtnClick() {
  Record* object = this->Current();
  if (!object) return;
  takeCellEdits(*object);
  const int row = SelectedPointRow();
  // The new vertex goes in front of the selected one: with row 1 selected, A, B, C becomes A, new,
  // B, C. The remembered row may come from a longer object. Row 5 with three vertices inserts
  // nothing.
  if (row >= 0 && row < int(object->Points.size()))
    object->Points.insert(object->Points.begin() + row, Point_2D{0.0, 0.0});
  ShowCurrentRow();
}

template <class Record> void TPolyTableForm<Record>::DeletePointBtnClick() {
  Record* object = this->Current();
  if (!object) return;
  takeCellEdits(*object);
  const int row = SelectedPointRow();
  // The same range test as for inserting: erasing at a remembered row past the end would be
  // undefined.
  if (row >= 0 && row < int(object->Points.size())) object->Points.erase(object->Points.begin() + row);
  ShowCurrentRow();
}

// The method bodies are in this source file, so the linker finds them just for the records named
// here. Another record type needs its own line.
template class TPolyTableForm<SRealPolyline>;
template class TPolyTableForm<SRealPolygon>;

} // namespace mapwerk
