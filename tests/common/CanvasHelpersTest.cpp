#include "CanvasHelpers.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QPixmap>
#include <QPolygon>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr QRgb kGrey = 0xFF808080u, kBlack = 0xFF000000u, kWhite = 0xFFFFFFFFu;
constexpr QRgb kRed = 0xFFFF0000u, kYellow = 0xFFFFFF00u;

// A folder with pattern bitmaps: "lines.bmp" (8 x 8, a black column at x 0
// on white), "solid.bmp" (4 x 4 black) and "quad.bmp" (2 x 2, four colours).
struct Patterns {
  QString folder = cwtest::TempDir("pat");
  Patterns() {
    QImage lines(8, 8, QImage::Format_RGB32);
    lines.fill(Qt::white);
    for (int y = 0; y < 8; ++y) lines.setPixel(0, y, kBlack);
    lines.save(folder + "/lines.bmp", "BMP");
    QImage solid(4, 4, QImage::Format_RGB32);
    solid.fill(Qt::black);
    solid.save(folder + "/solid.bmp", "BMP");
    QImage quad(2, 2, QImage::Format_RGB32);
    quad.setPixel(0, 0, kRed);
    quad.setPixel(1, 0, kYellow);
    quad.setPixel(0, 1, kBlack);
    quad.setPixel(1, 1, kWhite);
    quad.save(folder + "/quad.bmp", "BMP");
  }
  QString operator()(const char* name) const { return folder + "/" + name; }
};

QImage Page(QRgb fill = kGrey) {
  QImage image(64, 64, QImage::Format_RGB32);
  image.fill(fill);
  return image;
}

QRgb At(const QImage& image, int x, int y) { return image.pixel(x, y) | 0xFF000000u; }

// Counts the pixels that differ from the background.
int Changed(const QImage& image, QRgb background) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += At(image, x, y) != background;
  return n;
}

} // namespace

TEST(PatternFill, RecoloursAndTilesInsideTheRectangleOnly) {
  Patterns p;
  struct Case {
    bool recolour;
    QRgb line, between;
  } const cases[] = {{true, kRed, kYellow}, {false, kBlack, kWhite}};
  for (const auto& c : cases) {
    QImage page = Page();
    {
      plat::Canvas canvas(&page);
      ASSERT_TRUE(FillPatternArea(canvas, p("lines.bmp"), plat::Rect(10, 10, 50, 40), clRed, clYellow, 1.0, 1.0,
                                  1.0, true, true, c.recolour, 0, 0));
      EXPECT_FALSE(canvas.HasClipRgn());
    }
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        const bool inside = x >= 10 && x < 50 && y >= 10 && y < 40;
        const QRgb expected = !inside ? kGrey : ((x - 10) % 8 == 0 ? c.line : c.between);
        ASSERT_EQ(At(page, x, y), expected) << x << "," << y << " recolour " << c.recolour;
      }
  }
}

TEST(PatternFill, TileSizeFollowsStretchAndScale) {
  Patterns p;
  QImage page = Page();
  {
    plat::Canvas canvas(&page);
    // 8 px x 1.5 x 2 = 24 px tiles across.
    FillPatternArea(canvas, p("lines.bmp"), plat::Rect(0, 0, 64, 8), clBlack, clWhite, 1.5, 2.0, 1.0, true, false,
                    true, 0, 0);
  }
  for (int x = 0; x < 64; ++x) EXPECT_EQ(At(page, x, 4) == kBlack, x % 24 < 3) << x;
}

TEST(PatternFill, StretchedOnceWithoutTiling) {
  Patterns p;
  QImage page = Page();
  {
    plat::Canvas canvas(&page);
    FillPatternArea(canvas, p("quad.bmp"), plat::Rect(0, 0, 40, 40), clBlack, clWhite, 1, 1, 1, false, false,
                    false, 0, 0);
  }
  EXPECT_EQ(At(page, 5, 5), kRed);
  EXPECT_EQ(At(page, 35, 5), kYellow);
  EXPECT_EQ(At(page, 5, 35), kBlack);
  EXPECT_EQ(At(page, 35, 35), kWhite);
  EXPECT_EQ(At(page, 45, 45), kGrey);
}

