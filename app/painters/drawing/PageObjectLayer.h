#pragma once
// A layer of line objects drawn over the page (the section's polylines and
// water-level lines). Page painting tells it the view state through the
// setters, in this order: output scale, page rectangle, fence rectangle,
// data extents, page units per pixel, units per pixel; then draws it.
#include "PageRect.h"

namespace plat {
class Canvas;
}

class TPageObjectLayer {
public:
  virtual ~TPageObjectLayer() = default;
  virtual void Draw(plat::Canvas& canvas, float zoom) = 0;
  virtual void SetPageRect(const TRect& r) = 0;
  virtual void SetDataExtents(double xMin, double xMax, double bottom, double top) = 0;
  virtual void SetFenceRect(const TRect& r) = 0;
  virtual void SetUnitsPerPixel(double x, double y) = 0;
  virtual void SetPageUnitsPerPixel(double x, double y) = 0;
  virtual void SetOutputScale(float scale) = 0;
};
