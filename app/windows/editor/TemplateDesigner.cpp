/*
 * Turns mouse input on the template page into edits of its elements. HitAt finds the element and
 * zone under a point, and hover and press both use it, so the hint shown matches what a press
 * does. A press opens an editor or starts a drag, remembered in SizingKind or MovingKind with
 * SelectedIndex. Tracking draws through the mouse tool while the template stays unchanged; the
 * release checks the result, takes an undo snapshot and writes it. The host's callbacks are tested
 * before each call, so any of them may be left empty.
 */
#include "editor/TemplateDesigner.h"

#include "Units.h"
#include "drawing/FenceView.h"
#include "strata/Numbers.h"

#include <utility>

using strata::TruncToInt;

namespace {

// Serves the records that keep their four sides as separate fields; the others hold a TRect
// already.
template <class O>
TRect RectOf(const O& o) {
  return TRect{o.Left, o.Top, o.Right, o.Bottom};
}

template <class O>
void SetRect(O& o, const TRect& r) {
  o.Left = r.Left;
  o.Top = r.Top;
  o.Right = r.Right;
  o.Bottom = r.Bottom;
}

// The rectangle with its edges in order (top above bottom, left of right).
TRect Ordered(TRect r) {
  // Stored sides may be reversed: Left 300 and Right 100 become 100 and 300. The hit test and the
  // off-page test rely on ordered edges.
  if (r.Bottom < r.Top) std::swap(r.Top, r.Bottom);
  if (r.Right < r.Left) std::swap(r.Left, r.Right);
  return r;
}

// What the designer calls an element in its texts.
QString ElementName(TPageObjectKind kind) {
  switch (kind) {
  case TPageObjectKind::Paragraph: return QStringLiteral("Paragraph");
  case TPageObjectKind::Bitmap: return QStringLiteral("Bitmap");
  case TPageObjectKind::Rectangle: return QStringLiteral("Rectangle");
  case TPageObjectKind::TitleBar: return QStringLiteral("Title Bar");
  case TPageObjectKind::TitleBarHeader: return QStringLiteral("Title Bar Text");
  case TPageObjectKind::Legend: return QStringLiteral("Legend");
  case TPageObjectKind::SectionArea: return QStringLiteral("Cross Section Area");
  case TPageObjectKind::ScaleBar: return QStringLiteral("Scale Bar");
  case TPageObjectKind::LocationMap: return QStringLiteral("Location Map");
  default: return QString();
  }
}

// The hover texts of an element: border band, centre square, inside.
struct TZoneTexts {
  QString Border, Centre, Inside;
};

TZoneTexts ZoneTexts(TPageObjectKind kind) {
  switch (kind) {
  case TPageObjectKind::Paragraph:
    return {QStringLiteral("Edit Size of Paragraph"), QStringLiteral("Move Paragraph"),
            QStringLiteral("Edit Paragraph Text")};
  case TPageObjectKind::TitleBar:
    return {QStringLiteral("Edit Size of Title Bar"), QStringLiteral("Move Title Bar Block"),
            QStringLiteral("Edit Title Bar")};
  default: {
    // The remaining kinds share one pattern built from the element's name. Paragraph and title bar
    // are listed above because their wording departs from it.
    const QString name = ElementName(kind);
    return {QStringLiteral("Edit Size of ") + name, QStringLiteral("Move ") + name, QStringLiteral("Edit ") + name};
  }
  }
}

} // namespace

TTemplateDesigner::TTemplateDesigner(TFenceView& view, TPageObjectMouse& tool, TTemplateDesignerHost host)
    : view_(view), tool_(tool), host_(std::move(host)) {}

int TTemplateDesigner::PickTolerance() const {
  // A pick width of zero or less falls back to 8. The result is converted to the page's units and
  // cut to a whole number, as the hit tests compare whole page coordinates.
  const int pickWidth = view_.Geo.SettingsPickWidth > 0 ? view_.Geo.SettingsPickWidth : 8;
  return TruncToInt(ConvertLength(pickWidth, 1, view_.Doc.Template.Page.Units));
}

