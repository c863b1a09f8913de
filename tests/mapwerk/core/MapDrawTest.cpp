// The whole-map drawing: what is drawn, in which order and under which clip.
#include "DataMod.h"
#include "MapDocFixture.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace mapwerk;
using mapedit_test::Is;

namespace {

constexpr TColor kRed = 0x0000FF;
constexpr TColor kGreen = 0x00FF00;
constexpr TColor kBlue = 0xFF0000;

int Count(const QImage& image, QRect area, TColor c) {
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) n += Is(image, x, y, c);
  return n;
}

// A 300 x 200 picture, one map unit per pixel, the saved extent 50..250
// across and 50..150 up: the frame runs from pixel 50 to 250 across and
// from 50 to 150 down.
struct DrawnMap {
  TDataMod doc;
  mapedit_test::TOffscreenMapPicture panel;
  DrawnMap() {
    panel.resize(300, 200);
    mapedit_test::AddBorehole(doc, QStringLiteral("B1"), 150, 100);
    TMapClass& m = doc.Map;
    mapedit_test::SetTransform(m, {{0, 0, 300, 200}, 0, 300, 0, 200, 1.0, 1.0, 1.0});
    mapedit_test::SetSavedExtent(m, 50, 250, 50, 150);
    m.Grid = 0;
    m.HorAxis = 0;
    m.VertAxis = 0;
    m.HorSpacing = m.VertSpacing = 50;
    m.HorAxisMajTic = m.VertAxisMajTic = 50;
    m.HorAxisMinTic = m.VertAxisMinTic = 10;
    m.GridPen = {kGreen, 0, 1};
    m.AxisPen = {kBlue, 0, 1};
    m.AxisFont = {kRed, 10, QStringLiteral("Arial"), 10, 0};
    doc.MapGrid.ShowAxisLabels = false;
    doc.RectangleObjects.MapClass = &m;
    doc.LineObjects.MapClass = &m;
  }
  const QImage& Draw() {
    doc.DrawMap(panel, IdentityOutputScale());
    return panel.Picture();
  }
  void AddRectangle(float left, float top, float right, float bottom, TColor fill) {
    SDRectangle r;
    r.Rect = {top, bottom, left, right};
    r.Pen = {fill, 0, 1};
    r.FillColor = fill;
    doc.RectangleObjects.Items.push_back(r);
  }
  void AddLine(double x1, double y1, double x2, double y2, TColor c, int width) {
    SLocLine l;
    l.X1 = x1;
    l.Y1 = y1;
    l.X2 = x2;
    l.Y2 = y2;
    l.Pen = {c, 0, width};
    doc.LineObjects.Items.push_back(l);
  }
};

} // namespace

TEST(MapDraw, WithoutBoreholesNothingIsDrawnAndThePictureStays) {
  DrawnMap m;
  m.doc.Boreholes().clear();
  m.AddRectangle(0, 200, 300, 0, kRed);
  m.doc.Map.Grid = 1;
  QImage before(300, 200, QImage::Format_RGB32);
  before.fill(Qt::yellow);
  m.panel.SetPicture(before);
  m.doc.Map.ZoomFactor = 250000.0; // the zoom is put right all the same
  m.Draw();
  EXPECT_EQ(m.panel.Picture(), before);
  EXPECT_DOUBLE_EQ(m.doc.Map.ZoomFactor, 1.0);
}

TEST(MapDraw, ZoomFactorsBeyondHundredThousandAreReset) {
  for (auto [given, kept] : {std::pair{250000.0, 1.0}, {-250000.0, 1.0}, {100000.0, 100000.0}, {-100000.0, -100000.0},
                             {2.0, 2.0}}) {
    DrawnMap m;
    m.doc.Map.ZoomFactor = given;
    m.Draw();
    EXPECT_DOUBLE_EQ(m.doc.Map.ZoomFactor, kept) << given;
    EXPECT_DOUBLE_EQ(m.doc.NorthArrowObjects.Zoom, kept) << given;
  }
}

TEST(MapDraw, AreaObjectsReachFivePixelsBeyondTheFrameAndOthersStopTwoInside) {
  DrawnMap m;
  m.AddRectangle(0, 200, 300, 0, kRed); // the whole picture
  m.AddLine(0, 120, 300, 120, kGreen, 3); // across, at pixel row 80
  m.AddLine(100, 0, 100, 200, kGreen, 1); // down, at pixel column 100
  const QImage& p = m.Draw();
  ASSERT_EQ(p.size(), QSize(300, 200));
  // The rectangle: frame 50..250 x 50..150 widened by 5, right and bottom edges excluded.
  EXPECT_TRUE(Is(p, 45, 100, kRed));
  EXPECT_FALSE(Is(p, 44, 100, kRed));
  EXPECT_TRUE(Is(p, 254, 100, kRed));
  EXPECT_FALSE(Is(p, 255, 100, kRed));
  EXPECT_TRUE(Is(p, 100, 45, kRed));
  EXPECT_FALSE(Is(p, 100, 44, kRed));
  EXPECT_TRUE(Is(p, 120, 154, kRed));
  EXPECT_FALSE(Is(p, 120, 155, kRed));
  EXPECT_TRUE(Is(p, 10, 10, clWhite));
  // The lines: the frame narrowed by 2.
  EXPECT_TRUE(Is(p, 52, 80, kGreen));
  EXPECT_TRUE(Is(p, 51, 80, kRed));
  EXPECT_TRUE(Is(p, 247, 80, kGreen));
  EXPECT_TRUE(Is(p, 248, 80, kRed));
  EXPECT_TRUE(Is(p, 100, 52, kGreen));
  EXPECT_TRUE(Is(p, 100, 51, kRed));
  EXPECT_TRUE(Is(p, 100, 147, kGreen));
  EXPECT_TRUE(Is(p, 100, 148, kRed));
}

