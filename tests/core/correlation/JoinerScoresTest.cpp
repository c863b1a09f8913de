// Scores of one layer against the layers of the next borehole, and which
// layer of the next borehole a layer is linked to.
#include "JoinerTestSupport.h"

using namespace joinertest;

namespace {

// Builds a bare layer that starts at depth 0. Two layers made with the defaults share colour,
// pattern and library, so their scores can differ only through name and thickness. Link and
// Stratum are left as the type sets them.
TLayerJoiner::BHData Data(const QString& name, float thickness, TColor background = 0xFFFFFF, int pattern = 1,
                          const QString& library = QStringLiteral("USCS")) {
  TLayerJoiner::BHData d;
  d.Name = name;
  d.Top = 0.0f;
  // Bottom must equal Top plus Thickness, since tests use the depths and the thickness separately.
  // A test that moves the layer down has to set both depths itself.
  d.Bottom = thickness;
  d.Thickness = thickness;
  d.BGColor = background;
  d.Pattern = pattern;
  d.Library = library;
  return d;
}

} // namespace

// Pins each criterion by itself, before any weighting. The thickness rows fit 1 - 2 * |a - b| /
// larger: 2 against 3 gives 1 - 2/3 = 0.33, and 2 against 4 gives 0. Two zero thicknesses score 0,
// not 1. Colour multiplies the three channel scores, so red against yellow is 0 because green
// differs completely. Name similarity is the share of the first name's words found inside the
// second, which makes it one-sided: SANDY CLAY against CLAY is 0.5, the reverse 1.
TEST(JoinerScores, TheFourCriteria) {
  const TLayerJoiner j;
  struct Case {
    const char* what;
    // The list criteria return one score per neighbour layer. Each row passes a single layer, so
    // element 0 is the whole answer.
    float got;
    float expected;
  } cases[] = {
      {"thickness 2 against 3", j.ThicknessSimilarity(2.0f, {Data("", 3.0f)})[0], 0.33333334f},
      {"thickness 2 against 4: half the larger", j.ThicknessSimilarity(2.0f, {Data("", 4.0f)})[0], 0.0f},
      {"thickness 3 against 3", j.ThicknessSimilarity(3.0f, {Data("", 3.0f)})[0], 1.0f},
      {"two layers without thickness", j.ThicknessSimilarity(0.0f, {Data("", 0.0f)})[0], 0.0f},
      {"red against yellow", j.ColorSimilarity(plat::RGB(255, 0, 0), {Data("", 1, plat::RGB(255, 255, 0))})[0], 0.0f},
      {"grey 128 against 127",
       j.ColorSimilarity(plat::RGB(128, 128, 128), {Data("", 1, plat::RGB(127, 127, 127))})[0],
       (1.0f - std::fabs(128.0f / 255.0f - 127.0f / 255.0f)) * (1.0f - std::fabs(128.0f / 255.0f - 127.0f / 255.0f)) *
           (1.0f - std::fabs(128.0f / 255.0f - 127.0f / 255.0f))},
      {"Silty Clay against silty clay", TLayerJoiner::NameSimilarity("Silty Clay", "silty clay"), 1.0f},
      {"SANDY CLAY against CLAY", TLayerJoiner::NameSimilarity("SANDY CLAY", "CLAY"), 0.5f},
      {"CLAY against SANDY CLAY", TLayerJoiner::NameSimilarity("CLAY", "SANDY CLAY"), 1.0f},
      {"Sand - Clay against clay: four words", TLayerJoiner::NameSimilarity("Sand - Clay", "clay"), 0.25f},
      {"six separators", TLayerJoiner::NameSimilarity("a b c d e f g", "a b c d e f"), 0.0f},
      {"six separators, equal names", TLayerJoiner::NameSimilarity("a b c d e f g", "A B C D E F G"), 1.0f},
      {"five separators", TLayerJoiner::NameSimilarity("a b c d e f", "abcdef"), 1.0f},
      {"empty against empty", TLayerJoiner::NameSimilarity("", ""), 1.0f},
      {"empty against a name", TLayerJoiner::NameSimilarity("", "Sand"), 0.0f},
      {"trailing blank", TLayerJoiner::NameSimilarity("Sand ", "Sand"), 0.5f},
      {"a word found inside a word", TLayerJoiner::NameSimilarity("CLAY", "CLAYEY SAND"), 1.0f},
      {"name list: trailing blank", j.NameListSimilarities("SAND", {Data("Sand ", 1)})[0], 1.0f},
      {"name list: a longer name", j.NameListSimilarities("SAND", {Data("Sandstone", 1)})[0], 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The comparison is exact, without tolerance. Regrouping the float arithmetic in a criterion
    // can change the last bit and fail a row such as the grey one, whose expected value is spelled
    // out as a product of three equal factors.
    EXPECT_EQ(c.got, c.expected);
  }
  EXPECT_EQ(TLayerJoiner::ChannelSimilarity(7, 7), 1.0f);
  // Equality needs both the pattern code and the library to agree, and the library is compared
  // with case: "uscs" fails against "USCS" although the code 12 is the same. The answers come in
  // the order of the layers passed.
  EXPECT_EQ(j.PatternEquality(12, "USCS", {Data("", 1, 0, 12, "uscs"), Data("", 1, 0, 12, "USCS"),
                                            Data("", 1, 0, 11, "USCS")}),
            (std::vector<bool>{false, true, false}));
}

TEST(JoinerScores, SystemColoursAreResolvedOnTheLayerSideOnly) {
  const TLayerJoiner j;
  // Converting to QColor and back turns the symbolic colour into a plain one, so the test holds
  // whatever window colour the desktop uses.
  const TColor window = plat::FromQColor(plat::ToQColor(clWindow));
  EXPECT_EQ(j.ColorSimilarity(clWindow, {Data("", 1, window)})[0], 1.0f);
}

// The expected totals reveal the weighting. With everything equal but thickness 2 against 3, the
// score is 86.67, so two thirds of the thickness share cost 13.33 and that share is 20 of 100.
// With only thickness in common, a third of 20 leaves 6.67. In name list mode the trimmed name,
// compared without case, decides alone: 100 or 0.
TEST(JoinerScores, WeightedScoresAndCandidates) {
  struct Case {
    const char* what;
    bool nameList;
    TLayerJoiner::BHData a;
    TLayerJoiner::BHData b;
    float expected;
  } cases[] = {
      {"same name, thickness 2 and 3, same look", false, Data("Sand", 2, 0xFF, 7), Data("SAND", 3, 0xFF, 7), 86.67f},
      {"different name, colour and pattern", false, Data("Sand", 2, plat::RGB(255, 0, 0), 7),
       Data("Clay", 3, plat::RGB(255, 255, 0), 8), 6.67f},
      {"name list, same trimmed name", true, Data(" sand", 2, 0, 1), Data("SAND ", 9, 0xFF, 4), 100.0f},
      {"name list, other name", true, Data("Sand", 2), Data("Sandy", 2), 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TLayerJoiner j;
    j.NameListMode = c.nameList;
    j.ProjectStrata.resize(1);
    j.GenerateStrata();  // sets the weights
    std::vector<TLayerJoiner::BHData> layers{c.a};
    // Scores are written into the first list, one per layer of the second. The weights must be set
    // by then, which is why GenerateStrata runs first even though this joiner has no boreholes.
    j.MatchNeighbourLayers(layers, {c.b});
    ASSERT_EQ(layers[0].Scores.size(), 1u);
    // The expected values are rounded to two decimals, so the tolerance is half of the last digit:
    // 86.6667 passes for 86.67.
    EXPECT_NEAR(layers[0].Scores[0], c.expected, 0.005);
    // Name list mode skips the thickness criterion, which leaves its score list empty instead of
    // filled with zeros.
    EXPECT_EQ(layers[0].ThicknessScores.size(), c.nameList ? 0u : 1u);
  }
  // Candidates: highest score first, equal scores in layer order.
  TLayerJoiner j;
  j.GenerateStrata();
  std::vector<TLayerJoiner::BHData> layers{Data("Sand", 2)};
  // Both Sands match fully and tie, and Clay and Peat tie below them because neither name nor
  // thickness fits. The order 1, 3, 0, 2 therefore also checks that ties keep the order of the
  // layers.
  j.MatchNeighbourLayers(layers, {Data("Clay", 5), Data("Sand", 2), Data("Peat", 5), Data("Sand", 2)});
  std::vector<int> order;
  for (const auto& m : layers[0].Candidates) order.push_back(m.Index);
  EXPECT_EQ(order, (std::vector<int>{1, 3, 0, 2}));
}

// Calls AddNextPoint directly with links set by hand, so only the claiming rules are tested. A
// link counts when its score is above 50, and a layer already claimed goes to a later claimant
// whose score is at least as high.
TEST(JoinerMatching, ClaimsOfTheNextBoreholesLayers) {
  // Two layers of borehole 0 (strata 0 and 1) whose links to borehole 1
  // are given; which stratum each layer of borehole 1 ends with.
  struct Claim {
    // Index of the wanted layer in borehole 1. The last case keeps index 0 although that borehole
    // has no layers, so the index must not be followed blindly.
    int k;
    float score;
  };
  struct Case {
    const char* what;
    Claim first;   // link of layer 0
    Claim second;  // link of layer 1
    int nextLayers;
    std::vector<int> claimedBy;       // Stratum of each layer of borehole 1
    // Each stratum starts with one point per boundary, so 2 means the link was followed and 1 that
    // it was refused. A stratum that loses its layer afterwards keeps the point it got: 70 then 80
    // gives 2 and 2.
    std::vector<std::size_t> points;  // points of strata 0 and 1
  } cases[] = {
      {"80 then 70: the first keeps it", {1, 80}, {1, 70}, 3, {-1, 0, -1}, {2, 1}},
      {"70 then 80: the second takes it over", {1, 70}, {1, 80}, 3, {-1, 1, -1}, {2, 2}},
      {"equal scores: the later claimant", {1, 75}, {1, 75}, 3, {-1, 1, -1}, {2, 2}},
      {"three positions away: the order of the layers decides, not the distance", {3, 95}, {0, 10}, 4,
       {-1, -1, -1, 0}, {2, 1}},
      {"two positions away", {2, 60}, {0, 10}, 4, {-1, -1, 0, -1}, {2, 1}},
      {"score exactly 50", {0, 50.0f}, {1, 50.1f}, 2, {-1, 1}, {1, 2}},
      {"no layers next", {0, 0}, {0, 0}, 0, {}, {1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TLayerJoiner j;
    j.Boreholes.resize(2);
    j.Boreholes[1].X = 50.0f;
    j.Boreholes[1].Elevation = 100.0f;
    for (int k = 0; k < c.nextLayers; ++k) {
      TLayerJoiner::BHData d = Data("L", 1.0f);
      // Layers lie one below the other, each 1 thick: layer 1 runs from elevation 99 to 98.
      d.Top = float(k);
      d.Bottom = float(k + 1);
      j.Boreholes[1].Layers.push_back(d);
    }
    for (const Claim& claim : {c.first, c.second}) {
      TLayerJoiner::BHData d = Data("L", 1.0f);
      d.Link = {claim.k, claim.score};
      j.Boreholes[0].Layers.push_back(d);
    }
    j.NewStrata = {Stratum("A", {{10, 100}}, {{10, 99}}), Stratum("B", {{10, 99}}, {{10, 98}})};
    // The order of these two calls is part of the test: stratum 0 claims first, and with equal
    // scores the second call wins.
    j.AddNextPoint(0, 0, 0);
    j.AddNextPoint(0, 1, 1);
    std::vector<int> claimedBy;
    // A layer that no stratum claimed still has -1 here.
    for (const auto& d : j.Boreholes[1].Layers) claimedBy.push_back(d.Stratum);
    EXPECT_EQ(claimedBy, c.claimedBy);
    EXPECT_EQ(j.NewStrata[0].Segments[0].Top.Points.size(), c.points[0]);
    EXPECT_EQ(j.NewStrata[1].Segments[0].Bottom.Points.size(), c.points[1]);
  }
}

// Follows one link through to the coordinates. Elevation 101.25 less the depths 2.5 and 5.5 gives
// 98.75 and 95.75. All these values are exact in binary, so they can be compared without
// tolerance.
TEST(JoinerMatching, ALinkAddsThePointsOfTheClaimedLayer) {
  TLayerJoiner j;
  j.Boreholes.resize(2);
  j.Boreholes[1].X = 50.5f;
  j.Boreholes[1].Elevation = 101.25f;
  TLayerJoiner::BHData claimed = Data("Sand", 3.0f);
  claimed.Top = 2.5f;
  claimed.Bottom = 5.5f;
  j.Boreholes[1].Layers = {Data("Fill", 2.5f), claimed};
  TLayerJoiner::BHData layer = Data("Sand", 3.0f);
  layer.Link = {1, 90.0f};
  j.Boreholes[0].Layers = {Data("Fill", 1.0f), layer};
  j.NewStrata = {Stratum("Sand", {{10, 100}}, {{10, 97}})};
  j.AddNextPoint(0, 1, 0);
  // These refer to the point lists themselves, not to copies, so they also show the point that
  // ConnectToRightEdge appends below. NewStrata must not be resized in between.
  const auto& top = j.NewStrata[0].Segments[0].Top.Points;
  const auto& bottom = j.NewStrata[0].Segments[0].Bottom.Points;
  ASSERT_EQ(top.size(), 2u);
  EXPECT_EQ(top[1].X, 50.5);
  EXPECT_EQ(top[1].Y, 98.75);
  EXPECT_EQ(bottom[1].Y, 95.75);
  EXPECT_EQ(top[1].BoreholeIndex, 1);
  EXPECT_EQ(top[1].LayerIndex, 1);
  EXPECT_EQ(j.Boreholes[1].Layers[1].Stratum, 0);
  // The score is stored with the claim because a later claimant is measured against it.
  EXPECT_EQ(j.Boreholes[1].Layers[1].StratumScore, 90.0f);

  // The last borehole's layer runs level to the right edge.
  j.WorldRight = 80.0f;
  j.ConnectToRightEdge(1, 1, 0);
  ASSERT_EQ(top.size(), 3u);
  EXPECT_EQ(top[2].X, 80.0);
  EXPECT_EQ(top[2].Y, 98.75);
  EXPECT_EQ(bottom[2].Y, 95.75);
  // The edge point belongs to no borehole and carries a special index, so it can be told from a
  // point at a log.
  EXPECT_EQ(top[2].BoreholeIndex, j.RightEdgeIndex);
}

namespace {

joinertest::Layer L(const QString& name, double top, double bottom) {
  // A look of its own per name.
  static const QStringList names{"Fill", "Clay", "Sand", "Peat", "Topsoil", "Made ground", "Rubble", "Ground Surface"};
  // A name not in the list gets code 0, and all such names would look alike, so new names have to
  // be added above. Eight fit: 8 * 0x1F is 0xF8, while a ninth would carry over into the next
  // colour channel.
  const int code = int(names.indexOf(name)) + 1;
  return {name, top, bottom, code, TColor(0x1F1F1Fu * unsigned(code))};
}

// The links the joiner chooses for the layers of each borehole but the
// last, in the order along the section.
std::vector<std::vector<int>> Links(const TLayerJoiner& j) {
  std::vector<std::vector<int>> links;
  // Written as b + 1 < size because size() - 1 would wrap around to a huge number for an empty
  // section.
  for (std::size_t b = 0; b + 1 < j.Boreholes.size(); ++b) {
    links.emplace_back();
    for (const auto& layer : j.Boreholes[b].Layers) links.back().push_back(layer.Link.Index);
  }
  return links;
}

} // namespace

// Runs the whole joiner and compares the chosen links, which may not cross. In the case of two
// equal choices, the lower sand of BH1 lies at 100 - 4 = 96, exactly where the sand of BH2 begins,
// so the lower pair is linked and the upper one stays at -1.
TEST(JoinerMatching, LinksKeepTheOrderOfTheLayers) {
  struct Case {
    const char* what;
    std::vector<hole> holes;
    // One list for each borehole but the last, one entry per layer: the index of the linked layer
    // in the next borehole, or -1 for none.
    std::vector<std::vector<int>> links;
  } cases[] = {
      {"a look-alike far down does not take the neighbour's place",
       {Hole("BH1", 10, 100, 8, {L("Sand", 0, 1), L("Clay", 1, 3), L("Sand", 3, 8)}),
        Hole("BH2", 50, 100, 8, {L("Sand", 0, 5), L("Clay", 5, 7), L("Sand", 7, 8)})},
       {{0, 1, 2}}},
      {"of two equal choices the one at the nearer elevation",
       {Hole("BH1", 10, 100, 8, {L("Sand", 0, 2), L("Clay", 2, 4), L("Sand", 4, 6), L("Clay", 6, 8)}),
        Hole("BH2", 50, 96, 8, {L("Sand", 0, 2), L("Clay", 2, 4)})},
       {{-1, -1, 0, 1}}},
      {"three more layers at the top of one borehole",
       {Hole("BH1", 10, 100, 8, {L("Fill", 0, 2), L("Clay", 2, 4), L("Sand", 4, 8)}),
        Hole("BH2", 50, 100, 8, {L("Topsoil", 0, 1), L("Made ground", 1, 2), L("Rubble", 2, 3), L("Fill", 3, 5),
                                 L("Clay", 5, 7), L("Sand", 7, 8)}),
        Hole("BH3", 90, 100, 8, {L("Fill", 0, 2), L("Clay", 2, 4), L("Sand", 4, 8)})},
       {{3, 4, 5}, {-1, -1, -1, 0, 1, 2}}},
      {"a layer without a partner",
       {Hole("BH1", 10, 100, 8, {L("Fill", 0, 2), L("Clay", 2, 4), L("Sand", 4, 8)}),
        Hole("BH2", 50, 100, 8, {L("Fill", 0, 2), L("Sand", 2, 8)})},
       {{0, -1, 1}}},
      // A clay missing in the second borehole between two sands: its look
      // and the shift of the links above say which sand is which, however
      // much better a deeper one's thickness would fit.
      {"the look and the shift of the links decide before the thickness",
       {Hole("BH1", 10, 100, 12, {L("Clay", 0, 2.7), L("Sand", 2.7, 5.2), L("Clay", 5.2, 7.1), L("Sand", 7.1, 8.2),
                                  L("Clay", 8.2, 10.4), L("Sand", 10.4, 11.4)}),
        Hole("BH2", 50, 100, 12, {L("Clay", 0, 2.6), L("Sand", 2.6, 5.5), L("Clay", 5.5, 9.7), L("Sand", 9.7, 11)})},
       {{0, 1, 2, -1, -1, 3}}},
      {"a ground surface layer is never linked",
       {Hole("BH1", 10, 100, 8, {L("Ground Surface", 0, 0), L("Fill", 0, 2)}),
        Hole("BH2", 50, 100, 8, {L("Ground Surface", 0, 0), L("Fill", 0, 2)})},
       {{-1, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ErrorBoxes boxes;
    TLayerJoiner j = Joiner(c.holes, 0, 100, 110, 60);
    j.GenerateStrata();
    EXPECT_EQ(Links(j), c.links);
    EXPECT_TRUE(boxes.texts.isEmpty());
  }
}

// When the middle borehole lacks the clay, the clay can be linked straight to the far borehole,
// provided the layers around it touch there. It then pinches out at their contact: 101 - 3 = 98.
// With peat in between there is no such link.
TEST(JoinerMatching, ALayerMissingInTheMiddleIsLinkedAcross) {
  struct Case {
    const char* what;
    hole middle;
    // Counted in the layers of BH3, not of the middle borehole; -1 means no link across, and the
    // pinch value is then not checked.
    int across;    // the far layer the clay is linked to across the middle borehole
    float pinch;   // where it pinches out there
  } cases[] = {
      {"the layers around it touch", Hole("BH2", 50, 101, 12, {L("Fill", 0, 3), L("Sand", 3, 12)}), 1, 98.0f},
      {"another layer lies between them",
       Hole("BH2", 50, 101, 12, {L("Fill", 0, 3), L("Peat", 3, 4), L("Sand", 4, 12)}), -1, 0.0f},
      {"the layer above it is missing too: both pinch out at the top",
       Hole("BH2", 50, 101, 12, {L("Sand", 0, 12)}), 1, 101.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TLayerJoiner j = Joiner({Hole("BH1", 10, 100, 12, {L("Fill", 0, 2), L("Clay", 2, 5), L("Sand", 5, 12)}), c.middle,
                             Hole("BH3", 90, 100, 12, {L("Fill", 0, 2), L("Clay", 2, 4), L("Sand", 4, 12)})},
                            0, 100, 110, 60);
    j.GenerateStrata();
    const TLayerJoiner::BHData& clay = j.Boreholes[0].Layers[1];
    // The direct link stays empty even when the link across is found; the two are kept apart.
    EXPECT_EQ(clay.Link.Index, -1);
    EXPECT_EQ(clay.Across.Index, c.across);
    if (c.across >= 0) {
      // The link across is held to the same limit of 50 as a direct one.
      EXPECT_GT(clay.Across.Score, 50.0f);
      EXPECT_EQ(clay.AcrossPinch, c.pinch);
    }
  }
}

TEST(JoinerMatching, TheLayersAroundAMissingOneShareTheLayerThatHoldsThem) {
  // The sand between the second and third clay is missing in the middle
  // borehole, whose one clay holds both: the third clay takes its lower
  // part, parting in proportion to the two clays' thicknesses on both
  // sides, and the sand pinches out at the parting.
  TLayerJoiner j = Joiner({Hole("BH1", 10, 100, 12, {L("Clay", 0, 2.7), L("Sand", 2.7, 5.2), L("Clay", 5.2, 7.1),
                                                     L("Sand", 7.1, 8.2), L("Clay", 8.2, 10.4), L("Sand", 10.4, 11.4)}),
                           Hole("BH2", 50, 100, 12, {L("Clay", 0, 2.6), L("Sand", 2.6, 5.5), L("Clay", 5.5, 9.7),
                                                     L("Sand", 9.7, 11)}),
                           Hole("BH3", 90, 100, 12, {L("Clay", 0, 2.5), L("Sand", 2.5, 5.0), L("Clay", 5.0, 7.2),
                                                     L("Sand", 7.2, 8.0), L("Clay", 8.0, 10.3), L("Sand", 10.3, 11.4)})},
                          0, 100, 110, 60);
  j.GenerateStrata();
  const auto& first = j.Boreholes[0].Layers;
  const auto& middle = j.Boreholes[1].Layers;
  EXPECT_EQ(first[3].Across.Index, 3);
  EXPECT_EQ(first[4].Across.Index, 4);
  // The middle clay is 9.7 - 5.5 = 4.2 thick. The upper clays measure 1.9 and 2.2, the lower ones
  // 2.2 and 2.3, so the upper part gets 4.1 / 8.6 of it, about 2.0, and the parting lies at about
  // 7.5.
  const float depth = 5.5f + 4.2f * (1.9f + 2.2f) / (1.9f + 2.2f + 2.2f + 2.3f);
  // GenerateStrata changes the borehole's own layer: its bottom moves up from 9.7 to the parting,
  // leaving the rest to the third clay.
  EXPECT_NEAR(middle[2].Bottom, depth, 1e-4);
  EXPECT_NEAR(first[3].AcrossPinch, 100.0f - depth, 1e-4);
  // Equal top and base mean the sand has no thickness at the middle borehole.
  EXPECT_EQ(first[3].AcrossBase, first[3].AcrossPinch);
  EXPECT_NEAR(first[4].AcrossPinch, 100.0f - depth, 1e-4);
  // The third clay keeps a real thickness there, from the parting down to the old bottom of the
  // shared layer, elevation 90.3.
  EXPECT_NEAR(first[4].AcrossBase, 100.0f - 9.7f, 1e-4);
}
