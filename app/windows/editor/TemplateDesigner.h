#pragma once
// The template designer's mouse: what a press on the template page reaches,
// the feedback while the pointer hovers, and the drags that move and resize
// the template's blocks and page objects and move the header lines of its
// title bar, with the result written back into the template.
//
// Every point handed in is a page position in hundredths of the page unit.
// The outlines of a drag are drawn through the page-object tool, whose
// rectangle tracking the designer shares with the section page.
#include "PageRect.h"
#include "editor/PageObjectMouse.h"

#include <QPoint>
#include <QString>
#include <QtCore/qnamespace.h>
#include <cstdint>
#include <functional>

class TFenceView;

// What the editor window does for the designer. Every hook is optional.
struct TTemplateDesignerHost {
  std::function<void(Qt::CursorShape)> SetCursor;
  // The first panel of the status bar.
  std::function<void(const QString&)> SetStatusText;
  // Full repaint of the page picture.
  std::function<void()> RepaintPage;
  // Undo snapshot right before a change is written; it marks the template
  // unsaved.
  std::function<void()> SaveUndoState;
  // Opens an element's dialog: the template's paragraph, bitmap, line or
  // rectangle list at that index, or the dialog of a block (title bar,
  // legend, section area, scale bar, location map; index 0).
  std::function<void(TPageObjectKind, int index)> EditElement;
  // A drag whose result is refused: a message box with this caption and text.
  std::function<void(const QString& caption, const QString& text)> Refuse;
};

class TTemplateDesigner {
public:
  TTemplateDesigner(TFenceView& view, TPageObjectMouse& tool, TTemplateDesignerHost host);

  // The "Pick Width" setting (hundredths of an inch) in hundredths of the
  // template's page unit, truncated: 8 stays 8 on an inch page and is 203 on
  // a millimetre page.
  int PickTolerance() const;

  // What a press at a page position reaches: the first element hit, in the
  // order paragraphs, bitmaps, line end points, scale bar, location map,
  // title bar, legend, section area, rectangles (each grown by the pick
  // tolerance), with the zone of the press in it. A press inside the title
  // bar on a header line reaches that line (HeaderLine; the last one in
  // order when several hold the point).
  struct THit {
    TPageObjectKind Kind = TPageObjectKind::None;
    int Index = 0;  // the page object's index in its list
    TPageObjectMouse::Zone Zone = TPageObjectMouse::Zone::Outside;
    int HeaderLine = -1;
    TRect Rect;     // the element's rectangle
  };
  THit HitAt(int x, int y) const;

  // ---- the mouse, when no add tool is in force ----------------------------
  // A left press: starts a resize (border band) or a move (centre square,
  // header line) with no change yet, or opens the element's dialog.
  void TemEditButtonDown(int x, int y);
  // The pointer while no drag runs: cursor and zone text.
  void TemEditMouseMove(int x, int y);
  // The pointer during a drag: the outline follows.
  void TemTrackSizing(int x, int y);
  void TemTrackMove(int x, int y);
  // The left release: the new place is written back, with one undo snapshot
  // when it differs from the old one; a place wholly off the page or a size
  // of zero is refused with a message and the element stays as it was.
  void TemEndSizing(int x, int y);
  void TemEndMove(int x, int y);

  // ---- dragging a header line of the title bar ----------------------------
  void BeginTitleRowDrag(int x, int y);
  void DrawTitleRowDrag(int x, int y);
  // Ends the drag and returns the point.
  QPoint EndTitleRowDrag(int x, int y);

  bool IsSizing() const { return tool_.ObjectSizing; }
  bool IsMoving() const { return tool_.ObjectMoving; }
  bool Dragging() const { return IsSizing() || IsMoving(); }

  // ---- state --------------------------------------------------------------
  TPageObjectKind SizingKind = TPageObjectKind::None;
  TPageObjectKind MovingKind = TPageObjectKind::None;
  int SelectedIndex = 0;

  // The box of a header line on the page (page hundredths): as many letters
  // "s" wide as its text has characters and one line high, as measured by
  // the last paint, reaching right of its X when the title bar aligns its
  // lines left and left of it otherwise.
  TRect HeaderBox(int line) const;

private:
  TRect ElementRect(TPageObjectKind kind, int index) const;
  // Writes a rectangle back into an element; false when refused.
  bool StoreElementRect(TPageObjectKind kind, int index, TRect rect);
  // Why a place is refused (empty: it is not).
  QString Refusal(TPageObjectKind kind, TRect rect) const;
  TRect PageExtent() const;
  void Status(const QString& text);
  void Cursor(Qt::CursorShape shape);

  TFenceView& view_;
  TPageObjectMouse& tool_;
  TTemplateDesignerHost host_;
};
