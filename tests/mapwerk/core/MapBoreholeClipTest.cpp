// Boreholes drawn under a clip (the map's frame): the boreholes that cannot
// reach into it are left out, so every pixel inside the clip must be the one
// drawing every borehole gives there, whichever boreholes lie outside,
// across the edges or far away; and the canvas is left in the state drawing
// every borehole leaves it in.
#include "MapDocFixture.h"

#include "BoreholeClass.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace mapwerk;

namespace {

const QRect kClip(60, 40, 180, 120); // pixels 60..239 across, 40..159 down

struct Drawn {
  QImage image;
  plat::TFont font;
  plat::TBrush brush;
  QPoint penPos;
  int penWidth = 0;
};

Drawn DrawBoreholes(TBoreholeClass& holes, double zoom, bool clipped) {
  Drawn d;
  d.image = mapedit_test::WhiteImage(300, 200);
  plat::Canvas canvas(&d.image);
  if (clipped) canvas.SelectClipRgn(QRegion(kClip));
  holes.DrawAll(canvas, IdentityOutputScale(), zoom);
  d.font = canvas.Font();
  d.brush = canvas.Brush();
  d.penPos = canvas.PenPos();
  d.penWidth = canvas.Pen().Width();
  canvas.End();
  return d;
}

// Boreholes on a grid from far left of the clip to far right of it and from
// above to below, with short and long numbers (the long ones reach from
// left of the clip into it), some deviated.
void Fill(TBoreholeClass& holes, bool lastInside) {
  holes.Boreholes.clear();
  int n = 0;
  for (int y = -30; y <= 230; y += 11)
    for (int x = -150; x <= 330; x += 17) {
      SLog b;
      ++n;
      b.BoreholeNumber = n % 3 == 0 ? QStringLiteral("LONG-NUMBER-%1-OF-THE-SITE").arg(n) : QStringLiteral("B%1").arg(n);
      b.X = x;
      b.Y = 200.0 - y;
      b.WellSymbol = 36 + n % 8;
      if (n % 29 == 0) {
        b.DevSurvey.Deviated = 1;
        SReadingPoint r;
        r.X = b.X + 25.0;
        r.Y = b.Y - 18.0;
        b.DevSurvey.Readings.push_back(r);
      }
      holes.Boreholes.push_back(b);
    }
  SLog last;
  last.BoreholeNumber = QStringLiteral("LAST");
  last.X = lastInside ? 150.0 : 290.0;
  last.Y = lastInside ? 100.0 : 195.0;
  holes.Boreholes.push_back(last);
}

} // namespace

TEST(MapBoreholeClip, PixelsInsideTheClipAreThoseOfEveryBoreholeDrawn) {
  struct Case {
    const char* what;
    double zoom;
    bool useSelection;
    bool lastInside;
  } cases[] = {
      {"plain", 1.0, false, true},
      {"the last borehole outside the clip", 1.0, false, false},
      {"zoomed in: larger texts", 2.5, false, false},
      {"zoomed out: small texts", 0.6, false, true},
      {"selected boreholes in their own fonts", 1.0, true, false},
  };
  for (const Case& c : cases) {
    TMapClass map;
    mapedit_test::SetTransform(map, {{0, 0, 300, 200}, 0.0, 300.0, 0.0, 200.0, 1.0, 1.0, c.zoom});
    TBoreholeClass holes;
    holes.MapClass = &map;
    Fill(holes, c.lastInside);
    if (c.useSelection) {
      holes.UseSelection = true;
      holes.ShowAllBoreholes = false;
      holes.ShowSelectedBoreholes = true;
      for (int i = 0; i < int(holes.Boreholes.size()); i += 2)
        holes.SelectedIds.push_back(holes.Boreholes[std::size_t(i)].BoreholeNumber + QStringLiteral(" "));
    }
    const Drawn all = DrawBoreholes(holes, c.zoom, false);
    const Drawn clipped = DrawBoreholes(holes, c.zoom, true);

    int differing = 0, outside = 0, inked = 0;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 300; ++x) {
        const QRgb got = clipped.image.pixel(x, y) & 0xFFFFFF;
        if (kClip.contains(x, y)) {
          differing += got != (all.image.pixel(x, y) & 0xFFFFFF);
          inked += got != 0xFFFFFF;
        } else {
          outside += got != 0xFFFFFF;
        }
      }
    EXPECT_EQ(differing, 0) << c.what;
    EXPECT_EQ(outside, 0) << c.what;
    EXPECT_GT(inked, 500) << c.what;
    EXPECT_EQ(clipped.font, all.font) << c.what;
    EXPECT_EQ(clipped.brush.Style, all.brush.Style) << c.what;
    EXPECT_EQ(clipped.brush.Color, all.brush.Color) << c.what;
    EXPECT_EQ(clipped.penPos, all.penPos) << c.what;
    EXPECT_EQ(clipped.penWidth, all.penWidth) << c.what;
  }
}