void TTemplateDesigner::Status(const QString& text) {
  if (host_.SetStatusText) host_.SetStatusText(text);
}

void TTemplateDesigner::Cursor(Qt::CursorShape shape) {
  if (host_.SetCursor) host_.SetCursor(shape);
}

// ---- where things are --------------------------------------------------------

TRect TTemplateDesigner::HeaderBox(int line) const {
  const STemplate& t = view_.Doc.Template;
  // A line that does not exist gets an empty rectangle.
  if (line < 0 || line >= int(t.Headers.size())) return TRect{};
  const STitleHeaders& h = t.Headers[std::size_t(line)];
  // The letter "s" as the last paint measured it, in page hundredths at the
  // size the template's texts are drawn at.
  const strata::TStrataGeometry& g = view_.Geo;
  const double zoom = g.Zoom > 0.0 ? g.Zoom : 1.0;
  // The width is an estimate: number of characters times the width of one letter, not the measured
  // text. Ten characters at a width of 7 pixels, zoom 1 and 2 page units per pixel give 140.
  const int width = TruncToInt(double(h.Header.size()) * view_.CharWidth * zoom * g.PageUnitsPerPixelX);
  const int height = TruncToInt(view_.CharHeight * zoom * g.PageUnitsPerPixelY);
  // X is the anchor of the text, and the alignment decides on which side the box lies. With X =
  // 500 and a width of 140 it spans 500 to 640 when aligned left, otherwise 360 to 500.
  if (t.TitleBar.HeaderAlignLeft) return TRect{h.X, h.Y, h.X + width, h.Y + height};
  return TRect{h.X - width, h.Y, h.X, h.Y + height};
}

TRect TTemplateDesigner::PageExtent() const {
  const strata::TStrataGeometry& g = view_.Geo;
  // The page starts at 0, 0 in its own units, so only the right and bottom edges need converting
  // from pixels.
  return TRect{0, 0, g.FromPixToPageX(g.PageRect().Right), g.FromPixToPageY(g.PageRect().Bottom)};
}

