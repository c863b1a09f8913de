// The joiner's boreholes: completed bottoms, order along the section, and
// crossing sections taken as extra boreholes.
#include "JoinerTestSupport.h"

#include <algorithm>
#include <tuple>

using namespace joinertest;

// A bottom that is not below its top is completed from the next layer's top, or for the last layer
// from the borehole's depth. BH1 to BH5 are given out of order along the section, so the indices
// below follow the sorted order and not the order given here.
TEST(JoinerLoading, BottomsAreCompletedAndBoreholesSorted) {
  TLayerJoiner j;
  j.SetBoreholes({
      Hole("BH1", 300, 90, 12, {{"A", 0, 3}, {"B", 3, 0}}),
      Hole(" BH2 ", 100, 100, 14, {{"A", 2, 2}, {"B", 5, 7}, {"C", 7, 0}}),
      Hole("BH3", 200, 95, 20, {{"A", 0, 0}, {"B", 1, 4}}),
      Hole("BH4", 200, 95, 0, {}),
      Hole("BH5", 400, 80, 0, {{"A", 3, 0}}),
  });
  j.LoadJoinerBoreholes();
  ASSERT_EQ(j.Boreholes.size(), 5u);
  QStringList order;
  for (const auto& b : j.Boreholes) order << b.Name;
  // By X, equal X in the given order; numbers without outer blanks.
  EXPECT_EQ(order, (QStringList{"BH2", "BH3", "BH4", "BH1", "BH5"}));

  const auto& bh2 = j.Boreholes[0].Layers;
  EXPECT_EQ(bh2[0].Bottom, 5.0f);   // top 2, bottom 2: the next layer's top
  EXPECT_EQ(bh2[0].Thickness, 3.0f);
  EXPECT_EQ(bh2[2].Bottom, 14.0f);  // the last layer: the depth, found despite the blanks
  const auto& bh3 = j.Boreholes[1].Layers;
  // A top and bottom of 0 count as a missing bottom too: the layer reaches down to B's top at 1.
  EXPECT_EQ(bh3[0].Bottom, 1.0f);
  EXPECT_EQ(bh3[0].Thickness, 1.0f);
  EXPECT_TRUE(j.Boreholes[2].Layers.empty());
  // BH1, fourth after sorting: the logged bottom 0 lies above the top 3, so the depth of 12
  // replaces it.
  EXPECT_EQ(j.Boreholes[3].Layers[1].Bottom, 12.0f);
  // No depth: the layer keeps no thickness rather than ending above its top.
  EXPECT_EQ(j.Boreholes[4].Layers[0].Bottom, 3.0f);
  EXPECT_EQ(j.Boreholes[4].Layers[0].Thickness, 0.0f);

  EXPECT_EQ(j.HoleDepth("BH2"), 14.0f);
  // -99 is the answer for a number that no borehole has, so callers must test for it before using
  // the depth.
  EXPECT_EQ(j.HoleDepth("BH9"), -99.0f);
  EXPECT_EQ(j.HoleDepth("bh1"), -99.0f);  // exact comparison
}

namespace {

SInterSectingXSection Crossing(const QString& name, float at, float top = 0.0f, std::vector<StrataStruct> strata = {}) {
  SInterSectingXSection c;
  c.IntXSection = name;
  c.XCoord = at;
  c.TopElevation = top;
  c.Strata = std::move(strata);
  return c;
}

// A Y counts only where its Found flag is set; the tests pass 0 for the others.
StrataStruct CrossingStratum(const QString& name, bool topFound, float topY, bool bottomFound, float bottomY) {
  StrataStruct s;
  s.StrataName = name;
  s.Pattern = 12;
  s.Library = "USCS";
  s.Color1 = 0x112233;
  s.Color2 = 0x445566;
  s.TopPoint1.Found = topFound;
  s.TopPoint1.Y = topY;
  s.BottomPoint1.Found = bottomFound;
  s.BottomPoint1.Y = bottomY;
  return s;
}

} // namespace

