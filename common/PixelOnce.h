#pragma once
// Lines closer than a pixel (ticks, grid lines and their labels) fall on one
// pixel column or row. TPixelOnce lets the first line of each pixel through
// and no other, and with a span only lines within it, so that a tiny
// spacing against a huge range draws no more lines than the span has
// pixels. Lines a pixel or more apart all pass.
#include <algorithm>
#include <climits>
#include <cmath>

class TPixelOnce {
public:
  TPixelOnce() = default;
  // Lines between first and last (either order), with a pixel to spare.
  TPixelOnce(double first, double last)
      : first_(std::min(first, last) - 1.0), last_(std::max(first, last) + 1.0) {}

  // Whether the line at `at` (pixels) is to be drawn.
  bool Take(double at) {
    if (!(at >= first_ && at <= last_)) return false;
    const int pixel = at >= double(INT_MAX) ? INT_MAX : at <= double(INT_MIN) ? INT_MIN : int(at);
    if (taken_ && pixel == pixel_) return false;
    taken_ = true;
    pixel_ = pixel;
    return true;
  }

private:
  double first_ = -HUGE_VAL;
  double last_ = HUGE_VAL;
  bool taken_ = false;
  int pixel_ = 0;
};
