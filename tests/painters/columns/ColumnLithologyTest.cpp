// Lithology, sample, bar and border columns.
#include "ColumnFixture.h"
#include "columns/ColumnLithology.h"

#include <gtest/gtest.h>

using coltest::C;
using coltest::Page;

namespace {

// LinePen alone uses this colour, so a magenta pixel proves that a contact was drawn with LinePen
// and not with the black StratumLinePen.
const QColor kMagenta(255, 0, 255);

// A borehole 20 deep in the column (100, 100)-(140, 300): 10 pixels per unit.
struct LithPage : Page {
  // Both patterns are solid black, and black pattern pixels take the layer's foreground colour, so
  // a filled layer reads as one plain colour wherever it is probed. Only codes 1 and 2 of the
  // library "LIB" have a bitmap.
  LithPage() {
    AddHole(120, 100, 20);
    WriteBitmap("LIB1.bmp", Qt::black);
    WriteBitmap("LIB2.bmp", Qt::black);
  }
  // The reference points into the LogLayers vector, and the next Add may reallocate it. Change the
  // layer through it before adding another.
  SLogLayer& Add(double top, double bottom, int code, TColor fg) {
    SLogLayer l;
    l.TopDepth = top;
    l.BottomDepth = bottom;
    l.StratumCode = code;
    l.StratumLibrary = "LIB";
    l.FillSize = 1.0;
    l.StratumFGColor = fg;
    l.StratumBGColor = clWhite;
    l.StratumLinePen = {clBlack, psSolid, 1};
    l.LinePen = {C(kMagenta), psSolid, 1};
    view.Doc.Boreholes[0].LogLayers.push_back(l);
    return view.Doc.Boreholes[0].LogLayers.back();
  }
  void Paint() { PaintBoreholeLithology(view, Canvas(), {100, 100, 140, 300}, 0); }
};

} // namespace

// Depth d lies at row 100 + 10 d, so red covers rows 100 to 150, blue 150 to 220 and green 220 to
// 250. Each probe sits on a contact or just beside one.
TEST(LithologyColumn, LayersFillBetweenTheirContacts) {
  LithPage page;
  page.Add(0, 5, 1, C(Qt::red));
  page.Add(5, 12, 1, C(Qt::blue)).StratumLinePen.Style = psInsideFrame;  // contacts in LinePen
  page.Add(12, 12, 1, C(Qt::green));  // no bottom: ends at the next layer's top
  page.Add(15, 20, 0, C(Qt::cyan));   // no pattern: not drawn at all
  page.Paint();
  EXPECT_EQ(page.At(120, 120), QColor(Qt::red));
  EXPECT_EQ(page.At(120, 148), QColor(Qt::red));
  EXPECT_EQ(page.At(120, 150), kMagenta);  // the blue layer's top contact, drawn over the red one's bottom
  EXPECT_EQ(page.At(120, 152), QColor(Qt::blue));
  // Blue's own bottom contact would be magenta. Black here shows that layers are painted in list
  // order and that a later top contact wins.
  EXPECT_EQ(page.At(120, 220), QColor(Qt::black));  // the green layer's top over the blue layer's bottom
  EXPECT_EQ(page.At(120, 235), QColor(Qt::green));
  EXPECT_EQ(page.At(120, 249), QColor(Qt::green));
  EXPECT_EQ(page.At(120, 250), QColor(Qt::white));  // green has no bottom line and ends at 15
  // The cyan layer spans rows 250 to 300, so an empty area here proves that code 0 suppresses the
  // contacts as well as the fill.
  EXPECT_FALSE(page.Inked(100, 251, 141, 400));
  // The fill starts one pixel right of the column's edge; the contact line at the edge.
  EXPECT_EQ(page.At(100, 120), QColor(Qt::white));
  EXPECT_EQ(page.At(100, 150), kMagenta);
}

