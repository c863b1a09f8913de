#include "drawing/PolygonRegionCache.h"

#include "Canvas.h"

#include <QHashFunctions>
#include <QPolygon>
#include <cstddef>
#include <unordered_map>

namespace {

struct PointsHash {
  std::size_t operator()(const std::vector<QPoint>& points) const noexcept {
    return qHashBits(points.data(), points.size() * sizeof(QPoint));
  }
};

struct Kept {
  std::unordered_map<std::vector<QPoint>, QRegion, PointsHash> regions;
  std::size_t points = 0;
};

// Room for the strata of many pages (8 MB of points).
constexpr std::size_t kMaxPoints = std::size_t(1) << 20;

Kept& KeptHere() {
  thread_local Kept kept;
  return kept;
}

} // namespace

QRegion TPolygonRegionCache::Region(const std::vector<QPoint>& polygon) {
  if (polygon.empty()) return QRegion();
  Kept& kept = KeptHere();
  if (const auto it = kept.regions.find(polygon); it != kept.regions.end()) return it->second;
  if (kept.points + polygon.size() > kMaxPoints) Clear();
  const QRegion region = plat::CreatePolygonRgn(QPolygon(polygon.begin(), polygon.end()), plat::WINDING);
  kept.regions.emplace(polygon, region);
  kept.points += polygon.size();
  return region;
}

void TPolygonRegionCache::Clear() {
  Kept& kept = KeptHere();
  kept.regions.clear();
  kept.points = 0;
}
