// Whole runs of the layer joiner: small sections whose strata are checked as
// a whole, names, the borehole indices of the points, and bad input.
#include "JoinerTestSupport.h"

#include <cmath>

using namespace joinertest;

namespace {

// Which line a stratum fills depends on its kind: a layer has both, a lens has its closed outline
// in `top` with an empty `bottom`, and the ground surface has its line in `bottom` with an empty
// `top`.
struct Expected {
  QString name;
  StrataKind kind;
  XY top;
  XY bottom;
};

// Compares by position, so `expected` must list the strata in the joiner's order with the ground
// surface last. A failed ASSERT leaves only this helper; the caller's test goes on.
void ExpectStrata(const std::vector<StrataStruct>& strata, const std::vector<Expected>& expected,
                  double tolerance = 1e-4) {
  // Checked before the loop, which uses the indices of `expected` on `strata`.
  ASSERT_EQ(strata.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i].name.toStdString());
    const StrataStruct& s = strata[i];
    EXPECT_EQ(s.StrataName, expected[i].name);
    EXPECT_EQ(s.StrataType, expected[i].kind);
    // Must be an ASSERT, because the lines below read Segments[0].
    ASSERT_EQ(s.Segments.size(), 1u);
    EXPECT_TRUE(s.Segments[0].Top.UseThis.isEmpty());
    EXPECT_TRUE(s.Segments[0].Bottom.UseThis.isEmpty());
    EXPECT_TRUE(SameLine(s.Segments[0].Top.Points, expected[i].top, tolerance));
    EXPECT_TRUE(SameLine(s.Segments[0].Bottom.Points, expected[i].bottom, tolerance));
  }
}

// Runs the joiner once over the section area and returns copies of its strata. `boxes`, when
// given, receives the texts of the error boxes; `known` stands for the project's strata table,
// which is empty by default.
std::vector<StrataStruct> Generate(std::vector<hole> holes, float left, float right, float top, float bottom,
                              QStringList* boxes = nullptr, bool nameList = false,
                              std::vector<StrataStruct> known = {}) {
  // Stands before the joiner's run so that the boxes shown during it can be read from `texts`
  // afterwards.
  ErrorBoxes recorder;
  TLayerJoiner j = Joiner(std::move(holes), left, right, top, bottom);
  // The mode and the known strata have to be in place before GenerateStrata, which works from
  // both.
  j.NameListMode = nameList;
  j.SetKnownStrata(std::move(known));
  j.GenerateStrata();
  if (boxes) *boxes = recorder.texts;
  std::vector<StrataStruct> result;
  // The joiner is local to this function, so the strata are copied out before it goes.
  j.CopyStrataTo(result);
  return result;
}

} // namespace

TEST(JoinerSections, ThreeLevelBoreholes) {
  QStringList boxes;
  // The sand of BH3 has a bottom of 0, above its own top at 6. The flat bottom at 88 expected
  // below (100 - 12) means such a layer is taken down to the hole's depth.
  const auto strata = Generate({Hole("BH1", 10, 100, 12, {Fill(0, 2), Clay(2, 6), Sand(6, 12)}),
                           Hole("BH2", 50, 100, 12, {Fill(0, 2), Clay(2, 6), Sand(6, 12)}),
                           Hole("BH3", 90, 100, 12, {Fill(0, 2), Clay(2, 6), Sand(6, 0)})},
                          0, 100, 105, 60, &boxes);
  EXPECT_TRUE(boxes.isEmpty());
  // Each boundary has a point at both section edges and at each of the three boreholes. The zeros
  // are placeholders that `at` overwrites in its copy with one elevation.
  const XY x = {{0, 0}, {10, 0}, {50, 0}, {90, 0}, {100, 0}};
  const auto at = [&x](double y) {
    XY r = x;
    for (auto& p : r) p.second = y;
    return r;
  };
  // Elevations are 100 less the logged depth: the fill's bottom at depth 2 lies at 98.
  // Neighbouring layers share that line, so one layer's bottom is expected again as the next one's
  // top.
  ExpectStrata(strata, {{"Fill", StrataStruct::Layer, at(100), at(98)},
                        {"Clay", StrataStruct::Layer, at(98), at(94)},
                        {"Sand", StrataStruct::Layer, at(94), at(88)},
                        {"Ground Surface", StrataStruct::GroundSurface, {}, at(100)}});
  // Look from the layers; the project strata table is empty.
  EXPECT_EQ(strata[1].Pattern, 5);
  // The colour given to a log layer arrives in Color2, not Color1.
  EXPECT_EQ(strata[1].Color2, kClayColour);
  EXPECT_EQ(strata[1].Library, "USCS");
  EXPECT_TRUE(strata[1].StrataLoc);
}

