// Finishing generated strata: continuing them toward an edge, lenses, the
// outer points of top lines, slopes at the edges, crossing lines and the
// ground surface.
#include "JoinerTestSupport.h"

using namespace joinertest;

namespace {

// The reference goes stale when NewStrata is assigned anew or grows, so fetch it after the strata
// are in place.
TFullBoundary& Seg0(TLayerJoiner& j, std::size_t s) { return j.NewStrata[s].Segments[0]; }

} // namespace

// ---- branches and continuing a stratum --------------------------------------

TEST(JoinerBranches, TheFirstLineThroughThePointGivesTheBranch) {
  TLayerJoiner j;
  // Both One and Two hold (10, 5), and One wins because it comes first. Self holds none of the
  // points looked up, so it cannot influence the table below.
  j.NewStrata = {Stratum("Self", {{10, 50}, {20, 50}}, {{10, 40}}),
                 Stratum("One", {{0, 1}, {10, 1}}, {{0, 9}, {10, 5}, {20, 6}, {30, 7}}),
                 Stratum("Two", {{0, 2}, {10, 5}, {40, 8}}, {{10, 5}, {20, 1}})};
  struct Case {
    const char* what;
    char side;
    MyPoint point;
    XY branch;
  } cases[] = {
      {"right: beyond the match on the first stratum's bottom line", 1, Pt(10, 5), {{20, 6}, {30, 7}}},
      {"left: up to the match", 0, Pt(10, 5), {{0, 9}}},
      {"a match at the end of a line ends the search", 1, Pt(30, 7), {}},
      {"a match at the start, to the left", 0, Pt(0, 9), {}},
      {"no line holds the point", 1, Pt(10, 5.000001), {}},
  };
  // A branch leaves out the matched point itself. To the right of (10, 5) on One's bottom line lie
  // (20, 6) and (30, 7); to the left only (0, 9). The last row is off by 0.000001 and must find
  // nothing, so points have to agree more closely than that.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(SameLine(j.GetExtendBranch(" Self ", c.side, c.point), c.branch));
  }
  // A stratum's own name is skipped, a top line is searched before the
  // bottom line of the same stratum.
  EXPECT_TRUE(SameLine(j.GetExtendBranch("One", 1, Pt(10, 5)), {{40, 8}}));
  TLayerJoiner none;
  EXPECT_TRUE(none.GetExtendBranch("x", 1, Pt(0, 0)).empty());
}

