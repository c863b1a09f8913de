/*
 * Turns mouse presses, moves and releases on a page into edits of its paragraphs, bitmaps, lines
 * and rectangles. A press is hit-tested and either opens a dialog through the host or starts a
 * drag, which records the grabbed point, the object's kind and its index. Moves then change only
 * the overlay outline, and the release computes the new rectangle from the untouched start
 * rectangle and stores it. Placing a new object uses the same tracking on an empty rectangle at
 * the press point, then hands the object to the host's dialog. All coordinates stay in page
 * hundredths until DrawFeedback converts them to pixels.
 */
#include "PageObjectMouse.h"

#include "editor/PageObjectRect.h"

#include "LogBitmapsForm.h"
#include "Canvas.h"
#include "Dialogs.h"
#include "Prefer.h"
#include "Units.h"
#include "drawing/FenceView.h"

#include <utility>

using pageobjectrect::Ordered;
using pageobjectrect::RectOf;
using pageobjectrect::SetRect;

namespace {

TRect RectOf(int l, int t, int r, int b) { return TRect{l, t, r, b}; }

// The lists a new object goes into: the template's while a template is
// designed, else the section page's own.
struct TTargetLists {
  // References into the document, so adding to them changes the document itself. They must not be
  // kept longer than the document lives.
  std::vector<SParaText>& Paragraphs;
  std::vector<SBitmap>& Bitmaps;
  std::vector<SLine>& Lines;
  std::vector<SRectangle>& Rectangles;
};

TTargetLists TargetLists(CrossSection& d) {
  if (d.EditMode == 2)
    return {d.Template.Paragraphs, d.Template.Bitmaps, d.Template.Lines, d.Template.Rectangles};
  return {d.Paragraphs, d.Bitmaps, d.Lines, d.Rectangles};
}

// A bitmap's centre follows its rectangle (integer halves, toward zero).
void CentreBitmap(SBitmap& b) {
  // The half is added to Left, so a reversed rectangle works too: Left 10, Right 15 gives 12, and
  // Left 15, Right 10 gives 15 - 2 = 13.
  b.X = b.Left + (b.Right - b.Left) / 2;
  b.Y = b.Top + (b.Bottom - b.Top) / 2;
}

QString Noun(TPageObjectKind kind) {
  switch (kind) {
  case TPageObjectKind::Paragraph: return QStringLiteral("Paragraph");
  case TPageObjectKind::Bitmap: return QStringLiteral("Bitmap");
  default: return QStringLiteral("Rectangle");
  }
}

} // namespace

TPageObjectMouse::TPageObjectMouse(TFenceView& view, TPageObjectHost host) : view_(view), host_(std::move(host)) {}

// The result is compared directly with page positions, so it counts page hundredths at any zoom: 8
// means 0.08 of a page unit.
int TPageObjectMouse::Tolerance() const { return view_.Settings ? view_.Settings->PickWidth : 8; }

// ---- host calls ------------------------------------------------------------

void TPageObjectMouse::Status(const QString& text) {
  if (host_.SetStatusText) host_.SetStatusText(text);
}
void TPageObjectMouse::Cursor(Qt::CursorShape shape) {
  if (host_.SetCursor) host_.SetCursor(shape);
}
void TPageObjectMouse::Snapshot() {
  if (host_.SaveUndoState) host_.SaveUndoState();
}
void TPageObjectMouse::Overlay() {
  if (host_.UpdateOverlay) host_.UpdateOverlay();
}
void TPageObjectMouse::Repaint() {
  if (host_.RepaintPage) host_.RepaintPage();
}
void TPageObjectMouse::Capture(bool on) {
  if (host_.CaptureMouse) host_.CaptureMouse(on);
}

// ---- hit tests -------------------------------------------------------------

bool TPageObjectMouse::HitGrown(int x, int y, TRect rect, int t) {
  // With t = 8 an empty rectangle at 100,100 is hit from 92 up to and including 107, which is what
  // makes single points such as line ends pickable.
  const TRect g = GrowRect(rect, t, t);
  return x >= g.Left && x < g.Right && y >= g.Top && y < g.Bottom;
}

