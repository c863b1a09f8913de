#include "drawing/DeviatedRotateRect.h"

#include "Canvas.h"
#include "CanvasHelpers.h"
#include "drawing/StyledLines.h"
#include "strata/Numbers.h"

#include <QImage>
#include <QPolygon>
#include <QRegion>
#include <algorithm>
#include <cmath>

using strata::TruncToInt;

namespace {

QPolygon TurnedRect(const SRotateRect& rr, int left, int top, int right, int bottom) {
  QPolygon p;
  p << RotatePoint(rr, left, top) << RotatePoint(rr, left, bottom) << RotatePoint(rr, right, bottom)
    << RotatePoint(rr, right, top);
  return p;
}

const QPoint* Corner(const SRotateRect& rr, const QString& name) {
  if (name == QLatin1String("TL"))
    return &rr.TopLeft;
  if (name == QLatin1String("TR"))
    return &rr.TopRight;
  if (name == QLatin1String("BL"))
    return &rr.BottomLeft;
  if (name == QLatin1String("BR"))
    return &rr.BottomRight;
  return nullptr;
}

} // namespace

void FillRegionWithBrush(plat::Canvas& canvas, const QRegion& region) {
  const QRegion area = canvas.HasClipRgn() ? region.intersected(canvas.ClipRgn()) : region;
  for (const QRect& r : area) canvas.FillRect(plat::TRect::FromQRect(r));
}

QPoint RotatePoint(const SRotateRect& rr, double x, double y) {
  const double dx = x - rr.Rect.Left;
  const double dy = y - rr.Rect.Top;
  const double c = std::cos(rr.Angle);
  const double s = std::sin(rr.Angle);
  return {rr.TopLeft.x() + TruncToInt(c * dx + s * dy), rr.TopLeft.y() + TruncToInt(-s * dx + c * dy)};
}

void CopyRotateRectPolygon(SRotateRect& rr) {
  rr.Polygon = {rr.TopLeft, rr.TopRight, rr.BottomRight, rr.BottomLeft};
}

void PlaceRotateRectOnPath(SRotateRect& rr, const TRect& r, const TDevTrace& trace) {
  rr.Rect = r;
  const int offset = RotateRectTraceOffset(r.Top, trace);
  const int middle = TruncToInt((r.Top + r.Bottom) * 0.5);
  rr.Angle = RotateRectTraceAngle(middle, trace);
  rr.TopLeft = {r.Left + offset, r.Top};
  const int w = r.Right - r.Left;
  const int h = std::abs(r.Bottom - r.Top);
  rr.TopRight = RotatePoint(rr, r.Left + w, r.Top);
  rr.BottomLeft = RotatePoint(rr, r.Left, r.Top + h);
  rr.BottomRight = RotatePoint(rr, r.Left + w, r.Top + h);
  CopyRotateRectPolygon(rr);
}

void RotatePoints(const SRotateRect& rr, const QPoint* in, QPoint* out, int n) {
  for (int i = 0; i < n; ++i) out[i] = RotatePoint(rr, in[i].x(), in[i].y());
}

void MoveToRotated(const SRotateRect& rr, plat::Canvas& canvas, int x, int y) {
  const QPoint p = RotatePoint(rr, x, y);
  canvas.MoveTo(p.x(), p.y());
}

void LineToRotated(const SRotateRect& rr, plat::Canvas& canvas, int x, int y) {
  const QPoint p = RotatePoint(rr, x, y);
  canvas.LineTo(p.x(), p.y());
}

void MoveToRotateRectCorner(const SRotateRect& rr, plat::Canvas& canvas, const QString& corner) {
  if (const QPoint* p = Corner(rr, corner))
    canvas.MoveTo(p->x(), p->y());
}

void LineToRotateRectCorner(const SRotateRect& rr, plat::Canvas& canvas, const QString& corner) {
  if (const QPoint* p = Corner(rr, corner))
    canvas.LineTo(p->x(), p->y());
}

void DrawRotateRectFrame(const SRotateRect& rr, plat::Canvas& canvas, bool fill) {
  QPolygon poly;
  for (const QPoint& p : rr.Polygon) poly << p;
  if (fill)
    FillRegionWithBrush(canvas, plat::CreatePolygonRgn(poly, plat::WINDING));
  canvas.MoveTo(poly[0].x(), poly[0].y());
  for (int i : {1, 2, 3, 0}) canvas.LineTo(poly[i].x(), poly[i].y());
}

void DrawRotatedRectangle(const SRotateRect& rr, plat::Canvas& canvas, int left, int top, int right, int bottom,
                          bool fill) {
  const QPolygon poly = TurnedRect(rr, left, top, right, bottom);
  if (fill)
    FillRegionWithBrush(canvas, plat::CreatePolygonRgn(poly, plat::WINDING));
  canvas.Polygon(poly);
}

void FillRotatedRectangle(const SRotateRect& rr, plat::Canvas& canvas, int left, int top, int right, int bottom) {
  FillRegionWithBrush(canvas, plat::CreatePolygonRgn(TurnedRect(rr, left, top, right, bottom), plat::WINDING));
}

void DrawRotateRectEllipse(const SRotateRect& rr, plat::Canvas& canvas) {
  canvas.Ellipse(rr.TopLeft.x(), rr.TopLeft.y(), rr.BottomRight.x(), rr.BottomRight.y());
}

