/*
 * Keeps rectangles as records of box, pen and fill colour. The ellipse lists use the same
 * SDRectangle record, so a change to it reaches both kinds of object.
 */
#pragma once
// The map's rectangle objects.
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
  std::int32_t Reserved = 0;
  DoubleRect Rect;
  TVornPen Pen;
  TColor FillColor = 0xFFFFFF;
};

class TRectangleClass : public TMapCollection {
public:
  std::vector<SDRectangle> Items;
  void DrawAll(plat::Canvas& canvas, SOutputScale scale, float zoom, plat::TRect rect);
};

} // namespace mapwerk