TEST(JoinerEditLayer, TheWorkedExampleOnTheLeft) {
  struct Case {
    const char* what;
    XY top;
    XY expectedTop;
  } cases[] = {
      {"rising top: pinched on the bottom line", {{100, 4}, {200, 14}},
       {{0, 3}, {81.818181, 2.181818}, {100, 4}, {200, 14}}},
      {"falling top: follows the bottom branch", {{100, 14}, {200, 4}}, {{0, 3}, {100, 14}, {200, 4}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ErrorBoxes boxes;
    TLayerJoiner j;
    j.WorldBottom = -20.0f;
    j.NewStrata = {Stratum("Neighbour", {{0, 3}, {100, 2}}, {}), Stratum("Self", c.top, {{100, 2}, {200, 8}})};
    j.EditLayer("Self", 0, &Seg0(j, 1));
    EXPECT_TRUE(SameLine(Seg0(j, 1).Bottom.Points, {{0, 3}, {100, 2}, {200, 8}}));
    EXPECT_TRUE(SameLine(Seg0(j, 1).Top.Points, c.expectedTop, 1e-4));
    EXPECT_TRUE(boxes.texts.isEmpty());
  }
  // The pinch point carries no borehole and no snap data.
  TLayerJoiner j;
  j.WorldBottom = -20.0f;
  j.NewStrata = {Stratum("Neighbour", {{0, 3}, {100, 2}}, {}), Stratum("Self", {{100, 4}, {200, 14}}, {{100, 2}, {200, 8}})};
  // Marking the neighbour's points with borehole 0 lets the checks tell a copied branch point,
  // which keeps its 0, from the newly computed pinch point, which gets -1.
  for (auto& p : Seg0(j, 0).Top.Points) p.BoreholeIndex = 0;
  j.EditLayer_Left("Self", &Seg0(j, 1));
  const MyPoint& pinch = Seg0(j, 1).Top.Points[1];
  EXPECT_EQ(pinch.BoreholeIndex, -1);
  EXPECT_FALSE(pinch.Snapped);
  EXPECT_EQ(Seg0(j, 1).Top.Points[0].BoreholeIndex, 0);  // copied whole
}

// Each row depends on which of Self's end points occur in a neighbour's line: the top end, the
// bottom end, both or neither. That choice and the slope of Self's end piece decide whether a line
// follows a branch, meets the other line or stays as it is.
TEST(JoinerEditLayer, CasesOnBothSides) {
  // Self's lines end at (100, 10) / (100, 5) on the left and at
  // (200, 10) / (200, 5) on the right; the neighbours offer branches.
  struct Case {
    // Side 0 edits the left end and side 1 the right end; the opposite end of both lines must come
    // through unchanged.
    const char* what;
    char side;
    std::vector<StrataStruct> others;
    XY top;
    XY bottom;
    XY expectedTop;
    XY expectedBottom;
  } cases[] = {
      {"no branch: unchanged", 0, {}, {{100, 10}, {200, 10}}, {{100, 5}, {200, 5}}, {{100, 10}, {200, 10}},
       {{100, 5}, {200, 5}}},
      // Both branches: the stratum pinches out, both lines along the top
      // branch; it never runs on over the ground between the branches.
      {"both branches, left", 0, {Stratum("N", {{0, 12}, {100, 10}}, {{0, 4}, {100, 5}})}, {{100, 10}, {200, 10}},
       {{100, 5}, {200, 5}}, {{0, 12}, {100, 10}, {200, 10}}, {{0, 12}, {100, 5}, {200, 5}}},
      {"both branches, right", 1, {Stratum("N", {{200, 10}, {300, 12}}, {{200, 5}, {300, 4}})}, {{100, 10}, {200, 10}},
       {{100, 5}, {200, 5}}, {{100, 10}, {200, 10}, {300, 12}}, {{100, 5}, {200, 5}, {300, 12}}},
      {"single-point top follows the bottom branch, right", 1, {Stratum("N", {}, {{200, 5}, {300, 4}})}, {{200, 10}},
       {{100, 5}, {200, 5}}, {{200, 10}, {300, 4}}, {{100, 5}, {200, 5}, {300, 4}}},
      {"level top follows the bottom branch, left", 0, {Stratum("N", {}, {{0, 4}, {100, 5}})}, {{100, 10}, {200, 10}},
       {{100, 5}, {200, 5}}, {{0, 4}, {100, 10}, {200, 10}}, {{0, 4}, {100, 5}, {200, 5}}},
      // Only a top branch; the bottom falls toward the edge, so its end
      // piece prolonged upward meets the top line, which stays unextended.
      {"bottom closes on the top line, right", 1, {Stratum("N", {{250, 10}, {300, 10}}, {})},
       {{100, 10}, {250, 10}}, {{100, 2}, {200, 8}}, {{100, 10}, {250, 10}},
       {{100, 2}, {200, 8}, {200 + 2.0 / 0.06000000238418579, 10}, {250, 10}}},
      // Only a top branch and a level bottom: both lines follow the branch.
      {"level bottom: both follow the top branch, left", 0, {Stratum("N", {{0, 12}, {100, 10}}, {})},
       {{100, 10}, {200, 10}}, {{100, 5}, {200, 5}}, {{0, 12}, {100, 10}, {200, 10}}, {{0, 12}, {100, 5}, {200, 5}}},
  };
  // For the row that closes on the top line, the bottom rises 6 over 100 units. From (200, 8) it
  // needs 2 more to reach the top at y = 10, so it meets it at about x = 233.33 and then runs
  // along it to (250, 10). The long divisor in the table is 0.06 in single precision, the
  // precision the slope is expected to have.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ErrorBoxes boxes;
    TLayerJoiner j;
    j.WorldTop = 50.0f;
    j.WorldBottom = -50.0f;
    j.NewStrata = c.others;
    // Self is appended last and its reference taken only afterwards, since growing the vector may
    // move the strata. Coming last also means that the neighbours are met first in the list.
    j.NewStrata.push_back(Stratum("Self", c.top, c.bottom));
    TFullBoundary& self = j.NewStrata.back().Segments[0];
    j.EditLayer("Self", c.side, &self);
    EXPECT_TRUE(SameLine(self.Top.Points, c.expectedTop, 1e-3));
    EXPECT_TRUE(SameLine(self.Bottom.Points, c.expectedBottom, 1e-3));
    EXPECT_TRUE(boxes.texts.isEmpty());
  }
}

// The neighbour passes through Self's end points on both sides, so branches are on offer wherever
// Self does have a point. The three calls run in sequence on the same stratum, each taking what
// the one before left behind.
TEST(JoinerEditLayer, EmptyLinesAreLeftAlone) {
  // A stratum whose top line, bottom line or both have no points: nothing
  // is read past the ends of its lines.
  struct Case {
    const char* what;
    XY top;
    XY bottom;
  } cases[] = {
      {"no points at all", {}, {}},
      {"no top points", {}, {{100, 5}, {200, 5}}},
      {"no bottom points", {{100, 10}, {200, 10}}, {}},
  };
  for (const Case& c : cases) {
    for (char side : {0, 1}) {
      SCOPED_TRACE(c.what + std::string(side ? ", right" : ", left"));
      ErrorBoxes boxes;
      TLayerJoiner j;
      // Gives AdjustTopBoundaryEdges a first and a last borehole to work with, so that it meets
      // the empty top line with boreholes present.
      j.Boreholes.resize(2);
      j.NewStrata = {Stratum("N", {{0, 12}, {100, 10}, {200, 10}, {300, 12}}, {{0, 4}, {100, 5}, {200, 5}, {300, 4}}),
                     Stratum("Self", c.top, c.bottom)};
      j.EditLayer("Self", side, &Seg0(j, 1));
      j.AdjustTopBoundaryEdges("Self", &Seg0(j, 1).Top.Points);
      j.ConvertLayerToLense("Self", &Seg0(j, 1));
      // This holds even for the row that starts with bottom points, because turning a layer into a
      // lens moves the bottom line into the top line and empties it.
      EXPECT_TRUE(Seg0(j, 1).Bottom.Points.empty());
      EXPECT_TRUE(boxes.texts.isEmpty());
    }
  }
}

// ---- lenses and shared edge points ----------------------------------------

TEST(JoinerLenses, TheWorkedExample) {
  // The outline runs along the top from left to right and back along the bottom. The bottom ends
  // (100, 12) and (200, 11) lie on Above's top line, whose next points outward, (0, 10) and (300,
  // 9), become the tips. The left tip stands both first and last, which closes the ring.
  ErrorBoxes boxes;
  TLayerJoiner j;
  j.NewStrata = {Stratum("Above", {{0, 10}, {100, 12}, {200, 11}, {300, 9}}, {}),
                 Stratum("Lens", {{100, 15}, {200, 14}}, {{100, 12}, {200, 11}})};
  j.ConvertLayerToLense("Lens", &Seg0(j, 1));
  EXPECT_TRUE(
      SameLine(Seg0(j, 1).Top.Points, {{0, 10}, {100, 15}, {200, 14}, {300, 9}, {200, 11}, {100, 12}, {0, 10}}));
  EXPECT_TRUE(Seg0(j, 1).Bottom.Points.empty());

  // Without neighbours: the top line followed by the bottom line reversed.
  TLayerJoiner alone;
  // With no tips to add, the first point is not repeated at the end, so the ring is left open
  // here.
  alone.NewStrata = {Stratum("Lens", {{100, 15}, {200, 14}}, {{100, 12}, {200, 11}})};
  alone.ConvertLayerToLense("Lens", &alone.NewStrata[0].Segments[0]);
  EXPECT_TRUE(SameLine(alone.NewStrata[0].Segments[0].Top.Points, {{100, 15}, {200, 14}, {200, 11}, {100, 12}}));
  EXPECT_TRUE(boxes.texts.isEmpty());
}

// The flag picks the neighbour on the right when true and on the left when false, and (-99, -99)
// means that none was found. Self also holds (10, 5), with (5, 5) to its left, yet the first row
// expects (0, 1) from A: the named stratum is passed over. In the second row the point ends A's
// top line, and that match is final although A's bottom line goes on to (20, 6).
TEST(JoinerLenses, NeighbourLookups) {
  TLayerJoiner j;
  j.NewStrata = {Stratum("Self", {{5, 5}, {10, 5}}, {}), Stratum("A", {{0, 1}, {10, 5}}, {{0, 2}, {10, 5}, {20, 6}}),
                 Stratum("B", {{10, 5}, {20, 9}}, {{0, 3}, {10, 5}, {20, 7}})};
  struct Case {
    const char* what;
    MyPoint got;
    double x;
    double y;
  } cases[] = {
      {"top line first", j.GetPoint("Self", false, Pt(10, 5)), 0, 1},
      {"a match without neighbour ends the search", j.GetPoint("Self", true, Pt(10, 5)), -99, -99},
      {"bottom lines only", j.GetBottomPoint("Self", true, Pt(10, 5)), 20, 6},
      {"nowhere", j.GetPoint("Self", true, Pt(11, 5)), -99, -99},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.got.X, c.x);
    EXPECT_EQ(c.got.Y, c.y);
  }
}

