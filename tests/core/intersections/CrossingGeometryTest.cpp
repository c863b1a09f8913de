// Where other sections' paths cross the open section's path, and where each
// crossing lies along both paths.
#include "IntersectionsTestSupport.h"

#include <gtest/gtest.h>

using namespace xtest;

namespace {

struct Expected {
  QString section;
  float xCoord;     // along the open section's path
  float intXCoord;  // along the crossing section's path
};

struct GeometryCase {
  const char* name;
  XY own;
  XY other;
  std::vector<int> otherRowOrder;  // order the other path's rows were written in
  std::vector<Expected> crossings;
};

} // namespace

TEST(CrossingGeometry, CrossingsAndTheirDistancesAlongBothPaths) {
  const std::vector<GeometryCase> cases = {
      {"simple cross", {{0, 0}, {100, 0}}, {{50, -50}, {50, 50}}, {}, {{"Other", 50, 50}}},
      // The crossing lies on the second segment of the open path, in the x
      // range of the first: measured on the segment it was found on.
      {"bent open path", {{0, 0}, {100, 0}, {100, 100}}, {{50, 50}, {150, 50}}, {}, {{"Other", 150, 50}}},
      {"bent crossing path", {{0, 0}, {200, 0}}, {{0, 50}, {50, 50}, {150, -50}}, {}, {{"Other", 100, 50 + 70.7107f}}},
      {"at a vertex of the open path", {{0, 0}, {100, 0}, {200, 0}}, {{100, -50}, {100, 50}}, {},
       {{"Other", 100, 50}}},
      {"at a vertex of the crossing path", {{0, 0}, {100, 0}}, {{50, -50}, {50, 0}, {80, 40}}, {},
       {{"Other", 50, 50}}},
      {"parallel at a distance", {{0, 0}, {100, 0}}, {{0, 10}, {100, 10}}, {}, {}},
      {"collinear, overlapping", {{0, 0}, {100, 0}}, {{50, 0}, {150, 0}}, {}, {}},
      {"collinear, end to end", {{0, 0}, {100, 0}}, {{100, 0}, {200, 0}}, {}, {{"Other", 100, 0}}},
      {"touching at the end", {{0, 0}, {100, 0}}, {{100, 0}, {100, 50}}, {}, {{"Other", 100, 0}}},
      // The open path runs out and back over itself: crossed once each way.
      {"open path doubles back", {{0, 0}, {100, 0}, {20, 0}}, {{60, -10}, {60, 10}}, {},
       {{"Other", 60, 10}, {"Other", 140, 10}}},
      {"crossing path doubles back", {{0, 0}, {100, 0}}, {{60, -10}, {60, 10}, {60, -20}}, {},
       {{"Other", 60, 10}, {"Other", 60, 30}}},
      {"zero-length segment at the crossing", {{0, 0}, {50, 0}, {50, 0}, {100, 0}}, {{50, -10}, {50, 10}}, {},
       {{"Other", 50, 10}}},
      {"one-point crossing path", {{0, 0}, {100, 0}}, {{50, 0}}, {}, {}},
      // Rows written out of path order: the path is taken in Index order.
      {"rows out of order", {{0, 0}, {200, 0}}, {{50, -50}, {50, 50}, {150, 50}}, {0, 2, 1}, {{"Other", 50, 50}}},
  };
  for (const GeometryCase& c : cases) {
    SCOPED_TRACE(c.name);
    Messages messages;
    Project project;
    project.Path("Open", c.own);
    project.Path("Other", c.other, c.otherRowOrder);
    const auto run = project.Run("Open", c.own);
    ASSERT_EQ(run->Crossings.size(), c.crossings.size());
    for (std::size_t i = 0; i < c.crossings.size(); ++i) {
      const SInterSectingXSection& r = run->Crossings[i];
      EXPECT_EQ(r.IntXSection, c.crossings[i].section);
      EXPECT_NEAR(r.XCoord, c.crossings[i].xCoord, 1e-3);
      EXPECT_NEAR(r.IntXCoord, c.crossings[i].intXCoord, 1e-3);
      EXPECT_TRUE(r.ShowXSection);
    }
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join('\n').toStdString();
  }
}

TEST(CrossingGeometry, TheSegmentTestsResultCodes) {
  struct SegmentCase {
    const char* name;
    SVector p1, p2, q1, q2;
    int result;
    float x, y;
  };
  const auto v = [](float x, float y) {
    SVector s;
    s.x = x;
    s.y = y;
    return s;
  };
  const std::vector<SegmentCase> cases = {
      {"cross", v(0, 0), v(10, 10), v(0, 10), v(10, 0), 1, 5, 5},
      {"apart", v(0, 0), v(1, 1), v(5, 0), v(6, -1), 0, 0, 0},
      {"overlap", v(0, 0), v(10, 0), v(5, 0), v(15, 0), 2, 5, 0},
      {"end to end", v(0, 0), v(10, 0), v(10, 0), v(20, 0), 1, 10, 0},
      {"point on segment", v(4, 0), v(4, 0), v(0, 0), v(10, 0), 1, 4, 0},
      {"point beside segment", v(4, 1), v(4, 1), v(0, 0), v(10, 0), 0, 0, 0},
      {"two equal points", v(3, 3), v(3, 3), v(3, 3), v(3, 3), 1, 3, 3},
      {"parallel apart", v(0, 0), v(10, 0), v(0, 1), v(10, 1), 0, 0, 0},
  };
  for (const SegmentCase& c : cases) {
    SCOPED_TRACE(c.name);
    SVector out;
    EXPECT_EQ(TIntersectingCrossSectionClass::LinesIntersect(c.p1, c.p2, c.q1, c.q2, out), c.result);
    if (c.result != 0) {
      EXPECT_FLOAT_EQ(out.x, c.x);
      EXPECT_FLOAT_EQ(out.y, c.y);
    }
  }
}

TEST(CrossingGeometry, ANewSectionsPathTakesPartOnceAndAStoredOneIsNotAddedAgain) {
  Messages messages;
  Project project;
  project.Path("Stored", {{50, -50}, {50, 50}});
  // A new section, not stored yet: its own path is added under its name.
  const auto added = project.Run("New", {{0, 0}, {100, 0}}, {}, "New");
  ASSERT_EQ(added->Crossings.size(), 1u);
  EXPECT_EQ(added->Paths.size(), 2u);
  // The stored section crosses the (unstored) new one nowhere: its run
  // knows no path of that name.
  const auto stored = project.Run("Stored", {{50, -50}, {50, 50}});
  EXPECT_TRUE(stored->Crossings.empty());
  EXPECT_EQ(stored->Paths.size(), 1u);
}

TEST(CrossingGeometry, PathsOfAProjectWithoutPathsOrWithOnePointGiveNoCrossing) {
  Messages messages;
  Project project;
  project.Path("Open", {{0, 0}});
  project.Path("Other", {{50, -50}, {50, 50}});
  EXPECT_TRUE(project.Run("Open", {{0, 0}})->Crossings.empty());
  EXPECT_TRUE(project.Run("Nowhere", {{0, 0}, {100, 0}})->Crossings.empty());
  EXPECT_TRUE(messages.texts.isEmpty());
}
