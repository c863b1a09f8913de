/*
 * Checks how borehole logs become cylinders, once as a finished scene and once as single records.
 * The first test builds everything in an off-screen view, finalizes the scene and only then reads
 * its extents. The second calls MakeRecord directly and compares the fields, which needs no view.
 */
#include "BoreholeCylinders.h"
#include "FenceSceneTestSupport.h"

#include <gtest/gtest.h>

using namespace fence3dtest;

namespace {

SLog Hole(const char* number, std::vector<Point_3D> trace) {
  SLog h;
  h.BoreholeNumber = QString::fromUtf8(number);
  h.Trace = std::move(trace);
  return h;
}

} // namespace

TEST(BoreholeCylinders, AShortTraceCostsOnlyItsOwnCylinder) {
  REQUIRE_3D_GL();
  OffscreenView view;
  ASSERT_TRUE(view.made);
  const std::vector<SLog> holes = {
      Hole("BH-1", {{100, 200, 50, 0}, {100, 200, 20, 30}}),
      Hole("BH-2", {{150, 200, 55, 0}}),  // a collar without a bottom
      Hole("BH-3", {}),                   // no trace at all
      Hole("BH-4", {{200, 260, 52, 0}, {203, 262, 40, 12}, {210, 265, 20, 33}}),  // deviated
  };
  BoreholeCylinderStyle style;
  style.SymbolFont = view.scene.SymbolFont();
  style.Diameter = 2.0f;
  // Only BH-1 and BH-4 have the two points a cylinder needs. The short traces between them are
  // passed over without ending the run.
  EXPECT_EQ(BoreholeCylinders::Create3DBoreholes(view.Scene(), holes, {}, view.options, style), 2);
  // the last borehole stands in the scene: its bottom widens the scene's extents
  ASSERT_EQ(FinalizeScene(view.Scene()), 1);
  tagGLBOUNDBOX box{};
  ASSERT_EQ(GetSceneBoundBox(view.Scene(), &box), 1);
  float maxX = -1e9f;
  for (const auto& corner : box.corner) maxX = std::max(maxX, corner[0]);
  // BH-4 ends at x = 210. Its collar at 200 with a radius of 1 would reach only about 201, and the
  // other holes stay further west, so the limit proves that the deviated bottom was built.
  EXPECT_GT(maxX, 209.0f);
}

// The symbol is found by borehole number, ignoring case, and not by place in the list: BH-1 takes
// 52 from the third entry. The last case needs case folding beyond ASCII to match its letters. A
// number that is not listed, such as BH-5, gives 0.
TEST(BoreholeCylinders, RecordsStandAtTheCollarAndTakeTheSymbolOfTheirOwnNumber) {
  tagDisplayOptions options;
  // Red is the low byte, so the font colour arrives as colour[0] = 1 and the symbol colour, blue,
  // as colour2[2] = 1.
  options.BoreholeFontColor = 0x0000FF;
  options.BoreholeSymbolColor = 0xFF0000;
  // the location list holds the project's boreholes in its own order
  const std::vector<holelocs> locations = {{0, 0, 41, "BH-9"}, {0, 0, 37, "bh-2"}, {0, 0, 52, "BH-1"},
                                           {0, 0, 44, "b\u00FC\u2013\u0142 7"}};
  BoreholeCylinderStyle style;
  style.Diameter = 1.5f;
  style.HoleLabelPosition = 2;
  struct Case {
    const char* number;
    int symbol;
  };
  // Numbers in any characters go to the library as written (UTF-8).
  for (const Case& c : {Case{"BH-1", 52}, Case{"BH-2", 37}, Case{"BH-5", 0}, Case{"B\u00DC\u2013\u0141 7", 44}}) {
    BoreholeCylinders::Cylinder cylinder;
    BoreholeCylinders::MakeRecord(cylinder, Hole(c.number, {{100, 200, 50, 0}, {101, 203, 20, 30}}), locations,
                                  options, style, nullptr);
    const tagGLOBJECTINFO& info = cylinder.Info;
    EXPECT_EQ(info.symbolChar, c.symbol) << c.number;
    EXPECT_STREQ(info.label, c.number);
    ASSERT_EQ(info.cylinderVertexCount, 2u);
    // world: x east, y up, z north; the trace relative to the collar
    EXPECT_FLOAT_EQ(info.position[0], 100);
    EXPECT_FLOAT_EQ(info.position[1], 50);
    EXPECT_FLOAT_EQ(info.position[2], 200);
    // Elements 3 to 5 are the second vertex. From (100, 200, 50) to (101, 203, 20) the offsets are
    // 1 east, 20 - 50 = -30 up and 3 north.
    EXPECT_FLOAT_EQ(info.cylinderVertices[3], 1);
    EXPECT_FLOAT_EQ(info.cylinderVertices[4], -30);
    EXPECT_FLOAT_EQ(info.cylinderVertices[5], 3);
    EXPECT_FLOAT_EQ(info.colour[0], 1.0f);
    EXPECT_FLOAT_EQ(info.colour2[2], 1.0f);
    EXPECT_EQ(info.labelAtBottom, 0);
    EXPECT_EQ(info.kindFlags, int(GLOBJ_CYLINDER));
    EXPECT_FLOAT_EQ(info.diameter, 1.5f);
  }
  // Position 3 puts the label at the bottom, while the 2 used above leaves labelAtBottom at 0.
  style.HoleLabelPosition = 3;
  BoreholeCylinders::Cylinder cylinder;
  BoreholeCylinders::MakeRecord(cylinder, Hole("BH-1", {{0, 0, 0, 0}, {0, 0, -1, 1}}), {}, options, style, nullptr);
  EXPECT_EQ(cylinder.Info.labelAtBottom, 1);
  EXPECT_EQ(cylinder.Info.symbolChar, 0) << "an empty location list gives no symbol";
}
