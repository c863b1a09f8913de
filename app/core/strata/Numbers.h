#pragma once
// Truncation toward zero that never leaves the 32-bit range: values beyond it
// stick to the nearest end, a value that is not a number gives 0.
#include <climits>
#include <cmath>

namespace strata {

inline int TruncToInt(double v) {
  if (std::isnan(v))
    return 0;
  if (v >= 2147483647.0)
    return INT_MAX;
  if (v <= -2147483648.0)
    return INT_MIN;
  return static_cast<int>(v);
}

} // namespace strata
