// Pictures painted on a Canvas over the metafile device, read back by the
// tests' own reader of the file: the frame of the file, and each kind of
// drawing as records with the pixels, pens, brushes, fonts and bitmaps it
// was drawn with; replayed, the vector drawing covers the pixels that the
// same calls cover on an image.
#include "Canvas.h"
#include "BoxedTexts.h"
#include "EmfDevice.h"
#include "EmfReader.h"
#include "SymbolFont.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace plat;
using cwtest::EmfFile;
using cwtest::ReadEmf;

namespace {

constexpr std::uint32_t kStretchDiBits = 81;
constexpr std::uint32_t kSelectClip = 75;

QImage WhiteImage(QSize size) {
  QImage im(size, QImage::Format_RGB32);
  im.fill(Qt::white);
  return im;
}

// Paints with `draw` onto the metafile device and onto an image of the same size.
struct Both {
  EmfFile file;
  QImage raster;
};
Both PaintBoth(QSize size, const std::function<void(Canvas&)>& draw) {
  TEmfDevice device(size, QSizeF(size.width() * 0.254, size.height() * 0.254));
  {
    Canvas c(&device);
    draw(c);
  }
  Both b{ReadEmf(device.Data(), size), WhiteImage(size)};
  Canvas c(&b.raster);
  draw(c);
  return b;
}

int DifferentPixels(const QImage& a, const QImage& b) {
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) n += (a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF);
  return n;
}

} // namespace

TEST(EmfDevice, TheFileHasItsHeaderRecordsAndEnd) {
  TEmfDevice device(QSize(850, 1100), QSizeF(215.9, 279.4));
  EXPECT_EQ(device.logicalDpiX(), 100);
  EXPECT_EQ(device.logicalDpiY(), 100);
  EXPECT_TRUE(device.Data().isEmpty());
  {
    Canvas c(&device);
    c.Rectangle(0, 0, 850, 1100);
  }
  const QByteArray data = device.Data();
  const EmfFile f = ReadEmf(data);
  ASSERT_TRUE(f.valid) << f.error.toStdString();
  EXPECT_EQ(f.types.front(), 1u);
  EXPECT_EQ(f.types.back(), 14u);
  EXPECT_EQ(f.bytes, std::uint32_t(data.size()));
  EXPECT_EQ(f.device, QSize(850, 1100));
  EXPECT_EQ(f.millimetres, QSize(216, 279));
  EXPECT_EQ(f.micrometres, QSize(215900, 279400));
  EXPECT_EQ(f.frame, QRect(QPoint(0, 0), QPoint(21589, 27939)));
  EXPECT_EQ(f.bounds, QRect(0, 0, 850, 1100));
  EXPECT_EQ(f.description, QStringLiteral("Cordwane"));
  EXPECT_GE(f.handles, 3);
  // Painting again makes a new file.
  {
    Canvas c(&device);
  }
  const EmfFile empty = ReadEmf(device.Data());
  ASSERT_TRUE(empty.valid) << empty.error.toStdString();
  EXPECT_EQ(empty.Count(43), 0);
}

