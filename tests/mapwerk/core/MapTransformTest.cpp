// The map transform: fitting to the data, scale conversions, zooming.
#include "Dialogs.h"
#include "MapClass.h"
#include "ScopedAnswerers.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace mapwerk;

namespace {
// Sets only the position; the rest of the log keeps its defaults.
SLog Borehole(double x, double y) {
  SLog b;
  b.X = x;
  b.Y = y;
  return b;
}
} // namespace

TEST(MapTransform, EmptyDataGivesDefaultExtentWidenedByTenPercent) {
  TMapClass m;
  // With nothing to measure, the extent starts from 0 to 1000 on both axes, and the ten percent
  // margin adds 100 at each end.
  m.ExtentFromData({}, {});
  EXPECT_DOUBLE_EQ(m.MinHor, -100.0);
  EXPECT_DOUBLE_EQ(m.MaxHor, 1100.0);
  EXPECT_DOUBLE_EQ(m.MinVert, -100.0);
  EXPECT_DOUBLE_EQ(m.MaxVert, 1100.0);
}

TEST(MapTransform, ZeroCoordinateCountsAsMissingAndPathPointsAreTruncated) {
  TMapClass m;
  SCrossSection p;
  p.Path = {{10.9, 50.0}, {-3.7, 60.0}};
  // Path points are cut toward zero, not rounded down, so -3.7 counts as -3. The width is then 20
  // - (-3) = 23 and the margin 2.3.
  m.ExtentFromData({Borehole(0.0, 40.0), Borehole(20.0, 70.0)}, {p});
  // x: borehole 20 only, then path points 10 (below 20) and -3.
  EXPECT_NEAR(m.MinHor, -3.0 - 0.1 * 23.0, 1e-4);
  EXPECT_NEAR(m.MaxHor, 20.0 + 0.1 * 23.0, 1e-4);
  // The 40 comes from the borehole whose x is zero: a missing coordinate drops out alone, and the
  // other one of the pair still counts.
  EXPECT_NEAR(m.MinVert, 40.0 - 3.0, 1e-4);
  EXPECT_NEAR(m.MaxVert, 70.0 + 3.0, 1e-4);
}

TEST(MapTransform, ScaleConversionsAreInverse) {
  TMapClass m;
  for (int type : {0, 1})
    for (int units : {0, 1}) {
      m.ScaleType = std::uint8_t(type);
      m.InputUnits = std::uint8_t(units);
      // Multiplying by 12 * pixels per inch / scale leaves just the unit factor. At 96 pixels per
      // inch, type 0 with units 0 gives 11520 / 1152 = 10 units per pixel, hence a factor of 1;
      // type 1 does not divide by 12.
      EXPECT_NEAR(m.UnitsPerPixelFromScale(11520.0) * 12.0 * ScreenPixelsPerInch() / 11520.0,
                  type == 0 ? (units == 0 ? 1.0 : 1.0 / 3.28083989501312) : 12.0 * (units == 0 ? 1.0 : 2.54),
                  1e-9);
    }
}

TEST(MapTransform, PointConversionsFlipTheVerticalAxisAndTruncate) {
  TMapClass m;
  m.DrawRect = {10, 20, 110, 220};
  m.MinHor = 1000.0;
  m.MinVert = 500.0;
  m.UnitsPerPixel = 2.0;
  // 3.9 / 2 = 1.95 pixels past the left edge at 10, cut to 11 where rounding would give 12.
  EXPECT_EQ(m.WorldToScreen(1003.9, true), 11);
  EXPECT_EQ(m.WorldToScreen(500.0, false), 220);
  // Vertical positions count up from the bottom edge: 220 - 100 / 2 = 170.
  EXPECT_EQ(m.WorldToScreen(600.0, false), 170);
  EXPECT_DOUBLE_EQ(m.ScreenToWorld(170, false), 600.0);
  // The way back gives the pixel's own position, so the 1.9 units cut off above stay lost.
  EXPECT_DOUBLE_EQ(m.ScreenToWorld(11, true), 1002.0);
}

TEST(MapTransform, FailedConversionsAreReportedAndDrawingGoesOn) {
  QStringList shown;
  // The handler writes to the list by reference, so the list is declared first and outlives it.
  plat::ScopedAnswerers answer([&](const plat::MessageRequest& r) {
    shown << r.text;
    EXPECT_EQ(r.flags & plat::MB_ICONMASK, unsigned(plat::MB_ICONERROR));
    return plat::IDOK;
  });
  TMapClass m;
  m.DrawRect = {10, 20, 110, 220};
  m.UnitsPerPixel = 0.0;
  EXPECT_EQ(m.WorldToScreen(1.0, true), 0);
  m.UnitsPerPixel = 1e-300;
  // The quotient would be 1e600, beyond a double; a failed conversion to the screen yields 0.
  EXPECT_EQ(m.WorldToScreen(1e300, false), 0);
  m.UnitsPerPixel = 1e300;
  EXPECT_DOUBLE_EQ(m.ScreenToWorld(5, true), -5e300); // finite: no report
  m.UnitsPerPixel = 1e308;
  // -1010 * 1e308 overflows. Only the report is checked, not the returned value.
  m.ScreenToWorld(-1000, true);
  ASSERT_EQ(shown.size(), 3);
  EXPECT_TRUE(shown[0].startsWith("Error in ConvertToScreen method. EZeroDivide")) << shown[0].toStdString();
  EXPECT_TRUE(shown[1].startsWith("Error in ConvertToScreen method. EOverflow")) << shown[1].toStdString();
  EXPECT_TRUE(shown[2].startsWith("Error in ConvertToReal method. EOverflow")) << shown[2].toStdString();
}

