// The edited line and its handles drawn straight onto the page's overlay.
#include "PaintingFixture.h"

#include "Canvas.h"
#include "drawing/EditedLine.h"
#include "drawing/PagePainter.h"
#include "model/SampleProject.h"

#include <gtest/gtest.h>

using namespace painttest;

namespace {

TEST(EditedLineOverlay, LandsWhereThePageLineIsAndStaysInsideTheWindow) {
  Messages messages;
  SampleFiles files;
  auto view = OpenSection(files, schema::kSampleSectionB);
  PaintPage(*view, nullptr, false, 1.0f);
  strata::TStrataGeometry& geo = view->Geo;
  const TRect& fence = geo.FenceRect();
  const int y = (fence.Top + fence.Bottom) / 2;
  MyPoint a, b;
  a.X = geo.FromPixToRealX(fence.Left + 10);
  b.X = geo.FromPixToRealX(fence.Left + 200);
  a.Y = b.Y = geo.FromPixToRealY(y);
  const std::vector<MyPoint> line{a, b};
  geo.EditHandles = {TRect{fence.Left + 300, y - 3, fence.Left + 307, y + 4}};

  // Scrolled by (40, 30); the page widget sits at (5, 7) on the overlay.
  geo.ScrollBox.HorzPosition = 40;
  geo.ScrollBox.VertPosition = 30;
  const QPoint offset = ScreenOffset(*view, QPoint(5, 7));
  EXPECT_EQ(offset, QPoint(5 - 40 + 2, 7 - 30 + 2));

  QImage overlay(1200, 900, QImage::Format_RGB32);
  overlay.fill(Qt::white);
  const QRect client(0, 0, fence.Left + 100 + offset.x(), overlay.height());
  {
    plat::Canvas canvas(&overlay);
    DrawLineToScreen(*view, canvas, line, false, offset, client);
    DrawRectsToScreen(*view, canvas, offset, QRect(0, 0, overlay.width(), overlay.height()));
    EXPECT_FALSE(canvas.HasClipRgn());
  }
  const int sy = geo.FromRealToPixY(a.Y) + offset.y();
  const int sx = geo.FromRealToPixX(a.X) + offset.x();
  EXPECT_EQ(Rgb(overlay, sx + 20, sy), 0xFF0000u);   // red, the default selection pen
  EXPECT_EQ(Rgb(overlay, sx + 150, sy), 0xFFFFFFu);  // beyond the window's client area
  // The handle: blue inside, black frame.
  const int hx = fence.Left + 300 + offset.x(), hy = y - 3 + offset.y();
  EXPECT_EQ(Rgb(overlay, hx + 3, hy + 3), 0x0000FFu);
  EXPECT_EQ(Rgb(overlay, hx, hy + 3), 0x000000u);

  // A line of one point draws nothing visible.
  QImage blank(200, 200, QImage::Format_RGB32);
  blank.fill(Qt::white);
  {
    plat::Canvas canvas(&blank);
    DrawLineToScreen(*view, canvas, {a}, true, QPoint(0, 0), QRect(0, 0, 200, 200));
  }
  bool allWhite = true;
  for (int yy = 0; yy < blank.height(); ++yy)
    for (int xx = 0; xx < blank.width(); ++xx) allWhite = allWhite && Rgb(blank, xx, yy) == 0xFFFFFFu;
  EXPECT_TRUE(allWhite);
}

} // namespace