TEST(EmfDevice, LinesAndShapesAreRecordedWithTheirPensAndBrushes) {
  const auto draw = [](Canvas& c) {
    c.Pen().SetColor(clRed);
    c.MoveTo(5, 5);
    c.LineTo(60, 5);
    c.Pen().SetStyle(psDashPen);
    c.Polyline(QPolygon({QPoint(5, 20), QPoint(60, 20), QPoint(60, 40)}));
    c.Pen().SetStyle(psSolidPen);
    c.Pen().SetColor(clGreen);
    c.Pen().SetWidth(3);
    c.Brush().Color = clBlue;
    c.Polygon(QPolygon({QPoint(80, 10), QPoint(140, 10), QPoint(110, 60)}));
    c.Pen().SetWidth(1);
    c.Pen().SetColor(clBlack);
    c.Brush().Color = clYellow;
    c.Rectangle(10, 70, 70, 110);
    c.Brush().Style = bsClear;
    c.Ellipse(90, 70, 150, 110);
    c.Brush().Style = bsSolid;
    c.FillSolid(plat::Rect(160, 10, 190, 40), clFuchsia);
    c.Brush().Style = bsCross;
    c.Brush().Color = clNavy;
    c.Pen().SetStyle(psClearPen);
    c.Rectangle(160, 60, 200, 100);
  };
  const Both b = PaintBoth(QSize(210, 120), draw);
  const EmfFile& f = b.file;
  ASSERT_TRUE(f.valid) << f.error.toStdString();

  ASSERT_GE(f.lines.size(), 2u);
  EXPECT_EQ(f.lines[0].points, QPolygon({QPoint(5, 5), QPoint(60, 5)}));
  EXPECT_EQ(f.lines[0].pen.color, QColor(Qt::red));
  EXPECT_EQ(f.lines[0].pen.style, 0u);
  EXPECT_EQ(f.lines[1].points, QPolygon({QPoint(5, 20), QPoint(60, 20), QPoint(60, 40)}));
  EXPECT_EQ(f.lines[1].pen.style, 1u) << "dashed";

  ASSERT_EQ(f.shapes.size(), 5u);
  EXPECT_EQ(f.shapes[0].kind, cwtest::EmfShape::Polygon);
  EXPECT_EQ(f.shapes[0].points, QPolygon({QPoint(80, 10), QPoint(140, 10), QPoint(110, 60)}));
  EXPECT_EQ(f.shapes[0].pen.width, 3);
  EXPECT_EQ(f.shapes[0].pen.color, QColor(0, 128, 0));
  EXPECT_EQ(f.shapes[0].brush.color, QColor(Qt::blue));
  EXPECT_EQ(f.shapes[1].kind, cwtest::EmfShape::Rectangle);
  EXPECT_EQ(f.shapes[1].box, QRect(QPoint(10, 70), QPoint(69, 109)));
  EXPECT_EQ(f.shapes[1].brush.color, QColor(Qt::yellow));
  EXPECT_EQ(f.shapes[2].kind, cwtest::EmfShape::Ellipse);
  EXPECT_TRUE(f.shapes[2].brush.null);
  EXPECT_EQ(f.shapes[3].brush.color, QColor(Qt::magenta));
  EXPECT_TRUE(f.shapes[3].pen.null);
  EXPECT_EQ(f.shapes[4].brush.style, 2u) << "hatched";
  EXPECT_EQ(f.shapes[4].brush.hatch, 4u) << "cross";

  // Replayed, the picture covers the pixels the same calls cover on an image.
  EXPECT_EQ(DifferentPixels(f.picture, b.raster), 0);
}

TEST(EmfDevice, TextIsRecordedWithItsFontColourAndAdvances) {
  TEmfDevice device(QSize(400, 300), QSizeF(101.6, 76.2));
  int width = 0, ascent = 0;
  {
    Canvas c(&device);
    c.Font().Name = QStringLiteral("Arial");
    c.Font().Height = -16;
    c.Font().Style = fsBold;
    c.Font().Color = clRed;
    c.TextOut(20, 30, QStringLiteral("Borehole B-1"));
    width = c.TextWidth(QStringLiteral("Borehole B-1"));
    ascent = c.TextAscent();
    c.Font().Escapement = 900;
    c.Font().Style = 0;
    c.Font().Color = clBlue;
    c.TextOut(200, 250, QStringLiteral("Elevation"));
  }
  const EmfFile f = ReadEmf(device.Data());
  ASSERT_TRUE(f.valid) << f.error.toStdString();
  ASSERT_EQ(f.texts.size(), 2u);
  const cwtest::EmfText& t = f.texts[0];
  EXPECT_EQ(t.text, QStringLiteral("Borehole B-1"));
  EXPECT_EQ(t.reference, QPoint(20, 30 + ascent)) << "on the base line";
  EXPECT_EQ(t.font.face, QStringLiteral("Arial"));
  EXPECT_EQ(t.font.height, -16);
  EXPECT_EQ(t.font.weight, 700);
  EXPECT_EQ(t.font.escapement, 0);
  EXPECT_EQ(t.color, QColor(Qt::red));
  ASSERT_EQ(t.advances.size(), std::size_t(t.text.size()));
  int sum = 0;
  for (int a : t.advances) sum += a;
  EXPECT_NEAR(sum, width, 2);

  const cwtest::EmfText& turned = f.texts[1];
  EXPECT_EQ(turned.text, QStringLiteral("Elevation"));
  EXPECT_EQ(turned.font.escapement, 900);
  EXPECT_EQ(turned.color, QColor(Qt::blue));
}