TEST(JoinerLenses, TopLinesTakeTheEdgePointsOfTheLineAbove) {
  TLayerJoiner j;
  j.Boreholes.resize(2);
  j.NewStrata = {Stratum("Above", {}, {{0, 7}, {10, 8}, {50, 9}, {60, 11}}),
                 Stratum("Self", {{0, 8}, {10, 8}, {50, 9}, {60, 9}}, {})};
  // The points with borehole indices 0 and 1 are the first and last borehole of the two. Each is
  // looked up in Above, and the point beyond it replaces Self's outer point: next to (10, 8) lies
  // (0, 7), and next to (50, 9) lies (60, 11).
  auto& top = Seg0(j, 1).Top.Points;
  top[1].BoreholeIndex = 0;
  top[2].BoreholeIndex = 1;
  j.AdjustTopBoundaryEdges("Self", &top);
  EXPECT_TRUE(SameLine(top, {{0, 7}, {10, 8}, {50, 9}, {60, 11}}));

  // Not starting at the first borehole: the left point stays.
  TLayerJoiner k;
  // With three boreholes, indices 1 and 2 are the second and the last, so only the right end
  // qualifies for a new point.
  k.Boreholes.resize(3);
  k.NewStrata = j.NewStrata;
  auto& other = Seg0(k, 1).Top.Points;
  // The copied strata already carry the adjusted points, and assigning the line anew also replaces
  // its borehole indices, so both are set again.
  other = Line({{0, 8}, {10, 8}, {50, 9}, {60, 9}});
  other[1].BoreholeIndex = 1;
  other[2].BoreholeIndex = 2;
  k.AdjustTopBoundaryEdges("Self", &other);
  EXPECT_TRUE(SameLine(other, {{0, 8}, {10, 8}, {50, 9}, {60, 11}}));
}