// The column is 40 pixels wide and splits at x = 120. The probes at 110 and 130 fall in the middle
// of each half, and the one at 120 hits the divider.
TEST(LithologyColumn, TwoPatternsSideBySideWithADivider) {
  LithPage page;
  // The divider takes its pen from the template, not from the layer. Cyan occurs in neither the
  // fills nor the contacts, so it can't be mistaken for them.
  page.view.Doc.Template.Fence.BoreholeLinePen1 = {C(Qt::cyan), psSolid, 1};
  SLogLayer& l = page.Add(0, 20, 1, C(Qt::red));
  l.StratumCode2 = 2;
  l.StratumLibrary2 = "LIB";
  l.StratumFGColor2 = C(Qt::green);
  l.StratumBGColor2 = clWhite;
  l.FillSize2 = 1.0;
  page.Paint();
  EXPECT_EQ(page.At(110, 200), QColor(Qt::red));
  EXPECT_EQ(page.At(120, 200), QColor(Qt::cyan));
  EXPECT_EQ(page.At(130, 200), QColor(Qt::green));
}

// The blocks each use a new page, since ink left by one contact would spoil the probes of the
// next.
TEST(LithologyColumn, ContactAngles) {
  {
    // Below 0.1 degrees counts as flat.
    LithPage page;
    page.Add(0, 10, 1, C(Qt::red));
    page.Add(10, 20, 1, C(Qt::blue)).ContactAngle = 0.05;
    page.Paint();
    EXPECT_EQ(page.At(105, 200), QColor(Qt::black));
    EXPECT_EQ(page.At(135, 200), QColor(Qt::black));
  }
  {
    // 30 degrees: the right end rises by tan 30 x 39 = 22 pixels.
    LithPage page;
    page.Add(0, 10, 1, C(Qt::red));
    page.Add(10, 20, 1, C(Qt::blue)).ContactAngle = 30;
    page.Paint();
    EXPECT_EQ(page.At(100, 200), QColor(Qt::black));
    EXPECT_NE(page.At(139, 200), QColor(Qt::black));
    // The contact pivots on its left end at (100, 200) and reaches about row 178 at the right
    // edge. Row 190 is therefore below the line on the right, in blue, and still above it on the
    // left, in red.
    EXPECT_EQ(page.At(139, 190), QColor(Qt::blue));
    EXPECT_EQ(page.At(101, 190), QColor(Qt::red));
  }
  {
    // A contact that would leave the section area is left out whole.
    LithPage page;
    // The area starts at row 100. The contact at depth 0.5 starts at row 105 and would rise 22
    // pixels to about row 83, outside the area, so no part of it may appear.
    page.view.Doc.Template.Fence.FenceRect = {0, 100, 400, 400};
    page.Add(0.5, 20, 1, C(Qt::blue)).ContactAngle = 30;
    page.Paint();
    // The count stops short of row 300, where depth 20 puts the layer's bottom contact.
    EXPECT_EQ(page.Count(QColor(Qt::black), 0, 0, 400, 299), 0);
    EXPECT_EQ(page.At(120, 200), QColor(Qt::blue));
  }
}

// The layer's top is at row 100 but the area begins at row 150. The top contact moves to row 150
// instead of being dropped, and the fill follows below it.
TEST(LithologyColumn, LayerAboveTheAreaStartsAtItsEdge) {
  LithPage page;
  page.view.Doc.Template.Fence.FenceRect = {0, 150, 400, 400};
  page.Add(0, 20, 1, C(Qt::red));
  page.Paint();
  EXPECT_EQ(page.At(120, 150), QColor(Qt::black));
  EXPECT_EQ(page.At(120, 160), QColor(Qt::red));
  EXPECT_FALSE(page.Inked(0, 0, 400, 150));
}

// Code 7 has no bitmap in the fixture. Unlike code 0, which draws nothing, a code whose bitmap
// can't be found keeps its contacts at rows 100 and 200 and leaves the space between them white.
TEST(LithologyColumn, MissingPatternStillDrawsTheContacts) {
  LithPage page;
  page.Add(0, 10, 7, C(Qt::red));
  page.Paint();
  EXPECT_EQ(page.At(120, 100), QColor(Qt::black));
  EXPECT_EQ(page.At(120, 200), QColor(Qt::black));
  EXPECT_EQ(page.At(120, 150), QColor(Qt::white));
}

// Painting writes the 20 back into the document, so the borehole stays changed afterwards. With
// that depth the scale is 10 pixels per unit again and the layer ends at row 200, between the two
// probes.
TEST(LithologyColumn, ZeroDepthIsTakenAsTwenty) {
  LithPage page;
  page.view.Doc.Boreholes[0].Depth = 0;
  page.Add(0, 10, 1, C(Qt::red));
  page.Paint();
  EXPECT_DOUBLE_EQ(page.view.Doc.Boreholes[0].Depth, 20.0);
  EXPECT_EQ(page.At(120, 150), QColor(Qt::red));
  EXPECT_EQ(page.At(120, 250), QColor(Qt::white));
}