// Expects a point that has already passed a hit test. It never answers Outside: a point beyond an
// edge counts as border when the element is sizable and otherwise as centre or inside.
TPageObjectMouse::Zone TPageObjectMouse::ZoneAt(int x, int y, TRect r, int t, bool sizable, bool centreFirst) {
  // For a rectangle from 100 to 200 with t = 8 the band is x below 108 or above 192, and the same
  // for y.
  const bool border = sizable && (x < r.Left + t || x > r.Right - t || y < r.Top + t || y > r.Bottom - t);
  const double cx = (r.Left + r.Right) * 0.5;
  const double cy = (r.Top + r.Bottom) * 0.5;
  // In the same example the centre is 150 and the square holds x from 135 to 165. On a small
  // rectangle the square and the border band overlap, and the order of the tests below decides
  // which one wins.
  const bool centre = cx - 2.0 * t < x && x < cx + 2.0 * t && cy - 2.0 * t < y && y < cy + 2.0 * t;
  if (centreFirst && centre) return Zone::Centre;
  if (border) return Zone::Border;
  if (centre) return Zone::Centre;
  return Zone::Inside;
}

Qt::CursorShape TPageObjectMouse::BorderCursor(int x, int y, TRect r, int t) {
  const bool left = x < r.Left + t, right = x > r.Right - t;
  const bool top = y < r.Top + t, bottom = y > r.Bottom - t;
  // Corners are tested before edges because a corner point also satisfies both edge tests.
  // Anything that is neither left nor right falls through to the vertical cursor, so the point
  // must lie in the border band.
  if ((left && top) || (right && bottom)) return Qt::SizeFDiagCursor;
  if ((right && top) || (left && bottom)) return Qt::SizeBDiagCursor;
  if (left || right) return Qt::SizeHorCursor;
  return Qt::SizeVerCursor;
}

// Inside the rectangle grown by the tolerance.
bool TPageObjectMouse::Hit(int x, int y, TRect rect) const { return HitGrown(x, y, rect, Tolerance()); }

TPageObjectMouse::Zone TPageObjectMouse::ZoneOf(int x, int y, TRect r, bool sizable) const {
  return ZoneAt(x, y, r, Tolerance(), sizable);
}

// Looks only in the section's own lists, not the template's. An index out of range or a kind
// without a list here gives a default rectangle instead of a failure.
TRect TPageObjectMouse::ObjectRect(TPageObjectKind kind, int index) const {
  const CrossSection& d = view_.Doc;
  switch (kind) {
  case TPageObjectKind::Paragraph:
    if (index >= 0 && index < int(d.Paragraphs.size())) return RectOf(d.Paragraphs[index]);
    break;
  case TPageObjectKind::Bitmap:
    if (index >= 0 && index < int(d.Bitmaps.size())) return RectOf(d.Bitmaps[index]);
    break;
  case TPageObjectKind::Rectangle:
    if (index >= 0 && index < int(d.Rectangles.size())) return RectOf(d.Rectangles[index]);
    break;
  default: break;
  }
  return TRect{};
}

void TPageObjectMouse::StoreObjectRect(TPageObjectKind kind, int index, TRect rect) {
  CrossSection& d = view_.Doc;
  switch (kind) {
  case TPageObjectKind::Paragraph:
    if (index >= 0 && index < int(d.Paragraphs.size())) SetRect(d.Paragraphs[index], rect);
    break;
  case TPageObjectKind::Bitmap:
    if (index >= 0 && index < int(d.Bitmaps.size())) {
      SetRect(d.Bitmaps[index], rect);
      // X and Y are stored beside the rectangle, so they have to be renewed with each change of
      // it.
      CentreBitmap(d.Bitmaps[index]);
    }
    break;
  case TPageObjectKind::Rectangle:
    if (index >= 0 && index < int(d.Rectangles.size())) SetRect(d.Rectangles[index], rect);
    break;
  default: break;
  }
}

// ---- picking ---------------------------------------------------------------