// ---- slopes and closing along the top branch -------------------------------

TEST(JoinerSlopes, EdgePointsContinueTheLine) {
  // An edge point is moved so that it continues the slope of the piece next to it. In the first
  // row dx = 10.5 is cut to 10, giving 6 / 10 = 0.6 and 8 - 0.6 * 10 = 2; the uncut width would
  // give about 2.29. A width of 0.8 is cut to 0, which allows no slope, so that line stays.
  struct Case {
    const char* what;
    int boreholes;
    XY line;
    std::vector<int> indices;
    XY expected;
  } cases[] = {
      {"the worked example: dx cut to 10", 3, {{0, 5}, {10, 8}, {20.5, 14}}, {-99, 0, 1}, {{0, 2}, {10, 8}, {20.5, 14}}},
      {"less than a unit apart", 3, {{0, 5}, {10, 8}, {10.8, 14}}, {-99, 0, 1}, {{0, 5}, {10, 8}, {10.8, 14}}},
      {"two points", 1, {{0, 5}, {10, 8}}, {-99, 0}, {{0, 5}, {10, 8}}},
      {"starting at the second borehole", 3, {{0, 5}, {10, 8}, {20, 14}}, {-99, 1, 2}, {{0, 5}, {10, 8}, {20, 14}}},
      {"level", 2, {{0, 5}, {10, 8}, {20, 8}, {30, 9}}, {-99, 0, 1, -99}, {{0, 5}, {10, 8}, {20, 8}, {30, 9}}},
      {"right edge", 2, {{0, 5}, {10, 8}, {20, 10}, {30, 9}}, {-99, 0, 1, -99}, {{0, 6}, {10, 8}, {20, 10}, {30, 12}}},
      {"one borehole: left first, then right from it", 1, {{0, 5}, {10, 8}, {20, 14}}, {-99, 0, -99},
       {{0, 2}, {10, 8}, {20, 14}}},
  };
  // With one borehole the order of the two ends matters. Left first takes 0.6 from the right piece
  // and sets (0, 2); the right end then takes 0.6 from the new left piece and stays at 14. Right
  // first would take 0.3 from the old left piece and end at 11.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TLayerJoiner j;
    j.Boreholes.resize(std::size_t(c.boreholes));
    TBoundary line;
    line.Points = Line(c.line);
    // Index -99 marks a point that belongs to no borehole. An end is adjusted only when its inner
    // neighbour is the first borehole on the left or the last one on the right.
    for (std::size_t i = 0; i < c.indices.size(); ++i) line.Points[i].BoreholeIndex = c.indices[i];
    j.AddSlopeToBoundaryEdges(line);
    EXPECT_TRUE(SameLine(line.Points, c.expected, 1e-12));
  }
}