// Bitmaps keep their pixels; one of at most 2, 16 or 256 colours is stored
// with 1, 4 or 8 bits a pixel, any other with 24.
TEST(EmfDevice, PicturesAreBitmapsWithTheirPixels) {
  const auto picture = [](int width, int colours) {
    QImage im(width, 3, QImage::Format_RGB32);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < width; ++x) {
        const int i = (x + y) % colours;
        im.setPixel(x, y, qRgb(i % 256, (i * 7) % 256, 255 - i / 2));
      }
    return im;
  };
  const QImage two = picture(5, 2), three = picture(4, 3), twenty = picture(21, 20), many = picture(300, 300);
  const auto draw = [&](Canvas& c) {
    c.StretchDraw(plat::Rect(10, 10, 50, 30), three);
    c.Draw(60, 5, two);
    c.Draw(5, 40, twenty);
    c.Draw(5, 50, many);
    c.StretchDraw(plat::Rect(100, 10, 140, 30), three);  // the same picture again
  };
  const Both b = PaintBoth(QSize(320, 60), draw);
  const EmfFile& f = b.file;
  ASSERT_TRUE(f.valid) << f.error.toStdString();
  ASSERT_EQ(f.bitmaps.size(), 5u);
  EXPECT_EQ(f.bitmaps[0].dest, QRect(10, 10, 40, 20));
  EXPECT_EQ(f.bitmaps[1].dest, QRect(60, 5, 5, 3));
  const std::pair<const QImage*, int> stored[] = {{&three, 4}, {&two, 1}, {&twenty, 8}, {&many, 24}, {&three, 4}};
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(f.bitmaps[i].image, *stored[i].first) << i;
    EXPECT_EQ(f.bitmaps[i].bitsPerPixel, stored[i].second) << i;
  }
  EXPECT_EQ(DifferentPixels(f.picture, b.raster), 0);
}

