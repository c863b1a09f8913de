#pragma once
// The map's ellipse objects; their records are those of the rectangles.
#include "Prefer.h"
#include "Rectangleclass.h"

namespace mapwerk {

class TEllipseClass : public TMapCollection {
public:
  TPrefer Prefs; void SetPreferences(const TPrefer& prefs) { Prefs = prefs; }
  std::vector<SDRectangle> Items;
};

} // namespace mapwerk
