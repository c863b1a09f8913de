#include "Dialogs.h"
#include "ScopedAnswerers.h"
#include "StrataFixture.h"

using namespace cwtest;
using strata::SnapNone;

TEST(Snapping, NextCornerOfTheFrame) {
  StrataSection s;
  auto& g = s.geo;
  EXPECT_EQ(g.NextPointOnBoundary({100, 300}, true), QPoint(100, 50));
  EXPECT_EQ(g.NextPointOnBoundary({100, 300}, false), QPoint(100, 650));
  EXPECT_EQ(g.NextPointOnBoundary({1100, 50}, true), QPoint(1100, 650));
  EXPECT_EQ(g.NextPointOnBoundary({1100, 50}, false), QPoint(100, 50));
  EXPECT_EQ(g.NextPointOnBoundary({500, 650}, true), QPoint(100, 650));
  EXPECT_EQ(g.NextPointOnBoundary({500, 300}, true), QPoint(0, 0));
}

TEST(Snapping, FindSnapPointCarriesEndsToTheFrame) {
  const struct {
    QPoint p1, p2, expected;
  } cases[] = {
      {{109, 300}, {200, 300}, {100, 300}},   // within margin 2 + pick width 8
      {{111, 300}, {200, 300}, SnapNone},
      {{500, 300}, {600, 300}, SnapNone},
      {{105, 300}, {205, 400}, {100, 295}},
      {{105, 300}, {105, 400}, {100, 300}},   // vertical line
      {{105, 60}, {115, 80}, {100, 50}},      // meets the corner
      {{105, 55}, {106, 65}, {104, 50}},      // overflows to the top edge
      {{1095, 300}, {1000, 300}, {1100, 300}},
      {{600, 645}, {600, 500}, {600, 650}},
      {{600, 55}, {650, 55}, {600, 50}},      // horizontal line on the top edge
  };
  StrataSection s;
  for (const auto& c : cases)
    EXPECT_EQ(s.geo.FindSnapPoint(c.p1, c.p2), c.expected) << c.p1.x() << "," << c.p1.y();
}

TEST(Snapping, ClosingAlongTheFrame) {
  StrataSection s;
  auto& g = s.geo;
  TFullBoundary::Dir dir = TFullBoundary::DirNotChosen;

  // A top line from the left edge to the right edge: closed below.
  PixelLine p{{100, 300}, {600, 250}, {1100, 320}};
  EXPECT_EQ(g.SnappedToDifferentAxes(p, dir, BoundaryType::Top, false, false), 2);
  EXPECT_EQ(p, (PixelLine{{100, 300}, {600, 250}, {1100, 320}, {1100, 650}, {100, 650}}));

  // A bottom line from the left edge to the right edge: closed above.
  p = {{100, 300}, {1100, 320}};
  EXPECT_EQ(g.SnappedToDifferentAxes(p, dir, BoundaryType::Bottom, false, false), 2);
  EXPECT_EQ(p, (PixelLine{{100, 300}, {1100, 320}, {1100, 50}, {100, 50}}));

  // A top line with both ends on the top edge gets all four corners.
  p = {{300, 50}, {500, 200}, {700, 50}};
  EXPECT_EQ(g.SnappedToDifferentAxes(p, dir, BoundaryType::Top, false, false), 4);
  EXPECT_EQ(p, (PixelLine{{300, 50}, {500, 200}, {700, 50}, {1100, 50}, {1100, 650}, {100, 650}, {100, 50}}));
  EXPECT_EQ(dir, TFullBoundary::DirNotChosen);

  // A line that ends off the frame is not walked.
  p = {{100, 300}, {600, 250}};
  EXPECT_EQ(g.SnappedToDifferentAxes(p, dir, BoundaryType::Top, false, false), 0);
}

TEST(Snapping, TopToBottomLineShadesToTheChosenSide) {
  StrataSection s;
  auto& g = s.geo;
  TFullBoundary::Dir dir = TFullBoundary::DirRight;
  PixelLine p{{400, 50}, {450, 650}};
  EXPECT_EQ(g.SnappedToDifferentAxes(p, dir, BoundaryType::Top, false, false), 2);
  EXPECT_EQ(p, (PixelLine{{400, 50}, {450, 650}, {1100, 650}, {1100, 50}}));

  // Not chosen yet: asked once through the dialog layer, and kept.
  TStrataGeometry fresh(s.options, s.templ, s.strata, s.path, s.boreholes);
  g.AskFillDirection = fresh.AskFillDirection;
  std::vector<plat::MessageRequest> seen;
  plat::ScopedAnswerers answer([&](const plat::MessageRequest& r) {
    seen.push_back(r);
    return plat::IDOK;  // "Left"
  });
  dir = TFullBoundary::DirNotChosen;
  p = {{400, 650}, {450, 50}};
  g.SnappedToDifferentAxes(p, dir, BoundaryType::Bottom, false, false);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].caption, "Question?");
  EXPECT_EQ(seen[0].text,
            "Cordwane is unsure in which direction to shade.  Would you like to shade to the Left or Right?");
  EXPECT_EQ(dir, TFullBoundary::DirLeft);
  EXPECT_EQ(p, (PixelLine{{400, 650}, {450, 50}, {100, 50}, {100, 650}}));
}

