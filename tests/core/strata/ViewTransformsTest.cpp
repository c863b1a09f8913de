#include "Dialogs.h"
#include "ScopedAnswerers.h"
#include "StrataFixture.h"
#include "strata/Numbers.h"

using namespace cwtest;
using strata::ScaleAxis;

TEST(ViewTransforms, WorldAndPixelConversions) {
  StrataSection s;
  auto& g = s.geo;
  EXPECT_EQ(g.FromRealToPixX(s.options.MMXmin), 100);
  EXPECT_EQ(g.FromRealToPixY(s.options.TopElevation), 50);
  EXPECT_EQ(g.FromRealToPixX(10.0), 180);
  EXPECT_EQ(g.FromRealToPixY(90.0), 130);
  EXPECT_DOUBLE_EQ(g.FromPixToRealX(180), 10.0);
  EXPECT_DOUBLE_EQ(g.FromPixToRealY(130), 90.0);
  // Truncation toward zero: -0.7 pixels is pixel 0, not -1.
  s.templ.Fence.FenceRect.Left = 0;
  EXPECT_EQ(g.FromRealToPixX(-0.7 * 0.125), 0);
  // Back and forth stays within one pixel's worth, never rounded.
  for (double y : {99.99, 73.3, 25.01}) {
    const double back = g.FromPixToRealY(g.FromRealToPixY(y));
    EXPECT_LT(std::fabs(back - y), g.UnitsPerPixelY);
  }
}

TEST(ViewTransforms, PageUnitConversions) {
  StrataSection s;
  auto& g = s.geo;
  s.templ.Page.PageRect = TRect{0, 0, 1100, 850};
  g.PageUnitsPerPixelX = 1.0;
  g.PageUnitsPerPixelY = 2.0;
  EXPECT_EQ(g.FromPageToPixX(550), 550);
  EXPECT_EQ(g.FromPageToPixY(551), 275);
  EXPECT_EQ(g.FromPixToPageY(275), 550);
  const TRect r = g.FromPageToPixRect(TRect{100, 200, 300, 400});
  EXPECT_EQ(r, (TRect{100, 100, 300, 200}));
}

TEST(ViewTransforms, ZeroScaleNeverDividesByZero) {
  StrataSection s;
  s.geo.UnitsPerPixelX = 0.0;
  s.geo.UnitsPerPixelY = -0.0;
  s.geo.PageUnitsPerPixelX = 0.0;
  EXPECT_EQ(s.geo.FromRealToPixX(5.0), 105);
  EXPECT_EQ(s.geo.FromRealToPixY(99.0), 51);
  EXPECT_EQ(s.geo.FromPageToPixX(7), 7);
  // Far-off values stay in range instead of overflowing.
  s.geo.UnitsPerPixelX = 1e-300;
  EXPECT_EQ(s.geo.FromRealToPixX(1e300), strata::kFarPixel);
  EXPECT_EQ(s.geo.FromRealToPixX(-1e300), -strata::kFarPixel);
  EXPECT_EQ(s.geo.FromRealToPixX(std::nan("")), 0);
}

