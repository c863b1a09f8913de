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
  TPrefer Prefs; void SetPreferences(const TPrefer& prefs) { Prefs = prefs; }
  std::vector<SRealPolygon> Items;
};

} // namespace mapwerk