bool TPageObjectMouse::PickPageObject(int x, int y) {
  // The first hit in list order wins, so of two overlapping paragraphs the one with the lower
  // index is taken. HoverPageObject walks the same order with the same tests; change both
  // together, or the cursor will promise something other than what a press does.
  const CrossSection& d = view_.Doc;
  for (int i = 0; i < int(d.Paragraphs.size()); ++i) {
    const TRect r = RectOf(d.Paragraphs[i]);
    if (Hit(x, y, r)) {
      PressRect(TPageObjectKind::Paragraph, i, x, y, r, true);
      return true;
    }
  }
  for (int i = 0; i < int(d.Bitmaps.size()); ++i) {
    const TRect r = RectOf(d.Bitmaps[i]);
    if (Hit(x, y, r)) {
      // Only a stretched bitmap has a border band. One that is not stretched can be moved by its
      // centre or opened, but not resized by dragging.
      PressRect(TPageObjectKind::Bitmap, i, x, y, r, d.Bitmaps[i].Stretch);
      return true;
    }
  }
  for (int i = 0; i < int(d.Lines.size()); ++i) {
    const SLine& l = d.Lines[i];
    // A square of half side t around each end point; the grown rectangle of
    // the point is exactly that square.
    if (Hit(x, y, RectOf(l.X1, l.Y1, l.X1, l.Y1)) || Hit(x, y, RectOf(l.X2, l.Y2, l.X2, l.Y2))) {
      // Lines are not dragged once placed: a press on either end opens the dialog, and a press
      // along the middle of the line misses it.
      if (host_.EditObject) host_.EditObject(TPageObjectKind::Line, i);
      return true;
    }
  }
  for (int i = 0; i < int(d.Rectangles.size()); ++i) {
    const TRect r = RectOf(d.Rectangles[i]);
    if (Hit(x, y, r)) {
      PressRect(TPageObjectKind::Rectangle, i, x, y, r, true);
      return true;
    }
  }
  const TPageObjectKind block = BlockAt(x, y, true);
  if (block == TPageObjectKind::None) return false;
  if (host_.EditObject) host_.EditObject(block, 0);
  return true;
}

// The template blocks where the template painter draws them: a block whose
// visibility is off is not drawn and so cannot be hit.
TPageObjectKind TPageObjectMouse::BlockAt(int x, int y, bool withLocationMap) const {
  const STemplate& t = view_.Doc.Template;
  const struct {
    bool drawn;
    TRect rect;
    TPageObjectKind kind;
  } blocks[] = {
      {t.TitleBar.Visible, t.TitleBar.Rect, TPageObjectKind::TitleBar},
      {t.Legend.Visible, t.Legend.Rect, TPageObjectKind::Legend},
      {withLocationMap && t.KeyMap.Visible, t.KeyMap.Rect, TPageObjectKind::LocationMap},
  };
  // Array order settles overlaps: title bar, then legend, then location map. Ordered is applied
  // because the hit test needs left before right and top before bottom.
  for (const auto& b : blocks)
    if (b.drawn && Hit(x, y, Ordered(b.rect))) return b.kind;
  return TPageObjectKind::None;
}

void TPageObjectMouse::PressRect(TPageObjectKind kind, int index, int x, int y, TRect rect, bool sizable) {
  switch (ZoneOf(x, y, rect, sizable)) {
  case Zone::Border:
    // Taken before the drag begins, while the document still holds the old rectangle.
    Snapshot();
    StartRectSizing(x, y, rect);
    // The index and the kind are all that the Track and End methods have to find the object again,
    // so the list must not be reordered during a drag.
    ObjectIndex = index;
    ObjectSizeKind = std::uint8_t(kind);
    break;
  case Zone::Centre:
    Snapshot();
    StartRectMove(x, y, rect);
    ObjectMoving = true;
    ObjectIndex = index;
    ObjectMoveKind = std::uint8_t(kind);
    break;
  default:
    if (host_.EditObject) host_.EditObject(kind, index);
    break;
  }
}

// ---- hover -----------------------------------------------------------------

