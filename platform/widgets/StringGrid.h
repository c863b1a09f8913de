#pragma once
// A grid of texts as the classic string grid: cells addressed as
// Cell(column, row); the first FixedRows rows and FixedCols columns are fixed
// captions, the other cells are edited in place.
#include <QString>
#include <QTableWidget>
#include <functional>

class TStringGrid : public QTableWidget {
  Q_OBJECT
public:
  TStringGrid(int columns, int rows, QWidget* parent = nullptr, int fixedCols = 1, int fixedRows = 1);
  QString Cell(int column, int row) const;
  void SetCell(int column, int row, const QString& text);
  // Changes the number of rows; new rows get empty cells.
  void SetRowCount(int rows);
  // Shows the first `rows` rows (fixed row included) and hides the others,
  // which keep their texts; the grid's height follows.
  void SetVisibleRows(int rows, int height);
  int VisibleRows() const { return visibleRows_; }
  int FixedRows() const { return fixedRows_; }
  int FixedCols() const { return fixedCols_; }
  // Called after the user changed the text of a cell.
  std::function<void(int column, int row, const QString& text)> OnSetEditText;

private:
  void prepare(int row, int column);
  bool filling_ = false;
  int visibleRows_ = 0;
  int fixedCols_ = 1;
  int fixedRows_ = 1;
};
