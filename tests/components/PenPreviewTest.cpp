/*
 * Checks pixel by pixel how a pen record becomes a drawn line sample. The helpers draw on a white
 * image and turn a row of it into a string of '#' and '.', so that a dash pattern can be compared
 * as text. AssignVornPen sets up the canvas pen first, then DrawPenSample walks from the current
 * pen position to the end point. The last tests look at the same drawing through the preview
 * widget, by its setters and by a grabbed image.
 */
#include "PenPreview.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace plat;

namespace {
QImage whiteImage(int w = 120, int h = 40) {
  QImage im(w, h, QImage::Format_RGB32);
  im.fill(Qt::white);
  return im;
}
// The mask drops the alpha byte, so every colour other than pure white counts as ink.
bool inked(const QImage& im, int x, int y) { return (im.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF; }
// The range is half open: from is included and to is not, so the string has to - from characters.
std::string row(const QImage& im, int y, int from, int to) {
  std::string s;
  for (int x = from; x < to; ++x) s += inked(im, x, y) ? '#' : '.';
  return s;
}
// Draws a sample of a pen record from one point to another on a fresh image.
QImage sample(TVornPen pen, QPoint from, QPoint to, QPoint* penPosAfter = nullptr) {
  QImage im = whiteImage();
  Canvas c(&im);
  // The style is used twice. The canvas pen may receive a reduced one (a dash of width 3 becomes
  // solid), so DrawPenSample is also given the record's own style to choose the pattern.
  AssignVornPen(pen, c.Pen());
  c.MoveTo(from.x(), from.y());
  DrawPenSample(c, to.x(), to.y(), pen.Style);
  if (penPosAfter) *penPosAfter = c.PenPos();
  return im;
}
} // namespace

// The style reaches the canvas pen unchanged only at width 1. Above that it becomes solid, even
// for psClear: width 4 gives psSolidPen, while width 1 keeps psClearPen. Colour and width pass
// through in both cases.
TEST(AssignVornPen, StyledPensWiderThanOnePixelBecomeSolid) {
  struct Case { std::uint8_t style; int width; int expectedStyle; };
  for (Case k : {Case{psDash, 3, psSolidPen}, Case{psDash, 1, psDashPen}, Case{psDot, 2, psSolidPen},
                 Case{psClear, 1, psClearPen}, Case{psClear, 4, psSolidPen}, Case{psDashDotDot, 1, psDashDotDotPen}}) {
    TPen target;
    AssignVornPen(TVornPen{clRed, k.style, k.width}, target);
    EXPECT_EQ(target.Style(), k.expectedStyle) << int(k.style) << "/" << k.width;
    EXPECT_EQ(target.Width(), k.width);
    EXPECT_EQ(target.Color(), clRed);
  }
}

// At width 1 the pattern is a dash of 5, a gap of 4, a dot of 1 and a gap of 4, a round of 14
// pixels. Pieces thus start at 0, 9, 14, 23 and 28, and the last is cut at the end point 30.
// Reading up to 34 shows that nothing is drawn past it.
TEST(DrawPenSample, DashDotPiecesOfAOnePixelPen) {
  QPoint after;
  const QImage im = sample(TVornPen{clBlack, psDashDot, 1}, {0, 10}, {30, 10}, &after);
  // Pieces 0-5, 9-10, 14-19, 23-24, 28-30; a line never sets its last pixel.
  EXPECT_EQ(row(im, 10, 0, 34), "#####....#....#####....#....##....");
  EXPECT_EQ(after, QPoint(0, 10)) << "the pieces leave the pen position";
  EXPECT_EQ(row(im, 9, 0, 34), std::string(34, '.'));
}

TEST(DrawPenSample, PatternsScaleWithTheWidthAndStopAtTheEnd) {
  // Dash of width 2: dashes of 10 and gaps of 8 pixels; the last dash is cut at 95.
  const QImage im = sample(TVornPen{clBlack, psDash, 2}, {0, 20}, {95, 20});
  // One round is 10 + 8 = 18 pixels, so dashes start at 0, 18, 36, 54, 72 and 90. The probes sit
  // inside the dash and in the middle of the gap, away from the ends of the pieces. For the dash
  // at 90 only 92 is tested, since 95 and 98 lie past the end.
  for (int start = 0; start < 95; start += 18) {
    for (int x : {start + 2, start + 5, start + 8}) {
      if (x < 95) {
        EXPECT_TRUE(inked(im, x, 20)) << "dash at " << start;
      }
    }
    if (start + 14 < 95) {
      EXPECT_FALSE(inked(im, start + 14, 20)) << "gap after " << start;
    }
  }
  EXPECT_TRUE(inked(im, 94, 20));
  // Starting at 97 leaves two pixels of slack after the end point 95 for the end of the wide pen.
  for (int x = 97; x < 120; ++x) EXPECT_FALSE(inked(im, x, 20)) << x;

  // Dot, one pixel, along a vertical line walked downwards.
  const QImage v = sample(TVornPen{clBlack, psDot, 1}, {7, 0}, {7, 12});
  std::string column;
  for (int y = 0; y < 14; ++y) column += inked(v, 7, y) ? '#' : '.';
  // A dot of 1 and a gap of 4 repeat every 5 pixels, so the dots fall on 0, 5 and 10; the next
  // would be at 15, past the end at 12.
  EXPECT_EQ(column, "#....#....#...");

  // Dash-dot-dot of width 1: 5, gap 4, 1, gap 4, 1, gap 4, then the next round.
  const QImage ddd = sample(TVornPen{clBlack, psDashDotDot, 1}, {0, 10}, {40, 10});
  // One round is 19 pixels long, so the rounds start at 0, 19 and 38, and the third dash is cut to
  // two pixels at 40.
  EXPECT_EQ(row(ddd, 10, 0, 40), "#####....#....#....#####....#....#....##");
}

// Patterned styles draw only along a horizontal or vertical line with growing coordinates, and
// psClear and psInsideFrame draw nothing even there. A solid pen draws in the other directions
// too. Code that samples a styled pen must therefore pass the left or upper point first.
TEST(DrawPenSample, OnlyRightwardAndDownwardWalksForStyledPens) {
  struct Case { std::uint8_t style; QPoint from, to; bool draws; };
  const Case cases[] = {
      {psDash, {50, 10}, {0, 10}, false},  // right to left
      {psDash, {0, 0}, {30, 30}, false},   // diagonal
      {psDot, {10, 30}, {10, 0}, false},   // bottom to top
      {psClear, {0, 10}, {50, 10}, false}, // none
      {psInsideFrame, {0, 10}, {50, 10}, false},
      {psSolid, {50, 10}, {0, 10}, true},
      {psSolid, {0, 0}, {30, 30}, true},
  };
  for (const Case& k : cases) {
    QPoint after;
    const QImage im = sample(TVornPen{clBlack, k.style, 1}, k.from, k.to, &after);
    bool any = false;
    for (int y = 0; y < im.height() && !any; ++y)
      for (int x = 0; x < im.width() && !any; ++x) any = inked(im, x, y);
    EXPECT_EQ(any, k.draws) << int(k.style) << " from " << k.from.x() << "," << k.from.y();
    EXPECT_EQ(after, k.style == psSolid ? k.to : k.from) << "only the solid line moves the pen";
  }
}

TEST(PenPreview, DefaultsAndPenSetters) {
  TPenPreview p;
  EXPECT_EQ(p.width(), 80);
  EXPECT_EQ(p.height(), 30);
  EXPECT_EQ(p.Color(), TColor(0x80000005u));
  EXPECT_EQ(p.Direction(), Horizontal);
  EXPECT_EQ(p.Pen(), TVornPen{});

  p.SetPen(TVornPen{clRed, psDot, 3});
  // The record keeps psDot while the canvas pen turns solid, because the width is 3.
  EXPECT_EQ(p.CanvasPen().Style(), psSolidPen) << "set through AssignVornPen";
  EXPECT_EQ(p.CanvasPen().Width(), 3);
  p.SetPenWidth(1);
  p.SetPenStyle(psDashDot);
  p.SetPenColor(clBlue);
  EXPECT_EQ(p.Pen(), (TVornPen{clBlue, psDashDot, 1}));
  EXPECT_EQ(p.CanvasPen().Style(), psDashDotPen) << "set directly";
  EXPECT_EQ(p.CanvasPen().Color(), clBlue);
}

// The line lies at half the cross size less two: 25 / 2 - 2 = 10 for the vertical case and 30 / 2
// - 2 = 13 for the horizontal ones. The loops skip the outermost pixels, which hold the border, so
// a full line has 40 - 2 = 38 or 80 - 2 = 78 red pixels. Inside the border every other pixel must
// be the white background.
TEST(PenPreview, PaintsTheSampleThroughTheMiddleLessTwo) {
  struct Case { DIRECTION dir; int w, h; std::uint8_t style; };
  for (Case k : {Case{Vertical, 25, 40, psSolid}, Case{Horizontal, 80, 30, psSolid}, Case{Horizontal, 80, 30, psClear}}) {
    TPenPreview p;
    p.resize(k.w, k.h);
    p.SetColor(clWhite);
    p.SetDirection(k.dir);
    p.SetPen(TVornPen{clRed, k.style, 1});
    const QImage im = p.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(im.size(), QSize(k.w, k.h));
    std::vector<QPoint> red;
    for (int y = 1; y < k.h - 1; ++y)
      for (int x = 1; x < k.w - 1; ++x) {
        const QRgb c = im.pixel(x, y);
        if (c == qRgb(255, 0, 0)) red.push_back({x, y});
        else EXPECT_EQ(c, qRgb(255, 255, 255)) << x << "," << y << " is background";
      }
    if (k.style == psClear) {
      EXPECT_TRUE(red.empty()) << "an empty panel";
      continue;
    }
    ASSERT_FALSE(red.empty());
    for (QPoint q : red) {
      if (k.dir == Vertical) EXPECT_EQ(q.x(), 10);
      else EXPECT_EQ(q.y(), 13);
    }
    EXPECT_EQ(int(red.size()), k.dir == Vertical ? k.h - 2 : k.w - 2) << "the whole length inside the border";
  }
}