TEST(MapDraw, AreaObjectsLieUnderTheGridAndLinesOverIt) {
  DrawnMap m;
  m.doc.Map.Grid = 1;
  m.AddRectangle(60, 140, 240, 60, kRed);
  m.AddLine(0, 120, 300, 120, kBlue, 1); // pixel row 80 crosses the grid line at column 150
  const QImage& p = m.Draw();
  EXPECT_TRUE(Is(p, 150, 120, kGreen)); // grid line over the rectangle
  EXPECT_TRUE(Is(p, 160, 120, kRed));
  EXPECT_TRUE(Is(p, 150, 80, kBlue)); // line over the grid line
}

TEST(MapDraw, LayerFollowsTheOutputRecordWhileTheBitmapKeepsThePanelSize) {
  DrawnMap m;
  SOutputScale s;
  s.ScaleX = 2.0;
  s.OffsetX = 10;
  m.doc.DrawMap(m.panel, s);
  EXPECT_EQ(m.panel.Picture().size(), QSize(300, 200));
}

TEST(MapDraw, ShowSwitchesOfBoreholesAndPathsAreOnAfterDrawing) {
  DrawnMap m;
  m.doc.BoreholeObjects.ShowAllBoreholes = false;
  m.doc.BoreholeObjects.ShowSelectedBoreholes = false;
  m.doc.CrossSectionObjects.ShowAllPaths = false;
  m.doc.CrossSectionObjects.ShowCurrentPath = false;
  m.doc.CrossSectionObjects.ShowNewPath = false;
  m.doc.MapGrid.FrameMode = true;
  m.doc.MapGrid.ShowAxes = false;
  m.Draw();
  EXPECT_TRUE(m.doc.BoreholeObjects.ShowAllBoreholes);
  EXPECT_TRUE(m.doc.BoreholeObjects.ShowSelectedBoreholes);
  EXPECT_TRUE(m.doc.CrossSectionObjects.ShowAllPaths);
  EXPECT_TRUE(m.doc.CrossSectionObjects.ShowCurrentPath);
  EXPECT_TRUE(m.doc.CrossSectionObjects.ShowNewPath);
  EXPECT_FALSE(m.doc.MapGrid.FrameMode);
  EXPECT_TRUE(m.doc.MapGrid.ShowAxes);
  EXPECT_FALSE(m.doc.MapGrid.ShowGridLines); // follows the transform's Grid setting
}

// ---- grid and axes ------------------------------------------------------

TEST(MapGrid, GridLinesLieAtTheSpacingsInsideTheFrame) {
  DrawnMap m;
  m.doc.Map.Grid = 1;
  const QImage& p = m.Draw();
  for (int x : {50, 100, 150, 200}) EXPECT_TRUE(Is(p, x, 75, kGreen)) << x;
  EXPECT_FALSE(Is(p, 250, 75, kGreen)); // the right edge is outside the clip
  EXPECT_FALSE(Is(p, 120, 75, kGreen));
  EXPECT_TRUE(Is(p, 75, 50, kGreen));  // 150 map units
  EXPECT_TRUE(Is(p, 75, 100, kGreen)); // 100 map units
  EXPECT_FALSE(Is(p, 75, 150, kGreen)); // the bottom edge is outside the clip
  EXPECT_FALSE(Is(p, 30, 100, kGreen));
  EXPECT_FALSE(Is(p, 100, 30, kGreen));
}

TEST(MapGrid, ClearGridStyleDrawsNoGridLinesButClearAxesStillShow) {
  DrawnMap m;
  m.doc.Map.Grid = 1;
  m.doc.Map.GridPen.Style = 5;
  m.doc.Map.AxisPen.Style = 5;
  m.doc.Map.HorAxis = 1;
  const QImage& p = m.Draw();
  EXPECT_EQ(Count(p, QRect(51, 51, 198, 98), kGreen), 0);
  EXPECT_TRUE(Is(p, 120, 150, kBlue));
  EXPECT_TRUE(Is(p, 120, 50, kBlue));
}