// Returns the first element that matches, so the order of the tests decides between overlapping
// ones. Rectangles come last: one drawn as a frame around a legend or a paragraph does not block
// access to what it encloses. Changing the order changes what the user can reach.
TTemplateDesigner::THit TTemplateDesigner::HitAt(int x, int y) const {
  const STemplate& t = view_.Doc.Template;
  const int tol = PickTolerance();
  THit hit;
  // Tests one rectangle and fills in the hit only when it matches, so a failed test leaves no
  // traces for the next. The edges are ordered first, and the ordered rectangle is what a drag
  // later starts from.
  const auto rectHit = [&](TPageObjectKind kind, int index, TRect r, bool sizable, bool centreFirst) {
    r = Ordered(r);
    if (!TPageObjectMouse::HitGrown(x, y, r, tol)) return false;
    hit.Kind = kind;
    hit.Index = index;
    hit.Rect = r;
    hit.Zone = TPageObjectMouse::ZoneAt(x, y, r, tol, sizable, centreFirst);
    return true;
  };
  for (int i = 0; i < int(t.Paragraphs.size()); ++i)
    if (rectHit(TPageObjectKind::Paragraph, i, RectOf(t.Paragraphs[std::size_t(i)]), true, false)) return hit;
  for (int i = 0; i < int(t.Bitmaps.size()); ++i) {
    const SBitmap& b = t.Bitmaps[std::size_t(i)];
    // A picture shown at its own size has no size to drag.
    if (rectHit(TPageObjectKind::Bitmap, i, RectOf(b), b.Stretch, false)) return hit;
  }
  for (int i = 0; i < int(t.Lines.size()); ++i) {
    const SLine& l = t.Lines[std::size_t(i)];
    // A line is caught at its two ends, each treated as a rectangle of no size grown by the
    // tolerance. A point halfway along a long line does not hit it.
    if (TPageObjectMouse::HitGrown(x, y, TRect{l.X1, l.Y1, l.X1, l.Y1}, tol) ||
        TPageObjectMouse::HitGrown(x, y, TRect{l.X2, l.Y2, l.X2, l.Y2}, tol)) {
      hit.Kind = TPageObjectKind::Line;
      hit.Index = i;
      hit.Zone = TPageObjectMouse::Zone::Inside;
      return hit;
    }
  }
  // The scale bar is where it was last drawn; a bar never drawn has no place.
  if (!(t.ScaleBar.DrawnRect == TRect{}) &&
      rectHit(TPageObjectKind::ScaleBar, 0, t.ScaleBar.DrawnRect, true, true))
    return hit;
  if (rectHit(TPageObjectKind::LocationMap, 0, t.KeyMap.Rect, true, false)) return hit;
  if (rectHit(TPageObjectKind::TitleBar, 0, t.TitleBar.Rect, true, false)) {
    // Header lines are looked for in the inner zone only, so the border and the centre of the
    // title bar still size and move the whole block, even where text lies over them.
    if (hit.Zone == TPageObjectMouse::Zone::Inside)
      for (int j = 0; j < int(t.Headers.size()); ++j) {
        const TRect box = HeaderBox(j);
        // The left and top edges belong to the box, the right and bottom ones do not, so boxes
        // that touch share no point. The search goes on after a match: where boxes overlap, the
        // later line wins.
        if (x >= box.Left && x < box.Right && y >= box.Top && y < box.Bottom) hit.HeaderLine = j;
      }
    return hit;
  }
  if (rectHit(TPageObjectKind::Legend, 0, t.Legend.Rect, true, false)) return hit;
  if (rectHit(TPageObjectKind::SectionArea, 0, t.Fence.FenceAreaRect, true, false)) return hit;
  for (int i = 0; i < int(t.Rectangles.size()); ++i)
    if (rectHit(TPageObjectKind::Rectangle, i, RectOf(t.Rectangles[std::size_t(i)]), true, false)) return hit;
  // A fresh value is returned, which the callers recognise by its kind None.
  return THit{};
}

// Reads the present place of an element from the template, in the ordered form HitAt uses. During
// a drag this still is the starting place. A bad index or a kind without a rectangle, such as a
// line, gives an empty one.
TRect TTemplateDesigner::ElementRect(TPageObjectKind kind, int index) const {
  const STemplate& t = view_.Doc.Template;
  const auto in = [index](const auto& list) { return index >= 0 && index < int(list.size()); };
  switch (kind) {
  case TPageObjectKind::Paragraph:
    return in(t.Paragraphs) ? Ordered(RectOf(t.Paragraphs[std::size_t(index)])) : TRect{};
  case TPageObjectKind::Bitmap: return in(t.Bitmaps) ? Ordered(RectOf(t.Bitmaps[std::size_t(index)])) : TRect{};
  case TPageObjectKind::Rectangle:
    return in(t.Rectangles) ? Ordered(RectOf(t.Rectangles[std::size_t(index)])) : TRect{};
  case TPageObjectKind::TitleBar: return Ordered(t.TitleBar.Rect);
  case TPageObjectKind::Legend: return Ordered(t.Legend.Rect);
  case TPageObjectKind::SectionArea: return Ordered(t.Fence.FenceAreaRect);
  case TPageObjectKind::ScaleBar: return Ordered(t.ScaleBar.DrawnRect);
  case TPageObjectKind::LocationMap: return Ordered(t.KeyMap.Rect);
  default: return TRect{};
  }
}

QString TTemplateDesigner::Refusal(TPageObjectKind kind, TRect r) const {
  const TRect page = PageExtent();
  // Refuses only when no part remains on the page. On a page 850 wide a left edge at 850 is
  // refused, while 849 still passes with one unit visible. Empty text means accepted.
  if (r.Right <= page.Left || r.Left >= page.Right || r.Bottom <= page.Top || r.Top >= page.Bottom)
    return QStringLiteral("The ") + ElementName(kind) + QStringLiteral(" cannot be placed wholly off the page.");
  return QString();
}