// The fill covers the polygon of the sloped edges: pixels clearly inside
// are filled, pixels clearly outside untouched.
TEST(PatternFill, SlopedEdgesCoverThePolygon) {
  Patterns p;
  struct Case {
    double top, bottom;
    // corners: top-left y, top-right y, bottom-right y, bottom-left y
    double tl, tr, br, bl;
  } const cases[] = {
      {10, 0, 20, 20 - std::tan(10 * M_PI / 180) * 40, 50, 50},
      {170, 0, 20 + std::tan(10 * M_PI / 180) * 40, 20, 50, 50},
      {0, -10, 20, 20, 50 + std::tan(10 * M_PI / 180) * 40, 50},
      {0, 100, 20, 20, 50, 50 - std::tan(-80 * M_PI / 180) * 40},
  };
  for (const auto& c : cases) {
    QImage page = Page();
    {
      plat::Canvas canvas(&page);
      FillPatternArea(canvas, p("solid.bmp"), plat::Rect(10, 20, 50, 50), clRed, clWhite, 1, 1, 1, true, true,
                      true, c.top, c.bottom);
      EXPECT_FALSE(canvas.HasClipRgn());
    }
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        const double cx = x + 0.5, cy = y + 0.5, f = (cx - 10) / 40.0;
        const double topY = c.tl + (c.tr - c.tl) * f, bottomY = c.bl + (c.br - c.bl) * f;
        // 1.5 px from an edge, measured across it.
        const double tt = 1.5 * std::hypot(1.0, (c.tr - c.tl) / 40), tb = 1.5 * std::hypot(1.0, (c.br - c.bl) / 40);
        const bool clearlyIn = cx > 11 && cx < 49 && cy > topY + tt && cy < bottomY - tb;
        const bool clearlyOut = cx < 9 || cx > 51 || cy < topY - tt || cy > bottomY + tb;
        if (clearlyIn) {
          ASSERT_EQ(At(page, x, y), kRed) << x << "," << y << " angles " << c.top << "/" << c.bottom;
        }
        if (clearlyOut) {
          ASSERT_EQ(At(page, x, y), kGrey) << x << "," << y << " angles " << c.top << "/" << c.bottom;
        }
      }
  }
}

TEST(PatternFill, MissingOrRefusedPatternsLeaveTheAreaBlank) {
  Patterns p;
  QFile::copy(p("solid.bmp"), p.folder + "/../outside.bmp");
  const QString refused[] = {p("none.bmp"), p.folder + "/../outside.bmp", p.folder, ""};
  for (const QString& file : refused) {
    QImage page = Page();
    plat::Canvas canvas(&page);
    canvas.SelectClipRgn(QRegion(0, 0, 10, 10));
    EXPECT_FALSE(FillPatternArea(canvas, file, plat::Rect(0, 0, 64, 64), clRed, clRed, 1, 1, 1, true, true, true, 0,
                                 0))
        << file.toStdString();
    canvas.End();
    EXPECT_EQ(Changed(page, kGrey), 0);
  }
  // Not an image at all.
  QFile junk(p("junk.bmp"));
  ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
  junk.write("not a bitmap");
  junk.close();
  QImage page = Page();
  plat::Canvas canvas(&page);
  EXPECT_FALSE(FillPatternArea(canvas, p("junk.bmp"), plat::Rect(0, 0, 64, 64), clRed, clRed, 1, 1, 1, true, true,
                               true, 0, 0));
}

