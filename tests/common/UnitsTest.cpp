/*
 * Checks length conversion, the unit codes behind the drawing scales, number texts, rounding and
 * rectangle helpers. Most tests run a table of inputs against expected values. The number text
 * tests belong together: texts are read with either decimal mark and written with a point, and
 * what is written must read back as the same value under different locales.
 */
#include "Units.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <cmath>

namespace {

// Short names for the unit codes that ConvertLength and the scale functions take as plain int.
enum : int { mm = 0, in = 1, m = 2, ft = 3, cm = 4 };

struct ConversionCase {
  int from, to;
  double value, expected;
};

} // namespace

// Every pair of unit codes, one unit's worth, with the stored factors.
TEST(ConvertLength, EveryPairOfUnits) {
  // The expected numbers are the stored factors, not exact ones: millimetres to inches uses
  // 0.0393701 instead of 1 / 25.4. Refining a factor in the conversion therefore fails here.
  const ConversionCase cases[] = {
      {mm, in, 1, 0.0393701}, {mm, m, 1, 0.001},      {mm, ft, 1, 0.00328084}, {mm, cm, 1, 0.1},
      {in, mm, 1, 25.4},      {in, m, 1, 0.0254},     {in, ft, 1, 1.0 / 12},   {in, cm, 1, 2.54},
      {m, mm, 1, 1000},       {m, in, 1, 39.370079},  {m, ft, 1, 3.28084},     {m, cm, 1, 100},
      {ft, mm, 1, 304.8},     {ft, in, 1, 12},        {ft, m, 1, 0.3048},      {ft, cm, 1, 30.48},
      {cm, mm, 1, 10},        {cm, in, 1, 0.393701},  {cm, m, 1, 0.01},        {cm, ft, 1, 0.032808},
      // Worked values.
      {mm, in, 25.4, 25.4 * 0.0393701}, {in, ft, 3, 0.25}, {mm, cm, 1, 0.1}, {m, ft, 10, 32.8084},
      {ft, m, -100, -30.48},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to << " of " << c.value);
    EXPECT_DOUBLE_EQ(ConvertLength(c.value, c.from, c.to), c.expected);
  }
  EXPECT_NEAR(ConvertLength(25.4, mm, in), 1.0000005, 1e-7);
}

TEST(ConvertLength, SameUnitKeepsTheValueAndUnknownCodesGiveZero) {
  for (int u = 0; u <= 4; ++u) EXPECT_EQ(ConvertLength(123.456, u, u), 123.456);
  EXPECT_EQ(ConvertLength(7.5, 5, m), 0.0);
  EXPECT_EQ(ConvertLength(7.5, m, 5), 0.0);
  // Equal codes are no shortcut when the code is unknown: -1 to -1 gives 0, not 7.5, so the codes
  // have to be checked before the same-unit case.
  EXPECT_EQ(ConvertLength(7.5, -1, -1), 0.0);
  EXPECT_EQ(ConvertLength(7.5, 9, 9), 0.0);
}

// 100 cm times 0.032808 is 3.2808 ft, and times 30.48 that is 99.998784 cm, so repeated conversion
// of a stored value makes it drift.
TEST(ConvertLength, InverseFactorsAreTheStoredOnes) {
  // Centimetres to feet and back do not give exactly the start value.
  const double there = ConvertLength(100.0, cm, ft);
  EXPECT_DOUBLE_EQ(there, 3.2808);
  EXPECT_NE(ConvertLength(there, ft, cm), 100.0);
}

TEST(Units, MetricAndScaleUnitCodes) {
  const bool metric[] = {true, false, true, false, true};
  for (int u = 0; u <= 4; ++u) EXPECT_EQ(IsMetricUnit(u), metric[u]) << u;
  // An unknown code counts as metric; of the five known ones, inches and feet do not.
  EXPECT_TRUE(IsMetricUnit(7));

  // scale code -> {paper, ground}
  const int expected[][2] = {{cm, m}, {in, m}, {in, ft}, {cm, ft}, {in, ft}};
  for (int s = 0; s <= 4; ++s) {
    EXPECT_EQ(ScaleUnitsToPaperUnit(s), expected[s][0]) << s;
    EXPECT_EQ(ScaleUnitsToGroundUnit(s), expected[s][1]) << s;
  }
}