// A crossing is measured against the boreholes and against the crossings already taken: 260 falls
// to 250, which came before it, so the order of the list matters. The limit is not a fixed
// distance: at the length of 500 used here 20 is too close, while the overlap test further down
// takes a crossing 20 from both its neighbours at a length of 100.
TEST(JoinerLoading, CrossingsFarFromBoreholesBecomeBoreholes) {
  struct Case {
    const char* what;
    std::vector<float> at;
    QStringList taken;
  } cases[] = {
      {"18 lies within 20 of the borehole at 0", {18, 22, 300}, {"X22", "X300"}},
      {"exactly 20 away is too close", {20, 120}, {}},
      {"the second of two close crossings", {250, 260}, {"X250"}},
      {"no crossings", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TLayerJoiner j;
    j.SetBoreholes({Hole("BH1", 0, 100, 10, {}), Hole("BH2", 100, 100, 10, {})});
    j.SectionLength = 500.0f;
    std::vector<SInterSectingXSection> crossings;
    for (float at : c.at) crossings.push_back(Crossing(QStringLiteral("X%1").arg(at), at));
    j.AddIntersectionBoreholes(crossings);
    QStringList taken;
    // Taken crossings are appended behind the two given boreholes, hence the start at 2.
    for (std::size_t i = 2; i < j.Holes.size(); ++i) taken << j.Holes[i].BoreholeNumber;
    EXPECT_EQ(taken, c.taken);
  }
}

// Elevations turn into depths below the crossing's TopElevation: Fill's bottom is 104.5 - 102 =
// 2.5. Where only one of the two points is found, its depth serves as both top and bottom, which
// leaves a layer without thickness for the loading to complete.
TEST(JoinerLoading, ACrossingsStrataBecomeItsLayers) {
  TLayerJoiner j;
  j.SectionLength = 500.0f;
  j.AddIntersectionBoreholes({Crossing("East", 250, 104.5f,
                                       {CrossingStratum("Fill", true, 104.5f, true, 102.0f),
                                        CrossingStratum("Clay", true, 102.0f, false, 0.0f),
                                        CrossingStratum("Gone", false, 0.0f, false, 0.0f),
                                        CrossingStratum("Sand", false, 0.0f, true, 96.5f)}),
                              Crossing("Bare", 400, 90.0f)});
  ASSERT_EQ(j.Holes.size(), 2u);
  const hole& h = j.Holes[0];
  EXPECT_EQ(h.BoreholeNumber, "East");
  EXPECT_EQ(h.HorzCoor, 250.0);
  EXPECT_EQ(h.Elevation, 104.5);
  ASSERT_EQ(h.LogLayers.size(), 3u);  // a stratum that misses the crossing is left out
  EXPECT_EQ(h.LogLayers[0].Name, "Fill");
  EXPECT_EQ(h.LogLayers[0].TopDepth, 0.0);
  EXPECT_EQ(h.LogLayers[0].BottomDepth, 2.5);
  EXPECT_EQ(h.LogLayers[1].TopDepth, 2.5);
  EXPECT_EQ(h.LogLayers[1].BottomDepth, 2.5);
  // Only the bottom was found: 104.5 - 96.5 = 8 stands for the top as well.
  EXPECT_EQ(h.LogLayers[2].TopDepth, 8.0);
  EXPECT_EQ(h.LogLayers[2].BottomDepth, 8.0);
  EXPECT_EQ(h.LogLayers[0].StratumCode, 12);
  EXPECT_EQ(h.LogLayers[0].StratumLibrary, "USCS");
  EXPECT_EQ(h.LogLayers[0].StratumFGColor, 0x112233);
  EXPECT_EQ(h.LogLayers[0].StratumBGColor, 0x445566);
  // A crossing has no drilled depth, so the deepest bottom among its layers takes that place.
  EXPECT_EQ(h.Depth, 8.0);
  EXPECT_TRUE(j.Holes[1].LogLayers.empty());

  // Loaded like a real borehole: the layer without thickness reaches down
  // to the next one's top, the last one to the deepest bottom.
  j.LoadJoinerBoreholes();
  EXPECT_EQ(j.Boreholes[0].Layers[1].Bottom, 8.0f);
  EXPECT_EQ(j.Boreholes[0].Layers[2].Bottom, 8.0f);
}

TEST(JoinerLoading, OverlappingDepthsEndAtTheNextLayersTop) {
  // The rows in any order; a layer may even hold the next one whole. Those
  // of the section's own boreholes are noted, a crossing section's not.
  TLayerJoiner j;
  j.SetBoreholes({
      Hole("BH1", 10, 100, 12, {{"Clay", 2.5, 6}, {"Fill", 0, 3}, {"Sand", 6, 12}}),
      Hole("BH2", 50, 100, 12, {{"Fill", 0, 10}, {"Peat", 2, 4}, {"Sand", 4, 12}}),
      Hole("BH3", 90, 100, 12, {{"Fill", 0, 2}, {"Clay", 2, 12}}),
  });
  SInterSectingXSection crossing;
  crossing.IntXSection = "East";
  crossing.XCoord = 30.0f;
  crossing.TopElevation = 100.0f;
  // Below the top at 100 these are Fill 0 - 3 and Clay 2 - 10, an overlap like those in the logs.
  for (const auto& [name, top, bottom] : {std::tuple{"Fill", 100.0f, 97.0f}, std::tuple{"Clay", 98.0f, 90.0f}}) {
    StrataStruct s;
    s.StrataName = name;
    s.TopPoint1.Found = true;
    s.TopPoint1.Y = top;
    s.BottomPoint1.Found = true;
    s.BottomPoint1.Y = bottom;
    crossing.Strata.push_back(s);
  }
  j.SectionLength = 100.0f;
  // Crossings must be added before loading, which builds Boreholes from Holes.
  j.AddIntersectionBoreholes({crossing});
  j.LoadJoinerBoreholes();
  ASSERT_EQ(j.Boreholes.size(), 4u);
  const auto depths = [](const TLayerJoiner::Borehole& b) {
    std::vector<std::pair<float, float>> r;
    for (const auto& l : b.Layers) r.push_back({l.Top, l.Bottom});
    return r;
  };
  using D = std::vector<std::pair<float, float>>;
  EXPECT_EQ(depths(j.Boreholes[0]), (D{{0, 2.5f}, {2.5f, 6}, {6, 12}}));
  EXPECT_EQ(j.Boreholes[1].Name, "East");
  EXPECT_EQ(depths(j.Boreholes[1]), (D{{0, 2}, {2, 10}}));
  // Fill ends at Peat's top and does not resume below it: from 4 on the ground is Sand's.
  EXPECT_EQ(depths(j.Boreholes[2]), (D{{0, 2}, {2, 4}, {4, 12}}));
  EXPECT_EQ(depths(j.Boreholes[3]), (D{{0, 2}, {2, 12}}));
  for (const auto& b : j.Boreholes)
    for (const auto& l : b.Layers) EXPECT_EQ(l.Thickness, l.Bottom - l.Top);
  // The notes keep the depths as logged, not as cut, and name just the next layer: Fill 0 - 10
  // also reaches past Sand's top at 4, but only Peat is mentioned.
  EXPECT_EQ(j.DepthOverlaps(),
            (QStringList{"BH1: Fill 0 - 3 overlaps Clay from 2.5", "BH2: Fill 0 - 10 overlaps Peat from 2"}));
}

TEST(JoinerLoading, OverlappingDepthsAreToldOnceAsAWarning) {
  QList<plat::MessageRequest> seen;
  // Answers the message box in place of a user and records it; it stays in force to the end of the
  // test, so it also covers the second joiner.
  plat::ScopedAnswerers answer{[&seen](const plat::MessageRequest& r) {
    seen << r;
    return int(plat::IDOK);
  }};
  TLayerJoiner j = Joiner({Hole("BH1", 10, 100, 12, {{"Fill", 0, 3}, {"Clay", 2.5, 6}, {"Sand", 5, 12}}),
                           Hole("BH2", 50, 100, 12, {{"Fill", 0, 3}, {"Clay", 3, 6}, {"Sand", 6, 12}})},
                          0, 100, 110, 80);
  j.GenerateStrata();
  // Two overlaps, yet one message that lists both.
  ASSERT_EQ(seen.size(), 1);
  EXPECT_EQ(seen[0].text, "The depths of these layers overlap in their boreholes' logs; each layer is drawn down to "
                          "the top of the layer below it:\nBH1: Fill 0 - 3 overlaps Clay from 2.5\n"
                          "BH1: Clay 2.5 - 6 overlaps Sand from 5");
  EXPECT_EQ(seen[0].caption, "Warning");
  EXPECT_EQ(seen[0].flags, plat::MB_OK | plat::MB_ICONWARNING);
  // Without overlaps, nothing is said.
  seen.clear();
  TLayerJoiner again = Joiner({Hole("BH1", 10, 100, 12, {{"Fill", 0, 3}, {"Clay", 3, 6}})}, 0, 100, 110, 80);
  again.GenerateStrata();
  EXPECT_TRUE(seen.isEmpty());
}

TEST(JoinerLoading, RowsOfNoThicknessInAnyOrder) {
  // A row whose bottom is its top names a layer missing in the borehole:
  // whatever the order of the rows, it takes no ground from the layers
  // logged around it, and nothing is told of overlaps.
  using D = std::vector<std::tuple<QString, float, float>>;
  struct Case {
    const char* what;
    double depth;
    std::vector<Layer> rows;
    D loaded;
  } cases[] = {
      {"after a thicker row at the same depth", 8,
       {{"Fill", 0, 2}, {"Topsoil", 0, 0}, {"Sand", 2, 8}, {"Peat", 2, 2}},
       {{"Topsoil", 0, 0}, {"Fill", 0, 2}, {"Peat", 2, 2}, {"Sand", 2, 8}}},
      {"at the base", 8, {{"Peat", 8, 8}, {"Fill", 0, 2}, {"Sand", 2, 8}},
       {{"Fill", 0, 2}, {"Sand", 2, 8}, {"Peat", 8, 8}}},
      {"within a layer: below it", 12, {{"Fill", 0, 2}, {"Sand", 2, 8}, {"Peat", 3, 3}, {"Clay", 8, 12}},
       {{"Fill", 0, 2}, {"Sand", 2, 8}, {"Peat", 8, 8}, {"Clay", 8, 12}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Layer> rows = c.rows;
    // next_permutation stops after the last order in its sequence, so starting from the sorted
    // rows, with the same comparison, is what makes the loop reach all of them: 24 for four rows,
    // 6 for three.
    std::sort(rows.begin(), rows.end(), [](const Layer& a, const Layer& b) { return a.name < b.name; });
    do {
      // A fresh joiner for each order, so that no layers or notes carry over from the one before.
      TLayerJoiner j;
      hole h = Hole("BH1", 10, 100, c.depth, {});
      for (const Layer& l : rows) h.LogLayers.push_back(LogLayer(l));
      j.SetBoreholes({h});
      j.LoadJoinerBoreholes();
      D loaded;
      for (const auto& l : j.Boreholes[0].Layers) loaded.emplace_back(l.Name, l.Top, l.Bottom);
      // At equal tops the row without thickness comes first. Peat at 3 inside Sand 2 - 8 moves to
      // Sand's base at 8: kept at 3, it would cut Sand off there and be stretched down to Clay's
      // top itself.
      EXPECT_EQ(loaded, c.loaded);
      EXPECT_TRUE(j.DepthOverlaps().isEmpty()) << j.DepthOverlaps().join('\n').toStdString();
    } while (std::next_permutation(rows.begin(), rows.end(),
                                   [](const Layer& a, const Layer& b) { return a.name < b.name; }));
  }
}
