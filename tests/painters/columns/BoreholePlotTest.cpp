// Borehole plotting: where the three columns go, which painter a slot's kind
// selects, borders, labels, the zero-depth repair and deviated boreholes.
#include "ColumnFixture.h"
#include "Dialogs.h"
#include "ScopedAnswerers.h"
#include "drawing/BoreholePlot.h"

#include <QLocale>
#include <gtest/gtest.h>

using coltest::C;
using coltest::Page;

namespace {

// A borehole at x 100, its top at elevation 80 (y 20), 100 deep (to y 120);
// the three slots are bars in red, green and blue without borders.
struct PlotPage : Page {
  PlotPage() {
    AddHole(100, 80, 100);
    SFence& f = view.Doc.Template.Fence;
    f.FBoreholeWidth1 = f.FBoreholeWidth2 = f.FBoreholeWidth3 = 12;
    f.FBoreholeType1 = f.FBoreholeType2 = f.FBoreholeType3 = "Bar";
    f.BoreholeLinePen1 = {C(Qt::red), psClear, 1};
    f.BoreholeLinePen2 = {C(Qt::green), psClear, 1};
    f.BoreholeLinePen3 = {C(Qt::blue), psClear, 1};
    f.FHoleLabelPosition = f.FWellSymbolPosition = f.FElevLabelPosition = 4;
    SetLogFontFaceName(f.BoreholeFont, QStringLiteral("Arial"));
    f.BoreholeFont.lfHeight = -12;
    SetLogFontFaceName(f.ElevationFont, QStringLiteral("Arial"));
    f.ElevationFont.lfHeight = -12;
    f.FWellSymbolSize = 6;
  }
  SFence& F() { return view.Doc.Template.Fence; }
  void Plot(int i = 0) { PlotBars(view, Canvas(), i, false); }
  // [first, last + 1) of the pixels in row y having the colour.
  std::pair<int, int> Span(int y, QColor colour) {
    Finish();
    int first = -1, last = -1;
    for (int x = 0; x < image.width(); ++x)
      if (image.pixelColor(x, y) == colour) {
        if (first < 0) first = x;
        last = x;
      }
    return {first, last + 1};
  }
};

} // namespace

TEST(BoreholePlot, ColumnsLieBesideTheBoreholeByZoom) {
  struct Case {
    double zoom;
    std::pair<int, int> left, middle, right;
  };
  const Case cases[] = {{1.0, {79, 91}, {94, 106}, {109, 121}}, {2.0, {59, 83}, {88, 112}, {117, 141}}};
  for (const Case& c : cases) {
    PlotPage page;
    page.view.Geo.Zoom = c.zoom;
    page.Plot();
    EXPECT_EQ(page.Span(50, Qt::red), c.left) << c.zoom;
    EXPECT_EQ(page.Span(50, Qt::green), c.middle) << c.zoom;
    EXPECT_EQ(page.Span(50, Qt::blue), c.right) << c.zoom;
    ASSERT_EQ(page.view.BoreholeHitRegions.size(), 1u);
    EXPECT_EQ(page.view.BoreholeHitRegions[0], QRegion(c.middle.first, 20, c.middle.second - c.middle.first, 100));
    EXPECT_EQ(page.view.Doc.Boreholes[0].ScreenX, 100);
  }
}

TEST(BoreholePlot, ColumnsArePaintedOnlyInsideTheSectionArea) {
  PlotPage page;
  page.F().FenceRect = {0, 40, 400, 400};
  page.view.Doc.Boreholes[0].Elevation = 110;  // top at y 30, above the area
  page.Plot();
  EXPECT_EQ(page.At(100, 35), QColor(Qt::white));
  EXPECT_EQ(page.At(100, 45), QColor(Qt::green));
  EXPECT_FALSE(page.Canvas().HasClipRgn());
}

