// The rules that make a crossing's strata one column: snapped lines
// completed from the lines they lie on, strata ordered by their elevations
// at the crossing, missing tops and bottoms completed, neighbours reordered
// and made to meet.
#include "IntersectionsTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

using namespace xtest;

namespace {

// A stratum known at the crossing by the given slots (NaN: not set).
StrataStruct At(const char* name, float top, float bottom, StrataKind kind = StrataStruct::Layer) {
  StrataStruct s;
  s.StrataName = QString::fromLatin1(name);
  s.StrataType = kind;
  if (!std::isnan(top)) s.TopPoint1 = {1.0f, top, 2.0f, true};
  if (!std::isnan(bottom)) s.BottomPoint1 = {3.0f, bottom, 4.0f, true};
  return s;
}
constexpr float kNone = std::numeric_limits<float>::quiet_NaN();

QStringList Names(const TStrataList& list) {
  QStringList n;
  for (const StrataStruct& s : list) n << s.StrataName;
  return n;
}

std::vector<double> Xs(const MLine& line) {
  std::vector<double> x;
  for (const MyPoint& p : line) x.push_back(p.X);
  return x;
}

// A layer whose bottom (and top) line runs level at y through the points' X.
StrataStruct LevelLayer(const QString& name, std::initializer_list<double> xs, double y) {
  XY points;
  for (double x : xs) points.push_back({x, y});
  return Stratum(name, StrataStruct::Layer, points, points);
}

} // namespace

TEST(CrossingRules, SnappedLinesAreCompletedFromTheLinesTheyLieOn) {
  Messages messages;
  TIntersectingCrossSectionClass run;
  const TStrataList strata = {LevelLayer("B", {-50, 20, 40, 60, 150}, 50)};

  MLine empty;
  run.SetSnappedStrata(empty, strata);
  EXPECT_TRUE(empty.empty());
  MLine plain = Line({{0, 0}, {50, 10}});
  run.SetSnappedStrata(plain, strata);
  EXPECT_EQ(Xs(plain), (std::vector<double>{0, 50}));

  // One snapped point: the nearest curve point, the point, and the closing.
  MLine one = {SnappedPoint(40, 50, "B", BoundaryType::Bottom)};
  run.SetSnappedStrata(one, strata);
  ASSERT_EQ(one.size(), 4u);
  EXPECT_TRUE(one[1].Snapped);
  for (const MyPoint& p : one) EXPECT_NEAR(p.X, 40, 2.5);

  // A lens whose two ends lie on B's line: closed along it, B's stored
  // points between the two ends in the order that closes the outline.
  MLine lens = Line({{10, 50}, {30, 40}, {70, 40}, {90, 50}});
  lens.front() = SnappedPoint(10, 50, "B", BoundaryType::Bottom);
  lens.back() = SnappedPoint(90, 50, "B", BoundaryType::Bottom);
  MLine reverse(lens.rbegin(), lens.rend());
  run.SetSnappedStrata(lens, strata);
  ASSERT_EQ(lens.size(), 10u);
  EXPECT_NEAR(lens[0].X, 10, 2.5);
  EXPECT_NEAR(lens[5].X, 90, 2.5);
  const std::vector<double> lensX = Xs(lens);
  EXPECT_EQ(std::vector<double>(lensX.begin() + 6, lensX.begin() + 9), (std::vector<double>{60, 40, 20}));
  EXPECT_NEAR(lens[9].X, 10, 2.5);
  run.SetSnappedStrata(reverse, strata);
  ASSERT_EQ(reverse.size(), 10u);
  const std::vector<double> reverseX = Xs(reverse);
  EXPECT_EQ(std::vector<double>(reverseX.begin() + 6, reverseX.begin() + 9), (std::vector<double>{20, 40, 60}));

  // A line that starts on B's line is continued along it to the left; one
  // that ends on it, to the right.
  MLine starts = Line({{0, 50}, {50, 60}, {100, 60}});
  starts.front() = SnappedPoint(0, 50, "B", BoundaryType::Bottom);
  run.SetSnappedStrata(starts, strata);
  EXPECT_EQ(Xs(starts), (std::vector<double>{-50, 0, 50, 100}));
  MLine ends = Line({{-100, 60}, {0, 60}, {100, 50}});
  ends.back() = SnappedPoint(100, 50, "B", BoundaryType::Bottom);
  run.SetSnappedStrata(ends, strata);
  EXPECT_EQ(Xs(ends), (std::vector<double>{-100, 0, 100, 150}));

  // A line snapped to a stratum the list does not hold stays as it is.
  MLine unknown = Line({{0, 50}, {50, 60}});
  unknown.front() = SnappedPoint(0, 50, "Nowhere", BoundaryType::Bottom);
  run.SetSnappedStrata(unknown, strata);
  EXPECT_EQ(unknown.size(), 2u);
  EXPECT_TRUE(messages.texts.isEmpty());
}

