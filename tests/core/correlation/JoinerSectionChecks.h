#pragma once
// What a geologist checks in a generated section, as plain measurements:
// the polygons the strata cover (closed as the section draws them), the
// ground two strata both cover, boundaries that run back on themselves or
// below their partner, and lines above the ground line.
#include "JoinerTestSupport.h"

#include <QString>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <vector>

namespace joinertest {

// The polygon a stratum covers, closed as the section closes it: a layer's
// top line followed by its bottom line back, a stratum of one line (a
// lens's outline) by that line closed.
inline XY Outline(const StrataStruct& s) {
  if (s.Segments.empty()) return {};
  const TFullBoundary& g = s.Segments.front();
  XY polygon = Coordinates(g.Top.Points);
  const XY bottom = Coordinates(g.Bottom.Points);
  polygon.insert(polygon.end(), bottom.rbegin(), bottom.rend());
  return polygon;
}

// A line's elevation at x, when it reaches there (the first piece that
// holds x).
inline std::optional<double> At(const TLayerJoiner::MLine& line, double x) {
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    const MyPoint& a = line[i];
    const MyPoint& b = line[i + 1];
    if (a.X <= x && x <= b.X && a.X != b.X) return a.Y + (b.Y - a.Y) * (x - a.X) / (b.X - a.X);
  }
  if (line.size() == 1 && line.front().X == x) return line.front().Y;
  return std::nullopt;
}

using Interval = std::pair<double, double>;  // bottom, top

// The stretches of the vertical at x that the polygon covers (even-odd).
inline std::vector<Interval> Covered(const XY& polygon, double x) {
  std::vector<double> ys;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const auto& [x1, y1] = polygon[i];
    const auto& [x2, y2] = polygon[(i + 1) % polygon.size()];
    if ((x1 <= x && x < x2) || (x2 <= x && x < x1)) ys.push_back(y1 + (y2 - y1) * (x - x1) / (x2 - x1));
  }
  std::sort(ys.begin(), ys.end());
  std::vector<Interval> r;
  for (std::size_t i = 0; i + 1 < ys.size(); i += 2) r.push_back({ys[i], ys[i + 1]});
  return r;
}

// The length of the vertical at x that both polygons cover.
inline double CommonLength(const XY& a, const XY& b, double x) {
  const std::vector<Interval> ia = Covered(a, x);
  const std::vector<Interval> ib = Covered(b, x);
  double length = 0.0;
  for (const Interval& p : ia)
    for (const Interval& q : ib) length += std::max(0.0, std::min(p.second, q.second) - std::max(p.first, q.first));
  return length;
}

// The area both polygons cover. Between neighbouring corners and crossings
// of the two outlines the common length changes linearly with x, so the
// length halfway across each such strip times its width is exact.
inline double OverlapArea(const XY& a, const XY& b) {
  if (a.size() < 3 || b.size() < 3) return 0.0;
  const auto box = [](const XY& p) {
    double lo = p.front().first, hi = lo;
    for (const auto& [x, y] : p) lo = std::min(lo, x), hi = std::max(hi, x);
    return std::pair<double, double>{lo, hi};
  };
  const auto [aLo, aHi] = box(a);
  const auto [bLo, bHi] = box(b);
  const double lo = std::max(aLo, bLo);
  const double hi = std::min(aHi, bHi);
  if (lo >= hi) return 0.0;
  std::vector<double> xs{lo, hi};
  for (const XY* p : {&a, &b})
    for (const auto& [x, y] : *p)
      if (lo < x && x < hi) xs.push_back(x);
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto& [p1x, p1y] = a[i];
    const auto& [p2x, p2y] = a[(i + 1) % a.size()];
    for (std::size_t k = 0; k < b.size(); ++k) {
      const auto& [q1x, q1y] = b[k];
      const auto& [q2x, q2y] = b[(k + 1) % b.size()];
      const double rx = p2x - p1x, ry = p2y - p1y, sx = q2x - q1x, sy = q2y - q1y;
      const double d = rx * sy - ry * sx;
      if (d == 0.0) continue;
      const double t = ((q1x - p1x) * sy - (q1y - p1y) * sx) / d;
      const double u = ((q1x - p1x) * ry - (q1y - p1y) * rx) / d;
      if (t > 0.0 && t < 1.0 && u > 0.0 && u < 1.0) {
        const double x = p1x + t * rx;
        if (lo < x && x < hi) xs.push_back(x);
      }
    }
  }
  std::sort(xs.begin(), xs.end());
  xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
  double area = 0.0;
  for (std::size_t i = 0; i + 1 < xs.size(); ++i)
    area += CommonLength(a, b, 0.5 * (xs[i] + xs[i + 1])) * (xs[i + 1] - xs[i]);
  return area;
}

