// A section crossed thousands of times by one winding path whose section's
// strata run its whole length: the run reads, completes and indexes that
// section's lines once, compares each crossing with the few found near it,
// tests only the segments that can meet each crossing's vertical, keeps no
// lines in the crossings, and gives every column what working through every
// crossing with the section's whole lines gives.
#include "IntersectionsTestSupport.h"
#include "intersections/LineCutIndex.h"

#include <QRandomGenerator>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace xtest;

namespace {

constexpr int kPathPoints = 2001;
constexpr int kLinePoints = 240;

const XY kMainPath = {{0, 0}, {2000, 0}};

// Along the crossing section's whole length, every line of many points.
XY Along(double length, double (*height)(double)) {
  XY line;
  for (int i = 0; i < kLinePoints; ++i) {
    const double x = length * i / (kLinePoints - 1);
    line.push_back({x, height(x)});
  }
  return line;
}

std::vector<StrataStruct> WindingStrata(double length) {
  std::vector<StrataStruct> strata;
  strata.push_back(Stratum("Fill", StrataStruct::Layer, Along(length, [](double x) { return 100 + 3 * std::sin(x / 50); }),
                           Along(length, [](double x) { return 90 + 2 * std::sin(x / 70); })));
  // Its top borrows the bottom of "Fill".
  strata.push_back(Stratum("Clay", StrataStruct::Layer, {},
                           Along(length, [](double x) { return 70 + 4 * std::sin(x / 90); }), "Fill"));
  // A lens whose two ends lie on the bottom of "Clay", its outline wandering
  // along the section.
  XY lens;
  for (int i = 0; i < kLinePoints; ++i) {
    const double t = double(i) / (kLinePoints - 1);
    const double x = length * (0.1 + 0.8 * t);
    lens.push_back({x, 70 + 4 * std::sin(x / 90) - 5 - 3 * std::sin(3.14159 * t) - std::sin(x / 13)});
  }
  StrataStruct peat = Stratum("Peat", StrataStruct::Lense, lens);
  MyPoint& first = peat.Segments[0].Top.Points.front();
  MyPoint& last = peat.Segments[0].Top.Points.back();
  first = SnappedPoint(first.X, 70 + 4 * std::sin(first.X / 90), "Clay", BoundaryType::Bottom);
  last = SnappedPoint(last.X, 70 + 4 * std::sin(last.X / 90), "Clay", BoundaryType::Bottom);
  strata.push_back(peat);
  // A layer whose top borrows the bottom of "Clay" and whose bottom is its own.
  strata.push_back(Stratum("Sand", StrataStruct::Layer, {},
                           Along(length, [](double x) { return 40 + 2 * std::cos(x / 60); }), "Clay"));
  strata.push_back(Stratum("F1", StrataStruct::Fault, Along(length, [](double x) { return 85 - x / 2000; })));
  XY zone;
  for (int i = 0; i < kLinePoints; ++i) {
    const double t = 2 * 3.14159 * i / (kLinePoints - 1);
    zone.push_back({length / 2 + 0.45 * length * std::cos(t), 60 + 8 * std::sin(t)});
  }
  strata.push_back(Stratum("Alt", StrataStruct::AlterationZone, zone));
  return strata;
}

// A path zigzagging 40 units to either side of the main section's line as
// it runs along it; every tenth point lies on the line, where the crossing
// is met on both segments that end there.
XY Zigzag() {
  XY path;
  for (int i = 0; i < kPathPoints; ++i) path.push_back({-50.0 + i, i % 10 == 0 ? 0.0 : (i % 2 ? 40.0 : -40.0)});
  return path;
}

double Length(const XY& path) {
  double length = 0.0;
  for (std::size_t i = 1; i < path.size(); ++i)
    length += std::hypot(path[i].first - path[i - 1].first, path[i].second - path[i - 1].second);
  return length;
}

struct Winding {
  Project project;
  Winding() {
    project.Path("Main", kMainPath);
    project.data.Execute("BEGIN");
    project.Path("Winding", Zigzag());
    project.data.Execute("COMMIT");
    project.Strata("Winding", WindingStrata(Length(Zigzag())));
  }
};

std::vector<StrataStruct> MainStrata() {
  return {Stratum("Ground", StrataStruct::Layer, {{0, 110}, {2000, 110}}, {{0, 20}, {2000, 20}})};
}

void ExpectSameSlots(const StrataStruct& a, const StrataStruct& b) {
  EXPECT_EQ(a.StrataName, b.StrataName);
  EXPECT_EQ(a.TopPoint1, b.TopPoint1);
  EXPECT_EQ(a.TopPoint2, b.TopPoint2);
  EXPECT_EQ(a.BottomPoint1, b.BottomPoint1);
  EXPECT_EQ(a.BottomPoint2, b.BottomPoint2);
}

} // namespace

