#include "Dialogs.h"
#include "StrataFixture.h"

#include <functional>

using namespace cwtest;

namespace {

struct PolygonCase {
  const char* name;
  std::function<void(StrataSection&)> setup;  // adds the strata; the last one is converted
  PixelLine exact;                             // expected polygon, when given
  PixelLine outline;                           // else: corners the polygon follows
  double tolerance = 2.0;
  int dirAfter = -1;                           // expected DirOfFill afterwards, -1: not checked
  int fillAnswer = 0;                          // answer to the fill question, 0: none expected
};

PolygonCase Exact(const char* name, std::function<void(StrataSection&)> setup, PixelLine exact, int dirAfter = -1,
                  int fillAnswer = 0) {
  PolygonCase c;
  c.name = name;
  c.setup = std::move(setup);
  c.exact = std::move(exact);
  c.dirAfter = dirAfter;
  c.fillAnswer = fillAnswer;
  return c;
}

PolygonCase Outline(const char* name, std::function<void(StrataSection&)> setup, PixelLine outline,
                    double tolerance = 2.0) {
  PolygonCase c;
  c.name = name;
  c.setup = std::move(setup);
  c.outline = std::move(outline);
  c.tolerance = tolerance;
  return c;
}

std::vector<PolygonCase> Cases() {
  using SK = StrataStruct;
  std::vector<PolygonCase> c;
  c.push_back(Exact("lens running edge to edge",
               [](StrataSection& s) { s.Add("Pod", SK::Lense, {s.Pt(105, 300), s.Pt(600, 400), s.Pt(1095, 300)}); },
               {{100, 298}, {600, 400}, {1100, 298}, {1100, 650}, {100, 650}}));
  for (int dir : {1, 2}) {
    c.push_back(Exact(dir == 1 ? "top to bottom, fill left" : "top to bottom, fill right",
                 [dir](StrataSection& s) {
                   s.Add("Dyke", SK::Layer, {s.Pt(400, 55), s.Pt(450, 645)}).Segments[0].DirOfFill =
                       TFullBoundary::Dir(dir);
                 },
                 dir == 1 ? PixelLine{{399, 50}, {450, 650}, {100, 650}, {100, 50}}
                          : PixelLine{{399, 50}, {450, 650}, {1100, 650}, {1100, 50}},
                 dir));
  }
  for (int answer : {1, 2}) {
    c.push_back(Exact(answer == 1 ? "top to bottom, not chosen, answered left" : "top to bottom, not chosen, answered right",
                 [](StrataSection& s) { s.Add("Dyke", SK::Layer, {s.Pt(400, 55), s.Pt(450, 645)}); },
                 answer == 1 ? PixelLine{{399, 50}, {450, 650}, {100, 650}, {100, 50}}
                             : PixelLine{{399, 50}, {450, 650}, {1100, 650}, {1100, 50}},
                 answer, answer));
  }
  c.push_back(Exact("two-line layer ending near the corners",
               [](StrataSection& s) {
                 s.Add("Sand", SK::Layer, {s.Pt(105, 200), s.Pt(1095, 300)},
                       {s.Pt(105, 500), s.Pt(900, 560), s.Pt(1080, 645)});
               },
               {{100, 199}, {1100, 300}, {1100, 650}, {1090, 650}, {900, 560}, {100, 499}}));
  c.push_back(Exact("two-line layer across the section",
               [](StrataSection& s) {
                 s.Add("Sand", SK::Layer, {s.Pt(100, 200), s.Pt(1100, 250)}, {s.Pt(100, 400), s.Pt(1100, 450)});
               },
               {{100, 200}, {1100, 250}, {1100, 450}, {100, 400}}));
  c.push_back(Exact("two-line layer whose top was entered right to left",
               [](StrataSection& s) {
                 s.Add("Sand", SK::Layer, {s.Pt(1100, 250), s.Pt(100, 200)}, {s.Pt(100, 400), s.Pt(1100, 450)});
               },
               {{100, 200}, {1100, 250}, {1100, 450}, {100, 400}}));
  c.push_back(Exact("bottom line only, closed above",
               [](StrataSection& s) {
                 s.Add("Ground Surface", SK::GroundSurface, {}, {s.Pt(100, 300), s.Pt(600, 280), s.Pt(1100, 320)});
               },
               {{100, 300}, {600, 280}, {1100, 320}, {1100, 50}, {100, 50}}));
  c.push_back(Outline("lens closed along a shared line",
               [](StrataSection& s) {
                 s.Add("Base", SK::Layer, {s.Pt(100, 400), s.Pt(1100, 400)}).UseCurveFit = false;
                 s.Add("Pod", SK::Lense, {s.Pt(300, 400, "Base"), s.Pt(500, 300), s.Pt(700, 400, "Base")});
               },
               {{300, 400}, {500, 300}, {700, 400}}));
  c.push_back(Outline("layer pinching out where both lines end on the same line",
               [](StrataSection& s) {
                 s.Add("Floor", SK::Layer, {s.Pt(100, 500), s.Pt(1100, 500)}).UseCurveFit = false;
                 s.Add("Wedge", SK::Layer, {s.Pt(100, 300), s.Pt(800, 500, "Floor")},
                       {s.Pt(100, 450), s.Pt(800, 500, "Floor")});
               },
               {{100, 300}, {800, 500}, {100, 450}},
               5.0));
  c.push_back(Outline("internal snapping follows the other line",
               [](StrataSection& s) {
                 s.Add("Ridge", SK::Layer, {s.Pt(100, 300), s.Pt(600, 200), s.Pt(1100, 300)}).UseCurveFit = false;
                 s.Add("Cap", SK::Layer,
                       {s.Pt(100, 500), s.Pt(350, 250, "Ridge"), s.Pt(500, 220), s.Pt(850, 250, "Ridge"),
                        s.Pt(1100, 500)});
               },
               {{100, 500}, {350, 250}, {600, 200}, {850, 250}, {1100, 500}, {1100, 650}, {100, 650}},
               6.0));
  c.push_back(Exact("chain of borrowed lines",
               [](StrataSection& s) {
                 s.Add("Cap", SK::Layer, {s.Pt(100, 80), s.Pt(1100, 80)}, {s.Pt(100, 300), s.Pt(1100, 320)});
                 s.Add("Middle", SK::Layer, {}, {s.Pt(100, 500), s.Pt(1100, 500)}).Segments[0].Top.UseThis = "Cap";
                 s.Add("Upper", SK::Layer, {s.Pt(100, 100), s.Pt(1100, 100)}, {}).Segments[0].Bottom.UseThis =
                     "Middle";
                 for (int i = 0; i < int(s.strata.size()); ++i)
                   s.geo.RefreshBorrowedLines(i, 0);
               },
               {{100, 100}, {1100, 100}, {1100, 320}, {100, 300}}));
  // A lens ends where its end was placed on another stratum's line: it is
  // not carried along that line to the frame.
  c.push_back(Exact("lens whose last point lies on a contact",
               [](StrataSection& s) {
                 s.Add("Base", SK::Layer, {s.Pt(100, 400), s.Pt(1100, 400)}).UseCurveFit = false;
                 s.Add("Pod", SK::Lense, {s.Pt(300, 370), s.Pt(450, 340), s.Pt(600, 400, "Base")});
               },
               {{300, 370}, {450, 340}, {600, 400}}));
  c.push_back(Exact("lens from the left edge whose last point lies on a contact",
               [](StrataSection& s) {
                 s.Add("Base", SK::Layer, {s.Pt(100, 400), s.Pt(1100, 400)}).UseCurveFit = false;
                 s.Add("Pod", SK::Lense, {s.Pt(105, 370), s.Pt(450, 340), s.Pt(600, 402, "Base")});
               },
               {{100, 370}, {450, 340}, {600, 400}}));
  c.push_back(Exact("lens whose first point lies on a contact",
               [](StrataSection& s) {
                 s.Add("Base", SK::Layer, {s.Pt(100, 400), s.Pt(1100, 400)}).UseCurveFit = false;
                 s.Add("Pod", SK::Lense, {s.Pt(600, 398, "Base"), s.Pt(450, 340), s.Pt(300, 370)});
               },
               {{600, 400}, {450, 340}, {300, 370}}));
  // So does an alteration zone.
  c.push_back(Exact("alteration zone whose last point lies on a contact",
               [](StrataSection& s) {
                 s.Add("Base", SK::Layer, {s.Pt(100, 400), s.Pt(1100, 400)}).UseCurveFit = false;
                 s.Add("Zone", SK::AlterationZone,
                       {s.Pt(300, 370), s.Pt(450, 300), s.Pt(520, 360), s.Pt(600, 401, "Base")});
               },
               {{300, 370}, {450, 300}, {520, 360}, {600, 400}}));
  c.push_back(Exact("alteration zone whose first point lies on a contact",
               [](StrataSection& s) {
                 s.Add("Base", SK::Layer, {s.Pt(100, 400), s.Pt(1100, 400)}).UseCurveFit = false;
                 s.Add("Zone", SK::AlterationZone, {s.Pt(600, 399, "Base"), s.Pt(450, 300), s.Pt(300, 370)});
               },
               {{600, 400}, {450, 300}, {300, 370}}));
  c.push_back(Exact("snap to a segment that does not exist: the end stays",
               [](StrataSection& s) {
                 s.Add("Base", SK::Layer, {s.Pt(100, 400), s.Pt(1100, 400)});
                 s.Add("Pod", SK::Lense, {s.Pt(300, 400, "Base", 7), s.Pt(500, 300), s.Pt(700, 400, "Base", 7)});
               },
               {{300, 400}, {500, 300}, {700, 400}}));
  return c;
}

} // namespace