TEST(JoinerSections, ALensBetweenSlopingLayers) {
  QStringList boxes;
  const auto strata = Generate({Hole("BH1", 20, 100, 10, {Fill(0, 2), Clay(2, 5), Sand(5, 10)}),
                           Hole("BH2", 50, 102, 11, {Fill(0, 2), Peat(2, 3), Clay(3, 6), Sand(6, 11)}),
                           Hole("BH3", 80, 104, 12, {Fill(0, 2), Clay(2, 6), Sand(6, 12)})},
                          0, 100, 110, 70, &boxes);
  EXPECT_TRUE(boxes.isEmpty());
  const double f = 2.0 / 30.0;  // the slope of the ground and of the fill's bottom
  // Towards an edge a line keeps the slope of its last two boreholes. The clay's own top would
  // rise by 1/30 from BH1 to BH2 and reach 97.33 at x = 0, above the fill's bottom at 96.67, so
  // the two would overlap there. That is why the fill's values are expected at the edges.
  ExpectStrata(strata,
               {{"Fill", StrataStruct::Layer,
                 {{0, 100 - 20 * f}, {20, 100}, {50, 102}, {80, 104}, {100, 104 + 20 * f}},
                 {{0, 98 - 20 * f}, {20, 98}, {50, 100}, {80, 102}, {100, 102 + 20 * f}}},
                // The clay's top takes the fill's bottom points at the edges.
                {"Clay", StrataStruct::Layer,
                 {{0, 98 - 20 * f}, {20, 98}, {50, 99}, {80, 102}, {100, 102 + 20 * f}},
                 {{0, 95 - 20 * (1.0 / 30.0)}, {20, 95}, {50, 96}, {80, 98}, {100, 98 + 20 * (2.0 / 30.0)}}},
                {"Sand", StrataStruct::Layer,
                 {{0, 95 - 20 * (1.0 / 30.0)}, {20, 95}, {50, 96}, {80, 98}, {100, 98 + 20 * (2.0 / 30.0)}},
                 {{0, 90 - 20 * (1.0 / 30.0)}, {20, 90}, {50, 91}, {80, 92}, {100, 92 + 20 * (1.0 / 30.0)}}},
                // The peat of the middle borehole closes on the clay's top
                // at the boreholes beside it.
                {"Peat", StrataStruct::Lense, {{20, 98}, {50, 100}, {80, 102}, {50, 99}, {20, 98}}, {}},
                {"Ground Surface", StrataStruct::GroundSurface, {},
                 {{0, 100 - 20 * f}, {20, 100}, {50, 102}, {80, 104}, {100, 104 + 20 * f}}}});
}

TEST(JoinerSections, ALayerMissingFromTheLastBoreholePinchesOut) {
  QStringList boxes;
  const auto strata = Generate({Hole("BH1", 10, 100, 12, {Fill(0, 2), Clay(2, 5), Sand(5, 12)}),
                           Hole("BH2", 40, 100, 12, {Fill(0, 2), Clay(2, 4), Sand(4, 12)}),
                           Hole("BH3", 70, 100, 12, {Fill(0, 2), Clay(2, 3), Sand(3, 12)}),
                           Hole("BH4", 100, 100, 12, {Fill(0, 2), Sand(2, 12)})},
                          0, 120, 105, 80, &boxes);
  EXPECT_TRUE(boxes.isEmpty());
  // An ASSERT, since the checks below index the strata up to 3.
  ASSERT_EQ(strata.size(), 4u);
  EXPECT_EQ(strata[0].StrataName, "Fill");
  EXPECT_EQ(strata[1].StrataName, "Clay");
  EXPECT_EQ(strata[2].StrataName, "Sand");
  EXPECT_EQ(strata[3].StrataName, "Ground Surface");
  // The clay thins from 3 to 1 and is closed on the sand's top to the
  // right of the third borehole; both its lines reach the right edge.
  const auto& clay = strata[1].Segments[0];
  // Only the clay goes in, so the size check compares one with one. At BH4 the fill ends and the
  // sand begins at 98, which leaves the clay no thickness: its lines meet at x = 100 and stay
  // together to 120. On the left its bottom continues the slope of 1/30, from 95 down to 94.67.
  ExpectStrata({strata[1]}, {{"Clay", StrataStruct::Layer,
                               {{0, 98}, {10, 98}, {40, 98}, {70, 98}, {100, 98}, {120, 98}},
                               {{0, 95 - 10 * (1.0 / 30.0)}, {10, 95}, {40, 96}, {70, 97}, {100, 98}, {120, 98}}}});
  // SameLine allows a tolerance; these two demand that the pinched-out lines end exactly on the
  // right edge.
  EXPECT_EQ(clay.Top.Points.back().X, 120.0);
  EXPECT_EQ(clay.Bottom.Points.back().X, 120.0);
}

