// The kept stratum regions: the quick row scan gives the pixels of Qt's own
// polygon region for every shape, and the regions kept for other targets are
// Qt's own, rectangle for rectangle.
#include "drawing/PolygonRegionCache.h"

#include "Canvas.h"

#include <QPolygon>
#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

QRegion QtRegion(const std::vector<QPoint>& p, Qt::FillRule rule) {
  return QRegion(QPolygon(p.begin(), p.end()), rule);
}

void ExpectSamePixels(const std::vector<QPoint>& p, Qt::FillRule rule, const char* what) {
  const QRegion want = QtRegion(p, rule);
  const QRegion got = TPolygonRegionCache::ScanPixels(p, rule);
  EXPECT_TRUE(want.xored(got).isEmpty()) << what << ", " << p.size() << " corners, rule " << int(rule);
  EXPECT_EQ(want.boundingRect(), got.boundingRect()) << what;
}

// A stratum as the page draws it: a wavy top boundary left to right and a
// wavy bottom boundary back, over the width of a section.
std::vector<QPoint> Band(int corners, int width, int top, int bottom, double wave) {
  std::vector<QPoint> p;
  for (int i = 0; i <= corners; ++i)
    p.emplace_back(i * width / corners, top + int(std::lround(wave * std::sin(i * 0.37))));
  for (int i = corners; i >= 0; --i)
    p.emplace_back(i * width / corners, bottom + int(std::lround(wave * std::cos(i * 0.23))));
  return p;
}

} // namespace

TEST(PolygonRegionCache, RowScanSetsThePixelsOfQtsPolygonRegion) {
  // Shapes met on pages, and their edge cases.
  const std::vector<std::pair<const char*, std::vector<QPoint>>> shapes = {
      {"no corners", {}},
      {"two corners", {{0, 0}, {10, 10}}},
      {"a line", {{0, 0}, {5, 5}, {10, 10}}},
      {"level only", {{0, 3}, {9, 3}, {4, 3}}},
      {"rectangle", {{2, 3}, {40, 3}, {40, 30}, {2, 30}}},
      {"rectangle closed", {{2, 3}, {40, 3}, {40, 30}, {2, 30}, {2, 3}}},
      {"triangle", {{0, 0}, {100, 7}, {13, 61}}},
      {"bow tie", {{0, 0}, {50, 50}, {50, 0}, {0, 50}}},
      {"star", {{50, 0}, {79, 90}, {2, 35}, {98, 35}, {21, 90}}},
      {"twice round", {{0, 0}, {40, 0}, {40, 40}, {0, 40}, {0, 0}, {40, 0}, {40, 40}, {0, 40}}},
      {"spike", {{0, 0}, {300, 1}, {0, 2}}},
      {"negative", {{-500, -20}, {-10, -300}, {-3, -1}}},
      {"band", Band(240, 1500, 300, 520, 40)},
      {"thin band", Band(600, 1800, 100, 103, 2)},
      {"crossing band", Band(120, 900, 200, 210, 30)},
  };
  for (const auto& [what, p] : shapes)
    for (Qt::FillRule rule : {Qt::WindingFill, Qt::OddEvenFill}) ExpectSamePixels(p, rule, what);

  // Random shapes: few and many corners, small and large, with level and
  // upright edges and corners repeated.
  std::mt19937 random(42);
  for (int n = 0; n < 3000; ++n) {
    const int corners = 3 + int(random() % (n % 3 == 0 ? 40 : 8));
    const int size = n % 4 == 0 ? 700 : (n % 4 == 1 ? 9 : 80);
    std::vector<QPoint> p;
    for (int i = 0; i < corners; ++i) {
      QPoint c(int(random() % unsigned(2 * size)) - size / 2, int(random() % unsigned(2 * size)) - size / 2);
      if (!p.empty() && n % 5 == 0 && random() % 2) c.setY(p.back().y());
      if (!p.empty() && n % 7 == 0 && random() % 2) c.setX(p.back().x());
      if (!p.empty() && n % 11 == 0 && random() % 3 == 0) c = p.back();
      p.push_back(c);
    }
    for (Qt::FillRule rule : {Qt::WindingFill, Qt::OddEvenFill}) ExpectSamePixels(p, rule, "random");
    if (HasFailure()) return;
  }

  // Corners too far out for the scan's steps are left to Qt.
  const std::vector<QPoint> far = {{0, 0}, {40000000, 3}, {7, 50}};
  EXPECT_EQ(TPolygonRegionCache::ScanPixels(far, Qt::WindingFill), QtRegion(far, Qt::WindingFill));
}

TEST(PolygonRegionCache, KeepsQtsRegionForOtherTargetsAndTheScanForRasters) {
  TPolygonRegionCache::Clear();
  const std::vector<QPoint> band = Band(240, 1500, 300, 520, 40);
  const std::vector<QPoint> star = {{50, 0}, {79, 90}, {2, 35}, {98, 35}, {21, 90}};
  for (const std::vector<QPoint>& p : {band, star}) {
    const QRegion qt = plat::CreatePolygonRgn(QPolygon(p.begin(), p.end()), plat::WINDING);
    for (int pass = 0; pass < 2; ++pass) {  // made, then kept
      const QRegion exact = TPolygonRegionCache::Region(p);
      EXPECT_EQ(exact, qt);
      EXPECT_EQ(exact.rectCount(), qt.rectCount());
      EXPECT_TRUE(std::equal(exact.begin(), exact.end(), qt.begin(), qt.end()));
      const QRegion pixels = TPolygonRegionCache::Region(p, true);
      EXPECT_TRUE(pixels.xored(qt).isEmpty());
    }
  }
  EXPECT_TRUE(TPolygonRegionCache::Region({}, true).isEmpty());
  TPolygonRegionCache::Clear();
}
