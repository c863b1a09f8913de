/*
 * Checks that SetBestFitElevations widens a data range by a margin and rounds both ends outward,
 * so that no data is cut off. A table gives exact results for chosen ranges, two further tests
 * cover the separate switches for top and bottom and a large set of random ranges.
 */
#include "SectionRecords.h"

#include <gtest/gtest.h>

#include <random>

namespace {

struct BestFitCase {
  const char* what;
  double ymax, ymin;
  double top, bottom;
};

class BestFitElevations : public testing::TestWithParam<BestFitCase> {};

TEST_P(BestFitElevations, RoundsOutwardToThreeSignificantDigits) {
  const BestFitCase& c = GetParam();
  DataOptions o;
  o.TopBestFit = o.BottomBestFit = true;
  o.YMAX = c.ymax;
  o.YMIN = c.ymin;
  o.TopElevation = o.BottomElevation = 12345.0;  // must be replaced
  SetBestFitElevations(o);
  EXPECT_DOUBLE_EQ(o.TopElevation, c.top) << c.what;
  EXPECT_DOUBLE_EQ(o.BottomElevation, c.bottom) << c.what;
  // These two hold the rule itself, apart from the exact figures: a wrong number in the table
  // cannot hide a cut.
  EXPECT_GE(o.TopElevation, c.ymax) << c.what;
  EXPECT_LE(o.BottomElevation, c.ymin) << c.what;
}

// In the first case the range is 100 and the margin 5. The top 115.125 goes up to 116 in steps of
// 1, the bottom 5.125 down to 5.12 in steps of 0.01: each end takes the step of its own size.
INSTANTIATE_TEST_SUITE_P(
    Cases, BestFitElevations,
    testing::Values(
        // margin = 5 % of the range on each side, then three significant digits
        BestFitCase{"hundreds: unit 1, tens below", 110.125, 10.125, 116.0, 5.12},
        BestFitCase{"negative data, bottom rounded down", -0.25, -20.25, 0.75, -21.3},
        BestFitCase{"crossing zero", 37.75, -62.25, 42.8, -67.3},
        BestFitCase{"no data", 0.0, 0.0, 0.0, 0.0},
        BestFitCase{"exact multiple stays (hundreds)", 250.0, 250.0, 250.0, 250.0},
        BestFitCase{"exact multiple stays (thousands)", 1200.0, 1200.0, 1200.0, 1200.0},
        BestFitCase{"exact negative multiple stays", -50.0, -50.0, -50.0, -50.0},
        BestFitCase{"thousands: unit 10", 2001.0, 1981.0, 2010.0, 1980.0},
        BestFitCase{"ten thousands: unit 100", 12345.0, 12245.0, 12400.0, 12200.0},
        BestFitCase{"ones: unit 0.01", 5.125, 5.125, 5.13, 5.12},
        BestFitCase{"below one: unit 0.001", 0.5625, 0.5625, 0.563, 0.562},
        // Rounding a negative top downward or a negative bottom upward would
        // cut off the data here (-1010 top, -1000 bottom).
        BestFitCase{"deep negative, narrow range", -1000.5, -1001.5, -1000.0, -1010.0},
        BestFitCase{"deep negative bottom only negative", 20.0, -980.0, 70.0, -1030.0}),
    [](const testing::TestParamInfo<BestFitCase>& info) { return "case" + std::to_string(info.index); });

TEST(BestFitElevationsSwitches, AnElevationWhoseSwitchIsOffStaysAsItIs) {
  DataOptions o;
  o.YMAX = 110.125;
  o.YMIN = 10.125;
  o.TopElevation = 200.0;
  o.BottomElevation = -3.0;
  // BottomBestFit is not set here, so the test relies on its default being off.
  o.TopBestFit = true;
  SetBestFitElevations(o);
  EXPECT_DOUBLE_EQ(o.TopElevation, 116.0);
  EXPECT_DOUBLE_EQ(o.BottomElevation, -3.0);

  o.TopBestFit = false;
  o.BottomBestFit = true;
  // Put back because the first call replaced it with 116.
  o.TopElevation = 200.0;
  SetBestFitElevations(o);
  EXPECT_DOUBLE_EQ(o.TopElevation, 200.0);
  EXPECT_DOUBLE_EQ(o.BottomElevation, 5.12);
}

TEST(BestFitElevationsSwitches, NeverCutsDataOffAcrossManyExtents) {
  // The fixed seed repeats the same extents on each run, so a failure can be reproduced.
  std::mt19937 gen(20240611);
  std::uniform_real_distribution<double> centre(-20000.0, 20000.0);
  std::uniform_real_distribution<double> logRange(-4.0, 4.0);
  for (int i = 0; i < 20000; ++i) {
    const double mid = centre(gen);
    // Drawing the exponent spreads the ranges evenly over the magnitudes from 0.0001 to 10000, so
    // very narrow ranges at large elevations are common.
    const double range = std::pow(10.0, logRange(gen));
    DataOptions o;
    o.TopBestFit = o.BottomBestFit = true;
    o.YMAX = mid + range / 2;
    o.YMIN = mid - range / 2;
    SetBestFitElevations(o);
    ASSERT_GE(o.TopElevation, o.YMAX) << "YMAX " << o.YMAX << " YMIN " << o.YMIN;
    ASSERT_LE(o.BottomElevation, o.YMIN) << "YMAX " << o.YMAX << " YMIN " << o.YMIN;
    // and no further out than the margin plus one rounding step (a hundredth
    // of the value at most)
    const double margin = 0.05 * range;
    // With three significant digits a step is largest against its value just above a power of ten:
    // 1001 rounds to 1010, a gap of 9 within the 10.1 allowed. The last term absorbs
    // floating-point error near zero.
    ASSERT_LE(o.TopElevation - o.YMAX, margin + (std::fabs(o.YMAX) + margin) * 0.0101 + 1e-6);
    ASSERT_LE(o.YMIN - o.BottomElevation, margin + (std::fabs(o.YMIN) + margin) * 0.0101 + 1e-6);
  }
}

} // namespace
