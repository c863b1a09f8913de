// The well column: components to scale across the column, their drawing
// order, seals, water levels and the casing's slot patterns.
#include "ColumnFixture.h"
#include "columns/ColumnWell.h"

#include <gtest/gtest.h>

using coltest::C;
using coltest::Page;

namespace {

// A borehole 20 deep drawn in the column (80, 100)-(120, 300): 10 pixels
// per unit of depth; a well 4 wide: 10 pixels per unit of diameter.
struct WellPage : Page {
  // The column is 40 pixels wide for a diameter of 4, and its middle, x = 100, is the well's axis.
  // The clear seal border keeps black outlines away from the seal probes.
  WellPage() {
    hole& h = AddHole(100, 100, 20);
    SLogWell3 w;
    w.WellNumber = "MW1";
    w.WellDiameter = 4;
    w.SealBorderPen = {clBlack, psClear, 1};
    h.LogWells.push_back(w);
  }
  SLogWell3& W(int i = 0) { return view.Doc.Boreholes[0].LogWells[i]; }
  // Adds to the first well only. The reference is good until the next Add, which may move the
  // vector's elements. Seals also need their Library set through it.
  SWell3Components& Add(const QString& kind, double od, double id, double start, double end, int symbol,
                        TColor fg, TColor bg) {
    SWell3Components c;
    c.Component = kind;
    c.OuterDiameter = od;
    c.InnerDiameter = id;
    c.StartDepth = start;
    c.EndDepth = end;
    c.Symbol = symbol;
    c.FGColor = fg;
    c.BGColor = bg;
    c.FillSize = 1;
    W().Components.push_back(c);
    return W().Components.back();
  }
  void Paint(const QString& name = {}, bool levelsOnly = false) {
    PaintBoreholeWell(view, Canvas(), {80, 100, 120, 300}, 0, name, levelsOnly);
  }
};

} // namespace

TEST(WellColumn, CasingWallsLieToScale) {
  WellPage page;
  page.Add("Casing/Screen", 2, 1, 0, 20, 1, clBlack, C(Qt::yellow));
  page.Paint();
  // 90..110 wide, bore 10: walls 90..96 and 105..110.
  EXPECT_EQ(page.At(90, 200), QColor(Qt::black));
  EXPECT_EQ(page.At(110, 200), QColor(Qt::black));
  // The walls' edge lines take the foreground and the space between them the background, while the
  // bore from 96 to 104 stays untouched.
  EXPECT_EQ(page.At(93, 200), QColor(Qt::yellow));
  EXPECT_EQ(page.At(95, 200), QColor(Qt::yellow));
  EXPECT_EQ(page.At(100, 200), QColor(Qt::white));
  EXPECT_EQ(page.At(107, 200), QColor(Qt::yellow));
  EXPECT_EQ(page.At(89, 200), QColor(Qt::white));
  EXPECT_EQ(page.At(111, 200), QColor(Qt::white));
}

// One unit of offset is 10 pixels. What it does depends on the kind: a casing moves right as a
// whole, a bottom seal moves left, and the two blocks of a seal with a bore move apart.
TEST(WellColumn, OffsetsMovePipesRightAndBottomSealsLeft) {
  {
    WellPage page;
    page.Add("Casing/Screen", 2, 1, 0, 20, 1, clBlack, C(Qt::yellow)).Offset = 1;
    page.Paint();
    // The casing moves from 90..110 to 100..120, so its old left edge at x = 90 must be blank.
    EXPECT_EQ(page.At(100, 200), QColor(Qt::black));
    EXPECT_EQ(page.At(120, 200), QColor(Qt::black));
    EXPECT_EQ(page.At(90, 200), QColor(Qt::white));
  }
  {
    WellPage page;
    page.WriteBitmap("SEAL3.bmp", Qt::black);
    SWell3Components& c = page.Add("Bottom Seal", 2, 0, 0, 20, 3, C(Qt::green), clWhite);
    c.Library = "SEAL";
    c.Offset = 1;
    page.Paint();
    // The seal is 20 pixels wide and moves from 90..110 to 80..100, so x = 105 is no longer
    // covered.
    EXPECT_EQ(page.At(85, 200), QColor(Qt::green));
    EXPECT_EQ(page.At(95, 200), QColor(Qt::green));
    EXPECT_NE(page.At(105, 200), QColor(Qt::green));
  }
  {
    WellPage page;
    page.WriteBitmap("SEAL3.bmp", Qt::black);
    SWell3Components& c = page.Add("Seal/Packing", 2, 1, 0, 20, 3, C(Qt::green), clWhite);
    c.Library = "SEAL";
    c.Offset = 1;
    page.Paint();
    // Blocks 5 wide, moved one unit outward: 80..85 and 115..120.
    EXPECT_EQ(page.At(82, 200), QColor(Qt::green));
    EXPECT_EQ(page.At(117, 200), QColor(Qt::green));
    // Without the offset the left block would lie at 90..95, so this probe fails if the offset is
    // ignored.
    EXPECT_NE(page.At(92, 200), QColor(Qt::green));
    EXPECT_NE(page.At(100, 200), QColor(Qt::green));
  }
}