// Pictures made anew with pixels of one seen before are recorded with the
// pixels they have, like and unlike the earlier one; and a file still held
// keeps its bytes while the next pictures are painted (the room the files
// are written in is taken again once no one holds the last file).
TEST(EmfDevice, PicturesMadeAgainAndFilesStillHeldKeepTheirPixels) {
  const auto tile = [](QRgb corner) {
    QImage im(8, 8, QImage::Format_RGB32);
    im.fill(qRgb(0, 0, 255));
    im.setPixel(0, 0, corner);
    return im;
  };
  const QRgb corners[] = {qRgb(255, 0, 0), qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(255, 0, 0)};
  const auto paint = [&](int shift) {
    TEmfDevice device(QSize(60, 20), QSizeF(15.24, 5.08));
    {
      Canvas c(&device);
      // Every picture its own image, as a pattern's tile loaded for each fill.
      for (int i = 0; i < 4; ++i) c.Draw(10 * i + shift, 5, tile(corners[i]));
    }
    return device.Data();
  };
  const QByteArray first = paint(0);
  const QByteArray copy(first.constData(), first.size());
  const QByteArray second = paint(5);
  EXPECT_EQ(first, copy);  // the first file held while the second was written
  EXPECT_NE(first, second);
  for (const QByteArray* data : {&first, &second}) {
    const EmfFile f = ReadEmf(*data, QSize(60, 20));
    ASSERT_TRUE(f.valid) << f.error.toStdString();
    ASSERT_EQ(f.bitmaps.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(f.bitmaps[i].image, tile(corners[i])) << i;
  }
  const QByteArray third = paint(0);  // nothing held any more but the files above
  EXPECT_EQ(third, first);
}

TEST(EmfDevice, TheClipRegionGoesIntoTheFileAndComesOffAgain) {
  TEmfDevice device(QSize(100, 100), QSizeF(25.4, 25.4));
  {
    Canvas c(&device);
    c.SelectClipRgn(CreateRectRgn(10, 10, 30, 40));
    c.Rectangle(0, 0, 100, 100);
    c.ClearClipRgn();
    c.Rectangle(0, 0, 100, 100);
  }
  const EmfFile f = ReadEmf(device.Data(), QSize(100, 100));
  ASSERT_TRUE(f.valid) << f.error.toStdString();
  // Selected before the first rectangle, taken off before the second.
  std::vector<std::uint32_t> order;
  for (std::uint32_t t : f.types)
    if (t == kSelectClip || t == 43) order.push_back(t);
  EXPECT_EQ(order, (std::vector<std::uint32_t>{kSelectClip, 43, kSelectClip, 43}));
}

TEST(EmfDevice, PatternFillsBecomeBitmapsClippedToTheirShape) {
  QImage tile(3, 3, QImage::Format_RGB32);
  tile.fill(Qt::white);
  tile.setPixel(1, 1, qRgb(0, 128, 0));
  const QPolygon triangle({QPoint(10, 10), QPoint(70, 10), QPoint(40, 60)});
  const auto draw = [&](Canvas& c) {
    QPainter& p = c.Painter();
    p.fillRect(QRect(80, 10, 30, 30), QBrush(tile));
    p.setPen(Qt::NoPen);
    p.setBrush(QBrush(tile));
    p.drawPolygon(triangle);
    p.setBrush(QBrush(Qt::red, Qt::Dense4Pattern));
    p.drawRect(QRect(10, 70, 40, 20));
  };
  const Both b = PaintBoth(QSize(120, 100), draw);
  const EmfFile& f = b.file;
  ASSERT_TRUE(f.valid) << f.error.toStdString();
  ASSERT_EQ(f.bitmaps.size(), 3u);
  EXPECT_EQ(f.bitmaps[0].dest, QRect(80, 10, 30, 30));
  EXPECT_FALSE(f.bitmaps[0].clipped) << "a rectangle needs no clip of its own";
  EXPECT_TRUE(f.bitmaps[1].clipped);
  // Clipped to the triangle's pixels.
  EXPECT_TRUE(triangle.boundingRect().contains(f.bitmaps[1].clip.boundingRect()));
  int area = 0;
  for (const QRect& r : f.bitmaps[1].clip) area += r.width() * r.height();
  EXPECT_NEAR(area, 60 * 50 / 2, 120);
  EXPECT_EQ(f.Count(kStretchDiBits), 3);
  // No vector shape stands in for the fills, and the replay shows them as drawn.
  EXPECT_TRUE(f.shapes.empty());
  EXPECT_EQ(DifferentPixels(f.picture, b.raster), 0);
}

TEST(EmfDevice, ADrawingOutsideTheShortRangeUsesLongCoordinates) {
  TEmfDevice device(QSize(100, 100), QSizeF(25.4, 25.4));
  {
    Canvas c(&device);
    c.Polyline(QPolygon({QPoint(-40000, 5), QPoint(50, 5)}));
    c.Polygon(QPolygon({QPoint(0, 0), QPoint(40000, 0), QPoint(0, 50)}));
  }
  const EmfFile f = ReadEmf(device.Data());
  ASSERT_TRUE(f.valid) << f.error.toStdString();
  EXPECT_EQ(f.Count(4), 1);  // POLYLINE with 32-bit points
  EXPECT_EQ(f.Count(3), 1);  // POLYGON with 32-bit points
  ASSERT_EQ(f.lines.size(), 1u);
  EXPECT_EQ(f.lines[0].points.first(), QPoint(-40000, 5));
}

// Readers that skip region data draw unclipped where the clip replaces
// another with a region: every clip is a reset without data, then a
// rectangle or a clip path intersected with the page. Replayed, the file
// shows the pixels the same calls give on an image.
TEST(EmfDevice, ClipsAreResetsAndIntersectionsThatEveryReaderTakes) {
  constexpr std::uint32_t kIntersectClipRect = 30, kBeginPath = 59, kEndPath = 60, kSelectClipPath = 67;
  const QRegion triangle = CreatePolygonRgn(QPolygon({QPoint(10, 10), QPoint(90, 10), QPoint(50, 70)}), WINDING);
  const auto draw = [&](Canvas& c) {
    c.Brush().Color = clRed;
    c.SelectClipRgn(CreateRectRgn(10, 10, 30, 40));
    c.Rectangle(0, 0, 100, 100);
    c.SelectClipRgn(triangle);
    c.Brush().Color = clBlue;
    c.Rectangle(0, 0, 100, 100);
    c.ClearClipRgn();
    c.Brush().Color = clGreen;
    c.Rectangle(80, 80, 95, 95);
  };
  const Both b = PaintBoth(QSize(100, 100), draw);
  const EmfFile& f = b.file;
  ASSERT_TRUE(f.valid) << f.error.toStdString();
  EXPECT_EQ(f.clipsReadersMayIgnore, 0);
  // The order of clip records and rectangles.
  std::vector<std::uint32_t> order;
  for (std::uint32_t t : f.types)
    if (t == kSelectClip || t == kIntersectClipRect || t == kBeginPath || t == kEndPath || t == kSelectClipPath ||
        t == 43)
      order.push_back(t);
  EXPECT_EQ(order, (std::vector<std::uint32_t>{kSelectClip, kIntersectClipRect, 43, kSelectClip, kBeginPath, kEndPath,
                                               kSelectClipPath, 43, kSelectClip, 43}));
  // The clip path's rectangles are no shapes of the picture.
  EXPECT_EQ(f.shapes.size(), 3u);
  EXPECT_EQ(DifferentPixels(f.picture, b.raster), 0);
}

// A clip rectangle one pixel thin (a column's edge, a tile's last row) is
// written as a clip path, which LibreOffice takes where it ignores such a
// rectangle; wider rectangles stay rectangles. Replayed, each clips as on an
// image.
TEST(EmfDevice, ClipRectanglesOnePixelThinAreWrittenAsClipPaths) {
  constexpr std::uint32_t kIntersectClipRect = 30, kBeginPath = 59, kEndPath = 60, kSelectClipPath = 67;
  struct Case {
    const char* name;
    QRect clip;
    bool path;
  };
  const Case cases[] = {
      {"one pixel wide", QRect(20, 10, 1, 50), true},
      {"one pixel high", QRect(10, 30, 60, 1), true},
      {"one pixel", QRect(40, 40, 1, 1), true},
      {"two pixels wide", QRect(20, 10, 2, 50), false},
      {"a block", QRect(10, 10, 30, 20), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto draw = [&](Canvas& canvas) {
      canvas.Brush().Color = clRed;
      canvas.SelectClipRgn(QRegion(c.clip));
      canvas.FillRect(Rect(0, 0, 100, 100));
      canvas.ClearClipRgn();
    };
    const Both b = PaintBoth(QSize(100, 100), draw);
    const EmfFile& f = b.file;
    ASSERT_TRUE(f.valid) << f.error.toStdString();
    EXPECT_EQ(f.clipsReadersMayIgnore, 0);
    std::vector<std::uint32_t> clips;
    for (std::uint32_t t : f.types)
      if (t == kIntersectClipRect || t == kBeginPath || t == kEndPath || t == kSelectClipPath) clips.push_back(t);
    const std::vector<std::uint32_t> asPath{kBeginPath, kEndPath, kSelectClipPath};
    EXPECT_EQ(clips, c.path ? asPath : std::vector<std::uint32_t>{kIntersectClipRect});
    EXPECT_EQ(DifferentPixels(f.picture, b.raster), 0);
  }
}

// Text in the program's symbol font becomes the outlines of its glyphs,
// filled in the text's colour: no text record names the face, and the
// replay shows the symbol where the image has it.
TEST(EmfDevice, TextInTheSymbolFontIsWrittenAsFilledOutlines) {
  ASSERT_TRUE(LoadSymbolFont());
  const auto draw = [](Canvas& c) {
    c.Font().Name = SymbolFontFace();
    c.Font().Height = -40;
    c.Font().Color = clBlue;
    c.TextOut(20, 10, QStringLiteral("$%&"));
    c.Font().Name = QStringLiteral("Arial");
    c.Font().Height = -16;
    c.Font().Color = clBlack;
    c.TextOut(20, 70, QStringLiteral("B-1"));
  };
  const Both b = PaintBoth(QSize(200, 100), draw);
  const EmfFile& f = b.file;
  ASSERT_TRUE(f.valid) << f.error.toStdString();
  ASSERT_EQ(f.TextStrings(), QStringList({QStringLiteral("B-1")}));
  EXPECT_EQ(f.texts[0].font.face, QStringLiteral("Arial"));
  int blueShapes = 0;
  for (const cwtest::EmfShape& s : f.shapes)
    if (s.brush.color == QColor(Qt::blue) && s.pen.null) ++blueShapes;
  EXPECT_GE(blueShapes, 3);
  // The symbols' ink: as much of it as on the image, and where the image
  // has it (outlines are not hinted to the pixels: within a pixel).
  const auto blue = [](QRgb p) { return qBlue(p) > 150 && qRed(p) < 100 && qGreen(p) < 100; };
  int inImage = 0, inFile = 0, near = 0;
  for (int y = 1; y < 60; ++y)
    for (int x = 1; x < 199; ++x) {
      inFile += blue(f.picture.pixel(x, y));
      if (!blue(b.raster.pixel(x, y))) continue;
      ++inImage;
      bool found = false;
      for (int dy = -1; dy <= 1 && !found; ++dy)
        for (int dx = -1; dx <= 1 && !found; ++dx) found = blue(f.picture.pixel(x + dx, y + dy));
      near += found;
    }
  ASSERT_GT(inImage, 200);
  EXPECT_NEAR(inFile, inImage, 0.15 * inImage);
  EXPECT_GT(near, 0.93 * inImage);
}

// Texts laid out in a box are kept and drawn again from their kept lines on
// a metafile too: the file must hold what QPainter::drawText writes into it,
// for wrapped and broken lines, boxes that cut lines off, every alignment, a
// clip already selected, and texts drawText handles its own way. Each text
// is drawn twice, the second time from the kept lines.
TEST(EmfDevice, TextInABoxIsWrittenAsDrawTextWritesIt) {
  struct Face {
    const char* name;
    int height;
    int style;
  };
  const Face faces[] = {{"Arial", -12, 0}, {"Times New Roman", -19, fsBold | fsItalic}, {"DejaVu Sans", -9, fsUnderline}};
  const QList<QString> texts = cwtest::BoxedTexts();
  const QSize boxes[] = {{60, 40}, {18, 40}, {60, 9}, {7, 5}};
  const int aligns[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
  const QSize size(120, 90);
  const QSizeF paper(size.width() * 0.254, size.height() * 0.254);
  for (const Face& face : faces)
    for (const QString& text : texts)
      for (const QSize& box : boxes)
        for (const int align : aligns) {
          const int flags = align | Qt::AlignTop | Qt::TextWordWrap | Qt::TextShowMnemonic;
          const QRect first(QPoint(11, 7), box), second(QPoint(40, 45), box);
          const QRegion clip(QRect(5, 12, 100, 70));
          TEmfDevice drawn(size, paper), expected(size, paper);
          QFont font;
          {
            Canvas c(&drawn);
            c.Font().Name = face.name;
            c.Font().Height = face.height;
            c.Font().Style = face.style;
            c.Font().Color = clNavy;
            c.SelectClipRgn(clip);
            c.TextInBox(first, flags, text);
            c.TextInBox(second, flags, text);
            font = c.QtFont();
          }
          {
            QPainter p(&expected);
            p.setClipRegion(clip);
            for (const QRect& r : {first, second}) {
              p.save();
              p.setFont(font);
              p.setPen(ToQColor(clNavy));
              p.drawText(r, flags, text);
              p.restore();
            }
          }
          EXPECT_EQ(drawn.Data(), expected.Data()) << face.name << " " << text.toStdString() << " "
                                                   << box.width() << "x" << box.height() << " align " << align;
        }
}

// A symbol drawn again is filled with the outlines its glyphs had the first
// time, in its new place and colour; another size of the font has outlines
// of its own.
TEST(EmfDevice, SymbolsDrawnAgainAreTheSameOutlinesInTheirPlace) {
  ASSERT_TRUE(LoadSymbolFont());
  const auto symbols = [](Canvas& c, int height, TColor color, int x, int y, const QString& text) {
    c.Font().Name = SymbolFontFace();
    c.Font().Height = height;
    c.Font().Color = color;
    c.TextOut(x, y, text);
  };
  const QString text = QStringLiteral("$%&");
  TEmfDevice device(QSize(300, 200), QSizeF(76.2, 50.8));
  {
    Canvas c(&device);
    symbols(c, -40, clBlue, 20, 10, text);
    symbols(c, -40, clRed, 150, 10, QStringLiteral("$"));
    symbols(c, -40, clBlue, 20, 90, text);
    symbols(c, -40, clGreen, 150, 90, text);
    symbols(c, -20, clBlue, 20, 150, text);
  }
  // Each drawing alone, the first of its kind in its file.
  const auto alone = [&](int height, TColor color, int x, int y) {
    TEmfDevice single(device.Pixels(), device.Millimetres());
    {
      Canvas c(&single);
      symbols(c, height, color, x, y, text);
    }
    return ReadEmf(single.Data()).shapes;
  };
  const EmfFile f = ReadEmf(device.Data());
  ASSERT_TRUE(f.valid) << f.error.toStdString();
  const auto colored = [&f](const QColor& color, int top, int bottom) {
    std::vector<QPolygon> out;
    for (const cwtest::EmfShape& s : f.shapes) {
      const QRect b = s.points.boundingRect();
      if (s.brush.color == color && b.top() >= top && b.bottom() < bottom) out.push_back(s.points);
    }
    return out;
  };
  // The outlines (not the text's background) of a drawing alone, moved by `by`.
  const auto points = [](const std::vector<cwtest::EmfShape>& shapes, QPoint by = {}) {
    std::vector<QPolygon> out;
    for (const cwtest::EmfShape& s : shapes)
      if (s.brush.color != QColor(Qt::white)) out.push_back(s.points.translated(by));
    return out;
  };
  const std::vector<QPolygon> first = colored(Qt::blue, 0, 80);
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first, points(alone(-40, clBlue, 20, 10)));
  EXPECT_EQ(colored(Qt::blue, 80, 140), points(alone(-40, clBlue, 20, 10), QPoint(0, 80)));
  EXPECT_EQ(colored(ToQColor(clGreen), 80, 140), points(alone(-40, clGreen, 150, 90)));
  EXPECT_EQ(colored(Qt::blue, 140, 200), points(alone(-20, clBlue, 20, 150)));
  EXPECT_NE(colored(Qt::blue, 140, 200), points(alone(-40, clBlue, 20, 150)));
}

// The advances of a text are kept from painting to painting: a font sized in
// points is another size on a picture of another resolution, and the same
// text in it gets the advances of that size.
TEST(EmfDevice, TextKeepsItsAdvancesForTheResolutionOfEachPicture) {
  const QString text = QStringLiteral("Borehole 12");
  for (const int dpi : {100, 300, 100}) {
    const QSize pixels(dpi * 4, dpi * 2);
    TEmfDevice device(pixels, QSizeF(4 * 25.4, 2 * 25.4));
    int width = 0;
    {
      QPainter p(&device);
      QFont font(QStringLiteral("Arial"));
      font.setPointSize(12);
      p.setFont(font);
      p.drawText(QPointF(10, 50), text);
      width = QFontMetrics(p.font(), &device).horizontalAdvance(text);
    }
    const EmfFile f = ReadEmf(device.Data());
    ASSERT_TRUE(f.valid) << f.error.toStdString();
    ASSERT_EQ(f.texts.size(), 1u);
    int sum = 0;
    for (int a : f.texts[0].advances) sum += a;
    EXPECT_NEAR(sum, width, 2) << dpi << " dpi";
    EXPECT_GT(width, dpi / 2) << dpi << " dpi";
  }
}

// The file is written in room set aside for it beforehand; a page that needs
// more than that room (tens of megabytes) moves the file while a record is
// being written. Every record must come out whole, with the points drawn.
TEST(EmfDevice, AFileLargerThanTheRoomSetAsideKeepsEveryRecordWhole) {
  constexpr int kLines = 36, kPoints = 500000;  // 2 MB a record, 72 MB in all
  const auto pointOf = [](int line, int i) { return QPoint(i % 30000, (i / 30000 + 7 * line) % 30000); };
  TEmfDevice device(QSize(30000, 30000), QSizeF(3000.0, 3000.0));
  {
    Canvas c(&device);
    QPolygon points(kPoints);
    for (int line = 0; line < kLines; ++line) {
      for (int i = 0; i < kPoints; ++i) points[i] = pointOf(line, i);
      c.Polyline(points);
    }
  }
  ASSERT_GT(device.Data().size(), qsizetype(kLines) * kPoints * 4);
  const EmfFile f = ReadEmf(device.Data());
  ASSERT_TRUE(f.valid) << f.error.toStdString();
  EXPECT_EQ(f.bytes, std::uint32_t(device.Data().size()));
  ASSERT_EQ(f.lines.size(), std::size_t(kLines));
  for (int line = 0; line < kLines; ++line) {
    const QPolygon& drawn = f.lines[std::size_t(line)].points;
    ASSERT_EQ(drawn.size(), kPoints) << line;
    for (int i = 0; i < kPoints; i += 997) ASSERT_EQ(drawn[i], pointOf(line, i)) << line << ", " << i;
    EXPECT_EQ(drawn.last(), pointOf(line, kPoints - 1)) << line;
  }
}