TEST(SegmentPolygons, TableOfStratumConfigurations) {
  for (const PolygonCase& c : Cases()) {
    StrataSection s;
    int asked = 0;
    s.geo.AskFillDirection = [&] {
      ++asked;
      return c.fillAnswer;
    };
    c.setup(s);
    StrataStruct& subject = s.strata.back();
    PixelLine top, bottom;
    const PixelLine polygon = s.geo.ConvertLayer(subject, 0, top, bottom);
    if (!c.exact.empty()) {
      EXPECT_EQ(polygon, c.exact) << c.name;
    } else {
      EXPECT_TRUE(FollowsOutline(polygon, c.outline, c.tolerance)) << c.name;
    }
    EXPECT_EQ(asked, c.fillAnswer ? 1 : 0) << c.name;
    if (c.dirAfter >= 0) {
      EXPECT_EQ(int(subject.Segments[0].DirOfFill), c.dirAfter) << c.name;
    }
    // The out lines are part of the polygon.
    for (const QPoint& p : top)
      EXPECT_NE(std::find(polygon.begin(), polygon.end(), p), polygon.end()) << c.name;
    for (const QPoint& p : bottom)
      EXPECT_NE(std::find(polygon.begin(), polygon.end(), p), polygon.end()) << c.name;
    // Converting again gives the same polygon and asks nothing more.
    PixelLine top2, bottom2;
    EXPECT_EQ(s.geo.ConvertLayer(subject, 0, top2, bottom2), polygon) << c.name;
    EXPECT_LE(asked, 1) << c.name;
  }
}