TEST(PatternFill, BitmapNamesMatchWithoutRegardToCase) {
  Patterns p;
  QFile::copy(p("solid.bmp"), p("blank.bmp"));
  QFile::copy(p("solid.bmp"), p("A12.bmp"));
  EXPECT_EQ(FindBitmapFile(p.folder, "Blank.bmp"), p("blank.bmp"));
  EXPECT_EQ(FindBitmapFile(p.folder, "BLANK.BMP"), p("blank.bmp"));
  EXPECT_EQ(FindBitmapFile(p.folder, "blank.bmp"), p("blank.bmp"));
  EXPECT_EQ(PatternBitmapFile(p.folder, "a", 12), p("A12.bmp"));
  EXPECT_EQ(PatternBitmapFile(p.folder, "A", 13), "");

  QImage page = Page();
  plat::Canvas canvas(&page);
  EXPECT_TRUE(FillPatternArea(canvas, p("BLANK.Bmp"), plat::Rect(0, 0, 8, 8), clRed, clWhite, 1, 1, 1, true, true,
                              true, 0, 0));
  canvas.End();
  EXPECT_EQ(At(page, 4, 4), kRed);
}

TEST(PatternFill, LibraryValuesMustStayOneFileNameComponent) {
  Patterns p;
  QFile::copy(p("solid.bmp"), p.folder + "/../x1.bmp");
  QFile::copy(p("solid.bmp"), p("x1.bmp"));
  const std::pair<const char*, bool> cases[] = {
      {"x", true}, {"../x", false}, {"..", false}, {"a/b", false}, {"a\\b", false}, {"/tmp/x", false},
  };
  for (const auto& [library, allowed] : cases)
    EXPECT_EQ(!PatternBitmapFile(p.folder, library, 1).isEmpty(), allowed) << library;
  EXPECT_FALSE(IsPlainFileName(""));
  EXPECT_FALSE(IsPlainFileName("."));
  EXPECT_TRUE(IsPlainFileName("A12.bmp"));
  // A folder is not a picture.
  QDir(p.folder).mkdir("dir.bmp");
  EXPECT_EQ(FindBitmapFile(p.folder, "dir.bmp"), "");
}

TEST(PatternFill, ClipRegionOfTheExtendedFill) {
  Patterns p;
  {
    QImage page = Page();
    plat::Canvas canvas(&page);
    FillPatternAreaEx(canvas, p("solid.bmp"), plat::Rect(10, 10, 50, 50), clRed, clWhite, 1, 1, 1, true, true, true,
                      0, 0, QRegion(40, 40, 20, 20));
    EXPECT_FALSE(canvas.HasClipRgn());
    canvas.End();
    EXPECT_EQ(Changed(page, kGrey), 100);  // only (40..49) x (40..49)
    EXPECT_EQ(At(page, 45, 45), kRed);
  }
  {
    // A clip that misses the area: nothing outside the clip is touched.
    QImage page = Page();
    plat::Canvas canvas(&page);
    FillPatternAreaEx(canvas, p("solid.bmp"), plat::Rect(10, 10, 30, 30), clRed, clWhite, 1, 1, 1, true, true, true,
                      0, 0, QRegion(40, 40, 10, 10));
    canvas.End();
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x)
        if (!(x >= 40 && x < 50 && y >= 40 && y < 50)) {
          ASSERT_EQ(At(page, x, y), kGrey) << x << "," << y;
        }
  }
}

TEST(PatternFill, ZeroScaleDoesNotStall) {
  Patterns p;
  QImage page(600, 600, QImage::Format_RGB32);
  page.fill(kGrey);
  {
    plat::Canvas canvas(&page);
    EXPECT_TRUE(FillPatternArea(canvas, p("solid.bmp"), plat::Rect(0, 0, 600, 600), clRed, clWhite, 0.0, 1, 1, true,
                                true, true, 0, 0));
  }
  EXPECT_EQ(At(page, 300, 300), kRed);
}

