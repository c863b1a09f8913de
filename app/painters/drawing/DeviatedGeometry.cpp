/*
 * Turns a borehole's survey into a trace of page pixels and answers questions about that trace.
 * BuildDeviatedTrace ties the parts together: it takes the widths from DeviatedStripWidths, the
 * columns from DetermineCurrentXCoord and the bottom row from MeasuredToVerticalDepth, and
 * SetDevBHPointOffsets adds the strip edges to each station. The finished trace is then read by
 * GetPolygonPts and by the look-ups at a row. The look-ups share SegmentAtRow, so the offset and
 * the angle asked for at one row come from the same segment. Nothing is kept between calls.
 */
#include "drawing/DeviatedGeometry.h"

#include "HoleRecords.h"
#include "drawing/FenceView.h"
#include "strata/Numbers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

using strata::TruncToInt;

namespace {

// Vertical scale (world units per pixel), 1 when not set.
double VerticalScale(const TFenceView& view) {
  // NaN fails the comparison with zero as well, so BuildDeviatedTrace, which divides by this
  // value, does not meet zero, a negative scale or NaN.
  const double s = view.Geo.UnitsPerPixelY;
  return (s > 0.0 && std::isfinite(s)) ? s : 1.0;
}

// The point of line 0, 1 or 2 at a station.
QPoint LinePoint(const DevBHPoint& p, int line) {
  // Whole-number halves: edges at x 40 and 81 have their middle at 60.
  switch (line) {
  case 0:
    return {(p.OuterLeft.x() + p.InnerLeft.x()) / 2, (p.OuterLeft.y() + p.InnerLeft.y()) / 2};
  case 2:
    return {(p.InnerRight.x() + p.OuterRight.x()) / 2,
            (p.InnerRight.y() + p.OuterRight.y()) / 2};
  default:
    return p.Centre;
  }
}

// Index k of the first segment (k, k + 1) whose end rows enclose y; -1 when none.
int SegmentAtRow(int y, const TDevTrace& trace) {
  // Both end rows count as inside and the first match wins, so a row on a shared station belongs
  // to the segment above it: with stations at rows 100, 150 and 220, row 150 gives 0. A segment
  // that runs upward on the page is not matched.
  for (std::size_t k = 0; k + 1 < trace.size(); ++k) {
    const int ya = trace[k].Centre.y();
    const int yb = trace[k + 1].Centre.y();
    if (ya <= y && y <= yb)
      return int(k);
  }
  return -1;
}

} // namespace

// Centre must be set before the call. With Centre at x 200, a hole width of 50, side widths of 30
// and a scale of 1, the hole spans 175 to 225, the gap is 10, the inner edges lie at 165 and 235
// and the outer ones at 135 and 265. The halving drops the odd pixel, so a width of 51 is also
// drawn 50 wide.
void SetDevBHPointOffsets(DevBHPoint& p, int leftWidth, int holeWidth, int rightWidth, int columnScale) {
  const int cx = p.Centre.x();
  const int cy = p.Centre.y();
  const int half = holeWidth / 2;
  p.HoleLeft = {cx - half, cy};
  p.HoleRight = {cx + half, cy};
  const double gap = 0.2 * (p.HoleRight.x() - p.HoleLeft.x());
  p.InnerLeft = {TruncToInt(p.HoleLeft.x() - gap), cy};
  p.InnerRight = {TruncToInt(p.HoleRight.x() + gap), cy};
  p.OuterLeft = {p.InnerLeft.x() - leftWidth * columnScale, cy};
  p.OuterRight = {p.InnerRight.x() + rightWidth * columnScale, cy};
}

QPolygon GetPolygonPts(int slot, const TDevTrace& trace) {
  // Pointers to members pick the pair of edges, so the same two loops below serve the three slots.
  QPoint DevBHPoint::*first = nullptr;
  QPoint DevBHPoint::*second = nullptr;
  switch (slot) {
  case 0:
    first = &DevBHPoint::OuterLeft;
    second = &DevBHPoint::InnerLeft;
    break;
  case 1:
    first = &DevBHPoint::HoleLeft;
    second = &DevBHPoint::HoleRight;
    break;
  case 2:
    first = &DevBHPoint::InnerRight;
    second = &DevBHPoint::OuterRight;
    break;
  default:
    return {};
  }
  QPolygon points;
  points.reserve(int(trace.size() * 2));
  for (const DevBHPoint& p : trace) points << p.*first;
  // Going back up the second edge keeps the outline from crossing itself, which two downward runs
  // would cause.
  for (auto it = trace.rbegin(); it != trace.rend(); ++it) points << (*it).*second;
  return points;
}

