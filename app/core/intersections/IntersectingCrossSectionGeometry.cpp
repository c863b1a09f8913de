// Where the other sections' paths cross the open section's path, and where
// each crossing lies along both paths.
#include "intersections/IntersectingCrossSectionClass.h"

#include "Database.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace {

// Paths of this many points or more are never searched.
constexpr std::size_t kMaxPathPoints = 30000;

// The segment test works in double precision on the points' single
// precision coordinates; only its result point is rounded to single
// precision. (At map coordinates of some hundred thousand, or along the
// long vertical lines the strata are cut with, single precision would put
// the crossing off by a good part of a unit.)
struct P3 {
  double x = 0.0, y = 0.0, z = 0.0;
};
P3 Of(const SVector& v) { return {double(v.x), double(v.y), double(v.z)}; }
double Cross(const P3& a, const P3& b) { return a.x * b.y - a.y * b.x; }
double Dot(const P3& a, const P3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
P3 Minus(const P3& a, const P3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
SVector Along(const P3& p, const P3& d, double t) {
  SVector q;
  q.x = float(p.x + t * d.x);
  q.y = float(p.y + t * d.y);
  q.z = float(p.z + t * d.z);
  return q;
}

bool SameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// One crossing found twice: a crossing at a vertex of either path is met on
// both segments that end there.
bool SameCrossing(const SInterSectingXSection& a, const SInterSectingXSection& b) {
  constexpr float kTolerance = 0.05f;
  return SameName(a.IntXSection, b.IntXSection) && std::fabs(a.X - b.X) <= kTolerance &&
         std::fabs(a.Y - b.Y) <= kTolerance && std::fabs(a.XCoord - b.XCoord) <= kTolerance &&
         std::fabs(a.IntXCoord - b.IntXCoord) <= kTolerance;
}

// The crossings kept so far, found again by their map point: a crossing
// is compared only with those in its own and the neighbouring cells, which
// hold every crossing near enough to be the same.
class TKnownCrossings {
public:
  TKnownCrossings(const std::vector<SInterSectingXSection>& kept, std::size_t& comparisons)
      : kept_(kept), comparisons_(comparisons) {}

  bool Known(const SInterSectingXSection& r) const {
    // A point off the number line is never the same as another.
    if (!std::isfinite(r.X) || !std::isfinite(r.Y)) return false;
    const Cell c = CellOf(r);
    for (long long dx = -1; dx <= 1; ++dx)
      for (long long dy = -1; dy <= 1; ++dy) {
        const auto it = cells_.find(Key(c.x + dx, c.y + dy));
        if (it == cells_.end()) continue;
        for (const std::size_t i : it->second) {
          ++comparisons_;
          if (SameCrossing(kept_[i], r)) return true;
        }
      }
    return false;
  }
  // The crossing at `index` of the kept list.
  void Add(std::size_t index) {
    const SInterSectingXSection& r = kept_[index];
    if (!std::isfinite(r.X) || !std::isfinite(r.Y)) return;
    const Cell c = CellOf(r);
    cells_[Key(c.x, c.y)].push_back(index);
  }

private:
  struct Cell {
    long long x, y;
  };
  // Cells twice as wide as the distance within which two crossings are the
  // same; far out, every point shares the outermost cell.
  static long long Axis(float v) {
    const double c = std::floor(double(v) / 0.1);
    constexpr double kFar = 1.0e15;
    return (long long)std::clamp(c, -kFar, kFar);
  }
  static Cell CellOf(const SInterSectingXSection& r) { return {Axis(r.X), Axis(r.Y)}; }
  static std::pair<long long, long long> Key(long long x, long long y) { return {x, y}; }

  const std::vector<SInterSectingXSection>& kept_;
  std::size_t& comparisons_;
  std::map<std::pair<long long, long long>, std::vector<std::size_t>> cells_;
};

} // namespace

std::vector<double> TIntersectingCrossSectionClass::PathLengths(const std::vector<MyPoint>& path) {
  // Summed in the order LineLength sums them: each is LineLength of its point.
  std::vector<double> lengths(path.size(), 0.0);
  double length = 0.0;
  for (std::size_t i = 1; i < path.size(); ++i) {
    const double dx = path[i].X - path[i - 1].X;
    const double dy = path[i].Y - path[i - 1].Y;
    length += std::sqrt(dx * dx + dy * dy);
    lengths[i] = length;
  }
  return lengths;
}

void TIntersectingCrossSectionClass::DetermineIntersectingCrossSections() {
  Crossings.clear();
  sectionLengths_ = PathLengths(SectionPath);
  try {
    if (Paths.size() < 2) return;
    const auto own = std::find_if(Paths.begin(), Paths.end(),
                                  [this](const SXPathLine& p) { return SameName(p.NameID, NameID); });
    if (own == Paths.end() || own->Points.size() < 2 || own->Points.size() >= kMaxPathPoints) return;
    const std::vector<SVector> ownPoints = own->Points;
    TKnownCrossings known(Crossings, work_.CrossingComparisons);
    for (std::size_t k = 0; k + 1 < ownPoints.size(); ++k) {
      for (const SXPathLine& other : Paths) {
        // The open section's own path (under any letter case) never crosses itself.
        if (SameName(other.NameID, NameID)) continue;
        const std::size_t n = other.Points.size();
        if (n < 2 || n >= kMaxPathPoints) continue;
        for (std::size_t m = 0; m + 1 < n; ++m) {
          SVector out;
          ++work_.SegmentTests;
          if (LinesIntersect(ownPoints[k], ownPoints[k + 1], other.Points[m], other.Points[m + 1], out) != 1)
            continue;
          SInterSectingXSection r;
          r.ShowXSection = true;
          r.IntXSection = other.NameID;
          r.X = out.x;
          r.Y = out.y;
          r.Z = out.z;
          // Measured on the segments the crossing was found on.
          r.XCoord = DetermineCurrentXCoord(int(k), double(out.x), double(out.y));
          r.IntXCoord = DetermineIntersectXCoord(other.NameID, int(m), double(out.x), double(out.y));
          if (known.Known(r)) continue;
          Crossings.push_back(std::move(r));
          known.Add(Crossings.size() - 1);
        }
      }
    }
  } catch (const std::exception& e) {
    ReportFailure(QStringLiteral("Error in DetermineIntersectingCrossSections() method. "), e);
  }
}

int TIntersectingCrossSectionClass::LinesIntersect(SVector P1v, SVector P2v, SVector Q1v, SVector Q2v,
                                                   SVector& out) {
  try {
    const P3 P1 = Of(P1v), P2 = Of(P2v), Q1 = Of(Q1v), Q2 = Of(Q2v);
    const P3 r = Minus(P2, P1);
    const P3 s = Minus(Q2, Q1);
    const P3 w = Minus(P1, Q1);
    const double den = Cross(r, s);
    if (std::fabs(den) >= 1.0e-8) {
      const double t = Cross(s, w) / den;
      if (t < 0.0 || t > 1.0) return 0;
      const double u = Cross(r, w) / den;
      if (u < 0.0 || u > 1.0) return 0;
      out = Along(P1, r, t);
      return 1;
    }
    // Parallel: only segments on one line meet.
    if (Cross(r, w) != 0.0 || Cross(s, w) != 0.0) return 0;
    const double rr = Dot(r, r);
    const double ss = Dot(s, s);
    if (rr == 0.0 && ss == 0.0) {
      if (P1.x == Q1.x && P1.y == Q1.y && P1.z == Q1.z) {
        out = P1v;
        return 1;
      }
      return 0;
    }
    if (rr == 0.0) {
      if (!PointOnSegment(P1v, Q1v, Q2v)) return 0;
      out = P1v;
      return 1;
    }
    if (ss == 0.0) {
      if (!PointOnSegment(Q1v, P1v, P2v)) return 0;
      out = Q1v;
      return 1;
    }
    double t0, t1;
    if (s.x != 0.0) {
      t0 = (P1.x - Q1.x) / s.x;
      t1 = (P2.x - Q1.x) / s.x;
    } else {
      t0 = (P1.y - Q1.y) / s.y;
      t1 = (P2.y - Q1.y) / s.y;
    }
    if (t0 > t1) std::swap(t0, t1);
    if (t0 > 1.0 || t1 < 0.0) return 0;
    const double a = std::max(t0, 0.0);
    const double b = std::min(t1, 1.0);
    out = Along(Q1, s, a);
    return a != b ? 2 : 1;
  } catch (const std::exception& e) {
    ReportFailure(QStringLiteral("Error in LinesIntersect() method. "), e);
    return 0;
  }
}

bool TIntersectingCrossSectionClass::PointOnSegment(SVector A, SVector E1, SVector E2) {
  if (E1.x == E2.x) return (E1.y <= A.y && A.y <= E2.y) || (E1.y >= A.y && A.y >= E2.y);
  return (E1.x <= A.x && A.x <= E2.x) || (E1.x >= A.x && A.x >= E2.x);
}

double TIntersectingCrossSectionClass::LineLength(int n, const std::vector<MyPoint>& path) {
  if (path.empty()) return 0.0;
  if (n < 0 || n >= int(path.size())) n = int(path.size()) - 1;
  double length = 0.0;
  for (int i = 1; i <= n; ++i) {
    const double dx = path[std::size_t(i)].X - path[std::size_t(i) - 1].X;
    const double dy = path[std::size_t(i)].Y - path[std::size_t(i) - 1].Y;
    length += std::sqrt(dx * dx + dy * dy);
  }
  return length;
}

namespace {

// The distance along a path to the map point (x, y) on `segment`, from the
// distance along the path to the segment's start.
double Along(const std::vector<MyPoint>& path, double base, int segment, double x, double y) {
  const MyPoint& a = path[std::size_t(segment)];
  const MyPoint& b = path[std::size_t(segment) + 1];
  const double dx = b.X - a.X;
  const double dy = b.Y - a.Y;
  const double l2 = dx * dx + dy * dy;
  // A segment of no length: the distance to its start.
  if (l2 <= 0.0) return base;
  return base + ((x - a.X) * dx + (y - a.Y) * dy) / l2 * std::sqrt(l2);
}

} // namespace

double TIntersectingCrossSectionClass::DistanceOnSegment(const std::vector<MyPoint>& path, int segment, double x,
                                                         double y) {
  if (segment < 0 || std::size_t(segment) + 1 >= path.size()) return 0.0;
  return Along(path, LineLength(segment, path), segment, x, y);
}

double TIntersectingCrossSectionClass::DistanceOnSegment(const std::vector<MyPoint>& path,
                                                         const std::vector<double>& lengths, int segment, double x,
                                                         double y) {
  if (segment < 0 || std::size_t(segment) + 1 >= path.size()) return 0.0;
  if (lengths.size() != path.size()) return DistanceOnSegment(path, segment, x, y);
  return Along(path, lengths[std::size_t(segment)], segment, x, y);
}

float TIntersectingCrossSectionClass::DetermineCurrentXCoord(int segment, double x, double y) const {
  try {
    return float(DistanceOnSegment(SectionPath, sectionLengths_, segment, x, y));
  } catch (const std::exception& e) {
    ReportFailure(QStringLiteral("Error in DetermineCurrentXCoord method. "), e);
    return 0.0f;
  }
}

float TIntersectingCrossSectionClass::DetermineIntersectXCoord(const QString& name, int segment, double x,
                                                                double y) {
  try {
    const QString key = name.toCaseFolded();
    auto it = storedPaths_.find(key);
    if (it == storedPaths_.end()) {
      // A path not read with the others: its rows in Index order.
      std::vector<MyPoint> points;
      if (DataDB) {
        plat::Query path(DataDB.get(), "SELECT * FROM XPath WHERE NameID = :NameParam ORDER BY [Index], rowid");
        path.SetParam("NameParam", name);
        path.Open();
        for (path.First(); !path.Eof(); path.Next()) {
          MyPoint p;
          p.X = path.AsFloat("X-Coord");
          p.Y = path.AsFloat("Y-Coord");
          points.push_back(p);
        }
      }
      it = storedPaths_.emplace(key, std::move(points)).first;
    }
    if (it->second.size() < 2) return 0.0f;
    auto lengths = storedLengths_.find(key);
    if (lengths == storedLengths_.end() || lengths->second.size() != it->second.size())
      lengths = storedLengths_.insert_or_assign(key, PathLengths(it->second)).first;
    return float(DistanceOnSegment(it->second, lengths->second, segment, x, y));
  } catch (const std::exception& e) {
    ReportFailure(QStringLiteral("Error in DetermineIntersectXCoord method. "), e);
    return 0.0f;
  }
}