// Writes a new rectangle into the template, together with the values derived from it. Returns
// false without changing anything when the element does not exist, its kind has no rectangle to
// store, or the place is refused.
bool TTemplateDesigner::StoreElementRect(TPageObjectKind kind, int index, TRect r) {
  STemplate& t = view_.Doc.Template;
  const auto in = [index](const auto& list) { return index >= 0 && index < int(list.size()); };
  switch (kind) {
  case TPageObjectKind::Paragraph:
  case TPageObjectKind::Bitmap:
  case TPageObjectKind::Rectangle:
    // The index is checked here so that the second switch can use it without a test of its own.
    if ((kind == TPageObjectKind::Paragraph && !in(t.Paragraphs)) ||
        (kind == TPageObjectKind::Bitmap && !in(t.Bitmaps)) ||
        (kind == TPageObjectKind::Rectangle && !in(t.Rectangles)))
      return false;
    break;
  case TPageObjectKind::TitleBar:
  case TPageObjectKind::Legend:
  case TPageObjectKind::SectionArea:
  case TPageObjectKind::ScaleBar:
  case TPageObjectKind::LocationMap: break;
  default: return false;
  }
  const QString refusal = Refusal(kind, r);
  if (!refusal.isEmpty()) {
    if (host_.Refuse) host_.Refuse(QStringLiteral("Error - ") + ElementName(kind), refusal);
    return false;
  }
  // The snapshot has to be taken before the first write, and after the checks, so that a refused
  // change leaves no empty undo step.
  if (host_.SaveUndoState) host_.SaveUndoState();
  switch (kind) {
  case TPageObjectKind::Paragraph: SetRect(t.Paragraphs[std::size_t(index)], r); break;
  case TPageObjectKind::Bitmap: {
    SBitmap& b = t.Bitmaps[std::size_t(index)];
    SetRect(b, r);
    // A bitmap also stores its centre, which must follow the sides. Whole-number division drops
    // the half: sides 100 and 205 give 152.
    b.X = b.Left + (b.Right - b.Left) / 2;
    b.Y = b.Top + (b.Bottom - b.Top) / 2;
    break;
  }
  case TPageObjectKind::Rectangle: SetRect(t.Rectangles[std::size_t(index)], r); break;
  case TPageObjectKind::TitleBar: t.TitleBar.Rect = r; break;
  case TPageObjectKind::Legend: t.Legend.Rect = r; break;
  case TPageObjectKind::SectionArea: t.Fence.FenceAreaRect = r; break;
  case TPageObjectKind::LocationMap: t.KeyMap.Rect = r; break;
  case TPageObjectKind::ScaleBar: {
    // The bar is kept by its centre, its height on the page and its length
    // on the ground: the drawn width at the section's horizontal scale.
    SScaleBar& bar = t.ScaleBar;
    const strata::TStrataGeometry& g = view_.Geo;
    // The drawn place is updated at once, because HitAt and ElementRect look for the bar there.
    bar.DrawnRect = r;
    // Dividing by page units per pixel gives pixels, and multiplying by ground units per pixel
    // gives the length. A bar 200 wide at 2 page units and 5 ground units per pixel is 100 pixels,
    // so 500 long. Without positive scales the old length stays.
    if (g.PageUnitsPerPixelX > 0.0 && g.UnitsPerPixelX > 0.0)
      bar.Length = (r.Right - r.Left) * g.UnitsPerPixelX / g.PageUnitsPerPixelX;
    // The height is set before the centre, which uses it: top 100 and bottom 130 give a height of
    // 30 and a Y of 115.
    bar.Height = r.Bottom - r.Top;
    bar.X = TruncToInt(r.Left + (r.Right - r.Left) * 0.5);
    bar.Y = TruncToInt(r.Top + bar.Height * 0.5);
    break;
  }
  default: break;
  }
  return true;
}

