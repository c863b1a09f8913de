#include "BoreholeHitGrid.h"

#include "MapClass.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace mapwerk {

namespace {

std::int64_t CellOf(std::int64_t pixel) {
  const std::int64_t c = TBoreholeHitGrid::kCell;
  return pixel >= 0 ? pixel / c : -((-pixel + c - 1) / c);
}

// Cells ordered by row, then column; the sign bit flipped keeps the order
// of negative cells.
std::uint64_t KeyOf(std::int64_t cx, std::int64_t cy) {
  return (std::uint64_t(std::uint32_t(std::int32_t(cy)) ^ 0x80000000u) << 32) |
         (std::uint32_t(std::int32_t(cx)) ^ 0x80000000u);
}

} // namespace

void TBoreholeHitGrid::Update(const TBoreholeList& list, const TMapClass& map) {
  const Source now{&list,         list.data(),   list.size(),         list.Writes(),
                   map.MinHor,    map.MinVert,   map.UnitsPerPixel,   map.DrawRect.Left,
                   map.DrawRect.Bottom};
  if (made_ && now == source_) return;
  collars_.clear();
  cells_.clear();
  collars_.reserve(list.size());
  cells_.reserve(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    const QPoint p(map.WorldToScreen(list[i].X, true), map.WorldToScreen(list[i].Y, false));
    collars_.push_back(p);
    cells_.emplace_back(KeyOf(CellOf(p.x()), CellOf(p.y())), int(i));
  }
  std::sort(cells_.begin(), cells_.end());
  source_ = now;
  made_ = true;
}

bool TBoreholeHitGrid::Within(QPoint collar, QPoint point, int radius) {
  const double dx = collar.x() - point.x(), dy = collar.y() - point.y();
  return std::sqrt(dx * dx + dy * dy) <= radius;
}

int TBoreholeHitGrid::FirstWithinByScan(QPoint point, int radius) const {
  if (radius < 0) return -1;
  for (std::size_t i = 0; i < collars_.size(); ++i)
    if (Within(collars_[i], point, radius)) return int(i);
  return -1;
}

int TBoreholeHitGrid::FirstWithin(QPoint point, int radius) const {
  if (radius < 0 || collars_.empty()) return -1;
  // Collars are whole pixels of 32 bits: the cells searched stay within theirs.
  const auto cell = [](std::int64_t pixel) {
    return CellOf(std::clamp<std::int64_t>(pixel, std::numeric_limits<std::int32_t>::min(),
                                           std::numeric_limits<std::int32_t>::max()));
  };
  const std::int64_t x0 = cell(std::int64_t(point.x()) - radius), x1 = cell(std::int64_t(point.x()) + radius);
  const std::int64_t y0 = cell(std::int64_t(point.y()) - radius), y1 = cell(std::int64_t(point.y()) + radius);
  // A radius that reaches over more cells than there are boreholes is
  // answered by looking at every borehole.
  if (double(x1 - x0 + 1) * double(y1 - y0 + 1) > double(collars_.size())) return FirstWithinByScan(point, radius);
  int best = -1;
  for (std::int64_t cy = y0; cy <= y1; ++cy) {
    const std::uint64_t last = KeyOf(x1, cy);
    auto it = std::lower_bound(cells_.begin(), cells_.end(), std::make_pair(KeyOf(x0, cy), -1));
    for (; it != cells_.end() && it->first <= last; ++it) {
      if (best >= 0 && it->second >= best) continue; // a later borehole of this cell, or one after the best
      if (Within(collars_[std::size_t(it->second)], point, radius)) best = it->second;
    }
  }
  return best;
}

} // namespace mapwerk
