/*
 * Shared helpers for editing a line's points in a three-column table, along with its pen and
 * navigation buttons. Row 0 is an ordinary row used as the heading, so point n sits in row n and
 * in points[n - 1]. ShowPoints writes a vector into the grid and ReadPoints checks the cells and
 * reads them back. SetUpGrid has to run first, because the other functions add rows but never
 * columns.
 */
#include "editor/LineGrid.h"

#include "Dialogs.h"
#include "FloatEdit.h"
#include "EditPenDialog.h"
#include "PenPreview.h"
#include "RecordNavigator.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

namespace linegrid {

// Takes the column before the row, the reverse of QTableWidget's own calls. A cell that was never
// filled has no item and reads as empty text.
QString Cell(const QTableWidget& grid, int col, int row) {
  const QTableWidgetItem* item = grid.item(row, col);
  return item ? item->text() : QString();
}

// Grows the grid when needed: writing to row 5 of a two-row grid makes it six rows. The grid owns
// the items created here.
void SetCell(QTableWidget& grid, int col, int row, const QString& text) {
  if (row >= grid.rowCount()) grid.setRowCount(row + 1);
  QTableWidgetItem* item = grid.item(row, col);
  if (!item) {
    item = new QTableWidgetItem;
    grid.setItem(row, col, item);
  }
  item->setText(text);
  // Headings and point labels are made read-only cell by cell, since SetUpGrid turns on all edit
  // triggers for the whole grid.
  if (row == 0 || col == 0) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
}

// ReadPoints gets back what is shown here, so a coordinate of 10.126 appears, and is read, as
// 10.13.
QString FormatCoordinate(double v) { return QString::number(v, 'f', 2); }

bool ParseCoordinate(const QString& text, double& v) { return TFloatEdit::Parse(text.trimmed(), v); }

// Only the bare text "0" counts as unfilled. A real zero coordinate written by FormatCoordinate is
// "0.00" and passes.
bool IsEmptyCell(const QString& text) { return text.isEmpty() || text == QLatin1String("0"); }

void SetUpGrid(QTableWidget& grid) {
  grid.setColumnCount(3);
  grid.horizontalHeader()->hide();
  grid.verticalHeader()->hide();
  for (int c = 0; c < 3; ++c) grid.setColumnWidth(c, 80);
  grid.verticalHeader()->setDefaultSectionSize(18);
  grid.setToolTip(QStringLiteral("Position of the polygon"));
  grid.setTabKeyNavigation(true);
  grid.setEditTriggers(QAbstractItemView::AllEditTriggers);
  grid.setSelectionMode(QAbstractItemView::SingleSelection);
}

void WriteHeader(QTableWidget& grid) {
  if (grid.rowCount() < 1) grid.setRowCount(1);
  SetCell(grid, 0, 0, QStringLiteral("Border"));
  SetCell(grid, 1, 0, QStringLiteral("X"));
  SetCell(grid, 2, 0, QStringLiteral("Y"));
}

// Three points make four rows; an empty vector leaves just the heading. clearContents deletes the
// heading's items too, so WriteHeader has to follow.
void ShowPoints(QTableWidget& grid, const std::vector<SDoublePoints>& points) {
  grid.clearContents();
  grid.setRowCount(int(points.size()) + 1);
  for (int r = 1; r <= int(points.size()); ++r) {
    SetCell(grid, 0, r, QStringLiteral("Point ") + QString::number(r));
    SetCell(grid, 1, r, FormatCoordinate(points[std::size_t(r) - 1].X));
    SetCell(grid, 2, r, FormatCoordinate(points[std::size_t(r) - 1].Y));
  }
  WriteHeader(grid);
}

// All or nothing: rows are collected in a local vector, and points is replaced only once every row
// has passed. The first bad row is reported by name and ends the read. A grid with only its
// heading succeeds and gives an empty vector.
bool ReadPoints(const QTableWidget& grid, std::vector<SDoublePoints>& points) {
  std::vector<SDoublePoints> read;
  for (int r = 1; r < grid.rowCount(); ++r) {
    const QString x = Cell(grid, 1, r), y = Cell(grid, 2, r);
    const QString row = QStringLiteral("Point ") + QString::number(r);
    if (IsEmptyCell(x) || IsEmptyCell(y)) {
      plat::MessageBox(row + QStringLiteral(" has empty elements!! Cannot continue saving!!"), QStringLiteral("Error"),
                       plat::MB_OK | plat::MB_ICONERROR);
      return false;
    }
    SDoublePoints p;
    if (!ParseCoordinate(x, p.X) || !ParseCoordinate(y, p.Y)) {
      plat::MessageBox(row + QStringLiteral(" has an element that is not a number!! Cannot continue saving!!"),
                       QStringLiteral("Error"), plat::MB_OK | plat::MB_ICONERROR);
      return false;
    }
    read.push_back(p);
  }
  points = std::move(read);
  return true;
}

// Leaves the heading and one point row with the same text in X and Y. If that text is empty or
// "0", ReadPoints refuses the row until the user fills it in.
void ResetGrid(QTableWidget& grid, const QString& label, const QString& value) {
  grid.clearContents();
  grid.setRowCount(2);
  WriteHeader(grid);
  SetCell(grid, 0, 1, label);
  SetCell(grid, 1, 1, value);
  SetCell(grid, 2, 1, value);
}

namespace {

QPushButton* PointButton(QWidget* parent, const QString& text, const QString& hint) {
  auto* b = new QPushButton(text, parent);
  b->setToolTip(hint);
  // Clicking the button leaves the keyboard focus in the grid, so the cell being worked on stays
  // the current one.
  b->setFocusPolicy(Qt::NoFocus);
  return b;
}

} // namespace

TRecordNavigator* MakeNavigator(QWidget* parent) {
  TRecordNavigator::Options nav;
  nav.Hints = {QStringLiteral("Display first polygon"), QStringLiteral("Display previous polygon"),
               QStringLiteral("Display next polygon"),  QStringLiteral("Display last polygon"),
               QStringLiteral("Add a new polygon"),     QStringLiteral("Delete this polygon")};
  nav.ToolButtons = true;
  nav.NoFocus = true;
  nav.RowLayout = true;
  return new TRecordNavigator(nav, parent);
}

QPushButton* MakeInsertPointButton(QWidget* parent) {
  return PointButton(parent, QStringLiteral("+"), QStringLiteral("Insert point into the polyline"));
}

QPushButton* MakeDeletePointButton(QWidget* parent) {
  return PointButton(parent, QStringLiteral("-"), QStringLiteral("Delete point from the polyline"));
}

// The returned layout has no parent yet; the caller must add it to a layout or widget, which then
// owns it. The stretch factor gives spare width to the grid.
QHBoxLayout* PointGridRow(QTableWidget& grid, QPushButton& insertPoint, QPushButton& deletePoint) {
  auto* side = new QVBoxLayout;
  side->addWidget(&insertPoint);
  side->addWidget(&deletePoint);
  side->addStretch();
  auto* row = new QHBoxLayout;
  row->addWidget(&grid, 1);
  row->addLayout(side);
  return row;
}

// The dialog borrows the pen only while it runs. Clearing the pointer afterwards matters because
// the dialog object outlives this call and the pen may not. The result of Execute is not looked
// at; the preview shows whatever the pen now holds.
void EditLinePen(TEditPenDialog& dialog, TVornPen& pen, TPenPreview& preview) {
  dialog.Pen = &pen;
  dialog.Execute();
  dialog.Pen = nullptr;
  preview.SetPen(pen);
}

// With no primary screen the dialog stays where it is.
void CenterOnScreen(QWidget& dialog) {
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    dialog.move(screen->availableGeometry().center() - dialog.rect().center());
}

} // namespace linegrid
