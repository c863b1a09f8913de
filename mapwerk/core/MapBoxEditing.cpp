/*
 * Turns mouse positions into a new place or size for a box, working in pixels during the drag and
 * in map coordinates only when reading or storing a box. HitTest comes first: it records the index
 * of the box under the mouse, and the sizing and moving calls work on that index. The start calls
 * take the box's pixel outline, the drag calls only redraw and update outlines, and the end calls
 * convert the result and store it through SetBoxRect. For an add, only the rubber band is handled
 * here; the collection creates the object itself.
 */
#include "MapBoxEditing.h"

#include "MapClass.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace mapwerk {

namespace {

// Drag tolerance of the handles and width of the hit band, in pixels.
constexpr int kHandleReach = 8;
constexpr int kBand = 4;


plat::TRect Shifted(const plat::TRect& r, int dx, int dy) {
  return {r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy};
}

} // namespace

// Both lists run top, bottom, left, right, unlike plat::TRect, which runs left, top, right,
// bottom. All four values are plain coordinates, so a mixed-up order would still compile.
DoubleRect ToDoubleRect(const WorldRect& r) { return {r.Top, r.Bottom, r.Left, r.Right}; }
WorldRect ToWorldRect(const DoubleRect& r) { return {r.Top, r.Bottom, r.Left, r.Right}; }

plat::TRect OrderedRect(plat::TRect r) {
  if (r.Top > r.Bottom) std::swap(r.Top, r.Bottom);
  if (r.Left > r.Right) std::swap(r.Left, r.Right);
  return r;
}

// ---- conversions -------------------------------------------------------
plat::TRect TMapBoxEditing::ToPixels(const DoubleRect& r) const {
  // Without a map there is no transform, so the result is a default rectangle; ToMap does the same
  // in the other direction.
  return MapClass ? MapClass->WorldRectToScreen(ToWorldRect(r)) : plat::TRect{};
}

DoubleRect TMapBoxEditing::ToMap(const plat::TRect& r) const {
  return MapClass ? ToDoubleRect(MapClass->ScreenRectToWorld(r)) : DoubleRect{};
}

// An add may be dragged in any direction, hence the ordering: an anchor at (80, 60) and a mouse at
// (30, 90) give left 30, top 60, right 80, bottom 90.
plat::TRect TMapBoxEditing::NewBoxPixels(int x, int y) const {
  return OrderedRect({AddAnchor.x(), AddAnchor.y(), x, y});
}

// ---- outlines ----------------------------------------------------------
void TMapBoxEditing::DrawOutline(plat::Canvas& canvas, const plat::TRect& r) { canvas.Rectangle(r); }

// Erasing works only if the second pass uses the same pen and rectangle as the first, so every pen
// setting is made here on each call. The clear brush keeps the inside of the box untouched.
void TMapBoxEditing::DashedOutline(plat::Canvas& canvas, const plat::TRect& r) {
  canvas.Pen().SetStyle(plat::psDashPen);
  canvas.Pen().SetMode(plat::pmNotXor);
  canvas.Pen().SetWidth(1);
  canvas.Pen().SetColor(clBlue);
  canvas.Brush().Style = plat::bsClear;
  DrawOutline(canvas, r);
}

