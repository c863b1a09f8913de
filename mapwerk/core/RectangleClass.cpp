/*
 * Creates, edits and draws the map's rectangles. Adding a box and editing the table both build a
 * copy of Items and pass it to RunDialog, the one place here that replaces the list, and only
 * after the dialog was accepted. Drawing converts each stored box to device pixels, fills it and
 * then lays one, two or three styled outlines over the fill.
 */
#include "RectangleClass.h"

#include "BoxTableDialogs.h"
#include "MapClass.h"

#include <cmath>

namespace mapwerk {

namespace {

int Trunc(double v) { return int(std::trunc(v)); }

// One closed outline: the top edge as a new line, the other three following on.
void StyledOutline(const TMapClass& map, plat::Canvas& canvas, int l, int t, int r, int b, int width, int code,
                   TColor color) {
  // Only the first call passes width and colour; the other three continue from the end of the line
  // before, so their order makes the outline close.
  const auto c = std::uint8_t(code);
  map.DrawStyledLine(canvas, l, r, t, t, width, c, color);
  map.StyledLineTo(canvas, r, b, c);
  map.StyledLineTo(canvas, l, b, c);
  map.StyledLineTo(canvas, l, t, c);
}

} // namespace

SDRectangle DefaultBoxRecord() {
  SDRectangle rec;
  rec.Reserved = 0;
  rec.Rect = DoubleRect{};
  rec.Pen = TVornPen{clBlack, 0, 1};
  rec.FillColor = clWhite;
  return rec;
}

bool TRectangleClass::RunDialog(std::vector<SDRectangle> list, int index) {
  if (!BoxTableDialogs().Rectangles || !BoxTableDialogs().Rectangles(list, index)) return false;
  // Undo is notified while Items still holds the old list.
  if (MapClass) MapClass->NotifyUndo();
  Items = std::move(list);
  return true;
}

void TRectangleClass::FinishNew(plat::Canvas&, int x, int y) {
  Dragging = false;
  std::vector<SDRectangle> list = Items;
  SDRectangle rec = DefaultBoxRecord();
  rec.Reserved = 1;
  rec.Rect = ToMap(NewBoxPixels(x, y));
  list.push_back(rec);
  // Taken before the call, since the order in which arguments are evaluated is unspecified and
  // list may already have been moved from.
  const int index = int(list.size()) - 1;
  RunDialog(std::move(list), index);
}

void TRectangleClass::EditSelected(plat::Canvas&, int, int) { EditCurrent(); }

void TRectangleClass::EditAll() {
  HitIndex = 0;
  EditCurrent();
}

void TRectangleClass::EditCurrent() {
  std::vector<SDRectangle> list = Items;
  // An empty table still gets a row to edit.
  if (list.empty()) list.push_back(DefaultBoxRecord());
  // After a cancel the copy is dropped, together with any row added above.
  if (RunDialog(std::move(list), HitIndex)) StatusText = QStringLiteral("Modified");
}

void TRectangleClass::DrawAll(plat::Canvas& canvas, SOutputScale s, float zoom, plat::TRect) {
  if (!MapClass) return;
  int f = Trunc(double(zoom) * s.PenScale);
  if (f == 0) f = 1;
  for (const SDRectangle& rec : Items) {
    const int L = Trunc(MapClass->WorldToScreen(rec.Rect.Left, true) * s.ScaleX + s.OffsetX);
    const int R = Trunc(MapClass->WorldToScreen(rec.Rect.Right, true) * s.ScaleX + s.OffsetX);
    const int T = Trunc(MapClass->WorldToScreen(rec.Rect.Top, false) * s.ScaleY + s.OffsetY);
    const int B = Trunc(MapClass->WorldToScreen(rec.Rect.Bottom, false) * s.ScaleY + s.OffsetY);
    canvas.Brush().Color = rec.FillColor;
    canvas.Brush().Style = plat::bsSolid;
    canvas.Pen().SetWidth(1);
    canvas.Pen().SetMode(plat::pmCopy);
    canvas.FillRect({L, T, R, B});
    const int k = rec.Pen.Style;
    const int lw = rec.Pen.Width * f;
    if (k == 7) {
      // Two outlines, one inside and one outside the box edge. With width 2 and PenScale 1, d is 2
      // and they lie 4 pixels apart.
      const int d = Trunc(rec.Pen.Width * s.PenScale);
      StyledOutline(*MapClass, canvas, L + d, T + d, R - d, B - d, lw, 0, rec.Pen.Color);
      StyledOutline(*MapClass, canvas, L - d, T - d, R + d, B + d, lw, 0, rec.Pen.Color);
    } else if (k == 8) {
      // Three outlines, so the distance is doubled to leave room for the middle one: width 2 and
      // PenScale 1 put them at -4, 0 and +4 pixels from the edge.
      const int d = Trunc(2 * rec.Pen.Width * s.PenScale);
      StyledOutline(*MapClass, canvas, L + d, T + d, R - d, B - d, lw, 0, rec.Pen.Color);
      StyledOutline(*MapClass, canvas, L, T, R, B, lw, 0, rec.Pen.Color);
      StyledOutline(*MapClass, canvas, L - d, T - d, R + d, B + d, lw, 0, rec.Pen.Color);
    } else {
      StyledOutline(*MapClass, canvas, L, T, R, B, lw, k, rec.Pen.Color);
    }
  }
  canvas.Brush().Color = clWhite;
}

} // namespace mapwerk