// The components are listed in the reverse of their drawing order, so painting in list order would
// fail. The cover ends at row 200, which leaves the casing and seal visible at row 250.
TEST(WellColumn, KindsDrawInFixedOrderWhateverTheListOrder) {
  WellPage page;
  page.WriteBitmap("SEAL3.bmp", Qt::black);
  page.Add("Cover", 2, 0, 0, 10, 2, C(Qt::red), C(Qt::red));
  page.Add("Casing/Screen", 2, 1, 0, 20, 1, clBlack, C(Qt::yellow));
  // A seal with no bore is drawn with the bottom seals, before the casing.
  page.Add("Seal/Packing", 4, 0, 0, 20, 3, C(Qt::green), clWhite).Library = "SEAL";
  page.Paint();
  EXPECT_EQ(page.At(93, 150), QColor(Qt::red));     // the cover over the casing's wall
  EXPECT_EQ(page.At(93, 250), QColor(Qt::yellow));  // the casing over the seal
  EXPECT_EQ(page.At(85, 250), QColor(Qt::green));   // the seal beside the casing
}

TEST(WellColumn, WellChosenByNumberWithoutBlanksOrCase) {
  WellPage page;
  // The well is copied before push_back, and W(1) is fetched afterwards, because push_back may
  // move the wells.
  SLogWell3 second = page.W();
  second.WellNumber = "mw2 ";
  page.view.Doc.Boreholes[0].LogWells.push_back(second);
  SWell3Components c;
  c.Component = "Cover";
  c.OuterDiameter = 2;
  c.StartDepth = 0;
  c.EndDepth = 20;
  c.Symbol = 2;
  c.FGColor = C(Qt::blue);
  c.FillSize = 1;
  page.W(1).Components.push_back(c);
  // MW1 has no components, so a blank page shows that the cover of the other well isn't drawn for
  // it.
  page.Paint("MW1");
  EXPECT_FALSE(page.Inked(0, 0, 400, 400));
  page.Paint(" MW2");
  EXPECT_EQ(page.At(100, 200), QColor(Qt::blue));
  // The blue cover from the previous paint has to go first, or the check for the unknown name MW3
  // would find its ink.
  page.Clear();
  page.Paint("MW3");
  EXPECT_FALSE(page.Inked(0, 0, 400, 400));
}

// Each triangle stands on its apex at the level's row, 20 pixels high and 40 wide at its top edge.
// Depth 10 gives rows 180 to 200 and depth 15 gives rows 230 to 250.
TEST(WellColumn, WaterLevelsOnlySpanTheColumn) {
  WellPage page;
  SWell3WaterLevels filled;
  filled.Depth = 10;  // y 200
  filled.Symbol = 1;
  filled.FGColor = C(Qt::blue);
  SWell3WaterLevels open = filled;
  open.Depth = 15;  // y 250
  open.Symbol = 0;
  // At row 115 the triangle would need to begin at row 95, above the column's top at row 100, so
  // the level is left out whole.
  SWell3WaterLevels tooHigh = filled;
  tooHigh.Depth = 1.5;  // 15 pixels below the top
  page.W().WaterLevels = {filled, open, tooHigh};
  page.Paint({}, true);
  EXPECT_EQ(page.At(100, 190), QColor(Qt::blue));
  EXPECT_EQ(page.At(85, 181), QColor(Qt::blue));   // 40 wide at the top edge
  EXPECT_EQ(page.At(100, 240), QColor(Qt::white));  // open triangle
  EXPECT_EQ(page.At(100, 230), QColor(Qt::blue));   // its top edge
  EXPECT_EQ(page.At(100, 203), QColor(Qt::blue));   // the lines below the apex
  EXPECT_FALSE(page.Inked(0, 90, 400, 120));
}