TEST(PageLayout, StandardAndCustomPagesAndScrollRanges) {
  StrataSection s;
  auto& g = s.geo;
  auto& page = s.templ.Page;
  g.ScrollBox = {1000, 500, 30, 0, 40, 0};

  // Landscape Letter: 11 x 8.5; the box is wider than the page's aspect.
  page.Type = SPage::Letter;
  page.Direction = SPage::Landscape;
  g.SetPageRects();
  EXPECT_EQ(page.Width, 11.0);
  EXPECT_EQ(page.Height, 8.5);
  EXPECT_EQ(page.PageRect, (TRect{0, 0, 1000, int(1000 * 8.5 / 11.0) - 15}));
  EXPECT_EQ(g.ScrollBox.HorzRange, 0);
  EXPECT_EQ(g.ScrollBox.VertRange, page.PageRect.Bottom - 15);
  EXPECT_EQ(g.ScrollBox.HorzPosition, 30);
  EXPECT_EQ(g.ScrollBox.VertPosition, 40);
  EXPECT_TRUE(g.PageRectsReady);

  // Zoom 1.25: no reductions; ranges are the page's size.
  g.Zoom = 1.25;
  g.SetPageRects();
  EXPECT_EQ(page.PageRect, (TRect{0, 0, 1250, int(1250 * 8.5 / 11.0)}));
  EXPECT_EQ(g.ScrollBox.HorzRange, 1250);
  EXPECT_EQ(g.ScrollBox.VertRange, page.PageRect.Bottom);

  // Unchanged page rectangle: nothing changes.
  g.ScrollBox.HorzRange = 77;
  g.UpdateScrollBars();
  EXPECT_EQ(g.ScrollBox.HorzRange, 77);

  // Landscape Custom 8.5 x 11.25 keeps its stored size after many paints.
  page.Type = SPage::Custom;
  page.Width = 8.5;
  page.Height = 11.25;
  for (int i = 0; i < 5; ++i)
    g.SetPageRects();
  EXPECT_EQ(page.Width, 8.5);
  EXPECT_EQ(page.Height, 11.25);

  // A box without size leaves the layout alone.
  const TRect before = page.PageRect;
  g.ScrollBox.Width = 0;
  g.SetPageRects();
  EXPECT_EQ(page.PageRect, before);
}

TEST(PageLayout, RectSizesAndFenceRect) {
  StrataSection s;
  auto& g = s.geo;
  s.templ.Page.Type = SPage::Letter;
  s.templ.Page.Width = 11.0;
  s.templ.Page.Height = 8.5;
  s.templ.Page.Units = SPage::Inches;
  s.templ.Page.PageRect = TRect{0, 0, 1100, 850};
  s.templ.Fence.FenceAreaRect = TRect{100, 200, 1000, 800};
  g.ScreenPixelsPerInch = 100.0;
  g.SetRectSizes(false);
  EXPECT_DOUBLE_EQ(g.PageUnitsPerPixelX, 1.0);
  EXPECT_DOUBLE_EQ(g.PageUnitsPerPixelY, 1.0);
  EXPECT_DOUBLE_EQ(g.RichTextScale, 1.0);
  EXPECT_DOUBLE_EQ(g.FontScale, 100.0 / 72.0);
  EXPECT_EQ(s.templ.Fence.FenceRect, (TRect{100, 200, 1000, 800}));
}

// The strata lie in the section area up to where the data end; the area
// may reach further right (room for the columns of a borehole at the end).
TEST(PageLayout, TheStrataFrameEndsWhereTheDataEnd) {
  struct Case {
    const char* what;
    double mmxMax;
    int mode;
    int right;
  };
  for (const Case c : {Case{"data across the whole area", 125.0, TStrataGeometry::SectionPage, 1100},
                       Case{"area wider than the data", 100.0, TStrataGeometry::SectionPage, 900},
                       Case{"data wider than the area (cropped)", 150.0, TStrataGeometry::SectionPage, 1100},
                       Case{"no data extent", 0.0, TStrataGeometry::SectionPage, 1100},
                       Case{"a template page", 100.0, TStrataGeometry::TemplatePage, 1100}}) {
    StrataSection s;
    s.options.MMXmax = c.mmxMax;
    s.geo.Mode = c.mode;
    const TRect frame = s.geo.StrataFrame();
    EXPECT_EQ(frame, (TRect{100, 50, c.right, 650})) << c.what;
    EXPECT_EQ(s.templ.Fence.FenceRect, (TRect{100, 50, 1100, 650})) << c.what;  // the page keeps its area
  }
}