// Raster operations give the same picture on an image and through a
// recorded picture replayed on paper.
TEST(PatternFill, RasterOperations) {
  Patterns p;
  struct Case {
    unsigned rop;
    QRgb page, line, between;
  } const cases[] = {
      {SRCCOPY, kRed, kBlack, kWhite},
      {NOTSRCCOPY, kRed, kWhite, kBlack},
      {SRCAND, kWhite, kBlack, kWhite},       // white pattern pixels leave the page
      {MERGEPAINT, kWhite, kWhite, kWhite},   // ~black | page = white
      {SRCAND, kYellow, kBlack, kYellow},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.rop << " over " << c.page);
    QImage direct = Page(c.page);
    {
      plat::Canvas canvas(&direct);
      FillPatternArea(canvas, p("lines.bmp"), plat::Rect(0, 0, 16, 8), clBlack, clWhite, 1, 1, 1, true, true, false,
                      0, 0, c.rop);
    }
    EXPECT_EQ(At(direct, 0, 2), c.line);
    EXPECT_EQ(At(direct, 3, 2), c.between);
    EXPECT_EQ(At(direct, 20, 20), c.page);

    if (c.page != kWhite && c.rop != SRCCOPY && c.rop != NOTSRCCOPY) continue;  // paper is white
    QPicture picture;
    {
      plat::Canvas canvas(&picture);
      FillPatternArea(canvas, p("lines.bmp"), plat::Rect(0, 0, 16, 8), clBlack, clWhite, 1, 1, 1, true, true, false,
                      0, 0, c.rop);
    }
    QImage replayed = Page(c.page);
    {
      QPainter painter(&replayed);
      picture.play(&painter);
    }
    EXPECT_EQ(At(replayed, 0, 2), c.line);
    EXPECT_EQ(At(replayed, 3, 2), c.between);
  }
}

TEST(CanvasHelpers, PenFontAndFrame) {
  QImage page = Page();
  plat::Canvas canvas(&page);
  SetPen(canvas, clRed, 3, plat::psDashPen);
  EXPECT_EQ(canvas.Pen().Color(), clRed);
  EXPECT_EQ(canvas.Pen().Width(), 3);
  EXPECT_EQ(canvas.Pen().Style(), plat::psDashPen);

  canvas.Font().Color = clBlue;
  LOGFONTA lf;
  lf.lfHeight = -20;
  lf.lfWeight = 700;
  lf.lfItalic = 1;
  SetLogFontFaceName(lf, "Arial");
  SetFontFromLogFont(canvas, lf);
  EXPECT_EQ(canvas.Font().Name, "Arial");
  EXPECT_EQ(canvas.Font().Height, -20);
  EXPECT_EQ(canvas.Font().Style, plat::fsBold | plat::fsItalic);
  EXPECT_EQ(canvas.Font().Color, clBlue);

  static std::vector<std::tuple<int, int, int, QPoint>> calls;
  calls.clear();
  DrawRectFrame(canvas, 5, 6, 30, 40, 2, [](plat::Canvas& c, double x, double y, int style) {
    calls.emplace_back(int(x), int(y), style, c.PenPos());
    c.MoveTo(int(x), int(y));
  });
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0], std::make_tuple(30, 6, 2, QPoint(5, 6)));
  EXPECT_EQ(calls[1], std::make_tuple(30, 40, 2, QPoint(30, 6)));
  EXPECT_EQ(calls[2], std::make_tuple(5, 40, 2, QPoint(30, 40)));
  EXPECT_EQ(calls[3], std::make_tuple(5, 6, 2, QPoint(5, 40)));
}

