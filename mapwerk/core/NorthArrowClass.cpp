/*
 * Draws, hit-tests, drags and edits the arrows in Items. HitTest leaves the arrow's index in
 * HitIndex, which the move and edit calls then work on. A drag runs StartMoving, DragMoving for
 * each step, then EndMoving, sharing GrabPoint and StartRect in picture pixels. Table edits go
 * through RunDialog on a copy of the list. Zoom sets both the symbol size and the hit radius, so
 * it must be current before either is used.
 */
#include "NorthArrowClass.h"

#include "BoxTableDialogs.h"
#include "MapClass.h"

#include <QPainter>
#include <cmath>

namespace mapwerk {

namespace {

int Trunc(double v) { return int(std::trunc(v)); }

const QString& SymbolFontName() {
  static const QString name = QStringLiteral("Vorn Symbols");
  return name;
}

plat::TRect Shifted(const plat::TRect& r, int dx, int dy) {
  return {r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy};
}

} // namespace

QString TNorthArrowClass::Symbol(const SArrow& arrow) {
  // The second modulo keeps negative codes in 0..255: Code -40 gives -4, then 252. Code 1 gives
  // 37, and Code 220 wraps to 0.
  const int code = ((arrow.Code + 36) % 256 + 256) % 256;
  return QString(QChar(char16_t(code)));
}

int TNorthArrowClass::PointSize(const SArrow& arrow) const { return Trunc(arrow.Size * double(Zoom)); }

QPoint TNorthArrowClass::Anchor(const SArrow& arrow) const {
  if (!MapClass) return QPoint();
  return QPoint(MapClass->WorldToScreen(arrow.X, true), MapClass->WorldToScreen(arrow.Y, false));
}

void TNorthArrowClass::SymbolFont(plat::Canvas& canvas, const SArrow& arrow) const {
  canvas.Font().Name = SymbolFontName();
  canvas.Font().SetSize(PointSize(arrow));
}

void TNorthArrowClass::DrawAll(plat::Canvas& canvas, SOutputScale s) {
  if (!MapClass || !canvas.IsActive()) return;
  for (const SArrow& a : Items) {
    const QString symbol = Symbol(a);
    // Must come before the measuring below, since the text extents depend on the arrow's own size.
    SymbolFont(canvas, a);
    canvas.Font().Color = clBlack;
    // Measured with the unturned font.
    const int w = Trunc(canvas.TextWidth(symbol) * 1.2 * 0.5);
    const int h2 = canvas.TextHeight(symbol) / 2;
    const QPoint anchor = Anchor(a);
    const int px = Trunc(anchor.x() * s.ScaleX + s.OffsetX);
    const int py = Trunc(anchor.y() * s.ScaleY + s.OffsetY);
    canvas.Brush().Style = plat::bsClear;
    const int savedAlign = canvas.TextAlign();
    canvas.SetTextAlign(plat::TA_LEFT | plat::TA_TOP);
    // Turned clockwise by the azimuth about the top-left corner of the
    // character cell, which lies 0.6 widths left of and half a height
    // above the anchor.
    QPainter& painter = canvas.Painter();
    // Save and restore keep one arrow's shift and turn from adding to the next one's.
    painter.save();
    painter.translate(px - w, py - h2);
    painter.rotate(a.Azimuth);
    canvas.TextOut(0, 0, symbol);
    painter.restore();
    canvas.SetTextAlign(savedAlign);
  }
}

// The first arrow in list order whose circle holds the point wins. On a miss the Hit fields keep
// their earlier values, so callers must check the returned index.
int TNorthArrowClass::HitTest(QPoint p) {
  for (int i = 0; i < int(Items.size()); ++i) {
    const SArrow& a = Items[std::size_t(i)];
    const double r = a.Size * double(Zoom);
    const QPoint anchor = Anchor(a);
    const double d = std::hypot(double(p.x() - anchor.x()), double(p.y() - anchor.y()));
    // The radius is the unrounded Size * Zoom, taken as pixels. With Size 10 and Zoom 2 it is 20:
    // a distance below 8 moves the arrow, 8 up to just under 20 edits it. A radius of 0 is never
    // hit.
    if (!(d < r)) continue;
    HitIndex = i;
    if (d < 0.4 * r) {
      HitKind = 2;
      HitCursor = MapCursor::Drag;
      StatusText = QStringLiteral("Moving North Arrow");
    } else {
      HitKind = 3;
      HitCursor = MapCursor::HandPoint;
      StatusText = QStringLiteral("Edit North Arrow");
    }
    return i;
  }
  return kNoHit;
}

void TNorthArrowClass::StartMoving(plat::Canvas& canvas, int x, int y) {
  // HitIndex starts at 0 even when Items is empty, so the range has to be checked.
  if (HitIndex < 0 || HitIndex >= int(Items.size())) return;
  const SArrow& a = Items[std::size_t(HitIndex)];
  SymbolFont(canvas, a);
  const int tw = canvas.TextWidth(Symbol(a));
  const int h2 = canvas.TextHeight(Symbol(a)) / 2;
  GrabPoint = QPoint(x, y);
  const QPoint anchor = Anchor(a);
  // Half a symbol width left of the anchor, a whole width right of it.
  DragRect = {Trunc(anchor.x() - 0.5 * tw), anchor.y() - h2, anchor.x() + tw, anchor.y() + h2};
  StartRect = ShownRect = DragRect;
}

void TNorthArrowClass::DragMoving(plat::Canvas& canvas, int x, int y) {
  // The shift is taken from the start of the move, not from the last step, so rounding or skipped
  // mouse events cannot add up.
  const plat::TRect next = Shifted(StartRect, x - GrabPoint.x(), y - GrabPoint.y());
  if (MapClass) MapClass->SaveCanvasState(canvas);
  canvas.Pen().SetStyle(plat::psDashPen);
  // Drawing the same outline twice in this mode brings the old pixels back, so ShownRect must hold
  // exactly what was drawn last.
  canvas.Pen().SetMode(plat::pmNotXor);
  canvas.Pen().SetWidth(1);
  canvas.Pen().SetColor(clBlue);
  canvas.Brush().Style = plat::bsClear;
  canvas.Rectangle(ShownRect);
  canvas.Rectangle(next);
  if (MapClass) MapClass->RestoreCanvasState(canvas);
  ShownRect = next;
}

void TNorthArrowClass::EndMoving(plat::Canvas& canvas, int x, int y) {
  if (!MapClass || HitIndex < 0 || HitIndex >= int(Items.size())) return;
  // Comes before the arrow is changed, so the undo side still sees the old position.
  MapClass->NotifyUndo();
  SArrow& a = Items[std::size_t(HitIndex)];
  DragRect = Shifted(StartRect, x - GrabPoint.x(), y - GrabPoint.y());
  SymbolFont(canvas, a);
  // Integer division: a width of 20 gives 6, so a release at x = 100 places the anchor at pixel
  // 94.
  const int t3 = canvas.TextWidth(Symbol(a)) / 3;
  MapClass->RestoreCanvasState(canvas);
  const WorldRect r = MapClass->ScreenRectToWorld(DragRect);
  a.Rect = {r.Top, r.Bottom, r.Left, r.Right};
  // The new anchor comes from the release point, a third of the symbol
  // width to its left.
  a.X = Trunc(MapClass->ScreenToWorld(x - t3, true));
  a.Y = Trunc(MapClass->ScreenToWorld(y, false));
}

// The dialog works on the by-value list; Items is replaced only after it returns true. A cancel or
// an empty dialog slot changes nothing and raises no undo notice.
bool TNorthArrowClass::RunDialog(std::vector<SArrow> list, int index) {
  if (!BoxTableDialogs().NorthArrows || !BoxTableDialogs().NorthArrows(list, index, Prefs)) return false;
  if (MapClass) MapClass->NotifyUndo();
  Items = std::move(list);
  return true;
}

void TNorthArrowClass::FinishNew(plat::Canvas&, int x, int y) {
  if (MapClass) {
    std::vector<SArrow> list = Items;
    SArrow a;
    // Truncation goes toward zero: 1234.9 becomes 1234 and -12.7 becomes -12.
    a.X = Trunc(MapClass->ScreenToWorld(x, true));
    a.Y = Trunc(MapClass->ScreenToWorld(y, false));
    a.Code = 1;
    a.Azimuth = 0;
    a.Size = 10;
    a.Rect = DoubleRect{};
    list.push_back(a);
    // Taken before the list is moved away in the call below.
    const int index = int(list.size()) - 1;
    RunDialog(std::move(list), index);
  }
  // Runs after a cancel too, so the adding state's text and cursor do not linger.
  StatusText.clear();
  HitCursor = MapCursor::Default;
}

void TNorthArrowClass::EditSelected(plat::Canvas&, int, int) { EditCurrent(); }

void TNorthArrowClass::EditAll() {
  // Row 0 is valid even for an empty collection, because EditCurrent adds a row to its copy.
  HitIndex = 0;
  EditCurrent();
}

void TNorthArrowClass::EditCurrent() {
  std::vector<SArrow> list = Items;
  // An empty table still gets a row: one arrow at map (0, 0).
  if (list.empty()) list.push_back(SArrow{});
  // After a cancel the added row is dropped with the copy, and an empty collection stays empty.
  if (RunDialog(std::move(list), HitIndex)) StatusText = QStringLiteral("Modified");
}

} // namespace mapwerk
