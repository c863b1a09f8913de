// The transform's line members: styled lines with double and triple lines,
// and lines with a filled arrowhead.
#include "LocationMapLine.h"
#include "MapClass.h"

#include <QPolygon>
#include <cmath>

namespace mapwerk {

// The start point travels through the canvas's current position, so MoveTo has to come before
// StyledLineTo, which is given the end point only.
void TMapClass::DrawStyledLine(plat::Canvas& canvas, double x1, double x2, double y1, double y2, int width,
                               std::uint8_t code, TColor color) const {
  canvas.MoveTo(int(std::trunc(x1)), int(std::trunc(y1)));
  canvas.Pen().SetWidth(width);
  canvas.Pen().SetColor(color);
  StyledLineTo(canvas, x2, y2, code);
}

void TMapClass::StyledLineTo(plat::Canvas& canvas, double x, double y, std::uint8_t code) const {
  linedetail::StyledLineTo(canvas, x, y, code, true, true);
}

void TMapClass::DrawArrowLine(plat::Canvas& canvas, double x1, double x2, double y1, double y2, int width,
                              std::uint8_t code, TColor color, int position, int size) const {
  // Drawn first, so that the filled head covers the end of the line.
  DrawStyledLine(canvas, x1, x2, y1, y2, width, code, color);
  canvas.Brush().Color = color;
  canvas.Brush().Style = plat::bsSolid; // a coloured brush is a solid one
  double tx = x2, ty = y2, sx = x1, sy = y1; // tip and tail
  if (position == 1) {
    std::swap(tx, sx);
    std::swap(ty, sy);
  }
  const double s = size;
  double ax, ay, bx, by;
  // Handles vertical lines and also two coinciding ends, whose length of 0 would otherwise be a
  // divisor below.
  if (sx == tx) {
    const double dy = sy > ty ? 0.866 * s : -0.866 * s;
    ax = tx - 0.5 * s;
    bx = tx + 0.5 * s;
    ay = by = ty + dy;
  } else {
    // The head is an equilateral triangle: its base lies 0.866 of the size back from the tip and
    // reaches half the size to either side. A line from (0, 0) to (100, 0) with size 10 gets
    // corners at (91, -5) and (91, 5).
    const double dx = sx - tx, dy = sy - ty, len = std::sqrt(dx * dx + dy * dy);
    const double ux = dx / len, uy = dy / len, nx = -uy, ny = ux;
    ax = tx + s * (0.866 * ux + 0.5 * nx);
    ay = ty + s * (0.866 * uy + 0.5 * ny);
    bx = tx + s * (0.866 * ux - 0.5 * nx);
    by = ty + s * (0.866 * uy - 0.5 * ny);
  }
  auto t = [](double v) { return int(std::trunc(v)); };
  QPolygon head;
  head << QPoint(t(tx), t(ty)) << QPoint(t(ax), t(ay)) << QPoint(t(bx), t(by)) << QPoint(t(tx), t(ty));
  canvas.Polygon(head);
}

} // namespace mapwerk
