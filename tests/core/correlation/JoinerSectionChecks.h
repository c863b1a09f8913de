#pragma once
// What a geologist checks in a generated section, as plain measurements:
// the polygons the strata cover (closed as the section draws them), the
// ground two strata both cover, boundaries that run back on themselves or
// below their partner, lines above the ground line, and what the boreholes'
// logs contradict.
#include "JoinerTestSupport.h"

#include <QHash>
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

// ---- what the logs say ------------------------------------------------------

// A log layer has ground at its borehole when it is thicker than this; a row
// whose bottom is its top says the layer is missing there.
inline constexpr double kPresent = 1e-3;

// The lithologies of the logs and the order in which the logs put them: a
// lithology lies above another when one log has it higher, directly or
// through others. Interbedded lithologies lie above each other both ways,
// and the logs then say nothing of their order. A row whose bottom is its
// top (a layer missing there) lies below the layers that end at or above
// its depth and above those that begin at or below it.
class LogLithologies {
public:
  explicit LogLithologies(const std::vector<hole>& holes) {
    for (const hole& h : holes)
      for (const SLogLayer& l : h.LogLayers) {
        names_.insert(Key(l.StratumLibrary, l.StratumCode), l.Name.trimmed());
        if (!index_.contains(l.Name.trimmed())) index_.insert(l.Name.trimmed(), int(index_.size()));
      }
    const std::size_t n = std::size_t(index_.size());
    above_.assign(n, std::vector<bool>(n, false));
    for (const hole& h : holes) {
      std::vector<const SLogLayer*> layers = Present(h);
      for (std::size_t i = 0; i < layers.size(); ++i)
        for (std::size_t k = i + 1; k < layers.size(); ++k)
          above_[Index(layers[i]->Name)][Index(layers[k]->Name)] = true;
      for (const SLogLayer& zero : h.LogLayers) {
        if (zero.BottomDepth != zero.TopDepth) continue;
        for (const SLogLayer* l : layers) {
          if (l->BottomDepth <= zero.TopDepth + kPresent) above_[Index(l->Name)][Index(zero.Name)] = true;
          if (l->TopDepth >= zero.TopDepth - kPresent) above_[Index(zero.Name)][Index(l->Name)] = true;
        }
      }
    }
    for (std::size_t m = 0; m < n; ++m)
      for (std::size_t i = 0; i < n; ++i)
        if (above_[i][m])
          for (std::size_t k = 0; k < n; ++k)
            if (above_[m][k]) above_[i][k] = true;
  }
  // The layers of a log that have ground there, from the top down.
  static std::vector<const SLogLayer*> Present(const hole& h) {
    std::vector<const SLogLayer*> layers;
    for (const SLogLayer& l : h.LogLayers)
      if (l.BottomDepth - l.TopDepth > kPresent) layers.push_back(&l);
    std::stable_sort(layers.begin(), layers.end(),
                     [](const SLogLayer* a, const SLogLayer* b) { return a->TopDepth < b->TopDepth; });
    return layers;
  }
  // A stratum is of the lithology whose look it took.
  QString Of(const StrataStruct& s) const { return names_.value(Key(s.Library, s.Pattern), s.StrataName); }
  bool Above(const QString& upper, const QString& lower) const {
    if (!index_.contains(upper) || !index_.contains(lower)) return false;
    return above_[Index(upper)][Index(lower)];
  }
  // The logs put `upper` above `lower` and never below it.
  bool OnlyAbove(const QString& upper, const QString& lower) const {
    return Above(upper, lower) && !Above(lower, upper);
  }

private:
  static QString Key(const QString& library, int pattern) { return library + QLatin1Char('/') + QString::number(pattern); }
  std::size_t Index(const QString& name) const { return std::size_t(index_.value(name.trimmed())); }
  QHash<QString, QString> names_;
  QHash<QString, int> index_;
  std::vector<std::vector<bool>> above_;
};

// One stratum's ground on a vertical: its lithology and the stretch it covers.
struct Cover {
  QString lithology;
  QString name;
  Interval at;  // bottom, top
};