namespace {

// A landscape Letter page (27.94 cm) laid out 800 pixels wide, a fence area
// of 500 x 500 pixels and a metre section of 100 m.
struct ScaleSection : StrataSection {
  ScaleSection() {
    templ.Page.Type = SPage::Letter;
    templ.Page.Units = SPage::Inches;
    templ.Page.Width = 11.0;
    templ.Page.Height = 8.5;
    templ.Page.PageRect = TRect{0, 0, 800, 618};
    templ.Fence.FenceRect = TRect{100, 50, 600, 550};
    templ.ScaleBar.Length = 25.0;
    options.XSecUnits = 2;
    options.ScaleUnits = 0;  // m/cm
    options.MMXmin = 0.0;
    options.MMXmax = 100.0;
    options.TopElevation = 100.0;
    options.BottomElevation = 50.0;
    options.TopBestFit = true;
    options.BottomBestFit = true;
    options.XScale = 10.0;
    options.YScale = 1.0;
  }
};

} // namespace

TEST(ScaleFitting, FitsTheHorizontalScaleToTheData) {
  ScaleSection s;
  s.geo.DetermineBestScale(true, false);
  EXPECT_DOUBLE_EQ(s.geo.UnitsPerPixelX, 0.2);
  EXPECT_DOUBLE_EQ(s.options.XScale, 5.727);
  // The next paint derives a hair more than 0.2 m per pixel from 5.727, so
  // the section needs slightly fewer than 500 pixels.
  s.geo.ResizeBitmapAndScale();
  EXPECT_GT(s.geo.UnitsPerPixelX, 0.2);
  EXPECT_EQ(s.templ.Fence.FenceRect.Right, 599);
}

TEST(ScaleFitting, FeetSectionGetsItsScaleInMetresPerCentimetre) {
  ScaleSection s;
  s.options.XSecUnits = 3;
  s.geo.DetermineBestScale(true, false);
  EXPECT_DOUBLE_EQ(s.geo.UnitsPerPixelX, 0.2);
  EXPECT_DOUBLE_EQ(s.options.XScale, 1.746);  // 5.7266 ft/cm is 1.7455 m/cm
}

TEST(ScaleFitting, DegenerateExtentsGiveOneUnitPerPixel) {
  ScaleSection s;
  s.options.MMXmax = s.options.MMXmin;
  s.templ.Fence.FenceRect.Bottom = s.templ.Fence.FenceRect.Top;
  s.geo.DetermineBestScale(true, true);
  EXPECT_EQ(s.geo.UnitsPerPixelX, 1.0);
  EXPECT_EQ(s.geo.UnitsPerPixelY, 1.0);
}

TEST(ScaleFitting, ZeroOrNegativeScaleMeansFitToTheData) {
  for (double bad : {0.0, -3.0}) {
    ScaleSection s;
    s.options.XScale = bad;
    s.options.YScale = bad;
    s.geo.ResizeBitmapAndScale();  // asks nothing
    EXPECT_DOUBLE_EQ(s.geo.UnitsPerPixelX, 0.2) << bad;
    EXPECT_DOUBLE_EQ(s.geo.UnitsPerPixelY, 0.1) << bad;
    EXPECT_DOUBLE_EQ(s.options.XScale, 5.727) << bad;
    EXPECT_GT(s.options.YScale, 0.0) << bad;
    EXPECT_EQ(s.templ.Fence.FenceRect.Bottom, 550) << bad;
  }
}

