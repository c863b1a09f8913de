// Styled lines: the pieces each style cuts a line into, the walk direction,
// the repeat cap, the current position left behind and the arrowheads.
#include "Canvas.h"
#include "RecordingDevice.h"
#include "drawing/StyledLines.h"

#include <QImage>
#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>

namespace {

struct Piece {
  int x1, y1, x2, y2;
  // Exact comparison of all four coordinates, which also lets whole vectors of pieces be compared.
  friend bool operator==(const Piece&, const Piece&) = default;
};
// GoogleTest finds this by its name and prints a readable piece in failure messages instead of raw
// bytes.
void PrintTo(const Piece& p, std::ostream* os) { *os << "(" << p.x1 << "," << p.y1 << ")->(" << p.x2 << "," << p.y2 << ")"; }

// Keeps the drawing order, so a comparison also checks from which end the line was walked.
// Coordinates are rounded only to turn the recorded floating-point values back into integers.
std::vector<Piece> PiecesOf(const RecordingEngine& e) {
  std::vector<Piece> out;
  for (const QLineF& l : e.Lines)
    out.push_back({int(std::lround(l.x1())), int(std::lround(l.y1())), int(std::lround(l.x2())), int(std::lround(l.y2()))});
  return out;
}

// One line to draw and what it must leave behind. The target is in doubles because its truncation
// to whole pixels is under test; pieces are listed in drawing order, and end is the pen position
// afterwards.
struct WalkCase {
  const char* name;
  int width;
  QPoint from;
  double toX, toY;
  int style;
  std::vector<Piece> pieces;
  QPoint end;
};

class StyledLineWalk : public ::testing::TestWithParam<WalkCase> {};

TEST_P(StyledLineWalk, DrawsThePiecesAndLeavesThePosition) {
  const WalkCase& c = GetParam();
  RecordingDevice device;
  {
    // The position can be read only while the canvas exists; the recorded lines are read after
    // this scope has closed it.
    plat::Canvas canvas(&device);
    canvas.Pen().SetWidth(c.width);
    canvas.MoveTo(c.from.x(), c.from.y());
    StyledLineTo(canvas, c.toX, c.toY, c.style);
    EXPECT_EQ(canvas.PenPos(), c.end);
  }
  EXPECT_EQ(PiecesOf(device.Engine()), c.pieces);
}

// The pieces of a width 1 dash line longer than the repeat cap allows: 1000 repeats of 5 drawn and
// 4 skipped. The last piece runs from 8991 to 8996, and its gap ends at 9000, where the forward
// case expects the position.
std::vector<Piece> DashToNineThousand() {
  std::vector<Piece> v;
  for (int k = 0; k < 1000; ++k) v.push_back({9 * k, 5, 9 * k + 5, 5});
  return v;
}

// Lengths scale with pen width: a dash is 5 widths, a dot 1 and a gap 4, so width 3 gives a dash
// of 15 and a gap of 12. The last piece is cut at the line's end. Slanted lines measure along
// their length: at width 5, from (0, 0) to (60, 80), a dash of 25 reaches (15, 20) and the next
// starts after 45, at (27, 36). Lines drawn leftwards, or straight up, give the same pieces as
// their opposites, yet the position still ends at the requested target.
INSTANTIATE_TEST_SUITE_P(
    Cases, StyledLineWalk,
    ::testing::Values(
        WalkCase{"DashForward", 1, {100, 50}, 130, 50, 1,
                 {{100, 50, 105, 50}, {109, 50, 114, 50}, {118, 50, 123, 50}, {127, 50, 130, 50}}, {130, 50}},
        WalkCase{"DashReverseStartsAtLeftEnd", 1, {130, 50}, 100, 50, 1,
                 {{100, 50, 105, 50}, {109, 50, 114, 50}, {118, 50, 123, 50}, {127, 50, 130, 50}}, {100, 50}},
        WalkCase{"DotUpwardsStartsAtTop", 1, {20, 130}, 20, 100, 2,
                 {{20, 100, 20, 101}, {20, 105, 20, 106}, {20, 110, 20, 111}, {20, 115, 20, 116},
                  {20, 120, 20, 121}, {20, 125, 20, 126}},
                 {20, 100}},
        WalkCase{"DashWidthThree", 3, {0, 10}, 40, 10, 1, {{0, 10, 15, 10}, {27, 10, 40, 10}}, {40, 10}},
        WalkCase{"DotWidthThree", 3, {0, 10}, 40, 10, 2, {{0, 10, 3, 10}, {15, 10, 18, 10}, {30, 10, 33, 10}}, {40, 10}},
        WalkCase{"DashDot", 1, {100, 0}, 130, 0, 3,
                 {{100, 0, 105, 0}, {109, 0, 110, 0}, {114, 0, 119, 0}, {123, 0, 124, 0}, {128, 0, 130, 0}}, {130, 0}},
        WalkCase{"DashDotDot", 1, {0, 0}, 40, 0, 4,
                 {{0, 0, 5, 0}, {9, 0, 10, 0}, {14, 0, 15, 0}, {19, 0, 24, 0}, {28, 0, 29, 0}, {33, 0, 34, 0},
                  {38, 0, 40, 0}},
                 {40, 0}},
        WalkCase{"SolidIsOneTruncatedLine", 5, {0, 0}, -2.7, 30.9, 0, {{0, 0, -2, 30}}, {-2, 30}},
        WalkCase{"DiagonalDash", 5, {0, 0}, 60, 80, 1, {{0, 0, 15, 20}, {27, 36, 42, 56}, {54, 72, 60, 80}}, {60, 80}},
        WalkCase{"DiagonalDashReverse", 5, {60, 80}, 0, 0, 1, {{0, 0, 15, 20}, {27, 36, 42, 56}, {54, 72, 60, 80}},
                 {0, 0}},
        WalkCase{"DiagonalDashRising", 5, {0, 80}, 60, 0, 1, {{0, 80, 15, 60}, {27, 44, 42, 24}, {54, 8, 60, 0}},
                 {60, 0}},
        WalkCase{"ZeroLength", 1, {50, 50}, 50, 50, 1, {}, {50, 50}},
        WalkCase{"WidthZeroDrawsNothing", 0, {0, 0}, 100, 0, 1, {}, {0, 0}},
        WalkCase{"NoneForwardStaysAtStart", 1, {0, 0}, 100, 0, 5, {}, {0, 0}},
        WalkCase{"NoneReverseMovesToTarget", 1, {100, 0}, 0, 0, 5, {}, {0, 0}},
        WalkCase{"NegativeTruncatedTowardZero", 1, {-20, -3}, -2.7, -3, 1, {{-20, -3, -15, -3}, {-11, -3, -6, -3}},
                 {-2, -3}},
        WalkCase{"CapForwardStopsWherePatternStopped", 1, {0, 5}, 9500, 5, 1, DashToNineThousand(), {9000, 5}},
        WalkCase{"CapReverseMovesToTarget", 1, {9500, 5}, 0, 5, 1, DashToNineThousand(), {0, 5}}),
    [](const auto& info) { return std::string(info.param.name); });

// A dash line on a real image: the pixels of the pieces are set, the end
// pixel of each piece and the gaps are not.
TEST(StyledLines, DashOnImageSetsThePiecesPixels) {
  QImage image(200, 100, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    plat::Canvas canvas(&image);
    // Both x values come before both y values: this is the line from (100, 50) to (130, 50).
    DrawStyledLine(canvas, 100, 130, 50, 50, 1, 1, clBlack);
  }
  std::vector<std::pair<int, int>> runs;
  for (int x = 0; x < 200; ++x) {
    const bool black = qGray(image.pixel(x, 50)) < 128;
    // Runs are half-open, from the first black pixel to one past the last, so they compare
    // directly with the pieces. A black pixel that does not touch the previous run starts a new
    // one.
    if (black && (runs.empty() || runs.back().second != x)) runs.push_back({x, x + 1});
    else if (black) runs.back().second = x + 1;
  }
  const std::vector<std::pair<int, int>> expected{{100, 105}, {109, 114}, {118, 123}, {127, 130}};
  EXPECT_EQ(runs, expected);
}

TEST(StyledLines, DrawStyledLineSetsPenWidthAndColour) {
  RecordingDevice device;
  plat::Canvas canvas(&device);
  canvas.Pen().SetStyle(plat::psSolidPen);
  // The line goes from (10.9, 20.2) to (40, 20). Its start truncates to (10, 20), and at width 2
  // the first dash is 10 long, ending at x = 20.
  DrawStyledLine(canvas, 10.9, 40, 20.2, 20, 2, 1, clRed);
  EXPECT_EQ(canvas.Pen().Width(), 2);
  EXPECT_EQ(canvas.Pen().Color(), clRed);
  EXPECT_EQ(canvas.Pen().Style(), plat::psSolidPen);
  canvas.End();
  ASSERT_FALSE(device.Engine().Lines.empty());
  EXPECT_EQ(PiecesOf(device.Engine()).front(), (Piece{10, 20, 20, 20}));
}

TEST(StyledLines, ClippedLineLeavesNoClipRegion) {
  QImage image(200, 100, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    plat::Canvas canvas(&image);
    // A clip region is already selected, so the check below shows that the call ends with none
    // rather than putting the earlier one back.
    canvas.SelectClipRgn(plat::CreateRectRgn(0, 0, 200, 100));
    DrawStyledLineClipped(canvas, 100, 130, 50, 50, 1, 0, clBlack, plat::CreateRectRgn(0, 0, 110, 100));
    EXPECT_FALSE(canvas.HasClipRgn());
  }
  EXPECT_LT(qGray(image.pixel(105, 50)), 128);
  EXPECT_EQ(qGray(image.pixel(115, 50)), 255); // cut by the clip region
}

TEST(StyledLines, PolylineRestartsThePatternAtEveryPoint) {
  {
    RecordingDevice device;
    plat::Canvas canvas(&device);
    canvas.MoveTo(7, 7);
    // Without points the position stays put; a single point only moves it there, with nothing
    // drawn.
    DrawStyledPolyline(canvas, {}, 1);
    EXPECT_EQ(canvas.PenPos(), QPoint(7, 7));
    DrawStyledPolyline(canvas, {QPoint(30, 40)}, 1);
    EXPECT_EQ(canvas.PenPos(), QPoint(30, 40));
    canvas.End();
    EXPECT_TRUE(device.Engine().Lines.empty());
  }
  RecordingDevice device;
  {
    plat::Canvas canvas(&device);
    // Each segment is 12 long, so the second dash is cut after 3. A pattern carried round the
    // corner would open the second segment with the remaining 2; restarting gives a full dash of
    // 5.
    DrawStyledPolyline(canvas, {QPoint(0, 0), QPoint(12, 0), QPoint(12, 12)}, 1);
    EXPECT_EQ(canvas.PenPos(), QPoint(12, 12));
  }
  const std::vector<Piece> expected{{0, 0, 5, 0}, {9, 0, 12, 0}, {12, 0, 12, 5}, {12, 9, 12, 12}};
  EXPECT_EQ(PiecesOf(device.Engine()), expected);
}

// The head's corners, as the polygon drawn (tip, A, B, tip).
std::vector<QPoint> HeadOf(double x1, double x2, double y1, double y2, int atStart, int size, TColor* brush = nullptr) {
  RecordingDevice device;
  {
    plat::Canvas canvas(&device);
    DrawArrowLine(canvas, x1, x2, y1, y2, 1, 0, clBlue, atStart, size);
    // Read while the canvas still exists, as the brush belongs to it.
    if (brush) *brush = canvas.Brush().Color;
  }
  std::vector<QPoint> pts;
  // An empty result means no head was drawn, which callers see as a size mismatch.
  if (device.Engine().Polygons.empty()) return pts;
  for (const QPointF& p : device.Engine().Polygons.back()) pts.push_back(p.toPoint());
  return pts;
}

TEST(StyledLines, ArrowheadCorners) {
  TColor brush = 0;
  // (91.34, -5) and (91.34, 5) before truncation; with tan 30 taken as
  // 0.57735 the y values are a hair short of 5 and truncate to 4.
  EXPECT_EQ(HeadOf(0, 100, 0, 0, 0, 10, &brush),
            (std::vector<QPoint>{{100, 0}, {91, -4}, {91, 4}, {100, 0}}));
  EXPECT_EQ(brush, clBlue);
  // At the start: the tip at (x1, y1), pointing away from (x2, y2).
  EXPECT_EQ(HeadOf(0, 100, 0, 0, 1, 10), (std::vector<QPoint>{{0, 0}, {8, 4}, {8, -4}, {0, 0}}));
  // Vertical, downwards and upwards.
  EXPECT_EQ(HeadOf(50, 50, 0, 100, 0, 10), (std::vector<QPoint>{{50, 100}, {45, 91}, {55, 91}, {50, 100}}));
  // Corners lie 10 * cos 30 = 8.66 behind the tip. Upwards that is y = 8.66, truncated to 8;
  // downwards it was 100 - 8.66 = 91.34, truncated to 91, so the two heads are not mirror images.
  EXPECT_EQ(HeadOf(50, 50, 100, 0, 0, 10), (std::vector<QPoint>{{50, 0}, {45, 8}, {55, 8}, {50, 0}}));
  // Ends that coincide: pointing toward increasing y.
  EXPECT_EQ(HeadOf(50, 50, 50, 50, 0, 10), (std::vector<QPoint>{{50, 50}, {45, 41}, {55, 41}, {50, 50}}));
}

// In every direction the corners lie L from the tip, 30 degrees either side
// of the line, back toward its other end.
TEST(StyledLines, ArrowheadPointsBackAlongTheLineInEveryDirection) {
  const double L = 40, pi = std::acos(-1.0);
  for (int deg = 0; deg < 360; deg += 5) {
    const double phi = deg * pi / 180.0;
    const double tx = 500, ty = 500;
    // The tip stays at (500, 500) and the other end circles it at distance 200, which keeps all
    // coordinates positive.
    const double fx = tx - 200 * std::cos(phi), fy = ty - 200 * std::sin(phi);
    const auto head = HeadOf(fx, tx, fy, ty, 0, int(L));
    // Must stop the test on a wrong size, because corners 1 and 2 are indexed below.
    ASSERT_EQ(head.size(), 4u) << deg;
    std::vector<QPointF> want{{tx - L * std::cos(phi + pi / 6), ty - L * std::sin(phi + pi / 6)},
                              {tx - L * std::cos(phi - pi / 6), ty - L * std::sin(phi - pi / 6)}};
    // Points 0 and 3 are the tip. Either corner may match either wanted point, since their order
    // is not under test, and truncation can shift each coordinate by almost a pixel, hence the
    // tolerance just above 1.
    for (int i = 1; i <= 2; ++i) {
      bool near = false;
      for (const QPointF& w : want)
        near = near || (std::abs(head[i].x() - w.x()) <= 1.01 && std::abs(head[i].y() - w.y()) <= 1.01);
      EXPECT_TRUE(near) << "direction " << deg << " corner " << i << " at " << head[i].x() << "," << head[i].y();
    }
    // Both corners could have matched the same wanted point, so they must also differ from each
    // other.
    EXPECT_NE(head[1], head[2]) << deg;
  }
}

} // namespace