TEST(CanvasHelpers, RichTextScaled) {
  const QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 Sand and gravel\\par}";
  QImage page(400, 200, QImage::Format_RGB32);
  page.fill(Qt::white);
  plat::Canvas canvas(&page);
  const plat::TRect target = plat::Rect(10, 10, 390, 190);

  const int measured = DrawRichTextScaled(canvas, target, rtf, false, 100);
  EXPECT_GT(measured, 10);   // one 12-point line: about a sixth of an inch
  EXPECT_LT(measured, 40);
  EXPECT_EQ(Changed(page, kWhite), 0);  // measuring draws nothing

  // At 200 % the line is twice as high, reported back at 100 %.
  const int doubled = DrawRichTextScaled(canvas, target, rtf, false, 200);
  EXPECT_NEAR(doubled, measured, 3);

  EXPECT_EQ(DrawRichTextScaled(canvas, target, QByteArray(), true, 100), 0);
  EXPECT_EQ(DrawRichTextScaled(canvas, target, QString(QString::fromLatin1(rtf)), true, 100), measured);
  canvas.End();
  EXPECT_GT(Changed(page, kWhite), 0);
}

// Tiles of a few pixels over a large area are laid as a texture of the same
// tile; every tile keeps its place, also where the area starts left of zero,
// and a recorded fill over a huge area ends.
TEST(PatternFill, ManySmallTilesKeepTheirPlaces) {
  Patterns p;
  const QRgb quad[2][2] = {{kRed, kYellow}, {kBlack, kWhite}};  // [row][column]
  for (int left : {3, -301}) {
    QPicture picture;
    {
      plat::Canvas canvas(&picture);
      // 2 x 2 pixel tiles: 320 x 320 of them.
      ASSERT_TRUE(FillPatternArea(canvas, p("quad.bmp"), plat::Rect(left, left, left + 640, left + 640), clBlack,
                                  clWhite, 1, 1, 1, true, true, false, 0, 0));
    }
    QImage page(1100, 1100, QImage::Format_RGB32);
    page.fill(kGrey);
    {
      QPainter painter(&page);
      painter.translate(400, 400);
      picture.play(&painter);
    }
    for (int y = left - 2; y < left + 642; ++y)
      for (int x = left - 2; x < left + 642; ++x) {
        const bool inside = x >= left && x < left + 640 && y >= left && y < left + 640;
        const QRgb expected = inside ? quad[(y - left) & 1][(x - left) & 1] : kGrey;
        ASSERT_EQ(At(page, x + 400, y + 400), expected) << x << "," << y << " left " << left;
      }
  }
  QPicture huge;
  {
    plat::Canvas canvas(&huge);
    EXPECT_TRUE(FillPatternArea(canvas, p("quad.bmp"), plat::Rect(-(1 << 30), -(1 << 30), 1 << 30, 1 << 30),
                                clBlack, clWhite, 1, 1, 1, true, true, false, 0, 0));
  }
}

TEST(PatternFill, ManySmallTilesOfAnOperationOnAPictureLetThePageShowThrough) {
  // SRCAND over paper: the white pixels of the pattern leave what is below;
  // the tiles are many enough to be laid as one texture.
  Patterns p;
  QPicture picture;
  {
    plat::Canvas canvas(&picture);
    ASSERT_TRUE(FillPatternArea(canvas, p("quad.bmp"), plat::Rect(0, 0, 640, 640), clBlack, clWhite, 1, 1, 1, true,
                                true, false, 0, 0, SRCAND));
  }
  QImage page(640, 640, QImage::Format_RGB32);
  page.fill(kGrey);
  {
    QPainter painter(&page);
    picture.play(&painter);
  }
  const QRgb quad[2][2] = {{kRed, kYellow}, {kBlack, kGrey}};  // [row][column]; white shows the page
  for (int y = 0; y < 640; ++y)
    for (int x = 0; x < 640; ++x) ASSERT_EQ(At(page, x, y), quad[y & 1][x & 1]) << x << "," << y;
}

