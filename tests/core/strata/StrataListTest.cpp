/*
 * Checks two jobs of the strata geometry: building the pick list of strata names with its index
 * mappings, and drawing a ground surface line through the borehole tops. Each test fills the
 * fixture's strata or boreholes, calls the geometry, then reads the outcome from those same
 * vectors or from the list kept in the geometry. The ground surface tests share a narrower section
 * with a higher top edge, so the expected line ends can be worked out by hand.
 */
#include "StrataFixture.h"

using namespace cwtest;

TEST(StrataList, NamesSkipHiddenStrata) {
  StrataSection s;
  s.Add("Sand", StrataStruct::Layer, {});
  s.Add("Clay", StrataStruct::Layer, {}).Hidden = true;
  s.Add("Silt", StrataStruct::Layer, {});
  // Leftover state is planted here so that the checks below show a rebuild drops old menu entries
  // and switches editing off again.
  s.geo.StrataNames.EditStrataEnabled = true;
  s.geo.StrataNames.MenuItems.push_back({9, "stale"});
  s.geo.CreateStrataList();
  const auto& list = s.geo.StrataNames;
  EXPECT_EQ(list.Items, (QStringList{"Select Strata", "Sand", "Silt"}));
  ASSERT_EQ(list.MenuItems.size(), 2u);
  EXPECT_EQ(list.MenuItems[0].Tag, 1);
  EXPECT_EQ(list.MenuItems[0].Caption, "Sand");
  EXPECT_EQ(list.MenuItems[1].Tag, 2);
  EXPECT_EQ(list.MenuItems[1].Caption, "Silt");
  EXPECT_EQ(list.ItemIndex, 0);
  EXPECT_TRUE(list.Enabled);
  EXPECT_FALSE(list.EditStrataEnabled);
  EXPECT_FALSE(list.DeleteStrataEnabled);

  // GetStrataNamesIndex turns a list position into an index in strata, and the reverse call goes
  // back. Hidden Clay shifts them: position 2 is Silt at strata index 2, while Clay at index 1 has
  // no position and gives 0, the prompt.
  EXPECT_EQ(s.geo.GetStrataNamesIndex(0), 0);
  EXPECT_EQ(s.geo.GetStrataNamesIndex(1), 0);
  EXPECT_EQ(s.geo.GetStrataNamesIndex(2), 2);
  EXPECT_EQ(s.geo.GetStrataNamesIndex(3), 3);  // past the last: the count
  EXPECT_EQ(s.geo.ReverseStrataNamesIndex(2), 2);
  EXPECT_EQ(s.geo.ReverseStrataNamesIndex(1), 0);

  s.strata.clear();
  s.geo.CreateStrataList();
  EXPECT_EQ(list.Items, (QStringList{"Select Strata"}));
  EXPECT_TRUE(list.MenuItems.empty());
}

namespace {

// Section area from x = 0 to x = 50 (0.05 units per pixel), top 120.
struct GroundSection : StrataSection {
  // The area is 1000 pixels wide, so 0.05 units each shows 50 units. The vertical scale stays
  // 0.125, which puts the bottom edge at 120 - 600 * 0.125 = 45.
  GroundSection() {
    geo.UnitsPerPixelX = 0.05;
    options.TopElevation = 120.0;
  }
};

} // namespace

TEST(GroundSurface, LineAlongTheBoreholeTops) {
  GroundSection s;
  s.boreholes = {{40.0, 106.0, 5.0}, {10.0, 100.0, 5.0}};
  const std::vector<int> order = s.geo.MakeGroundSurface();
  EXPECT_EQ(order, (std::vector<int>{1, 0}));
  EXPECT_EQ(s.boreholes[0].X, 10.0);  // reordered along the section
  ASSERT_EQ(s.strata.size(), 1u);
  const StrataStruct& g = s.strata[0];
  EXPECT_EQ(g.StrataName, "Ground Surface");
  EXPECT_EQ(g.StrataType, StrataStruct::Layer);
  EXPECT_EQ(g.Color1, clWhite);
  EXPECT_TRUE(g.StrataLoc);
  EXPECT_EQ(g.Library, "USCS");
  EXPECT_EQ(g.Pattern, 1);
  ASSERT_EQ(g.Segments.size(), 1u);
  EXPECT_TRUE(g.Segments[0].Top.Points.empty());
  const auto& line = g.Segments[0].Bottom.Points;
  ASSERT_EQ(line.size(), 4u);
  // The slope between the tops is (106 - 100) / (40 - 10) = 0.2, so the ends are 100 - 10 * 0.2 =
  // 98 and 106 + 10 * 0.2 = 108. The Y tolerance below is one pixel's worth.
  const double expected[4][2] = {{0, 98}, {10, 100}, {40, 106}, {50, 108}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(line[std::size_t(i)].X, expected[i][0], 1e-9) << i;
    EXPECT_NEAR(line[std::size_t(i)].Y, expected[i][1], 0.125) << i;
  }
}

