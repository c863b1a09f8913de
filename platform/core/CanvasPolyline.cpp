#include "CanvasPolyline.h"

#include "Canvas.h"
#include "UnscaledRaster.h"

#include <QLine>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPen>
#include <cstdlib>
#include <vector>

namespace plat {

namespace {

// Lines of the canvas pen that the raster engine draws one by one with its
// cosmetic stroker: solid, one pixel wide, opaque, copied, unscaled.
bool DrawsBatches(Canvas& canvas, const QColor& colour) {
  const TPen& pen = canvas.Pen();
  if (!canvas.IsActive() || pen.Mode() != pmCopy || pen.Style() != psSolidPen || pen.Width() > 1 ||
      colour.alpha() != 255)
    return false;
  return IsUnscaledRaster(canvas.Painter()) && canvas.Device();
}

} // namespace

QLine TurnedAsDrawnAlone(const QPoint& from, const QPoint& to) {
  const int dx = to.x() - from.x(), dy = to.y() - from.y();
  const bool backwards = std::abs(dx) >= std::abs(dy) ? dx < 0 : dy < 0;
  return backwards ? QLine(to, from) : QLine(from, to);
}

void DrawSolidPixelLines(QPainter& painter, const QColor& colour, const QLine* lines, int count) {
  QPen pen(colour);
  pen.setWidth(1);
  pen.setCapStyle(Qt::FlatCap);
  pen.setJoinStyle(Qt::MiterJoin);
  painter.setPen(pen);
  painter.drawLines(lines, count);
}

void PolylineTo(Canvas& canvas, const QPoint* points, qsizetype count) {
  if (count <= 0) return;
  const QColor colour = ToQColor(canvas.Pen().Color());
  if (!DrawsBatches(canvas, colour)) {
    for (qsizetype i = 0; i < count; ++i) canvas.LineTo(points[i].x(), points[i].y());
    return;
  }
  // Each line is turned as the raster engine draws it alone. A line that
  // leaves the raster is clipped by the way it runs: it is drawn on its own,
  // as before. The lines are of one opaque colour, so their order does not
  // matter.
  const QRect raster(0, 0, canvas.Device()->width(), canvas.Device()->height());
  thread_local std::vector<QLine> lines;
  lines.clear();
  QPoint from = canvas.PenPos();
  for (qsizetype i = 0; i < count; ++i) {
    const QPoint to = points[i];
    if (to == from) continue;
    if (!raster.contains(from) || !raster.contains(to)) {
      canvas.DrawLine(from.x(), from.y(), to.x(), to.y());
    } else {
      lines.push_back(TurnedAsDrawnAlone(from, to));
    }
    from = to;
  }
  canvas.SetPenPos(from);
  if (lines.empty()) return;
  DrawSolidPixelLines(canvas.Painter(), colour, lines.data(), int(lines.size()));
}

} // namespace plat
