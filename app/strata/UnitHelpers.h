#pragma once
// PRIVATE STAND-IN for the section model's length and number helpers.
// The model's single implementation of ConvertLength, RoundToSignificantDigits
// and the unit-code helpers is being written elsewhere; until it lands these
// carry the same names and behaviour inside strata::units so nothing clashes.
// When the shared header arrives, this file is replaced by an include of it.
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace strata::units {

// Length-unit codes: 0 mm, 1 in, 2 m, 3 ft, 4 cm.
inline double ConvertLength(double value, int from, int to) {
  static constexpr double factor[5][5] = {
      {1.0, 0.0393701, 0.001, 0.00328084, 0.1},
      {25.4, 1.0, 0.0254, 1.0 / 12.0, 2.54},
      {1000.0, 39.370079, 1.0, 3.28084, 100.0},
      {304.8, 12.0, 0.3048, 1.0, 30.48},
      {10.0, 0.393701, 0.01, 0.032808, 1.0},
  };
  if (from == to)
    return value;
  if (from < 0 || from > 4 || to < 0 || to > 4)
    return 0.0;
  return value * factor[from][to];
}

inline bool IsMetricUnit(int unit) { return unit != 1 && unit != 3; }
inline int ScaleUnitsToPaperUnit(int scaleUnits) { return (scaleUnits == 0 || scaleUnits == 3) ? 4 : 1; }
inline int ScaleUnitsToGroundUnit(int scaleUnits) { return (scaleUnits == 0 || scaleUnits == 1) ? 2 : 3; }

inline double RoundToSignificantDigits(double value, int digits, bool up) {
  if (value == 0.0 || digits < 1 || !std::isfinite(value))
    return 0.0;
  const auto intMag = [](double v) -> long long {
    if (std::fabs(v) >= 2147483648.0)
      return 1LL << 40;  // beyond the 32-bit range: always "too large"
    return std::llabs(static_cast<long long>(static_cast<std::int32_t>(v)));
  };
  long long upper = 1;
  for (int i = 0; i < digits; ++i)
    upper *= 10;
  const long long lower = upper / 10;
  int k = 0, m = 0;
  while (intMag(value) >= upper) {
    value *= 0.1;
    ++k;
  }
  while (intMag(value) < lower) {
    value *= 10.0;
    ++m;
  }
  const double r = up ? std::ceil(value) : std::floor(value);
  if (k != 0)
    return r * std::pow(10.0, k);
  return r / std::pow(10.0, m);
}

inline int RoundToInt(double value) {
  const double t = std::trunc(value);
  int r = static_cast<int>(t);
  if (std::fabs(value - t) >= 0.5)
    r += value < 0 ? -1 : 1;
  return r;
}

} // namespace strata::units
