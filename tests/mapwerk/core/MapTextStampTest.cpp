// Borehole symbols and numbers set as kept stamps: the picture must be the
// very picture the canvas draws text by text, under any clip, in any font
// and colour, and after the list or the fonts changed between drawings.
#include "MapDocFixture.h"

#include "BoreholeClass.h"
#include "TextStamper.h"

#include <QImage>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>

using namespace mapwerk;

namespace {

// Pixels that differ between two pictures of the same size (any format).
int Differing(const QImage& a, const QImage& b) {
  const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
  if (x.size() != y.size()) return -1;
  int n = 0;
  for (int r = 0; r < x.height(); ++r)
    for (int c = 0; c < x.width(); ++c) n += (x.pixel(c, r) & 0xFFFFFF) != (y.pixel(c, r) & 0xFFFFFF);
  return n;
}

int Inked(const QImage& image) {
  int n = 0;
  for (int r = 0; r < image.height(); ++r)
    for (int c = 0; c < image.width(); ++c) n += (image.pixel(c, r) & 0xFFFFFF) != 0xFFFFFF;
  return n;
}

// Boreholes from left of the picture to right of it and from above to below,
// numbers short and long, a few deviated.
void Fill(TBoreholeClass& holes) {
  holes.Boreholes.clear();
  int n = 0;
  for (int y = -25; y <= 235; y += 13)
    for (int x = -120; x <= 330; x += 23) {
      SLog b;
      ++n;
      b.BoreholeNumber = n % 4 == 0 ? QStringLiteral("BH-%1/NORTH-FIELD").arg(n) : QStringLiteral("W%1").arg(n);
      if (n % 17 == 0) b.BoreholeNumber.clear();
      b.X = x;
      b.Y = 200.0 - y;
      b.WellSymbol = 33 + n % 12;
      if (n % 31 == 0) {
        b.DevSurvey.Deviated = 1;
        SReadingPoint r;
        r.X = b.X - 20.0;
        r.Y = b.Y + 15.0;
        b.DevSurvey.Readings.push_back(r);
      }
      holes.Boreholes.push_back(b);
    }
}

// The boreholes drawn twice (the second time from kept stamps where they
// serve) into a white picture of the format, under the clip when one is given.
QImage Drawn(TBoreholeClass& holes, double zoom, QImage::Format format, const QRegion& clip = QRegion()) {
  QImage image(300, 200, format);
  image.fill(Qt::white);
  for (int pass = 0; pass < 2; ++pass) {
    plat::Canvas canvas(&image);
    if (!clip.isEmpty()) canvas.SelectClipRgn(clip);
    holes.DrawAll(canvas, IdentityOutputScale(), zoom);
    canvas.End();
  }
  return image;
}

} // namespace

// A 24-bit picture takes no stamps: the canvas draws every text there. The
// 32-bit pictures, stamped, must show the same pixels.
TEST(MapTextStamps, StampedBoreholesShowThePixelsTheCanvasDraws) {
  struct Case {
    const char* what;
    double zoom;
    QRegion clip;
    bool selection;
  } cases[] = {
      {"whole picture", 1.0, QRegion(), false},
      {"under a clip", 1.0, QRegion(37, 21, 190, 141), false},
      {"under a clip of two rectangles", 1.0, QRegion(10, 10, 100, 60) + QRegion(150, 90, 120, 80), false},
      {"zoomed in", 2.2, QRegion(5, 5, 280, 180), false},
      {"zoomed in past stamped sizes", 3.5, QRegion(), false},
      {"zoomed out", 0.6, QRegion(), false},
      {"selected boreholes in their own fonts", 1.3, QRegion(20, 15, 250, 160), true},
  };
  for (const Case& c : cases) {
    TMapClass map;
    mapedit_test::SetTransform(map, {{0, 0, 300, 200}, 0.0, 300.0, 0.0, 200.0, 1.0, 1.0, c.zoom});
    TBoreholeClass holes;
    holes.MapClass = &map;
    holes.LabelFont.Color = 0x000080C0; // colours of their own
    holes.SymbolFont.Color = 0x00206010;
    Fill(holes);
    if (c.selection) {
      holes.UseSelection = true;
      for (std::size_t i = 0; i < holes.Boreholes.size(); i += 3)
        holes.SelectedIds.push_back(std::as_const(holes.Boreholes)[i].BoreholeNumber);
    }
    const QImage canvasOnly = Drawn(holes, c.zoom, QImage::Format_RGB888, c.clip);
    ASSERT_GT(Inked(canvasOnly), 1000) << c.what;
    for (QImage::Format f : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied})
      EXPECT_EQ(Differing(Drawn(holes, c.zoom, f, c.clip), canvasOnly), 0) << c.what << ", format " << int(f);
  }
}

