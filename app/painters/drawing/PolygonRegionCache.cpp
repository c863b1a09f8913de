#include "drawing/PolygonRegionCache.h"

#include "Canvas.h"

#include <QHashFunctions>
#include <QPolygon>
#include <QRect>
#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <unordered_map>

namespace {

struct PointsHash {
  std::size_t operator()(const std::vector<QPoint>& points) const noexcept {
    return qHashBits(points.data(), points.size() * sizeof(QPoint));
  }
};

using Regions = std::unordered_map<std::vector<QPoint>, QRegion, PointsHash>;

struct Kept {
  Regions regions;     // made as plat::CreatePolygonRgn makes them
  Regions pixelsOnly;  // made by the row scan
  std::size_t points = 0;
};

// Room for the strata of many pages (8 MB of points).
constexpr std::size_t kMaxPoints = std::size_t(1) << 20;

Kept& KeptHere() {
  thread_local Kept kept;
  return kept;
}

// Corners farther out than this are left to Qt's own scan, whose integer
// steps are made for them.
constexpr int kScanLimit = 1 << 24;

// One edge of the polygon that is not level. On row top + k it crosses at
// top.x + ceil(k * dx / dy), kept as a floor and a remainder in dy-ths.
struct Edge {
  int top = 0;     // its first row
  int end = 0;     // the row below its last
  int floorX = 0;  // the floor of its x on the current row
  int step = 0;    // floor(dx / dy)
  int rem = 0;     // dx - step * dy, in [0, dy)
  int dy = 0;
  int frac = 0;    // the fraction of its x on the current row, in [0, dy)
  int winding = 0; // +1 going down, -1 going up
  int X() const { return floorX + (frac != 0 ? 1 : 0); }
};

struct Crossing {
  int x;
  int winding;
};

// The pixels inside the polygon, row by row: on each row the pixels from
// where the winding number (or the count of crossings) turns non-zero to
// where it turns zero again, the left end in, the right end out; rows with
// the same runs one below the other make one band of rectangles. These are
// the pixels of QRegion(QPolygon, rule). False when a corner lies too far out.
bool ScanRows(const std::vector<QPoint>& corners, Qt::FillRule rule, QRegion& region) {
  region = QRegion();
  const std::size_t count = corners.size();
  if (count < 3) return true;
  std::vector<Edge> edges;
  edges.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const QPoint& a = corners[i == 0 ? count - 1 : i - 1];
    const QPoint& b = corners[i];
    if (std::abs(b.x()) > kScanLimit || std::abs(b.y()) > kScanLimit) return false;
    if (a.y() == b.y()) continue;
    const bool down = a.y() < b.y();
    const QPoint& top = down ? a : b;
    const QPoint& bottom = down ? b : a;
    Edge e;
    e.top = top.y();
    e.end = bottom.y();
    e.dy = bottom.y() - top.y();
    const int dx = bottom.x() - top.x();
    e.step = dx / e.dy;
    e.rem = dx % e.dy;
    if (e.rem < 0) {
      --e.step;
      e.rem += e.dy;
    }
    e.floorX = top.x();
    e.winding = down ? 1 : -1;
    edges.push_back(e);
  }
  if (edges.empty()) return true;
  std::sort(edges.begin(), edges.end(), [](const Edge& l, const Edge& r) { return l.top < r.top; });
  int yEnd = edges.front().end;
  for (const Edge& e : edges) yEnd = std::max(yEnd, e.end);

  std::vector<Edge> active;
  std::vector<Crossing> crossings;
  std::vector<int> row, lastRow;  // a row's runs as [from, to) pairs
  std::vector<QRect> rects;
  std::size_t band = 0;           // the first rectangle of the last band
  std::size_t next = 0;
  for (int y = edges.front().top; y < yEnd; ++y) {
    if (active.empty() && next < edges.size() && edges[next].top > y) y = edges[next].top;
    for (; next < edges.size() && edges[next].top == y; ++next) active.push_back(edges[next]);
    crossings.clear();
    for (const Edge& e : active) crossings.push_back({e.X(), e.winding});
    std::sort(crossings.begin(), crossings.end(), [](const Crossing& l, const Crossing& r) { return l.x < r.x; });
    row.clear();
    int inside = 0;
    for (std::size_t k = 0; k < crossings.size();) {
      const int x = crossings[k].x;
      const bool was = inside != 0;
      for (; k < crossings.size() && crossings[k].x == x; ++k)
        inside = rule == Qt::WindingFill ? inside + crossings[k].winding : inside ^ 1;
      if (was != (inside != 0)) row.push_back(x);
    }
    if (!row.empty()) {
      if (!rects.empty() && row == lastRow && rects.back().bottom() == y - 1) {
        for (std::size_t k = band; k < rects.size(); ++k) rects[k].setBottom(y);
      } else {
        band = rects.size();
        for (std::size_t k = 0; k + 1 < row.size(); k += 2)
          rects.emplace_back(QPoint(row[k], y), QPoint(row[k + 1] - 1, y));
        lastRow.swap(row);
      }
    }
    // On to the next row; edges whose last row this was drop out.
    std::size_t kept = 0;
    for (Edge& e : active) {
      if (y + 1 >= e.end) continue;
      e.floorX += e.step;
      e.frac += e.rem;
      if (e.frac >= e.dy) {
        e.frac -= e.dy;
        ++e.floorX;
      }
      active[kept++] = e;
    }
    active.resize(kept);
  }
  region.setRects(rects.data(), int(rects.size()));
  return true;
}

QRegion QtRegion(const std::vector<QPoint>& polygon) {
  return plat::CreatePolygonRgn(QPolygon(polygon.begin(), polygon.end()), plat::WINDING);
}

} // namespace

QRegion TPolygonRegionCache::ScanPixels(const std::vector<QPoint>& polygon, Qt::FillRule rule) {
  QRegion region;
  if (!ScanRows(polygon, rule, region)) region = QRegion(QPolygon(polygon.begin(), polygon.end()), rule);
  return region;
}

QRegion TPolygonRegionCache::Region(const std::vector<QPoint>& polygon, bool pixelsOnly) {
  if (polygon.empty()) return QRegion();
  Kept& kept = KeptHere();
  Regions& regions = pixelsOnly ? kept.pixelsOnly : kept.regions;
  if (const auto it = regions.find(polygon); it != regions.end()) return it->second;
  if (kept.points + polygon.size() > kMaxPoints) Clear();
  const QRegion region = pixelsOnly ? ScanPixels(polygon, Qt::WindingFill) : QtRegion(polygon);
  regions.emplace(polygon, region);
  kept.points += polygon.size();
  return region;
}

void TPolygonRegionCache::Clear() {
  Kept& kept = KeptHere();
  kept.regions.clear();
  kept.pixelsOnly.clear();
  kept.points = 0;
}
