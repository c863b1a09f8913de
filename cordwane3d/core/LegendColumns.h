#pragma once
// How the page legend of the 3D view spreads its strata over the legend
// block's columns: filled top to bottom, the first (count mod columns)
// columns holding one item more than the others. A block with no columns
// (0 or less stored) is laid out as one column, and an empty legend has no
// rows, so nothing is divided by either.
class LegendColumns {
public:
  LegendColumns(int count, int columns);

  int Count() const { return count_; }
  int Columns() const { return columns_; }
  // Items per column of the longest column; 0 for an empty legend.
  int Rows() const { return rows_; }
  // Height of one item when `height` pixels are shared by the rows, cut
  // toward zero; 0 for an empty legend.
  int ItemHeight(int height) const;
  // How many items the column (from 0) holds.
  int ItemsInColumn(int column) const;
  // The gap between columns (and before the first) in page units: the
  // block width left beside the columns shared by columns + 1 gaps, integer
  // division; never negative.
  int Gap(int blockWidth, int columnWidth) const;

private:
  int count_;
  int columns_;
  int rows_;
};