TEST(MapGrid, AxesRunAlongTheFrameWithMajorAndMinorTics) {
  DrawnMap m;
  m.doc.Map.HorAxis = 1;
  m.doc.Map.VertAxis = 1;
  const QImage& p = m.Draw();
  EXPECT_TRUE(Is(p, 120, 150, kBlue)); // horizontal axes
  EXPECT_TRUE(Is(p, 120, 50, kBlue));
  EXPECT_TRUE(Is(p, 50, 120, kBlue)); // vertical axes
  EXPECT_TRUE(Is(p, 250, 120, kBlue));
  // Major tic at 100 map units: 7 pixels; minor at 60: 4 pixels.
  EXPECT_TRUE(Is(p, 100, 144, kBlue));
  EXPECT_FALSE(Is(p, 100, 142, kBlue));
  EXPECT_TRUE(Is(p, 100, 56, kBlue));
  EXPECT_TRUE(Is(p, 60, 147, kBlue));
  EXPECT_FALSE(Is(p, 60, 145, kBlue));
  EXPECT_TRUE(Is(p, 56, 100, kBlue)); // on the vertical axes
  EXPECT_TRUE(Is(p, 244, 100, kBlue));
  EXPECT_TRUE(Is(p, 53, 70, kBlue)); // minor at 130 map units = row 70
  EXPECT_FALSE(Is(p, 55, 70, kBlue));
  EXPECT_EQ(Count(p, QRect(0, 0, 300, 200), kRed), 0); // no labels while they are switched off
}

TEST(MapGrid, MajorTicsAreLabelledInsideTheFrame) {
  DrawnMap m;
  m.doc.Map.HorAxis = 1;
  m.doc.Map.VertAxis = 1;
  m.doc.MapGrid.ShowAxisLabels = true;
  const QImage& p = m.Draw();
  EXPECT_GT(Count(p, QRect(85, 58, 30, 25), kRed), 0);  // under the top tic at 100
  EXPECT_GT(Count(p, QRect(85, 115, 30, 28), kRed), 0); // over the bottom tic at 100
  EXPECT_GT(Count(p, QRect(52, 85, 25, 30), kRed), 0);  // beside the left tic at 100, turned
  EXPECT_EQ(Count(p, QRect(0, 0, 300, 44), kRed), 0);   // nothing outside the frame
  EXPECT_EQ(Count(p, QRect(0, 0, 49, 200), kRed), 0);
}

TEST(MapGrid, SeriesStartAtTheWholeMultipleAndIncludeTheMaximum) {
  // Saved extent 1234.5..3000 across at 10 units per pixel from 1000:
  // the frame runs from pixel 23 to 200; major tics at 1000 (cut off), 1500 .. 3000.
  mapedit_test::TOffscreenMapPicture panel;
  TMapClass map;
  map.MinHorValue = 1234.5f;
  map.MaxHorValue = 3000.0f;
  map.MinVertValue = 200.0f;
  map.MaxVertValue = 1000.0f;
  map.HorAxis = 1;
  map.HorAxisMajTic = 500.0f;
  map.HorAxisMinTic = 0.5f; // no whole part: no minor tics, and the drawing ends
  map.AxisPen = {kBlue, 0, 1};
  QImage image(260, 120, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    plat::Canvas canvas(&image);
    TMapGridClass grid;
    grid.ShowAxisLabels = false;
    grid.ShowGridLines = false;
    grid.Setup(10.0, map, panel, canvas, {0, 0, 260, 120}, 1000, 3600, 0, 1200, IdentityOutputScale(), 1.0f);
    EXPECT_EQ(grid.FrameRect(0), (plat::TRect{23, 20, 200, 100}));
    EXPECT_EQ(grid.FrameRect(-2), (plat::TRect{25, 22, 198, 98}));
    grid.DrawGrid(10.0, map, panel, canvas, {0, 0, 260, 120}, 1000, 3600, 0, 1200, IdentityOutputScale(), 1.0f);
    EXPECT_FALSE(canvas.HasClipRgn());
  }
  for (int x : {50, 100, 150, 200}) EXPECT_TRUE(Is(image, x, 96, kBlue)) << x;
  EXPECT_FALSE(Is(image, 0, 96, kBlue));
  EXPECT_FALSE(Is(image, 201, 100, kBlue));
}

TEST(MapGrid, NothingIsDrawnAtAbsurdScales) {
  mapedit_test::TOffscreenMapPicture panel;
  TMapClass map;
  map.MinHorValue = 0;
  map.MaxHorValue = 100;
  map.MinVertValue = 0;
  map.MaxVertValue = 100;
  map.HorAxis = map.VertAxis = 1;
  map.AxisPen = {kBlue, 0, 1};
  for (double u : {0.0005, 200000000.0}) {
    QImage image(50, 50, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
      plat::Canvas canvas(&image);
      TMapGridClass grid;
      grid.DrawGrid(u, map, panel, canvas, {0, 0, 50, 50}, 0, 100, 0, 100, IdentityOutputScale(), 1.0f);
    }
    EXPECT_EQ(Count(image, image.rect(), kBlue), 0) << u;
  }
}
