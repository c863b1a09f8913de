#pragma once
// Mouse editing of a section page's own page objects: picking, hover
// feedback, moving and resizing paragraphs, bitmaps and rectangles, and
// placing new paragraphs, bitmaps, lines and rectangles with the mouse. The
// template designer places the template's own objects with it too, and
// uses its rectangle tracking for the template's blocks.
//
// Every point handed in is a page position in hundredths of the page unit
// (the window converts image pixels with FromPixToPageX/Y). The outline of a
// drag or the rubber line of a new line is not painted into the page: the
// window draws it on an overlay of the page image by calling DrawFeedback.
#include "PageRect.h"

#include <QString>
#include <QtCore/qnamespace.h>
#include <cstdint>
#include <functional>

class TFenceView;
namespace plat {
class Canvas;
}

// Element codes of the page objects and template blocks this tool and the
// template designer reach.
enum class TPageObjectKind : std::uint8_t {
  None = 0,
  Paragraph = 1,
  Bitmap = 2,
  Line = 3,
  Rectangle = 4,
  TitleBar = 7,
  TitleBarHeader = 8,  // one header line of the title bar (moved only)
  Legend = 9,
  SectionArea = 10,
  ScaleBar = 11,
  LocationMap = 12,
};

// What the editor window does for the tool. Every hook is optional.
struct TPageObjectHost {
  // Cursor of the page image.
  std::function<void(Qt::CursorShape)> SetCursor;
  // Status bar, panel 0.
  std::function<void(const QString&)> SetStatusText;
  // The outline changed: repaint the overlay (it calls DrawFeedback).
  std::function<void()> UpdateOverlay;
  // Mouse capture of the page image while a drag is under way.
  std::function<void(bool capture)> CaptureMouse;
  // Full repaint of the page picture (PaintPage, no canvas, scale 1.0).
  std::function<void()> RepaintPage;
  // Undo snapshot, taken before a change.
  std::function<void()> SaveUndoState;
  // Opens the object's dialog as the Edit menu does (paragraph, bitmap,
  // line, rectangle at that index; title bar, legend, location map with
  // index 0). The window's own routine takes its snapshot on OK, writes the
  // list back and repaints.
  std::function<void(TPageObjectKind, int index)> EditObject;
  // Opens the object's dialog on the target list of that kind (the
  // template's while a template is designed, else the section's), showing
  // the new object at that index; on OK the window copies the dialog's list
  // into that list and returns true. No snapshot, no repaint (done here).
  std::function<bool(TPageObjectKind, int index)> CompleteNewObject;
  // The placement tool switched itself off (the window sets its
  // PlacementMode to 0 and restores its tool buttons).
  std::function<void()> EndPlacement;
};

class TPageObjectMouse {
public:
  TPageObjectMouse(TFenceView& view, TPageObjectHost host);

  // Where a point lies on a rectangular element, for a pick tolerance t:
  // the border band is within t of an edge, inside or outside; the centre
  // square reaches 2t from the centre (strictly); the rest clear of the
  // border is inside. An element that cannot be resized has no border band;
  // with centreFirst the centre square is tested before the border band.
  enum class Zone { Outside, Border, Centre, Inside };
  static Zone ZoneAt(int x, int y, TRect rect, int t, bool sizable, bool centreFirst = false);
  // The rectangle grown by t on every side holds the point (left and top
  // edges belong to it, right and bottom ones do not).
  static bool HitGrown(int x, int y, TRect rect, int t);
  // The sizing cursor of a point in the border band of a rectangle.
  static Qt::CursorShape BorderCursor(int x, int y, TRect rect, int t);

  // ---- editing the objects on the page (PlacementMode 0) ----------------
  // A left press: hit test in the order paragraphs, bitmaps, line end
  // points, rectangles, title bar, legend, location map; starts a resize or
  // a move, or opens the object's dialog. True when something was hit.
  // Template blocks are hit only where they are drawn (visible).
  bool PickPageObject(int x, int y);
  // Pointer moves while no drag is under way: cursor and status text.
  void HoverPageObject(int x, int y);
  // Pointer moves during a drag: the outline follows.
  void TrackObjectSizing(int x, int y);
  void TrackObjectMove(int x, int y);
  // The release: stores the new rectangle and repaints.
  void EndObjectSizing(int x, int y);
  void EndObjectMove(int x, int y);