// ---- hit test ----------------------------------------------------------
int TMapBoxEditing::HitTest(QPoint p) {
  const int count = BoxCount();
  // The first box that matches wins, so where boxes overlap the lower index is picked. On a miss
  // the Hit fields keep their earlier values and only the return value tells.
  for (int i = 0; i < count; ++i) {
    const plat::TRect r = ToPixels(BoxRect(i));
    const int L = r.Left, T = r.Top, R = r.Right, B = r.Bottom;
    // Left and top edges inside, right and bottom outside; never reordered.
    if (!(p.x() >= L - kBand && p.x() < R + kBand && p.y() >= T - kBand && p.y() < B + kBand)) continue;
    HitIndex = i;
    // For a box from (100, 50) to (200, 110) the inside runs from 104 to 196 across and 54 to 106
    // down, and the move spot from 143 to 157 and 73 to 87. A box less than 8 pixels wide or high
    // has no inside here and can only be sized.
    if (L + kBand <= p.x() && p.x() <= R - kBand && T + kBand <= p.y() && p.y() <= B - kBand) {
      const double cx = (L + R) * 0.5, cy = (T + B) * 0.5;
      if (cx - 8 < p.x() && p.x() < cx + 8 && cy - 8 < p.y() && p.y() < cy + 8) {
        HitKind = 2;
        HitCursor = MapCursor::Drag;
        StatusText = QStringLiteral("Move ") + objectName_;
      } else {
        HitKind = 3;
        HitCursor = MapCursor::HandPoint;
        StatusText = QStringLiteral("Edit ") + objectName_;
      }
      return i;
    }
    HitKind = 1;
    StatusText = QStringLiteral("Edit Size of ") + objectName_;
    const bool left = p.x() < L + kBand, right = p.x() > R - kBand;
    const bool top = p.y() < T + kBand, bottom = p.y() > B - kBand;
    // Corners are tested before single sides, because a point at a corner also satisfies the side
    // tests below.
    if ((left && top) || (right && bottom)) HitCursor = MapCursor::SizeNWSE;
    else if ((right && top) || (left && bottom)) HitCursor = MapCursor::SizeNESW;
    else if (left || right) HitCursor = MapCursor::SizeWE;
    else if (top || bottom) HitCursor = MapCursor::SizeNS;
    return i;
  }
  return kNoHit;
}

// ---- sizing ------------------------------------------------------------
void TMapBoxEditing::StartSizing(plat::Canvas&, int x, int y) {
  if (HitIndex < 0 || HitIndex >= BoxCount()) return;
  Dragging = true;
  SizeHandle = BoxHandle::None;
  DragRect = OrderedRect(ToPixels(BoxRect(HitIndex)));
  const int L = DragRect.Left, T = DragRect.Top, R = DragRect.Right, B = DragRect.Bottom;
  const int k = kHandleReach;
  // The corners come first here too, or a side would take their points. With left 100 and top 50,
  // a press at (102, 55) lies within 8 pixels of both edges and picks TopLeft.
  if (L + k > x && T + k > y) SizeHandle = BoxHandle::TopLeft;
  else if (R - k < x && B - k < y) SizeHandle = BoxHandle::BottomRight;
  else if (R - k < x && T + k > y) SizeHandle = BoxHandle::TopRight;
  else if (L + k > x && B - k < y) SizeHandle = BoxHandle::BottomLeft;
  else if (L + k > x) SizeHandle = BoxHandle::Left;
  else if (R - k < x) SizeHandle = BoxHandle::Right;
  else if (T + k > y) SizeHandle = BoxHandle::Top;
  else if (B - k < y) SizeHandle = BoxHandle::Bottom;
  ShownRect = DragRect;
}

void TMapBoxEditing::DragSizing(plat::Canvas& canvas, int x, int y) {
  if (!Dragging) return;
  DragRect = OrderedRect(DragRect);
  if (MapClass) MapClass->SaveCanvasState(canvas);
  DashedOutline(canvas, ShownRect);
  DragRect = ShownRect;
  bool moved = true;
  // Applied to both rectangles: DragRect is drawn and then put in order, while ShownRect keeps the
  // same edges as drawn, for the next move to erase. Only the edges of the picked handle follow
  // the mouse.
  auto setEdges = [&](plat::TRect& r) {
    switch (SizeHandle) {
    case BoxHandle::TopLeft: r.Left = x, r.Top = y; break;
    case BoxHandle::BottomRight: r.Right = x, r.Bottom = y; break;
    case BoxHandle::TopRight: r.Right = x, r.Top = y; break;
    case BoxHandle::BottomLeft: r.Left = x, r.Bottom = y; break;
    case BoxHandle::Left: r.Left = x; break;
    case BoxHandle::Right: r.Right = x; break;
    case BoxHandle::Top: r.Top = y; break;
    case BoxHandle::Bottom: r.Bottom = y; break;
    default: moved = false; break;
    }
  };
  setEdges(DragRect);
  setEdges(ShownRect);
  if (moved) DashedOutline(canvas, DragRect);
  if (MapClass) MapClass->RestoreCanvasState(canvas);
  // ShownRect keeps its edges unordered, so a corner dragged across the
  // opposite side goes on working.
  DragRect = OrderedRect(DragRect);
}

