/*
 * Setup keeps a copy of the transform and the drawing rectangle; FrameRect derives from that
 * rectangle, so Setup comes first. A frame from 10 to 110 with margin 5 becomes 5 to 115.
 */
#include "Mapgridclass.h"

namespace mapwerk {

void TMapGridClass::Setup(double, const TMapClass& map, TMapImage&, plat::Canvas&, plat::TRect drawRect, double,
                          double, double, double, SOutputScale, float) {
  Map = map;
  Frame = drawRect;
}

void TMapGridClass::DrawGrid(double, const TMapClass&, TMapImage&, plat::Canvas&, plat::TRect, double, double,
                             double, double, SOutputScale, float) {}

plat::TRect TMapGridClass::FrameRect(int margin) const {
  return {Frame.Left - margin, Frame.Top - margin, Frame.Right + margin, Frame.Bottom + margin};
}

} // namespace mapwerk