// A section area reaching past the data's end (room for the columns of the
// last borehole): the ground surface ends where the data end.
TEST(GroundSurface, EndsWhereTheDataEndInAWiderArea) {
  const std::vector<std::vector<strata::TBoreholeSite>> cases = {
      {{10.0, 100.0, 5.0}},                        // level across
      {{10.0, 100.0, 5.0}, {30.0, 102.0, 5.0}}};  // continued through the last two
  for (const auto& boreholes : cases) {
    GroundSection s;
    s.options.MMXmax = 40.0;  // the area shows 50
    s.boreholes = boreholes;
    s.geo.MakeGroundSurface();
    const auto& line = s.strata[0].Segments[0].Bottom.Points;
    // One point per borehole plus one added at each end.
    ASSERT_EQ(line.size(), boreholes.size() + 2);
    EXPECT_NEAR(line.front().X, 0.0, 1e-9) << boreholes.size();
    EXPECT_NEAR(line.back().X, 40.0, 1e-9) << boreholes.size();
  }
}

TEST(GroundSurface, EndsAndDefinitions) {
  {  // one borehole: level across
    GroundSection s;
    s.boreholes = {{20.0, 110.0, 5.0}};
    s.geo.MakeGroundSurface();
    const auto& line = s.strata[0].Segments[0].Bottom.Points;
    ASSERT_EQ(line.size(), 3u);
    EXPECT_EQ(line.front().Y, 110.0);
    EXPECT_EQ(line.back().Y, 110.0);
  }
  {  // two boreholes at the same place: level ends, no division by zero
    GroundSection s;
    s.boreholes = {{20.0, 110.0, 5.0}, {20.0, 104.0, 5.0}};
    s.geo.MakeGroundSurface();
    const auto& line = s.strata[0].Segments[0].Bottom.Points;
    ASSERT_EQ(line.size(), 4u);
    // With no run between the points there is no slope to continue, so each end keeps the
    // elevation of its nearest point.
    EXPECT_NEAR(line.front().Y, 110.0, 0.125);
    EXPECT_NEAR(line.back().Y, 104.0, 0.125);
    for (const MyPoint& p : line)
      EXPECT_TRUE(std::isfinite(p.Y));
  }
  {  // a steep end is carried to where the line meets the frame
    GroundSection s;
    s.boreholes = {{10.0, 100.0, 5.0}, {11.0, 110.0, 5.0}};
    s.geo.MakeGroundSurface();
    const auto& line = s.strata[0].Segments[0].Bottom.Points;
    // The line climbs 10 units per unit of X, so from (11, 110) it reaches elevation 120 at X =
    // 12, well before the right edge at 50.
    EXPECT_NEAR(line.back().Y, 120.0, 0.125);  // the top edge
    EXPECT_LT(line.back().X, 50.0);
  }
  {  // no boreholes: no strata
    GroundSection s;
    s.geo.MakeGroundSurface();
    EXPECT_TRUE(s.strata.empty());
  }
  {  // a stored definition
    GroundSection s;
    s.boreholes = {{20.0, 110.0, 5.0}};
    // The callback receives the name to look up and fills the definition in place; returning true
    // makes its values replace the defaults checked in the first ground surface test.
    s.geo.MakeGroundSurface([](const QString& name, StrataStruct& def) {
      EXPECT_EQ(name, "Ground Surface");
      def.StrataType = StrataStruct::GroundSurface;
      def.Color1 = 0x123456;
      def.StrataLoc = false;
      def.Library = "GEO";
      return true;
    });
    EXPECT_EQ(s.strata[0].StrataType, StrataStruct::GroundSurface);
    EXPECT_EQ(s.strata[0].Color1, 0x123456);
    EXPECT_FALSE(s.strata[0].StrataLoc);
    EXPECT_EQ(s.strata[0].Library, "GEO");
    EXPECT_EQ(s.strata[0].StrataName, "Ground Surface");
  }
}