TEST(CrossingRules, TwoNeighbouringSnappedPointsAreClosedOnce) {
  TIntersectingCrossSectionClass run;
  const TStrataList strata = {LevelLayer("B", {-50, 20, 40, 60, 150}, 50)};
  MLine line = Line({{0, 0}, {25, 50}, {75, 50}, {100, 0}});
  line[1] = SnappedPoint(25, 50, "B", BoundaryType::Bottom);
  line[2] = SnappedPoint(75, 50, "B", BoundaryType::Bottom);
  run.SetSnappedStrata(line, strata);
  // The nearest point to the first of the pair in front; the line; then
  // back along B from the second to the first.
  ASSERT_EQ(line.size(), 9u);
  EXPECT_EQ(std::count_if(line.begin(), line.end(), [](const MyPoint& p) { return p.X == 40.0; }), 1);
  EXPECT_EQ(std::count_if(line.begin(), line.end(), [](const MyPoint& p) { return p.X == 60.0; }), 1);
}

TEST(CrossingRules, CurveFitClosestPointAndSortHelpers) {
  const MLine fitted = TIntersectingCrossSectionClass::CurveFitLine(Line({{-2.7, 2.7}}), 4, 2, false);
  ASSERT_EQ(fitted.size(), 100u);
  EXPECT_EQ(fitted[0].X, -2.0);
  EXPECT_EQ(fitted[0].Y, 2.0);
  EXPECT_TRUE(TIntersectingCrossSectionClass::CurveFitLine({}, 4, 2, false).empty());
  EXPECT_EQ(TIntersectingCrossSectionClass::FindClosestPoint(0, 0, {}), 99999);
  EXPECT_EQ(TIntersectingCrossSectionClass::FindClosestPoint(5, 0, Line({{0, 0}, {4, 0}, {6, 0}})), 1);
  const MLine xs = Line({{3, 0}, {1, 0}, {2, 0}});
  EXPECT_EQ(Xs(TIntersectingCrossSectionClass::SortLineByX(xs, "DESC")), (std::vector<double>{3, 2, 1}));
  EXPECT_EQ(Xs(TIntersectingCrossSectionClass::SortLineByX(xs, "desc")), (std::vector<double>{1, 2, 3}));
  // The snapped-to stratum is found by name; its first segment is taken
  // whatever segment the snap key names.
  StrataStruct b = LevelLayer("B", {0, 10}, 5);
  b.Segments.push_back(b.Segments.front());
  b.Segments[1].Top.Points = Line({{0, 99}, {10, 99}});
  EXPECT_EQ(TIntersectingCrossSectionClass::GetSnappedLine("B", BoundaryType::Top, {b})[0].Y, 5.0);
  EXPECT_TRUE(TIntersectingCrossSectionClass::GetSnappedLine("C", BoundaryType::Top, {b}).empty());
}

TEST(CrossingRules, StrataAreOrderedFromTopToBottomByTheirElevationsAtTheCrossing) {
  struct OrderCase {
    const char* name;
    TStrataList input;
    QStringList order;
  };
  const std::vector<OrderCase> cases = {
      {"empty", {}, {}},
      {"one", {At("a", 1, 0)}, {"a"}},
      {"higher top first", {At("a", 10, 5), At("b", 20, 15)}, {"b", "a"}},
      {"equal tops, higher bottom first", {At("a", 20, 5), At("b", 20, 15)}, {"b", "a"}},
      {"top inside, nearer the top", {At("b", 10, 0), At("k", 8, kNone)}, {"k", "b"}},
      {"top inside, nearer the bottom", {At("b", 10, 0), At("k", 4, kNone)}, {"b", "k"}},
      {"top above", {At("b", 10, 0), At("k", 12, kNone)}, {"k", "b"}},
      {"top below", {At("b", 10, 0), At("k", -1, kNone)}, {"b", "k"}},
      {"top against an equal bottom", {At("b", kNone, 7), At("k", 7, kNone)}, {"b", "k"}},
      {"nothing sinks", {At("n", kNone, kNone), At("k", 3, 1)}, {"k", "n"}},
      {"-99 is missing", {At("n", -99, kNone), At("k", -50, kNone)}, {"k", "n"}},
  };
  TIntersectingCrossSectionClass run;
  for (const OrderCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Names(run.SortStrata(c.input)), c.order);
  }
  // A stratum known by one line inside another pulls the nearer boundary.
  const TStrataList pulled = run.SortStrata({At("b", 10, 0), At("k", 8, kNone)});
  EXPECT_EQ(pulled[1].TopPoint1.Y, 8.0f);
  const TStrataList pushed = run.SortStrata({At("b", 10, 0), At("k", 4, kNone)});
  EXPECT_EQ(pushed[0].BottomPoint1.Y, 4.0f);
}