TEST(BoreholePlot, KindTextsCompareTrimmedButUnknownKindsAreFramed) {
  PlotPage page;
  page.F().FBoreholeType1 = "bar";       // not a kind (case counts): empty, framed
  page.F().FBoreholeType2 = " None ";    // no painter, no frame
  page.F().FBoreholeType3 = " Bar ";     // the bar kind: blanks around it do not count
  page.F().BoreholeLinePen1 = {C(Qt::red), psSolid, 1};
  page.F().BoreholeLinePen2 = {C(Qt::green), psSolid, 1};
  page.F().BoreholeLinePen3 = {C(Qt::blue), psClear, 1};  // clear pen: no frame
  page.Plot();
  EXPECT_EQ(page.At(85, 50), QColor(Qt::white));
  EXPECT_EQ(page.At(79, 50), QColor(Qt::black));
  EXPECT_EQ(page.At(91, 50), QColor(Qt::black));
  EXPECT_FALSE(page.Inked(92, 0, 109, 400));
  EXPECT_EQ(page.Span(50, Qt::blue), std::make_pair(109, 121));
}

// The load reports a borehole without depth (once, for all of them); the
// painter only keeps to the 20 it gives and never opens a message box.
TEST(BoreholePlot, ZeroDepthIsRepairedWithoutAMessage) {
  PlotPage page;
  page.view.Doc.Boreholes[0].Depth = 0;
  page.AddHole(200, 80, 0, "BH2");
  std::vector<plat::MessageRequest> seen;
  plat::ScopedAnswerers answer([&](const plat::MessageRequest& r) {
    seen.push_back(r);
    return 1;
  });
  page.Plot(0);
  page.Plot(1);
  EXPECT_TRUE(seen.empty());
  EXPECT_DOUBLE_EQ(page.view.Doc.Boreholes[0].Depth, 20.0);
  // 20 deep: the column ends at y 40.
  EXPECT_EQ(page.At(100, 38), QColor(Qt::green));
  EXPECT_EQ(page.At(100, 42), QColor(Qt::white));
  page.Plot(0);
  EXPECT_TRUE(seen.empty());
}

TEST(BoreholePlot, DeviatedBoreholeIsHitOnItsStripAsDrawn) {
  PlotPage page;
  // A path along x; the borehole at 300 leans 30 units to the right over
  // its 100 of depth.
  MyPoint a, b;
  b.X = 400;
  page.view.Doc.SectionPath = {a, b};
  hole& h = page.view.Doc.Boreholes[0];
  h.HorzCoor = 300;
  h.XCoord = 300;
  page.view.Doc.Seams.GetBoreholeFromMap = [](CrossSection&, hole& borehole) {
    borehole.DevSurvey.Deviated = 1;
    borehole.DevSurvey.Readings.resize(2);
    borehole.DevSurvey.Readings[0].X = 300;
    borehole.DevSurvey.Readings[1].X = 330;
    borehole.DevSurvey.Readings[1].Depth = 100;
    borehole.DevSurvey.Readings[1].TDepth = 100;
  };
  page.Plot();
  ASSERT_EQ(page.view.BoreholeHitRegions.size(), 1u);
  const QRegion strip = page.view.BoreholeHitRegions[0];
  // Near the bottom the strip (painted green) stands right of the collar,
  // where an upright column would not be.
  EXPECT_EQ(page.At(328, 115), QColor(Qt::green));
  EXPECT_TRUE(strip.contains(QPoint(328, 115)));
  EXPECT_FALSE(strip.contains(QPoint(300, 115)));
  EXPECT_TRUE(strip.contains(QPoint(301, 25)));
  // Printing leaves the screen's regions alone.
  page.view.Doc.Seams.GetBoreholeFromMap = nullptr;
  page.view.Doc.Boreholes[0].DevSurvey = {};
  PlotBars(page.view, page.Canvas(), 0, true);
  EXPECT_EQ(page.view.BoreholeHitRegions[0], strip);
}