// The ground the generated strata (the ground surface apart) cover on the
// vertical at x, from the top down; stretches shorter than kPresent left out.
inline std::vector<Cover> CoverAt(const std::vector<StrataStruct>& strata, const LogLithologies& lithologies, double x) {
  std::vector<Cover> column;
  for (const StrataStruct& s : strata) {
    if (s.StrataType == StrataStruct::GroundSurface) continue;
    for (const Interval& i : Covered(Outline(s), x))
      if (i.second - i.first > kPresent) column.push_back({lithologies.Of(s), s.StrataName, i});
  }
  std::sort(column.begin(), column.end(), [](const Cover& a, const Cover& b) { return a.at.second > b.at.second; });
  return column;
}

// Everything in a generated section that the logs contradict, one text
// each, as a geologist finds it without drawing the section:
// - two lithologies, one above the other at a borehole or halfway between
//   two, in the order that the logs never show and do show the other way;
// - a stratum beneath a borehole's base whose lithology no log puts below
//   the lithology the borehole ended in (only a layer the borehole did not
//   reach runs on beneath it);
// - a logged interval drawn as another lithology, or not drawn at all.
inline QStringList LogFaults(const std::vector<StrataStruct>& strata, const std::vector<hole>& holes) {
  constexpr double kTolerance = 1e-3;
  const LogLithologies lithologies(holes);
  QStringList faults;
  std::vector<const hole*> along;
  for (const hole& h : holes) along.push_back(&h);
  std::stable_sort(along.begin(), along.end(), [](const hole* a, const hole* b) { return a->HorzCoor < b->HorzCoor; });
  std::vector<double> xs;
  for (std::size_t i = 0; i < along.size(); ++i) {
    xs.push_back(along[i]->HorzCoor);
    if (i + 1 < along.size()) xs.push_back(0.5 * (along[i]->HorzCoor + along[i + 1]->HorzCoor));
  }
  for (const double x : xs) {
    const std::vector<Cover> column = CoverAt(strata, lithologies, x);
    for (std::size_t i = 0; i < column.size(); ++i)
      for (std::size_t k = i + 1; k < column.size(); ++k)
        if (column[i].lithology != column[k].lithology &&
            lithologies.OnlyAbove(column[k].lithology, column[i].lithology))
          faults << QStringLiteral("%1 (%2) drawn above %3 (%4) at %5; the logs put %3 above %1")
                        .arg(column[i].lithology, column[i].name, column[k].lithology, column[k].name)
                        .arg(x);
  }
  for (const hole* h : along) {
    const std::vector<const SLogLayer*> layers = LogLithologies::Present(*h);
    if (layers.empty()) continue;
    const SLogLayer* last = *std::max_element(layers.begin(), layers.end(), [](const SLogLayer* a, const SLogLayer* b) {
      return a->BottomDepth < b->BottomDepth;
    });
    const double base = h->Elevation - last->BottomDepth;
    const std::vector<Cover> column = CoverAt(strata, lithologies, h->HorzCoor);
    for (const Cover& c : column)
      if (c.at.second <= base + kTolerance && c.lithology != last->Name.trimmed() &&
          !lithologies.Above(last->Name.trimmed(), c.lithology))
        faults << QStringLiteral("%1 (%2) drawn beneath %3, which ended in %4; no log puts %1 below %4")
                      .arg(c.lithology, c.name, h->BoreholeNumber, last->Name.trimmed());
    for (const SLogLayer* l : layers)
      for (const double share : {0.25, 0.5, 0.75}) {
        const double depth = l->TopDepth + share * (l->BottomDepth - l->TopDepth);
        const double y = h->Elevation - depth;
        bool drawn = false;
        for (const Cover& c : column) {
          if (c.at.first - kTolerance <= y && y <= c.at.second + kTolerance) drawn = true;
          if (!(c.at.first + kTolerance < y && y < c.at.second - kTolerance)) continue;
          if (c.lithology != l->Name.trimmed())
            faults << QStringLiteral("%1's %2 at depth %3 drawn as %4 (%5)")
                          .arg(h->BoreholeNumber, l->Name.trimmed())
                          .arg(depth)
                          .arg(c.lithology, c.name);
        }
        if (!drawn)
          faults << QStringLiteral("%1's %2 at depth %3 not drawn").arg(h->BoreholeNumber, l->Name.trimmed()).arg(depth);
      }
  }
  faults.removeDuplicates();
  return faults;
}

} // namespace joinertest