TEST(MapTransform, ZoomOutTwiceQuadruplesTheExtentAboutItsCentre) {
  TMapClass m;
  m.MinHor = 0.0;
  m.MaxHor = 100.0;
  m.MinVert = 0.0;
  m.MaxVert = 50.0;
  m.UnitsPerPixel = 1.0;
  m.ZoomOut();
  m.ZoomOut();
  // The extent now runs from -150 to 250, so width and units per pixel grow together and the
  // drawing area stays the same size.
  EXPECT_DOUBLE_EQ(m.UnitsPerPixel, 4.0);
  EXPECT_DOUBLE_EQ(m.MaxHor - m.MinHor, 400.0);
  EXPECT_DOUBLE_EQ((m.MaxHor + m.MinHor) / 2.0, 50.0);
  EXPECT_DOUBLE_EQ(m.MaxVert - m.MinVert, 200.0);
}

TEST(MapTransform, DefaultGridSpacingFollowsTheHorizontalExtent) {
  TMapClass m;
  m.MinHorValue = 0.0f;
  m.MaxHorValue = 1234.0f; // 123 has three digits: spacing 100
  m.DefaultGridSpacing();
  EXPECT_FLOAT_EQ(m.HorSpacing, 100.0f);
  // Major tics stand five grid spacings apart.
  EXPECT_FLOAT_EQ(m.HorAxisMajTic, 500.0f);
  m.MaxHorValue = 5.0f; // 0 has one digit: spacing 1
  m.DefaultGridSpacing();
  // The vertical spacing also comes from the horizontal extent; no vertical extent is set here.
  EXPECT_FLOAT_EQ(m.VertSpacing, 1.0f);
}

TEST(MapTransform, OneBoreholeFitsAtOneUnitPerPixel) {
  TMapClass m;
  m.DrawRect = {0, 0, 400, 300};
  // A single point has no width or height to derive a scale from, so the fit falls back to one
  // unit per pixel.
  m.FitMapToData({Borehole(500.0, 800.0)}, {});
  EXPECT_DOUBLE_EQ(m.MinHor, 500.0); // no width, no margin
  EXPECT_DOUBLE_EQ(m.MaxVert, 800.0);
  EXPECT_FLOAT_EQ(m.MapScale, float(12 * ScreenPixelsPerInch()));
  EXPECT_NEAR(m.UnitsPerPixel, 1.0, 1e-6);
  EXPECT_DOUBLE_EQ(m.BaseUnitsPerPixel, m.UnitsPerPixel);
  // A stored scale, even a negative one, is used unchanged with the stored extent.
  TMapClass stored;
  stored.MapScale = -5.0f;
  stored.MinHorValue = 1.0f;
  stored.MaxVertValue = 9.0f;
  // The borehole is ignored here: the extent is taken from the stored values.
  stored.FitMapToData({Borehole(500.0, 800.0)}, {});
  EXPECT_FLOAT_EQ(stored.MapScale, -5.0f);
  EXPECT_DOUBLE_EQ(stored.MinHor, 1.0);
  EXPECT_DOUBLE_EQ(stored.MaxVert, 9.0);
}

TEST(MapTransform, ZoomRectangleKeepsTheWantedAreaWholeAndZoomFullReturns) {
  TMapClass m;
  m.DrawRect = {0, 0, 200, 200};
  m.MapScale = float(12 * ScreenPixelsPerInch()); // one foot per pixel
  // The Value fields hold the full extent that ZoomFull goes back to, while MinHor and its fellows
  // hold the current window.
  m.MinHorValue = 0.0f;
  m.MaxHorValue = 200.0f;
  m.MinVertValue = 0.0f;
  m.MaxVertValue = 200.0f;
  m.MinHor = 40.0; // a zoom rectangle twice as wide as high
  m.MaxHor = 80.0;
  m.MinVert = 90.0;
  m.MaxVert = 110.0;
  // The larger ratio wins: 40 / 200 = 0.2 across against 20 / 200 = 0.1 down. The height becomes
  // 200 * 0.2 = 40 about the centre 100, hence 80 to 120.
  EXPECT_DOUBLE_EQ(m.ZoomToExtent(), 0.2);
  EXPECT_DOUBLE_EQ(m.MinHor, 40.0);
  EXPECT_DOUBLE_EQ(m.MaxHor, 80.0);
  EXPECT_DOUBLE_EQ(m.MinVert, 80.0);
  EXPECT_DOUBLE_EQ(m.MaxVert, 120.0);
  m.ZoomFactor = 5.0;
  m.ZoomFull();
  EXPECT_DOUBLE_EQ(m.ZoomFactor, 1.0);
  EXPECT_DOUBLE_EQ(m.MaxHor, 200.0);
  EXPECT_NEAR(m.UnitsPerPixel, 1.0, 1e-9);
}
