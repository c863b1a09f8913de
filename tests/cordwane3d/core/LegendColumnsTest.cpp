/*
 * Checks the legend's column arithmetic alone, with no drawing: rows for a count of items, items
 * per column, item height and the gap between columns.
 */
#include "LegendColumns.h"

#include <gtest/gtest.h>

TEST(LegendColumns, ItemsRunDownTheColumnsTheFirstOnesHoldingOneMore) {
  struct Case {
    int count, columns;
    int rows;
    std::vector<int> perColumn;
  };
  const Case cases[] = {
      {7, 3, 3, {3, 2, 2}},
      {2, 3, 1, {1, 1, 0}},
      {6, 2, 3, {3, 3}},
      {0, 3, 0, {0, 0, 0}},  // an empty legend
      {4, 0, 4, {4}},        // no columns stored: one column
      {4, -2, 4, {4}},
  };
  for (const Case& c : cases) {
    const LegendColumns layout(c.count, c.columns);
    EXPECT_EQ(layout.Rows(), c.rows) << c.count << " in " << c.columns;
    ASSERT_EQ(layout.Columns(), int(c.perColumn.size()));
    for (int k = 0; k < layout.Columns(); ++k) EXPECT_EQ(layout.ItemsInColumn(k), c.perColumn[size_t(k)]);
  }
}

TEST(LegendColumns, HeightsAndGapsNeverDivideByNothing) {
  // 7 items in 3 columns need 3 rows, and 100 / 3 is cut to 33.
  EXPECT_EQ(LegendColumns(7, 3).ItemHeight(100), 33);
  EXPECT_EQ(LegendColumns(0, 3).ItemHeight(100), 0);
  EXPECT_EQ(LegendColumns(3, 0).ItemHeight(90), 30);
  // Two columns of 200 leave 600 of 1000, shared by three gaps.
  EXPECT_EQ(LegendColumns(4, 2).Gap(1000, 200), 200);
  EXPECT_EQ(LegendColumns(4, 2).Gap(300, 200), 0) << "columns wider than the block touch";
  // No columns counts as one: 300 - 100 leaves 200 for two gaps.
  EXPECT_EQ(LegendColumns(4, 0).Gap(300, 100), 100);
}