TEST(CrossingWork, AWindingSectionIsWorkedOnceAndGivesEachColumnWhatTheWholeLinesGive) {
  Messages messages;
  Winding w;
  const auto run = w.project.Run("Main", kMainPath, MainStrata());
  EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join('\n').toStdString();
  const std::vector<SInterSectingXSection>& c = run->Crossings;
  // One crossing per segment, a crossing at a vertex on the line once.
  ASSERT_GT(c.size(), 1700u);
  ASSERT_LT(c.size(), 2000u);

  // The section's lines are completed once: the lens's snapped outline and
  // the two borrowed tops.
  EXPECT_EQ(run->Work().CompletedLines, 3u);
  // Each crossing is compared with the few found near it, and tests a few
  // segments of each line.
  EXPECT_LT(run->Work().CrossingComparisons, 4 * c.size());
  EXPECT_LT(run->Work().SegmentTests, std::size_t(kPathPoints) + 40 * c.size());
  std::size_t held = 0, filled = 0;
  for (const SInterSectingXSection& r : c) {
    for (const auto* list : {&r.Strata, &r.AlterationZones})
      for (const StrataStruct& s : *list)
        for (const TFullBoundary& g : s.Segments) held += g.Top.Points.size() + g.Bottom.Points.size();
    if (r.Strata.size() >= 3) ++filled;
  }
  EXPECT_EQ(held, 0u);
  EXPECT_GT(filled, c.size() * 9 / 10);

  // The same crossings worked through one by one with the section's whole
  // lines, every segment of every line tested.
  const auto prepared = w.project.Prepared("Main", kMainPath, MainStrata());
  TIntersectingCrossSectionClass& whole = *prepared;
  TAlterandStrata lines = whole.GetXSectionStrata(QStringLiteral("Winding"));
  for (StrataStruct& s : lines.Strata)
    for (MLine* line : {&s.Segments.front().Top.Points, &s.Segments.front().Bottom.Points}) {
      MLine work = *line;
      whole.SetSnappedStrata(work, lines.Strata);
      *line = work;
    }
  for (StrataStruct& s : lines.Strata) {
    StrataStruct work = s;
    whole.SetUsedLayers(work, lines.Strata);
    s = work;
  }
  for (const SInterSectingXSection& r : c) {
    SInterSectingXSection one;
    one.IntXSection = r.IntXSection;
    one.X = r.X;
    one.Y = r.Y;
    one.Z = r.Z;
    one.XCoord = r.XCoord;
    one.IntXCoord = r.IntXCoord;
    one.Strata = lines.Strata;
    one.AlterationZones = lines.AlterationZones;
    whole.Crossings.push_back(one);
  }
  whole.DetermineIntersectingLayerPoints();
  whole.FillInStrataPoints();
  whole.OrderStrata();
  whole.FinalCheckOfStrata();
  whole.DeterTopandBottoms();
  ASSERT_EQ(whole.Crossings.size(), c.size());
  for (std::size_t i = 0; i < c.size(); ++i) {
    SCOPED_TRACE(i);
    const SInterSectingXSection& a = c[i];
    const SInterSectingXSection& b = whole.Crossings[i];
    EXPECT_EQ(a.TopElevation, b.TopElevation);
    EXPECT_EQ(a.BottomElevation, b.BottomElevation);
    ASSERT_EQ(a.Strata.size(), b.Strata.size());
    for (std::size_t k = 0; k < a.Strata.size(); ++k) ExpectSameSlots(a.Strata[k], b.Strata[k]);
    ASSERT_EQ(a.AlterationZones.size(), b.AlterationZones.size());
    for (std::size_t k = 0; k < a.AlterationZones.size(); ++k) ExpectSameSlots(a.AlterationZones[k], b.AlterationZones[k]);
    if (HasFailure()) break;
  }
}

// The index of a line answers, for any vertical, every segment the segment
// test finds a crossing on, in the order of the line: on lines that double
// back, stand upright, repeat points or hold points off the number line.
TEST(CrossingWork, ALinesIndexAnswersEverySegmentAVerticalMeets) {
  QRandomGenerator random(53);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* what;
    std::vector<MyPoint> line;
  };
  std::vector<Case> cases;
  {
    XY wander;
    for (int i = 0; i < 400; ++i) wander.push_back({random.bounded(1000) / 4.0, random.bounded(1000) / 7.0});
    cases.push_back({"wandering", Line(wander)});
  }
  {
    XY ordered;
    for (int i = 0; i < 400; ++i) ordered.push_back({i * 2.5 + (i % 7 == 0 ? 0.0 : 0.25), std::sin(i) * 30});
    cases.push_back({"left to right", Line(ordered)});
  }
  cases.push_back({"upright and repeated", Line({{10, 0}, {10, 50}, {10, 50}, {20, 50}, {20, 10}, {10, 10}, {10, 10}})});
  cases.push_back({"off the number line", Line({{0, 0}, {nan, 5}, {20, 5}, {inf, 1}, {30, 2}, {40, nan}, {50, 9}})});
  cases.push_back({"large coordinates", Line({{512300.25, 1}, {512300.5, 2}, {5403198.0, 3}, {512300.375, 4}})});
  cases.push_back({"one point", Line({{5, 5}})});
  std::vector<std::int32_t> candidates;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TLineCutIndex index(c.line);
    std::vector<float> verticals = {0.0f, 10.0f, 20.0f, 2.5f, 512300.25f, 512300.375f, 5403198.0f, -1.0f,
                                    float(nan), float(inf)};
    for (int k = 0; k < 300; ++k) verticals.push_back(float(random.bounded(260000)) / 1000.0f);
    for (const MyPoint& p : c.line) verticals.push_back(float(p.X));
    for (const float v : verticals) {
      SVector top, bottom;
      top.x = bottom.x = v;
      top.y = -900000.0f;
      bottom.y = 900000.0f;
      std::vector<std::int32_t> meets;
      for (std::size_t i = 0; i + 1 < c.line.size(); ++i) {
        SVector a, b, out;
        a.x = float(c.line[i].X);
        a.y = float(c.line[i].Y);
        b.x = float(c.line[i + 1].X);
        b.y = float(c.line[i + 1].Y);
        if (TIntersectingCrossSectionClass::LinesIntersect(top, bottom, a, b, out) == 1) meets.push_back(std::int32_t(i));
      }
      index.Candidates(v, candidates);
      EXPECT_TRUE(std::is_sorted(candidates.begin(), candidates.end())) << v;
      EXPECT_TRUE(std::includes(candidates.begin(), candidates.end(), meets.begin(), meets.end())) << v;
    }
  }
}