TEST(JoinerSlopes, CrossedBoundaries) {
  TLayerJoiner j;
  // The order fixes the expected indices: Short is 0, Self is 1 and Other is 2. At x = 70 Self's
  // own line passes y = 1, inside the first probe, yet the hit has to name Other. PointIndex is
  // the left end of the crossed piece, here point 3 at x = 60.
  j.NewStrata = {Stratum("Short", {}, {{0, 0}, {100, 0}}),
                 Stratum("Self", {}, {{0, -5}, {50, 5}, {100, -5}}),
                 Stratum("Other", {}, {{0, 2}, {20, 2}, {40, 2}, {60, 2}, {80, 2}, {100, 2}})};
  struct Case {
    const char* what;
    MSegment probe;
    bool found;
    int strata;
    int point;
  } cases[] = {
      {"crossing inside piece 3", MakeMSegment(Pt(70, 0), Pt(70, 5)), true, 2, 3},
      {"touching at the probe's end", MakeMSegment(Pt(70, 0), Pt(70, 2)), false, -99, -99},
      {"a line of two points is never found", MakeMSegment(Pt(10, -1), Pt(10, 1)), false, -99, -99},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without a hit both indices are -99, so check Found before using them to reach a point.
    const TLayerJoiner::SBoundaryHit hit = j.GetCrossedBoundary("Self", 1, c.probe);
    EXPECT_EQ(hit.Found, c.found);
    EXPECT_EQ(hit.StrataIndex, c.strata);
    EXPECT_EQ(hit.PointIndex, c.point);
  }
}

// Both of Self's lines receive the same outer points, so the stratum closes toward the edge. If
// the way to the branch crosses another bottom line, that line's points beyond the crossing are
// used in place of the branch.
TEST(JoinerSlopes, ClosingAlongTheTopBranch) {
  struct Case {
    const char* what;
    char side;
    XY branch;
    XY expectedTop;
    XY expectedBottom;
  } cases[] = {
      {"left, nothing crossed", 0, {{0, 14}, {50, 12}}, {{0, 14}, {50, 12}, {100, 10}, {200, 10}},
       {{0, 14}, {50, 12}, {100, 5}, {200, 5}}},
      {"left, another bottom line crossed", 0, {{0, 0}}, {{0, 3}, {100, 10}, {200, 10}}, {{0, 3}, {100, 5}, {200, 5}}},
      {"right, nothing crossed", 1, {{250, 12}, {300, 14}}, {{100, 10}, {200, 10}, {250, 12}, {300, 14}},
       {{100, 5}, {200, 5}, {250, 12}, {300, 14}}},
      {"right, another bottom line crossed in its piece from point 3 to 4", 1, {{260, 0}},
       {{100, 10}, {200, 10}, {250, 3}, {300, 3}}, {{100, 5}, {200, 5}, {250, 3}, {300, 3}}},
      {"side 2", 2, {{0, 14}}, {{100, 10}, {200, 10}}, {{100, 5}, {200, 5}}},
  };
  // On the right, the way from (200, 10) to (260, 0) passes y = 3 at x = 242, between points 3 and
  // 4 of Below, so (250, 3) and (300, 3) are appended. On the left, the way from (100, 10) to (0,
  // 0) passes it at x = 30 in the first piece, which leaves (0, 3). Side 2 is neither end and
  // changes nothing.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TLayerJoiner j;
    j.NewStrata = {Stratum("Below", {}, {{0, 3}, {100, 3}, {150, 3}, {205, 3}, {250, 3}, {300, 3}}),
                   Stratum("Self", {{100, 10}, {200, 10}}, {{100, 5}, {200, 5}})};
    TFullBoundary& self = Seg0(j, 1);
    j.EditBottomBoundary("Self", c.side, Line(c.branch), {}, self);
    EXPECT_TRUE(SameLine(self.Top.Points, c.expectedTop));
    EXPECT_TRUE(SameLine(self.Bottom.Points, c.expectedBottom));
  }
}

