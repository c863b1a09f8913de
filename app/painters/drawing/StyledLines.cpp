#include "drawing/StyledLines.h"

#include "Canvas.h"
#include "CanvasPolyline.h"

#include <QPolygon>
#include <QRegion>
#include <cmath>

namespace {

// A walk stops after this many rounds of its pattern, so a line that makes
// no progress (pen width 0, a style that draws nothing) still ends.
constexpr double MaxRepeats = 1000.0;

struct Element {
  double length;
  bool piece; // drawn; otherwise a gap (a move)
};

// The pattern of one round for a style; empty for styles that draw nothing.
int PatternOf(int style, double w, Element (&out)[6]) {
  const Element dash{5.0 * w, true}, dot{w, true}, gap{4.0 * w, false};
  switch (style) {
  case 1:
    out[0] = dash, out[1] = gap;
    return 2;
  case 2:
    out[0] = dot, out[1] = gap;
    return 2;
  case 3:
    out[0] = dash, out[1] = gap, out[2] = dot, out[3] = gap;
    return 4;
  case 4:
    out[0] = dash, out[1] = gap, out[2] = dot, out[3] = gap, out[4] = dot, out[5] = gap;
    return 6;
  default: return 0;
  }
}

int Trunc(double v) { return int(std::trunc(v)); }

void Step(plat::Canvas& canvas, const Element& e, double x, double y) {
  if (e.piece)
    canvas.LineTo(Trunc(x), Trunc(y));
  else
    canvas.MoveTo(Trunc(x), Trunc(y));
}

} // namespace

void StyledLineTo(plat::Canvas& canvas, double x, double y, int style) {
  const double w = canvas.Pen().Width();
  const QPoint pos = canvas.PenPos();
  const double x0 = pos.x(), y0 = pos.y();

  if (style == 0) {
    canvas.LineTo(Trunc(x), Trunc(y));
    return;
  }

  Element pattern[6];
  const int count = PatternOf(style, w, pattern);

  const bool horizontal = y0 == y;
  const bool vertical = !horizontal && x0 == x;

  // The pattern always starts at the left end (the top end of a vertical
  // line), whichever way the caller draws the line.
  double sx = x0, sy = y0, ex = x, ey = y;
  bool reversed = false;
  if (vertical ? y0 > y : x0 > x) {
    sx = x, sy = y, ex = x0, ey = y0;
    reversed = true;
    canvas.MoveTo(Trunc(sx), Trunc(sy));
  }

  double repeats = 0.0;
  if (horizontal || vertical) {
    double p = horizontal ? sx : sy;
    const double end = horizontal ? ex : ey;
    while (p < end && repeats < MaxRepeats) {
      repeats += 1.0;
      for (int i = 0; i < count; ++i) {
        p += pattern[i].length;
        if (p > end) p = end;
        if (horizontal)
          Step(canvas, pattern[i], p, sy);
        else
          Step(canvas, pattern[i], sx, p);
      }
    }
  } else {
    const double dx = ex - sx, dy = ey - sy;
    const double length = std::sqrt(dx * dx + dy * dy);
    double cx = sx, cy = sy;
    while (cx < ex && repeats < MaxRepeats) {
      repeats += 1.0;
      for (int i = 0; i < count; ++i) {
        cx += dx * pattern[i].length / length;
        cy += dy * pattern[i].length / length;
        if (cx > ex) {
          // Past the end along x means past it along the line: the end
          // itself (also where rounding left y a hair short of it).
          cx = ex;
          cy = ey;
        }
        if ((sy > ey && cy < ey) || (sy < ey && cy > ey)) cy = ey;
        Step(canvas, pattern[i], cx, cy);
      }
    }
  }

  if (reversed) canvas.MoveTo(Trunc(x), Trunc(y));
}

void DrawStyledLine(plat::Canvas& canvas, double x1, double x2, double y1, double y2, int width, int style,
                    TColor color) {
  canvas.MoveTo(Trunc(x1), Trunc(y1));
  canvas.Pen().SetWidth(width);
  canvas.Pen().SetColor(color);
  StyledLineTo(canvas, x2, y2, style);
}

void DrawStyledLineClipped(plat::Canvas& canvas, double x1, double x2, double y1, double y2, int width,
                           int style, TColor color, const QRegion& clip) {
  canvas.SelectClipRgn(clip);
  DrawStyledLine(canvas, x1, x2, y1, y2, width, style, color);
  canvas.ClearClipRgn();
}

void DrawStyledPolyline(plat::Canvas& canvas, const std::vector<QPoint>& points, int style) {
  if (points.empty()) return;
  canvas.MoveTo(points.front().x(), points.front().y());
  if (style == 0) {
    plat::PolylineTo(canvas, points.data(), qsizetype(points.size()));
    return;
  }
  for (const QPoint& p : points) StyledLineTo(canvas, p.x(), p.y(), style);
}

void DrawArrowLine(plat::Canvas& canvas, double x1, double x2, double y1, double y2, int width, int style,
                   TColor color, int atStart, int arrowSize) {
  DrawStyledLine(canvas, x1, x2, y1, y2, width, style, color);
  canvas.Brush().Color = color;

  if (atStart != 0) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  const double L = arrowSize;
  // The head: the tip (x2, y2) and two corners L away from it, 30 degrees
  // either side of the line, back toward (x1, y1).
  double ax, ay, bx, by;
  if (x1 == x2) {
    const double dy = y1 <= y2 ? -0.866 * L : 0.866 * L;
    ax = x2 - 0.5 * L, ay = y2 + dy;
    bx = x2 + 0.5 * L, by = y2 + dy;
  } else {
    constexpr double tan30 = 0.57735;
    const double m = (y2 - y1) / (x2 - x1);
    const double t1 = (m + tan30) / (1.0 - tan30 * m);
    const double t2 = (m - tan30) / (1.0 + tan30 * m);
    const double a1 = std::atan(t1), a2 = std::atan(t2);
    // atan gives angles between -90 and 90 degrees only: a corner whose
    // angle points the wrong way (away from the line instead of back along
    // it) is mirrored through the tip.
    const double dx = x2 - x1, dy = y2 - y1;
    const double sa = std::cos(a1) * dx + std::sin(a1) * dy < 0 ? 1.0 : -1.0;
    const double sb = std::cos(a2) * dx + std::sin(a2) * dy < 0 ? 1.0 : -1.0;
    ax = x2 + sa * L * std::cos(a1), ay = y2 + sa * L * std::sin(a1);
    bx = x2 + sb * L * std::cos(a2), by = y2 + sb * L * std::sin(a2);
  }
  QPolygon head;
  head << QPoint(Trunc(x2), Trunc(y2)) << QPoint(Trunc(ax), Trunc(ay)) << QPoint(Trunc(bx), Trunc(by))
       << QPoint(Trunc(x2), Trunc(y2));
  canvas.Polygon(head);
}