// A text that reads as a number is multiplied by 100 and rounded: "-0.019" gives -1.9 and so -2.
// The fallback is already in hundredths and is cut, not rounded, so "abc" with 3.99 gives 3.
// Results beyond int stop at 2147483647, while "inf" counts as no number. Mixed marks or a blank
// inside, as in "1.000,5" and "1 000", are refused.
TEST(NumberTexts, TextToHundredths) {
  struct Case {
    const char* text;
    double fallback;
    int expected;
  } const cases[] = {
      {"12.5", 0, 1250},    {"-0.019", 0, -2},     {"0.019", 0, 2},     {"", 7.9, 7},        {"", -7.9, -7},
      {"abc", 3.99, 3},     {"12,5", 42, 1250},    {" 3.25 ", 0, 325},  {"1e2", 0, 10000},   {"-2", 0, -200},
      {"1e300", 5, 2147483647}, {"inf", 5, 5},     {"", 1e300, 2147483647}, {"1.13", 0, 113}, {"0,29", 0, 29},
      {"-1.13", 0, -113},   {"1,5e2", 0, 15000},   {"1.000,5", 7, 7},   {"1 000", 7, 7},
  };
  for (const auto& c : cases) EXPECT_EQ(TextToHundredths(c.text, c.fallback), c.expected) << c.text;
}

// A text of blanks reads as 0, not as the fallback. "1,000" is 1, since the comma is a decimal
// point and never groups thousands; "nan" and "-inf" give the fallback although they name
// floating-point values.
TEST(NumberTexts, TextToDoubleOr) {
  struct Case {
    const char* text;
    double fallback;
    double expected;
  } const cases[] = {
      {"   ", 9.0, 0.0}, {"", 9.0, 0.0}, {"x1", 9.0, 9.0}, {"1.5", 9.0, 1.5}, {"-0.25", 9.0, -0.25},
      {" 2 ", 9.0, 2.0}, {"1,000", 9.0, 1.0}, {"nan", 9.0, 9.0}, {"2,5", 9.0, 2.5}, {"1.000,5", 9.0, 9.0},
      {"1,5,", 9.0, 9.0}, {"-inf", 9.0, 9.0},
  };
  for (const auto& c : cases) EXPECT_EQ(TextToDoubleOr(c.text, c.fallback), c.expected) << c.text;
}

// Every position a dialog shows comes back as it was: shown as a number of
// page units and read back, whatever its binary form (1.13 is
// 1.12999..., 0.29 is 0.28999...).
TEST(NumberTexts, ShownHundredthsReadBackUnchanged) {
  int changed = 0;
  // The fallback -999999 lies outside the tested range, so a text that cannot be read never passes
  // for a correct value. The first four mismatches are reported singly and the rest just counted.
  for (int h = -30000; h <= 30000; ++h)
    if (TextToHundredths(HundredthsText(h), -999999) != h && ++changed < 5)
      ADD_FAILURE() << h << " shown as " << HundredthsText(h).toStdString() << " reads back as "
                    << TextToHundredths(HundredthsText(h), -999999);
  EXPECT_EQ(changed, 0);
  for (int h : {0, 1, 113, 29, 549, -113, 2147483647, -2147483647})
    EXPECT_EQ(TextToHundredths(HundredthsText(h), 0), h) << h;
  EXPECT_EQ(HundredthsText(113), "1.13");
  EXPECT_EQ(HundredthsText(-5), "-0.05");
  EXPECT_EQ(HundredthsText(150000), "1500");
  // Compared exactly, so NumberText has to write enough digits to give back the same double.
  for (double v : {0.1, 0.29, -2.5, 1e-7, 123456.789, 1e20})
    EXPECT_EQ(TextToDoubleOr(NumberText(v), 9.0), v) << NumberText(v).toStdString();
}

