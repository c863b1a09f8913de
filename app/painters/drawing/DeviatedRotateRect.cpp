/*
 * Draws the shapes of an upright rectangle after turning them to follow a borehole's trace.
 * PlaceRotateRectOnPath comes first: it sets the pivot, the angle and the corners of the
 * SRotateRect, and RotatePoint then maps upright coordinates through them for the lines, arcs and
 * outlines. Polygon fills pass through a region that is cut to what the canvas can show. Patterns
 * take a separate way: they are filled upright in small bitmaps and copied across pixel by pixel,
 * with the effort counted per thread in TurnedPatternWork.
 */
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
#include <optional>
#include <vector>

using strata::TruncToInt;

namespace {

// The corners go round the rectangle (down the left side, then up the right), so the outline does
// not cross itself.
QPolygon TurnedRect(const SRotateRect& rr, int left, int top, int right, int bottom) {
  QPolygon p;
  p << RotatePoint(rr, left, top) << RotatePoint(rr, left, bottom) << RotatePoint(rr, right, bottom)
    << RotatePoint(rr, right, top);
  return p;
}

// The result points into rr and lives no longer than it does. An unknown name gives null, which
// the two corner methods below take as nothing to do.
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

// The part of the canvas a drawing can show, in the canvas's coordinates:
// what the target shows within the canvas's clip region. Not given when
// nothing bounds it.
std::optional<QRect> ShownRect(plat::Canvas& canvas) {
  // No value and an empty rectangle mean different things: the first is no bound at all, the
  // second that nothing can be seen. Callers have to test for both.
  std::optional<QRect> shown = canvas.ShownArea();
  if (canvas.HasClipRgn()) {
    const QRect clip = canvas.ClipRgn().boundingRect();
    shown = shown ? shown->intersected(clip) : clip;
  }
  return shown;
}

// A rectangle of corners given in 64 bits, kept within half a billion
// pixels of the origin (where no device shows anything).
QRect BoundedRect(qint64 left, qint64 top, qint64 right, qint64 bottom) {
  constexpr qint64 kFar = qint64(1) << 29;
  // With each side held within 2^29 of the origin, the width and height are at most 2^30 and still
  // fit an int. The 64-bit input lets callers add margins without overflow.
  left = std::clamp(left, -kFar, kFar);
  top = std::clamp(top, -kFar, kFar);
  right = std::clamp(right, -kFar, kFar);
  bottom = std::clamp(bottom, -kFar, kFar);
  if (right <= left || bottom <= top) return QRect();
  return QRect(int(left), int(top), int(right - left), int(bottom - top));
}

// The polygon cut to the rectangle (each side in turn); the corners it
// gains lie on the rectangle's edges.
QPolygon CutToRect(const QPolygon& polygon, const QRect& r) {
  struct P {
    double x, y;
  };
  std::vector<P> points;
  points.reserve(std::size_t(polygon.size()));
  for (const QPoint& p : polygon) points.push_back({double(p.x()), double(p.y())});
  // The far edges are built from width and height because QRect's own right() and bottom() lie one
  // pixel short of them.
  const double left = r.left(), right = double(r.left()) + r.width(), top = r.top(),
               bottom = double(r.top()) + r.height();
  // One pass cuts against one side. It walks the edges a to b, keeps b when it is inside, and adds
  // the crossing point whenever the edge changes sides.
  const auto pass = [&points](auto inside, auto cross) {
    std::vector<P> out;
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < n; ++i) {
      // The corner before the first is the last one, so the closing edge is cut too.
      const P& a = points[(i + n - 1) % n];
      const P& b = points[i];
      if (inside(b)) {
        if (!inside(a)) out.push_back(cross(a, b));
        out.push_back(b);
      } else if (inside(a)) {
        out.push_back(cross(a, b));
      }
    }
    points = std::move(out);
  };
  const auto atX = [](double x) {
    // It is called only when a and b lie on different sides of x, so b.x - a.x is not zero. From
    // (0, 0) to (10, 20), a cut at x 5 gives y 10.
    return [x](const P& a, const P& b) { return P{x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)}; };
  };
  const auto atY = [](double y) {
    return [y](const P& a, const P& b) { return P{a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y}; };
  };
  // Each pass works on what the previous one left. A polygon wholly beyond one side becomes empty
  // there and stays empty.
  pass([left](const P& p) { return p.x >= left; }, atX(left));
  pass([right](const P& p) { return p.x <= right; }, atX(right));
  pass([top](const P& p) { return p.y >= top; }, atY(top));
  pass([bottom](const P& p) { return p.y <= bottom; }, atY(bottom));
  QPolygon cut;
  for (const P& p : points) cut << QPoint(int(std::lround(p.x)), int(std::lround(p.y)));
  return cut;
}

} // namespace

