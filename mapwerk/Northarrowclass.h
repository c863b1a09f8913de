#pragma once
// The map's north arrows.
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
  DoubleRect Rect;
  std::int32_t X = 0;
  std::int32_t Y = 0;
  std::int32_t Size = 0;
  std::int32_t Azimuth = 0;
  std::int32_t Reserved1 = 0;
  std::int32_t Reserved2 = 0;
  std::int32_t Code = 1;
};

class TNorthArrowClass : public TMapCollection {
public:
  std::vector<SArrow> Items;
  void DrawAll(plat::Canvas& canvas, SOutputScale scale);
  float Zoom = 0.0f; // the transform's zoom factor, stored before every drawing
};

} // namespace mapwerk