void DrawRotatedArc(const SRotateRect& rr, plat::Canvas& canvas, QPoint p1, QPoint p2, QPoint p3, QPoint p4) {
  const QPoint a = RotatePoint(rr, p1.x(), p1.y());
  const QPoint b = RotatePoint(rr, p2.x(), p2.y());
  const QPoint s = RotatePoint(rr, p3.x(), p3.y());
  const QPoint e = RotatePoint(rr, p4.x(), p4.y());
  const double cx = (a.x() + b.x()) * 0.5;
  const double cy = (a.y() + b.y()) * 0.5;
  const double rx = std::abs(b.x() - a.x()) * 0.5;
  const double ry = std::abs(b.y() - a.y()) * 0.5;
  if (rx <= 0.0 || ry <= 0.0)
    return;
  // Angles counter-clockwise on the page (y grows downward).
  const double start = std::atan2(-(s.y() - cy), s.x() - cx);
  double end = std::atan2(-(e.y() - cy), e.x() - cx);
  constexpr double twoPi = 6.283185307179586;
  while (end <= start) end += twoPi;
  const int steps = std::max(8, int((end - start) / twoPi * 4.0 * (rx + ry)));
  for (int i = 0; i <= steps; ++i) {
    const double t = start + (end - start) * i / steps;
    const int x = TruncToInt(cx + rx * std::cos(t));
    const int y = TruncToInt(cy - ry * std::sin(t));
    if (i == 0)
      canvas.MoveTo(x, y);
    else
      canvas.LineTo(x, y);
  }
}

void DrawRotatedStyledLine(const SRotateRect& rr, plat::Canvas& canvas, double x1, double x2, double y1, double y2,
                           int penWidth, int style, TColor color) {
  const QPoint a = RotatePoint(rr, TruncToInt(x1), TruncToInt(y1));
  const QPoint b = RotatePoint(rr, TruncToInt(x2), TruncToInt(y2));
  // Drawn unclipped, like the other edges of the outline it starts.
  DrawStyledLine(canvas, a.x(), b.x(), a.y(), b.y(), penWidth, style, color);
}

void StyledLineToRotated(const SRotateRect& rr, plat::Canvas& canvas, double x, double y, int style) {
  const QPoint p = RotatePoint(rr, TruncToInt(x), TruncToInt(y));
  StyledLineTo(canvas, p.x(), p.y(), style);
}

void DrawRotatedPatternRect(const SRotateRect& rr, plat::Canvas& canvas, const QString& file, const TRect& area,
                            const TRotatedPatternFill& fill) {
  const int W = area.Right - area.Left;
  const int H = area.Bottom - area.Top;
  if (W > 0 && H > 0) {
    QImage work(W, H, QImage::Format_RGB32);
    work.fill(Qt::white);
    {
      plat::Canvas wc(&work);
      FillPatternArea(wc, file, plat::Rect(0, 0, W, H), fill.Foreground, fill.Background, fill.Stretch, fill.ScaleX,
                      fill.ScaleY, fill.TileX, fill.TileY, fill.Recolour, fill.TopAngle, fill.BottomAngle, fill.Rop);
    }
    const float a = float(-rr.Angle);
    const float ca = std::cos(a);
    const float sa = std::sin(a);
    const float p1x = -H * sa, p1y = H * ca;
    const float p2x = W * ca - H * sa, p2y = H * ca + W * sa;
    const float p3x = W * ca, p3y = W * sa;
    const float minx = std::min({0.0f, p1x, p2x, p3x});
    const float miny = std::min({0.0f, p1y, p2y, p3y});
    const float maxx = std::max({p1x, p2x, p3x});
    const float maxy = std::max({p1y, p2y, p3y});
    const int DW = TruncToInt(std::ceil(maxx - minx));
    const int DH = TruncToInt(std::ceil(maxy - miny));
    const int ox = rr.TopLeft.x() + TruncToInt(minx * ca + miny * sa);
    const int oy = rr.TopLeft.y() + TruncToInt(miny * ca - minx * sa);
    if (DW > 0 && DH > 0) {
      // The turned copy, transparent where the source is white or absent.
      QImage turned(DW, DH, QImage::Format_ARGB32);
      turned.fill(Qt::transparent);
      bool any = false;
      for (int x = 0; x < DW; ++x)
        for (int y = 0; y < DH; ++y) {
          const int sx = TruncToInt((x + minx) * ca + (y + miny) * sa);
          const int sy = TruncToInt((y + miny) * ca - (x + minx) * sa);
          if (sx < 0 || sx >= W || sy < 0 || sy >= H)
            continue;
          const QRgb px = work.pixel(sx, sy);
          if ((px & 0xFFFFFFu) == 0xFFFFFFu)
            continue;
          turned.setPixel(x, y, px | 0xFF000000u);
          any = true;
        }
      if (any)
        canvas.Draw(ox, oy, turned);
    }
  }
  canvas.Brush().Color = clWhite;
}

void DrawScreenLines(const SRotateRect& rr, plat::Canvas& canvas, int, int y1, int, int y2, int step, int gap) {
  step = std::max(step, 1);
  gap = std::max(gap, 0);
  for (int pos = y1; pos < y2;) {
    const double t = double(pos - y1) / double(y2 - y1);
    canvas.MoveTo(rr.TopLeft.x() + TruncToInt((rr.BottomLeft.x() - rr.TopLeft.x()) * t),
                  rr.TopLeft.y() + TruncToInt((rr.BottomLeft.y() - rr.TopLeft.y()) * t));
    canvas.LineTo(rr.TopRight.x() + TruncToInt((rr.BottomRight.x() - rr.TopRight.x()) * t),
                  rr.TopRight.y() + TruncToInt((rr.BottomRight.y() - rr.TopRight.y()) * t));
    if (pos == (pos / 3) * 3)
      pos += gap;
    pos += step;
  }
}