// Each thread has its own counters, which start at zero and keep growing over the drawings;
// nothing here resets them. The reference stays valid for the life of the thread.
TTurnedPatternWork& TurnedPatternWork() {
  thread_local TTurnedPatternWork work;
  return work;
}

void FillRegionWithBrush(plat::Canvas& canvas, const QRegion& region) {
  QRegion area = canvas.HasClipRgn() ? region.intersected(canvas.ClipRgn()) : region;
  // Pieces the device cannot show are not filled.
  if (const std::optional<QRect> shown = ShownRect(canvas); shown && !shown->contains(area.boundingRect()))
    area = area.intersected(*shown);
  // The rectangles of a QRegion do not overlap, so a pixel is filled once, whatever the brush or
  // raster mode.
  for (const QRect& r : area) canvas.FillRect(plat::TRect::FromQRect(r));
}

namespace {

// The polygon's pixels (winding rule) that the canvas can show, and those
// around them: a polygon reaching far beyond the device or the canvas's clip
// is cut first, as its pixels are found row by row over its whole height.
QRegion ShownPolygonRegion(plat::Canvas& canvas, const QPolygon& polygon) {
  if (polygon.isEmpty()) return QRegion();
  const std::optional<QRect> shown = ShownRect(canvas);
  if (shown && shown->isEmpty()) return QRegion();
  QPolygon points = polygon;
  if (shown) {
    // The cut lies far enough out that the pixels shown stay those of the
    // whole polygon.
    constexpr int kMargin = 1024;
    // The bounds of the polygon are kept in 64 bits to match the sums with the margin below.
    qint64 l = polygon.first().x(), t = polygon.first().y(), r = l, b = t;
    for (const QPoint& p : polygon) {
      l = std::min<qint64>(l, p.x());
      r = std::max<qint64>(r, p.x());
      t = std::min<qint64>(t, p.y());
      b = std::max<qint64>(b, p.y());
    }
    const QRect bound = BoundedRect(qint64(shown->left()) - kMargin, qint64(shown->top()) - kMargin,
                                    qint64(shown->left()) + shown->width() + kMargin,
                                    qint64(shown->top()) + shown->height() + kMargin);
    // A polygon within the bound keeps its own corners. For an area shown from 0 to 800 the bound
    // runs from -1024 to 1824, and only a polygon reaching past it is cut.
    if (l < bound.left() || t < bound.top() || r > qint64(bound.left()) + bound.width() ||
        b > qint64(bound.top()) + bound.height())
      points = CutToRect(polygon, bound);
    // Fewer than three corners enclose no area, which is what remains of a polygon lying wholly
    // outside the bound.
    if (points.size() < 3) return QRegion();
  }
  return plat::CreatePolygonRgn(points, plat::WINDING);
}

} // namespace

void FillPolygonWithBrush(plat::Canvas& canvas, const QPolygon& polygon) {
  const QRegion region = ShownPolygonRegion(canvas, polygon);
  if (!region.isEmpty()) FillRegionWithBrush(canvas, region);
}

// Rect's top left corner is the pivot and lands exactly on TopLeft; the other points turn around
// it. A positive angle swings what lies below the pivot to the right: at pi/2 a point 10 below it
// ends up 10 to its right. Rect, Angle and TopLeft must be set beforehand.
QPoint RotatePoint(const SRotateRect& rr, double x, double y) {
  const double dx = x - rr.Rect.Left;
  const double dy = y - rr.Rect.Top;
  const double c = std::cos(rr.Angle);
  const double s = std::sin(rr.Angle);
  return {rr.TopLeft.x() + TruncToInt(c * dx + s * dy), rr.TopLeft.y() + TruncToInt(-s * dx + c * dy)};
}

// DrawRotateRectFrame reads this copy and not the four corners, so call it again after changing a
// corner.
void CopyRotateRectPolygon(SRotateRect& rr) {
  rr.Polygon = {rr.TopLeft, rr.TopRight, rr.BottomRight, rr.BottomLeft};
}