TEST(BoreholePlot, LabelsStackUpwardOrShareTheBottomLine) {
  struct Case {
    std::uint8_t position;
    bool above, below;
  };
  for (const Case& c : {Case{2, true, false}, Case{3, false, true}, Case{4, false, false}}) {
    PlotPage page;
    page.view.Doc.Boreholes[0].Elevation = 20;  // top at y 80, bottom at 180
    page.view.Doc.Boreholes[0].WellSymbol = 'A';
    page.F().FBoreholeType1 = page.F().FBoreholeType2 = page.F().FBoreholeType3 = "None";
    page.F().FHoleLabelPosition = page.F().FElevLabelPosition = page.F().FWellSymbolPosition = c.position;
    page.Plot();
    EXPECT_EQ(page.Inked(0, 0, 400, 80), c.above) << int(c.position);
    EXPECT_EQ(page.Inked(0, 180, 400, 400), c.below) << int(c.position);
    if (c.position == 2) {
      // Three labels, each at least a line high, stacked from the top line up.
      EXPECT_LT(page.FirstInkRow(0, 400), 80 - 2 * 12);
    }
    if (c.position == 3) {
      EXPECT_LT(page.LastInkRow(0, 400), 180 + 30);
    }
  }
}

// The elevation label reads the same under every locale: "." as the decimal
// separator also where the user's regional settings write a comma.
TEST(BoreholePlot, ElevationLabelReadsTheSameUnderEveryLocale) {
  const QLocale before;
  auto plotted = [](const QLocale& locale, int labelPosition = 2) {
    QLocale::setDefault(locale);
    PlotPage page;
    page.view.Doc.Boreholes[0].Elevation = 20.25;
    page.F().FBoreholeType1 = page.F().FBoreholeType2 = page.F().FBoreholeType3 = "None";
    page.F().FElevLabelPosition = labelPosition;
    page.Plot();
    page.Finish();
    return page.image;
  };
  const QImage point = plotted(QLocale::c());
  const QImage comma = plotted(QLocale(QLocale::German, QLocale::Germany));
  const QImage unlabelled = plotted(QLocale::c(), 0);
  QLocale::setDefault(before);
  EXPECT_NE(point, unlabelled) << "the label is drawn";
  EXPECT_EQ(comma, point);
}

TEST(BoreholePlot, KindsDispatchToTheirPainters) {
  PlotPage page;
  page.WriteBitmap("LIB1.bmp", Qt::black);
  SLogLayer layer;
  layer.TopDepth = 0;
  layer.BottomDepth = 100;
  layer.StratumCode = 1;
  layer.StratumLibrary = "LIB";
  layer.FillSize = 1;
  layer.StratumFGColor = C(Qt::magenta);
  layer.StratumBGColor = clWhite;
  layer.StratumLinePen = {clBlack, psClear, 1};
  page.view.Doc.Boreholes[0].LogLayers.push_back(layer);
  page.F().FBoreholeType2 = "Lithology";
  page.Plot();
  EXPECT_EQ(page.At(100, 70), QColor(Qt::magenta));
  EXPECT_EQ(page.At(85, 70), QColor(Qt::red));
}

TEST(BoreholePlot, EverySlotStaysInsideTheSectionArea) {
  PlotPage page;
  page.F().FenceRect = {0, 0, 400, 100};  // the borehole reaches y 120
  page.WriteBitmap("LIB1.bmp", Qt::black);
  SLogLayer layer;
  layer.TopDepth = 0;
  layer.BottomDepth = 100;
  layer.StratumCode = 1;
  layer.StratumLibrary = "LIB";
  layer.FillSize = 1;
  layer.StratumFGColor = C(Qt::magenta);
  layer.StratumBGColor = clWhite;
  layer.StratumLinePen = {clBlack, psClear, 1};
  page.view.Doc.Boreholes[0].LogLayers.push_back(layer);
  page.F().FBoreholeType1 = "Lithology";  // its fill clears the clip when done
  page.F().FBoreholeType2 = "Bar";
  page.F().FBoreholeType3 = "Bar";
  page.Plot();
  EXPECT_EQ(page.At(85, 90), QColor(Qt::magenta));
  EXPECT_EQ(page.At(100, 90), QColor(Qt::green));
  EXPECT_EQ(page.At(115, 90), QColor(Qt::blue));
  EXPECT_FALSE(page.Inked(0, 100, 400, 400));
}