bool TPageObjectMouse::HoverRect(TPageObjectKind kind, int x, int y, TRect r, bool sizable) {
  const QString noun = Noun(kind);
  switch (ZoneOf(x, y, r, sizable)) {
  case Zone::Border:
    Cursor(BorderCursor(x, y, r, Tolerance()));
    Status(QStringLiteral("Edit Size of ") + noun);
    break;
  case Zone::Centre:
    Cursor(Qt::DragMoveCursor);
    Status(QStringLiteral("Move ") + noun);
    break;
  default:
    Cursor(Qt::PointingHandCursor);
    Status(kind == TPageObjectKind::Paragraph ? QStringLiteral("Edit Paragraph Text") : QStringLiteral("Edit ") + noun);
    break;
  }
  return true;
}

void TPageObjectMouse::HoverPageObject(int x, int y) {
  // Starts from the arrow so that a miss needs no cursor call of its own; a hit below replaces it.
  Cursor(Qt::ArrowCursor);
  const CrossSection& d = view_.Doc;
  for (const SParaText& p : d.Paragraphs)
    if (Hit(x, y, RectOf(p))) {
      HoverRect(TPageObjectKind::Paragraph, x, y, RectOf(p), true);
      return;
    }
  for (const SBitmap& b : d.Bitmaps)
    if (Hit(x, y, RectOf(b))) {
      HoverRect(TPageObjectKind::Bitmap, x, y, RectOf(b), b.Stretch);
      return;
    }
  for (const SLine& l : d.Lines)
    if (Hit(x, y, RectOf(l.X1, l.Y1, l.X1, l.Y1)) || Hit(x, y, RectOf(l.X2, l.Y2, l.X2, l.Y2))) {
      Cursor(Qt::PointingHandCursor);
      Status(QStringLiteral("Edit Line"));
      return;
    }
  for (const SRectangle& r : d.Rectangles)
    if (Hit(x, y, RectOf(r))) {
      HoverRect(TPageObjectKind::Rectangle, x, y, RectOf(r), true);
      return;
    }
  // The location-map block gives no feedback.
  switch (BlockAt(x, y, false)) {
  case TPageObjectKind::TitleBar:
    Cursor(Qt::PointingHandCursor);
    Status(QStringLiteral("Edit Title Bar"));
    return;
  case TPageObjectKind::Legend:
    Cursor(Qt::PointingHandCursor);
    Status(QStringLiteral("Edit Legend"));
    return;
  default: break;
  }
  Status(QString());
}

// ---- dragging --------------------------------------------------------------

void TPageObjectMouse::TrackObjectSizing(int x, int y) {
  const auto kind = TPageObjectKind(ObjectSizeKind);
  // TrackRectSizing returns the rectangle it was given, so this stores the old rectangle back and
  // only the outline moves. That matters: Sized recognises the grabbed edge by comparing it with
  // the start rectangle, and a rectangle changed on the way would no longer match.
  StoreObjectRect(kind, ObjectIndex, TrackRectSizing(x, y, ObjectRect(kind, ObjectIndex)));
}

void TPageObjectMouse::TrackObjectMove(int x, int y) {
  const auto kind = TPageObjectKind(ObjectMoveKind);
  // Here too the stored rectangle stays put until the release; the shift is measured from the
  // press point, so storing each step would add the shifts up.
  StoreObjectRect(kind, ObjectIndex, TrackRectMove(x, y, ObjectRect(kind, ObjectIndex)));
}

void TPageObjectMouse::EndObjectSizing(int x, int y) {
  const auto kind = TPageObjectKind(ObjectSizeKind);
  // Unlike the tracking call, EndRectSizing returns the resized rectangle, so this is where the
  // document changes.
  StoreObjectRect(kind, ObjectIndex, EndRectSizing(x, y, ObjectRect(kind, ObjectIndex)));
  Repaint();
}

void TPageObjectMouse::EndObjectMove(int x, int y) {
  const auto kind = TPageObjectKind(ObjectMoveKind);
  StoreObjectRect(kind, ObjectIndex, EndRectMove(x, y, ObjectRect(kind, ObjectIndex)));
  Repaint();
}

// ---- rectangle tracking ----------------------------------------------------

TRect TPageObjectMouse::StartRectSizing(int x, int y, TRect r) { return StartRectSizing(x, y, r, Tolerance()); }

