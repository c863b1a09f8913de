#pragma once
// The verb family every map-object collection answers for the mouse
// dispatcher of the document. A collection that does not serve a verb keeps
// the default, which does nothing. Each collection also has its own DrawAll
// (its arguments differ by kind) and EditAll (its table dialog).
#include "Canvas.h"
#include "MapTypes.h"

#include <QPoint>
#include <QString>

namespace mapwerk {

class TMapClass;

class TMapCollection {
public:
  virtual ~TMapCollection() = default;

  virtual void StartNew(plat::Canvas& canvas, int x, int y) {}
  virtual void DragNew(plat::Canvas& canvas, int x, int y) {}
  virtual void FinishNew(plat::Canvas& canvas, int x, int y) {}
  virtual void StartSizing(plat::Canvas& canvas, int x, int y) {}
  virtual void DragSizing(plat::Canvas& canvas, int x, int y) {}
  virtual void EndSizing(plat::Canvas& canvas, int x, int y) {}
  virtual void StartMoving(plat::Canvas& canvas, int x, int y) {}
  virtual void DragMoving(plat::Canvas& canvas, int x, int y) {}
  virtual void EndMoving(plat::Canvas& canvas, int x, int y) {}
  virtual void EditSelected(plat::Canvas& canvas, int x, int y) {}
  // Index of the object under the point, kNoHit for none; sets HitKind,
  // HitCursor and StatusText on a hit.
  virtual int HitTest(QPoint point) { return kNoHit; }
  // Opens the collection's table dialog; on OK takes an undo snapshot and
  // replaces the collection.
  virtual void EditAll() {}

  TMapClass* MapClass = nullptr; // the document's transform, set at map set-up
  int HitKind = 0;               // 1 size, 2 move, 3 edit
  int HitCursor = 0;             // cursor id to show over the hit
  int HitIndex = kNoHit;
  QString StatusText;            // shown in status panel 1 by the dispatcher
  bool AddMorePoints = true;     // false after a right-button press (point-by-point kinds)
};

} // namespace mapwerk
