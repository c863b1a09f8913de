#include "LocationMapLine.h"

#include <QLine>
#include <QList>

#include <cmath>

namespace mapwerk {

namespace {

int Trunc(double v) { return int(std::trunc(v)); }

// One piece of a pattern: a length in pen widths and whether it is drawn.
struct Piece {
  int Widths;
  bool Drawn;
};

constexpr Piece kDash{5, true};
constexpr Piece kDot{1, true};
constexpr Piece kGap{4, false};

// The pieces of one period of a dash code; empty for codes without a pattern.
int Pattern(std::uint8_t code, Piece (&out)[6]) {
  switch (code) {
  case 1: out[0] = kDash; out[1] = kGap; return 2;
  case 2: out[0] = kDot; out[1] = kGap; return 2;
  case 3: out[0] = kDash; out[1] = kGap; out[2] = kDot; out[3] = kGap; return 4;
  case 4:
    out[0] = kDash; out[1] = kGap; out[2] = kDot; out[3] = kGap; out[4] = kDot; out[5] = kGap;
    return 6;
  default: return 0;
  }
}

// Parallel lines at the given offsets (multiples of the pen width) beside
// the path from (x0, y0) to (x, y).
void OffsetLines(plat::Canvas& canvas, double x0, double y0, double x, double y, double w,
                 std::initializer_list<double> offsets) {
  for (double k : offsets) {
    const double o = k * w;
    if (w > std::fabs(y0 - y)) { // nearly horizontal: both lines at the start's y
      canvas.MoveTo(Trunc(x0), Trunc(y0 + o));
      canvas.LineTo(Trunc(x), Trunc(y0 + o));
    } else if (w > std::fabs(x0 - x)) { // nearly vertical: both at the start's x
      canvas.MoveTo(Trunc(x0 + o), Trunc(y0));
      canvas.LineTo(Trunc(x0 + o), Trunc(y));
    } else { // offset sideways along x
      canvas.MoveTo(Trunc(x0 + o), Trunc(y0));
      canvas.LineTo(Trunc(x + o), Trunc(y));
    }
  }
}

} // namespace

namespace linedetail {

void StyledLineTo(plat::Canvas& canvas, double x, double y, std::uint8_t code, bool multiLines, bool solidCode0) {
  const QPoint p0 = canvas.PenPos();
  const double x0 = p0.x(), y0 = p0.y();
  const double w = canvas.Pen().Width();

  if (code == 0) {
    if (solidCode0) canvas.Pen().SetStyle(plat::psSolidPen);
    canvas.LineTo(Trunc(x), Trunc(y));
    return;
  }
  if (multiLines && code == 7) {
    OffsetLines(canvas, x0, y0, x, y, w, {-1.0, 1.0});
    return;
  }
  if (multiLines && code == 8) {
    OffsetLines(canvas, x0, y0, x, y, w, {-2.0, 0.0, 2.0});
    return;
  }

  // The dash patterns, laid from the left end (the upper end of a vertical line).
  enum { Horizontal, Vertical, General } kind = y0 == y ? Horizontal : (x0 == x ? Vertical : General);
  double sx = x0, sy = y0, ex = x, ey = y;
  const bool swapped = kind == Vertical ? sy > ey : sx > ex;
  if (swapped) {
    std::swap(sx, ex);
    std::swap(sy, ey);
    canvas.MoveTo(Trunc(sx), Trunc(sy));
  }
  double ux = 1.0, uy = 0.0; // advance per unit of piece length
  if (kind == Vertical) {
    ux = 0.0;
    uy = 1.0;
  } else if (kind == General) {
    const double dx = ex - sx, dy = ey - sy, len = std::sqrt(dx * dx + dy * dy);
    ux = dx / len;
    uy = dy / len;
  }
  const bool downward = ey > sy; // the general case's direction in y

  Piece pieces[6];
  const int count = Pattern(code, pieces);
  double cx = sx, cy = sy;
  int periods = 0;
  // The drawn pieces go to the canvas together, each as LineTo would set it.
  thread_local QList<QLine> drawn;
  drawn.clear();
  QPoint at = canvas.PenPos();
  while ((kind == Vertical ? cy < ey : cx < ex) && periods < 1000) {
    ++periods;
    for (int i = 0; i < count; ++i) {
      const double l = pieces[i].Widths * w;
      cx += ux * l;
      cy += uy * l;
      if (kind == Vertical) {
        if (cy > ey) cy = ey;
      } else {
        if (cx > ex) cx = ex;
        if (kind == General && (downward ? cy > ey : cy < ey)) cy = ey;
      }
      const QPoint to(Trunc(cx), Trunc(cy));
      if (pieces[i].Drawn) drawn.append(QLine(at, to));
      at = to;
    }
  }
  canvas.DrawLines(drawn);
  canvas.MoveTo(at.x(), at.y());
  if (swapped) canvas.MoveTo(Trunc(x), Trunc(y));
}

} // namespace linedetail

void DrawLocationMapLine(plat::Canvas& canvas, double x1, double x2, double y1, double y2, int width,
                         std::uint8_t code, TColor color) {
  canvas.MoveTo(Trunc(x1), Trunc(y1));
  canvas.Pen().SetWidth(width);
  canvas.Pen().SetColor(color);
  LocationMapLineTo(canvas, x2, y2, code);
}

void LocationMapLineTo(plat::Canvas& canvas, double x, double y, std::uint8_t code) {
  linedetail::StyledLineTo(canvas, x, y, code, false, false);
}

} // namespace mapwerk