// ---- press -----------------------------------------------------------------

void TTemplateDesigner::TemEditButtonDown(int x, int y) {
  // A further press during a drag is ignored, since it would replace the selected element before
  // the release.
  if (Dragging()) return;
  const THit hit = HitAt(x, y);
  const auto edit = [this](TPageObjectKind kind, int index) {
    if (host_.EditElement) host_.EditElement(kind, index);
  };
  if (hit.Kind == TPageObjectKind::None) return;
  // Lines are edited in their dialog, never dragged.
  if (hit.Kind == TPageObjectKind::Line) {
    edit(hit.Kind, hit.Index);
    return;
  }
  // This test must precede the zones: such a hit has the kind TitleBar and the inner zone, so the
  // switch below would open the title bar's editor instead of dragging the line.
  if (hit.HeaderLine >= 0) {
    SelectedIndex = hit.HeaderLine;
    MovingKind = TPageObjectKind::TitleBarHeader;
    BeginTitleRowDrag(x, y);
    return;
  }
  // Nothing changes at the press: the release writes the result, with its
  // undo snapshot, when there is one.
  switch (hit.Zone) {
  case TPageObjectMouse::Zone::Border:
    // The kind and index are all that the later tracking and release calls have to find the
    // element again; the tool gets the starting rectangle.
    SizingKind = hit.Kind;
    SelectedIndex = hit.Index;
    tool_.StartRectSizing(x, y, hit.Rect, PickTolerance());
    break;
  case TPageObjectMouse::Zone::Centre:
    MovingKind = hit.Kind;
    SelectedIndex = hit.Index;
    tool_.StartRectMove(x, y, hit.Rect);
    break;
  default: edit(hit.Kind, hit.Index); break;
  }
}

// ---- hover -----------------------------------------------------------------

void TTemplateDesigner::TemEditMouseMove(int x, int y) {
  // Starting from the arrow makes sure that a shape set over an element does not remain once the
  // mouse has left it. The status text is cleared for the same reason.
  Cursor(Qt::ArrowCursor);
  const THit hit = HitAt(x, y);
  if (hit.Kind == TPageObjectKind::None) {
    Status(QString());
    return;
  }
  if (hit.Kind == TPageObjectKind::Line) {
    Cursor(Qt::PointingHandCursor);
    Status(QStringLiteral("Edit Line"));
    return;
  }
  // The cases follow the order used in TemEditButtonDown and have to stay in step with it.
  if (hit.HeaderLine >= 0) {
    Cursor(Qt::DragMoveCursor);
    Status(QStringLiteral("Move Title Bar Text"));
    return;
  }
  const TZoneTexts texts = ZoneTexts(hit.Kind);
  switch (hit.Zone) {
  case TPageObjectMouse::Zone::Border:
    // The shape depends on which part of the border lies under the mouse.
    Cursor(TPageObjectMouse::BorderCursor(x, y, hit.Rect, PickTolerance()));
    Status(texts.Border);
    break;
  case TPageObjectMouse::Zone::Centre:
    Cursor(Qt::DragMoveCursor);
    Status(texts.Centre);
    break;
  default:
    Cursor(Qt::PointingHandCursor);
    Status(texts.Inside);
    break;
  }
}

// ---- drags -----------------------------------------------------------------

void TTemplateDesigner::TemTrackSizing(int x, int y) {
  // The stored rectangle can serve as the starting point at each call because tracking does not
  // write to the template.
  tool_.TrackRectSizing(x, y, ElementRect(SizingKind, SelectedIndex));
}

void TTemplateDesigner::TemTrackMove(int x, int y) {
  if (MovingKind == TPageObjectKind::TitleBarHeader)
    DrawTitleRowDrag(x, y);
  else
    tool_.TrackRectMove(x, y, ElementRect(MovingKind, SelectedIndex));
}

