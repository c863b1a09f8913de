// Adding, sizing, moving, hit testing and table editing of the objects made
// of a list of vertices (polylines and polygons).
#include "PointListClass.h"

#include "MapClass.h"
#include "PolygonClass.h"
#include "PolyLineClass.h"

#include <cmath>

namespace mapwerk {

namespace {

// Uses the transform's styled line when it has one; otherwise a plain line
// in the canvas pen style of the code (codes without a pen draw nothing).
template <class M>
void StyledSegment(M& map, plat::Canvas& canvas, double x1, double x2, double y1, double y2, int width,
                   std::uint8_t style, TColor color) {
  // The test is made at compile time and depends on M, so only the branch that fits the map type
  // is instantiated.
  if constexpr (requires { map.DrawStyledLine(canvas, x1, x2, y1, y2, width, style, color); }) {
    map.DrawStyledLine(canvas, x1, x2, y1, y2, width, style, color);
  } else {
    if (style == psClear || style == psInsideFrame) return;
    canvas.Pen().SetWidth(width);
    canvas.Pen().SetColor(color);
    canvas.Pen().SetStyle(style <= psDashDotDot ? int(style) : int(plat::psSolidPen));
    canvas.MoveTo(int(std::trunc(x1)), int(std::trunc(y1)));
    canvas.LineTo(int(std::trunc(x2)), int(std::trunc(y2)));
  }
}

// The requires test lets the shared conversions compile for polylines too, whose records have no
// FillColor; for them the call does nothing.
template <class A, class B>
void CopyFillAcross(const A& from, B& to) {
  if constexpr (requires { to.FillColor = from.FillColor; }) to.FillColor = from.FillColor;
}

} // namespace

void DrawMapSegment(TMapClass& map, plat::Canvas& canvas, double x1, double x2, double y1, double y2, int width,
                    std::uint8_t style, TColor color) {
  StyledSegment(map, canvas, x1, x2, y1, y2, width, style, color);
}

template <class Real, class Screen>
TPointListClass<Real, Screen>::TPointListClass(SPointListTexts texts) : Texts(std::move(texts)) {
  HitIndex = 0;
}

template <class Real, class Screen>
void TPointListClass<Real, Screen>::StartNew(plat::Canvas&, int x, int y) {
  if (AddMorePoints) {
    Outline.Points.push_back(QPoint(x, y));
    StatusText = QStringLiteral("Drag the mouse button to the bottom right corner of the polygon and release the button.");
  }
  // The band's end starts on the newest vertex, so the first base-class DragNew after this
  // retraces a line of no length before it draws the real one.
  if (!Outline.Points.empty()) {
    VertexIndex = int(Outline.Points.size()) - 1;
    LastX = Outline.Points.back().x();
    LastY = Outline.Points.back().y();
  }
  ButtonDown = true;
}

template <class Real, class Screen>
void TPointListClass<Real, Screen>::DragNew(plat::Canvas& canvas, int x, int y) {
  // ButtonDown is set from StartNew until FinishNew, so the band follows the mouse only between
  // clicks.
  if (ButtonDown || !MapClass) return;
  DrawOutline(canvas);
  MapClass->SaveCanvasState(canvas);
  canvas.Pen().SetStyle(plat::psSolidPen);
  canvas.Pen().SetMode(plat::pmNotXor);
  canvas.Pen().SetWidth(1);
  canvas.Pen().SetColor(clBlack);
  canvas.Brush().Style = plat::bsClear;
  // In not-xor mode the line to LastX, LastY cancels the band of the previous move, and the line
  // to x, y shows the new one.
  if (VertexIndex >= 0 && VertexIndex < int(Outline.Points.size())) {
    const QPoint v = Outline.Points[std::size_t(VertexIndex)];
    canvas.MoveTo(v.x(), v.y());
    canvas.LineTo(LastX, LastY);
    canvas.MoveTo(v.x(), v.y());
    canvas.LineTo(x, y);
  }
  StatusText = Texts.Adding;
  MapClass->RestoreCanvasState(canvas);
  LastX = x;
  LastY = y;
}

template <class Real, class Screen>
void TPointListClass<Real, Screen>::FinishNew(plat::Canvas&, int, int) {
  ButtonDown = false;
  StatusText = QStringLiteral("Left Click again to add another point, or right click to finish adding points.");
  // While more points are wanted, Outline is kept and grows with the next StartNew. Once
  // AddMorePoints is off, the outline goes to the dialog and is cleared afterwards, whether or not
  // the dialog was accepted.
  if (AddMorePoints) return;
  HitCursor = MapCursor::Default;
  EditInDialog(int(Items.size()), true);
  Outline.Points.clear();
  if (MapClass) MapClass->PressActive = false;
}

template <class Real, class Screen>
void TPointListClass<Real, Screen>::StartSizing(plat::Canvas&, int, int) {
  StatusText = Texts.Sizing;
  if (HitIndex >= 0 && HitIndex < int(Items.size())) Outline = ToOutline(Items[std::size_t(HitIndex)]);
  FirstDrag = true;
}

template <class Real, class Screen>
void TPointListClass<Real, Screen>::DragSizing(plat::Canvas& canvas, int x, int y) {
  if (!MapClass) return;
  MapClass->SaveCanvasState(canvas);
  SetDragPen(canvas);
  DrawOutline(canvas);
  // The vertex changes between two not-xor draws: the first cancels the outline left by the
  // previous drag, the second shows the new shape. Changing it earlier would leave the old lines
  // on the picture.
  if (VertexIndex >= 0 && VertexIndex < int(Outline.Points.size()))
    Outline.Points[std::size_t(VertexIndex)] = QPoint(x, y);
  DrawOutline(canvas);
  StatusText = Texts.Dragging;
  MapClass->RestoreCanvasState(canvas);
  FirstDrag = false;
}

template <class Real, class Screen>
void TPointListClass<Real, Screen>::EndSizing(plat::Canvas&, int, int) {
  // Comes before the write below, while Items still holds the old shape.
  if (MapClass) MapClass->NotifyUndo();
  StatusText.clear();
  // An empty outline must not overwrite the stored vertices. Otherwise the whole record is rebuilt
  // from pixels, so the vertices that were not dragged are converted back as well.
  if (HitIndex >= 0 && HitIndex < int(Items.size()) && !Outline.Points.empty())
    Items[std::size_t(HitIndex)] = ToItem(Outline);
  Outline.Points.clear();
}

template <class Real, class Screen>
void TPointListClass<Real, Screen>::StartMoving(plat::Canvas&, int x, int y) {
  FirstDrag = true;
  if (HitIndex >= 0 && HitIndex < int(Items.size())) Outline = ToOutline(Items[std::size_t(HitIndex)]);
  MoveOffsets.clear();
  // Offsets are taken once from the grab point, so moves don't add up rounding. A vertex at (120,
  // 80) grabbed at (100, 50) gets (20, 30); with the mouse at (110, 60) DragMoving puts it at
  // (130, 90).
  for (const QPoint& p : Outline.Points) MoveOffsets.push_back(p - QPoint(x, y));
}

template <class Real, class Screen>
void TPointListClass<Real, Screen>::DragMoving(plat::Canvas& canvas, int x, int y) {
  if (!MapClass) return;
  MapClass->SaveCanvasState(canvas);
  SetDragPen(canvas);
  if (!FirstDrag) DrawOutline(canvas);
  // The copy brings the pen and any fill along; only the points are replaced.
  MovedOutline = Outline;
  MovedOutline.Points.clear();
  for (const QPoint& off : MoveOffsets) MovedOutline.Points.push_back(off + QPoint(x, y));
  Outline = MovedOutline;
  DrawOutline(canvas);
  MapClass->RestoreCanvasState(canvas);
  FirstDrag = false;
}

template <class Real, class Screen>
void TPointListClass<Real, Screen>::EndMoving(plat::Canvas&, int, int) {
  if (MapClass) MapClass->NotifyUndo();
  StatusText.clear();
  FirstDrag = false;
  if (HitIndex >= 0 && HitIndex < int(Items.size()) && !Outline.Points.empty())
    Items[std::size_t(HitIndex)] = ToItem(Outline);
  Outline.Points.clear();
}

template <class Real, class Screen>
void TPointListClass<Real, Screen>::EditSelected(plat::Canvas&, int, int) {
  EditInDialog(HitIndex, false);
}

template <class Real, class Screen>
void TPointListClass<Real, Screen>::EditAll() {
  HitIndex = 0;
  EditInDialog(0, false);
}

template <class Real, class Screen>
void TPointListClass<Real, Screen>::EditInDialog(int startIndex, bool newObject) {
  // The dialog works on a copy, so a cancel leaves Items untouched. A new object is appended to
  // that copy only and becomes the start row.
  std::vector<Real> items = Items;
  if (newObject) {
    items.push_back(ToNewItem(Outline)); // black, solid, width 1
    startIndex = int(items.size()) - 1;
  }
  if (!RunDialog(items, startIndex)) return;
  if (MapClass) MapClass->NotifyUndo();
  if (!newObject) StatusText = QStringLiteral("Modified");
  Items = std::move(items);
}

// Walks along each segment and compares the point with a box of 16 by 16 pixels around each
// sample. The first object hit wins, and its index, hit kind, vertex, cursor and status text are
// left in the members for the sizing and moving calls that follow. A miss returns kNoHit and
// leaves those members as they were.
template <class Real, class Screen>
int TPointListClass<Real, Screen>::HitTest(QPoint point) {
  if (!MapClass) return kNoHit;
  for (std::size_t k = 0; k < Items.size(); ++k) {
    const std::vector<Point_2D>& pts = Items[k].Points;
    bool hit = false;
    for (std::size_t j = 0; j + 1 < pts.size(); ++j) {
      const int x0 = MapClass->WorldToScreen(pts[j].x, true), y0 = MapClass->WorldToScreen(pts[j].y, false);
      const int x1 = MapClass->WorldToScreen(pts[j + 1].x, true), y1 = MapClass->WorldToScreen(pts[j + 1].y, false);
      const double dx = 0.005 * (x1 - x0), dy = 0.005 * (y1 - y0);
      const bool lastSegment = j + 2 == pts.size();
      // The first matching sample decides the kind of hit. On a level segment from x = 0 to 1000
      // the step is 5; a click on it at x = 500 first matches at i = 99, where the box runs from
      // 487 up to but not including 503, and 99 counts as the middle.
      for (int i = 0; i <= 200; ++i) {
        const int cx = int(std::trunc(x0 + i * dx)), cy = int(std::trunc(y0 + i * dy));
        if (point.x() < cx - 8 || point.x() >= cx + 8 || point.y() < cy - 8 || point.y() >= cy + 8) continue;
        if (i <= 2) {
          HitKind = 1;
          VertexIndex = int(j);
          HitCursor = MapCursor::Drag;
          StatusText = Texts.VertexHit;
        } else if (i >= 80 && i <= 119) {
          HitKind = 2;
          VertexIndex = -1;
          HitCursor = MapCursor::SizeAll;
          StatusText = Texts.MiddleHit;
        } else if (lastSegment && i >= 198) {
          // An inner vertex is found as the start of the following segment. The last segment has
          // none after it, so its final samples stand for the end vertex.
          HitKind = 1;
          VertexIndex = int(j) + 1;
          HitCursor = MapCursor::Drag;
          StatusText = Texts.VertexHit;
        } else {
          HitKind = 3;
          VertexIndex = -1;
          HitCursor = MapCursor::Arrow;
          StatusText = Texts.OtherHit;
        }
        HitIndex = int(k);
        hit = true;
        // Ends only the sampling of this segment; later segments of the object are still tested
        // and may replace the result. Near a shared vertex this lets the next segment, which
        // begins there, turn the hit into a vertex hit.
        break;
      }
    }
    if (hit) return int(k);
  }
  return kNoHit;
}

template <class Real, class Screen>
void TPointListClass<Real, Screen>::DrawOutline(plat::Canvas& canvas) {
  if (Outline.Points.size() < 2) return;
  canvas.MoveTo(Outline.Points[0].x(), Outline.Points[0].y());
  for (std::size_t i = 1; i < Outline.Points.size(); ++i) canvas.LineTo(Outline.Points[i].x(), Outline.Points[i].y());
}

template <class Real, class Screen>
Screen TPointListClass<Real, Screen>::ToOutline(const Real& item) const {
  Screen s;
  s.Pen = item.Pen;
  CopyFillAcross(item, s);
  if (!MapClass) return s;
  for (const Point_2D& p : item.Points)
    s.Points.push_back(QPoint(MapClass->WorldToScreen(p.x, true), MapClass->WorldToScreen(p.y, false)));
  return s;
}

template <class Real, class Screen>
Real TPointListClass<Real, Screen>::ToItem(const Screen& outline) const {
  Real r = ToNewItem(outline);
  r.Pen = outline.Pen;
  CopyFillAcross(outline, r);
  return r;
}

template <class Real, class Screen>
Real TPointListClass<Real, Screen>::ToNewItem(const Screen& outline) const {
  Real r;
  if (!MapClass) return r;
  for (const QPoint& p : outline.Points)
    r.Points.push_back(Point_2D{MapClass->ScreenToWorld(p.x(), true), MapClass->ScreenToWorld(p.y(), false)});
  return r;
}

// Callers save the canvas state first and restore it after drawing. Not-xor is what makes a line
// drawn twice vanish, so the drag code can erase by repeating a draw.
template <class Real, class Screen>
void TPointListClass<Real, Screen>::SetDragPen(plat::Canvas& canvas) {
  canvas.Pen().SetStyle(plat::psDashPen);
  canvas.Pen().SetMode(plat::pmNotXor);
  canvas.Pen().SetWidth(1);
  canvas.Pen().SetColor(clBlue);
  canvas.Brush().Style = plat::bsClear;
}

// The member bodies are in this source file only, and the headers declare these two instantiations
// extern. Another record pair needs its own line here, or its users will not link.
template class TPointListClass<SRealPolyline, SScreenPolyline>;
template class TPointListClass<SRealPolygon, SScreenPolygon>;

} // namespace mapwerk
