/*
 * Works out rows, column fill and gaps of a legend by integer division.
 */
#include "LegendColumns.h"

#include <algorithm>

LegendColumns::LegendColumns(int count, int columns)
    : count_(std::max(count, 0)), columns_(columns > 0 ? columns : 1), rows_((count_ + columns_ - 1) / columns_) {}

int LegendColumns::ItemHeight(int height) const { return rows_ > 0 ? height / rows_ : 0; }

int LegendColumns::ItemsInColumn(int column) const {
  if (column < 0 || column >= columns_) return 0;
  // Seven items in three columns give 3, 2 and 2.
  return count_ / columns_ + ((count_ % columns_) - column > 0 ? 1 : 0);
}

int LegendColumns::Gap(int blockWidth, int columnWidth) const {
  // A block of 100 with two columns of 30 leaves 40 for three gaps, 13 each.
  const int gap = (blockWidth - columns_ * columnWidth) / (columns_ + 1);
  return std::max(gap, 0);
}