// A number reads the same whatever the user's regional settings: "." and ","
// are both the decimal point, and a number is written with ".". This suite
// runs a second time under a German locale (see cw_test_comma_locale).
TEST(NumberTexts, ReadAndWrittenTheSameUnderEveryLocale) {
  // Holds the default locale from before the test. setDefault acts on the whole process, so it is
  // put back after the loop; the checks inside use EXPECT, which does not leave the function
  // early.
  const QLocale before;
  for (const QLocale& l : {QLocale::c(), QLocale(QLocale::German, QLocale::Germany),
                           QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::French, QLocale::France),
                           before}) {
    SCOPED_TRACE(l.name().toStdString());
    QLocale::setDefault(l);
    EXPECT_EQ(TextToDoubleOr("1,5", 9.0), 1.5);
    EXPECT_EQ(TextToDoubleOr("1.5", 9.0), 1.5);
    // German groups thousands with a point, yet this must read as 1.5 and not as 1500.
    EXPECT_EQ(TextToDoubleOr("1.500", 9.0), 1.5);
    EXPECT_EQ(TextToHundredths("12,5", 0), 1250);
    EXPECT_EQ(TextToHundredths("1.13", 0), 113);
    EXPECT_EQ(NumberText(2.5), "2.5");
    EXPECT_EQ(HundredthsText(113), "1.13");
    EXPECT_EQ(TextToNumber("2,5"), std::optional<double>(2.5));
    EXPECT_EQ(TextToNumber("zwei"), std::nullopt);
  }
  QLocale::setDefault(before);
}

// Up means towards plus infinity, not away from zero: -1234.5 to two digits goes up to -1200 and
// down to -1300. A value that already fits, such as 1200, stays put either way, and zero or fewer
// digits give 0.
TEST(Rounding, SignificantDigits) {
  struct Case {
    double value;
    int digits;
    bool up;
    double expected;
  } const cases[] = {
      {1234.5, 2, false, 1200},    {1234.5, 2, true, 1300},     {0.04567, 2, false, 0.045},
      {0.04567, 2, true, 0.046},   {-1234.5, 2, false, -1300},  {-1234.5, 2, true, -1200},
      {1234.5, 3, true, 1240},     {-0.0123, 2, false, -0.013}, {1200, 2, true, 1200},
      {1200, 2, false, 1200},      {7, 1, false, 7},            {0, 3, true, 0},
      {55.5, 0, true, 0},          {55.5, -2, false, 0},        {99.9, 1, true, 100},
      {5, 3, false, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " to " << c.digits << (c.up ? " up" : " down"));
    // The tolerance scales with the expected value, so an expected 0 has to be met exactly.
    EXPECT_NEAR(RoundToSignificantDigits(c.value, c.digits, c.up), c.expected, std::fabs(c.expected) * 1e-12);
  }
  EXPECT_TRUE(std::isinf(RoundToSignificantDigits(INFINITY, 2, true)));
}

// Halves go away from zero, so 2.5 gives 3 and -2.5 gives -3. Values outside int stop at its
// limits and NAN gives 0.
TEST(Rounding, RoundToIntHalvesAwayFromZero) {
  const std::pair<double, int> cases[] = {
      {2.4, 2},  {2.5, 3},  {-2.5, -3}, {-2.4, -2}, {0.5, 1},          {-0.5, -1},
      {0.49999, 0}, {-0.49999, 0}, {0, 0}, {3, 3},  {-7.75, -8},       {1e12, 2147483647},
      {-1e12, -2147483647 - 1}, {NAN, 0},
  };
  for (const auto& [v, expected] : cases) EXPECT_EQ(RoundToInt(v), expected) << v;
}

namespace {
struct R {
  int Left, Top, Right, Bottom;
  bool operator==(const R&) const = default;
};
} // namespace

// Growing moves each side outwards by the amount, so 2 across turns 10..110 into 8..112, four
// wider in all; negative amounts shrink.
TEST(Rectangles, ShiftAndGrow) {
  const R r{10, 20, 110, 70};
  EXPECT_EQ(ShiftRect(r, 5, -3), (R{15, 17, 115, 67}));
  EXPECT_EQ(GrowRect(r, 2, 4), (R{8, 16, 112, 74}));
  EXPECT_EQ(GrowRect(r, -2, -4), (R{12, 24, 108, 66}));
}