// On a raster, tiles of the bitmap's own size are laid as one texture; a
// picture records one image per tile. The picture played back on a raster
// gives the pixels of the tiles drawn one by one: the two must agree, for
// bitmaps of several sizes, areas starting left of and above the origin,
// clip regions of any shape, stretched and squeezed tiles, recoloured or
// not, and the operations drawn where the pixels below are not read.
TEST(PatternFill, TexturedTilesSetThePixelsOfSingleTiles) {
  Patterns p;
  QImage odd(7, 5, QImage::Format_RGB32);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) odd.setPixel(x, y, (x * 3 + y * 5) % 4 ? 0xFFFFFFFFu : 0xFF000000u | QRgb(x * 30 + y));
  ASSERT_TRUE(odd.save(p("odd.bmp"), "BMP"));
  const QRegion band(QPolygon({QPoint(-5, 20), QPoint(70, 5), QPoint(150, 40), QPoint(120, 90), QPoint(-5, 60)}),
                     Qt::WindingFill);
  struct Case {
    const char* file;
    plat::TRect area;
    double stretch, scaleX, scaleY;
    bool recolour;
    unsigned rop;
  } const cases[] = {
      {"lines.bmp", plat::Rect(3, 2, 140, 95), 1, 1, 1, true, SRCCOPY},
      {"odd.bmp", plat::Rect(-13, -9, 150, 100), 1, 1, 1, false, SRCCOPY},
      {"odd.bmp", plat::Rect(5, 4, 133, 61), 1, 1, 1, true, NOTSRCCOPY},
      {"odd.bmp", plat::Rect(5, 4, 133, 61), 1, 1, 1, false, SRCAND},
      {"quad.bmp", plat::Rect(0, 0, 150, 100), 1, 1, 1, false, SRCCOPY},
      {"lines.bmp", plat::Rect(1, 1, 150, 100), 1.5, 1, 1, true, SRCCOPY},   // stretched tiles
      {"odd.bmp", plat::Rect(2, 3, 150, 100), 1, 0.6, 1.3, false, SRCCOPY}, // scaled tiles
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    for (const bool clipped : {false, true}) {
      // A pixmap, as the screen's page: its pixels are not read by any
      // operation, as a picture's are not.
      QPixmap direct(150, 100);
      direct.fill(QColor(kGrey));
      QImage replayed(150, 100, QImage::Format_RGB32);
      replayed.fill(kGrey);
      QPicture picture;
      for (QPaintDevice* device : {static_cast<QPaintDevice*>(&direct), static_cast<QPaintDevice*>(&picture)}) {
        plat::Canvas canvas(device);
        if (clipped)
          FillPatternAreaEx(canvas, p(c.file), c.area, clRed, clYellow, c.stretch, c.scaleX, c.scaleY, true, true,
                            c.recolour, 0, 0, band, c.rop);
        else
          FillPatternArea(canvas, p(c.file), c.area, clRed, clYellow, c.stretch, c.scaleX, c.scaleY, true, true,
                          c.recolour, 0, 0, c.rop);
      }
      {
        QPainter painter(&replayed);
        painter.drawPicture(0, 0, picture);
      }
      EXPECT_EQ(direct.toImage().convertToFormat(QImage::Format_RGB32), replayed) << "clipped " << clipped;
    }
  }
}

