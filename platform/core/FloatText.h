#pragma once
// Reals as the settings store writes and reads them.
#include <QString>

namespace plat {

// The number text written for a real: "." as separator, shortest exact form.
QString FloatToText(double value);
// Reads a real written with "." or "," as separator; ok tells whether the
// text was a number.
double TextToFloat(const QString& text, bool* ok = nullptr);

} // namespace plat
