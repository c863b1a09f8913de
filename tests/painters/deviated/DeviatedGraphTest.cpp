/*
 * Checks how log series become the graph records of a deviated borehole's column, and how the
 * column's background follows the slanting strip. GraphSlot supplies the view and hole; a test
 * adds series and template settings, then compares the records Build returns. The last test paints
 * onto an image and reads pixels instead. Settings changed within a test carry over to its later
 * Build calls, so statement order matters.
 */
#include "DeviatedFixture.h"
#include "drawing/DeviatedColumns.h"

#include <gtest/gtest.h>

using namespace cwtest;

namespace {

// 40 pixels wide and 400 high: with GraphSlot's hole depth of 40, one depth unit covers 10 rows.
const TRect kColumn{100, 200, 140, 600};

SLogGraph Series(const char* name, int type, std::vector<SGraphArray> points) {
  SLogGraph g;
  g.GraphName = name;
  g.GraphType = type;
  g.Points = std::move(points);
  return g;
}

SGeophysicData Log(const char* name) {
  SGeophysicData d;
  d.LogName = name;
  d.LogData = {{1.0, 10.0}, {2.0, 20.0}};
  d.nSample = 2;
  return d;
}

struct GraphSlot {
  std::unique_ptr<TFenceView> view = MakeDeviatedView();
  hole h;
  GraphSlot() { h.Depth = 40.0; }
  std::vector<SGraph> Build(int kind, int slot = 1) {
    // The last argument selects the template's graph settings: slot 1 uses Graphs[2], the entry
    // changed in the tests below.
    return BuildDeviatedGraphs(*view, kColumn, h, slot, kind, 2 * slot);
  }
};

TEST(DeviatedGraph, GraphSeriesAreChosenByNameAndType) {
  GraphSlot s;
  s.h.LogGraphs = {Series("Moisture", 22, {{1, 2, 3}}), Series("Moisture", 4, {{1, 0, 3}}),
                   Series("Moisture", 4, {{1, 0, 3}, {5, 0, 47}})};
  SFence& f = s.view->Doc.Template.Fence;
  f.FBoreholeName2 = "Moisture";
  auto g = s.Build(4);
  ASSERT_EQ(g.size(), 1u);
  EXPECT_EQ(g[0].Points.size(), 2u);  // the later series of that name and type
  EXPECT_DOUBLE_EQ(g[0].Minimum, 0.0);
  EXPECT_DOUBLE_EQ(g[0].Maximum, 60.0);  // automatic scale of 3 and 47
  EXPECT_DOUBLE_EQ(g[0].Step, 15.0);
  EXPECT_EQ(g[0].SeriesNumber, -1);
  EXPECT_DOUBLE_EQ(g[0].ValueScale, 40.0 / 60.0);
  EXPECT_DOUBLE_EQ(g[0].DepthScale, 400.0 / 40.0);

  // Empty name: the first series only when it has the wanted type.
  f.FBoreholeName2.clear();
  // The first series has type 22, so kind 4 gets nothing, although later entries have type 4.
  EXPECT_TRUE(s.Build(4).empty());
  EXPECT_EQ(s.Build(22).size(), 1u);

  // The section's series override the template's.
  s.view->Doc.DataOptions.RemarkType2 = "Moisture";
  // The template name is still empty, so this record comes from the override alone.
  EXPECT_EQ(s.Build(4).size(), 1u);
  // "SPT" and "Water Content" never build a record.
  EXPECT_TRUE(s.Build(13).empty());
  EXPECT_TRUE(s.Build(12).empty());
}

TEST(DeviatedGraph, BarOutlineReturnsToTheMinimumBetweenBars) {
  GraphSlot s;
  s.h.LogGraphs = {Series("Blows", 22, {{0, 2, 5}, {2, 4, 7}})};
  s.view->Doc.Template.Fence.FBoreholeName2 = "Blows";
  auto g = s.Build(22);
  ASSERT_EQ(g.size(), 1u);
  const double m = g[0].Minimum;
  // Each bar gives four points, so the minimum at depth 2 appears twice: closing the first bar,
  // then opening the second.
  const std::vector<std::pair<double, double>> expected = {{0, m}, {0, 5}, {2, 5}, {2, m},
                                                           {2, m}, {2, 7}, {4, 7}, {4, m}};
  ASSERT_EQ(g[0].Points.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_DOUBLE_EQ(g[0].Points[i].Depth, expected[i].first) << i;
    EXPECT_DOUBLE_EQ(g[0].Points[i].Value, expected[i].second) << i;
  }
  EXPECT_EQ(g[0].PointType, 0);
}

TEST(DeviatedGraph, DoubleKindsBuildOneRecordPerFoundSeries) {
  GraphSlot s;
  s.h.LogGeophysics = {Log("Gamma"), Log("Sonic"), Log("Density")};
  auto g = s.Build(18);  // both names empty: first and last log
  ASSERT_EQ(g.size(), 2u);
  EXPECT_EQ(g[0].SeriesNumber, 1);
  EXPECT_EQ(g[1].SeriesNumber, 2);

  SFence& f = s.view->Doc.Template.Fence;
  f.FBoreholeName2 = "Sonic";
  f.FBoreholeName22 = "Missing";
  EXPECT_EQ(s.Build(18).size(), 1u);
  f.FBoreholeName2 = "Missing";
  f.FBoreholeName22 = "Sonic";
  // A missing first series drops the second too, even though "Sonic" exists.
  EXPECT_TRUE(s.Build(18).empty());

  // A template scale on a log axis.
  f.FBoreholeName2 = "Gamma";
  f.Graphs[2].Minimum = 0.0;
  f.Graphs[2].Maximum = 1000.0;
  f.Graphs[2].LogScale = true;
  // Kind 17 ignores the second name, still "Sonic" here. The limits come back as logarithms: 1000
  // becomes 3, while 0, which has none, gives 0.
  g = s.Build(17);
  ASSERT_EQ(g.size(), 1u);
  EXPECT_DOUBLE_EQ(g[0].Minimum, 0.0);
  EXPECT_DOUBLE_EQ(g[0].Maximum, 3.0);
}

TEST(DeviatedGraph, BackgroundFillsTheStripWhateverTheSeries) {
  GraphSlot s;
  SFence& f = s.view->Doc.Template.Fence;
  f.Graphs[2].Background = true;
  f.Graphs[2].BackgroundColor = 0x00FFFF;
  f.FBoreholeName2 = "Nothing";
  // The centre drifts from 120 to 150 over 200 rows, so at row 300 it lies at 135, the pixel
  // tested below.
  const TDevTrace trace = TraceThrough({{120, 200}, {150, 400}});
  const QRegion strip = plat::CreatePolygonRgn(GetPolygonPts(1, trace), plat::WINDING);
  QImage img = WhitePage();
  {
    plat::Canvas canvas(&img);
    PaintDeviatedGraph(*s.view, canvas, kColumn, s.h, trace, 1, strip, 4, 2);
  }
  EXPECT_EQ(img.pixel(135, 300) & 0xFFFFFF, Rgb(0x00FFFF) & 0xFFFFFF);
  EXPECT_TRUE(IsWhite(img, 120, 300));  // left of the strip at that row
  f.Graphs[2].Background = false;
  QImage plain = WhitePage();
  {
    plat::Canvas canvas(&plain);
    PaintDeviatedGraph(*s.view, canvas, kColumn, s.h, trace, 1, strip, 4, 2);
  }
  EXPECT_TRUE(IsWhite(plain, 135, 300));
}

} // namespace