double DetermineCurrentXCoord(const TFenceView& view, int i, const hole& borehole) {
  const auto& readings = borehole.DevSurvey.Readings;
  if (i < 0 || i >= int(readings.size()))
    return 0.0;
  const strata::TStrataGeometry& geo = view.Geo;
  int seg = geo.DetermineSegment(borehole.XCoord, borehole.YCoord);
  const bool held = seg != strata::TStrataGeometry::NoSegment;
  // A collar beside the path borrows the direction of the nearest segment. The result is 0 only
  // when there is no such segment either, or when i is out of range.
  if (!held)
    seg = geo.NearestSegment(borehole.XCoord, borehole.YCoord);
  if (seg == strata::TStrataGeometry::NoSegment)
    return 0.0;
  const float base = float(geo.LineLength(seg));
  const MyPoint& a = geo.Path[std::size_t(seg)];
  const MyPoint& b = geo.Path[std::size_t(seg) + 1];
  const double dx = b.X - a.X;
  const double dy = b.Y - a.Y;
  const double l2 = dx * dx + dy * dy;
  // Both ends of the segment coincide, so there is no direction to project on and the division by
  // l2 below must not be reached.
  if (l2 <= 0.0)
    return base;
  const SReadingPoint& r = readings[std::size_t(i)];
  // The dot product over l2 is the fraction of the segment, and the root of l2 turns it into a
  // distance. For a segment from (0, 0) to (30, 40), a reading at (30, 0) gives 900 / 2500 = 0.36,
  // that is 18 along. The fraction is not limited to 0..1, so readings past an end continue on the
  // segment's straight line instead of turning with the path.
  const double along = std::sqrt(l2) * (((r.X - a.X) * dx + (r.Y - a.Y) * dy) / l2);
  if (held)
    return float(base + along);
  // A collar no segment's span holds stands where the path passes nearest
  // to it (as its upright column does); the trace leans from there.
  const double collar = std::sqrt(l2) * (((borehole.XCoord - a.X) * dx + (borehole.YCoord - a.Y) * dy) / l2);
  // Only the shift from the collar counts: a collar placed at 120 whose projection is 20, with a
  // reading projected at 35, puts the reading at 135.
  return float(geo.DetermineCurrentXCoord(borehole.XCoord, borehole.YCoord) + (along - collar));
}

float MeasuredToVerticalDepth(const DevSurvey& survey, float measured) {
  const auto& r = survey.Readings;
  const std::size_t n = r.size();
  if (n < 2)
    return measured;
  for (std::size_t i = 0; i < n; ++i) {
    // An exact hit returns the stored value without interpolation; of several readings at the same
    // depth, the first one counts.
    if (measured == r[i].Depth)
      return float(r[i].TDepth);
    // The lower bound is strict, so two readings at the same depth enclose nothing and that pair
    // never becomes a division by zero.
    if (i + 1 < n && r[i].Depth < measured && measured <= r[i + 1].Depth) {
      const float d0 = r[i].Depth, d1 = r[i + 1].Depth;
      const float t0 = float(r[i].TDepth), t1 = float(r[i + 1].TDepth);
      // With readings 10 (vertical 10) and 20 (vertical 18), a measured depth of 15 gives 10 + 0.5
      // * 8 = 14.
      return t0 + (measured - d0) / (d1 - d0) * (t1 - t0);
    }
  }
  return measured;
}

float MeasuredToVerticalLength(const DevSurvey& survey, float verticalTop, float measured) {
  return MeasuredToVerticalDepth(survey, measured) - verticalTop;
}

int StripLineXAtY(int y, const TDevTrace& trace, int line) {
  if (trace.empty())
    return 0;
  const int k = SegmentAtRow(y, trace);
  if (k < 0) {
    // Outside the trace: the nearer end station.
    const DevBHPoint& end = y < trace.front().Centre.y() ? trace.front() : trace.back();
    return LinePoint(end, line).x();
  }
  const QPoint a = LinePoint(trace[std::size_t(k)], line);
  const QPoint b = LinePoint(trace[std::size_t(k) + 1], line);
  // This also covers a horizontal segment, where y can only equal the row of a, and so keeps the
  // division below from a zero drop.
  if (y == a.y())
    return a.x();
  const float ratio = float(std::abs(y - a.y())) / float(std::abs(a.y() - b.y()));
  // The step from a is cut toward zero: from (100, 50) to (107, 60), row 55 gives 3.5, cut to 3,
  // and so x 103.
  return a.x() + TruncToInt((b.x() - a.x()) * ratio);
}

int RotateRectTraceOffset(int y, const TDevTrace& trace) {
  if (trace.empty())
    return 0;
  return StripLineXAtY(y, trace, 1) - trace.front().Centre.x();
}

double RotateRectTraceAngle(int y, const TDevTrace& trace) {
  const int k = SegmentAtRow(y, trace);
  if (k < 0)
    return 0.0;
  const QPoint a = trace[std::size_t(k)].Centre;
  const QPoint b = trace[std::size_t(k) + 1].Centre;
  double q = 0.0;
  // The order of the tests matters: a horizontal segment first gets 1, and the next test sets it
  // back to 0 when the two stations coincide, so a repeated station causes no turn.
  if (b.y() == a.y())
    q = 1.0;
  if (b.x() == a.x())
    q = 0.0;
  else if (b.y() != a.y())
    q = double(b.x() - a.x()) / double(b.y() - a.y());
  // A segment inclined more than 45 degrees turns its elements a quarter turn.
  if (q > 1.0)
    q = 1.0;
  if (q < -1.0)
    q = -1.0;
  // The limits above keep q inside the domain of asin, which would otherwise yield NaN. A run of
  // 30 over a drop of 60 gives asin(0.5), about 0.52.
  return std::asin(q);
}

