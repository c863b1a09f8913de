// Placeholder: solid lines until the styled walk lands.
#include "drawing/StyledLines.h"

#include "Canvas.h"

#include <QRegion>

// Styles from 5 up draw nothing and leave the canvas position where it was.
void StyledLineTo(plat::Canvas& canvas, double x, double y, int style) {
  if (style >= 5) return;
  // The cast cuts the fraction off toward zero: 10.9 becomes 10 and -10.9 becomes -10.
  canvas.LineTo(int(x), int(y));
}

void DrawStyledLine(plat::Canvas& canvas, double x1, double x2, double y1, double y2, int width, int style,
                    TColor color) {
  canvas.MoveTo(int(x1), int(y1));
  canvas.Pen().SetWidth(width);
  canvas.Pen().SetColor(color);
  StyledLineTo(canvas, x2, y2, style);
}

void DrawStyledLineClipped(plat::Canvas& canvas, double x1, double x2, double y1, double y2, int width,
                           int style, TColor color, const QRegion&) {
  DrawStyledLine(canvas, x1, x2, y1, y2, width, style, color);
}

void DrawStyledPolyline(plat::Canvas& canvas, std::vector<QPoint> points, int style) {
  // front() below needs at least one point.
  if (points.empty()) return;
  canvas.MoveTo(points.front().x(), points.front().y());
  // The walk begins with the point the canvas already stands on, so below style 5 a single point
  // still gets one LineTo.
  for (const QPoint& p : points) StyledLineTo(canvas, p.x(), p.y(), style);
}

void DrawArrowLine(plat::Canvas& canvas, double x1, double x2, double y1, double y2, int width, int style,
                   TColor color, int, int) {
  DrawStyledLine(canvas, x1, x2, y1, y2, width, style, color);
}
