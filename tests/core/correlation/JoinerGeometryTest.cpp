// Points, segments and where two segments meet.
#include "JoinerTestSupport.h"

#include <cmath>

using namespace joinertest;

namespace {

MSegment Seg(double x1, double y1, double x2, double y2) {
  MSegment s;
  s.Set(MakeMPoint(x1, y1, 0), MakeMPoint(x2, y2, 0));
  return s;
}

} // namespace

// The result counts the meeting: 0 for none, 1 for a single point, 2 for a shared stretch. For a
// stretch, out gets its end with the lower coordinates: 0 to 2 and 1 to 3 on one line share 1 to
// 2, so out is (1, 0), whichever way the first segment runs.
TEST(JoinerGeometry, SegmentIntersection) {
  struct Case {
    const char* what;
    MSegment a;
    MSegment b;
    int result;
    double x;
    double y;
  } cases[] = {
      {"crossing diagonals", Seg(0, 0, 2, 2), Seg(0, 2, 2, 0), 1, 1, 1},
      {"meeting at an end point", Seg(0, 0, 1, 0), Seg(1, 0, 1, 5), 1, 1, 0},
      {"collinear, apart", Seg(0, 0, 1, 1), Seg(2, 2, 3, 3), 0, 0, 0},
      {"overlap", Seg(0, 0, 2, 0), Seg(1, 0, 3, 0), 2, 1, 0},
      {"overlap, s1 reversed", Seg(2, 0, 0, 0), Seg(1, 0, 3, 0), 2, 1, 0},
      {"collinear, touching", Seg(0, 0, 1, 0), Seg(1, 0, 2, 0), 1, 1, 0},
      {"vertical collinear overlap", Seg(0, 0, 0, 4), Seg(0, 2, 0, 6), 2, 0, 2},
      {"two equal points", Seg(3, 4, 3, 4), Seg(3, 4, 3, 4), 1, 3, 4},
      {"two different points", Seg(3, 4, 3, 4), Seg(3, 5, 3, 5), 0, 0, 0},
      {"a point on a segment", Seg(1, 1, 1, 1), Seg(0, 0, 2, 2), 1, 1, 1},
      {"a segment through a point", Seg(0, 0, 2, 2), Seg(1, 1, 1, 1), 1, 1, 1},
      {"a point beyond a segment", Seg(3, 3, 3, 3), Seg(0, 0, 2, 2), 0, 0, 0},
      {"parallel, one apart", Seg(0, 0, 4, 0), Seg(0, 1, 4, 1), 0, 0, 0},
      {"missing each other", Seg(0, 0, 1, 1), Seg(3, 0, 2, 1), 0, 0, 0},
      {"nearly parallel: not on one line", Seg(0, 0, 1000, 0), Seg(0, 1e-12, 1000, 2e-12), 0, 0, 0},
  };
  const TLayerJoiner j;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // No case expects a meeting at X = -1, so this value shows whether a miss wrote to the point.
    MPoint out = MakeMPoint(-1, -1, -1);
    EXPECT_EQ(j.Intersection(c.a, c.b, &out), c.result);
    if (c.result != 0) {
      EXPECT_NEAR(out.X, c.x, 1e-6);
      EXPECT_NEAR(out.Y, c.y, 1e-6);
    } else {
      EXPECT_EQ(out.X, -1.0);  // left alone
    }
  }
}

TEST(JoinerGeometry, PointsAndSegmentsCompareExactly) {
  MyPoint a = Pt(1.5, 2.5, 3);
  a.Snapped = true;
  // Neither the Snapped flag nor the third argument of Pt takes part in the comparison.
  EXPECT_FALSE(ToMPoint(a) != ToMPoint(Pt(1.5, 2.5)));
  // One representable step in X is enough to differ: no tolerance is applied.
  EXPECT_TRUE(ToMPoint(Pt(std::nextafter(1.5, 2.0), 2.5)) != ToMPoint(Pt(1.5, 2.5)));
  // Direction counts: the same two ends swapped make another segment.
  EXPECT_TRUE(Seg(0, 0, 1, 1) != Seg(1, 1, 0, 0));
  EXPECT_FALSE(Seg(2, 2, 2, 2) != Seg(2, 2, 2, 2));
  // Products and quotients in single precision.
  const TLayerJoiner::TVector v = TLayerJoiner::Difference(MakeMPoint(0.1, 0, 0), MakeMPoint(0, 0, 0));
  EXPECT_EQ(v.x, 0.1f);
  // 1 * 4 - 2 * 3 = -2: the third components, both 9, are ignored here, while the dot product
  // below adds them (4 + 10 + 18).
  EXPECT_EQ(TLayerJoiner::PerpProduct({1, 2, 9}, {3, 4, 9}), -2.0f);
  EXPECT_EQ(TLayerJoiner::DotProduct({1, 2, 3}, {4, 5, 6}), 32.0f);
}