// Drives the joiner directly instead of through Generate, because the points' indices have to be
// looked up in the joiner's own boreholes.
TEST(JoinerSections, EveryPointNamesItsBoreholeOrAnEdge) {
  TLayerJoiner j = Joiner({Hole("BH1", 20, 100, 10, {Fill(0, 2), Clay(2, 5), Sand(5, 10)}),
                           Hole("BH2", 50, 102, 11, {Fill(0, 2), Peat(2, 3), Clay(3, 6), Sand(6, 11)}),
                           Hole("BH3", 80, 104, 12, {Fill(0, 2), Clay(2, 6), Sand(6, 12)})},
                          0, 100, 110, 70);
  // Both edges use the same index, so a point's X is what tells left from right.
  EXPECT_EQ(j.LeftEdgeIndex, -99);
  EXPECT_EQ(j.RightEdgeIndex, -99);
  j.GenerateStrata();
  int edgePoints = 0;
  for (const StrataStruct& s : j.NewStrata)
    for (const TBoundary* line : {&s.Segments[0].Top, &s.Segments[0].Bottom})
      for (const MyPoint& p : line->Points) {
        if (p.BoreholeIndex >= 0) {
          ASSERT_LT(p.BoreholeIndex, int(j.Boreholes.size()));
          // Compared exactly: a point that names a borehole has to stand at its X, not merely near
          // it.
          EXPECT_EQ(p.X, double(j.Boreholes[std::size_t(p.BoreholeIndex)].X)) << s.StrataName.toStdString();
        } else if (p.BoreholeIndex == -99) {
          EXPECT_TRUE(p.X == 0.0 || p.X == 100.0);
          ++edgePoints;
        }
      }
  // Three layers with two lines of two edge points each make 12, and the ground line adds 2. The
  // peat lens adds none, as it closes at the boreholes beside it.
  EXPECT_EQ(edgePoints, 14);
}