TEST(ScaleFitting, ScaleTooSmallAsksAndFollowsTheAnswer) {
  struct Case {
    ScaleAxis axis;
    int answer;
  } cases[] = {{ScaleAxis::Horizontal, 1}, {ScaleAxis::Horizontal, 2}, {ScaleAxis::Vertical, 1}, {ScaleAxis::Vertical, 2}};
  for (const Case& c : cases) {
    ScaleSection s;
    std::vector<ScaleAxis> asked;
    s.geo.AskScaleQuestion = [&](ScaleAxis a) {
      asked.push_back(a);
      return c.answer;
    };
    if (c.axis == ScaleAxis::Horizontal) {
      s.options.XScale = 1.0;  // 100 m need 800 * 100 / (1 * 27.94) pixels: far more than 500
    } else {
      s.options.TopBestFit = false;
      s.options.BottomBestFit = true;
      s.options.YScale = 0.1;
      s.options.XScale = 100.0;
    }
    s.geo.ResizeBitmapAndScale();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], c.axis);
    if (c.axis == ScaleAxis::Horizontal && c.answer == 1) {
      EXPECT_DOUBLE_EQ(s.options.XScale, 5.727);
      EXPECT_DOUBLE_EQ(s.geo.UnitsPerPixelX, 0.2);
    } else if (c.axis == ScaleAxis::Horizontal) {
      EXPECT_EQ(s.options.XScale, 1.0);  // cropped: scale and fence area stay
      EXPECT_EQ(s.templ.Fence.FenceRect.Right, 600);
    } else if (c.answer == 1) {
      EXPECT_DOUBLE_EQ(s.geo.UnitsPerPixelY, 0.1);
      EXPECT_TRUE(s.options.BottomBestFit);
    } else {
      EXPECT_FALSE(s.options.BottomBestFit);
      const double bottom = 100.0 - 500 * s.geo.UnitsPerPixelY;
      EXPECT_NEAR(s.options.BottomElevation, bottom, 0.01);
      EXPECT_GE(s.options.BottomElevation, bottom);
    }
  }
}

TEST(ScaleFitting, DefaultQuestionGoesThroughTheDialogLayer) {
  ScaleSection s;
  // The fixture silences the questions; take the default one back.
  TStrataGeometry fresh(s.options, s.templ, s.strata, s.path, s.boreholes);
  s.geo.AskScaleQuestion = fresh.AskScaleQuestion;
  std::vector<plat::MessageRequest> seen;
  plat::ScopedAnswerers answer([&](const plat::MessageRequest& r) {
    seen.push_back(r);
    return plat::IDOK;  // "Reset Scale"
  });
  s.options.XScale = 1.0;
  s.geo.ResizeBitmapAndScale();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].caption, "Question?");
  EXPECT_EQ(seen[0].text, "The Horizontal Scale is too small.  Do you want to reset the scale\nor crop the cross section?");
  EXPECT_DOUBLE_EQ(s.options.XScale, 5.727);
}

TEST(ScaleFitting, AdjustScalesFitsBothAxesAndTheScaleBar) {
  ScaleSection s;
  s.geo.AdjustScales = true;
  s.options.XScale = 10.0;
  s.geo.ResizeBitmapAndScale();
  EXPECT_DOUBLE_EQ(s.options.XScale, 5.727);
  EXPECT_DOUBLE_EQ(s.options.ScaleBarLength, 10.0);  // 25 * 5.727 / 10 = 14.3, one digit down
  EXPECT_DOUBLE_EQ(s.geo.UnitsPerPixelY, 0.1);
}

TEST(Extents, FindMaxMinAndLineLength) {
  StrataSection s;
  s.options.TopElevation = 7.0;
  s.geo.FindMaxMin();  // no boreholes: nothing changes
  EXPECT_EQ(s.options.TopElevation, 7.0);
  EXPECT_EQ(s.geo.LineLength(-1), 0.0);

  MyPoint a, b, c;
  b.X = 3.0;
  b.Y = 4.0;
  c.X = 3.0;
  c.Y = 10.0;
  s.path = {a, b};
  EXPECT_EQ(s.geo.LineLength(0), 0.0);
  EXPECT_EQ(s.geo.LineLength(-1), 5.0);
  s.path.push_back(c);
  s.boreholes = {{5.0, 100.0, 20.0}, {8.0, 104.0, 10.0}, {2.0, 99.0, 30.0}};
  s.geo.FindMaxMin();
  EXPECT_EQ(s.options.MMXmin, 0.0);
  EXPECT_EQ(s.options.MMXmax, 11.0);
  EXPECT_EQ(s.options.YMAX, 104.0);
  EXPECT_EQ(s.options.YMIN, 69.0);
}

