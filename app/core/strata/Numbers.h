#pragma once
// Truncation toward zero to a pixel: values beyond half a billion pixels either
// way (far off any page: a damaged elevation, depth or coordinate) stick to
// that end, so that a painter may still add a width or an offset to them
// without leaving the 32-bit range; a value that is not a number gives 0.
#include <climits>
#include <cmath>

namespace strata {

inline constexpr int kFarPixel = 1 << 29;

inline int TruncToInt(double v) {
  if (std::isnan(v))
    return 0;
  if (v >= double(kFarPixel))
    return kFarPixel;
  if (v <= -double(kFarPixel))
    return -kFarPixel;
  return static_cast<int>(v);
}

} // namespace strata
