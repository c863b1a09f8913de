// Where the line objects land on the page: transforms, lines, handles and
// water-level symbols drawn on an image.
#include "LineTestSupport.h"

#include "Canvas.h"

#include <QImage>

using namespace linetest;

namespace {

QImage White() {
  QImage image(800, 600, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

// The match is exact, so a pixel blended with its surroundings does not count as that colour.
bool Is(const QImage& image, int x, int y, TColor color) { return image.pixelColor(x, y) == plat::ToQColor(color); }

} // namespace

TEST(LineTransforms, WorldAndPixelMeetBothWays) {
  TPolyLineClass o;
  SetView(o);
  const struct {
    double x, y;
    int px, py;
  } cases[] = {{0, 110, 100, 50}, {10, 105, 120, 70}, {150.25, 60.05, 400, 249}, {-5, 111, 90, 46}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    EXPECT_EQ(o.FromRealToPixX(c.x), c.px);
    EXPECT_EQ(o.FromRealToPixY(c.y), c.py);
  }
  EXPECT_DOUBLE_EQ(o.FromPixToRealX(120), 10.0);
  EXPECT_DOUBLE_EQ(o.FromPixToRealY(70), 105.0);
  // Page units differ from pixels here by the page's offset of 10 at one unit per pixel,
  // independent of the world scale.
  EXPECT_EQ(o.FromPageToPixX(100), 110);
  EXPECT_EQ(o.FromPixToPageY(60), 50);
  // A zero scale does not divide by zero.
  o.SetScales(0.0, 0.0);
  // The result equals that of one unit per pixel: 100 + 10 / 1 = 110.
  EXPECT_EQ(o.FromRealToPixX(10), 110);
}

TEST(LineDrawing, SegmentsRunBetweenTheVerticesAndHandlesMarkThemWhenSelected) {
  TPolyLineClass o;
  SetView(o);
  // (10, 105) (50, 105) (50, 90): pixels (120, 70) (200, 70) (200, 130).
  o.Polylines = {Line({{10, 105}, {50, 105}, {50, 90}}, {clRed, psSolid, 1})};
  // Both states run through the same checks, so selecting a line may add handles but must not
  // change the segments.
  for (bool selected : {false, true}) {
    SCOPED_TRACE(selected);
    o.Polylines[0].Selected = selected;
    QImage image = White();
    {
      plat::Canvas canvas(&image);
      canvas.Brush().Style = plat::bsClear;
      o.Draw(canvas, 1.0f);
    }
    EXPECT_TRUE(Is(image, 160, 70, clRed));
    EXPECT_TRUE(Is(image, 200, 100, clRed));
    EXPECT_FALSE(Is(image, 160, 80, clRed));
    // Handles: squares of half-size 4 around every vertex, blue frame.
    for (QPoint v : {QPoint(120, 70), QPoint(200, 70), QPoint(200, 130)}) {
      // The probe lies on the left edge of the handle, two pixels above the vertex, where the
      // one-pixel red line cannot reach it.
      EXPECT_EQ(Is(image, v.x() - 4, v.y() - 2, clBlue), selected) << v.x() << "," << v.y();
    }
  }
}

TEST(LineDrawing, ZoomWidensThePenAndTheHandles) {
  TPolyLineClass o;
  SetView(o);
  o.Polylines = {Line({{10, 105}, {100, 105}}, {clRed, psSolid, 3})};
  o.Select(0);
  QImage image = White();
  {
    plat::Canvas canvas(&image);
    canvas.Brush().Style = plat::bsClear;
    o.DrawAll(canvas, 2.0f);
  }
  // Width 6 around y = 70; handles of half-size 8.
  EXPECT_TRUE(Is(image, 200, 68, clRed));
  EXPECT_TRUE(Is(image, 200, 72, clRed));
  EXPECT_FALSE(Is(image, 200, 75, clRed));
  EXPECT_FALSE(Is(image, 200, 65, clRed));
  // The handle at (120, 70) reaches from 112 to 128 and from 62 to 78. Row 76 is therefore on its
  // left edge, while row 86 is below it; with the unzoomed half-size of 4 the first check would
  // fail.
  EXPECT_TRUE(Is(image, 120 - 8, 70 + 6, clBlue));
  EXPECT_FALSE(Is(image, 120 - 8, 70 + 16, clBlue));
}

TEST(LineDrawing, ALineWithOnePointDrawsNothing) {
  TPolyLineClass o;
  SetView(o);
  o.Polylines = {Line({{10, 105}}, {clRed, psSolid, 5})};
  o.Select(0);
  QImage image = White();
  {
    plat::Canvas canvas(&image);
    o.DrawAll(canvas, 1.0f);
  }
  // Comparing whole images also rules out a handle at the lone point, although the line is
  // selected.
  EXPECT_EQ(image, White());
}

// The percent runs along X from the first point to the last, and Y is then read off the line: 5 %
// of 0 to 100 is x 5, which gives y 10 + 10 * 0.05 = 10.5.
TEST(WaterLevelSymbol, AnchorSitsAtItsPercentOfTheLine) {
  TWaterLevelClass w;
  w.Polylines = {Line({{0, 10}, {100, 20}})};
  w.WaterLevels = {SWaterLevel{}};
  const struct {
    float percent;
    double x, y;
  } cases[] = {{50, 50, 15}, {5, 5, 10.5}, {100, 100, 20}, {0, 0, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.percent);
    w.WaterLevels[0].Percent = c.percent;
    const SDoublePoints a = w.SymbolAnchor(0);
    EXPECT_NEAR(a.X, c.x, 1e-4);
    EXPECT_NEAR(a.Y, c.y, 1e-4);
  }
  // Same X at both ends: the symbol stays at that X whatever the percent.
  w.Polylines = {Line({{40, 10}, {60, 12}, {40, 20}})};
  w.WaterLevels[0].Percent = 80;
  EXPECT_NEAR(w.SymbolAnchor(0).X, 40, 1e-6);
  // Two points share X 40, and the Y taken is that of the first, 10, not the 20 of the last.
  EXPECT_NEAR(w.SymbolAnchor(0).Y, 10, 1e-6);
}

TEST(WaterLevelSymbol, FilledOrOutlinedTriangleOnItsApexWithStrokes) {
  TWaterLevelClass w;
  SetView(w);
  // Apex at world (50, 100) = pixel (200, 90).
  w.Polylines = {Line({{0, 100}, {100, 100}}, {clBlack, psSolid, 1})};
  SWaterLevel level;
  level.Percent = 50;
  level.SymColor = clRed;
  w.WaterLevels = {level};
  for (int type : {0, 1}) {
    SCOPED_TRACE(type);
    w.WaterLevels[0].Type = std::int8_t(type);
    QImage image = White();
    {
      plat::Canvas canvas(&image);
      w.DrawAll(canvas, 1.0f);
    }
    // Base 20 px above the apex, 40 px wide.
    EXPECT_TRUE(Is(image, 210, 80, clRed));          // on a slanted side
    EXPECT_TRUE(Is(image, 200, 70, clRed));          // on the base
    EXPECT_EQ(Is(image, 200, 78, clRed), type == 0);  // inside: filled only for a water level
    EXPECT_FALSE(Is(image, 200, 65, clRed));         // above the base
    // Strokes 32, 20 and 8 pixels long, 0, 3 and 6 pixels under the apex.
    EXPECT_TRUE(Is(image, 185, 90, clRed));
    EXPECT_FALSE(Is(image, 181, 90, clRed));
    EXPECT_TRUE(Is(image, 191, 93, clRed));
    EXPECT_FALSE(Is(image, 188, 93, clRed));
    EXPECT_TRUE(Is(image, 197, 96, clRed));
    EXPECT_FALSE(Is(image, 194, 96, clRed));
  }
}

TEST(WaterLevelSymbol, AHiddenLineHidesItsSymbol) {
  TWaterLevelClass w;
  SetView(w);
  w.Polylines = {Line({{0, 100}, {100, 100}}, {clGreen, psSolid, 1})};
  SWaterLevel level;
  level.Percent = 50;
  level.SymColor = clRed;
  w.WaterLevels = {level};
  const struct {
    bool line, symbol;
  } cases[] = {{true, true}, {true, false}, {false, true}};
  for (const auto& c : cases) {
    w.WaterLevels[0].ShowWaterLevel = c.line;
    w.WaterLevels[0].ShowSymbol = c.symbol;
    QImage image = White();
    {
      plat::Canvas canvas(&image);
      w.DrawAll(canvas, 1.0f);
    }
    EXPECT_EQ(Is(image, 120, 90, clGreen), c.line);
    // The symbol needs both flags; its own flag has no effect once the line is hidden. The probe
    // is 15 pixels above the apex, inside the filled triangle and clear of the line.
    EXPECT_EQ(Is(image, 200, 75, clRed), c.line && c.symbol);
  }
}
