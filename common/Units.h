#pragma once
// Length units, number texts, rounding and rectangle arithmetic.
//
// One implementation for the whole program: the section model, the dialogs,
// the painters, the map and the 3D view all call these, so stored scales and
// page sizes come out the same everywhere. Stateless; no windows.
//
// Length-unit codes: 0 millimetres, 1 inches, 2 metres, 3 feet,
// 4 centimetres. Scale-units codes pair a ground unit with a paper unit:
// 0 metres per centimetre, 1 metres per inch, 2 feet per inch, 3 feet per
// centimetre.

#include <QString>

// The value converted from one length unit to another. The same unit gives
// the value unchanged; a code outside 0..4 gives 0.0. The factors are the
// stored ones (sections saved earlier were computed with them), so a
// conversion and its inverse need not multiply to exactly 1.
double ConvertLength(double value, int from, int to);

// False for inches (1) and feet (3), true for every other code.
bool IsMetricUnit(int unit);

// The paper unit of a scale-units code: 4 (cm) for 0 and 3, 1 (in) otherwise.
int ScaleUnitsToPaperUnit(int scaleUnits);
// The ground unit of a scale-units code: 2 (m) for 0 and 1, 3 (ft) otherwise.
int ScaleUnitsToGroundUnit(int scaleUnits);

// A number text (as typed, in the current locale) in hundredths, truncated
// toward zero. An empty text gives the fallback, and so does a text that is
// not a number (the fallback is not multiplied); the fallback is truncated
// too. Results beyond the integer range are clamped to it.
int TextToHundredths(const QString& text, double fallback);

// A number text (current locale) as a double: 0.0 for an empty or blank
// text, the fallback for a text that is not a (finite) number.
double TextToDoubleOr(const QString& text, double fallback);

// The value rounded to the given number of significant digits, downward
// (floor) or, with up set, upward (ceiling): 1234.5 with 2 digits gives 1200
// or 1300, -1234.5 downward gives -1300. A value of 0, or digits below 1,
// gives 0.0; an infinite or NaN value comes back unchanged.
double RoundToSignificantDigits(double value, int digits, bool up);

// Rounds to the nearest integer, halves away from zero (2.5 -> 3,
// -2.5 -> -3). Values beyond the integer range are clamped to it; NaN gives 0.
int RoundToInt(double value);

// Rectangles with the members Left, Top, Right, Bottom (plat::TRect and the
// records that carry one).
template <class R>
R ShiftRect(R r, int dx, int dy) {
  r.Left += dx;
  r.Right += dx;
  r.Top += dy;
  r.Bottom += dy;
  return r;
}

// Left - dx, top - dy, right + dx, bottom + dy; negative values shrink it.
template <class R>
R GrowRect(R r, int dx, int dy) {
  r.Left -= dx;
  r.Top -= dy;
  r.Right += dx;
  r.Bottom += dy;
  return r;
}
