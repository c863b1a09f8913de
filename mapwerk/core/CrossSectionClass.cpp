/*
 * Keeps cross-section paths in world coordinates, draws them with a name at both ends, finds the
 * one under the mouse and picks the boreholes along a new path. A new path grows by one point per
 * press, follows the mouse after release and is drawn dashed over its corridor band. Drawing and
 * hit testing convert world points to pixels through MapClass and do nothing while it is unset.
 * DrawAll also stores the zoom factor that the band's width depends on, so the band follows the
 * latest full drawing.
 */
#include "CrossSectionClass.h"

#include "Color.h"
#include "FontRec.h"
#include "MapClass.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <cmath>
#include <exception>

namespace mapwerk {

namespace {

constexpr TColor kCorridorGreen = 0x00AFFAAF; // red 175, green 250, blue 175
constexpr TColor kNewPathRed = 0x000000FF;
constexpr float kPi = 3.14159265358979f;

// One segment of a saved path in the map's styled line. Until the
// transform's styled-line drawing is available this draws the segment as a
// plain line in the pen's colour and width; codes that draw nothing there
// (5 and anything unknown) draw nothing here either.
void DrawPathLine(const TMapClass& map, plat::Canvas& canvas, double x1, double x2, double y1, double y2, int width,
                  std::uint8_t code, TColor color) {
  canvas.Pen().SetMode(plat::pmCopy);
  map.DrawStyledLine(canvas, x1, x2, y1, y2, width, code, color);
}

// Text turned by angle degrees (counter-clockwise on the screen) about its
// reference point, which is its top-left corner (alignRight false) or its
// top-right corner (alignRight true) before turning.
void TextOutRotated(plat::Canvas& canvas, int x, int y, const QString& text, double angle, bool alignRight) {
  QPainter& p = canvas.Painter();
  const QFont font = canvas.Font().ToQFont(canvas.Device());
  const QFontMetrics metrics(font);
  p.save();
  p.setFont(font);
  p.setPen(plat::ToQColor(canvas.Font().Color));
  p.translate(x, y);
  // QPainter turns clockwise for positive angles because y grows downwards, so the sign is flipped
  // to get a counter-clockwise turn.
  p.rotate(-angle);
  const int left = alignRight ? -metrics.horizontalAdvance(text) : 0;
  // drawText takes the baseline, so moving down by the ascent puts the top of the text on the
  // reference point.
  p.drawText(left, metrics.ascent(), text);
  p.restore();
}

float Length(float dx, float dy) {
  const float sum = dx * dx + dy * dy;
  return float(std::sqrt(double(sum)));
}

} // namespace

// Projects p on the line through a and b and clamps the foot to the segment. With a (0,0), b
// (10,0) and p (4,3), c1 is 40, c2 is 100 and t is 0.4, so the foot is (4,0) and the distance 3.
// For p (12,0), c1 is 120, past c2, so the distance to b is returned, 2. If a equals b, c1 is 0
// and the first return is taken, so c2 never divides as zero.
double PointToSegmentDistance(FloatPoint p, FloatPoint a, FloatPoint b) {
  auto dist = [](FloatPoint u, FloatPoint v) {
    const float dx = u.x - v.x;
    const float dy = u.y - v.y;
    const float sum = dx * dx + dy * dy;
    return std::sqrt(double(sum));
  };
  const float vx = b.x - a.x, vy = b.y - a.y;
  const float wx = p.x - a.x, wy = p.y - a.y;
  const float c1 = wx * vx + wy * vy;
  if (c1 <= 0.0f) return dist(p, a);
  const float c2 = vx * vx + vy * vy;
  if (c2 <= c1) return dist(p, b);
  const float t = c1 / c2;
  const FloatPoint q{a.x + t * vx, a.y + t * vy};
  return dist(p, q);
}

TCrossSectionClass::TCrossSectionClass() {
  FenceFont.Color = 0;
  FenceFont.Height = 10;
  FenceFont.Name = QStringLiteral("Arial");
  FenceFont.Size = 8;
  FenceFont.StyleCode = 0;
  // Copied once the plain font is complete, so the two differ only in colour.
  SelFenceFont = FenceFont;
  SelFenceFont.Color = 0xFF0000; // blue as a TColor (0x00BBGGRR)
  HitCursor = MapCursor::HandPoint;
}

// Scales the map pixel, adds the offset and cuts the fraction: pixel 101 with scale 1.5 and offset
// 10 gives 161.5, hence 161. MapClass must be set; the callers test it first.
QPoint TCrossSectionClass::OutputPixel(const Point_2D& p, const SOutputScale& scale) const {
  return QPoint(int(std::trunc(MapClass->WorldToScreen(p.x, true) * scale.ScaleX + scale.OffsetX)),
                int(std::trunc(MapClass->WorldToScreen(p.y, false) * scale.ScaleY + scale.OffsetY)));
}

// ---- adding ------------------------------------------------------------

void TCrossSectionClass::StartNew(plat::Canvas&, int x, int y) {
  if (AddMorePoints && MapClass) {
    NewPath.push_back({MapClass->ScreenToWorld(x, true), MapClass->ScreenToWorld(y, false)});
    StatusText = QStringLiteral(
        "Drag the mouse button to the bottom right corner of the Cross Section and release the button.");
  }
  // This is -1 while the path is empty, which DragNew checks before it uses the index.
  LastIndex = int(NewPath.size()) - 1;
  LastX = x;
  LastY = y;
  ButtonDown = true;
}

void TCrossSectionClass::DragNew(plat::Canvas& canvas, int x, int y, SOutputScale scale) {
  if (ButtonDown || !MapClass) return;
  // The path's segments again, the band left as it is.
  const bool showBand = ShowNewPath;
  // The band is drawn in NotXor mode, so drawing it again at each mouse move would switch it off
  // and on.
  ShowNewPath = false;
  DrawNewPath(canvas, scale);
  ShowNewPath = showBand;

  MapClass->SaveCanvasState(canvas);
  canvas.Pen().SetStyle(plat::psSolidPen);
  canvas.Pen().SetMode(plat::pmNotXor);
  canvas.Pen().SetWidth(1);
  canvas.Pen().SetColor(clBlack);
  plat::TBrush brush = canvas.Brush();
  brush.Style = plat::bsClear;
  canvas.SetBrush(brush);
  if (LastIndex >= 0 && LastIndex < int(NewPath.size())) {
    const Point_2D& last = NewPath[std::size_t(LastIndex)];
    const int px = MapClass->WorldToScreen(last.x, true), py = MapClass->WorldToScreen(last.y, false);
    // In NotXor mode a black line inverts what lies under it, and the same line drawn again
    // restores it. The first call therefore removes the line to the previous mouse position and
    // the second draws the new one, which is why LastX and LastY are updated afterwards.
    canvas.DrawLine(px, py, LastX, LastY);
    canvas.DrawLine(px, py, x, y);
  }
  StatusText = QStringLiteral("Adding Polyline");
  MapClass->RestoreCanvasState(canvas);
  LastX = x;
  LastY = y;
}

void TCrossSectionClass::FinishNew(plat::Canvas&, int, int) { ButtonDown = false; }

// ---- hit test ----------------------------------------------------------

int TCrossSectionClass::HitTest(QPoint point, SOutputScale scale) {
  if (!MapClass) return kNoHit;
  const int mx = point.x(), my = point.y();
  for (std::size_t i = 0; i < Paths.size(); ++i) {
    const std::vector<Point_2D>& pts = Paths[i].Path;
    bool hit = false;
    for (std::size_t j = 0; j + 1 < pts.size(); ++j) {
      const double x1 = MapClass->WorldToScreen(pts[j].x, true) * scale.ScaleX + scale.OffsetX;
      const double y1 = MapClass->WorldToScreen(pts[j].y, false) * scale.ScaleY + scale.OffsetY;
      const double x2 = MapClass->WorldToScreen(pts[j + 1].x, true) * scale.ScaleX + scale.OffsetX;
      const double y2 = MapClass->WorldToScreen(pts[j + 1].y, false) * scale.ScaleY + scale.OffsetY;
      const double dx = 0.005 * (x2 - x1), dy = 0.005 * (y2 - y1);
      for (int k = 0; k <= 200; ++k) {
        const int sx = int(std::trunc(x1 + k * dx)), sy = int(std::trunc(y1 + k * dy));
        // The box includes its low edge and excludes its high one: a sample at (100, 50) accepts x
        // from 94 to 105 and y from 44 to 55.
        if (mx >= sx - 6 && mx < sx + 6 && my >= sy - 6 && my < sy + 6) {
          hit = true;
          break;
        }
      }
    }
    if (hit) {
      HitCursor = MapCursor::HandPoint;
      StatusText = QStringLiteral("Edit CrossSection - Double Click");
      HitKind = 3;
      HitIndex = int(i);
      return 0;
    }
  }
  return kNoHit;
}

// ---- corridor ----------------------------------------------------------

SBoreholeList TCrossSectionClass::SelectCorridorBoreholes(double width, std::vector<SLog> boreholes,
                                                          const QString& projectId, const QString& spare) const {
  // Stays empty when the path has fewer than two distinct points, since there is then no segment
  // to measure against.
  SBoreholeList list;
  // The segments that have a direction: a point repeated gives none.
  std::vector<std::pair<FloatPoint, FloatPoint>> segments;
  for (std::size_t j = 0; j + 1 < NewPath.size(); ++j) {
    const FloatPoint a{float(NewPath[j].x), float(NewPath[j].y)};
    const FloatPoint e{float(NewPath[j + 1].x), float(NewPath[j + 1].y)};
    // A zero-length first segment would make the along value below 0 for every borehole, so those
    // lying before the path's start would no longer be rejected.
    if (a.x != e.x || a.y != e.y) segments.emplace_back(a, e);
  }
  for (const SLog& b : boreholes) {
    const FloatPoint p{float(b.X), float(b.Y)};
    for (std::size_t j = 0; j < segments.size(); ++j) {
      const auto& [a, e] = segments[j];
      // A borehole stands on the path where its foot on a segment lies
      // within that segment, or at a bend between two; one before the
      // path's first point or beyond its last has no place on the section.
      const float vx = e.x - a.x, vy = e.y - a.y;
      // The dot product runs from 0 at a to the squared length at e. For a segment from (0,0) to
      // (100,0), a borehole at x = -5 gives -500 and is before the start, while one at x = 105
      // gives 10500, above 10000, and is beyond the end. Only the path's outer ends are tested
      // this way, so the outside of a bend still counts.
      const float along = (p.x - a.x) * vx + (p.y - a.y) * vy;
      if (j == 0 && along < 0.0f) continue;
      if (j + 1 == segments.size() && along > vx * vx + vy * vy) continue;
      const double d = PointToSegmentDistance(p, a, e);
      // The distance loses its fraction before the comparison, so a width of 50 still takes a
      // borehole 50.9 away. The width is in the same world units as the borehole coordinates.
      if (std::trunc(d) <= width) {
        SBorehole entry;
        entry.ProjectID = projectId;
        entry.Spare = spare;
        entry.BoreholeNumber = b.BoreholeNumber;
        entry.Selected = 1;
        list.push_back(entry);
        // One matching segment is enough; going on would list a borehole near a bend twice.
        break;
      }
    }
  }
  return list;
}

// ---- drawing -----------------------------------------------------------

void TCrossSectionClass::DrawAll(plat::Canvas& canvas, SOutputScale scale, double, double zoom) {
  if (!MapClass) return;
  // Must be set before DrawNewPath below, as DrawCorridor multiplies the band's width by it.
  BandFactor = int(std::trunc(zoom));
  int f = int(std::trunc(scale.PenScale * zoom));
  // Keeps thin pens from vanishing: a pen scale of 0.5 at zoom 1.5 gives 0.75, which truncates to
  // 0 and is raised to 1.
  if (f == 0) f = 1;

  plat::TBrush brush = canvas.Brush();
  brush.Style = plat::bsClear;
  canvas.SetBrush(brush);
  canvas.SetTextAlign(plat::TA_CENTER);
  {
    plat::TFont font = canvas.Font();
    FontFromFontRec(FenceFont, font);
    canvas.SetFont(font);
  }
  canvas.Pen().SetMode(plat::pmCopy);

  try {
    for (const SCrossSection& path : Paths) {
      TVornPen pen{0, 0, 1};
      const TVornFont* labelFont = &FenceFont;
      if (UseFenceStyles) {
        // Only the path's name is trimmed, so CurrentSection has to be held without outer blanks
        // to match.
        const bool current = path.NameID.trimmed() == CurrentSection;
        pen = current ? SelFencePen : FencePen;
        labelFont = current ? &SelFenceFont : &FenceFont;
        if (!(ShowAllPaths || (ShowCurrentPath && current))) continue;
      }
      const std::vector<Point_2D>& pts = path.Path;
      const int n = int(pts.size());
      for (int j = 0; j + 1 < n; ++j) {
        const QPoint a = OutputPixel(pts[std::size_t(j)], scale);
        const QPoint b = OutputPixel(pts[std::size_t(j) + 1], scale);
        DrawPathLine(*MapClass, canvas, a.x(), b.x(), a.y(), b.y(), int(std::trunc(double(pen.Width) * f)),
                     pen.Style, pen.Color);
        // A path with a single segment is both first and last and gets its name at both ends.
        const bool first = j == 0, last = j == n - 2;
        if (!first && !last) continue;

        // Label geometry in single precision.
        const float dx = float(b.x() - a.x()), dy = float(b.y() - a.y());
        const float len = Length(dx, dy);
        if (len == 0.0f) continue; // a segment without direction gets no label
        const float ux = dx / len, uy = dy / len;
        // acos gives only 0 to 180 degrees, so the sign comes from dy. A segment running down to
        // the right with dx = dy = 10 gives 45, turned into -45, and the text slopes down with it.
        float angle = std::acos(dx / len) * 180.0f / kPi;
        if (dy > 0.0f) angle = -angle;

        brush = canvas.Brush();
        brush.Style = plat::bsClear;
        canvas.SetBrush(brush);
        plat::TFont font = canvas.Font();
        font.Name = QStringLiteral("Arial");
        font.Style = 0;
        font.Color = labelFont->Color;
        font.SetSize(std::max(1, int(std::trunc(labelFont->Size * zoom))));
        canvas.SetFont(font);
        // h lifts the text off the line and s moves it clear of the end point. The absolute value
        // is taken so that the sign of the font height does not matter.
        const float h = float(std::trunc(0.7 * std::abs(font.Height)));
        const float s = float(5.0 * zoom);
        if (first) {
          canvas.SetTextAlign(plat::TA_RIGHT | plat::TA_TOP);
          // Steps back by s against the path's direction and sideways by h. For a path running
          // right from (100, 200) with s = 5 and h = 7, the text's top-right corner lands at (95,
          // 193), so the name ends just before the path starts.
          TextOutRotated(canvas, int(std::trunc(float(a.x()) - s * ux + h * uy)),
                         int(std::trunc(float(a.y()) - s * uy - h * ux)), path.NameID, double(angle), true);
        }
        if (last) {
          canvas.SetTextAlign(plat::TA_LEFT | plat::TA_TOP);
          // Mirrors the first label: the step of s goes forward, and the name starts just after
          // the path's end.
          TextOutRotated(canvas, int(std::trunc(float(b.x()) + s * ux + h * uy)),
                         int(std::trunc(float(b.y()) + s * uy - h * ux)), path.NameID, double(angle), false);
        }
      }
    }
    DrawNewPath(canvas, scale);
  } catch (const std::exception&) {
    // A failing path ends this collection's drawing; the rest of the map goes on.
  }
}

void TCrossSectionClass::DrawNewPath(plat::Canvas& canvas, SOutputScale scale) {
  if (!MapClass) return;
  // The band comes first because its NotXor fill would change the colour of dashes already on the
  // canvas.
  if (ShowNewPath) DrawCorridor(canvas, scale);
  canvas.Pen().SetMode(plat::pmCopy);
  canvas.Pen().SetStyle(plat::psDashPen);
  canvas.Pen().SetColor(kNewPathRed);
  for (std::size_t j = 0; j + 1 < NewPath.size(); ++j) {
    const QPoint a = OutputPixel(NewPath[j], scale);
    const QPoint b = OutputPixel(NewPath[j + 1], scale);
    canvas.DrawLine(a.x(), a.y(), b.x(), b.y());
  }
}

void TCrossSectionClass::DrawCorridor(plat::Canvas& canvas, SOutputScale) {
  if (!MapClass) return;
  // BandFactor is the zoom without its fraction, so a zoom below 1 makes w zero and only a thin
  // centre line is drawn.
  const int w = int(std::trunc(BandFactor * MapClass->BandPixels));
  QPolygon points;
  for (const Point_2D& p : NewPath) points << QPoint(MapClass->WorldToScreen(p.x, true), MapClass->WorldToScreen(p.y, false));
  canvas.Pen().SetStyle(plat::psSolidPen);
  canvas.Pen().SetColor(kCorridorGreen);
  canvas.Pen().SetMode(plat::pmNotXor);
  if (w <= 0) {
    canvas.Pen().SetWidth(1);
    if (points.size() >= 2) canvas.Polyline(points);
  } else if (points.size() >= 2) {
    // The ground the corridor selection takes: the corridor width (w
    // pixels) on each side of the path, square across its first and last
    // points, round about its bends. Filled as one shape so that every
    // pixel is turned once.
    QPainterPath centre;
    centre.moveTo(points.first());
    for (qsizetype i = 1; i < points.size(); ++i) centre.lineTo(points[i]);
    QPainterPathStroker stroker;
    // A stroke is centred on its path, so w pixels on each side need twice the width: w = 10 gives
    // 20.
    stroker.setWidth(2.0 * w);
    stroker.setCapStyle(Qt::FlatCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    const QPainterPath band = stroker.createStroke(centre).simplified();
    const plat::TBrush brush = canvas.Brush();
    const int fillMode = canvas.PolyFillMode();
    canvas.Pen().SetStyle(plat::psClearPen);
    canvas.SetBrush(plat::TBrush{kCorridorGreen, plat::bsSolid});
    // A path that runs round an area leaves a hole in the band. toFillPolygons joins such a hole
    // with its outline in one polygon, and the alternate rule leaves it unfilled.
    canvas.SetPolyFillMode(plat::ALTERNATE);
    for (const QPolygonF& part : band.toFillPolygons()) canvas.Polygon(part.toPolygon());
    canvas.SetPolyFillMode(fillMode);
    canvas.SetBrush(brush);
    canvas.Pen().SetStyle(plat::psSolidPen);
  }
  // Leaves a thin black copy pen, so that later drawing does not go on in NotXor mode.
  canvas.Pen().SetWidth(1);
  canvas.Pen().SetColor(clBlack);
  canvas.Pen().SetMode(plat::pmCopy);
}

} // namespace mapwerk
