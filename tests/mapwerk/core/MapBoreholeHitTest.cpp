// The borehole under the mouse: the hit test finds, through its grid of
// collar pixels, the very borehole a look at every borehole in list order
// finds, whatever the zoom, the overlaps, the cell edges, and after the list
// or the view changed.
#include "MapDocFixture.h"

#include <gtest/gtest.h>
#include <cmath>
#include <vector>

using namespace mapwerk;
using mapedit_test::MapDoc;

namespace {

SLog Hole(int number, double x, double y) {
  SLog b;
  b.BoreholeNumber = QStringLiteral("H%1").arg(number);
  b.X = x;
  b.Y = y;
  return b;
}

// The first borehole in list order whose collar pixel lies within the pick
// radius, each collar turned into pixels on its own.
int ByScan(const TMapClass& map, const std::vector<SLog>& holes, QPoint p) {
  const int r = int(std::trunc(map.ZoomFactor));
  for (std::size_t i = 0; i < holes.size(); ++i) {
    const double dx = map.WorldToScreen(holes[i].X, true) - p.x(), dy = map.WorldToScreen(holes[i].Y, false) - p.y();
    if (std::sqrt(dx * dx + dy * dy) <= r) return int(i);
  }
  return kNoHit;
}

// Every pixel around every collar (out to the radius and three more) and a
// sweep of the picture, each asked of the hit test and of the scan.
void ExpectSameAsScan(MapDoc& m, const char* what) {
  const TMapClass& map = m.doc.Map;
  const int reach = std::abs(int(std::trunc(map.ZoomFactor))) + 3;
  std::vector<QPoint> probes;
  for (const SLog& b : std::as_const(m.doc.Boreholes())) {
    const QPoint c(map.WorldToScreen(b.X, true), map.WorldToScreen(b.Y, false));
    for (int dy = -reach; dy <= reach; ++dy)
      for (int dx = -reach; dx <= reach; ++dx) probes.emplace_back(c.x() + dx, c.y() + dy);
  }
  for (int y = -20; y < 220; y += 7)
    for (int x = -20; x < 220; x += 5) probes.emplace_back(x, y);
  int hits = 0;
  for (const QPoint& p : probes) {
    const int wanted = ByScan(map, m.doc.Boreholes(), p);
    const int found = m.doc.BoreholeObjects.HitTest(p);
    if (found != wanted) {
      ADD_FAILURE() << what << ": at (" << p.x() << ", " << p.y() << ") the hit test found " << found
                    << ", the scan " << wanted;
      return;
    }
    if (found != kNoHit) {
      ++hits;
      EXPECT_EQ(m.doc.BoreholeObjects.HitIndex, found) << what;
    }
  }
  EXPECT_GT(hits, 0) << what << ": no probe met a borehole";
}

// Boreholes on both sides of cell edges (every 8 pixels), on top of one
// another, touching diagonally, left of and above the picture and far
// outside it; map units are pixels (y flipped about 200).
std::vector<SLog> Boreholes() {
  std::vector<SLog> holes;
  const double pixels[][2] = {{7, 7},     {8, 8},       {15, 16},   {16, 15},  {100, 100}, {100, 100}, {101, 101},
                              {102, 100}, {100, 100.6}, {0, 0},     {-1, -1},  {-9, 4},    {4, -9},    {199, 199},
                              {200, 200}, {64, 64},     {63.5, 64}, {-5000, 3}, {3, 90000}, {150, 20},  {151, 21}};
  int n = 0;
  for (const auto& p : pixels) holes.push_back(Hole(++n, p[0], 200.0 - p[1]));
  return holes;
}

} // namespace

