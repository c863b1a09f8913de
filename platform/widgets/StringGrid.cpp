/*
 * Keeps an item in each cell so that texts can be set and edited at any time, and tells edits by
 * the user from changes made by code. Writes from code raise filling_ around the table call, and
 * the itemChanged handler passes on only what arrives while it is down.
 */
#include "StringGrid.h"

#include <QHeaderView>

TStringGrid::TStringGrid(int columns, int rows, QWidget* parent, int fixedCols, int fixedRows)
    : QTableWidget(rows, columns, parent), fixedCols_(fixedCols), fixedRows_(fixedRows) {
  horizontalHeader()->hide();
  verticalHeader()->hide();
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setTabKeyNavigation(true);
  verticalHeader()->setDefaultSectionSize(18);
  horizontalHeader()->setDefaultSectionSize(80);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) prepare(r, c);
  visibleRows_ = rows;
  connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    if (filling_ || !OnSetEditText) return;
    // Captions are never reported. The callback takes column before row, the reverse of the
    // table's own order.
    if (item->row() < fixedRows_ || item->column() < fixedCols_) return;
    OnSetEditText(item->column(), item->row(), item->text());
  });
}

void TStringGrid::prepare(int row, int column) {
  if (item(row, column)) return;
  auto* it = new QTableWidgetItem();
  if (row < fixedRows_ || column < fixedCols_) {
    it->setFlags(Qt::ItemIsEnabled);
    it->setBackground(palette().button());
  }
  // The old value is put back rather than false, so a call made while filling is already on does
  // not end it early.
  const bool was = filling_;
  filling_ = true;
  setItem(row, column, it);
  filling_ = was;
}

QString TStringGrid::Cell(int column, int row) const {
  const QTableWidgetItem* it = item(row, column);
  return it ? it->text() : QString();
}

void TStringGrid::SetCell(int column, int row, const QString& text) {
  if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount()) return;
  prepare(row, column);
  const bool was = filling_;
  filling_ = true;
  item(row, column)->setText(text);
  filling_ = was;
}

void TStringGrid::SetRowCount(int rows) {
  const int before = rowCount();
  setRowCount(rows);
  // When the grid shrinks, the loop does not run: the table has dropped the surplus rows itself.
  for (int r = before; r < rows; ++r)
    for (int c = 0; c < columnCount(); ++c) prepare(r, c);
  visibleRows_ = rows;
}

void TStringGrid::SetVisibleRows(int rows, int height) {
  visibleRows_ = rows;
  for (int r = 0; r < rowCount(); ++r) setRowHidden(r, r >= rows);
  resize(width(), height);
}
