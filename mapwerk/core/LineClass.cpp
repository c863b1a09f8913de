/*
 * Keeps the map's lines in world coordinates, draws them, and edits them by mouse or through a
 * table dialog. HitTest records the line found in HitIndex, which sizing, moving and EditSelected
 * then work on. A mouse edit runs as a start call, drag calls and a closing call, sharing pixel
 * state such as ShownLine, MoveOffsets or AddAnchor. PixelLine and StoreLine convert between
 * pixels and world units. Items changes only when a drag ends or the dialog accepts, and a set
 * MapClass is told through NotifyUndo first.
 */
#include "LineClass.h"

#include "MapWindowServices.h"
#include "MapClass.h"

#include <QPolygon>
#include <cmath>

namespace mapwerk {

namespace {


// Drag outlines: dashed blue while sizing or moving, solid black for the
// rubber band of an add; both in not-xor mode so a second drawing erases.
void SetOutlinePen(plat::Canvas& canvas, bool dashedBlue) {
  canvas.Pen().SetMode(plat::pmNotXor);
  canvas.Pen().SetWidth(1);
  canvas.Pen().SetStyle(dashedBlue ? plat::psDashPen : plat::psSolidPen);
  canvas.Pen().SetColor(dashedBlue ? TColor(0xFF0000) : TColor(0));
  plat::TBrush brush = canvas.Brush();
  brush.Style = plat::bsClear;
  canvas.SetBrush(brush);
}

SLocLine DefaultLine() {
  SLocLine l;
  l.Pen = TVornPen{0, 0, 1};
  l.Arrow = false;
  l.ArrowPosition = 0;
  l.ArrowSize = 8;
  return l;
}

} // namespace

namespace {
// The service is looked up at each call, so a dialog installed later is still found. With none
// installed the result is false, which callers treat as a cancelled edit.
bool InstalledLineDialog(std::vector<SLocLine>& items, int startIndex) {
  const auto& dialog = MapWindowServices().Lines;
  return dialog && dialog(items, startIndex);
}
} // namespace

TLineClass::TableDialogFn TLineClass::TableDialog = &InstalledLineDialog;

// Rounds to d decimals, taking 2 when d is outside 1 to 5. Halves go upward, also below zero: with
// d = 2, 1.125 becomes 1.13 and -1.125 becomes -1.12.
double TLineClass::RoundTo(float v, int d) {
  if (d < 1 || d > 5) d = 2;
  const long double scale = std::pow(10.0L, d);
  return double(std::floor((long double)v * scale + 0.5L) / scale);
}

SLine TLineClass::PixelLine(const SLocLine& l) const {
  SLine s;
  s.X1 = MapClass->WorldToScreen(l.X1, true);
  s.X2 = MapClass->WorldToScreen(l.X2, true);
  s.Y1 = MapClass->WorldToScreen(l.Y1, false);
  s.Y2 = MapClass->WorldToScreen(l.Y2, false);
  return s;
}

void TLineClass::StoreLine(SLocLine& l, const SLine& p) const {
  l.X1 = RoundTo(float(MapClass->ScreenToWorld(p.X1, true)), 2);
  l.X2 = RoundTo(float(MapClass->ScreenToWorld(p.X2, true)), 2);
  l.Y1 = RoundTo(float(MapClass->ScreenToWorld(p.Y1, false)), 2);
  l.Y2 = RoundTo(float(MapClass->ScreenToWorld(p.Y2, false)), 2);
}

int TLineClass::HitTest(QPoint point) {
  if (!MapClass) return kNoHit;
  // The first line in list order with a sample near the point wins. A miss leaves HitIndex,
  // HitKind, cursor and text from the last hit, so callers must look at the return value.
  for (size_t i = 0; i < Items.size(); ++i) {
    const SLine p = PixelLine(Items[i]);
    // The line is sampled at 201 points, each with a box reaching 8 pixels around it. The first
    // box holding the point decides the action: on a level line from x 0 to 200, a press at x 100
    // is first caught at k = 93 and moves, while x 12 is caught at k = 5 and edits.
    const double dx = 0.005 * (p.X2 - p.X1), dy = 0.005 * (p.Y2 - p.Y1);
    for (int k = 0; k <= 200; ++k) {
      const int sx = int(std::trunc(p.X1 + k * dx)), sy = int(std::trunc(p.Y1 + k * dy));
      if (point.x() < sx - 8 || point.x() >= sx + 8 || point.y() < sy - 8 || point.y() >= sy + 8) continue;
      if (k >= 81 && k <= 119) {
        HitKind = 2;
        HitCursor = MapCursor::SizeAll;
        StatusText = QStringLiteral("Move Line");
      } else if (k <= 4 || k >= 197) {
        HitKind = 1;
        HitCursor = MapCursor::Drag;
        StatusText = QStringLiteral("Size Line");
      } else {
        HitKind = 3;
        HitCursor = MapCursor::HandPoint;
        StatusText = QStringLiteral("Edit Line");
      }
      HitIndex = int(i);
      return HitIndex;
    }
  }
  return kNoHit;
}

void TLineClass::DrawOutline(plat::Canvas& canvas, const SLine& l) {
  MapClass->SaveCanvasState(canvas);
  SetOutlinePen(canvas, true);
  canvas.MoveTo(l.X1, l.Y1);
  canvas.LineTo(l.X2, l.Y2);
  MapClass->RestoreCanvasState(canvas);
}

void TLineClass::StartSizing(plat::Canvas&, int x, int y) {
  if (!MapClass || HitIndex < 0 || size_t(HitIndex) >= Items.size()) return;
  ShownLine = PixelLine(Items[size_t(HitIndex)]);
  const double d1 = std::sqrt(double((x - ShownLine.X1) * (x - ShownLine.X1) + (y - ShownLine.Y1) * (y - ShownLine.Y1)));
  const double d2 = std::sqrt(double((x - ShownLine.X2) * (x - ShownLine.X2) + (y - ShownLine.Y2) * (y - ShownLine.Y2)));
  // The nearer end follows the mouse and a tie takes the second end. On a line from (0,0) to
  // (100,0), a press at (10,0) gives 10 against 90, so the first end is sized.
  SizeEnd = d1 < d2 ? 1 : 0;
  FirstMove = true;
}

SLine TLineClass::SizedOutline(int x, int y) const {
  SLine l = ShownLine;
  if (SizeEnd == 1) {
    l.X1 = x;
    l.Y1 = y;
  } else {
    l.X2 = x;
    l.Y2 = y;
  }
  return l;
}

void TLineClass::DragSizing(plat::Canvas& canvas, int x, int y) {
  if (!MapClass) return;
  DrawOutline(canvas, ShownLine);
  const SLine l = SizedOutline(x, y);
  DrawOutline(canvas, l);
  // Remembered so that the next move can draw the same outline again, which erases it in not-xor
  // mode.
  ShownLine = l;
  FirstMove = false;
}

void TLineClass::EndSizing(plat::Canvas&, int x, int y) {
  if (!MapClass || HitIndex < 0 || size_t(HitIndex) >= Items.size()) return;
  MapClass->NotifyUndo();
  // The release point sets the dragged end, not the last drag position. Both ends pass through
  // pixels and two-decimal rounding, so the fixed end is stored anew as well.
  StoreLine(Items[size_t(HitIndex)], SizedOutline(x, y));
}

void TLineClass::StartMoving(plat::Canvas&, int x, int y) {
  if (!MapClass || HitIndex < 0 || size_t(HitIndex) >= Items.size()) return;
  ShownLine = PixelLine(Items[size_t(HitIndex)]);
  // Offsets from the press point to both ends keep length and direction during the move. With ends
  // at x 40 and 90 and a press at 60 they are -20 and 30, so dragging to 75 puts the ends at 55
  // and 105.
  MoveOffsets = {ShownLine.X1 - x, ShownLine.Y1 - y, ShownLine.X2 - x, ShownLine.Y2 - y};
  FirstMove = true;
}

void TLineClass::DragMoving(plat::Canvas& canvas, int x, int y) {
  if (!MapClass) return;
  DrawOutline(canvas, ShownLine);
  SLine l = ShownLine;
  l.X1 = x + MoveOffsets[0];
  l.Y1 = y + MoveOffsets[1];
  l.X2 = x + MoveOffsets[2];
  l.Y2 = y + MoveOffsets[3];
  DrawOutline(canvas, l);
  ShownLine = l;
  FirstMove = false;
}

void TLineClass::EndMoving(plat::Canvas&, int, int) {
  if (!MapClass || HitIndex < 0 || size_t(HitIndex) >= Items.size()) return;
  MapClass->NotifyUndo();
  // The release point is ignored: the line goes where the last drag left ShownLine.
  StoreLine(Items[size_t(HitIndex)], ShownLine);
}

void TLineClass::StartNew(plat::Canvas&, int x, int y) {
  AddAnchor = QPoint(x, y);
  FirstMove = true;
}

void TLineClass::DragNew(plat::Canvas& canvas, int x, int y) {
  SetOutlinePen(canvas, false);
  // AddLast holds no point of this drag until the first move is done, so there is no rubber band
  // to erase yet.
  if (!FirstMove) {
    canvas.MoveTo(AddAnchor.x(), AddAnchor.y());
    canvas.LineTo(AddLast.x(), AddLast.y());
  }
  canvas.MoveTo(AddAnchor.x(), AddAnchor.y());
  canvas.LineTo(x, y);
  FirstMove = false;
  AddLast = QPoint(x, y);
}

void TLineClass::FinishNew(plat::Canvas&, int x, int y) {
  if (!MapClass) return;
  std::vector<SLocLine> edited = Items;
  // A new line takes its pen and arrow settings from the last one in the list; only the ends and
  // Reserved are set afresh.
  SLocLine l = Items.empty() ? DefaultLine() : Items.back();
  l.Reserved = 0;
  SLine pixels;
  pixels.X1 = AddAnchor.x();
  pixels.Y1 = AddAnchor.y();
  pixels.X2 = x;
  pixels.Y2 = y;
  StoreLine(l, pixels);
  edited.push_back(l);
  // The dialog works on a copy, so cancelling drops the new line and leaves Items and undo alone.
  if (TableDialog(edited, int(edited.size()) - 1)) {
    MapClass->NotifyUndo();
    Items = std::move(edited);
  }
  FirstMove = false;
}

void TLineClass::EditFrom(int index) {
  std::vector<SLocLine> edited;
  // An empty list offers one default line, which is kept only if the dialog accepts.
  if (Items.empty()) {
    edited.push_back(DefaultLine());
    index = 0;
  } else {
    edited = Items;
    // A stale or negative HitIndex falls back to the first line.
    if (index < 0 || size_t(index) >= edited.size()) index = 0;
    // The dialog shows the line's ends to two decimals.
    SLocLine& l = edited[size_t(index)];
    l.X1 = RoundTo(float(l.X1), 2);
    l.X2 = RoundTo(float(l.X2), 2);
    l.Y1 = RoundTo(float(l.Y1), 2);
    l.Y2 = RoundTo(float(l.Y2), 2);
  }
  if (TableDialog(edited, index)) {
    if (MapClass) MapClass->NotifyUndo();
    Items = std::move(edited);
  }
}

void TLineClass::EditSelected(plat::Canvas&, int, int) { EditFrom(HitIndex); }

void TLineClass::EditAll() {
  HitIndex = 0;
  EditFrom(0);
}

void TLineClass::DrawAll(plat::Canvas& canvas, SOutputScale scale, float zoom, plat::TRect) {
  if (!MapClass || Items.empty()) return;
  // Pen widths and arrow sizes share this whole factor, held at 1 or more so that a small output
  // scale cannot reduce them to zero.
  int f = int(std::trunc(double(zoom) * scale.PenScale));
  if (f == 0) f = 1;
  MapClass->SaveCanvasState(canvas);
  for (const SLocLine& l : Items) {
    const double x1 = std::trunc(MapClass->WorldToScreen(l.X1, true) * scale.ScaleX + scale.OffsetX);
    const double x2 = std::trunc(MapClass->WorldToScreen(l.X2, true) * scale.ScaleX + scale.OffsetX);
    const double y1 = std::trunc(MapClass->WorldToScreen(l.Y1, false) * scale.ScaleY + scale.OffsetY);
    const double y2 = std::trunc(MapClass->WorldToScreen(l.Y2, false) * scale.ScaleY + scale.OffsetY);
    if (l.Arrow)
      MapClass->DrawArrowLine(canvas, x1, x2, y1, y2, l.Pen.Width * f, l.Pen.Style, l.Pen.Color, l.ArrowPosition,
                              l.ArrowSize * f);
    else
      MapClass->DrawStyledLine(canvas, x1, x2, y1, y2, l.Pen.Width * f, l.Pen.Style, l.Pen.Color);
  }
  MapClass->RestoreCanvasState(canvas);
}

} // namespace mapwerk