TDevStripWidths DeviatedStripWidths(const TFenceView& view, double printScale) {
  const SFence& f = view.Doc.Template.Fence;
  const double zoom = view.Geo.Zoom;
  // The strips grow by the output's scale itself, as the column rectangles
  // do: a scale cut to a whole number would draw them at the screen's width
  // on a picture smaller than the screen page (the metafile, of the page's
  // default size, on a large window) and at a fraction of it on one up to
  // twice as large. A strip of some width keeps at least a pixel.
  const double scale = printScale > 0.0 && std::isfinite(printScale) ? printScale : 1.0;
  const auto width = [zoom, scale](double templateWidth) {
    // A template width of 0.3 at zoom 1 and scale 1 truncates to 0 and is raised to 1 pixel, while
    // a width of 0 stays 0 and its strip has no breadth.
    const int pixels = TruncToInt(templateWidth * zoom * scale);
    return templateWidth > 0.0 && pixels < 1 ? 1 : pixels;
  };
  TDevStripWidths w;
  // The print scale is already inside the widths. Any other value here would enlarge the side
  // columns a second time, but not the hole.
  w.Scale = 1;
  w.Left = width(f.FBoreholeWidth1);
  w.Right = width(f.FBoreholeWidth3);
  w.Hole = width(f.FBoreholeWidth2);
  return w;
}

TDevTrace BuildDeviatedTrace(const TFenceView& view, const hole& borehole, double printScale, int* bottomY) {
  const strata::TStrataGeometry& geo = view.Geo;
  const double vs = VerticalScale(view);
  const TDevStripWidths w = DeviatedStripWidths(view, printScale);
  const int x0 = geo.FromRealToPixX(borehole.HorzCoor);
  const int y0 = geo.FromRealToPixY(borehole.Elevation);
  const float vb = MeasuredToVerticalDepth(borehole.DevSurvey, float(borehole.Depth));
  // Depth divided by units per pixel gives rows: with the collar at row 100, a vertical depth of
  // 40 at 0.5 units per pixel ends at row 180.
  const int yb = TruncToInt(y0 + vb / vs);
  if (bottomY)
    *bottomY = yb;

  TDevTrace trace;
  const auto add = [&](int x, int y) {
    DevBHPoint p;
    p.Centre = {x, y};
    SetDevBHPointOffsets(p, w.Left, w.Hole, w.Right, w.Scale);
    trace.push_back(p);
  };
  add(x0, y0);
  const auto& readings = borehole.DevSurvey.Readings;
  for (std::size_t i = 0; i < readings.size(); ++i) {
    const int xi = geo.FromRealToPixX(DetermineCurrentXCoord(view, int(i), borehole));
    const int yi = TruncToInt(y0 + readings[i].TDepth / vs);
    // A reading below the bottom is skipped rather than ending the loop, so a later one that lies
    // higher is still taken.
    if (yi > yb)
      continue;
    add(xi, yi);
  }
  // The collar was added first, so back() is valid even without readings, and the trace has at
  // least two stations.
  add(trace.back().Centre.x(), yb);
  return trace;
}

TDevColumnRects DeviatedColumnRects(const TFenceView& view, const hole& borehole, double printScale, int bottomY) {
  const strata::TStrataGeometry& geo = view.Geo;
  const SFence& f = view.Doc.Template.Fence;
  const double z = geo.Zoom;
  const double p = printScale;
  const int x = geo.FromRealToPixX(borehole.HorzCoor);
  const int top = geo.FromRealToPixY(borehole.Elevation);
  TDevColumnRects c;
  TRect& mid = c.Rects[1];
  mid.Left = TruncToInt(x - f.FBoreholeWidth2 * z * p * 0.5);
  mid.Right = TruncToInt(mid.Left + f.FBoreholeWidth2 * z * p);
  TRect& left = c.Rects[0];
  // Each rectangle starts from the truncated edges of the middle one. With x 200 and a scaled hole
  // width of 50 the middle spans 175 to 225, the left column ends at 165, and the right one starts
  // at 236 because of its extra pixel.
  left.Right = TruncToInt(mid.Left - (mid.Right - mid.Left) * 0.2);
  left.Left = TruncToInt(left.Right - f.FBoreholeWidth1 * z * p);
  TRect& right = c.Rects[2];
  right.Left = TruncToInt(mid.Right + (mid.Right - mid.Left) * 0.2 + 1.0);
  right.Right = TruncToInt(right.Left + f.FBoreholeWidth3 * z * p);
  for (TRect& r : c.Rects) {
    r.Top = top;
    r.Bottom = bottomY;
  }
  return c;
}
