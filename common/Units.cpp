/*
 * Converts lengths between units, turns numbers into text and back, and rounds. Unit codes are the
 * row numbers of the factor table: 0 mm, 1 in, 2 m, 3 ft, 4 cm. Conversions to int go through
 * TruncClamped, because casting an out-of-range double is undefined.
 */
#include "Units.h"

#include "FloatText.h"

#include <climits>
#include <cmath>

namespace {

// Factors from (row) to (column): mm, in, m, ft, cm. The diagonal is never used.
constexpr double kLengthFactors[5][5] = {
    {1.0, 0.0393701, 0.001, 0.00328084, 0.1},
    {25.4, 1.0, 0.0254, 1.0 / 12.0, 2.54},
    {1000.0, 39.370079, 1.0, 3.28084, 100.0},
    {304.8, 12.0, 0.3048, 1.0, 30.48},
    {10.0, 0.393701, 0.01, 0.032808, 1.0},
};

bool ValidUnit(int unit) { return unit >= 0 && unit <= 4; }

// Truncation toward zero into the integer range (NaN gives 0).
int TruncClamped(double v) {
  if (std::isnan(v)) return 0;
  if (v >= double(INT_MAX)) return INT_MAX;
  if (v <= double(INT_MIN)) return INT_MIN;
  return int(v);
}

} // namespace

// An unknown code gives 0, even when both codes are equal, since validity is tested first.
double ConvertLength(double value, int from, int to) {
  if (!ValidUnit(from) || !ValidUnit(to)) return 0.0;
  if (from == to) return value;
  return value * kLengthFactors[from][to];
}

bool IsMetricUnit(int unit) { return unit != 1 && unit != 3; }

int ScaleUnitsToPaperUnit(int scaleUnits) { return (scaleUnits == 0 || scaleUnits == 3) ? 4 : 1; }

int ScaleUnitsToGroundUnit(int scaleUnits) { return (scaleUnits == 0 || scaleUnits == 1) ? 2 : 3; }

// Fifteen digits hide binary noise: 35 * 0.01 prints as 0.35.
QString NumberText(double value) { return QString::number(value, 'g', 15); }

QString HundredthsText(int hundredths) { return NumberText(hundredths * 0.01); }

std::optional<double> TextToNumber(const QString& text) {
  bool ok = false;
  const double v = plat::TextToFloat(text, &ok);
  if (!ok || !std::isfinite(v)) return std::nullopt;
  return v;
}

// The fallback is already in hundredths and is truncated, while parsed text is rounded: "1.239"
// gives 124, a fallback of 123.9 gives 123.
int TextToHundredths(const QString& text, double fallback) {
  if (!text.isEmpty())
    if (const std::optional<double> v = TextToNumber(text)) return RoundToInt(*v * 100.0);
  return TruncClamped(fallback);
}

// Blank text means 0; the fallback serves only text that is not a finite number.
double TextToDoubleOr(const QString& text, double fallback) {
  if (text.trimmed().isEmpty()) return 0.0;
  return TextToNumber(text).value_or(fallback);
}

// Scales value until its whole part has the wanted number of digits, rounds, then scales back:
// 1234 to two digits becomes 12.34, so up gives 1300 and down 1200. Up means toward plus infinity,
// so -1234 gives -1200. Zero and infinity return early because the scaling loops would never end
// on them.
double RoundToSignificantDigits(double value, int digits, bool up) {
  if (value == 0.0 || digits < 1) return 0.0;
  if (!std::isfinite(value)) return value;
  const double upper = std::pow(10.0, digits);
  const double lower = std::pow(10.0, digits - 1);
  int k = 0, m = 0;
  // Dividing by ten (rather than multiplying by 0.1) keeps round values
  // exact, so 1200 rounded up to two digits stays 1200.
  while (std::fabs(std::trunc(value)) >= upper) {
    value /= 10.0;
    ++k;
  }
  while (std::fabs(std::trunc(value)) < lower) {
    value *= 10.0;
    ++m;
  }
  const double rounded = up ? std::ceil(value) : std::floor(value);
  if (k != 0) return rounded * std::pow(10.0, k);
  return rounded / std::pow(10.0, m);
}

// Halves go away from zero: 2.5 gives 3, -2.5 gives -3.
int RoundToInt(double value) {
  if (std::isnan(value)) return 0;
  const double whole = std::trunc(value);
  double result = whole;
  if (std::fabs(value - whole) >= 0.5) result += value < 0 ? -1.0 : 1.0;
  return TruncClamped(result);
}