TEST(Extents, SearchStrataIgnoresLetterCaseAndResizeMakesDefaults) {
  StrataSection s;
  s.geo.ResizeStrata(2);
  s.strata[1].StrataName = "Sand";
  EXPECT_EQ(s.geo.SearchStrata("Sand"), 1);
  // Names are keys the database compares without regard to letter case.
  EXPECT_EQ(s.geo.SearchStrata("sand"), 1);
  EXPECT_EQ(s.geo.SearchStrata("Sand "), -1);
  EXPECT_EQ(s.geo.SearchStrata("Clay"), -1);
  EXPECT_EQ(s.strata[0].Library, "USCS");
  s.geo.ResizeStrata(-3);
  EXPECT_TRUE(s.strata.empty());
}

TEST(Extents, DistanceAlongThePath) {
  StrataSection s;
  const auto P = [](double x, double y) {
    MyPoint p;
    p.X = x;
    p.Y = y;
    return p;
  };
  EXPECT_EQ(s.geo.DetermineSegment(1.0, 1.0), TStrataGeometry::NoSegment);  // no path
  EXPECT_EQ(s.geo.DetermineCurrentXCoord(1.0, 1.0), 0.0);
  // (0,0) -> (3,4) -> (3,10) -> (3,10) (a repeated point)
  s.path = {P(0, 0), P(3, 4), P(3, 10), P(3, 10)};
  struct Case {
    double x, y;
    int segment;
    double distance;
  } cases[] = {
      {1.5, 2.0, 0, 2.5},      // on the first segment
      {3.0, 1.0, 0, 2.6},      // x span of the first segment holds x = 3
      {3.5, 7.0, 1, 8.0},      // only the second segment's y span holds y = 7
      {3.5, 10.0, 1, 11.0},    // the end of the second segment
      {-1.0, -1.0, TStrataGeometry::NoSegment, 0.0},  // before the start: at the start
      {0.0, 0.0, 0, 0.0},
      {4.0, 12.0, TStrataGeometry::NoSegment, 11.0},  // beyond the end: at the end
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    EXPECT_EQ(s.geo.DetermineSegment(c.x, c.y), c.segment);
    EXPECT_NEAR(s.geo.DetermineCurrentXCoord(c.x, c.y), c.distance, 1e-5);
  }
  // Held by no segment's span, a point stands where the path passes nearest
  // to it: at a bend it has no span over, beside a short slanted segment.
  s.path = {P(0, 0), P(10, 0), P(10, 10)};
  EXPECT_EQ(s.geo.NearestSegment(11.0, -1.0), 0);
  EXPECT_NEAR(s.geo.DetermineCurrentXCoord(11.0, -1.0), 10.0, 1e-5);
  s.path = {P(0, 0), P(1, 1)};
  EXPECT_NEAR(s.geo.DetermineCurrentXCoord(-3.0, 4.0), std::sqrt(0.5), 1e-5);
  // A segment of no length gives the distance to its start.
  s.path = {P(2, 2), P(2, 2)};
  EXPECT_EQ(s.geo.DetermineCurrentXCoord(2.0, 5.0), 0.0);
  // Beyond a segment's end the projection is not clamped.
  s.path = {P(0, 0), P(10, 0)};
  EXPECT_NEAR(s.geo.DetermineCurrentXCoord(5.0, 3.0), 5.0, 1e-6);
  s.path = {P(0, 0), P(10, 10)};
  EXPECT_NEAR(s.geo.DetermineCurrentXCoord(10.0, 0.0), std::sqrt(50.0), 1e-5);
}