TEST(SegmentPolygons, OutLinesOfTheBuilders) {
  StrataSection s;
  s.Add("Sand", StrataStruct::Layer, {s.Pt(105, 200), s.Pt(1095, 300)},
        {s.Pt(105, 500), s.Pt(900, 560), s.Pt(1080, 645)});
  PixelLine top, bottom;
  s.geo.ConvertLayer(s.strata[0], 0, top, bottom);
  EXPECT_EQ(top, (PixelLine{{100, 199}, {1100, 300}}));
  EXPECT_EQ(bottom, (PixelLine{{1090, 650}, {900, 560}, {100, 499}}));

  s.Add("Pod", StrataStruct::Lense, {s.Pt(105, 300), s.Pt(600, 400), s.Pt(1095, 300)});
  PixelLine lensTop, lensBottom{{5, 5}};
  const PixelLine polygon = s.geo.ConvertLayer(s.strata[1], 0, lensTop, lensBottom);
  EXPECT_EQ(lensTop, polygon);
  EXPECT_EQ(lensBottom, (PixelLine{{5, 5}}));
}

TEST(SegmentPolygons, BrokenInputsGiveEmptyOrPlainPolygons) {
  StrataSection s;
  PixelLine top{{7, 7}}, bottom{{8, 8}};
  // No segment, a segment index out of range, both lines empty.
  StrataStruct& empty = s.Add("Empty", StrataStruct::Layer, {});
  EXPECT_TRUE(s.geo.ConvertLayer(empty, 0, top, bottom).empty());
  EXPECT_TRUE(s.geo.ConvertLayer(empty, 1, top, bottom).empty());
  EXPECT_TRUE(s.geo.ConvertLayer(empty, -1, top, bottom).empty());
  EXPECT_EQ(top, (PixelLine{{7, 7}}));
  EXPECT_EQ(bottom, (PixelLine{{8, 8}}));

  // One-point lines, at every curve order: no crash, the point stays.
  for (int degree : {1, 2, 3, 1000}) {
    s.geo.CurveFitDegree = degree;
    StrataStruct& dot = s.Add("Dot", StrataStruct::Layer, {s.Pt(500, 300)});
    PixelLine t, b;
    const PixelLine p = s.geo.ConvertLayer(dot, 0, t, b);
    ASSERT_FALSE(p.empty()) << degree;
    for (const QPoint& q : p)
      EXPECT_EQ(q, QPoint(500, 300)) << degree;
    StrataStruct& two = s.Add("Two", StrataStruct::Layer, {s.Pt(500, 300)}, {s.Pt(500, 400)});
    EXPECT_FALSE(s.geo.ConvertLayer(two, 0, t, b).empty()) << degree;
    // A line snapped to itself, end to end.
    StrataStruct& self = s.Add("Self", StrataStruct::Lense, {s.Pt(300, 300, "Self"), s.Pt(600, 200), s.Pt(900, 300, "Self")});
    EXPECT_FALSE(s.geo.ConvertLayer(self, 0, t, b).empty()) << degree;
  }
}

