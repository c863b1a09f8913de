// Lenses, and the outer points of top lines taken over from the bottom line
// of the stratum above: both look up the neighbour of a point on the other
// strata's lines.
#include "correlation/LayerJoiner.h"

#include <algorithm>
#include <optional>

namespace {

// The neighbour of the first point of `line` at p's place, toward `side`:
// nullopt when the line does not hold p, the marker when the neighbour is
// missing.
std::optional<MyPoint> NeighbourOn(const TLayerJoiner::MLine& line, bool side, const MyPoint& p) {
  for (std::size_t j = 0; j < line.size(); ++j) {
    if (line[j].X != p.X || line[j].Y != p.Y) continue;
    if (side) return j + 1 < line.size() ? line[j + 1] : TLayerJoiner::NoPointMarker();
    return j > 0 ? line[j - 1] : TLayerJoiner::NoPointMarker();
  }
  return std::nullopt;
}

} // namespace

MyPoint TLayerJoiner::GetPoint(QString name, bool side, MyPoint point) const {
  try {
    const QString own = TrimName(name);
    for (const int s : StrataToSearch(point)) {
      if (NewStrata[std::size_t(s)].StrataName == own) continue;
      const TFullBoundary* segment = FirstSegment(s);
      if (!segment) continue;
      if (auto found = NeighbourOn(segment->Top.Points, side, point)) return *found;
      if (auto found = NeighbourOn(segment->Bottom.Points, side, point)) return *found;
    }
  } catch (const std::exception& e) {
    ReportFailure(QStringLiteral("Error in GetPoint() method. "), e);
  }
  return NoPointMarker();
}

MyPoint TLayerJoiner::GetBottomPoint(QString name, bool side, MyPoint point) const {
  try {
    const QString own = TrimName(name);
    for (const int s : StrataToSearch(point)) {
      if (NewStrata[std::size_t(s)].StrataName == own) continue;
      const TFullBoundary* segment = FirstSegment(s);
      if (!segment) continue;
      if (auto found = NeighbourOn(segment->Bottom.Points, side, point)) return *found;
    }
  } catch (const std::exception& e) {
    ReportFailure(QStringLiteral("Error in GetBottomPoint method. "), e);
  }
  return NoPointMarker();
}

void TLayerJoiner::ConvertLayerToLense(QString name, TFullBoundary* segment) {
  try {
    if (!segment) return;
    MLine& top = segment->Top.Points;
    MLine& bottom = segment->Bottom.Points;
    // The tips: the neighbours beyond the ends of the bottom line on the
    // other strata's lines.
    // A lens already pinched out at an end (its lines meet there) needs no
    // tip at that end.
    const auto same = [](const MyPoint& a, const MyPoint& b) { return a.X == b.X && a.Y == b.Y; };
    const bool closedLeft = !top.empty() && !bottom.empty() && same(top.front(), bottom.front());
    const bool closedRight = !top.empty() && !bottom.empty() && same(top.back(), bottom.back());
    const MyPoint left = bottom.empty() || closedLeft ? NoPointMarker() : GetPoint(name, false, bottom.front());
    const MyPoint right = bottom.empty() || closedRight ? NoPointMarker() : GetPoint(name, true, bottom.back());
    const bool hasLeft = left.X != kNoValue;
    const bool hasRight = right.X != kNoValue;

    MLine outline;
    outline.reserve(top.size() + bottom.size() + 3);
    if (hasLeft) outline.push_back(left);
    outline.insert(outline.end(), top.begin(), top.end());
    if (hasRight) outline.push_back(right);
    outline.insert(outline.end(), bottom.rbegin() + (closedRight ? 1 : 0), bottom.rend());
    if (hasLeft) outline.push_back(left);

    bottom.clear();
    top.clear();
    top = std::move(outline);
  } catch (const std::exception& e) {
    ReportFailure(QStringLiteral("Error in ConvertLayerToLense method. "), e);
  }
}

void TLayerJoiner::AdjustTopBoundaryEdges(QString name, MLine* top) {
  if (!top) return;
  MLine& t = *top;
  const std::size_t n = t.size();
  if (n < 2) return;
  const std::size_t k = n >= 2 ? n - 2 : 0;
  const int lastBorehole = int(Boreholes.size()) - 1;
  const auto usable = [](const MyPoint& g) { return g.X != kNoValue && g.Y != kNoValue; };
  if (t[1].BoreholeIndex == 0) {
    const MyPoint g = GetBottomPoint(name, false, t[1]);
    if (usable(g)) t[0] = g;
  }
  if (t[k].BoreholeIndex == lastBorehole) {
    const MyPoint g = GetBottomPoint(name, true, t[k]);
    if (usable(g)) t[k + 1] = g;
  }
}