  // ---- placing new objects (PlacementMode 1 paragraph, 2 bitmap, 3 line,
  // 4 rectangle) -----------------------------------------------------------
  // The new object goes into the template's lists while a template is
  // designed (EditMode 2), else into the section's own. One undo snapshot
  // is taken when the object is stored; a cancelled dialog takes none.
  void AddPageObjectMouseDown(int mode, int x, int y);
  void AddPageObjectMouseMove(int mode, int x, int y);
  void AddPageObjectMouseUp(int mode, int x, int y);

  // Draws the current outline or rubber line in page-image pixels (nothing
  // when no drag is under way).
  void DrawFeedback(plat::Canvas& canvas) const;
  // True while an outline or rubber line is shown.
  bool HasFeedback() const { return feedback_ != Feedback::None; }

  // The pick tolerance: the "Pick Width" setting (8 without settings).
  int Tolerance() const;

  // ---- state (read by the window's mouse handlers) -----------------------
  bool ObjectSizing = false;
  bool ObjectMoving = false;
  std::uint8_t ObjectSizeKind = 0;  // 1 paragraph, 2 bitmap, 4 rectangle
  std::uint8_t ObjectMoveKind = 0;
  int ObjectIndex = 0;
  int GrabX = 0;  // the grabbed handle (resize) or press point (move)
  int GrabY = 0;
  bool AddButtonDown = false;

  // The rectangle tracking (rectangles in page hundredths). A resize grabs
  // the corner or edge within the tolerance (by default the pick
  // tolerance) of the point.
  TRect StartRectSizing(int x, int y, TRect rect);
  TRect StartRectSizing(int x, int y, TRect rect, int tolerance);
  TRect TrackRectSizing(int x, int y, TRect rect);
  TRect EndRectSizing(int x, int y, TRect rect);
  TRect StartRectMove(int x, int y, TRect rect);
  TRect TrackRectMove(int x, int y, TRect rect);
  TRect EndRectMove(int x, int y, TRect rect);
  // Shows the outline of a rectangle (page hundredths) on the overlay.
  void ShowOutline(TRect rect);
  // "Adjust Size: x = .. y = .." of a page position, in page units.
  void ShowPosition(int x, int y);
  // Takes the outline or rubber line away, releases the mouse and empties
  // the status text.
  void EndTracking();

private:
  enum class Feedback { None, Outline, Line };

  void PressRect(TPageObjectKind kind, int index, int x, int y, TRect rect, bool sizable);
  bool HoverRect(TPageObjectKind kind, int x, int y, TRect rect, bool sizable);
  Zone ZoneOf(int x, int y, TRect rect, bool sizable) const;
  bool Hit(int x, int y, TRect rect) const;
  // The template block (title bar, legend, and the location map when asked)
  // drawn under the point, grown by the tolerance; None when there is none.
  TPageObjectKind BlockAt(int x, int y, bool withLocationMap) const;
  TRect ObjectRect(TPageObjectKind kind, int index) const;
  void StoreObjectRect(TPageObjectKind kind, int index, TRect rect);
  TRect Sized(int x, int y, TRect rect) const;
  // Stores a new object in its list once its dialog ends with OK, with an
  // undo snapshot holding the list without it.
  template <class List>
  void AddNewObject(List& list, typename List::value_type object, TPageObjectKind kind);
  void Status(const QString& text);
  void Cursor(Qt::CursorShape shape);
  void Snapshot();
  void Overlay();
  void Repaint();
  void Capture(bool on);

  TFenceView& view_;
  TPageObjectHost host_;
  Feedback feedback_ = Feedback::None;
  TRect outline_;    // page hundredths, as drawn (not normalised)
  int lineX1_ = 0, lineY1_ = 0, lineX2_ = 0, lineY2_ = 0;
};
