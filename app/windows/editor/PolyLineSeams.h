#pragma once
// How an editor window wires its two line objects (the polylines and the
// water levels) into the open page: making them, lending them the window,
// the document's load and save seams, the view state before a new point is
// placed, and the section page's share of the mouse for them.
#include <QPoint>
#include <QtCore/qnamespace.h>

class TFenceView;
class TPolyLineClass;
class TWaterLevelClass;
struct TLineObjectHost;

// Makes the view's PolylineObjects and WaterLevelObjects when it has none and
// sets the document's seams LoadPolylines, LoadWaterLevels, SavePolylines
// and SaveWaterLevels to their storage, so that opening a section reads them
// and saving it writes them inside the section's transaction.
void InstallLineObjectSeams(TFenceView& view);

// The view's line objects; null when the view has none of that kind.
TPolyLineClass* PolylineObjectOf(TFenceView& view);
TWaterLevelClass* WaterLevelObjectOf(TFenceView& view);

// Lends both objects the editor window (handles, cursor, overlay, repaint).
void BindLineObjects(TFenceView& view, const TLineObjectHost& host);

// Hands an object the view state of the page as painted: page and fence
// rectangles, data extents, page units and world units per pixel.
void ApplyLineObjectView(TFenceView& view, TPolyLineClass& object);

// A new point of a line being drawn with the polyline or water-level tool:
// adding on, the current view state, then the point. (The window takes its
// own undo snapshot before.)
void AddLineObjectPoint(TFenceView& view, TPolyLineClass& object, int x, int y);

// The section page's left-button handling of the line objects, water levels
// first. The window keeps `active` (a line object was hit) between calls.
struct TLineObjectClick {
  bool Taken = false;    // a line object took the click; the window does nothing else with it
  bool Repaint = false;  // paint the page again
};
TLineObjectClick LineObjectsMouseDown(TFenceView& view, bool& active, const QPoint& p);
void LineObjectsMouseMove(TFenceView& view, bool active, const QPoint& p, Qt::MouseButtons buttons);
// True when the page should be painted again.
bool LineObjectsMouseUp(TFenceView& view, bool active, const QPoint& p);