// A generated section: its strata (the ground surface last), the joiner's
// boreholes and the error boxes the run showed.
struct Generated {
  std::vector<StrataStruct> strata;
  std::vector<TLayerJoiner::Borehole> boreholes;
  QStringList boxes;
};

// The strata generated over the section area from `left` to `right`, `top`
// to `bottom`, with crossing sections as extra boreholes.
inline Generated Generate(std::vector<hole> holes, float left, float right, float top, float bottom,
                          std::vector<SInterSectingXSection> crossings = {}) {
  ErrorBoxes recorder;
  TLayerJoiner j = Joiner(std::move(holes), left, right, top, bottom);
  if (!crossings.empty()) j.AddIntersectionBoreholes(std::move(crossings));
  j.GenerateStrata();
  Generated r;
  j.CopyStrataTo(r.strata);
  r.boreholes = j.Boreholes;
  r.boxes = recorder.texts;
  return r;
}

// Everything wrong with a generated section (its strata, the ground surface
// last, over the section area from `left` to `right`), one text each:
// strata that cover the same ground (more than `area`), boundary lines that
// run back on themselves, a layer's top line below its bottom line, and
// lines above the ground line (both by more than `height`).
inline QStringList SectionFaults(const std::vector<StrataStruct>& strata, double left, double right,
                                 double area = 1e-3, double height = 1e-3) {
  QStringList faults;
  if (strata.empty() || strata.back().StrataType != StrataStruct::GroundSurface ||
      strata.back().Segments.empty()) {
    faults << QStringLiteral("no ground surface last");
    return faults;
  }
  const TLayerJoiner::MLine& ground = strata.back().Segments.front().Bottom.Points;
  if (ground.size() < 2 || ground.front().X != left || ground.back().X != right) {
    faults << QStringLiteral("the ground line does not run from edge to edge");
    return faults;
  }
  const auto name = [](const StrataStruct& s) { return s.StrataName; };
  std::vector<XY> outlines;
  for (std::size_t s = 0; s + 1 < strata.size(); ++s) {
    const StrataStruct& stratum = strata[s];
    outlines.push_back(Outline(stratum));
    if (stratum.Segments.size() != 1) {
      faults << name(stratum) + QStringLiteral(": not one segment");
      continue;
    }
    const TFullBoundary& g = stratum.Segments.front();
    const bool layer = stratum.StrataType == StrataStruct::Layer;
    for (const TLayerJoiner::MLine* line : {&g.Top.Points, &g.Bottom.Points}) {
      // Layers' lines run left to right (a point worked out where two lines
      // meet may lie a rounding error back).
      if (layer)
        for (std::size_t i = 0; i + 1 < line->size(); ++i)
          if ((*line)[i + 1].X < (*line)[i].X - height) {
            faults << name(stratum) + QStringLiteral(": a boundary runs back at %1").arg((*line)[i].X);
            break;
          }
      // Nowhere above the ground line: at its own points and at the
      // ground's corners along each of its pieces.
      bool above = false;
      for (std::size_t i = 0; i < line->size() && !above; ++i) {
        const MyPoint& p = (*line)[i];
        const MyPoint& q = (*line)[std::min(i + 1, line->size() - 1)];
        std::vector<double> xs{p.X};
        for (const MyPoint& c : ground)
          if (std::min(p.X, q.X) < c.X && c.X < std::max(p.X, q.X)) xs.push_back(c.X);
        for (const double x : xs) {
          const double y = p.X == q.X ? p.Y : p.Y + (q.Y - p.Y) * (x - p.X) / (q.X - p.X);
          const std::optional<double> top = At(ground, x);
          if (!top || y > *top + height) {
            faults << name(stratum) + QStringLiteral(": above the ground line at %1").arg(x);
            above = true;
            break;
          }
        }
      }
    }
    // A layer's top line never runs below its bottom line.
    if (layer) {
      std::set<double> xs;
      for (const TLayerJoiner::MLine* line : {&g.Top.Points, &g.Bottom.Points})
        for (const MyPoint& p : *line) xs.insert(p.X);
      for (const double x : xs) {
        const auto top = At(g.Top.Points, x);
        const auto bottom = At(g.Bottom.Points, x);
        if (top && bottom && *top < *bottom - height) {
          faults << name(stratum) + QStringLiteral(": top line below the bottom line at %1").arg(x);
          break;
        }
      }
    }
  }
  for (std::size_t i = 0; i < outlines.size(); ++i)
    for (std::size_t k = i + 1; k < outlines.size(); ++k) {
      const double common = OverlapArea(outlines[i], outlines[k]);
      if (common > area)
        faults << QStringLiteral("%1 and %2 overlap (%3)").arg(name(strata[i]), name(strata[k])).arg(common);
    }
  return faults;
}

} // namespace joinertest
