// Graph records drawn in their column, the value-range rounding, the trace
// readers and the upright graph column.
#include "ColumnFixture.h"
#include "columns/ColumnGraph.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <cmath>

using coltest::C;
using coltest::Page;

namespace {

// Derives both scales from the frame: 200 pixels for values 0 to 20 give 10 pixels per value unit,
// and 200 pixels for 10 of depth give 20 per depth unit. With equal limits the value scale is a
// division by zero, so such a test has to set ValueScale itself.
SGraph Frame(double left, double width, double top, double height, double minimum, double maximum, double step,
             double bottomDepth) {
  SGraph g;
  g.Left = left;
  g.Width = width;
  g.Top = top;
  g.Height = height;
  g.Minimum = minimum;
  g.Maximum = maximum;
  g.Step = step;
  g.TopDepth = 0.0;
  g.BottomDepth = bottomDepth;
  g.ValueScale = width / (maximum - minimum);
  g.DepthScale = height / bottomDepth;
  g.ScaleY = int(top);
  // A clear pen by default, so a test that wants a curve or an axis line has to ask for it.
  g.LinePen = {clBlack, psClear, 1};
  return g;
}

} // namespace

TEST(GraphScale, RoundsTheRangeToWholeSteps) {
  struct Case {
    std::vector<double> values;
    double step, minimum, maximum;
  };
  // The limits move outward to multiples of the step: 3 and 17 with step 4 give 0 and 20, while
  // -12 is a multiple already and stays. Without any spread the step is 1, so 7 keeps an empty
  // range but 7.5 widens to 7 to 8. No values at all give 0 to 0.
  const Case cases[] = {
      {{3, 17}, 4, 0, 20},
      {{3, 10, 47}, 20, 0, 60},
      {{0.12, 0.5, 0.87}, 0.2, 0, 1},
      {{7, 7, 7}, 1, 7, 7},
      {{7.5, 7.5}, 1, 7, 8},
      {{-12, 3}, 4, -12, 4},
      {{}, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SGraph g;
    for (double v : c.values) g.Points.push_back({0.0, v});
    g.nPoints = int(c.values.size());
    SetGraphScale(g);
    EXPECT_NEAR(g.Step, c.step, 1e-9) << c.values.size();
    EXPECT_NEAR(g.Minimum, c.minimum, 1e-9);
    EXPECT_NEAR(g.Maximum, c.maximum, 1e-9);
  }
}

TEST(GraphScale, ReadsOnlyTheFirstNPoints) {
  SGraph g;
  // The third value would push the maximum to 1000 or more if the vector's size were used in place
  // of nPoints.
  g.Points = {{0, 3}, {0, 17}, {0, 1000}};
  g.nPoints = 2;
  SetGraphScale(g);
  EXPECT_DOUBLE_EQ(g.Maximum, 20.0);
}

TEST(GraphScale, LabelNumbersUseSevenSignificantDigits) {
  EXPECT_EQ(GraphNumberText(5), "5");
  EXPECT_EQ(GraphNumberText(0.5), "0.5");
  EXPECT_EQ(GraphNumberText(1.0 / 3.0), "0.3333333");
  // The exponent form starts where the exponent reaches the seven digits: 15000000 has exponent 7
  // and switches, 1234567 has 6 and stays plain. On the small side it starts below 1e-04.
  EXPECT_EQ(GraphNumberText(15000000), "1.5e+07");
  EXPECT_EQ(GraphNumberText(0.00001), "1e-05");
  EXPECT_EQ(GraphNumberText(1234567), "1234567");
}

// Shown numbers read the same under every locale: "." as the decimal
// separator also where the user's regional settings write a comma.
TEST(GraphScale, LabelNumbersReadTheSameUnderEveryLocale) {
  // Holds the default locale from before the test. It serves as the last case and is put back at
  // the end, since the default is shared by the whole process.
  const QLocale before;
  for (const QLocale& l : {QLocale(QLocale::German, QLocale::Germany), QLocale::c(), before}) {
    SCOPED_TRACE(l.name().toStdString());
    QLocale::setDefault(l);
    EXPECT_EQ(GraphNumberText(0.5), "0.5");
    EXPECT_EQ(GraphNumberText(-1234.25), "-1234.25");
    EXPECT_EQ(GraphNumberText(0.00001), "1e-05");
  }
  QLocale::setDefault(before);
}

TEST(GraphDrawing, LinearGridLinesFallOnTheSteps) {
  Page page;
  SGraph g = Frame(100, 200, 100, 200, 0, 20, 5, 10);
  g.Grid = true;
  g.GridPen = {C(Qt::red), psSolid, 1};
  g.DepthSpacing = 2.5;
  DrawGraph(g, page.Canvas(), 1.0);
  for (int x : {150, 200, 250}) EXPECT_EQ(page.At(x, 200), QColor(Qt::red)) << x;
  for (int x : {125, 175, 100}) EXPECT_NE(page.At(x, 220), QColor(Qt::red)) << x;
  for (int y : {150, 200, 250}) EXPECT_EQ(page.At(120, y), QColor(Qt::red)) << y;
  // The line on the scale's axis row is left out.
  EXPECT_NE(page.At(120, 100), QColor(Qt::red));
}

TEST(GraphDrawing, LogarithmicGridFollowsTheDecades) {
  Page page;
  // The limits are exponents, so each decade is 100 pixels wide and a line for k times 10^d stands
  // at 100 * (d + log10 k): 2 at 30, 3 at 47, 20 at 130, 900 at 295. The columns 15, 40 and 150
  // fall between such lines.
  SGraph g = Frame(0, 300, 100, 200, 0, 3, 1, 10);  // 1 to 1000
  g.LogScale = true;
  g.Grid = true;
  g.GridPen = {C(Qt::red), psSolid, 1};
  DrawGraph(g, page.Canvas(), 1.0);
  for (int x : {30, 47, 100, 130, 200, 295}) EXPECT_EQ(page.At(x, 200), QColor(Qt::red)) << x;
  for (int x : {15, 40, 150}) EXPECT_NE(page.At(x, 200), QColor(Qt::red)) << x;
}

TEST(GraphDrawing, CurveKeepsOnlyPointsInTheDepthRange) {
  Page page;
  SGraph g = Frame(100, 200, 100, 200, 0, 20, 5, 10);
  g.LinePen = {clBlack, psSolid, 1};
  // The first two points map to (100, 100) and (300, 300), a diagonal through both checked pixels.
  // Depth 12 lies below the bottom depth of 10 and -1 above the top. DrawGraph drops them from the
  // graph it is given, which is why nPoints reads 2 afterwards.
  g.Points = {{0, 0}, {10, 20}, {12, 5}, {-1, 5}};
  g.nPoints = 4;
  DrawGraph(g, page.Canvas(), 1.0);
  EXPECT_EQ(g.nPoints, 2);
  EXPECT_EQ(page.At(200, 200), QColor(Qt::black));
  EXPECT_EQ(page.At(150, 150), QColor(Qt::black));
  EXPECT_FALSE(page.Inked(100, 301, 400, 400));
}

TEST(GraphDrawing, FillReachesTheLeftEdge) {
  Page page;
  SGraph g = Frame(100, 200, 100, 200, 0, 20, 5, 10);
  g.Fill = true;
  g.FillColor = C(Qt::blue);
  g.LinePen = {C(Qt::blue), psSolid, 1};
  // Value 10 puts the curve at x 200, so the fill covers 100 to 200 and column 220 stays free.
  g.Points = {{0, 10}, {10, 10}};
  g.nPoints = 2;
  DrawGraph(g, page.Canvas(), 1.0);
  EXPECT_EQ(page.At(150, 200), QColor(Qt::blue));
  EXPECT_EQ(page.At(190, 200), QColor(Qt::blue));
  EXPECT_NE(page.At(220, 200), QColor(Qt::blue));
}

TEST(GraphDrawing, EqualRangeDrawsNoCurve) {
  Page page;
  SGraph g = Frame(100, 200, 100, 200, 7, 7, 1, 10);
  // Replaces the infinite scale that Frame computes for equal limits. With a finite scale and a
  // solid pen, only the check for an empty range can keep the page blank.
  g.ValueScale = 1.0;
  g.LinePen = {clBlack, psSolid, 1};
  g.Points = {{0, 7}, {10, 7}};
  g.nPoints = 2;
  DrawGraph(g, page.Canvas(), 1.0);
  EXPECT_FALSE(page.Inked(0, 0, 400, 400));
}

TEST(GraphDrawing, ScaleTicksAndLabelsStandAboveTheAxis) {
  Page page;
  SGraph g = Frame(100, 200, 200, 150, 0, 20, 5, 10);
  g.ScaleY = 200;
  g.ShowTitles = true;
  g.LinePen = {clBlack, psSolid, 1};
  SetLogFontFaceName(g.TitleFont, QStringLiteral("Arial"));
  g.TitleFont.lfHeight = -12;
  DrawGraphScale(g, page.Canvas(), 1.0);
  // Axis line along the column's top, ticks at 5, 10, 15.
  EXPECT_EQ(page.At(120, 200), QColor(Qt::black));
  for (int x : {150, 200, 250}) EXPECT_EQ(page.At(x, 199), QColor(Qt::black)) << x;
  EXPECT_NE(page.At(175, 199), QColor(Qt::black));
  // Labels above the ticks, none below the axis.
  for (int x : {150, 200, 250}) EXPECT_TRUE(page.Inked(x - 8, 160, x + 8, 197)) << x;
  EXPECT_FALSE(page.Inked(0, 201, 400, 400));
}

TEST(GraphDrawing, SymbolsByCode) {
  struct Case {
    int type;
    bool centreInColour;
    bool inked;
  };
  // Codes 0 and 11 draw nothing. Codes 2, 3, 7 and 9 leave ink but do not colour the centre pixel,
  // and the others do.
  const Case cases[] = {{0, false, false}, {2, false, true}, {3, false, true}, {4, true, true}, {5, true, true},
                        {6, true, true},   {7, false, true}, {8, true, true},  {9, false, true}, {10, true, true},
                        {11, false, false}};
  for (const Case& c : cases) {
    Page page;
    // Set on the same canvas that draws the symbol. Reading a pixel in between would end that
    // canvas and lose the brush.
    page.Canvas().Brush().Color = clWhite;
    DrawGraphSymbol(50, 50, c.type, 10, C(Qt::red), page.Canvas(), 1.0);
    EXPECT_EQ(page.At(50, 50) == QColor(Qt::red), c.centreInColour) << c.type;
    EXPECT_EQ(page.Inked(30, 30, 70, 70), c.inked) << c.type;
  }
}

TEST(GraphDrawing, WaterContentLimitBarsSpanPlasticToLiquid) {
  Page page;
  // 2 pixels per value unit: plastic limit 20 lies at x 140 and liquid limit 80 at x 260, and
  // depth 5 is row 200. With a single point there is no curve segment that could ink the row
  // instead.
  SGraph g = Frame(100, 200, 100, 200, 0, 100, 25, 10);
  g.LinePen = {clBlack, psSolid, 1};
  g.Points = {{5, 50}};
  g.PlasticLimits = {20};
  g.LiquidLimits = {80};
  g.nPoints = 1;
  g.ShowLimits = 1;
  DrawGraph(g, page.Canvas(), 1.0);
  // Bar from x 140 to 260 at y 200.
  EXPECT_EQ(page.At(150, 200), QColor(Qt::black));
  EXPECT_EQ(page.At(250, 200), QColor(Qt::black));
  EXPECT_NE(page.At(130, 200), QColor(Qt::black));
  EXPECT_NE(page.At(270, 200), QColor(Qt::black));
}

TEST(TraceReaders, CentreOffsetAndSlopeAlongTheTrace) {
  // The offset is measured from the first station's centre: at y 50 the trace is halfway from 100
  // to 80, at 90, so the result is -10. The slope is the arcsine of dx over dy, here -20 / 100,
  // not the arctangent.
  std::vector<DevBHPoint> trace(3);
  trace[0].Centre = {100, 0};
  trace[1].Centre = {80, 100};
  trace[2].Centre = {80, 200};
  EXPECT_EQ(PathCentreXAtY(0, trace), 0);
  EXPECT_EQ(PathCentreXAtY(50, trace), -10);
  EXPECT_EQ(PathCentreXAtY(100, trace), -20);
  EXPECT_EQ(PathCentreXAtY(150, trace), -20);
  EXPECT_NEAR(PathSlopeAtY(50, trace), std::asin(-0.2), 1e-12);
  EXPECT_DOUBLE_EQ(PathSlopeAtY(150, trace), 0.0);
  // No segment: a single station, or a y beyond the trace.
  EXPECT_EQ(PathCentreXAtY(50, {trace[0]}), 0);
  EXPECT_EQ(PathCentreXAtY(500, trace), 0);
  EXPECT_DOUBLE_EQ(PathSlopeAtY(500, trace), 0.0);
}

// ---- the upright graph column ----------------------------------------------

namespace {

// A borehole 20 deep in the column (100, 100)-(300, 300): 10 pixels per unit.
struct GraphPage : Page {
  GraphPage() {
    AddHole(200, 100, 20);
    // Unequal limits fix the range at 0 to 20, which gives 10 pixels per value unit across the
    // column. Setting both to 0 asks for an automatic range.
    view.Doc.Template.Fence.Graphs[0].Maximum = 20;
    view.Doc.Template.Fence.Graphs[0].Minimum = 0;
  }
  STemGraph& G() { return view.Doc.Template.Fence.Graphs[0]; }
  hole& H() { return view.Doc.Boreholes[0]; }
  void Paint(int kind, const QString& name1 = {}, const QString& name2 = {}) {
    PaintBoreholeGraph(view, Canvas(), {100, 100, 300, 300}, 0, name1, name2, kind, 0, 1);
  }
};

// Each point is a start depth, an end depth and a value; the end matters for bars (type 22), and
// the type 4 series leave it 0. The type has to match the kind given to Paint, or the series is
// passed over.
SLogGraph Series(const QString& name, int type, std::vector<SGraphArray> pts) {
  SLogGraph s;
  s.GraphName = name;
  s.GraphType = type;
  s.Points = std::move(pts);
  return s;
}

} // namespace

TEST(GraphColumn, FilledBarGraphStandsOnTheLeftEdge) {
  GraphPage page;
  page.G().Maximum = 10;
  page.G().Fill = true;
  page.G().FillColor = C(Qt::blue);
  page.G().LinePen = {C(Qt::blue), psSolid, 1};
  page.H().Depth = 10;  // 20 pixels per unit, 20 per value unit
  // Value 5 reaches x 200, 8 reaches 260 and 3 reaches 160. The bars cover rows 100 to 140, 140 to
  // 160 and 180 to 220, so row 170 is in the gap and row 250 is below the last bar.
  page.H().LogGraphs.push_back(Series("B", 22, {{0, 2, 5}, {2, 3, 8}, {4, 6, 3}}));
  page.Paint(22, "B");
  EXPECT_EQ(page.At(150, 120), QColor(Qt::blue));   // 0..2 at 5
  EXPECT_EQ(page.At(230, 150), QColor(Qt::blue));   // 2..3 at 8
  EXPECT_NE(page.At(150, 170), QColor(Qt::blue));   // the gap 3..4
  EXPECT_EQ(page.At(130, 200), QColor(Qt::blue));   // 4..6 at 3
  EXPECT_NE(page.At(200, 200), QColor(Qt::blue));
  EXPECT_NE(page.At(150, 250), QColor(Qt::blue));
}

TEST(GraphColumn, SeriesChoice) {
  struct Case {
    const char* sectionChoice;
    const char* templateName;
    std::vector<SLogGraph> graphs;
    int expectedValue;  // filled up to this value; 0: nothing but the background
  };
  // A section choice other than "EMPTY" or blank wins over the template's name. Of two series with
  // the same name the later one is drawn. A blank or "0" template name accepts a series of the
  // right type whatever its name, but a different type is refused, and names compare with case, so
  // "b" does not find "B".
  const Case cases[] = {
      {"EMPTY", "B", {Series("B", 4, {{0, 0, 2}, {20, 0, 2}}), Series("B", 4, {{0, 0, 8}, {20, 0, 8}})}, 8},
      {"", "B", {Series("B", 4, {{0, 0, 8}, {20, 0, 8}}), Series("C", 4, {{0, 0, 2}, {20, 0, 2}})}, 8},
      {"C", "B", {Series("B", 4, {{0, 0, 8}, {20, 0, 8}}), Series("C", 4, {{0, 0, 2}, {20, 0, 2}})}, 2},
      {"EMPTY", "", {Series("X", 4, {{0, 0, 8}, {20, 0, 8}})}, 8},
      {"EMPTY", "0", {Series("X", 4, {{0, 0, 8}, {20, 0, 8}})}, 8},
      {"EMPTY", "", {Series("X", 22, {{0, 0, 8}, {20, 0, 8}})}, 0},
      {"EMPTY", "b", {Series("B", 4, {{0, 0, 8}, {20, 0, 8}})}, 0},
  };
  for (const Case& c : cases) {
    GraphPage page;
    page.view.Doc.DataOptions.RemarkType1 = QString::fromLatin1(c.sectionChoice);
    page.G().Background = true;
    page.G().BackgroundColor = C(Qt::yellow);
    page.G().Fill = true;
    page.G().FillColor = C(Qt::blue);
    page.G().LinePen = {C(Qt::blue), psSolid, 1};
    page.H().LogGraphs = c.graphs;
    page.Paint(4, QString::fromLatin1(c.templateName));
    // Column 110 stands for value 1 and 170 for value 7, so a fill to 2 (x 120) colours only the
    // first and a fill to 8 (x 180) both. Column 290 is beyond either.
    const QColor expected2 = c.expectedValue >= 2 ? QColor(Qt::blue) : QColor(Qt::yellow);
    const QColor expected8 = c.expectedValue >= 8 ? QColor(Qt::blue) : QColor(Qt::yellow);
    EXPECT_EQ(page.At(110, 200), expected2) << c.sectionChoice << "/" << c.templateName;
    EXPECT_EQ(page.At(170, 200), expected8) << c.sectionChoice << "/" << c.templateName;
    EXPECT_EQ(page.At(290, 200), QColor(Qt::yellow));
  }
}

TEST(GraphColumn, SptTakesOnlyUsableBlowCounts) {
  GraphPage page;
  page.G().PointType = 6;
  page.G().PointColor = C(Qt::red);
  page.G().LinePen = {clBlack, psClear, 1};
  // "12" is marked at its value, x 220, while "R", ">50" and "NA" get a mark near the left edge.
  // The last four get none: lower case is not accepted, and the blank in " 12" is not trimmed.
  const char* texts[] = {"12", "R", ">50", "NA", "na", " 12", "-", ""};
  for (int i = 0; i < 8; ++i) {
    SLogSample s;
    s.Depth = 2.0 * i;
    s.Length = 1.0;
    s.NValue = QString::fromLatin1(texts[i]);
    page.H().LogSamples.push_back(s);
  }
  page.Paint(13);
  // The mark sits at the middle of the sample, half of its length of 1 below its top: sample 1
  // starts at depth 2 and is marked at 2.5, row 125.
  auto red = [&](int x, int i) { return page.At(x, 100 + int((2.0 * i + 0.5) * 10)) == QColor(Qt::red); };
  EXPECT_TRUE(red(220, 0));
  EXPECT_TRUE(red(110, 1));
  EXPECT_TRUE(red(110, 2));
  EXPECT_TRUE(red(110, 3));
  for (int i = 4; i < 8; ++i) EXPECT_EQ(page.Count(Qt::red, 100, 100 + 20 * i + 2, 300, 100 + 20 * i + 9), 0) << i;
}

TEST(GraphColumn, AutomaticRangeIsPerBoreholeWithFourIntervals) {
  GraphPage page;
  page.G().Maximum = page.G().Minimum = 0;  // automatic
  page.G().Grid = true;
  page.G().GridPen = {C(Qt::red), psSolid, 1};
  // Dividing 0 to 20 into four gives step 5, where SetGraphScale alone picks 4 for these values.
  // Steps of 4 would put a line at x 140, hence the negative check there.
  page.H().LogGraphs.push_back(Series("B", 4, {{0, 0, 3}, {20, 0, 17}}));
  page.Paint(4, "B");
  // 0 to 20 in steps of 5: grid lines at 150, 200, 250.
  for (int x : {150, 200, 250}) EXPECT_EQ(page.At(x, 250), QColor(Qt::red)) << x;
  EXPECT_NE(page.At(140, 250), QColor(Qt::red));
}

TEST(GraphColumn, GeophysicalLogNeverReadsPastItsData) {
  GraphPage page;
  page.G().LinePen = {clBlack, psSolid, 1};
  SGeophysicData log;
  log.LogName = "GR";
  log.LogData = {{0, 10}, {20, 10}};
  // Claims 50 samples where two exist, so the reader has to stop at the end of the data. The two
  // that exist still give a vertical line at value 10, x 200.
  log.nSample = 50;
  page.H().LogGeophysics.push_back(log);
  page.Paint(17, "GR");
  EXPECT_EQ(page.At(200, 200), QColor(Qt::black));
}
