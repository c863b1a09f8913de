#pragma once
// The map's grid lines, axes, ticks and labels, drawn on its own copy of the
// transform.
#include "Canvas.h"
#include "MapTypes.h"
#include "Mapclass.h"

namespace mapwerk {

class TMapImage;

class TMapGridClass {
public:
  bool ShowAxisLabels = true;
  bool ShowAxes = true;
  bool ShowGridLines = false;
  bool FrameMode = false;
  TMapClass Map; // the grid's own copy of the transform
  plat::TRect Frame; // the saved extent in output pixels

  void Setup(double unitsPerPixel, const TMapClass& map, TMapImage& panel, plat::Canvas& canvas,
             plat::TRect drawRect, double minHor, double maxHor, double minVert, double maxVert,
             SOutputScale scale, float zoom);
  void DrawGrid(double unitsPerPixel, const TMapClass& map, TMapImage& panel, plat::Canvas& canvas,
                plat::TRect drawRect, double minHor, double maxHor, double minVert, double maxVert,
                SOutputScale scale, float zoom);
  // The frame widened by margin pixels on every side (narrowed when negative).
  plat::TRect FrameRect(int margin) const;
};

} // namespace mapwerk