TRect TPageObjectMouse::StartRectSizing(int x, int y, TRect r, int t) {
  // Corners come first, since a corner point also lies in two edge bands. The grab point snaps to
  // the edge, and along an edge the free coordinate keeps the press position: for 100,100 to
  // 200,200 with t = 8, a press at 195,150 grabs 200,150, which marks the right edge alone.
  if (x < r.Left + t && y < r.Top + t) GrabX = r.Left, GrabY = r.Top;
  else if (x > r.Right - t && y > r.Bottom - t) GrabX = r.Right, GrabY = r.Bottom;
  else if (x > r.Right - t && y < r.Top + t) GrabX = r.Right, GrabY = r.Top;
  else if (x < r.Left + t && y > r.Bottom - t) GrabX = r.Left, GrabY = r.Bottom;
  else if (x < r.Left + t) GrabX = r.Left, GrabY = y;
  else if (x > r.Right - t) GrabX = r.Right, GrabY = y;
  else if (y < r.Top + t) GrabX = x, GrabY = r.Top;
  else if (y > r.Bottom - t) GrabX = x, GrabY = r.Bottom;
  ObjectSizing = true;
  Capture(true);
  return r;
}

// The grabbed corner or edge of the start rectangle moved to the point.
TRect TPageObjectMouse::Sized(int x, int y, TRect r) const {
  // The edge is found by equality with the grab point, so r must be the rectangle that
  // StartRectSizing saw. An empty rectangle matches all corners; testing bottom right first keeps
  // its top left fixed at the press point while the pointer drags the other corner.
  if (GrabX == r.Right && GrabY == r.Bottom) r.Right = x, r.Bottom = y;
  else if (GrabX == r.Left && GrabY == r.Top) r.Left = x, r.Top = y;
  else if (GrabX == r.Right && GrabY == r.Top) r.Right = x, r.Top = y;
  else if (GrabX == r.Left && GrabY == r.Bottom) r.Left = x, r.Bottom = y;
  else if (GrabX == r.Left) r.Left = x;
  else if (GrabX == r.Right) r.Right = x;
  else if (GrabY == r.Top) r.Top = y;
  else if (GrabY == r.Bottom) r.Bottom = y;
  return r;
}

void TPageObjectMouse::ShowPosition(int x, int y) {
  Status(QStringLiteral("Adjust Size: x = ") + QString::number(x * 0.01, 'g', 15) + QStringLiteral(" y = ") +
         QString::number(y * 0.01, 'g', 15));
}

TRect TPageObjectMouse::TrackRectSizing(int x, int y, TRect r) {
  ShowPosition(x, y);
  ShowOutline(Sized(x, y, r));
  return r;
}

void TPageObjectMouse::ShowOutline(TRect rect) {
  feedback_ = Feedback::Outline;
  outline_ = rect;
  Overlay();
}

void TPageObjectMouse::EndTracking() {
  // Remembered before the state is cleared, because the overlay is redrawn from that state and
  // needs a redraw only if something was showing.
  const bool shown = feedback_ != Feedback::None;
  feedback_ = Feedback::None;
  Capture(false);
  Status(QString());
  if (shown) Overlay();
}

TRect TPageObjectMouse::EndRectSizing(int x, int y, TRect r) {
  // Dragging past the opposite edge reverses the rectangle: moving the left edge of 100 to 200 to
  // 250 gives 250 to 200, which Ordered turns into 200 to 250.
  const TRect result = Ordered(Sized(x, y, r));
  ObjectSizing = false;
  EndTracking();
  return result;
}

TRect TPageObjectMouse::StartRectMove(int x, int y, TRect r) {
  GrabX = x;
  GrabY = y;
  ObjectMoving = true;
  Capture(true);
  return r;
}

TRect TPageObjectMouse::TrackRectMove(int x, int y, TRect r) {
  ShowPosition(x, y);
  ShowOutline(ShiftRect(r, x - GrabX, y - GrabY));
  return r;
}