void PlaceRotateRectOnPath(SRotateRect& rr, const TRect& r, const TDevTrace& trace) {
  rr.Rect = r;
  const int offset = RotateRectTraceOffset(r.Top, trace);
  const int middle = TruncToInt((r.Top + r.Bottom) * 0.5);
  // The shift is read at the top row but the angle at the middle row, so a rectangle spanning a
  // bend takes the slope at its middle. A middle row outside the trace leaves it upright.
  rr.Angle = RotateRectTraceAngle(middle, trace);
  rr.TopLeft = {r.Left + offset, r.Top};
  const int w = r.Right - r.Left;
  const int h = std::abs(r.Bottom - r.Top);
  // RotatePoint works from Rect, Angle and TopLeft, so these three have to be in place before the
  // remaining corners are computed.
  rr.TopRight = RotatePoint(rr, r.Left + w, r.Top);
  rr.BottomLeft = RotatePoint(rr, r.Left, r.Top + h);
  rr.BottomRight = RotatePoint(rr, r.Left + w, r.Top + h);
  CopyRotateRectPolygon(rr);
}

void RotatePoints(const SRotateRect& rr, const QPoint* in, QPoint* out, int n) {
  // Each point is read before its own place is written, so in and out may be the same array.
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

// For an unknown corner name nothing is drawn and the pen stays put, so the next line starts from
// the old position.
void LineToRotateRectCorner(const SRotateRect& rr, plat::Canvas& canvas, const QString& corner) {
  if (const QPoint* p = Corner(rr, corner))
    canvas.LineTo(p->x(), p->y());
}

void DrawRotateRectFrame(const SRotateRect& rr, plat::Canvas& canvas, bool fill) {
  QPolygon poly;
  for (const QPoint& p : rr.Polygon) poly << p;
  if (fill)
    FillPolygonWithBrush(canvas, poly);
  // The outline follows the fill so that the fill does not cover it. The last index in the loop
  // below is 0 again, which closes the frame.
  canvas.MoveTo(poly[0].x(), poly[0].y());
  for (int i : {1, 2, 3, 0}) canvas.LineTo(poly[i].x(), poly[i].y());
}

void DrawRotatedRectangle(const SRotateRect& rr, plat::Canvas& canvas, int left, int top, int right, int bottom,
                          bool fill) {
  const QPolygon poly = TurnedRect(rr, left, top, right, bottom);
  if (fill)
    FillPolygonWithBrush(canvas, poly);
  canvas.Polygon(poly);
}

void FillRotatedRectangle(const SRotateRect& rr, plat::Canvas& canvas, int left, int top, int right, int bottom) {
  FillPolygonWithBrush(canvas, TurnedRect(rr, left, top, right, bottom));
}

// Only the two corners are turned. The ellipse keeps level and upright axes within the box they
// span.
void DrawRotateRectEllipse(const SRotateRect& rr, plat::Canvas& canvas) {
  canvas.Ellipse(rr.TopLeft.x(), rr.TopLeft.y(), rr.BottomRight.x(), rr.BottomRight.y());
}

// The points p1 and p2 are opposite corners of the ellipse's box, and p3 and p4 give the
// directions in which the arc starts and ends. The box built from the turned corners is itself
// upright.
void DrawRotatedArc(const SRotateRect& rr, plat::Canvas& canvas, QPoint p1, QPoint p2, QPoint p3, QPoint p4) {
  const QPoint a = RotatePoint(rr, p1.x(), p1.y());
  const QPoint b = RotatePoint(rr, p2.x(), p2.y());
  const QPoint s = RotatePoint(rr, p3.x(), p3.y());
  const QPoint e = RotatePoint(rr, p4.x(), p4.y());
  const double cx = (a.x() + b.x()) * 0.5;
  const double cy = (a.y() + b.y()) * 0.5;
  const double rx = std::abs(b.x() - a.x()) * 0.5;
  const double ry = std::abs(b.y() - a.y()) * 0.5;
  // A box without width or height holds no arc, and nothing is drawn.
  if (rx <= 0.0 || ry <= 0.0)
    return;
  // Angles counter-clockwise on the page (y grows downward).
  const double start = std::atan2(-(s.y() - cy), s.x() - cx);
  double end = std::atan2(-(e.y() - cy), e.x() - cx);
  // The end angle is moved on by full turns until it lies past the start, so the arc runs
  // counter-clockwise, and equal directions give the whole ellipse.
  constexpr double twoPi = 6.283185307179586;
  while (end <= start) end += twoPi;
  // A full turn gets 4 * (rx + ry) steps, the perimeter of the box, so a step averages about a
  // pixel or less. A quarter turn with both radii 10 takes about 20 steps, and small arcs still
  // get 8.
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

// The coordinates come as both x values and then both y values, not as two points, and the turned
// ends are passed on in that same order.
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

// Of area only the size is read; the place on the canvas comes from rr.TopLeft and the angle. The
// work is done in pieces, each filled upright from the pattern and then turned, so large areas
// need no bitmap of their full size.
void DrawRotatedPatternRect(const SRotateRect& rr, plat::Canvas& canvas, const QString& file, const TRect& area,
                            const TRotatedPatternFill& fill) {
  const int W = area.Right - area.Left;
  const int H = area.Bottom - area.Top;
  if (W > 0 && H > 0) {
    // The formulas below turn the opposite way to RotatePoint, so the angle is negated to make
    // both agree.
    const float a = float(-rr.Angle);
    const float ca = std::cos(a);
    const float sa = std::sin(a);
    // The bottom left, bottom right and top right corners relative to the top left one, which
    // stays at 0. Their extremes give the size of the box around the turned area.
    const float p1x = -H * sa, p1y = H * ca;
    const float p2x = W * ca - H * sa, p2y = H * ca + W * sa;
    const float p3x = W * ca, p3y = W * sa;
    const float minx = std::min({0.0f, p1x, p2x, p3x});
    const float miny = std::min({0.0f, p1y, p2y, p3y});
    const float maxx = std::max({p1x, p2x, p3x});
    const float maxy = std::max({p1y, p2y, p3y});
    const qint64 DW = qint64(std::ceil(double(maxx) - double(minx)));
    const qint64 DH = qint64(std::ceil(double(maxy) - double(miny)));
    const int ox = rr.TopLeft.x() + TruncToInt(minx * ca + miny * sa);
    const int oy = rr.TopLeft.y() + TruncToInt(miny * ca - minx * sa);
    // The canvas pixels the turned copy may set: its box, within the
    // canvas's clip and the device.
    const QRect box = BoundedRect(ox, oy, qint64(ox) + DW, qint64(oy) + DH);
    QRegion shown(box);
    // ShownRect knows just the bounding rectangle of the clip, so the exact region is applied here
    // as well.
    if (canvas.HasClipRgn()) shown = shown.intersected(canvas.ClipRgn());
    if (const std::optional<QRect> visible = ShownRect(canvas)) shown = shown.intersected(*visible);
    // The area's pixel under a canvas pixel, as the turned copy of the
    // whole work bitmap takes it.
    const auto source = [&](int X, int Y, int& sx, int& sy) {
      const int x = X - ox, y = Y - oy;
      sx = TruncToInt((x + minx) * ca + (y + miny) * sa);
      sy = TruncToInt((y + miny) * ca - (x + minx) * sa);
    };
    TTurnedPatternWork& work = TurnedPatternWork();
    const QRect bounds = shown.boundingRect();
    // The tiles limit both bitmaps: a piece is at most kTurnedPiece on a side, and its source at
    // most about 1.41 times that, however large the box is.
    for (int top = bounds.top(); !bounds.isEmpty() && top <= bounds.bottom(); top += kTurnedPiece)
      for (int left = bounds.left(); left <= bounds.right(); left += kTurnedPiece) {
        const QRegion part = shown.intersected(QRect(left, top, kTurnedPiece, kTurnedPiece));
        if (part.isEmpty()) continue;
        // The part may be smaller than its tile or irregular in shape, so the bitmaps are sized by
        // its bounding rectangle.
        const QRect piece = part.boundingRect();
        // The part of the area the piece shows: the sources of its corners
        // (the mapping is linear, each coordinate truncated).
        int sx0 = W, sy0 = H, sx1 = -1, sy1 = -1;
        for (const QPoint& c : {piece.topLeft(), piece.topRight(), piece.bottomLeft(), piece.bottomRight()}) {
          int sx = 0, sy = 0;
          source(c.x(), c.y(), sx, sy);
          sx0 = std::min(sx0, sx), sx1 = std::max(sx1, sx);
          sy0 = std::min(sy0, sy), sy1 = std::max(sy1, sy);
        }
        sx0 = std::max(sx0, 0), sy0 = std::max(sy0, 0);
        sx1 = std::min(sx1, W - 1), sy1 = std::min(sy1, H - 1);
        // The box is larger than the turned area inside it, so a piece in one of its corners may
        // show nothing of the pattern.
        if (sx1 < sx0 || sy1 < sy0) continue;
        // That part of the area, filled as the whole area would be.
        QImage patch(sx1 - sx0 + 1, sy1 - sy0 + 1, QImage::Format_RGB32);
        // The bitmap could not be created; this piece is left out and the others are still drawn.
        if (patch.isNull()) continue;
        // A new QImage has undefined content. White is what the copy below treats as transparent,
        // so places the pattern leaves untouched show the canvas underneath.
        patch.fill(Qt::white);
        {
          plat::Canvas wc(&patch);
          // The shift lets the fill use the coordinates of the whole area: with sx0 at 120, area
          // column 120 lands in patch column 0. The full W by H is passed so that tiling and
          // stretching run on across pieces; with the patch's own size the pattern would start
          // afresh in each one.
          wc.Painter().translate(-sx0, -sy0);
          FillPatternArea(wc, file, plat::Rect(0, 0, W, H), fill.Foreground, fill.Background, fill.Stretch,
                          fill.ScaleX, fill.ScaleY, fill.TileX, fill.TileY, fill.Recolour, fill.TopAngle,
                          fill.BottomAngle, fill.Rop);
        }
        // The turned copy, transparent where the pattern is white or absent.
        QImage turned(piece.size(), QImage::Format_ARGB32);
        turned.fill(Qt::transparent);
        bool any = false;
        for (const QRect& r : part)
          for (int Y = r.top(); Y <= r.bottom(); ++Y)
            for (int X = r.left(); X <= r.right(); ++X) {
              int sx = 0, sy = 0;
              source(X, Y, sx, sy);
              // A pixel whose source falls outside the patch belongs to no part of the area, and
              // reading it would go past the bitmap.
              if (sx < sx0 || sx > sx1 || sy < sy0 || sy > sy1)
                continue;
              const QRgb px = patch.pixel(sx - sx0, sy - sy0);
              // The top byte is left out of the comparison because it carries no colour. White
              // parts of the pattern are not copied, whatever background colour was asked for.
              if ((px & 0xFFFFFFu) == 0xFFFFFFu)
                continue;
              turned.setPixel(X - piece.left(), Y - piece.top(), px | 0xFF000000u);
              any = true;
            }
        // Pieces skipped above are not counted, while a piece that turns out wholly white is.
        // PixelsWalked takes the bounding rectangle, so it can exceed the pixels of the part
        // itself.
        ++work.Pieces;
        work.PixelsWalked += qint64(piece.width()) * piece.height();
        work.LargestWork = std::max(work.LargestWork, qint64(patch.width()) * patch.height());
        work.LargestPiece = std::max(work.LargestPiece, qint64(piece.width()) * piece.height());
        if (any)
          canvas.Draw(piece.left(), piece.top(), turned);
      }
  }
  // The brush ends white even when the area is empty and nothing was drawn.
  canvas.Brush().Color = clWhite;
}

// The lines join the left and right edges of the turned rectangle at equal fractions of their
// height. The two unnamed x parameters are not used.
void DrawScreenLines(const SRotateRect& rr, plat::Canvas& canvas, int, int y1, int, int y2, int step, int gap) {
  // A step of at least 1 and a gap of at least 0 make sure that pos moves on and the loop ends.
  step = std::max(step, 1);
  gap = std::max(gap, 0);
  for (int pos = y1; pos < y2;) {
    // The loop runs only while pos is below y2, so the divisor is positive and t stays from 0 to
    // just under 1.
    const double t = double(pos - y1) / double(y2 - y1);
    canvas.MoveTo(rr.TopLeft.x() + TruncToInt((rr.BottomLeft.x() - rr.TopLeft.x()) * t),
                  rr.TopLeft.y() + TruncToInt((rr.BottomLeft.y() - rr.TopLeft.y()) * t));
    canvas.LineTo(rr.TopRight.x() + TruncToInt((rr.BottomRight.x() - rr.TopRight.x()) * t),
                  rr.TopRight.y() + TruncToInt((rr.BottomRight.y() - rr.TopRight.y()) * t));
    // The gap follows rows that are multiples of 3, not every third line, so the spacing depends
    // on y1. From y1 1 with step 4 and gap 2 the rows are 1, 5, 9, 15 and 21.
    if (pos == (pos / 3) * 3)
      pos += gap;
    pos += step;
  }
}
