#include "SectionRecords.h"

#include <algorithm>
#include <cmath>

namespace {

double PowerOfTen(int n) {
  double p = 1.0;
  for (int i = 0; i < n; ++i)
    p *= 10.0;  // exact up to 1e22, far beyond any elevation
  return p;
}

// Rounds value to `digits` significant digits, toward +infinity when `up` is
// set and toward -infinity otherwise. The value is brought to `digits` digits
// before the point by exact powers of ten (dividing or multiplying once), so
// exact multiples stay where they are.
double RoundSignificantOutward(double value, int digits, bool up) {
  if (value == 0.0 || digits < 1)
    return 0.0;
  if (!std::isfinite(value))
    return value;
  const double upper = PowerOfTen(digits);
  const double lower = PowerOfTen(digits - 1);
  const double magnitude = std::fabs(value);
  int k = 0;  // steps down
  while (std::trunc(magnitude / PowerOfTen(k)) >= upper)
    ++k;
  int m = 0;  // steps up
  if (k == 0)
    while (std::trunc(magnitude * PowerOfTen(m)) < lower)
      ++m;
  const double scaled = k != 0 ? value / PowerOfTen(k) : value * PowerOfTen(m);
  const double rounded = up ? std::ceil(scaled) : std::floor(scaled);
  return k != 0 ? rounded * PowerOfTen(k) : rounded / PowerOfTen(m);
}

} // namespace

void SetBestFitElevations(DataOptions& options, bool withMargin) {
  const float margin = withMargin ? float(std::fabs(options.YMAX - options.YMIN) * 0.05) : 0.0f;
  if (options.TopBestFit) {
    // The single-precision sum may fall a hair below the data top when the
    // margin is tiny; never start below the data.
    const double t = std::max<double>(float(options.YMAX + margin), options.YMAX);
    options.TopElevation = RoundSignificantOutward(t, 3, true);
  }
  if (options.BottomBestFit) {
    const double b = std::min<double>(float(options.YMIN - margin), options.YMIN);
    options.BottomElevation = RoundSignificantOutward(b, 3, false);
  }
}

QString SFence::SlotKind(int slot) const {
  switch (slot) {
  case 0: return FBoreholeType1.trimmed();
  case 1: return FBoreholeType2.trimmed();
  case 2: return FBoreholeType3.trimmed();
  default: return QString();
  }
}