TRect TPageObjectMouse::EndRectMove(int x, int y, TRect r) {
  ObjectMoving = false;
  EndTracking();
  // The size is kept, only the position changes: pressed at 150,150 and released at 170,140, each
  // edge moves by 20 and -10.
  return ShiftRect(r, x - GrabX, y - GrabY);
}

// ---- placing new objects ---------------------------------------------------

template <class List>
void TPageObjectMouse::AddNewObject(List& list, typename List::value_type object, TPageObjectKind kind) {
  // The object joins the real list before the dialog opens, because the host finds it there by
  // index. This copy brings the list back if the dialog is cancelled or no hook is set.
  List before = list;
  list.push_back(std::move(object));
  const bool ok = host_.CompleteNewObject && host_.CompleteNewObject(kind, int(list.size()) - 1);
  if (!ok) {
    list = std::move(before);
    return;
  }
  // One snapshot for the new object, holding the list without it; an
  // object given up in its dialog (or its file chooser) leaves none.
  List added = std::move(list);
  list = std::move(before);
  Snapshot();
  list = std::move(added);
}

void TPageObjectMouse::AddPageObjectMouseDown(int mode, int x, int y) {
  AddButtonDown = true;
  switch (TPageObjectKind(mode)) {
  case TPageObjectKind::Line:
    GrabX = x;
    GrabY = y;
    ObjectSizing = true;
    Capture(true);
    // Both ends start at the press point, but nothing is drawn yet: the rubber line appears with
    // the first move, which sets the feedback state.
    lineX1_ = lineX2_ = x;
    lineY1_ = lineY2_ = y;
    Status(QStringLiteral("Drag the mouse button to the end of the line and release the button."));
    break;
  case TPageObjectKind::Paragraph:
    // An empty rectangle at the press point makes that point the grabbed corner, so GrabX and
    // GrabY are enough to rebuild it on later moves and on release.
    StartRectSizing(x, y, RectOf(x, y, x, y));
    Status(QStringLiteral("Drag the mouse button to the bottom right corner of the paragraph and release the button."));
    break;
  case TPageObjectKind::Rectangle:
    StartRectSizing(x, y, RectOf(x, y, x, y));
    Status(QStringLiteral("Drag the mouse button to the bottom right corner of the rectangle and release the button."));
    break;
  case TPageObjectKind::Bitmap: {
    plat::FileDialogRequest request;
    request.kind = plat::FileDialogKind::Open;
    request.caption = QStringLiteral("Open");
    request.folder = view_.BitmapFolder;
    request.filter = TLogBitmapsForm::PictureFilter();
    const QString file = plat::ChooseFile(request);
    // Without a file nothing is added; the release that follows still ends the placement.
    if (file.isEmpty()) break;
    SBitmap b;
    b.FileName = file;
    // Starts as an empty rectangle centred on the press point, keeping X and Y in step with the
    // edges.
    b.Left = b.Right = b.X = x;
    b.Top = b.Bottom = b.Y = y;
    b.Stretch = false;
    b.AspectRatio = true;
    std::vector<SBitmap>& list = TargetLists(view_.Doc).Bitmaps;
    const std::size_t count = list.size();
    AddNewObject(list, b, TPageObjectKind::Bitmap);
    if (list.size() != count) Repaint();
    break;
  }
  default: break;
  }
}

void TPageObjectMouse::AddPageObjectMouseMove(int mode, int x, int y) {
  switch (TPageObjectKind(mode)) {
  case TPageObjectKind::Line:
    if (!AddButtonDown) {
      Status(QStringLiteral("Click and hold down the left mouse button at the start of the line."));
    } else {
      ShowPosition(x, y);
      feedback_ = Feedback::Line;
      lineX1_ = GrabX;
      lineY1_ = GrabY;
      lineX2_ = x;
      lineY2_ = y;
      Overlay();
    }
    break;
  case TPageObjectKind::Paragraph:
  case TPageObjectKind::Rectangle:
    if (!AddButtonDown) {
      Status(QStringLiteral("Click and hold down the left mouse button at the upper left corner of the ") +
             (mode == 1 ? QStringLiteral("paragraph") : QStringLiteral("rectangle")));
    } else {
      TrackRectSizing(x, y, RectOf(GrabX, GrabY, GrabX, GrabY));
    }
    break;
  default: break;
  }
}

