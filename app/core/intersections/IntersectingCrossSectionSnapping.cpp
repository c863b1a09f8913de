// Snapped boundary lines of crossing sections: a stored line holds only its
// own points; where its points lie on another stratum's line, the stretch
// along that line is copied in, so that the line can be cut at a crossing.
#include "intersections/IntersectingCrossSectionClass.h"

#include "strata/BSpline.h"
#include "strata/Numbers.h"

#include <algorithm>
#include <cmath>

namespace {

// The point of the curve-fitted snapped-to line nearest to `p`. A line
// without a point in reach (none, coordinates far out or not numbers) cannot
// be followed.
MyPoint NearestCurvePoint(const MLine& fitted, const MyPoint& p) {
  const int i = TIntersectingCrossSectionClass::FindClosestPoint(float(p.X), float(p.Y), fitted);
  if (i < 0 || i >= int(fitted.size()))
    throw TIntersectingCrossSectionClass::EUnreachableLine(
        QStringLiteral("No point of the line \"%1\" lies near (%2, %3).")
            .arg(p.Snap.SnappedToName)
            .arg(p.X)
            .arg(p.Y)
            .toStdString());
  return fitted[std::size_t(i)];
}

class LineSnapper {
public:
  LineSnapper(MLine& line, const TStrataList& strata) : line_(line), strata_(strata), original_(line) {}

  // Closing (a lens whose two points lie on one line, or two neighbouring
  // points on one line): the outline is closed along that line between the
  // two points.
  void Close(const MyPoint& a, const MyPoint& b) {
    const MLine found = TIntersectingCrossSectionClass::GetSnappedLine(a.Snap.SnappedToName, a.Snap.SnappedToType,
                                                                       strata_);
    if (found.empty()) return;
    const MLine fitted = TIntersectingCrossSectionClass::CurveFitLine(found, 4, 2, false);
    const MyPoint pA = NearestCurvePoint(fitted, a);
    const MyPoint pB = NearestCurvePoint(fitted, b);
    line_.insert(line_.begin(), pA);
    // Each pair is closed once, with a closing of its own.
    MLine closing;
    const double lo = std::min(pA.X, pB.X);
    const double hi = std::max(pA.X, pB.X);
    for (const MyPoint& p : found)
      if (p.X > lo && p.X < hi) closing.push_back(p);
    closing.push_back(pB);
    closing.push_back(pA);
    closing = TIntersectingCrossSectionClass::SortLineByX(closing, pA.X < pB.X ? QStringLiteral("DESC")
                                                                                : QStringLiteral("ASC"));
    line_.insert(line_.end(), closing.begin(), closing.end());
  }

  // Extension of a line that starts (atStart) or ends on another line,
  // along that line to the outside. False when the snapped-to line is not
  // in the list.
  bool Extend(const MyPoint& s, bool atStart) {
    const MLine found = TIntersectingCrossSectionClass::GetSnappedLine(s.Snap.SnappedToName, s.Snap.SnappedToType,
                                                                       strata_);
    if (found.empty()) return false;
    const MLine fitted = TIntersectingCrossSectionClass::CurveFitLine(found, 4, 2, false);
    const MyPoint p = NearestCurvePoint(fitted, s);
    const MyPoint& first = original_.front();
    const MyPoint& last = original_.back();
    // The side the line runs away from: left (0) or right (1).
    const int side = atStart ? (first.X < last.X ? 0 : 1) : (last.X > first.X ? 1 : 0);
    MLine extension;
    for (const MyPoint& q : found)
      if (side == 0 ? q.X < p.X : q.X > p.X) extension.push_back(q);
    if (side == 0)
      line_.insert(line_.begin(), extension.begin(), extension.end());
    else
      line_.insert(line_.end(), extension.begin(), extension.end());
    return true;
  }

  // Two neighbouring points on two different lines: the nearest points of
  // both lines go in front of the line.
  void TwoLines(const MyPoint& a, const MyPoint& b) {
    const MLine foundA = TIntersectingCrossSectionClass::GetSnappedLine(a.Snap.SnappedToName, a.Snap.SnappedToType,
                                                                        strata_);
    const MLine foundB = TIntersectingCrossSectionClass::GetSnappedLine(b.Snap.SnappedToName, b.Snap.SnappedToType,
                                                                        strata_);
    if (foundA.empty() || foundB.empty()) return;
    const MyPoint pA = NearestCurvePoint(TIntersectingCrossSectionClass::CurveFitLine(foundA, 4, 2, false), a);
    const MyPoint pB = NearestCurvePoint(TIntersectingCrossSectionClass::CurveFitLine(foundB, 4, 2, false), b);
    line_.insert(line_.begin(), pA);
    line_.insert(line_.begin(), pB);
  }

