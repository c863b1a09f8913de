#pragma once
// The map's line objects (lines and arrows).
#include "MapCollection.h"
#include "MapTypes.h"
#include "HoleRecords.h"
#include "Prefer.h"
#include "VornPen.h"

#include <QString>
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

class TLineClass : public TMapCollection {
public:
  std::vector<SLocLine> Items;
  void DrawAll(plat::Canvas& canvas, SOutputScale scale, float zoom, plat::TRect rect);
};

} // namespace mapwerk
