// The map's polygons.
#include "PolygonClass.h"

#include "MapWindowServices.h"
#include "MapClass.h"

#include <QPolygon>
#include <cmath>

namespace mapwerk {

TPolygonClass::TPolygonClass()
    : TPointListClass({QStringLiteral("Sizing Polygon"), QStringLiteral("Move Polygon"),
                       QStringLiteral("Edit Polygon"), QStringLiteral("Sizing Polygon"),
                       QStringLiteral("Moving Polygon"), QStringLiteral("Adding Polygon")}) {}

SRealPolygon TPolygonClass::OutlineToPolygon(const std::vector<QPoint>& points, const TVornPen& pen,
                                             TColor fill) const {
  SScreenPolygon s;
  s.Points = points;
  s.Pen = pen;
  s.FillColor = fill;
  return ToItem(s);
}

// Unlike the base version this also applies LastScale: with ScaleX 2 and OffsetX 10, a screen x of
// 50 becomes 110. ToItem converts back with ScreenToWorld alone, so editing relies on LastScale
// being the identity.
SScreenPolygon TPolygonClass::ToOutline(const SRealPolygon& p) const {
  SScreenPolygon s;
  s.Pen = p.Pen;
  s.FillColor = p.FillColor;
  if (!MapClass) return s;
  for (const Point_2D& pt : p.Points) {
    const double x = MapClass->WorldToScreen(pt.x, true), y = MapClass->WorldToScreen(pt.y, false);
    s.Points.push_back(QPoint(int(std::trunc(x * LastScale.ScaleX + LastScale.OffsetX)),
                              int(std::trunc(y * LastScale.ScaleY + LastScale.OffsetY))));
  }
  return s;
}

void TPolygonClass::StartNew(plat::Canvas& canvas, int x, int y) {
  TPointListClass::StartNew(canvas, x, y);
  FirstDrag = true;
}

void TPolygonClass::DragNew(plat::Canvas& canvas, int x, int y) {
  if (ButtonDown || !MapClass) return;
  // Copy mode keeps the edges already placed solid; they are drawn before the switch to the
  // not-xor drag pen.
  canvas.Pen().SetMode(plat::pmCopy);
  DrawOutline(canvas);
  MapClass->SaveCanvasState(canvas);
  SetDragPen(canvas);
  const std::size_t n = Outline.Points.size();
  if (n > 0 && VertexIndex >= 0 && VertexIndex < int(n)) {
    const QPoint first = Outline.Points.front(), v = Outline.Points[std::size_t(VertexIndex)];
    auto line = [&canvas](QPoint a, int bx, int by) {
      canvas.MoveTo(a.x(), a.y());
      canvas.LineTo(bx, by);
    };
    // The first two lines retrace the band of the last move and the next two draw the new one.
    // With a single vertex, first and v are the same point, and drawing that line twice in not-xor
    // mode would cancel it, hence the n > 1 tests.
    if (n > 1) line(first, LastX, LastY);
    line(v, LastX, LastY);
    if (n > 1) line(first, x, y);
    line(v, x, y);
  }
  StatusText = Texts.Adding;
  MapClass->RestoreCanvasState(canvas);
  LastX = x;
  LastY = y;
  // The next call runs DrawOutline before it sets a pen colour or style, so the canvas is left
  // with a solid black pen for it.
  canvas.Pen().SetColor(clBlack);
  canvas.Pen().SetStyle(plat::psSolidPen);
  FirstDrag = true;
}

void TPolygonClass::DrawOutline(plat::Canvas& canvas) {
  const std::vector<QPoint>& pts = Outline.Points;
  if (pts.size() < 2) return;
  canvas.MoveTo(pts[0].x(), pts[0].y());
  for (std::size_t i = 1; i < pts.size(); ++i) canvas.LineTo(pts[i].x(), pts[i].y());
  // The closing edge is drawn from the first vertex to the last. With two vertices it retraces the
  // only edge, which in not-xor mode cancels it.
  canvas.MoveTo(pts.front().x(), pts.front().y());
  canvas.LineTo(pts.back().x(), pts.back().y());
}

bool TPolygonClass::RunDialog(std::vector<SRealPolygon>& items, int startIndex) {
  // The dialog may change the settings it is lent, so it gets a copy, and Prefs takes the changes
  // over only after OK.
  TPrefer prefs = Prefs;
  if (!ShowTableDialog(items, startIndex, prefs)) return false;
  Prefs = prefs;
  return true;
}

bool TPolygonClass::ShowTableDialog(std::vector<SRealPolygon>& items, int startIndex, TPrefer& prefs) {
  const auto& dialog = MapWindowServices().Polygons;
  return dialog && dialog(items, startIndex, prefs);
}

void TPolygonClass::DrawAll(plat::Canvas& canvas, SOutputScale scale, float zoom) {
  // Has to be set before the loop, because DrawPolygon converts its points with ToOutline, which
  // reads LastScale.
  LastScale = scale;
  int w = int(std::trunc(double(zoom) * scale.PenScale));
  if (w == 0) w = 1;
  for (const SRealPolygon& p : Items) DrawPolygon(canvas, p, w);
}

void TPolygonClass::DrawPolygon(plat::Canvas& canvas, const SRealPolygon& polygon, int widthFactor) {
  // Fewer than two vertices give no edge, and without a map there are no pixel positions.
  if (!MapClass || polygon.Points.size() < 2) return;
  const SScreenPolygon outline = ToOutline(polygon);
  canvas.Brush().Color = polygon.FillColor;
  canvas.Brush().Style = plat::bsSolid;
  // The map's own line codes (double, triple) have no platform pen: solid.
  canvas.Pen().SetStyle(polygon.Pen.Style <= psInsideFrame ? int(polygon.Pen.Style) : int(plat::psSolidPen));
  canvas.Pen().SetWidth(polygon.Pen.Width * widthFactor);
  canvas.Pen().SetColor(polygon.Pen.Color);
  canvas.Pen().SetMode(plat::pmCopy);
  QPolygon poly;
  for (const QPoint& p : outline.Points) poly << p;
  canvas.Polygon(poly);
  // The brush colour goes back to white, so the fill doesn't carry over into later drawing.
  canvas.Brush().Color = clWhite;
}

} // namespace mapwerk
