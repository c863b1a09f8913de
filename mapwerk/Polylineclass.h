/*
 * Stores each polyline as its own point list and pen, held by value, so a copy of Items, as in an
 * undo snapshot, carries its own points.
 */
#pragma once
// The map's polylines.
#include "MapCollection.h"
#include "MapTypes.h"
#include "HoleRecords.h"
#include "Prefer.h"
#include "VornPen.h"

#include <QString>
#include <cstdint>

#include <vector>

namespace mapwerk {

struct SRealPolyline {
  std::vector<Point_2D> Points;
  TVornPen Pen;
};

class TPolyLineClass : public TMapCollection {
public:
  std::vector<SRealPolyline> Items;
  void DrawAll(plat::Canvas& canvas, SOutputScale scale, float zoom);
};

} // namespace mapwerk
