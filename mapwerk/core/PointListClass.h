#pragma once
// What the polylines and the polygons share: objects that are lists of
// vertices in map units with a pen. Both collections add an object vertex by
// vertex with a rubber band, drag one vertex, move the whole object, hit test
// along its segments and open their table dialog the same way; they differ in
// their texts, in how the working outline is drawn and converted, in the
// rubber band while adding and in how the objects are drawn.
//
// Real is the stored record (Points of Point_2D, Pen, maybe FillColor),
// Screen the same object in picture pixels (Points of QPoint, Pen, and the
// same extra fields). The template is instantiated for the two pairs only.
#include "Canvas.h"
#include "HoleRecords.h"
#include "MapCollection.h"
#include "VornPen.h"

#include <QPoint>
#include <QString>
#include <vector>

namespace mapwerk {

// The status texts and prompts of one kind of point-list object.
struct SPointListTexts {
  QString VertexHit;  // hit test on a vertex
  QString MiddleHit;  // hit test in the middle of a segment
  QString OtherHit;   // hit test elsewhere on a segment
  QString Sizing;     // StartSizing
  QString Dragging;   // DragSizing
  QString Adding;     // DragNew
};

template <class Real, class Screen>
class TPointListClass : public TMapCollection {
public:
  explicit TPointListClass(SPointListTexts texts);

  bool ButtonDown = false; // between StartNew and FinishNew
  bool FirstDrag = false;  // no earlier drag outline to erase
  int VertexIndex = 0;     // vertex being dragged (-1 none), or last vertex while adding
  int LastX = 0, LastY = 0;
  Screen Outline;          // the working outline in picture pixels
  Screen MovedOutline;     // scratch copy of each move step
  std::vector<QPoint> MoveOffsets;
  std::vector<Real> Items;

  void StartNew(plat::Canvas& canvas, int x, int y) override;
  void DragNew(plat::Canvas& canvas, int x, int y) override;
  void FinishNew(plat::Canvas& canvas, int x, int y) override;
  void StartSizing(plat::Canvas& canvas, int x, int y) override;
  void DragSizing(plat::Canvas& canvas, int x, int y) override;
  void EndSizing(plat::Canvas& canvas, int x, int y) override;
  void StartMoving(plat::Canvas& canvas, int x, int y) override;
  void DragMoving(plat::Canvas& canvas, int x, int y) override;
  void EndMoving(plat::Canvas& canvas, int x, int y) override;
  void EditSelected(plat::Canvas& canvas, int x, int y) override;
  int HitTest(QPoint point) override;
  void EditAll() override;

  // Draws the segments of Outline with the canvas's current pen.
  virtual void DrawOutline(plat::Canvas& canvas);
  // The object in picture pixels, pen (and fill) copied.
  virtual Screen ToOutline(const Real& item) const;
  // Points back to map units; the pen (and fill) from the outline.
  Real ToItem(const Screen& outline) const;
  // Points back to map units; pen and fill left at the record's defaults.
  Real ToNewItem(const Screen& outline) const;

protected:
  // Shows the table dialog on a copy of the list; true after OK, the copy
  // then holding the edited list.
  virtual bool RunDialog(std::vector<Real>& items, int startIndex) = 0;
  // Puts the picture canvas's pen into the dashed blue not-xor drag pen.
  void SetDragPen(plat::Canvas& canvas);
  void EditInDialog(int startIndex, bool newObject);

  SPointListTexts Texts;
};

// A line on the picture: from (x1, y1) to (x2, y2) in device pixels, with the
// map's pen styles (dashes growing with the width, double and triple lines).
void DrawMapSegment(TMapClass& map, plat::Canvas& canvas, double x1, double x2, double y1, double y2, int width,
                    std::uint8_t style, TColor color);

} // namespace mapwerk