// A name already taken gets a number after it. Unnamed layers are numbered from the top, so the
// two here become "Layer 1" and "Layer 2", and the layer logged as "Layer 1" further down becomes
// "Layer 1 2". The final ground surface keeps its name, so a layer logged as "ground surface" is
// the one numbered.
TEST(JoinerSections, GeneratedNamesAreUnique) {
  struct Case {
    const char* what;
    bool nameList;
    std::vector<hole> holes;
    QStringList names;
  } cases[] = {
      {"two sands that do not link",
       false,
       {Hole("BH1", 10, 100, 20, {Sand(0, 2), Clay(2, 8), {"Sand", 8, 20, 8, kSandColour}}),
        Hole("BH2", 50, 100, 20, {Sand(0, 2), Clay(2, 8), {"Sand", 8, 20, 8, kSandColour}})},
       {"Sand", "Clay", "Sand 2", "Ground Surface"}},
      {"a layer called ground surface", false,
       {Hole("BH1", 10, 100, 20, {{"ground surface", 0, 1}, Clay(1, 8)}), Hole("BH2", 50, 100, 20, {Clay(0, 8)})},
       {"ground surface 2", "Clay", "Ground Surface"}},
      {"a ground surface layer is passed over", false,
       {Hole("BH1", 10, 100, 20, {{" Ground Surface ", 0, 1}, Clay(1, 8)})}, {"Clay", "Ground Surface"}},
      {"names without outer blanks, empty names numbered", false,
       {Hole("BH1", 10, 100, 20, {{" Silt\t", 0, 1}, {"", 1, 3, 4}, {" \x01 ", 3, 9, 6}, {"Layer 1", 9, 12, 7}})},
       {"Silt", "Layer 1", "Layer 2", "Layer 1 2", "Ground Surface"}},
      {"name list: the project's name, then numbered", true,
       {Hole("BH1", 10, 100, 20, {{"sand", 0, 2}, Clay(2, 5), {"SAND ", 5, 9}})},
       {"SAND", "Clay", "SAND 2", "Ground Surface"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StrataStruct known;
    known.StrataName = "SAND";
    known.Pattern = 12;
    // Every case gets the same project table, but only the name list case takes "SAND" from it;
    // with the mode off the first case keeps the logs' "Sand".
    const auto strata = Generate(c.holes, 0, 100, 110, 60, nullptr, c.nameList, {known});
    QStringList names;
    for (const StrataStruct& s : strata) names << s.StrataName;
    // Comparing whole lists checks the number and order of the strata along with their names.
    EXPECT_EQ(names, c.names);
  }
}

// Each case has to give finite lines and the expected number of strata without showing an error
// box, however odd its logs are.
TEST(JoinerSections, BadInputGivesASection) {
  struct Case {
    const char* what;
    std::vector<hole> holes;
    int strata;  // generated strata before the ground surface
  } cases[] = {
      {"no boreholes", {}, 0},
      {"one borehole", {Hole("BH1", 40, 100, 10, {Fill(0, 2), Clay(2, 10)})}, 2},
      {"boreholes without layers", {Hole("BH1", 10, 100, 10, {}), Hole("BH2", 50, 101, 10, {})}, 0},
      // Passed by: the fill runs through, once.
      {"a borehole without layers between two", {Hole("BH1", 10, 100, 10, {Fill(0, 2)}), Hole("BH2", 50, 101, 10, {}),
                                                 Hole("BH3", 90, 102, 10, {Fill(0, 2)})}, 1},
      {"layers without thickness", {Hole("BH1", 10, 100, 0, {Fill(0, 0), Clay(0, 0)}),
                                    Hole("BH2", 50, 100, 0, {Fill(2, 2), Clay(2, 2)})}, 2},
      {"empty and blank names", {Hole("BH1", 10, 100, 10, {{"", 0, 2}, {" ", 2, 5}}),
                                 Hole("BH2", 50, 100, 10, {{"", 0, 2}, {" ", 2, 5}})}, 2},
      {"missing bottoms and depths", {Hole("BH1", 10, 100, 0, {Fill(0, 0), Clay(2, 0)}),
                                      Hole("BH2", 50, 100, 0, {Fill(0, 0), Clay(3, 0)})}, 2},
      {"boreholes at the same distance", {Hole("BH1", 50, 100, 10, {Fill(0, 2), Clay(2, 10)}),
                                          Hole("BH2", 50, 104, 10, {Fill(0, 3), Clay(3, 10)}),
                                          Hole("BH3", 50, 98, 10, {Clay(0, 10)})}, 2},
      {"unsorted distances", {Hole("BH3", 90, 100, 10, {Fill(0, 2), Clay(2, 10)}),
                              Hole("BH1", 10, 100, 10, {Fill(0, 2), Clay(2, 10)}),
                              Hole("BH2", 50, 100, 10, {Fill(0, 2), Clay(2, 10)})}, 2},
      {"boreholes outside the section area", {Hole("BH1", -10, 100, 10, {Fill(0, 2)}),
                                              Hole("BH2", 150, 100, 10, {Clay(0, 2)})}, 2},
      {"layers in reverse order", {Hole("BH1", 10, 100, 10, {Clay(5, 8), Fill(0, 5)}),
                                   Hole("BH2", 50, 100, 10, {Fill(0, 2), Clay(2, 8)})}, 2},
      // No log puts the middle one's peat and sand below the clay the
      // shallow holes ended in: they do not run on beneath them but pinch
      // out at their bases, and the fill and clay of each outer hole pinch
      // out at the middle one's top.
      {"nothing links between neighbours", {Hole("BH1", 10, 100, 10, {Fill(0, 2), Clay(2, 4)}),
                                            Hole("BH2", 50, 100, 10, {Peat(0, 9), Sand(9, 30)}),
                                            Hole("BH3", 90, 100, 10, {Fill(0, 2), Clay(2, 4)})}, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QStringList boxes;
    const auto strata = Generate(c.holes, 0, 100, 120, 50, &boxes);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
    // The extra one is the ground surface, which is expected even when there are no boreholes at
    // all. A wrong count ends the whole test, so the cases after it do not run.
    ASSERT_EQ(int(strata.size()), c.strata + 1);
    EXPECT_EQ(strata.back().StrataName, "Ground Surface");
    for (const StrataStruct& s : strata)
      for (const TBoundary* line : {&s.Segments[0].Top, &s.Segments[0].Bottom})
        for (const MyPoint& p : line->Points) {
          // Boreholes at the same distance leave no width to divide a slope by, which would show
          // here as an infinity or a NaN.
          EXPECT_TRUE(std::isfinite(p.X) && std::isfinite(p.Y)) << s.StrataName.toStdString();
        }
  }
}

TEST(JoinerSections, AnEmptyStrataTableSwitchesTheNameListOff) {
  // In description mode with an empty project table the look decides: the
  // two layers of different names but equal look and thickness link.
  const std::vector<hole> holes{Hole("BH1", 10, 100, 10, {{"Sandy gravel", 0, 3, 4, kSandColour}}),
                                Hole("BH2", 50, 100, 10, {{"Gravel", 0, 3, 4, kSandColour}})};
  TLayerJoiner j = Joiner(holes, 0, 100, 110, 80);
  j.NameListMode = true;
  j.GenerateStrata();
  // The run itself clears the flag set above, so the mode and the weights are read only after
  // GenerateStrata.
  EXPECT_FALSE(j.NameListMode);
  EXPECT_EQ(j.NameWeight, 30.0f);
  EXPECT_EQ(j.PatternWeight, 25.0f);
  // One linked layer and the ground surface; unlinked, the two logged layers would give two
  // strata.
  ASSERT_EQ(j.NewStrata.size(), 2u);
  // Two edges and two boreholes: the line runs through both holes.
  EXPECT_EQ(j.NewStrata[0].Segments[0].Top.Points.size(), 4u);
}

// The logged sand carries a look unlike the table's in every field, so each check shows which of
// the two was taken. The gravel is not in the table and shows the other path.
TEST(JoinerSections, DescriptionModeTakesTheProjectsStrata) {
  StrataStruct sand;
  sand.StrataName = "SAND";
  sand.Description = "Fine sand";
  sand.Color1 = 0x010203;
  sand.Color2 = 0x040506;
  sand.Pattern = 12;
  sand.Library = "USCS";
  sand.BP = TVornPen{0x0000FF, 2, 3};
  sand.BBP = TVornPen{0x00FF00, 1, 2};
  sand.UseCurveFit = false;
  sand.MultipleSegments = true;
  const auto strata = Generate({Hole("BH1", 10, 100, 10, {{"Sand", 0, 2, 3, 0x111111, "Lib", 0x222222},
                                                          {"Gravel", 2, 5, 4, 0x333333, "Lib", 0x444444}}),
                                Hole("BH2", 50, 100, 10, {{"sand ", 0, 3}, {"gravel", 3, 5}})},
                               0, 100, 110, 80, nullptr, true, {sand});
  ASSERT_EQ(strata.size(), 3u);
  const StrataStruct& s = strata[0];
  EXPECT_EQ(s.StrataName, "SAND");
  EXPECT_EQ(s.Description, "Fine sand");
  EXPECT_EQ(s.Color1, 0x010203);
  EXPECT_EQ(s.Color2, 0x040506);
  EXPECT_EQ(s.Pattern, 12);
  EXPECT_EQ(s.Library, "USCS");
  EXPECT_EQ(s.BP, sand.BP);
  EXPECT_EQ(s.BBP, sand.BBP);
  EXPECT_FALSE(s.UseCurveFit);
  // Not taken from the table, where it is set to true; the generated stratum has a single segment.
  EXPECT_FALSE(s.MultipleSegments);
  // Linked by name alone, whatever the thickness and look.
  EXPECT_EQ(s.Segments[0].Top.Points.size(), 4u);
  // Without a table entry the name and look come from the first borehole's log. The layer's first
  // colour goes to Color2 and its second to Color1.
  const StrataStruct& g = strata[1];
  EXPECT_EQ(g.StrataName, "Gravel");
  EXPECT_EQ(g.Color1, 0x444444);
  EXPECT_EQ(g.Color2, 0x333333);
  EXPECT_EQ(g.Pattern, 4);
  EXPECT_EQ(g.Library, "Lib");
  EXPECT_TRUE(g.Description.isEmpty());
  EXPECT_EQ(g.Segments[0].Top.Points.size(), 4u);
}

TEST(JoinerSections, LongLogsAreCorrelatedAtABoundedCost) {
  // Three boreholes of 10,000 layers each, eight lithologies repeated: every
  // layer runs through, and a layer is scored only against the neighbour's
  // layers near its own place.
  constexpr int kLayers = 10000;
  // Only names and looks matter here; the loop below replaces the zero depths.
  const Layer looks[] = {Fill(0, 0), Clay(0, 0), Sand(0, 0), Peat(0, 0), Gravel(0, 0),
                         {"Silt", 0, 0, 7, 0x5070A0}, {"Chalk", 0, 0, 10, 0xF0F0F0}, {"Marl", 0, 0, 11, 0x60E0F0}};
  std::vector<hole> holes;
  for (int b = 0; b < 3; ++b) {
    // The depth is not known until the layers are summed, so it is filled in after the loop.
    hole h = Hole(QStringLiteral("BH%1").arg(b + 1), 100.0 * (b + 1), 100.0 + b, 0, {});
    double depth = 0.0;
    for (int k = 0; k < kLayers; ++k) {
      Layer l = looks[k % 8];
      l.top = depth;
      // Thicknesses stay between 0.2 and 0.8, so no layer vanishes. The last term depends on the
      // borehole, which makes matching layers differ a little, by at most 0.1. With a mean of 0.5
      // a log is about 5000 deep, which the section bottom of -6000 leaves room for.
      depth += 0.5 + 0.25 * std::sin(0.7 * k) + 0.05 * std::sin(b + k);
      l.bottom = depth;
      h.LogLayers.push_back(LogLayer(l));
    }
    h.Depth = depth;
    holes.push_back(std::move(h));
  }
  ErrorBoxes boxes;
  TLayerJoiner j = Joiner(std::move(holes), 0, 400, 110, -6000);
  j.GenerateStrata();
  EXPECT_TRUE(boxes.texts.isEmpty());
  // One stratum for each layer and the ground surface: any layer that failed to link would raise
  // the count.
  ASSERT_EQ(j.NewStrata.size(), std::size_t(kLayers) + 1);
  for (int k = 0; k < kLayers; ++k) {
    const TFullBoundary& g = j.NewStrata[std::size_t(k)].Segments[0];
    // Two edges and three boreholes. An ASSERT, because the points are indexed next.
    ASSERT_EQ(g.Top.Points.size(), 5u) << k;
    ASSERT_EQ(g.Bottom.Points.size(), 5u) << k;
    for (int b = 0; b < 3; ++b) {
      // The left edge holds point 0, so borehole b is found at b + 1.
      EXPECT_EQ(g.Top.Points[std::size_t(b) + 1].BoreholeIndex, b);
      // Lithologies repeat every eight layers, so layer 0 could also be matched with the fill at
      // layer 8. The index proves that each layer was joined to its counterpart and not to a
      // repeat.
      EXPECT_EQ(g.Top.Points[std::size_t(b) + 1].LayerIndex, k);
    }
  }
  // The last borehole is left out, having no neighbour to its right. The limit is the window on
  // both sides of a layer's place plus the place itself; scoring every pair would take 10,000 x
  // 10,000 comparisons between two holes.
  for (int b = 0; b < 2; ++b)
    for (const TLayerJoiner::BHData& layer : j.Boreholes[std::size_t(b)].Layers)
      ASSERT_LE(layer.Candidates.size(), std::size_t(2 * TLayerJoiner::kCandidateWindow + 1));
}