namespace {
// The background is fixed to white, so any other colour on the page comes from the symbol's
// foreground or the outline pen.
SLogSample Sample(double depth, double length, int type, TColor fg, TVornPen pen) {
  SLogSample s;
  s.Depth = depth;
  s.Length = length;
  s.TypeCode = type;
  s.FGColor = fg;
  s.BGColor = clWhite;
  s.LinePen = pen;
  return s;
}
} // namespace

TEST(SampleColumn, SymbolAndOutlinePerSample) {
  LithPage page;
  page.WriteBitmap("Sample1.bmp", Qt::black, 4, 4);
  hole& h = page.view.Doc.Boreholes[0];
  // The three samples cover rows 120 to 150, 180 to 200 and 220 to 240. The probes at rows 135,
  // 190 and 230 are their middles.
  h.LogSamples = {Sample(2, 3, 1, C(Qt::red), {C(Qt::blue), psSolid, 1}),
                  Sample(8, 2, 0, C(Qt::red), {C(Qt::blue), psSolid, 1}),
                  Sample(12, 2, 1, C(Qt::red), {clBlack, psClear, 1})};
  PaintBoreholeSample(page.view, page.Canvas(), {100, 100, 140, 300}, 0);
  EXPECT_EQ(page.At(120, 135), QColor(Qt::red));
  EXPECT_EQ(page.At(100, 135), QColor(Qt::blue));
  EXPECT_EQ(page.At(120, 120), QColor(Qt::blue));
  EXPECT_EQ(page.At(120, 155), QColor(Qt::white));
  // No symbol: the outline only.
  EXPECT_EQ(page.At(120, 190), QColor(Qt::white));
  EXPECT_EQ(page.At(100, 190), QColor(Qt::blue));
  // Clear pen: the symbol only.
  EXPECT_EQ(page.At(120, 230), QColor(Qt::red));
  // Without an outline the symbol's fill itself reaches the column's left edge at x = 100.
  EXPECT_EQ(page.At(100, 230), QColor(Qt::red));
}

// Depth 18 plus length 5 gives 23, which would end at row 330. The column ends at row 300, so the
// symbol must still fill row 290 and leave nothing from row 300 down.
TEST(SampleColumn, SampleBelowTheColumnIsCutThere) {
  LithPage page;
  page.WriteBitmap("Sample1.bmp", Qt::black, 4, 4);
  page.view.Doc.Boreholes[0].LogSamples = {Sample(18, 5, 1, C(Qt::red), {clBlack, psClear, 1})};
  PaintBoreholeSample(page.view, page.Canvas(), {100, 100, 140, 300}, 0);
  EXPECT_EQ(page.At(120, 290), QColor(Qt::red));
  EXPECT_FALSE(page.Inked(0, 300, 400, 400));
}

TEST(BarAndBorder, BarFillsAndBorderIsBlackInThePenStyle) {
  Page page;
  PaintBoreholeBar(page.view, page.Canvas(), {10, 10, 50, 100}, C(Qt::green));
  // The bar is filled in green, yet the canvas brush must be white again afterwards for whatever
  // is painted next.
  EXPECT_EQ(page.Canvas().Brush().Color, clWhite);
  EXPECT_EQ(page.At(30, 50), QColor(Qt::green));
  // The bar leaves out the rectangle's right edge, while the border painted next lies on it at x =
  // 50.
  EXPECT_EQ(page.At(50, 50), QColor(Qt::white));
  // Only the style of this pen counts. Its red must not reach the page, which the final count of
  // red pixels confirms.
  PaintBoreholeBorder(page.view, page.Canvas(), {10, 10, 50, 100}, {C(Qt::red), psSolid, 1});
  EXPECT_EQ(page.At(10, 50), QColor(Qt::black));
  EXPECT_EQ(page.At(50, 50), QColor(Qt::black));
  EXPECT_EQ(page.At(30, 10), QColor(Qt::black));
  EXPECT_EQ(page.At(30, 100), QColor(Qt::black));
  EXPECT_EQ(page.Count(QColor(Qt::red)), 0);
}