// Kept stamps follow what changed since the last drawing: a number, a
// symbol, a borehole added, the fonts.
TEST(MapTextStamps, ChangesBetweenDrawingsShowAsAFreshDrawingShowsThem) {
  TMapClass map;
  mapedit_test::SetTransform(map, {{0, 0, 300, 200}, 0.0, 300.0, 0.0, 200.0, 1.0, 1.0, 1.0});
  TBoreholeClass kept;
  kept.MapClass = &map;
  Fill(kept);
  Drawn(kept, 1.0, QImage::Format_RGB32); // stamps made
  // Boreholes 88 and 90 stand inside the picture, upright.
  for (std::size_t i : {88u, 90u}) {
    const SLog& b = std::as_const(kept.Boreholes)[i];
    ASSERT_TRUE(b.X > 20.0 && b.X < 250.0 && b.Y > 20.0 && b.Y < 180.0 && !b.DevSurvey.Deviated) << i;
  }

  const std::vector<std::pair<const char*, std::function<void(TBoreholeClass&)>>> changes = {
      {"a number", [](TBoreholeClass& h) { h.Boreholes[88].BoreholeNumber = QStringLiteral("RENAMED-88"); }},
      {"a symbol", [](TBoreholeClass& h) { h.Boreholes[90].WellSymbol = 40; }},
      {"a borehole added", [](TBoreholeClass& h) {
         SLog b;
         b.BoreholeNumber = QStringLiteral("NEW");
         b.X = 150.0;
         b.Y = 100.0;
         h.Boreholes.push_back(b);
       }},
      {"the label font's size", [](TBoreholeClass& h) { h.LabelFont.Size = 11; }},
      {"the label font's colour", [](TBoreholeClass& h) { h.LabelFont.Color = 0x000000FF; }},
      {"the symbol font's size", [](TBoreholeClass& h) { h.SymbolFont.Size = 6; }},
  };
  for (const auto& [what, change] : changes) {
    change(kept);
    TBoreholeClass fresh;
    fresh.MapClass = &map;
    fresh.Boreholes = std::as_const(kept.Boreholes);
    fresh.SymbolFont = kept.SymbolFont;
    fresh.LabelFont = kept.LabelFont;
    EXPECT_EQ(Differing(Drawn(kept, 1.0, QImage::Format_RGB32), Drawn(fresh, 1.0, QImage::Format_RGB888)), 0)
        << what;
  }
}

// Texts set straight by the stamper, one by one, against TextOut: fonts of
// several faces, sizes and styles, in colours including white, at places
// across every edge of the picture and of a clip.
TEST(MapTextStamps, AStampSetsThePixelsTextOutInks) {
  struct Font {
    const char* face;
    int size;
    int style;
    TColor colour;
  } fonts[] = {{"Arial", 8, 0, 0x000000}, {"Arial", 14, plat::fsBold | plat::fsItalic, 0x0000FF},
               {"Vorn Symbols", 16, 0, 0x00FF00}, {"Courier New", 11, 0, 0xFFFFFF}};
  const QString texts[] = {QStringLiteral("B-00017"), QStringLiteral("Wj(q)|g"), QStringLiteral("$"), QString(),
                           QStringLiteral("A rather long borehole number that runs on past seventy pixels")};
  const QPoint places[] = {{40, 30}, {-15, 5}, {250, -6}, {120, 190}, {-400, 100}, {299, 199}};
  for (const QRegion& clip : {QRegion(), QRegion(30, 20, 200, 150) + QRegion(240, 0, 20, 200)}) {
    for (const Font& f : fonts) {
      QImage plain(300, 200, QImage::Format_RGB32);
      plain.fill(QColor(0x80, 0x90, 0xA0));
      QImage stamped = plain.copy(), drawn = plain.copy();
      plat::TFont font;
      font.Name = QString::fromLatin1(f.face);
      font.SetSize(f.size);
      font.Style = f.style;
      font.Color = f.colour;
      TTextStamps stamps;
      {
        plat::Canvas target(&stamped);
        if (!clip.isEmpty()) target.SelectClipRgn(clip);
        TTextStamper stamper(target);
        ASSERT_TRUE(stamper.Usable());
        stamps.Keep(stamper.KeyOf(font, nullptr, std::size(texts), 0));
        for (std::size_t i = 0; i < std::size(texts); ++i) {
          ASSERT_TRUE(stamper.Ready(stamps, stamps[i], font, texts[i])) << f.face;
          for (const QPoint& p : places) stamper.Put(stamps, stamps[i], p.x(), p.y(), stamper.InkOf(font));
        }
      }
      {
        plat::Canvas target(&drawn);
        if (!clip.isEmpty()) target.SelectClipRgn(clip);
        target.SetFont(font);
        target.Brush().Style = plat::bsClear;
        for (const QString& text : texts)
          for (const QPoint& p : places) target.TextOut(p.x(), p.y(), text);
      }
      EXPECT_EQ(Differing(stamped, drawn), 0) << f.face << " " << f.size;
      EXPECT_GT(Differing(stamped, plain), 200) << f.face << " " << f.size;
    }
  }
}

// Where stamps cannot stand in for the canvas, the stamper says so.
TEST(MapTextStamps, StampsServePlainPicturesOnly) {
  QImage image(50, 50, QImage::Format_RGB32);
  {
    plat::Canvas canvas(&image);
    EXPECT_TRUE(TTextStamper(canvas).Usable());
    canvas.Painter().translate(3, 0);
    EXPECT_FALSE(TTextStamper(canvas).Usable()) << "moved";
    canvas.Painter().resetTransform();
    canvas.Painter().setOpacity(0.5);
    EXPECT_FALSE(TTextStamper(canvas).Usable()) << "see-through";
    canvas.Painter().setOpacity(1.0);
    canvas.SetTextAlign(plat::TA_BASELINE);
    EXPECT_FALSE(TTextStamper(canvas).Usable()) << "placed by the baseline";
  }
  QImage narrow(50, 50, QImage::Format_RGB888);
  plat::Canvas canvas(&narrow);
  EXPECT_FALSE(TTextStamper(canvas).Usable()) << "24-bit pixels";
}
