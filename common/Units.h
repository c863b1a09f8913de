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
#include <optional>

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

// Numbers typed into dialogs and edit boxes are read the same under every
// locale: "." and "," are both the decimal separator ("2,5" and "2.5" are
// 2.5), there are no group separators, and surrounding blanks are ignored.
// The dialogs write numbers with "." (NumberText), so what they show reads
// back unchanged.

// The number text a dialog shows: "." as decimal separator, up to 15
// significant digits, no trailing zeros (1.5, 12, 0.001).
QString NumberText(double value);

// A position in hundredths of a page unit as the dialogs show it, in page
// units: 113 gives "1.13". TextToHundredths reads it back as 113.
QString HundredthsText(int hundredths);

// A number text in hundredths, rounded to the nearest (halves away from
// zero), so that a shown value comes back unchanged (1.13 is 113, not the
// 112.99... of its binary form). An empty text gives the fallback, and so
// does a text that is not a finite number (the fallback is not multiplied);
// the fallback is truncated toward zero. Results beyond the integer range
// are clamped to it.
int TextToHundredths(const QString& text, double fallback);

// A number text as a double: 0.0 for an empty or blank text, the fallback
// for a text that is not a finite number.
double TextToDoubleOr(const QString& text, double fallback);

// The number of a text, or nothing when it is not a finite number.
std::optional<double> TextToNumber(const QString& text);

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
