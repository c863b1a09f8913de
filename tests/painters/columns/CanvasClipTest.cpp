// The clip region the column painters rely on: a region selected after the
// previous one was cleared replaces it (pattern fills of neighbouring layers
// select one sloped region after another on the same canvas).
#include "ColumnFixture.h"

#include <QPolygon>
#include <gtest/gtest.h>

TEST(CanvasClip, RegionSelectedAfterAClearReplacesTheOldOne) {
  coltest::Page page;
  QImage red(8, 8, QImage::Format_RGB32);
  red.fill(Qt::red);
  QImage blue(8, 8, QImage::Format_RGB32);
  blue.fill(Qt::blue);
  plat::Canvas& c = page.Canvas();
  c.SelectClipRgn(plat::CreatePolygonRgn(QPolygon({{0, 0}, {50, 0}, {50, 30}, {0, 50}}), plat::WINDING));
  c.StretchDraw({0, 0, 50, 50}, red);
  c.ClearClipRgn();
  c.SelectClipRgn(plat::CreatePolygonRgn(QPolygon({{0, 50}, {50, 30}, {50, 100}, {0, 100}}), plat::WINDING));
  c.StretchDraw({0, 30, 50, 100}, blue);
  c.ClearClipRgn();
  EXPECT_EQ(page.At(2, 45), QColor(Qt::red));
  EXPECT_EQ(page.At(48, 35), QColor(Qt::blue));
  EXPECT_EQ(page.At(2, 60), QColor(Qt::blue));
}