// ---- crossing lines ---------------------------------------------------------

TEST(JoinerCrossingLines, BottomLinesEndWhereTheyCross) {
  // The steps are checked separately because the second works on the result of the first. A bottom
  // line that crosses its own top first has its edge points set to those of the top; the second
  // step then adds each of these edge points once more, and the doubled points are expected.
  struct Case {
    const char* what;
    bool last;
    XY top;
    XY bottom;
    XY next;
    XY expectedAfterEnds;  // after AdjustTopandBottomForIntersections
    XY expected;           // then after AdjustStrataForIntersections
  } cases[] = {
      {"a bottom line of one point", true, {{0, 10}, {100, 10}}, {{50, 20}}, {}, {{50, 20}}, {{50, 20}}},
      {"crossing its own top at both ends", false, {{0, 10}, {50, 10}, {100, 10}}, {{0, 12}, {20, 8}, {80, 8}, {100, 12}},
       {}, {{0, 10}, {20, 8}, {80, 8}, {100, 10}}, {{0, 10}, {0, 10}, {20, 8}, {80, 8}, {100, 10}, {100, 10}}},
      {"crossing the next top line on the left", false, {{0, 10}, {100, 10}}, {{0, 4}, {50, 6}, {100, 6}},
       {{0, 6}, {50, 2}, {100, 2}}, {{0, 4}, {50, 6}, {100, 6}},
       {{0, 6}, {16.6666667, 4.6666667}, {50, 6}, {100, 6}}},
      {"the last stratum dips below the floor", true, {{0, 10}, {100, 10}}, {{0, 5}, {50, 5}, {100, -15}}, {},
       {{0, 5}, {50, 5}, {100, -15}}, {{0, 5}, {50, 5}, {75, -5}, {100, -5}}},
      {"another stratum may dip below the floor", false, {{0, 10}, {100, 10}}, {{0, 5}, {50, 5}, {100, -15}}, {},
       {{0, 5}, {50, 5}, {100, -15}}, {{0, 5}, {50, 5}, {100, -15}}},
      {"identical pieces", false, {{0, 10}, {50, 10}}, {{0, 10}, {50, 10}}, {}, {{0, 10}, {50, 10}},
       {{0, 10}, {50, 10}}},
      // A lens whose tips lie on the bottom line at the outer boreholes only
      // touches its end pieces: the bottom line keeps its edge points.
      {"a lens touching the inner ends of both end pieces", false, {{0, 10}, {20, 10}, {80, 10}, {100, 10}},
       {{0, 6}, {20, 5}, {80, 5}, {100, 4}}, {{20, 5}, {50, 6}, {80, 5}, {50, 1}, {20, 5}},
       {{0, 6}, {20, 5}, {80, 5}, {100, 4}}, {{0, 6}, {20, 5}, {80, 5}, {100, 4}}},
      {"a next top line that begins and ends at the outer boreholes", false, {{0, 10}, {20, 10}, {80, 10}, {100, 10}},
       {{0, 6}, {20, 5}, {80, 5}, {100, 4}}, {{20, 5}, {50, 3}, {80, 5}},
       {{0, 6}, {20, 5}, {80, 5}, {100, 4}}, {{0, 6}, {20, 5}, {80, 5}, {100, 4}}},
  };
  // On the left, the bottom 4 + 0.04 * x meets the next top 6 - 0.08 * x at x = 2 / 0.12 = 16.667,
  // y = 4.667; outside that point it takes the next line's edge point (0, 6). For the floor at -5,
  // the piece falling from (50, 5) to (100, -15) drops 0.4 per unit, reaches -5 at x = 75 and runs
  // level from there.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ErrorBoxes boxes;
    TLayerJoiner j;
    j.WorldLeft = 0.0f;
    j.WorldRight = 100.0f;
    j.WorldBottom = -5.0f;
    j.NewStrata = {Stratum("Self", c.top, c.bottom), Stratum("Next", c.next, {})};
    // Dropping Next makes Self, at index 0, the last stratum, and only the last one is held above
    // WorldBottom.
    if (c.last) j.NewStrata.pop_back();
    TFullBoundary& self = Seg0(j, 0);
    j.AdjustTopandBottomForIntersections(self.Top.Points, self.Bottom.Points);
    EXPECT_TRUE(SameLine(self.Bottom.Points, c.expectedAfterEnds, 1e-6));
    TLayerJoiner::MLine next = Line(c.next);
    j.AdjustStrataForIntersections(0, self.Top.Points, self.Bottom.Points, next);
    EXPECT_TRUE(SameLine(self.Bottom.Points, c.expected, 1e-5));
    EXPECT_TRUE(boxes.texts.isEmpty());
  }
}