TEST(CrossingRules, TheFinalCheckCompletesReordersAndJoinsTheStrata) {
  struct CheckCase {
    const char* name;
    TStrataList input;
    std::vector<std::tuple<const char*, float, float>> result;
  };
  const StrataStruct lens = [] {
    StrataStruct s = At("lens", 12, kNone, StrataStruct::Lense);
    s.TopPoint2 = {0, 4, 0, true};
    return s;
  }();
  const StrataStruct lensUp = [] {
    StrataStruct s = At("lens", 4, kNone, StrataStruct::Lense);
    s.TopPoint2 = {0, 12, 0, true};
    return s;
  }();
  const std::vector<CheckCase> cases = {
      {"first stays without slots", {At("first", kNone, kNone), At("a", 5, 1)}, {{"first", 0, 0}, {"a", 5, 1}}},
      {"two missed in a row go",
       {At("t", 30, 25), At("u", 25, 20), At("v", 20, 18), At("m1", kNone, kNone), At("m2", kNone, kNone),
        At("w", 10, kNone)},
       {{"t", 30, 25}, {"u", 25, 20}, {"v", 20, 18}, {"w", 18, -50}}},
      {"lens crossed twice", {At("top", 20, 15), lens}, {{"top", 20, 15}, {"lens", 12, 4}}},
      {"lens crossed twice, upwards", {At("top", 20, 15), lensUp}, {{"top", 20, 15}, {"lens", 12, 4}}},
      {"only a top, next has a top",
       {At("a", 30, 25), At("k", 20, kNone), At("n", 12, 10), At("z", 5, 1)},
       {{"a", 30, 25}, {"k", 20, 12}, {"n", 12, 10}, {"z", 10, 1}}},
      {"only a top, second to last", {At("a", 30, 25), At("k", 20, kNone), At("z", 5, 1)},
       {{"a", 30, 25}, {"k", 20, -50}, {"z", 5, 1}}},
      {"only a bottom", {At("a", 30, 25), At("k", kNone, 12)}, {{"a", 30, 25}, {"k", 25, 12}}},
      {"middles 5, 10, 0", {At("p0", 50, 40), At("a", 6, 4), At("b", 11, 9), At("c", 1, -1)},
       {{"p0", 50, 40}, {"b", 11, 9}, {"a", 6, 4}, {"c", 4, -1}}},
      {"middles 0, 5, 10", {At("p0", 50, 40), At("a", 1, -1), At("b", 6, 4), At("c", 11, 9)},
       {{"p0", 50, 40}, {"c", 11, 9}, {"b", 6, 4}, {"a", 4, -1}}},
      {"middles 10, 0, 5", {At("p0", 50, 40), At("a", 11, 9), At("b", 1, -1), At("c", 6, 4)},
       {{"p0", 50, 40}, {"a", 11, 9}, {"c", 6, 4}, {"b", 4, -1}}},
      {"above a fault the bottom moves to it",
       {At("p0", 50, 40), At("p1", 40, 30), At("layer", 30, 22), At("fault", 20, 20, StrataStruct::Fault),
        At("p4", 10, 0)},
       {{"p0", 50, 40}, {"p1", 40, 30}, {"layer", 30, 20}, {"fault", 20, 20}, {"p4", 20, 0}}},
      {"otherwise the next top moves up",
       {At("p0", 50, 40), At("p1", 40, 30), At("layer", 30, 22), At("next", 20, 15), At("p4", 10, 0)},
       {{"p0", 50, 40}, {"p1", 40, 30}, {"layer", 30, 22}, {"next", 22, 15}, {"p4", 15, 0}}},
  };
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(c.name);
    TIntersectingCrossSectionClass run;
    run.BottomElev = -50.0f;
    SInterSectingXSection r;
    r.Strata = c.input;
    run.Crossings = {r};
    run.FinalCheckOfStrata();
    const TStrataList& out = run.Crossings[0].Strata;
    ASSERT_EQ(out.size(), c.result.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
      EXPECT_EQ(out[i].StrataName, QString::fromLatin1(std::get<0>(c.result[i])));
      EXPECT_EQ(out[i].TopPoint1.Y, std::get<1>(c.result[i]));
      EXPECT_EQ(out[i].BottomPoint1.Y, std::get<2>(c.result[i]));
    }
  }
}
