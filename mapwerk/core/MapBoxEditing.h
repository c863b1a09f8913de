#pragma once
// The editing every box-shaped map object shares (rectangles, ellipses,
// pictures, paragraph texts): the hit test with its size band, move spot and
// edit area; resizing by one of eight handles; moving by the centre; the
// rubber band of an add. Outlines are drawn in not-xor mode on the picture's
// canvas and erased by drawing them again. A collection supplies its boxes
// through three accessors and its own texts; its table dialog, its add and
// its drawing stay its own.
#include "MapCollection.h"
#include "MapTypes.h"

#include <QPoint>
#include <QString>
#include <utility>

namespace mapwerk {

struct WorldRect;

// Size handles picked by StartSizing.
namespace BoxHandle {
constexpr int TopLeft = 10;
constexpr int BottomRight = 9;
constexpr int TopRight = 11;
constexpr int BottomLeft = 8;
constexpr int Left = 6;
constexpr int Right = 2;
constexpr int Top = 3;
constexpr int Bottom = 5;
constexpr int None = 999;
} // namespace BoxHandle

class TMapBoxEditing : public TMapCollection {
public:
  // objectName goes into the status texts: "Move <name>", "Edit <name>",
  // "Edit Size of <name>".
  explicit TMapBoxEditing(QString objectName) : objectName_(std::move(objectName)) {}

  int HitTest(QPoint point) override;
  void StartSizing(plat::Canvas& canvas, int x, int y) override;
  void DragSizing(plat::Canvas& canvas, int x, int y) override;
  void EndSizing(plat::Canvas& canvas, int x, int y) override;
  void StartMoving(plat::Canvas& canvas, int x, int y) override;
  void DragMoving(plat::Canvas& canvas, int x, int y) override;
  void EndMoving(plat::Canvas& canvas, int x, int y) override;
  void StartNew(plat::Canvas& canvas, int x, int y) override;
  void DragNew(plat::Canvas& canvas, int x, int y) override;

  QPoint AddAnchor;          // where the add started: fixed corner of the rubber band
  QPoint AddLast;            // rubber-band corner as last drawn
  bool Dragging = false;     // an add or a resize is in progress
  bool FirstMove = false;    // from the press of an add until the first move
  plat::TRect DragRect;      // the outline being dragged
  plat::TRect ShownRect;     // the outline drawn now, erased by drawing it again
  plat::TRect StartRect;     // the object's outline when a move started
  QPoint GrabPoint;          // where a move started
  int SizeHandle = BoxHandle::None;

protected:
  virtual int BoxCount() const = 0;
  virtual DoubleRect BoxRect(int index) const = 0;
  virtual void SetBoxRect(int index, const DoubleRect& rect) = 0;
  // The drag outline of one object (a rectangle; ellipses draw an ellipse).
  virtual void DrawOutline(plat::Canvas& canvas, const plat::TRect& r);

  // Pixel rectangle of a box and back (edges as they come, not reordered).
  plat::TRect ToPixels(const DoubleRect& r) const;
  DoubleRect ToMap(const plat::TRect& r) const;
  // The rubber band from AddAnchor to (x, y), put in order.
  plat::TRect NewBoxPixels(int x, int y) const;

private:
  void DashedOutline(plat::Canvas& canvas, const plat::TRect& r);
  QString objectName_;
};

// The same box between the record's layout and the transform's.
DoubleRect ToDoubleRect(const WorldRect& r);
WorldRect ToWorldRect(const DoubleRect& r);

// Puts a pixel rectangle in order: left <= right, top <= bottom.
plat::TRect OrderedRect(plat::TRect r);

} // namespace mapwerk