namespace {

// "Ridge": a straight top line from (100, 400) to (1100, 200), not smoothed,
// so that its pixel line is a fine resample of the straight segment.
struct RidgeSection : StrataSection {
  RidgeSection() {
    Add("Ridge", StrataStruct::Layer, {Pt(100, 400), Pt(1100, 200)}).UseCurveFit = false;
  }
  static int RidgeY(int x) { return 400 - (x - 100) / 5; }
};

} // namespace

TEST(Snapping, SnapToStrataAdjustOnlyMovesOnlyTheSnappedPoint) {
  RidgeSection s;
  PixelLine polygon{{600, 380}, {800, 500}, {1000, 500}};
  PixelLine work = polygon;
  int count = 3;
  EXPECT_FALSE(s.geo.SnapToStrata(work, polygon, 0, count, TSnap{"Ridge", 0, BoundaryType::Top}, BoundaryType::Top, true));
  EXPECT_EQ(count, 3);
  EXPECT_EQ(polygon[0].x(), 600);
  EXPECT_NEAR(polygon[0].y(), RidgeSection::RidgeY(600), 1);
  EXPECT_EQ(polygon[1], QPoint(800, 500));
  EXPECT_EQ(polygon[2], QPoint(1000, 500));
}

TEST(Snapping, SnapToStrataExtendsAlongTheOtherLine) {
  RidgeSection s;
  // A bottom line that starts on Ridge and runs right: it is extended back
  // along Ridge to the frame.
  PixelLine polygon{{600, 300}, {800, 500}, {1100, 500}};
  PixelLine work = polygon;
  int count = 3;
  s.geo.SnapToStrata(work, polygon, 0, count, TSnap{"Ridge", 0, BoundaryType::Top}, BoundaryType::Bottom, false);
  EXPECT_EQ(count, int(polygon.size()));
  EXPECT_GT(count, 3);
  EXPECT_EQ(work, polygon);
  EXPECT_TRUE(FollowsOutline(polygon, {{1100, 500}, {800, 500}, {600, RidgeSection::RidgeY(600)}, {1100, 200}}));
  // Unknown strata and missing segments change nothing.
  PixelLine untouched{{600, 300}, {800, 500}};
  int two = 2;
  EXPECT_FALSE(s.geo.SnapToStrata(work, untouched, 0, two, TSnap{"Nowhere", 0, BoundaryType::Top}, BoundaryType::Top, false));
  EXPECT_FALSE(s.geo.SnapToStrata(work, untouched, 0, two, TSnap{"Ridge", 5, BoundaryType::Top}, BoundaryType::Top, false));
  EXPECT_FALSE(s.geo.SnapToStrata(work, untouched, 7, two, TSnap{"Ridge", 0, BoundaryType::Top}, BoundaryType::Top, false));
  EXPECT_EQ(untouched, (PixelLine{{600, 300}, {800, 500}}));
}

TEST(Snapping, SnapInternalReplacesTheStretchBetweenTwoSnappedPoints) {
  StrataSection s;
  // Other line: exactly the points (300,300)..(340,300) step 20, order 1.
  s.Add("Flat", StrataStruct::Layer, {s.Pt(300, 300), s.Pt(320, 300), s.Pt(340, 300)});
  // Our line: points 1 and 2 snapped to Flat; polygon closest points 5 apart.
  const std::vector<MyPoint> line{s.Pt(100, 500), s.Pt(300, 300, "Flat"), s.Pt(340, 300, "Flat"), s.Pt(1100, 500)};
  PixelLine polygon{{100, 500}, {300, 300}, {310, 280}, {320, 280}, {325, 280}, {330, 280}, {340, 300}, {1100, 500}};
  s.geo.SnapInternal(polygon, line, "Mine", false);
  EXPECT_EQ(polygon, (PixelLine{{100, 500}, {300, 300}, {300, 300}, {320, 300}, {340, 300}, {340, 300}, {1100, 500}}));

  // The polygon running against the line replaces the same stretch.
  PixelLine reversed{{1100, 500}, {340, 300}, {330, 280}, {320, 280}, {310, 280}, {305, 280}, {300, 300}, {100, 500}};
  s.geo.SnapInternal(reversed, line, "Mine", false);
  EXPECT_EQ(reversed, (PixelLine{{1100, 500}, {340, 300}, {340, 300}, {320, 300}, {300, 300}, {300, 300}, {100, 500}}));

  // A line snapped to its own stratum, or to a stratum that borrows from it,
  // is left alone.
  PixelLine same{{100, 500}, {300, 300}, {310, 280}, {340, 300}, {1100, 500}};
  const PixelLine before = same;
  s.geo.SnapInternal(same, line, "Flat", false);
  EXPECT_EQ(same, before);
  s.strata[0].Segments[0].Bottom.UseThis = "Mine";
  s.geo.SnapInternal(same, line, "Mine", false);
  EXPECT_EQ(same, before);
}
