// Dashed, double and triple lines and arrowheads drawn piece by piece.
#include "LocationMapLine.h"
#include "MapClass.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace mapwerk;

namespace {

constexpr TColor kInk = 0x0000FF; // red

struct Sheet {
  QImage image{240, 120, QImage::Format_RGB32};
  std::unique_ptr<plat::Canvas> canvas;
  Sheet() {
    image.fill(Qt::white);
    canvas = std::make_unique<plat::Canvas>(&image);
  }
  bool Inked(int x, int y) {
    if (canvas->IsActive()) canvas->End();
    return QColor(image.pixel(x, y)) == plat::ToQColor(kInk);
  }
  // The inked runs [from, to) along row y.
  std::vector<std::pair<int, int>> Runs(int y) {
    std::vector<std::pair<int, int>> runs;
    for (int x = 0; x < image.width(); ++x) {
      if (!Inked(x, y)) continue;
      if (!runs.empty() && runs.back().second == x) runs.back().second = x + 1;
      else runs.push_back({x, x + 1});
    }
    return runs;
  }
};

std::vector<std::pair<int, int>> DashesOfAHundredPixelLine() {
  std::vector<std::pair<int, int>> runs;
  for (int x = 0; x <= 90; x += 9) runs.push_back({x, x + 5});
  runs.push_back({99, 100}); // the twelfth period's dash, cut at the end
  return runs;
}

} // namespace

TEST(MapStyledLines, DashesAreLaidFromTheLeftEndInEitherDirection) {
  const TMapClass map;
  for (bool reversed : {false, true}) {
    Sheet s;
    if (reversed) map.DrawStyledLine(*s.canvas, 100, 0, 20, 20, 1, 1, kInk);
    else map.DrawStyledLine(*s.canvas, 0, 100, 20, 20, 1, 1, kInk);
    EXPECT_EQ(s.canvas->PenPos(), reversed ? QPoint(0, 20) : QPoint(100, 20));
    EXPECT_EQ(s.Runs(20), DashesOfAHundredPixelLine()) << "reversed " << reversed;
  }
}

TEST(MapStyledLines, PatternsScaleWithThePenWidth) {
  struct Case {
    std::uint8_t code;
    int width;
    std::vector<int> inked, blank; // x positions on the line's row
  };
  const Case cases[] = {
      {2, 3, {1, 16, 31}, {8, 23}},          // dots 3 long, gaps 12
      {3, 1, {0, 4, 9, 14, 18, 23}, {6, 11, 20}}, // dash, gap, dot, gap: period 14
      {4, 1, {0, 9, 14, 19, 28}, {6, 11, 16}}, // dash, gap, dot, gap, dot, gap: period 19
      {0, 1, {0, 50, 99}, {100}},
  };
  const TMapClass map;
  for (const Case& c : cases) {
    Sheet s;
    map.DrawStyledLine(*s.canvas, 0, 100, 30, 30, c.width, c.code, kInk);
    for (int x : c.inked) EXPECT_TRUE(s.Inked(x, 30)) << "code " << int(c.code) << " x " << x;
    for (int x : c.blank) EXPECT_FALSE(s.Inked(x, 30)) << "code " << int(c.code) << " x " << x;
  }
}

TEST(MapStyledLines, CodesWithoutAPatternAndZeroWidthsDrawNothing) {
  const TMapClass map;
  for (auto [code, width] : {std::pair{5, 1}, {6, 1}, {1, 0}, {4, 0}}) {
    for (bool reversed : {false, true}) {
      Sheet s;
      map.DrawStyledLine(*s.canvas, reversed ? 150 : 10, reversed ? 10 : 150, 40, 90, width, std::uint8_t(code), kInk);
      if (width == 1) {
        EXPECT_EQ(s.canvas->PenPos(), reversed ? QPoint(10, 90) : QPoint(10, 40));
      }
      bool any = false;
      for (int y = 0; y < s.image.height() && !any; ++y)
        for (int x = 0; x < s.image.width() && !any; ++x) any = s.Inked(x, y);
      EXPECT_FALSE(any) << "code " << code << " width " << width;
    }
  }
}