// A texture laid within a clip region is laid in bands of rows, fewer rows
// where a row has more pieces in the region. Every row of a tall fill must
// come out as its single tiles lay it: regions of one piece a row, of a few
// (a comb, two crossing strips), of more pieces a row than a band holds,
// and of pieces left and right of the area.
TEST(PatternFill, TexturedFillWithinAClipRegionOfManyPiecesSetsThePixelsOfSingleTiles) {
  Patterns p;
  constexpr int kWidth = 300, kHeight = 420;
  QRegion comb;
  for (int x = 0; x < kWidth; x += 40) comb += QRect(x, 0, 25, kHeight - 30 + x / 20);
  QRegion stripes;  // 100 pieces on each row of its middle part
  for (int x = 0; x < kWidth; x += 3) stripes += QRect(x, 50 + x % 7, 1, 300);
  const QRegion crossing =
      QRegion(QPolygon({QPoint(0, 0), QPoint(40, 0), QPoint(kWidth, kHeight), QPoint(kWidth - 40, kHeight)})) +
      QRegion(QPolygon({QPoint(kWidth - 40, 0), QPoint(kWidth, 0), QPoint(40, kHeight), QPoint(0, kHeight)}));
  const QRegion wider = QRegion(-50, 10, 20, 300) + QRegion(kWidth + 5, 5, 20, 400) + QRegion(20, 100, 200, 250);
  struct Case {
    const char* name;
    QRegion region;
  } const cases[] = {
      {"one piece a row", QRegion(QPolygon({QPoint(-5, 20), QPoint(170, 5), QPoint(290, 400), QPoint(-5, 380)}))},
      {"comb", comb},
      {"stripes", stripes},
      {"crossing", crossing},
      {"wider than the area", wider},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QPixmap direct(kWidth, kHeight);
    direct.fill(QColor(kGrey));
    QImage replayed(kWidth, kHeight, QImage::Format_RGB32);
    replayed.fill(kGrey);
    QPicture picture;
    for (QPaintDevice* device : {static_cast<QPaintDevice*>(&direct), static_cast<QPaintDevice*>(&picture)}) {
      plat::Canvas canvas(device);
      ASSERT_TRUE(FillPatternAreaEx(canvas, p("lines.bmp"), plat::Rect(-3, 2, kWidth, kHeight), clRed, clYellow, 1,
                                    1, 1, true, true, true, 0, 0, c.region, SRCCOPY));
    }
    {
      QPainter painter(&replayed);
      painter.drawPicture(0, 0, picture);
    }
    EXPECT_EQ(direct.toImage().convertToFormat(QImage::Format_RGB32), replayed);
    EXPECT_GT(Changed(replayed, kGrey), 1000);
  }
}

// A fill replaces the clip selected before it and leaves none after it, on a
// raster as on a picture: a rectangle of copies of the bitmap at its own size,
// tiled or not, comes out the same on both.
TEST(PatternFill, ARectangleFillReplacesTheClipBeforeItOnARasterAsOnAPicture) {
  Patterns p;
  struct Case {
    plat::TRect area;
    bool tileX, tileY;
    unsigned rop;
  } const cases[] = {
      {plat::Rect(5, 7, 93, 61), true, true, SRCCOPY},
      {plat::Rect(5, 7, 93, 61), true, true, NOTSRCCOPY},
      {plat::Rect(11, 3, 19, 11), false, false, SRCCOPY},  // one copy, the bitmap's own size
      {plat::Rect(11, 3, 19, 80), false, true, NOTSRCCOPY},
      {plat::Rect(-4, 30, 120, 38), true, false, SRCCOPY},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.area.Left * 1000 + c.area.Bottom);
    QPixmap direct(100, 90);
    direct.fill(QColor(kGrey));
    QImage replayed(100, 90, QImage::Format_RGB32);
    replayed.fill(kGrey);
    QPicture picture;
    for (QPaintDevice* device : {static_cast<QPaintDevice*>(&direct), static_cast<QPaintDevice*>(&picture)}) {
      plat::Canvas canvas(device);
      canvas.SelectClipRgn(plat::CreateRectRgn(20, 20, 40, 40));
      ASSERT_TRUE(FillPatternArea(canvas, p("lines.bmp"), c.area, clRed, clYellow, 1, 1, 1, c.tileX, c.tileY, true,
                                  0, 0, c.rop));
      EXPECT_FALSE(canvas.HasClipRgn());
      canvas.Brush().Color = clBlue;
      canvas.FillRect(plat::Rect(0, 85, 100, 90));  // not clipped either
    }
    {
      QPainter painter(&replayed);
      painter.drawPicture(0, 0, picture);
    }
    EXPECT_EQ(direct.toImage().convertToFormat(QImage::Format_RGB32), replayed);
  }
}
