#pragma once
// The map's rectangle objects: filled boxes in map units with a styled
// outline (solid, dashes and dots, double or triple line).
#include "MapBoxEditing.h"
#include "MapCollection.h"
#include "MapTypes.h"
#include "HoleRecords.h"
#include "Prefer.h"
#include "VornPen.h"

#include <QString>
#include <cstdint>

#include <vector>

namespace mapwerk {

struct SDRectangle {
  std::int32_t Reserved = 0;   // 1 when made with the add tool; not stored
  DoubleRect Rect;
  TVornPen Pen;                // outline colour, line-style code, width in pen units
  TColor FillColor = 0xFFFFFF;
};

// The record a new object starts from: black solid outline of width 1, white fill.
SDRectangle DefaultBoxRecord();

class TRectangleClass : public TMapBoxEditing {
public:
  TRectangleClass() : TMapBoxEditing(QStringLiteral("Rectangle")) {}

  void FinishNew(plat::Canvas& canvas, int x, int y) override;
  void EditSelected(plat::Canvas& canvas, int x, int y) override;
  void EditAll() override;
  // Draws every rectangle; zoom is the transform's zoom factor. The
  // rectangle is the frame the caller clips to; it is not read here.
  void DrawAll(plat::Canvas& canvas, SOutputScale scale, float zoom, plat::TRect rect);

  std::vector<SDRectangle> Items;

protected:
  explicit TRectangleClass(QString objectName) : TMapBoxEditing(std::move(objectName)) {}
  int BoxCount() const override { return int(Items.size()); }
  DoubleRect BoxRect(int index) const override { return Items[std::size_t(index)].Rect; }
  void SetBoxRect(int index, const DoubleRect& rect) override { Items[std::size_t(index)].Rect = rect; }
  // Opens the table dialog on a copy of list at index; on OK sends the undo
  // notice and takes the list. Returns whether it was taken.
  virtual bool RunDialog(std::vector<SDRectangle> list, int index);
  // The table dialog on the object HitIndex.
  void EditCurrent();
};

} // namespace mapwerk