TEST(WellColumn, CasingSlotLinesStepLongerAfterMultiplesOfThree) {
  Page page;
  DrawCasing(page.view, page.Canvas(), 10, {0, 99, 40, 140}, 20, clBlack, clWhite, 1);
  std::vector<int> rows;
  for (int y = 95; y < 145; ++y)
    if (page.At(20, y) == QColor(Qt::black)) rows.push_back(y);
  // The step is 4 rows, but 7 after a row that is a multiple of 3. From 99 it goes to 106, 110 and
  // 114, then from 114 to 121, 125 and 129, and from 129 to 136. The next row would be 140, the
  // rectangle's bottom, where the pattern stops.
  EXPECT_EQ(rows, (std::vector<int>{99, 106, 110, 114, 121, 125, 129, 136}));
}

TEST(WellColumn, SolidCasingClearsAStripBelowAndFillsWithBackground) {
  Page page;
  page.WriteBitmap("blank.bmp", Qt::white);
  // On a grey page the white strip under the casing can be told from untouched paper. Row 53 lies
  // in the strip and row 57 is already beyond it.
  page.image.fill(Qt::gray);
  DrawCasing(page.view, page.Canvas(), 0, {10, 10, 30, 50}, 0, clBlack, C(Qt::yellow), 3);
  EXPECT_EQ(page.At(20, 30), QColor(Qt::yellow));
  EXPECT_EQ(page.At(20, 53), QColor(Qt::white));
  EXPECT_EQ(page.At(20, 57), QColor(Qt::gray));
}

// Pattern loops that advance by a multiple of the line width would never end with a width of 0.
// Nothing is probed here: the test passes by getting through every symbol with all four painters.
TEST(WellColumn, ZeroLineWidthDoesNotStallThePatterns) {
  for (int symbol = 0; symbol <= 25; ++symbol) {
    Page page;
    DrawCasing(page.view, page.Canvas(), symbol, {0, 0, 4, 100}, 2, clBlack, clWhite, 0);
    DrawCover(page.view, page.Canvas(), symbol, {0, 0, 4, 100}, clBlack, clWhite, 0);
    DrawCap(page.view, page.Canvas(), symbol, {0, 0, 4, 100}, clBlack, clWhite, 0);
    DrawJointMisc(page.view, page.Canvas(), symbol, {0, 0, 4, 100}, 2, clBlack, clWhite, 0);
  }
  SUCCEED();
}

TEST(WellColumn, CoverAndCapSymbolsStayInTheirRectangle) {
  // Symbols without side pieces keep within the rectangle; filled codes fill it.
  struct Case {
    int symbol;
    bool cap;
    bool filledCentre;
  };
  // Cover and cap number their symbols separately: code 3 is open for a cover but filled for a
  // cap.
  const Case cases[] = {{1, false, false}, {2, false, true}, {3, false, false},
                        {1, true, false},  {3, true, true},  {4, true, false}};
  for (const Case& c : cases) {
    Page page;
    if (c.cap) DrawCap(page.view, page.Canvas(), c.symbol, {100, 100, 140, 200}, C(Qt::red), clWhite, 1);
    else DrawCover(page.view, page.Canvas(), c.symbol, {100, 100, 140, 200}, C(Qt::red), clWhite, 1);
    EXPECT_EQ(page.At(120, 150) == QColor(Qt::red), c.filledCentre) << c.symbol << c.cap;
    EXPECT_EQ(page.At(100, 150), QColor(Qt::red)) << c.symbol << c.cap;
    EXPECT_FALSE(page.Inked(0, 0, 99, 400)) << c.symbol << c.cap;
    // The right limit allows for an edge line that lies on or just past x = 140, whereas nothing
    // may be drawn left of x = 99.
    EXPECT_FALSE(page.Inked(142, 0, 400, 400)) << c.symbol << c.cap;
  }
}
