#pragma once
// The map's north arrows: one character of the symbol font "Vorn Symbols"
// at a map position, turned by an azimuth, sized in points that follow the
// map's zoom. Added with one click, moved by dragging, edited in their table.
#include "MapCollection.h"
#include "MapTypes.h"
#include "HoleRecords.h"
#include "Prefer.h"
#include "VornPen.h"

#include <QString>
#include <cstdint>

#include <vector>

namespace mapwerk {

struct SArrow {
  DoubleRect Rect;             // outline box when last moved by mouse; not drawn, not stored
  std::int32_t X = 0;          // anchor, whole map units
  std::int32_t Y = 0;
  std::int32_t Size = 10;      // points at zoom factor 1
  std::int32_t Azimuth = 0;    // whole degrees, clockwise
  std::int32_t Reserved1 = 0;
  std::int32_t Reserved2 = 0;
  std::int32_t Code = 1;       // design: character Code + 36 of "Vorn Symbols"
};

class TNorthArrowClass : public TMapCollection {
public:
  TNorthArrowClass() { HitIndex = 0; }

  void FinishNew(plat::Canvas& canvas, int x, int y) override;
  void StartMoving(plat::Canvas& canvas, int x, int y) override;
  void DragMoving(plat::Canvas& canvas, int x, int y) override;
  void EndMoving(plat::Canvas& canvas, int x, int y) override;
  void EditSelected(plat::Canvas& canvas, int x, int y) override;
  int HitTest(QPoint point) override;
  void EditAll() override;
  // Draws every arrow at the zoom stored in Zoom.
  void DrawAll(plat::Canvas& canvas, SOutputScale scale);
  void SetPreferences(const TPrefer& prefs) { Prefs = prefs; }

  // The one-character text an arrow draws: code (Code + 36) mod 256.
  static QString Symbol(const SArrow& arrow);
  // The arrow's point size: trunc(Size * Zoom).
  int PointSize(const SArrow& arrow) const;

  plat::TRect DragRect;        // the outline computed at the end of a move
  plat::TRect ShownRect;       // the outline drawn now, erased by drawing it again
  plat::TRect StartRect;       // the outline when the move started
  QPoint GrabPoint;            // where the move started
  float Zoom = 0.0f;           // the transform's zoom factor, stored before every drawing
  TPrefer Prefs;               // the document's settings, lent to the table dialog
  std::vector<SArrow> Items;

private:
  // Sets the canvas font to the symbol font at the arrow's point size.
  void SymbolFont(plat::Canvas& canvas, const SArrow& arrow) const;
  bool RunDialog(std::vector<SArrow> list, int index);
  void EditCurrent();
  QPoint Anchor(const SArrow& arrow) const;
};

} // namespace mapwerk
