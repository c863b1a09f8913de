/*
 * Checks how a line of pixel points is turned into a sampled B-spline curve. Most cases go through
 * Fit and look at the size, end points and range of the curve that BSplineFit returns. The knot
 * and recursion cases call the lower routines directly, with n as the index of the last control
 * point and t as the order.
 */
#include "strata/BSpline.h"

#include <gtest/gtest.h>

#include <random>

using namespace strata;

namespace {

PixelLine Fit(PixelLine p, int order, bool force) { return BSplineFit(p, order, force); }

} // namespace

TEST(BSpline, OrderTwoThroughTwoPointsIsAStraightResample) {
  const PixelLine out = Fit({{0, 0}, {99, 0}}, 2, false);
  ASSERT_EQ(out.size(), 100u);
  EXPECT_EQ(out.front(), QPoint(0, 0));
  EXPECT_EQ(out.back(), QPoint(99, 0));
  for (std::size_t i = 0; i < out.size(); ++i) {
    EXPECT_EQ(out[i].y(), 0);
    // Truncating the sums can drop a value just under i to i - 1, so both are accepted.
    EXPECT_TRUE(out[i].x() == int(i) || out[i].x() == int(i) - 1) << i << ": " << out[i].x();
    if (i > 0) {
      EXPECT_GE(out[i].x(), out[i - 1].x());
    }
  }
}

TEST(BSpline, OutputSizeFollowsTheInput) {
  // Two output points per input point, but at least 100: 60 gives 120, 50 gives exactly 100, and 3
  // or 1 are raised to 100.
  const struct {
    int count;
    std::size_t expected;
  } cases[] = {{60, 120}, {50, 100}, {3, 100}, {1, 100}};
  for (const auto& c : cases) {
    PixelLine in;
    for (int i = 0; i < c.count; ++i)
      in.emplace_back(i * 10, (i % 3) * 7);
    EXPECT_EQ(Fit(in, 3, false).size(), c.expected) << c.count;
  }
}

TEST(BSpline, OrderIsLoweredToThePointCount) {
  const PixelLine three{{0, 0}, {50, 80}, {100, 0}};
  EXPECT_EQ(Fit(three, 5, false), Fit(three, 3, false));
  const PixelLine one{{7, 9}};
  // A single point does not bring the order down to 1, which unforced would return the input as it
  // is.
  EXPECT_EQ(Fit(one, 4, false), Fit(one, 2, false));
}

TEST(BSpline, OrderOneUnforcedIsUnchangedForcedIsASteppedCurve) {
  const PixelLine in{{0, 0}, {40, 30}, {90, 10}};
  EXPECT_EQ(Fit(in, 1, false), in);
  const PixelLine out = Fit(in, 1, true);
  ASSERT_EQ(out.size(), 100u);
  for (const QPoint& p : out)
    EXPECT_TRUE(p == in[0] || p == in[1] || p == in[2]);
  EXPECT_EQ(out.back(), in.back());
}

TEST(BSpline, SmoothCurvePassesThroughTheEndsAndStaysInTheHull) {
  const PixelLine in{{0, 0}, {100, 200}, {200, 0}, {300, 200}, {400, 0}};
  const PixelLine out = Fit(in, 3, false);
  EXPECT_EQ(out.front(), in.front());
  EXPECT_EQ(out.back(), in.back());
  // Blending values are non-negative and sum to 1, so no coordinate leaves the range of the
  // control points.
  for (const QPoint& p : out) {
    EXPECT_GE(p.x(), 0);
    EXPECT_LE(p.x(), 400);
    EXPECT_GE(p.y(), 0);
    EXPECT_LE(p.y(), 200);
  }
  // Inner control points are not on the curve.
  EXPECT_EQ(std::count(out.begin(), out.end(), QPoint(100, 200)), 0);
}

TEST(BSpline, KnotVector) {
  int u[8];
  BSplineKnots(u, 4, 3);
  // n + t + 1 = 8 knots: t zeros, then steps of one up to n - t + 2 = 3, which fills the last t
  // places.
  const int expected[8] = {0, 0, 0, 1, 2, 3, 3, 3};
  for (int i = 0; i < 8; ++i)
    EXPECT_EQ(u[i], expected[i]);
}

TEST(BSpline, BrokenInputs) {
  EXPECT_TRUE(Fit({}, 3, false).empty());
  EXPECT_TRUE(Fit({}, 1, true).empty());
  // A single point: the whole curve lies on it.
  for (const QPoint& p : Fit({{5, 6}}, 3, true))
    EXPECT_EQ(p, QPoint(5, 6));
  // Orders below 1 count as 1; absurdly high orders are bounded.
  PixelLine many;
  for (int i = 0; i < 60; ++i)
    many.emplace_back(i * 13, (i * 7919) % 97);
  EXPECT_EQ(Fit(many, 0, false), many);
  // Forced, order 1 is sampled as well: 2 * 60 = 120 points instead of the 60 put in.
  EXPECT_EQ(Fit(many, -5, true).size(), 120u);
  EXPECT_EQ(Fit(many, 100000, false), Fit(many, MaxCurveOrder, false));
}

// The curve is evaluated from the non-zero blending values only; it must give
// exactly the points of the plain recursion over every control point.
TEST(BSpline, CurveMatchesThePlainRecursionExactly) {
  std::mt19937 rng(12345);
  for (int trial = 0; trial < 60; ++trial) {
    const int count = 2 + int(rng() % 25);
    // Keeping t within the point count leaves the parameter range n - t + 2 at 1 or more.
    const int t = 1 + int(rng() % std::min(count, 6));
    PixelLine control;
    for (int i = 0; i < count; ++i)
      control.emplace_back(int(rng() % 5000), int(rng() % 3000));
    const int n = count - 1;
    const int res = 2 * count > 100 ? 2 * count : 100;
    PixelLine out(static_cast<std::size_t>(res));
    BSplineCurve(n, t, control, out.data(), res);
    std::vector<int> u(std::size_t(n + t + 1));
    BSplineKnots(u.data(), n, t);
    const double increment = double(n - t + 2) / double(res - 1);
    double v = 0.0;
    for (int i = 0; i < res; ++i) {
      // The end points are left out: v is a rounded sum and may miss the last knot slightly.
      if (i != 0 && i != res - 1) {
        const QPoint expected = BSplinePoint(u.data(), n, t, v, control);
        ASSERT_EQ(out[std::size_t(i)], expected) << "trial " << trial << " order " << t << " point " << i;
      }
      // Advanced for skipped points too, so that v belongs to point i.
      v += increment;
    }
  }
}
