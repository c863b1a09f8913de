// Snapping of line ends to the frame of the section area and to other strata.
#include "strata/StrataGeometry.h"

#include "strata/Numbers.h"

#include <algorithm>

namespace strata {

// Moves line ends onto the frame of the section area or onto the line of another stratum, and
// splices frame corners or the other line's points into the pixel polygon so that both outlines
// share an edge. A snap record is first turned into the other stratum's pixel line, whose own ends
// are then closed on the frame where they come near it. The nearest vertex of that line, and the
// side of it on which the snapped point lies, decide which points are copied. Results go back
// through the reference arguments.
struct TStrataGeometry::OtherLine {
  PixelLine points;
  bool firstFree = true;
  bool lastFree = true;
};

bool TStrataGeometry::OnFrame(QPoint p) const {
  const TRect f = StrataFrame();
  return p.x() == f.Left || p.x() == f.Right || p.y() == f.Top || p.y() == f.Bottom;
}

// Each test leaves out the corner where its side ends, so a corner falls through to the next side.
// Clockwise from (Right, Top), the first test fails and the second gives (Right, Bottom). A point
// off the frame gives (0, 0), so callers check OnFrame first.
QPoint TStrataGeometry::NextPointOnBoundary(QPoint p, bool clockwise) const {
  const TRect f = StrataFrame();
  if (p.y() == f.Top && (clockwise ? p.x() != f.Right : p.x() != f.Left))
    return clockwise ? QPoint(f.Right, f.Top) : QPoint(f.Left, f.Top);
  if (p.x() == f.Right && (clockwise ? p.y() != f.Bottom : p.y() != f.Top))
    return clockwise ? QPoint(f.Right, f.Bottom) : QPoint(f.Right, f.Top);
  if (p.y() == f.Bottom && (clockwise ? p.x() != f.Left : p.x() != f.Right))
    return clockwise ? QPoint(f.Left, f.Bottom) : QPoint(f.Right, f.Bottom);
  if (p.x() == f.Left && (clockwise ? p.y() != f.Top : p.y() != f.Bottom))
    return clockwise ? QPoint(f.Left, f.Top) : QPoint(f.Left, f.Bottom);
  return QPoint(0, 0);
}

// Extends the line from p2 through p1 to the edge near p1, or gives SnapNone when p1 is near no
// edge. With Left = 100, p1 = (103, 50) and p2 = (113, 70), the slope is 2 and the result is (100,
// 44).
QPoint TStrataGeometry::FindSnapPoint(QPoint p1, QPoint p2) const {
  const TRect f = StrataFrame();
  const int m = TruncToInt(0.002 * std::max(f.Width(), f.Height()));
  // Which ends reach the frame is the page's geometry: the pick distance
  // grows with the sheet as positions do, so an end closes on paper as on
  // the screen.
  const double tx = PickWidth * PlacementScaleX * Zoom;
  const double ty = PickWidth * PlacementScaleY * Zoom;

  enum Edge { None, Left, Right, Top, Bottom } edge = None;
  // Left and right are tested before top and bottom, so an end near a corner is first taken to a
  // vertical edge.
  if (p1.x() <= f.Left + m + tx)
    edge = Left;
  else if (p1.x() >= f.Right - m - tx)
    edge = Right;
  else if (p1.y() <= f.Top + m + ty)
    edge = Top;
  else if (p1.y() >= f.Bottom - m - ty)
    edge = Bottom;
  if (edge == None)
    return SnapNone;

  const auto onVertical = [&](int e) {
    // With no difference in x there is no slope to divide by, so the point moves straight across
    // at its own height.
    if (p2.x() == p1.x())
      return QPoint(e, p1.y());
    const double y = double(p2.y() - p1.y()) / double(p2.x() - p1.x()) * double(e - p1.x()) + p1.y();
    return QPoint(e, TruncToInt(y));
  };
  const auto onHorizontal = [&](int e) {
    if (p2.y() == p1.y())
      return QPoint(p1.x(), e);
    const double x = double(p2.x() - p1.x()) / double(p2.y() - p1.y()) * double(e - p1.y()) + p1.x();
    return QPoint(TruncToInt(x), e);
  };

  // The crossing may lie beyond a corner, and then the line really leaves through the adjoining
  // edge. In the example above, Top = 46 rejects y = 44, and the crossing with the top edge gives
  // (101, 46).
  if (edge == Left || edge == Right) {
    const QPoint q = onVertical(edge == Left ? f.Left : f.Right);
    if (q.y() < f.Top)
      return onHorizontal(f.Top);
    if (q.y() > f.Bottom)
      return onHorizontal(f.Bottom);
    return q;
  }
  const QPoint q = onHorizontal(edge == Top ? f.Top : f.Bottom);
  if (q.x() < f.Left)
    return onVertical(f.Left);
  if (q.x() > f.Right)
    return onVertical(f.Right);
  return q;
}

// Closes the polygon along the frame from its last point back to the first and returns the number
// of points added. A top line from (Left, 100) to (Right, 120) gains (Right, Bottom) and (Left,
// Bottom), then stops because it shares the left edge with the start.
int TStrataGeometry::SnappedToDifferentAxes(PixelLine& polygon, TFullBoundary::Dir& dirOfFill, BoundaryType kind,
                                            bool directionGiven, bool clockwise) {
  if (polygon.empty())
    return 0;
  const TRect f = StrataFrame();
  const QPoint F = polygon.front();
  const QPoint L = polygon.back();

  // A line from the top edge to the bottom edge: shade to one side.
  if ((F.y() == f.Top && L.y() == f.Bottom) || (F.y() == f.Bottom && L.y() == f.Top)) {
    if (dirOfFill != TFullBoundary::DirLeft && dirOfFill != TFullBoundary::DirRight) {
      const int answer = AskFillDirection ? AskFillDirection() : 2;
      dirOfFill = answer == 1 ? TFullBoundary::DirLeft : TFullBoundary::DirRight;
    }
    const int side = dirOfFill == TFullBoundary::DirLeft ? f.Left : f.Right;
    polygon.emplace_back(side, L.y());
    polygon.emplace_back(side, F.y());
    return 2;
  }

  // Pixel y grows downwards, so clockwise from the right edge leads down. A top boundary drawn
  // left to right thus encloses the area below it, and a bottom boundary the area above.
  const bool cw = directionGiven ? clockwise : (kind == BoundaryType::Top ? L.x() > F.x() : L.x() <= F.x());
  int fullRound = 0;
  // Both ends already share an edge here, so the stop test would end the walk at once. Four
  // corners are taken before that test applies, which encloses the whole frame.
  if (F.y() == L.y() && ((kind == BoundaryType::Top && F.y() == f.Top) || (kind == BoundaryType::Bottom && F.y() == f.Bottom)))
    fullRound = 4;
  int beyond = 0;
  int appended = 0;
  for (;;) {
    const QPoint p = polygon.back();
    if (fullRound == 0) {
      const bool sameVertical = p.x() == F.x() && (p.x() == f.Left || p.x() == f.Right);
      const bool sameHorizontal = p.y() == F.y() && (p.y() == f.Top || p.y() == f.Bottom);
      if (sameVertical || sameHorizontal || beyond == 4)
        break;
    }
    // A point off the frame has no next corner: the walk ends there.
    if (!OnFrame(p))
      break;
    polygon.push_back(NextPointOnBoundary(p, cw));
    ++appended;
    if (fullRound > 0)
      --fullRound;
    else
      ++beyond;
  }
  return appended;
}

// The line is cleared first, so a false result leaves it empty and not holding points from an
// earlier call.
bool TStrataGeometry::BuildOtherLine(const TSnap& snap, bool forceFit, PixelLine& line) const {
  line.clear();
  const int s = SearchStrata(snap.SnappedToName);
  if (s < 0)
    return false;
  const StrataStruct& other = Strata[std::size_t(s)];
  // A segment the stratum does not have makes no snapping.
  if (snap.SnappedToIndex < 0 || snap.SnappedToIndex >= int(other.Segments.size()))
    return false;
  const TFullBoundary& segment = other.Segments[std::size_t(snap.SnappedToIndex)];
  const TBoundary& boundary = snap.SnappedToType == BoundaryType::Top ? segment.Top : segment.Bottom;
  int count = 0;
  line = ConvertLine(boundary.Points, count, true, CurveOrder(other), forceFit);
  return !line.empty();
}

// A free end is one that FindSnapPoint finds near no edge. Two points are the minimum because the
// neighbour of each end gives the direction in which it is extended.
bool TStrataGeometry::PrepareOtherLine(const TSnap& snap, OtherLine& o) const {
  if (!BuildOtherLine(snap, true, o.points) || o.points.size() < 2)
    return false;
  const std::size_t m = o.points.size();
  QPoint q = FindSnapPoint(o.points[0], o.points[1]);
  o.firstFree = q == SnapNone;
  if (!o.firstFree)
    o.points[0] = q;
  q = FindSnapPoint(o.points[m - 1], o.points[m - 2]);
  o.lastFree = q == SnapNone;
  if (!o.lastFree)
    o.points[m - 1] = q;
  return true;
}

// Puts p on the segment of o around it, keeping its x. Between (100, 50) and (200, 75), x = 140
// gives y = 60. On return q is the nearest vertex, and after tells whether p lies between q and q
// + 1 or between q - 1 and q. The line needs at least two points.
void TStrataGeometry::SnapPointOnto(const PixelLine& o, QPoint& p, bool moveXWhenVertical, int& q, bool& after) const {
  const int m = int(o.size());
  q = FindClosestInSpline(o, p);
  const bool leftToRight = ClockWise(o[0], o[std::size_t(m - 1)]);
  // The end vertices have one neighbour only, so the side is fixed there; otherwise B would be
  // read outside the line.
  if (q == m - 1)
    after = false;
  else if (q == 0)
    after = true;
  else if (leftToRight)
    after = p.x() > o[std::size_t(q)].x() && p.x() > o[std::size_t(q - 1)].x();
  else
    after = p.x() < o[std::size_t(q)].x() && p.x() < o[std::size_t(q - 1)].x();
  const QPoint A = o[std::size_t(q)];
  const QPoint B = o[std::size_t(after ? q + 1 : q - 1)];
  if (A.x() != B.x()) {
    const int y = TruncToInt(double(A.y() - B.y()) / double(A.x() - B.x()) * double(p.x() - A.x()) + A.y());
    if (y >= 1)
      p.setY(y);
  } else if (moveXWhenVertical) {
    p.setX(A.x());
  }
}

// Joins the end at index to the other line and adds that line's points beyond it. The result tells
// only whether the polygon was reversed, so false also covers a failed snap and adjustOnly. Here
// index means an end: 0 puts the run in front, another value puts it behind.
bool TStrataGeometry::SnapToStrata(PixelLine& work, PixelLine& polygon, int index, int& count, const TSnap& snap,
                                   BoundaryType kind, bool adjustOnly) const {
  count = std::clamp(count, 0, int(polygon.size()));
  OtherLine o;
  if (count == 0 || index < 0 || index >= count || !PrepareOtherLine(snap, o))
    return false;
  polygon.resize(std::size_t(count));
  const PixelLine& O = o.points;
  const int m = int(O.size());

  int q = 0;
  bool after = false;
  SnapPointOnto(O, polygon[std::size_t(index)], false, q, after);
  if (adjustOnly) {
    work = polygon;
    return false;
  }

  bool reversed = false;
  const bool inOrder = ClockWise(polygon[0], polygon[std::size_t(count - 1)]);
  // Reversing swaps the ends, so index must follow the same physical end. The values q and after
  // refer to the other line and stay valid.
  if ((kind == BoundaryType::Top) != inOrder) {
    std::reverse(polygon.begin(), polygon.end());
    index = index == 0 ? count - 1 : 0;
    reversed = true;
  }

  const bool leftToRight = ClockWise(O[0], O[std::size_t(m - 1)]);
  const bool toBottom = snap.SnappedToType == BoundaryType::Bottom;
  PixelLine run;
  const auto take = [&](int from, int to) {  // inclusive, in either direction
    const int step = from <= to ? 1 : -1;
    for (int k = from;; k += step) {
      run.push_back(O[std::size_t(k)]);
      if (k == to)
        break;
    }
  };
  if (index == 0) {
    // The run comes from the end of the other line that reaches the frame. If both reach it,
    // direction and boundary type decide; if neither does, it starts at point 0.
    const bool head = o.lastFree || (!o.firstFree && !o.lastFree && leftToRight == toBottom);
    // A run placed in front must finish beside the snapped point. With m = 6, q = 2 and after
    // true, it is O[0], O[1], O[2] from the head, or O[5], O[4], O[3] from the tail.
    if (after) {
      if (head)
        take(0, q);
      else
        take(m - 1, q + 1);
    } else {
      if (head) {
        if (q - 1 >= 0)
          take(0, q - 1);
      } else {
        take(m - 1, q);
      }
    }
    polygon.insert(polygon.begin(), run.begin(), run.end());
  } else {
    const bool forward = o.firstFree || !o.lastFree || leftToRight == toBottom;
    // A run placed behind starts beside the snapped point and moves outwards, so the same values
    // give O[3] to O[5], or O[2] down to O[0].
    if (after) {
      if (forward)
        take(q + 1, m - 1);
      else
        take(q, 0);
    } else {
      if (forward)
        take(q, m - 1);
      else if (q - 1 >= 0)
        take(q - 1, 0);
    }
    polygon.insert(polygon.end(), run.begin(), run.end());
  }
  count = int(polygon.size());
  work = polygon;
  return reversed;
}

// Follows the other line from the polygon point at index towards second. The caller gets second
// back moved onto the line, but it is not appended here.
void TStrataGeometry::SnapToStrataAndAddPoints(PixelLine& work, PixelLine& polygon, int index, int& count, int extra,
                                               const TSnap& snap, QPoint& second) const {
  count = std::clamp(count, 0, int(polygon.size()));
  OtherLine o;
  if (count == 0 || index < 0 || index >= count || !PrepareOtherLine(snap, o))
    return;
  polygon.resize(std::size_t(count));
  const PixelLine& O = o.points;

  // Both vertices are found before the points move, since a moved point could be nearest to a
  // different one.
  const int c1 = FindClosestInSpline(O, polygon[std::size_t(index)]);
  const int c2 = FindClosestInSpline(O, second);
  int q = 0;
  bool after1 = false, after2 = false;
  SnapPointOnto(O, polygon[std::size_t(index)], true, q, after1);
  SnapPointOnto(O, second, true, q, after2);

  // When the walk goes up and the start is already past c1, that vertex lies behind it and adding
  // it would make the outline double back.
  if (!(after1 && c2 > c1))
    polygon.push_back(O[std::size_t(c1)]);
  // Only vertices strictly between are added here: 3 to 6 gives 4 and 5, 6 to 3 gives 5 and 4.
  if (c1 < c2)
    for (int k = c1 + 1; k <= c2 - 1; ++k)
      polygon.push_back(O[std::size_t(k)]);
  else if (c1 > c2)
    for (int k = c1 - 1; k >= c2 + 1; --k)
      polygon.push_back(O[std::size_t(k)]);
  if (!(after2 && c2 > c1))
    polygon.push_back(O[std::size_t(c2)]);

  count = int(polygon.size());
  work = polygon;
  // The extra slots are (0, 0) points for the caller to fill; count does not include them.
  work.resize(std::size_t(count + std::max(extra, 0)));
}

int TStrataGeometry::StrataIndexForSnapName(const QString& name) const {
  // The strata-name list: the first stratum that is not Hidden with this name.
  for (std::size_t i = 0; i < Strata.size(); ++i)
    if (!Strata[i].Hidden && SameStrataName(Strata[i].StrataName, name))
      return int(i);
  return -1;
}

// Where two interior points of line are snapped to the same foreign line, the stretch of polygon
// between them is replaced by that line's points. The first and last points of line are not
// considered.
void TStrataGeometry::SnapInternal(PixelLine& polygon, const std::vector<MyPoint>& line, const QString& name,
                                   bool forceFit) const {
  const int n = int(line.size());
  PixelLine O;
  int i = 1;
  while (i < n - 1) {
    const MyPoint& pi = line[std::size_t(i)];
    if (!pi.Snapped) {
      ++i;
      continue;
    }
    const int s = StrataIndexForSnapName(pi.Snap.SnappedToName);
    if (s < 0 || SameStrataName(Strata[std::size_t(s)].StrataName, name)) {
      ++i;
      continue;
    }
    const auto& segments = Strata[std::size_t(s)].Segments;
    const int seg = pi.Snap.SnappedToIndex;
    // A target segment that names this stratum in UseThis, on either boundary, is left alone.
    if (seg >= 0 && seg < int(segments.size()) &&
        (SameStrataName(segments[std::size_t(seg)].Top.UseThis, name) ||
         SameStrataName(segments[std::size_t(seg)].Bottom.UseThis, name))) {
      ++i;
      continue;
    }
    int j = -1;
    // Unsnapped points are passed over, and the first snapped one decides. If points 2 and 5 share
    // a line and 3 and 4 are unsnapped, j is 5; if 4 is snapped elsewhere, there is no pair.
    for (int k = i + 1; k < n - 1; ++k) {
      if (!line[std::size_t(k)].Snapped)
        continue;
      if (SameSnapLine(line[std::size_t(k)].Snap, pi.Snap))
        j = k;
      break;
    }
    if (j < 0 || !BuildOtherLine(pi.Snap, forceFit, O) || polygon.empty()) {
      ++i;
      continue;
    }
    const QPoint ppi(FromRealToPixX(pi.X), FromRealToPixY(pi.Y));
    const QPoint ppj(FromRealToPixX(line[std::size_t(j)].X), FromRealToPixY(line[std::size_t(j)].Y));
    // Looked up anew for each pair, because an earlier splice shifts the polygon's indices.
    const int c1 = FindClosestInSpline(polygon, ppi);
    const int k1 = FindClosestInSpline(O, ppi);
    const int c2 = FindClosestInSpline(polygon, ppj);
    const int k2 = FindClosestInSpline(O, ppj);
    // With one shared vertex there is nothing between to replace, and the erase range below would
    // run backwards.
    if (c1 == c2) {
      ++i;
      continue;
    }
    // The polygon may run against line, so the run is ordered by polygon index. For c1 = 10, c2 =
    // 4, k1 = 7 and k2 = 3, vertices 5 to 9 give way to O[3] up to O[7], while 4 and 10 stay.
    const int lo = std::min(c1, c2), hi = std::max(c1, c2);
    const int from = c1 < c2 ? k1 : k2;
    const int to = c1 < c2 ? k2 : k1;
    PixelLine run;
    run.reserve(std::size_t(std::abs(to - from) + 1));
    const int step = from <= to ? 1 : -1;
    for (int k = from;; k += step) {
      run.push_back(O[std::size_t(k)]);
      if (k == to)
        break;
    }
    polygon.erase(polygon.begin() + lo + 1, polygon.begin() + hi);
    polygon.insert(polygon.begin() + lo + 1, run.begin(), run.end());
    i = j + 1;
  }
}

} // namespace strata