TEST(SegmentPolygons, PointsBeyondTheDrawableRangeAreClippedNotDropped) {
  PixelLine square{{-500, 100}, {500, 100}, {500, 500}, {-500, 500}};
  TStrataGeometry::RemoveOutOfRangePoints(square);
  EXPECT_EQ(square, (PixelLine{{1, 100}, {500, 100}, {500, 500}, {1, 500}}));

  PixelLine line{{-100, 200}, {300, 200}, {20000, 200}};
  TStrataGeometry::RemoveOutOfRangePoints(line, false);
  EXPECT_EQ(line, (PixelLine{{1, 200}, {300, 200}, {10000, 200}}));

  PixelLine inside{{1, 1}, {10000, 1}, {10000, 10000}};
  const PixelLine before = inside;
  TStrataGeometry::RemoveOutOfRangePoints(inside);
  EXPECT_EQ(inside, before);

  PixelLine gone{{-5, -5}, {-10, -5}, {-10, -10}};
  TStrataGeometry::RemoveOutOfRangePoints(gone);
  EXPECT_TRUE(gone.empty());

  // A section area wider than the range, as on a printer page: the fill
  // still covers the area up to the range's edge below the line.
  StrataSection s;
  s.templ.Fence.FenceRect = TRect{100, 50, 12000, 650};
  s.options.MMXmax = (12000 - 100) * 0.125;  // the data reach across it
  s.Add("Pod", StrataStruct::Lense, {s.Pt(100, 300), s.Pt(12000, 300)});
  PixelLine top, bottom;
  const PixelLine polygon = s.geo.ConvertLayer(s.strata[0], 0, top, bottom);
  EXPECT_EQ(polygon, (PixelLine{{100, 300}, {10000, 300}, {10000, 650}, {100, 650}}));
  EXPECT_TRUE(TStrataGeometry::PointInPolygon(polygon, {9990, 600}));
}

// A page laid out for a printer (13 200 dots across at 1200 dpi) or zoomed
// in has section areas beyond 10 000 pixels: nothing on the page is cut,
// the range follows the page.
TEST(SegmentPolygons, ThePageOfAPrinterKeepsItsStrataWhole) {
  StrataSection s;
  s.templ.Page.PageRect = TRect{0, 0, 13200, 10200};
  s.templ.Fence.FenceRect = TRect{100, 50, 12000, 650};
  s.options.MMXmax = (12000 - 100) * 0.125;  // the data reach across it
  s.Add("Pod", StrataStruct::Lense, {s.Pt(100, 300), s.Pt(12000, 300)});
  PixelLine top, bottom;
  const PixelLine polygon = s.geo.ConvertLayer(s.strata[0], 0, top, bottom);
  EXPECT_EQ(polygon, (PixelLine{{100, 300}, {12000, 300}, {12000, 650}, {100, 650}}));
  EXPECT_TRUE(TStrataGeometry::PointInPolygon(polygon, {11990, 600}));
}

// A line of hundreds of thousands of points (a damaged or generated line, or
// its fitted curve) keeps only the points that change what it covers, so
// the region made from it stays cheap; the pixels it runs through stay.
TEST(SegmentPolygons, VeryLongLinesAreThinnedToWhatTheyCover) {
  PixelLine line;
  for (int i = 0; i < 200000; ++i) line.push_back(QPoint(10 + i / 400, 100 + (i * 7) % 13));
  TStrataGeometry::RemoveOutOfRangePoints(line, false);
  EXPECT_LE(line.size(), 4u * 500u);
  ASSERT_FALSE(line.empty());
  EXPECT_EQ(line.front(), QPoint(10, 100));
  // Every column still reaches from its lowest to its highest point.
  for (int x = 10; x < 510; ++x) {
    int lo = 1000, hi = -1;
    for (const QPoint& p : line)
      if (p.x() == x) lo = std::min(lo, p.y()), hi = std::max(hi, p.y());
    EXPECT_EQ(lo, 100) << x;
    EXPECT_EQ(hi, 112) << x;
  }
  // Lines of ordinary length are left as they are, repeats included.
  PixelLine shortLine{{5, 5}, {5, 5}, {5, 6}, {5, 7}, {5, 8}, {5, 9}, {5, 10}};
  const PixelLine before = shortLine;
  TStrataGeometry::RemoveOutOfRangePoints(shortLine, false);
  EXPECT_EQ(shortLine, before);
}