void TMapBoxEditing::EndSizing(plat::Canvas& canvas, int, int) {
  if (!MapClass) return;
  // The undo notice must come before SetBoxRect, while the collection still holds the old box.
  MapClass->NotifyUndo();
  MapClass->RestoreCanvasState(canvas);
  // The release position isn't used; the box stored is the one left in DragRect by StartSizing or
  // the last DragSizing.
  if (HitIndex >= 0 && HitIndex < BoxCount()) SetBoxRect(HitIndex, ToMap(DragRect));
  Dragging = false;
}

// ---- moving ------------------------------------------------------------
void TMapBoxEditing::StartMoving(plat::Canvas&, int x, int y) {
  if (HitIndex < 0 || HitIndex >= BoxCount()) return;
  GrabPoint = QPoint(x, y);
  DragRect = ShownRect = StartRect = ToPixels(BoxRect(HitIndex));
}

void TMapBoxEditing::DragMoving(plat::Canvas& canvas, int x, int y) {
  // The offset is taken from the grab point and applied to the starting outline, so steps don't
  // add up: a grab at (50, 40) and a mouse at (62, 35) shift the box by 12 and -5, whatever came
  // between.
  const plat::TRect next = Shifted(StartRect, x - GrabPoint.x(), y - GrabPoint.y());
  if (MapClass) MapClass->SaveCanvasState(canvas);
  DashedOutline(canvas, ShownRect);
  DashedOutline(canvas, next);
  if (MapClass) MapClass->RestoreCanvasState(canvas);
  ShownRect = next;
}

void TMapBoxEditing::EndMoving(plat::Canvas& canvas, int x, int y) {
  if (!MapClass) return;
  MapClass->NotifyUndo();
  // Worked out again from the release position, so the result doesn't depend on a last DragMoving
  // call.
  DragRect = Shifted(StartRect, x - GrabPoint.x(), y - GrabPoint.y());
  MapClass->RestoreCanvasState(canvas);
  if (HitIndex >= 0 && HitIndex < BoxCount()) SetBoxRect(HitIndex, ToMap(DragRect));
  Dragging = false;
}

// ---- adding ------------------------------------------------------------
void TMapBoxEditing::StartNew(plat::Canvas&, int x, int y) {
  Dragging = true;
  AddAnchor = AddLast = QPoint(x, y);
  FirstMove = true;
}

void TMapBoxEditing::DragNew(plat::Canvas& canvas, int x, int y) {
  if (!Dragging) return;
  if (!FirstMove) {
    if (MapClass) MapClass->SaveCanvasState(canvas);
    canvas.Pen().SetStyle(plat::psSolidPen);
    canvas.Pen().SetMode(plat::pmNotXor);
    canvas.Pen().SetWidth(1);
    canvas.Pen().SetColor(clBlack);
    canvas.Brush().Style = plat::bsClear;
    // The corners go in as they come, so the band may run left or up from the anchor; erasing
    // needs the very same corners again.
    DrawOutline(canvas, {AddAnchor.x(), AddAnchor.y(), AddLast.x(), AddLast.y()});
    DrawOutline(canvas, {AddAnchor.x(), AddAnchor.y(), x, y});
    if (MapClass) MapClass->RestoreCanvasState(canvas);
  }
  AddLast = QPoint(x, y);
  FirstMove = false;
}

} // namespace mapwerk