TEST(MapStyledLines, DoubleAndTripleLinesRunBesideThePath) {
  const TMapClass map;
  {
    // Nearly horizontal (3 pixels high, width 4): two horizontal lines 4 above and below the start.
    Sheet s;
    map.DrawStyledLine(*s.canvas, 10, 210, 50, 53, 4, 7, kInk);
    for (int x : {20, 100, 200}) {
      EXPECT_TRUE(s.Inked(x, 46)) << x;
      EXPECT_TRUE(s.Inked(x, 54)) << x;
      EXPECT_FALSE(s.Inked(x, 50)) << x;
      EXPECT_FALSE(s.Inked(x, 58)) << x;
    }
  }
  {
    // Triple vertical line of width 1: lines at -2, 0 and +2 pixels.
    Sheet s;
    map.DrawStyledLine(*s.canvas, 100, 100, 10, 110, 1, 8, kInk);
    for (int dx : {-2, 0, 2}) EXPECT_TRUE(s.Inked(100 + dx, 60)) << dx;
    for (int dx : {-3, -1, 1, 3}) EXPECT_FALSE(s.Inked(100 + dx, 60)) << dx;
  }
  {
    // A steep line: the two lines are offset sideways along x.
    Sheet s;
    map.DrawStyledLine(*s.canvas, 50, 100, 10, 110, 1, 7, kInk);
    EXPECT_TRUE(s.Inked(49, 10));
    EXPECT_TRUE(s.Inked(51, 10));
    EXPECT_FALSE(s.Inked(50, 10));
  }
}

TEST(MapStyledLines, ArrowheadsSitAtTheChosenEnd) {
  const TMapClass map;
  {
    Sheet s; // head at the second end, base corners (111, 45) and (111, 55)
    map.DrawArrowLine(*s.canvas, 20, 120, 50, 50, 1, 0, kInk, 0, 10);
    EXPECT_TRUE(s.Inked(114, 47));
    EXPECT_TRUE(s.Inked(114, 53));
    EXPECT_FALSE(s.Inked(114, 44));
    EXPECT_FALSE(s.Inked(108, 47));
    EXPECT_FALSE(s.Inked(26, 47));
  }
  {
    Sheet s; // position 1: the head at the first end, pointing left
    map.DrawArrowLine(*s.canvas, 20, 120, 50, 50, 1, 0, kInk, 1, 10);
    EXPECT_TRUE(s.Inked(26, 47));
    EXPECT_FALSE(s.Inked(114, 47));
  }
  {
    Sheet s; // drawn upwards on the picture: the base lies below the tip
    map.DrawArrowLine(*s.canvas, 60, 60, 110, 10, 1, 0, kInk, 0, 20);
    EXPECT_TRUE(s.Inked(56, 24));
    EXPECT_FALSE(s.Inked(56, 8));
  }
  {
    Sheet s; // drawn downwards: the base lies above the tip
    map.DrawArrowLine(*s.canvas, 60, 60, 10, 110, 1, 0, kInk, 0, 20);
    EXPECT_TRUE(s.Inked(56, 96));
    EXPECT_FALSE(s.Inked(56, 112));
  }
}

TEST(MapStyledLines, GridLineRoutineHasNoDoubleOrTripleLines) {
  for (std::uint8_t code : {std::uint8_t(7), std::uint8_t(8)}) {
    Sheet s;
    DrawLocationMapLine(*s.canvas, 0, 200, 60, 60, 2, code, kInk);
    EXPECT_FALSE(s.Inked(100, 60));
    EXPECT_FALSE(s.Inked(100, 58));
    EXPECT_FALSE(s.Inked(100, 62));
  }
  Sheet own; // code 0 keeps the canvas pen's own style
  own.canvas->Pen().SetStyle(plat::psClearPen);
  DrawLocationMapLine(*own.canvas, 0, 200, 60, 60, 1, 0, kInk);
  EXPECT_FALSE(own.Inked(100, 60));
  Sheet solid; // while the transform's routine makes it solid
  solid.canvas->Pen().SetStyle(plat::psClearPen);
  const TMapClass map;
  map.DrawStyledLine(*solid.canvas, 0, 200, 60, 60, 1, 0, kInk);
  EXPECT_TRUE(solid.Inked(100, 60));
}
