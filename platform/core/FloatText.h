#pragma once
// Reals as the settings store writes and reads them.
#include <QString>

namespace plat {

// The number text written for a real: "." as separator, shortest exact form.
QString FloatToText(double value);
// Reads a real written with "." or "," as separator; ok tells whether the
// text was a number.
double TextToFloat(const QString& text, bool* ok = nullptr);
// The number text of files that travel between installations: general
// format with at most 15 significant digits, "." as separator, no trailing
// zeros, an exponent only for very large or very small magnitudes
// (2.5, 100, 0.001, 1E-7, 1.5E+20).
QString FloatToGeneralText(double value);

} // namespace plat
