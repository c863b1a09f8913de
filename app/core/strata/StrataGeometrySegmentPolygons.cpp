// One closed polygon in page pixels per stratum segment.
#include "strata/StrataGeometry.h"
#include "strata/Numbers.h"

#include <algorithm>
#include <cmath>

namespace strata {

namespace {

// Both points lie on the same line of another stratum.
bool SameLine(const MyPoint& a, const MyPoint& b) { return a.Snapped && b.Snapped && SameSnapLine(a.Snap, b.Snap); }

// One pass of polygon clipping against a half-plane given by an axis value.
// inside(p) tells whether p is kept; cut(a, b) gives the crossing of a..b.
template <typename Inside, typename Cut>
PixelLine ClipPass(const PixelLine& in, bool closed, Inside inside, Cut cut) {
  PixelLine out;
  const std::size_t n = in.size();
  if (n == 0)
    return out;
  out.reserve(n + 4);
  if (!closed) {
    // Open line: the outside stretches run along the border between where
    // the line leaves and where it comes back.
    for (std::size_t i = 0; i < n; ++i) {
      const QPoint cur = in[i];
      if (i > 0) {
        const QPoint prev = in[i - 1];
        if (inside(prev) != inside(cur))
          out.push_back(cut(prev, cur));
      }
      if (inside(cur))
        out.push_back(cur);
      else if (i == 0 || i == n - 1)
        out.push_back(cut(cur, cur));
    }
  } else {
    QPoint prev = in[n - 1];
    for (std::size_t i = 0; i < n; ++i) {
      const QPoint cur = in[i];
      const bool ci = inside(cur), pi = inside(prev);
      if (ci) {
        if (!pi)
          out.push_back(cut(prev, cur));
        out.push_back(cur);
      } else if (pi) {
        out.push_back(cut(prev, cur));
      }
      prev = cur;
    }
  }
  return out;
}

// The point of a..b at the given x (or y), the other coordinate rounded.
QPoint AtX(QPoint a, QPoint b, int x) {
  if (a.x() == b.x())
    return QPoint(x, a.y());
  const double t = (double(x) - a.x()) / (double(b.x()) - a.x());
  return QPoint(x, TruncToInt(std::round(a.y() + t * (double(b.y()) - a.y()))));
}
QPoint AtY(QPoint a, QPoint b, int y) {
  if (a.y() == b.y())
    return QPoint(a.x(), y);
  const double t = (double(y) - a.y()) / (double(b.y()) - a.y());
  return QPoint(TruncToInt(std::round(a.x() + t * (double(b.x()) - a.x()))), y);
}

// A line of very many points (a stored line of hundreds of thousands, or its
// fitted curve) keeps only the points that change what it covers: repeats
// go, and of a run of points on one pixel column or row only the first, the
// two ends of the run and the last stay. Lines of ordinary length are left
// as they are.
constexpr std::size_t kThinAbove = 20000;

template <typename Along, typename Across>
void ThinRuns(PixelLine& line, Along along, Across across) {
  PixelLine out;
  out.reserve(line.size());
  std::size_t i = 0;
  while (i < line.size()) {
    std::size_t j = i + 1;
    while (j < line.size() && along(line[j]) == along(line[i])) ++j;
    if (j - i <= 4) {
      out.insert(out.end(), line.begin() + std::ptrdiff_t(i), line.begin() + std::ptrdiff_t(j));
    } else {
      std::size_t lo = i, hi = i;
      for (std::size_t k = i; k < j; ++k) {
        if (across(line[k]) < across(line[lo])) lo = k;
        if (across(line[k]) > across(line[hi])) hi = k;
      }
      out.push_back(line[i]);
      for (std::size_t k : {std::min(lo, hi), std::max(lo, hi)})
        if (out.back() != line[k]) out.push_back(line[k]);
      if (out.back() != line[j - 1]) out.push_back(line[j - 1]);
    }
    i = j;
  }
  line = std::move(out);
}

void ThinLongLine(PixelLine& line) {
  if (line.size() <= kThinAbove)
    return;
  line.erase(std::unique(line.begin(), line.end()), line.end());
  ThinRuns(line, [](QPoint p) { return p.x(); }, [](QPoint p) { return p.y(); });
  ThinRuns(line, [](QPoint p) { return p.y(); }, [](QPoint p) { return p.x(); });
}

} // namespace

int TStrataGeometry::DrawableLimit() const {
  const TRect& page = PageRect();
  return std::max({MaxDrawable, 2 * page.Right, 2 * page.Bottom});
}

void TStrataGeometry::RemoveOutOfRangePoints(PixelLine& points, bool closed, int maxDrawable) {
  const auto inRange = [maxDrawable](QPoint p) {
    return p.x() >= MinDrawable && p.x() <= maxDrawable && p.y() >= MinDrawable && p.y() <= maxDrawable;
  };
  if (std::all_of(points.begin(), points.end(), inRange)) {
    ThinLongLine(points);
    return;
  }
  // Clamped end points of an open line keep their coordinate on the other axis.
  PixelLine p = ClipPass(points, closed, [](QPoint q) { return q.x() >= MinDrawable; },
                         [](QPoint a, QPoint b) { return a == b ? QPoint(MinDrawable, a.y()) : AtX(a, b, MinDrawable); });
  p = ClipPass(p, closed, [maxDrawable](QPoint q) { return q.x() <= maxDrawable; },
               [maxDrawable](QPoint a, QPoint b) { return a == b ? QPoint(maxDrawable, a.y()) : AtX(a, b, maxDrawable); });
  p = ClipPass(p, closed, [](QPoint q) { return q.y() >= MinDrawable; },
               [](QPoint a, QPoint b) { return a == b ? QPoint(a.x(), MinDrawable) : AtY(a, b, MinDrawable); });
  p = ClipPass(p, closed, [maxDrawable](QPoint q) { return q.y() <= maxDrawable; },
               [maxDrawable](QPoint a, QPoint b) { return a == b ? QPoint(a.x(), maxDrawable) : AtY(a, b, maxDrawable); });
  // Drop repeats the clipping made.
  p.erase(std::unique(p.begin(), p.end()), p.end());
  ThinLongLine(p);
  points = std::move(p);
}

PixelLine TStrataGeometry::ConvertAndCarry(const std::vector<MyPoint>& points, int order, bool* closable) const {
  int n = 0;
  PixelLine P = ConvertLine(points, n, true, order, false);
  if (closable)
    *closable = true;
  if (P.empty())
    return P;
  const bool firstSnapped = points.front().Snapped;
  const bool lastSnapped = points.back().Snapped;
  if (P.size() < 2) {
    // A single point has no neighbour to aim with: its free ends meet no edge.
    if (closable && (!firstSnapped || !lastSnapped))
      *closable = false;
    return P;
  }
  if (!firstSnapped) {
    const QPoint q = FindSnapPoint(P[0], P[1]);
    if (q != SnapNone)
      P[0] = q;
    else if (closable)
      *closable = false;
  }
  if (!lastSnapped) {
    const std::size_t m = P.size();
    const QPoint q = FindSnapPoint(P[m - 1], P[m - 2]);
    if (q != SnapNone)
      P[m - 1] = q;
    else if (closable)
      *closable = false;
  }
  return P;
}

PixelLine TStrataGeometry::ConvertLayer(StrataStruct& stratum, int g, PixelLine& top, PixelLine& bottom) {
  if (g < 0 || g >= int(stratum.Segments.size()))
    return {};
  const TFullBoundary& segment = stratum.Segments[std::size_t(g)];
  if (segment.Top.Points.empty() && segment.Bottom.Points.empty())
    return {};
  if (segment.Top.Points.empty())
    return SingleLineBuilder(stratum, g, BoundaryType::Bottom, top, bottom);
  if (segment.Bottom.Points.empty())
    return SingleLineBuilder(stratum, g, BoundaryType::Top, top, bottom);
  return TwoLineBuilder(stratum, g, top, bottom);
}

PixelLine TStrataGeometry::SingleLineBuilder(StrataStruct& stratum, int g, BoundaryType side, PixelLine& top,
                                             PixelLine& bottom) {
  TFullBoundary& segment = stratum.Segments[std::size_t(g)];
  const std::vector<MyPoint>& L = side == BoundaryType::Top ? segment.Top.Points : segment.Bottom.Points;
  const MyPoint first = L.front();
  const MyPoint last = L.back();

  bool closable = true;
  PixelLine P = ConvertAndCarry(L, CurveOrder(stratum), &closable);
  int n = int(P.size());
  PixelLine work;

  if (SameLine(first, last)) {
    // Both ends on the same line of another stratum: close along it.
    work = P;
    QPoint second = P[0];
    SnapToStrataAndAddPoints(work, P, n - 1, n, 0, first.Snap, second);
    if (!P.empty())
      P[0] = second;
  } else if ((stratum.StrataType == StrataStruct::Lense || stratum.StrataType == StrataStruct::AlterationZone) &&
             (first.Snapped || last.Snapped)) {
    // A lens or an alteration zone is the outline the user drew. An end of
    // it placed on another stratum's line is put onto that line, and the
    // outline ends there: it is neither carried along that line nor closed
    // along the frame, but closed from its last point back to its first.
    if (first.Snapped) {
      work = P;
      SnapToStrata(work, P, 0, n, first.Snap, side, true);
    }
    if (last.Snapped) {
      work = P;
      SnapToStrata(work, P, n - 1, n, last.Snap, side, true);
    }
    SnapInternal(P, L, stratum.StrataName, true);
  } else {
    bool directionGiven = false, clockwise = false, reversed = false;
    if (first.Snapped) {
      work = P;
      reversed = SnapToStrata(work, P, 0, n, first.Snap, side, false);
      if (first.Snap.SnappedToType == side) {
        directionGiven = true;
        clockwise = ClockWise(P[0], P[std::size_t(n - 1)]);
      }
    }
    if (last.Snapped) {
      work = P;
      const bool r = SnapToStrata(work, P, reversed ? 0 : n - 1, n, last.Snap, side, false);
      if (r && directionGiven)
        clockwise = !clockwise;
      if (last.Snap.SnappedToType == side) {
        directionGiven = true;
        clockwise = clockwise || ClockWise(P[0], P[std::size_t(n - 1)]);
      }
    }
    // Closed along the frame from one end to the other, when both lie on it:
    // the frame does not lead to an end inside the section (a walk towards
    // one would go round the whole frame).
    if (closable && OnFrame(P.front()) && OnFrame(P.back())) {
      const bool d = side == BoundaryType::Bottom ? !clockwise : clockwise;
      n += SnappedToDifferentAxes(P, segment.DirOfFill, side, directionGiven, d);
    }
    SnapInternal(P, L, stratum.StrataName, true);
  }

  RemoveOutOfRangePoints(P, true, DrawableLimit());
  if (side == BoundaryType::Bottom) {
    bottom = P;
    RemoveOutOfRangePoints(top, false, DrawableLimit());
  } else {
    top = P;
    RemoveOutOfRangePoints(bottom, false, DrawableLimit());
  }
  return P;
}

PixelLine TStrataGeometry::TwoLineBuilder(StrataStruct& stratum, int g, PixelLine& topOut, PixelLine& bottomOut) {
  const TFullBoundary& segment = stratum.Segments[std::size_t(g)];
  const std::vector<MyPoint>& topPoints = segment.Top.Points;
  const std::vector<MyPoint>& bottomPoints = segment.Bottom.Points;
  const MyPoint tf = topPoints.front(), tl = topPoints.back();
  const MyPoint bf = bottomPoints.front(), bl = bottomPoints.back();
  const int order = CurveOrder(stratum);
  const TRect f = StrataFrame();

  // 1. Both lines, free ends carried to the frame.
  PixelLine T = ConvertAndCarry(topPoints, order, nullptr);
  PixelLine B = ConvertAndCarry(bottomPoints, order, nullptr);
  int t = int(T.size());
  int b = int(B.size());
  if (t == 0 || b == 0)
    return {};

  // 2. Ends that meet the other line's ends: each end is joined to one end
  // of the other line at most. Where an end lies on the same line as both
  // ends of the other line (a layer over an arch drawn on the contact it
  // starts from), or both ends of a line could meet the same end, the ends
  // nearer to each other are joined.
  const MyPoint* topEnds[2] = {&tf, &tl};
  const MyPoint* bottomEnds[2] = {&bf, &bl};
  const QPoint topAt[2] = {T.front(), T.back()};
  const QPoint bottomAt[2] = {B.front(), B.back()};
  int partner[2] = {-1, -1};  // the bottom end (0 first, 1 last) joined to the top's first and last end
  {
    int bestPairs = 0;
    double bestLength = 0.0;
    for (const int crossed : {0, 1}) {
      int pairs = 0, with[2] = {-1, -1};
      double length = 0.0;
      for (const int i : {0, 1}) {
        const int j = i ^ crossed;
        if (!SameLine(*topEnds[i], *bottomEnds[j]))
          continue;
        with[i] = j;
        ++pairs;
        length += std::hypot(double(topAt[i].x() - bottomAt[j].x()), double(topAt[i].y() - bottomAt[j].y()));
      }
      if (pairs > bestPairs || (pairs > 0 && pairs == bestPairs && length < bestLength)) {
        bestPairs = pairs;
        bestLength = length;
        partner[0] = with[0];
        partner[1] = with[1];
      }
    }
  }
  const bool topFirstShared = partner[0] >= 0;
  const bool topLastShared = partner[1] >= 0;
  const bool bottomFirstShared = partner[0] == 0 || partner[1] == 0;
  const bool bottomLastShared = partner[0] == 1 || partner[1] == 1;

  // 3. The other snapped ends go on along the line they lie on. An end on
  // the line where an end of the other line lies, not joined to it, goes on
  // along that line away from it, to the line's end: the stratum lies
  // between its two lines, not over the other line's end.
  PixelLine work;
  bool topReversed = false, bottomReversed = false;
  const auto goOn = [&](PixelLine& line, bool& reversed, bool enteredFirst, const MyPoint& end,
                        const MyPoint* const other[2], const QPoint otherAt[2], BoundaryType side) {
    if (!end.Snapped)
      return;
    int count = int(line.size());
    const bool atFront = enteredFirst != reversed;
    const int away = SameLine(end, *other[0]) ? 0 : SameLine(end, *other[1]) ? 1 : -1;
    if (away < 0) {
      work = line;
      reversed = reversed != SnapToStrata(work, line, atFront ? 0 : count - 1, count, end.Snap, side, false);
      return;
    }
    PixelLine O;
    if (!BuildOtherLine(end.Snap, true, O) || O.size() < 2)
      return;
    if (atFront) {
      std::reverse(line.begin(), line.end());
      reversed = !reversed;
    }
    // The end of that line beyond this end, carried to the frame as the
    // snapping carries it.
    const std::size_t m = O.size();
    const bool toLast = FindClosestInSpline(O, otherAt[away]) <= FindClosestInSpline(O, line.back());
    QPoint far = toLast ? FindSnapPoint(O[m - 1], O[m - 2]) : FindSnapPoint(O[0], O[1]);
    if (far == SnapNone)
      far = toLast ? O[m - 1] : O[0];
    work = line;
    SnapToStrataAndAddPoints(work, line, count - 1, count, 0, end.Snap, far);
  };
  if (!topFirstShared)
    goOn(T, topReversed, true, tf, bottomEnds, bottomAt, BoundaryType::Top);
  if (!topLastShared)
    goOn(T, topReversed, false, tl, bottomEnds, bottomAt, BoundaryType::Top);
  if (!bottomFirstShared)
    goOn(B, bottomReversed, true, bf, topEnds, topAt, BoundaryType::Bottom);
  if (!bottomLastShared)
    goOn(B, bottomReversed, false, bl, topEnds, topAt, BoundaryType::Bottom);

  // 4. Stretches along other lines inside each line.
  SnapInternal(T, topPoints, stratum.StrataName, true);
  SnapInternal(B, bottomPoints, stratum.StrataName, true);

  // A layer that thins out to nothing inside the section: an end of one
  // line lies free (snapped to nothing, off the frame) on the other line,
  // which runs on past it (a line borrowed across the whole section). The
  // layer ends there: the other line is cut at that end, keeping its piece
  // on the side of the first line's other end. A cut-off end joined to an
  // end of the first line, or a line of fewer than three points, stays.
  const auto cutAt = [&](PixelLine& line, bool reversed, bool firstShared, bool lastShared, QPoint end,
                         QPoint otherEnd) {
    if (line.size() < 3 || OnFrame(end))
      return;
    const int q = FindClosestInSpline(line, end);
    if (q <= 0 || q >= int(line.size()) - 1)
      return;
    const QPoint d = line[std::size_t(q)] - end;
    if (QPoint::dotProduct(d, d) > PickWidth * PickWidth)
      return;
    const QPoint d0 = line.front() - otherEnd, dn = line.back() - otherEnd;
    const bool keepFront = QPoint::dotProduct(d0, d0) <= QPoint::dotProduct(dn, dn);
    // The end cut off, as the line was entered.
    if (keepFront ? (reversed ? firstShared : lastShared) : (reversed ? lastShared : firstShared))
      return;
    if (keepFront)
      line.erase(line.begin() + q + 1, line.end());
    else
      line.erase(line.begin(), line.begin() + q);
    (keepFront ? line.back() : line.front()) = end;
  };
  for (const bool first : {true, false}) {
    const MyPoint& end = first ? bf : bl;
    if (!end.Snapped && B.size() >= 2)
      cutAt(T, topReversed, topFirstShared, topLastShared, (first != bottomReversed) ? B.front() : B.back(),
            (first != bottomReversed) ? B.back() : B.front());
  }
  for (const bool first : {true, false}) {
    const MyPoint& end = first ? tf : tl;
    if (!end.Snapped && T.size() >= 2)
      cutAt(B, bottomReversed, bottomFirstShared, bottomLastShared, (first != topReversed) ? T.front() : T.back(),
            (first != topReversed) ? T.back() : T.front());
  }
  t = int(T.size());
  b = int(B.size());
  if (t == 0 || b == 0)
    return {};

  // 5. The top line runs left to right.
  if (!ClockWise(T[0], T[std::size_t(t - 1)])) {
    std::reverse(T.begin(), T.end());
    topReversed = !topReversed;
  }
  PixelLine poly = T;

  // 6. From the top line's end to the bottom line.
  const bool lastShared = topReversed ? topFirstShared : topLastShared;
  const MyPoint& lastEnd = topReversed ? tf : tl;
  bool sharedJoin = false, joinedToFirst = false, framed = false;
  bool matchHorizontal = false;  // else the walk stopped on a vertical edge, or took all four corners
  const QPoint b0 = B[0], bn = B[std::size_t(b - 1)];
  std::size_t topLength = poly.size();
  if (lastShared) {
    const bool targetIsFirst = partner[topReversed ? 0 : 1] == 0;
    const std::size_t targetIndex = (targetIsFirst == !bottomReversed) ? 0 : std::size_t(b - 1);
    QPoint second = B[targetIndex];
    int count = int(poly.size());
    work = poly;
    SnapToStrataAndAddPoints(work, poly, count - 1, count, b, lastEnd.Snap, second);
    B[targetIndex] = second;
    sharedJoin = true;
    joinedToFirst = targetIsFirst;
    topLength = poly.size();
  } else if (OnFrame(b0) || OnFrame(bn)) {
    // Along the frame to the bottom line's end on it. Without one the
    // polygon goes straight on to the bottom line.
    framed = true;
    for (int step = 0; step < 4; ++step) {
      const QPoint p = poly.back();
      if ((p.x() == b0.x() || p.x() == bn.x()) && (p.x() == f.Left || p.x() == f.Right)) {
        break;
      }
      if ((p.y() == b0.y() || p.y() == bn.y()) && (p.y() == f.Top || p.y() == f.Bottom)) {
        matchHorizontal = true;
        break;
      }
      if (!OnFrame(p))
        break;
      poly.push_back(NextPointOnBoundary(p, true));
    }
  }

  // 7. The bottom line, in the order that continues from where we are.
  bool forward = false;
  const QPoint at = poly.back();
  if (sharedJoin) {
    forward = joinedToFirst != bottomReversed;
  } else if (!framed) {
    // From its nearer end.
    const QPoint d0 = at - b0, dn = at - bn;
    forward = QPoint::dotProduct(d0, d0) <= QPoint::dotProduct(dn, dn);
  } else if (matchHorizontal) {
    forward = at.y() == b0.y() && at.y() != bn.y();
  } else {
    forward = at.x() == b0.x() && at.x() != bn.x();
  }
  const std::size_t bottomStart = poly.size();
  if (forward)
    poly.insert(poly.end(), B.begin(), B.end());
  else
    poly.insert(poly.end(), B.rbegin(), B.rend());

  // 8. Back to the first point.
  const bool firstShared = topReversed ? topLastShared : topFirstShared;
  const MyPoint& firstEnd = topReversed ? tl : tf;
  std::size_t bottomEnd = 0;
  if (firstShared) {
    QPoint second = poly[0];
    int count = int(poly.size());
    work = poly;
    SnapToStrataAndAddPoints(work, poly, count - 1, count, 0, firstEnd.Snap, second);
    poly[0] = second;
    bottomEnd = poly.size();
  } else {
    bottomEnd = poly.size();
    const QPoint start = poly[0];
    for (int step = 0; OnFrame(start) && step < 4; ++step) {
      const QPoint p = poly.back();
      if ((p.x() == start.x() && (p.x() == f.Left || p.x() == f.Right)) ||
          (p.y() == start.y() && (p.y() == f.Top || p.y() == f.Bottom)))
        break;
      if (!OnFrame(p))
        break;
      poly.push_back(NextPointOnBoundary(p, true));
    }
  }

  // 9. The two lines as they stand in the polygon.
  topOut.assign(poly.begin(), poly.begin() + std::ptrdiff_t(topLength));
  bottomOut.assign(poly.begin() + std::ptrdiff_t(bottomStart), poly.begin() + std::ptrdiff_t(bottomEnd));

  // 10.
  RemoveOutOfRangePoints(topOut, false, DrawableLimit());
  RemoveOutOfRangePoints(bottomOut, false, DrawableLimit());
  RemoveOutOfRangePoints(poly, true, DrawableLimit());
  return poly;
}

} // namespace strata
