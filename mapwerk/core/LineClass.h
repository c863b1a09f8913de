#pragma once
// The map's line objects (lines and arrows).
#include "MapCollection.h"
#include "MapTypes.h"
#include "HoleRecords.h"
#include "PageObjectRecords.h"
#include "Prefer.h"
#include "VornPen.h"

#include <QPoint>
#include <QString>
#include <array>
#include <cstdint>

#include <vector>

namespace mapwerk {

struct SLocLine {
  std::int32_t Reserved = 0;
  double X1 = 0.0;
  double X2 = 0.0;
  double Y1 = 0.0;
  double Y2 = 0.0;
  TVornPen Pen;
  bool Arrow = false;
  std::uint8_t ArrowPosition = 0; // 0 head at the second end, 1 at the first
  std::int32_t ArrowSize = 8;
  std::int32_t FillColor = 0;     // kept; not stored, read or drawn
};

// The lines of the map. Adding drags a rubber band from the first to the
// second end and then opens the line table on the new line; an end is
// dragged to resize, the middle to move; every change takes an undo snapshot
// first.
class TLineClass : public TMapCollection {
public:
  int HitTest(QPoint point) override;
  void StartSizing(plat::Canvas& canvas, int x, int y) override;
  void DragSizing(plat::Canvas& canvas, int x, int y) override;
  void EndSizing(plat::Canvas& canvas, int x, int y) override;
  void StartMoving(plat::Canvas& canvas, int x, int y) override;
  void DragMoving(plat::Canvas& canvas, int x, int y) override;
  void EndMoving(plat::Canvas& canvas, int x, int y) override;
  void StartNew(plat::Canvas& canvas, int x, int y) override;
  void DragNew(plat::Canvas& canvas, int x, int y) override;
  void FinishNew(plat::Canvas& canvas, int x, int y) override;
  void EditSelected(plat::Canvas& canvas, int x, int y) override;
  void EditAll() override;
  // Draws every line; rect is not used.
  void DrawAll(plat::Canvas& canvas, SOutputScale scale, float zoom, plat::TRect rect);

  // The line table dialog the verbs open (EditMapLines); replaceable so that
  // the collection can be exercised without a person at the dialog.
  using TableDialogFn = bool (*)(std::vector<SLocLine>& items, int startIndex);
  static TableDialogFn TableDialog;

  // v rounded to d decimals (1 to 5; any other d counts as 2).
  static double RoundTo(float v, int d);

  QPoint AddAnchor;                   // press position of an add
  QPoint AddLast;                     // rubber band's second end as last drawn
  std::array<int, 4> MoveOffsets{};   // x1 - X, y1 - Y, x2 - X, y2 - Y
  SLine ShownLine;                    // outline now drawn during a resize or move
  bool FirstMove = false;
  int SizeEnd = 0;                    // 1: the first end follows the mouse
  std::vector<SLocLine> Items;

private:
  SLine PixelLine(const SLocLine& l) const;
  void StoreLine(SLocLine& l, const SLine& pixels) const;
  SLine SizedOutline(int x, int y) const;
  void DrawOutline(plat::Canvas& canvas, const SLine& l);
  void EditFrom(int index);
};

} // namespace mapwerk