  const MLine& Original() const { return original_; }

private:
  MLine& line_;
  const TStrataList& strata_;
  const MLine original_;  // the line as given: the cases are decided on its points
};

} // namespace

void TIntersectingCrossSectionClass::SetSnappedStrata(MLine& line, const TStrataList& strata) {
  if (line.empty()) return;
  LineSnapper snapper(line, strata);
  const MLine& points = snapper.Original();
  const int last = int(points.size()) - 1;
  // Each stored point takes part in one case at most, whatever the cases put
  // in front of or behind the line.
  std::vector<bool> used(points.size(), false);
  const auto guarded = [](const QString& text, const auto& step) {
    try {
      return step();
    } catch (const EUnreachableLine&) {
      throw;
    } catch (const std::exception& e) {
      ReportFailure(text, e);
      return true;
    }
  };
  try {
    for (int k = 0; k <= last; ++k) {
      const MyPoint& p = points[std::size_t(k)];
      if (used[std::size_t(k)] || !p.Snapped) continue;
      const MyPoint& end = points[std::size_t(last)];
      if (k == 0 && end.Snapped && !used[std::size_t(last)] && p.Snap == end.Snap) {
        used[0] = used[std::size_t(last)] = true;
        guarded(QStringLiteral("Error in SetSnappedStrata() method. Section 1"), [&] {
          snapper.Close(p, end);
          return true;
        });
        continue;
      }
      if (k == 0) {
        used[0] = true;
        if (!guarded(QStringLiteral("Error in SetSnappedStrata() method. Section 2"),
                     [&] { return snapper.Extend(p, true); }))
          return;
        continue;
      }
      if (k == last) {
        used[std::size_t(last)] = true;
        if (!guarded(QStringLiteral("Error in SetSnappedStrata() method. Section 3"),
                     [&] { return snapper.Extend(p, false); }))
          return;
        continue;
      }
      const MyPoint& next = points[std::size_t(k) + 1];
      if (!next.Snapped || used[std::size_t(k) + 1]) continue;
      used[std::size_t(k)] = used[std::size_t(k) + 1] = true;
      if (p.Snap == next.Snap)
        snapper.Close(p, next);
      else
        snapper.TwoLines(p, next);
    }
  } catch (const EUnreachableLine&) {
    throw;
  } catch (const std::exception& e) {
    ReportFailure(QStringLiteral("Error in SetSnappedStrata(MLine& line, TStrataList Strata) method. "), e);
  }
}

MLine TIntersectingCrossSectionClass::GetSnappedLine(const QString& name, BoundaryType type,
                                                     const TStrataList& strata) {
  for (const StrataStruct& s : strata) {
    if (!SameStrataName(s.StrataName, name)) continue;
    // The first stratum of that name; a stratum without segments has no line.
    if (s.Segments.empty()) return {};
    const TFullBoundary& g = s.Segments.front();
    return type == BoundaryType::Top ? g.Top.Points : g.Bottom.Points;
  }
  return {};
}

MLine TIntersectingCrossSectionClass::CurveFitLine(const MLine& line, int /*first*/, int second, bool flag) {
  if (line.empty()) return {};
  strata::PixelLine pixels;
  pixels.reserve(line.size());
  for (const MyPoint& p : line) pixels.emplace_back(strata::TruncToInt(p.X), strata::TruncToInt(p.Y));
  const strata::PixelLine fitted = strata::BSplineFit(pixels, second, flag);
  MLine out;
  out.reserve(fitted.size());
  for (const QPoint& q : fitted) {
    MyPoint p;
    p.X = q.x();
    p.Y = q.y();
    out.push_back(p);
  }
  return out;
}

int TIntersectingCrossSectionClass::FindClosestPoint(float x, float y, const MLine& line) {
  float best = 100000000.0f;
  int index = 99999;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const double dx = double(x) - line[i].X;
    const double dy = double(y) - line[i].Y;
    const float d = float(std::sqrt(dx * dx + dy * dy));
    if (d < best) {
      best = d;
      index = int(i);
    }
  }
  return index;
}

MLine TIntersectingCrossSectionClass::SortLineByX(MLine line, const QString& order) {
  if (line.size() < 2) return line;
  for (std::size_t e = line.size() - 1; e >= 1; --e) {
    float highest = float(line[0].X);
    std::size_t at = 0;
    for (std::size_t i = 1; i <= e; ++i)
      if (line[i].X > double(highest)) {
        highest = float(line[i].X);
        at = i;
      }
    SwapPoints(line[e], line[at]);
  }
  if (order == QLatin1String("DESC")) std::reverse(line.begin(), line.end());
  return line;
}

void TIntersectingCrossSectionClass::SwapPoints(MyPoint& a, MyPoint& b) { std::swap(a, b); }