void TTemplateDesigner::TemEndSizing(int x, int y) {
  const TPageObjectKind kind = SizingKind;
  const TRect before = ElementRect(kind, SelectedIndex);
  const TRect r = tool_.EndRectSizing(x, y, before);
  // The sizing state is cleared before the host callbacks below run, so a handler called from here
  // no longer finds a sizing in progress. The kind was copied above for that reason.
  SizingKind = TPageObjectKind::None;
  // A release that changes nothing skips the store, and with it the undo snapshot.
  if (!(r == before)) {
    // A flat result is refused here rather than in StoreElementRect, because a move cannot change
    // the size.
    if (r.Width() == 0 || r.Height() == 0) {
      if (host_.Refuse)
        host_.Refuse(QStringLiteral("Error - ") + ElementName(kind),
                     QStringLiteral("The ") + ElementName(kind) +
                         QStringLiteral(" cannot be made zero wide or zero high."));
    } else {
      StoreElementRect(kind, SelectedIndex, r);
    }
  }
  // The repaint follows in each case, also after a refusal or an unchanged result, so the page
  // shows the stored state again.
  if (host_.RepaintPage) host_.RepaintPage();
}

// Ends a move in one of two ways. Header lines are anchored at a point and are written here
// directly; other elements have a rectangle and go through StoreElementRect. Both check the place
// first and snapshot before writing.
void TTemplateDesigner::TemEndMove(int x, int y) {
  const TPageObjectKind kind = MovingKind;
  MovingKind = TPageObjectKind::None;
  if (kind == TPageObjectKind::TitleBarHeader) {
    const QPoint p = EndTitleRowDrag(x, y);
    std::vector<STitleHeaders>& headers = view_.Doc.Template.Headers;
    if (SelectedIndex >= 0 && SelectedIndex < int(headers.size())) {
      STitleHeaders& h = headers[std::size_t(SelectedIndex)];
      if (p.x() != h.X || p.y() != h.Y) {
        const QString refusal =
            Refusal(kind, ShiftRect(HeaderBox(SelectedIndex), p.x() - h.X, p.y() - h.Y));
        if (!refusal.isEmpty()) {
          if (host_.Refuse) host_.Refuse(QStringLiteral("Error - ") + ElementName(kind), refusal);
        } else {
          if (host_.SaveUndoState) host_.SaveUndoState();
          // The line's corner goes to the release point itself.
          h.X = p.x();
          h.Y = p.y();
        }
      }
    }
  } else {
    const TRect before = ElementRect(kind, SelectedIndex);
    const TRect r = tool_.EndRectMove(x, y, before);
    // Dropping an element where it was leaves no undo step.
    if (!(r == before)) StoreElementRect(kind, SelectedIndex, r);
  }
  if (host_.RepaintPage) host_.RepaintPage();
}

// ---- header lines ----------------------------------------------------------

void TTemplateDesigner::BeginTitleRowDrag(int x, int y) { tool_.StartRectMove(x, y, TRect{x, y, x, y}); }

// Shows the mouse position and the outline of the dragged line. The shift is measured from the
// stored anchor, not from the point of the press, so the outline agrees with what TemEndMove
// writes.
void TTemplateDesigner::DrawTitleRowDrag(int x, int y) {
  tool_.ShowPosition(x, y);
  const std::vector<STitleHeaders>& headers = view_.Doc.Template.Headers;
  if (SelectedIndex < 0 || SelectedIndex >= int(headers.size())) return;
  const STitleHeaders& h = headers[std::size_t(SelectedIndex)];
  // The line's box where a release here puts it.
  tool_.ShowOutline(ShiftRect(HeaderBox(SelectedIndex), x - h.X, y - h.Y));
}

QPoint TTemplateDesigner::EndTitleRowDrag(int x, int y) {
  // Called to finish the move begun by BeginTitleRowDrag; its result is not used, since the
  // release point itself becomes the anchor.
  tool_.EndRectMove(x, y, TRect{});
  return QPoint(x, y);
}
