#pragma once
// The map's ellipse objects; their records are those of the rectangles.
#include "Rectangleclass.h"

namespace mapwerk {

class TEllipseClass : public TMapCollection {
public:
  std::vector<SDRectangle> Items;
  void DrawAll(plat::Canvas& canvas, SOutputScale scale, float zoom);
};

} // namespace mapwerk