void TPageObjectMouse::AddPageObjectMouseUp(int mode, int x, int y) {
  // Kept in a local and cleared at once, so a release without a press creates nothing. A bitmap
  // was already handled on the press and falls to the default case.
  const bool pressed = AddButtonDown;
  AddButtonDown = false;
  Cursor(Qt::ArrowCursor);
  const TTargetLists lists = TargetLists(view_.Doc);
  switch (TPageObjectKind(mode)) {
  case TPageObjectKind::Line: {
    if (!pressed) break;
    ObjectSizing = false;
    // The rubber line and the mouse capture are given up before AddNewObject opens a dialog.
    EndTracking();
    SLine l;
    l.X1 = GrabX;
    l.Y1 = GrabY;
    l.X2 = x;
    l.Y2 = y;
    if (!lists.Lines.empty()) {
      const SLine& last = lists.Lines.back();
      // A new line takes its look from the last line in the same list. The values are copied now
      // because adding to the list may move its elements and invalidate this reference.
      l.Pen = last.Pen;
      l.Arrow = last.Arrow;
      l.ArrowPosition = last.ArrowPosition;
      l.ArrowSize = last.ArrowSize;
    } else {
      l.Pen = TVornPen{0, 0, 1};
      l.Arrow = false;
      l.ArrowPosition = false;
      l.ArrowSize = 8;
    }
    AddNewObject(lists.Lines, l, TPageObjectKind::Line);
    break;
  }
  case TPageObjectKind::Paragraph: {
    if (!pressed) break;
    SParaText p;
    // The corners come back ordered, so dragging up and left works: pressed at 50,60 and released
    // at 20,10 gives 20,10 to 50,60.
    SetRect(p, EndRectSizing(x, y, RectOf(GrabX, GrabY, GrabX, GrabY)));
    p.Text.clear();
    p.Frame = true;
    p.FrameWidth = 1;
    p.BGColor = 16777215;
    p.FrameColor = 0;
    AddNewObject(lists.Paragraphs, p, TPageObjectKind::Paragraph);
    break;
  }
  case TPageObjectKind::Rectangle: {
    if (!pressed) break;
    SRectangle r;
    SetRect(r, EndRectSizing(x, y, RectOf(GrabX, GrabY, GrabX, GrabY)));
    r.FillRect = false;
    r.Pen = TVornPen{0, 0, 1};
    r.FillColor = 16777215;
    AddNewObject(lists.Rectangles, r, TPageObjectKind::Rectangle);
    break;
  }
  default: break;
  }
  // Runs after a cancelled dialog or a release without a press as well, so the tool places at most
  // one object each time it is switched on.
  if (host_.EndPlacement) host_.EndPlacement();
  Repaint();
}

// ---- overlay ---------------------------------------------------------------

void TPageObjectMouse::DrawFeedback(plat::Canvas& canvas) const {
  if (feedback_ == Feedback::None) return;
  // Positions are converted at drawing time, so the outline follows the page geometry in force at
  // each repaint.
  const auto& g = view_.Geo;
  plat::TPen pen;
  pen.SetColor(0);
  pen.SetStyle(0);
  pen.SetWidth(1);
  canvas.SetPen(pen);
  if (feedback_ == Feedback::Line) {
    canvas.MoveTo(g.FromPageToPixX(lineX1_), g.FromPageToPixY(lineY1_));
    canvas.LineTo(g.FromPageToPixX(lineX2_), g.FromPageToPixY(lineY2_));
    return;
  }
  const int x1 = g.FromPageToPixX(outline_.Left), y1 = g.FromPageToPixY(outline_.Top);
  const int x2 = g.FromPageToPixX(outline_.Right), y2 = g.FromPageToPixY(outline_.Bottom);
  // Four separate sides also draw correctly when the outline is reversed in the middle of a drag,
  // as it is not ordered until the release.
  canvas.MoveTo(x1, y1);
  canvas.LineTo(x2, y1);
  canvas.LineTo(x2, y2);
  canvas.LineTo(x1, y2);
  canvas.LineTo(x1, y1);
}