TEST(MapBoreholeHit, TheHitTestFindsTheBoreholeAScanOfEveryBoreholeFinds) {
  struct Case {
    const char* what;
    double zoom;         // the pick radius is its whole part
    double unitsPerPixel;
    double minHor, minVert;
  } cases[] = {
      {"full view, radius 1", 1.0, 1.0, 0.0, 0.0},
      {"zoomed out, radius 0", 0.5, 1.0, 0.0, 0.0},
      {"radius 3", 3.7, 1.0, 0.0, 0.0},
      {"radius 9, over cell edges", 9.0, 1.0, 0.0, 0.0},
      {"radius 40, many cells", 40.0, 1.0, 0.0, 0.0},
      {"negative zoom: nothing is hit", -2.0, 1.0, 0.0, 0.0},
      {"half pixels per unit", 1.0, 0.5, 0.0, 0.0},
      {"three units a pixel, shifted", 2.0, 3.0, -37.25, 11.5},
      {"fractional units per pixel", 1.0, 0.37, 4.1, -2.9},
  };
  for (const Case& c : cases) {
    MapDoc m;
    m.doc.Map.ZoomFactor = c.zoom;
    m.doc.Map.UnitsPerPixel = c.unitsPerPixel;
    m.doc.Map.MinHor = c.minHor;
    m.doc.Map.MinVert = c.minVert;
    m.doc.Boreholes() = Boreholes();
    if (c.zoom < 0.0) {
      for (int y = 0; y < 200; y += 3)
        for (int x = 0; x < 200; x += 3) EXPECT_EQ(m.doc.BoreholeObjects.HitTest(QPoint(x, y)), kNoHit) << c.what;
      continue;
    }
    ExpectSameAsScan(m, c.what);
  }
}

TEST(MapBoreholeHit, OverlappingBoreholesGiveTheFirstOfTheList) {
  MapDoc m;
  m.doc.Boreholes() = {Hole(1, 10, 10), Hole(2, 100, 100), Hole(3, 100, 100), Hole(4, 101, 100)};
  EXPECT_EQ(m.doc.BoreholeObjects.HitTest(QPoint(100, 100)), 1);
  EXPECT_EQ(m.doc.BoreholeObjects.HitTest(QPoint(101, 100)), 1) << "within one pixel of the second";
  EXPECT_EQ(m.doc.BoreholeObjects.HitTest(QPoint(102, 100)), 3);
  m.doc.Boreholes().erase(m.doc.Boreholes().begin() + 1);
  EXPECT_EQ(m.doc.BoreholeObjects.HitTest(QPoint(100, 100)), 1) << "the third became the second";
}

TEST(MapBoreholeHit, AChangedListOrViewIsFoundAtOnce) {
  MapDoc m;
  m.doc.Boreholes() = Boreholes();
  ExpectSameAsScan(m, "as made");

  // A borehole moved in place, by index and through the last record.
  m.doc.Boreholes()[4].X = 30.0;
  m.doc.Boreholes().back().Y = 200.0 - 120.0;
  EXPECT_EQ(m.doc.BoreholeObjects.HitTest(QPoint(30, 100)), 4);
  ExpectSameAsScan(m, "moved in place");

  // The list emptied and filled again with as many records elsewhere (the
  // same storage and the same size).
  const std::size_t count = m.doc.Boreholes().size();
  m.doc.Boreholes().clear();
  for (std::size_t i = 0; i < count; ++i) m.doc.Boreholes().push_back(Hole(int(i), 5.0 + 9.0 * double(i), 50.0));
  EXPECT_EQ(m.doc.BoreholeObjects.HitTest(QPoint(14, 150)), 1);
  ExpectSameAsScan(m, "filled again");

  // Moved through an iterator of the list.
  for (SLog& b : m.doc.Boreholes()) b.Y += 20.0;
  EXPECT_EQ(m.doc.BoreholeObjects.HitTest(QPoint(14, 150)), kNoHit);
  ExpectSameAsScan(m, "moved by a loop");

  // Panned and zoomed.
  m.doc.Map.MinHor = -13.0;
  m.doc.Map.MinVert = 7.0;
  ExpectSameAsScan(m, "panned");
  m.doc.Map.UnitsPerPixel = 0.5;
  m.doc.Map.ZoomFactor = 2.0;
  ExpectSameAsScan(m, "zoomed");
  m.doc.Map.DrawRect = {10, 10, 190, 190};
  ExpectSameAsScan(m, "another drawing rectangle");
}
