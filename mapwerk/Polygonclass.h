#pragma once
// The map's polygons.
#include "MapCollection.h"
#include "MapTypes.h"
#include "HoleRecords.h"
#include "Prefer.h"
#include "VornPen.h"

#include <QString>
#include <cstdint>

#include <vector>

namespace mapwerk {

struct SRealPolygon {
  std::vector<Point_2D> Points;
  TVornPen Pen;
  TColor FillColor = 0xFFFFFF;
};

class TPolygonClass : public TMapCollection {
public:
  std::vector<SRealPolygon> Items;
  void DrawAll(plat::Canvas& canvas, SOutputScale scale, float zoom);
  SOutputScale LastScale; // the output record of the last drawing; printing sets it
};

} // namespace mapwerk