// ---- ground surface ---------------------------------------------------------

TEST(JoinerGroundSurface, AlongTheTopsOfTheBoreholes) {
  struct Case {
    const char* what;
    std::vector<std::pair<float, float>> boreholes;  // X, elevation
    float right;
    XY expected;
  } cases[] = {
      {"no boreholes", {}, 100, {}},
      {"one borehole: level", {{40, 102.5f}}, 100, {{0, 102.5}, {40, 102.5}, {100, 102.5}}},
      {"two boreholes: sloped ends", {{10, 100}, {30, 104}}, 50, {{0, 98}, {10, 100}, {30, 104}, {50, 108}}},
  };
  // With two boreholes the slope is 4 / 20 = 0.2, so the ends lie at 100 - 0.2 * 10 = 98 and 104 +
  // 0.2 * 20 = 108. One borehole gives no slope, and its elevation is carried level to both edges.
  // The elevations used are exact in single precision, which is what allows the tight tolerance of
  // 1e-12.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TLayerJoiner j;
    j.WorldLeft = 0.0f;
    j.WorldRight = c.right;
    for (const auto& [x, elevation] : c.boreholes) {
      TLayerJoiner::Borehole b;
      b.X = x;
      b.Elevation = elevation;
      j.Boreholes.push_back(b);
    }
    // A stratum of the same name is already there, to show that CreateGroundSurface appends
    // without looking for one.
    j.NewStrata = {Stratum("Ground Surface", {{0, 1}}, {{0, 0}})};
    j.CreateGroundSurface();
    ASSERT_EQ(j.NewStrata.size(), 2u);  // a second one all the same
    const StrataStruct& g = j.NewStrata.back();
    EXPECT_EQ(g.StrataName, "Ground Surface");
    EXPECT_EQ(g.Description, "Ground Surface of the Cross Section");
    EXPECT_EQ(g.StrataType, StrataStruct::GroundSurface);
    EXPECT_EQ(g.Library, "Common");
    EXPECT_EQ(g.Color1, 0);
    EXPECT_EQ(g.Color2, 0);
    EXPECT_EQ(g.BP, (TVornPen{0, 0, 2}));
    EXPECT_EQ(g.BBP, (TVornPen{0, 0, 2}));
    // The surface is made even without boreholes, as one segment whose bottom line is then empty.
    // The top line stays empty in every row; the surface itself is held in the bottom line.
    ASSERT_EQ(g.Segments.size(), 1u);
    EXPECT_TRUE(g.Segments[0].Top.Points.empty());
    EXPECT_TRUE(SameLine(g.Segments[0].Bottom.Points, c.expected, 1e-12));
    // Points on the world's left and right edges belong to no borehole. The exact comparison works
    // because the limits used here are whole numbers, and no borehole in the table stands on an
    // edge.
    for (const MyPoint& p : g.Segments[0].Bottom.Points)
      if (p.X == 0.0 || p.X == double(c.right)) EXPECT_EQ(p.BoreholeIndex, -99);
  }
}
