#include "Canvas.h"
#include "BoxedTexts.h"

#include "TestSupport.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPdfWriter>
#include <QPolygon>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <QRandomGenerator>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <optional>

using namespace plat;

namespace {
QImage whiteImage(int w = 60, int h = 40) {
  QImage im(w, h, QImage::Format_RGB32);
  im.fill(Qt::white);
  return im;
}
bool isColour(const QImage& im, int x, int y, TColor c) { return (im.pixel(x, y) & 0xFFFFFF) == ToQColor(c).rgb() % 0x1000000; }
bool isBlack(const QImage& im, int x, int y) { return isColour(im, x, y, clBlack); }
// Columns of row y that are not white, as a text of '#' and '.'.
std::string row(const QImage& im, int y, int from, int to) {
  std::string s;
  for (int x = from; x < to; ++x) s += (im.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF ? '.' : '#';
  return s;
}
QRect inkBounds(const QImage& im) {
  QRect r;
  for (int y = 0; y < im.height(); ++y)
    for (int x = 0; x < im.width(); ++x)
      if ((im.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) r |= QRect(x, y, 1, 1);
  return r;
}
} // namespace

TEST(Canvas, LineToLeavesOutTheEndPixelAndMovesThePen) {
  QImage im = whiteImage();
  {
    Canvas c(&im);
    c.MoveTo(2, 5);
    c.LineTo(10, 5);
    EXPECT_EQ(c.PenPos(), QPoint(10, 5));
    c.LineTo(10, 9); // the corner pixel comes from this line
    c.DrawLine(20, 20, 25, 20);
    EXPECT_EQ(c.PenPos(), QPoint(10, 9)) << "a plain line keeps the pen position";
  }
  EXPECT_EQ(row(im, 5, 0, 13), "..#########..");
  EXPECT_TRUE(isBlack(im, 10, 8));
  EXPECT_FALSE(isBlack(im, 10, 9));
  EXPECT_EQ(row(im, 20, 18, 27), "..#####..");
}

TEST(Canvas, RectangleAndFillRectCoverRightAndBottomExclusive) {
  QImage im = whiteImage();
  {
    Canvas c(&im);
    c.Brush().Color = clRed;
    c.Rectangle(2, 2, 8, 6); // 6 x 4 pixels, outline black, inside red
    c.FillRect(Rect(20, 2, 25, 6));
    c.Pen().SetStyle(psClearPen);
    c.Rectangle(30, 2, 36, 6); // no outline: one pixel smaller, as GDI
  }
  EXPECT_EQ(inkBounds(im.copy(0, 0, 15, 20)), QRect(2, 2, 6, 4));
  EXPECT_TRUE(isBlack(im, 2, 2));
  EXPECT_TRUE(isBlack(im, 7, 5));
  EXPECT_TRUE(isColour(im, 3, 3, clRed));
  EXPECT_EQ(inkBounds(im.copy(15, 0, 13, 20)).translated(15, 0), QRect(20, 2, 5, 4));
  EXPECT_TRUE(isColour(im, 24, 5, clRed));
  EXPECT_EQ(inkBounds(im.copy(28, 0, 20, 20)).translated(28, 0), QRect(30, 2, 5, 3));
}

TEST(Canvas, PolygonClipFollowsTheFillRule) {
  // A square walked twice around: inside it the winding number is 2.
  const QPolygon twice({{10, 10}, {50, 10}, {50, 30}, {10, 30}, {10, 10}, {50, 10}, {50, 30}, {10, 30}});
  // Two overlapping squares drawn in one polygon: the overlap has winding 2.
  const QPolygon star({{0, 0}, {30, 0}, {30, 30}, {0, 30}, {0, 0}, {20, 10}, {50, 10}, {50, 40}, {20, 40}, {20, 10}});
  struct Case { int mode; bool overlapFilled; };
  for (Case k : {Case{WINDING, true}, Case{ALTERNATE, false}}) {
    QImage im = whiteImage(60, 50);
    {
      Canvas c(&im);
      c.SelectClipRgn(CreatePolygonRgn(star, k.mode));
      EXPECT_TRUE(c.HasClipRgn());
      c.FillSolid(Rect(0, 0, 60, 50), clBlue);
      c.ClearClipRgn();
    }
    EXPECT_TRUE(isColour(im, 5, 5, clBlue)) << k.mode;
    EXPECT_TRUE(isColour(im, 45, 35, clBlue)) << k.mode;
    EXPECT_EQ(isColour(im, 25, 20, clBlue), k.overlapFilled) << k.mode;
    EXPECT_FALSE(isColour(im, 55, 5, clBlue)) << k.mode;
  }
  EXPECT_FALSE(CreatePolygonRgn(twice, ALTERNATE).contains(QPoint(30, 20)));
  EXPECT_TRUE(CreatePolygonRgn(twice, WINDING).contains(QPoint(30, 20)));
}

TEST(Canvas, RegionsCombine) {
  const QRegion a = CreateRectRgn(0, 0, 10, 10), b = CreateRectRgn(5, 0, 15, 10);
  QRegion r;
  EXPECT_EQ(CombineRgn(r, a, b, RGN_AND), SIMPLEREGION);
  EXPECT_EQ(r, QRegion(5, 0, 5, 10));
  EXPECT_EQ(CombineRgn(r, a, b, RGN_OR), SIMPLEREGION);
  EXPECT_EQ(r.boundingRect(), QRect(0, 0, 15, 10));
  EXPECT_EQ(CombineRgn(r, a, b, RGN_XOR), COMPLEXREGION);
  EXPECT_FALSE(r.contains(QPoint(7, 5)));
  EXPECT_EQ(CombineRgn(r, a, b, RGN_DIFF), SIMPLEREGION);
  EXPECT_EQ(r, QRegion(0, 0, 5, 10));
  EXPECT_EQ(CombineRgn(r, a, b, RGN_COPY), SIMPLEREGION);
  EXPECT_EQ(r, a);
  EXPECT_EQ(CombineRgn(r, a, CreateRectRgn(20, 20, 30, 30), RGN_AND), NULLREGION);

  QImage im = whiteImage();
  Canvas c(&im);
  c.IntersectClipRect(Rect(0, 0, 10, 10));
  c.ExtSelectClipRgn(CreateRectRgn(5, 5, 20, 20), RGN_AND);
  EXPECT_EQ(c.ClipRgn(), QRegion(5, 5, 5, 5));
  c.FillSolid(Rect(0, 0, 60, 40), clBlack);
  c.End();
  EXPECT_EQ(inkBounds(im), QRect(5, 5, 5, 5));
}

TEST(Canvas, XorPenTwiceRestoresAndNotInverts) {
  QImage im = whiteImage();
  {
    Canvas c(&im);
    c.FillSolid(Rect(0, 0, 30, 40), clYellow);
  }
  const QImage before = im.copy();
  {
    Canvas c(&im);
    c.Pen().SetColor(clRed);
    c.Pen().SetMode(pmXor);
    c.Brush().Style = bsClear;
    c.Rectangle(10, 10, 50, 30);
    // yellow (R+G) xor red gives green; white xor red gives cyan
    EXPECT_TRUE(isColour(im, 10, 20, clLime));
    EXPECT_TRUE(isColour(im, 49, 20, clAqua));
    EXPECT_TRUE(isColour(im, 20, 20, clYellow)) << "a clear brush leaves the inside";
    c.Rectangle(10, 10, 50, 30);
  }
  EXPECT_EQ(im, before);
  {
    Canvas c(&im);
    c.Pen().SetMode(pmNot);
    c.MoveTo(0, 0);
    c.LineTo(40, 0);
  }
  EXPECT_TRUE(isColour(im, 5, 0, clBlue));  // ~yellow
  EXPECT_TRUE(isColour(im, 35, 0, clBlack)); // ~white
  EXPECT_TRUE(isColour(im, 45, 0, clWhite));
}

// Painters clamp a coordinate far off the page (a damaged elevation or
// depth) to the integer range; a pen that reads the pixels below still
// draws the part on the page.
TEST(Canvas, PenModeStrokesReachingTheIntegerLimitsDrawThePartOnThePage) {
  constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
  const struct {
    const char* name;
    std::function<void(Canvas&)> draw;
  } cases[] = {
      {"line down", [](Canvas& c) { c.DrawLine(5, 5, 5, kMax); }},
      {"line across", [](Canvas& c) { c.DrawLine(kMin, 5, kMax, 5); }},
      {"polyline", [](Canvas& c) { c.Polyline(QPolygon({QPoint(5, kMin), QPoint(5, kMax), QPoint(kMax, 5)})); }},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    QImage im = whiteImage();
    {
      Canvas c(&im);
      c.Pen().SetMode(pmNot);
      k.draw(c);
    }
    EXPECT_TRUE(isBlack(im, 5, 20) || isBlack(im, 20, 5));
  }
}

TEST(Canvas, TextIsDrawnInsideItsExtentAndMovesThePen) {
  QImage im = whiteImage(200, 60);
  QSize extent;
  {
    Canvas c(&im);
    c.Font().Name = "Arial";
    c.Font().SetSize(12);
    EXPECT_EQ(c.Font().Height, -16);
    EXPECT_EQ(c.Font().Size(), 12);
    c.Font().Color = clBlack;
    c.Brush().Style = bsClear;
    extent = c.TextExtent("Well 12");
    EXPECT_GT(extent.width(), 20);
    EXPECT_GE(extent.height(), 16);
    EXPECT_EQ(c.TextWidth("Well 12"), extent.width());
    c.TextOut(10, 20, "Well 12");
    EXPECT_EQ(c.PenPos(), QPoint(10 + extent.width(), 20));
  }
  const QRect ink = inkBounds(im);
  ASSERT_FALSE(ink.isEmpty());
  EXPECT_TRUE(QRect(QPoint(10, 20), extent).contains(ink)) << "ink outside the text extent";

  // An opaque brush paints the whole cell.
  QImage im2 = whiteImage(200, 60);
  {
    Canvas c(&im2);
    c.Brush().Color = clYellow;
    c.TextOut(5, 5, "x");
    extent = c.TextExtent("x");
  }
  EXPECT_TRUE(isColour(im2, 5, 5, clYellow));
  EXPECT_TRUE(isColour(im2, 5, 5 + extent.height() - 1, clYellow));
}

TEST(Canvas, RecordedPageReplaysToTheSamePixels) {
  auto paint = [](Canvas& c) {
    c.Brush().Color = clGreen;
    c.Pen().SetWidth(3);
    c.Ellipse(5, 5, 40, 30);
    c.Pen().SetWidth(1);
    c.Pen().SetColor(clRed);
    c.Pen().SetStyle(psDashPen);
    c.MoveTo(0, 35);
    c.LineTo(60, 35);
    c.Brush().Style = bsCross;
    c.Brush().Color = clBlue;
    c.Polygon(QPolygon({{45, 2}, {58, 2}, {58, 20}}));
  };
  QImage direct = whiteImage();
  {
    Canvas c(&direct);
    paint(c);
  }
  QPicture picture;
  {
    Canvas c(&picture);
    paint(c);
  }
  QImage replayed = whiteImage();
  {
    QPainter p(&replayed);
    picture.play(&p);
  }
  int differing = 0;
  for (int y = 0; y < direct.height(); ++y)
    for (int x = 0; x < direct.width(); ++x) differing += direct.pixel(x, y) != replayed.pixel(x, y);
  EXPECT_LE(differing, 3);
  EXPECT_TRUE(isColour(replayed, 20, 17, clGreen));
  EXPECT_TRUE(isColour(replayed, 2, 35, clRed));
}

TEST(Canvas, PrintsToPdf) {
  const QString file = cwtest::TempDir() + "/page.pdf";
  {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setPageSize(QPageSize(QPageSize::A4));
    Canvas c(&printer);
    ASSERT_TRUE(c.IsActive());
    EXPECT_GE(c.PixelsPerInchX(), 300);
    c.Rectangle(100, 100, 1000, 800);
    c.TextOut(200, 200, "Section A-A'");
    EXPECT_TRUE(c.NewPage());
    c.MoveTo(0, 0);
    c.LineTo(500, 500);
  }
  EXPECT_GT(QFileInfo(file).size(), 500);
}

TEST(Canvas, WidePensDrawSolidAndHatchesLeaveTheBackground) {
  QImage im = whiteImage();
  {
    Canvas c(&im);
    c.Pen().SetStyle(psDotPen);
    c.MoveTo(0, 2);
    c.LineTo(40, 2);
    c.Pen().SetWidth(2);
    c.MoveTo(0, 10);
    c.LineTo(40, 10);
    c.Brush().Style = bsHorizontal;
    c.Brush().Color = clBlack;
    c.FillRect(Rect(0, 20, 40, 40));
  }
  EXPECT_EQ(row(im, 2, 0, 8), "###...##");
  EXPECT_EQ(row(im, 10, 2, 38), std::string(36, '#'));
  int blackRows = 0;
  for (int y = 20; y < 40; ++y) blackRows += isBlack(im, 5, y);
  EXPECT_GT(blackRows, 0);
  EXPECT_LT(blackRows, 20);
}

TEST(Canvas, WorksOnAPainterItDoesNotOwn) {
  QImage im = whiteImage();
  QPainter p(&im);
  p.setPen(Qt::green);
  {
    Canvas c(p);
    c.SelectClipRgn(CreateRectRgn(0, 0, 10, 10));
    c.Brush().Color = clBlack;
    c.FillRect(Rect(0, 0, 20, 20));
  }
  EXPECT_TRUE(p.isActive());
  EXPECT_EQ(p.pen().color(), QColor(Qt::green)) << "the painter's own state comes back";
  EXPECT_FALSE(p.hasClipping());
  p.end();
  EXPECT_EQ(inkBounds(im), QRect(0, 0, 10, 10));
}

// Texts keep their shaped glyphs from paint to paint on rasters; what is
// drawn must stay what QPainter::drawText draws, for every kind of text and
// also when the glyphs come from the kept ones.
TEST(Canvas, TextOutOnARasterDrawsWhatDrawTextDraws) {
  struct Face {
    const char* name;
    int size;
    int style;
  };
  const Face faces[] = {{"Arial", 12, 0}, {"Times New Roman", 20, fsBold | fsItalic}, {"DejaVu Sans", 9, 0}};
  const QString texts[] = {
      QStringLiteral("Well 12"),          QStringLiteral("AVAWTo fi ffl"),  QStringLiteral("Géologie Ørsted"),
      QStringLiteral("שלום 12"),          QStringLiteral("Bore 井 7"),       QStringLiteral("  trailing  "),
      QStringLiteral("\u0645\u0631\u062D\u0628\u0627")};
  for (const Face& face : faces) {
    for (const QString& text : texts) {
      for (int pass = 0; pass < 2; ++pass) { // the second pass draws kept glyphs
        QImage drawn = whiteImage(260, 50), expected = whiteImage(260, 50);
        QFont font;
        int ascent = 0;
        {
          Canvas c(&drawn);
          c.Font().Name = face.name;
          c.Font().SetSize(face.size);
          c.Font().Style = face.style;
          c.Font().Color = clNavy;
          c.Brush().Style = bsClear;
          c.TextOut(7, 9, text);
          font = c.Font().ToQFont(&drawn);
          ascent = QFontMetrics(font, &drawn).ascent();
        }
        {
          QPainter p(&expected);
          p.setRenderHint(QPainter::TextAntialiasing, false);
          p.setFont(font);
          p.setPen(ToQColor(clNavy));
          p.drawText(QPoint(7, 9 + ascent), text);
        }
        EXPECT_TRUE(drawn == expected) << face.name << " " << text.toStdString() << " pass " << pass;
      }
    }
  }
}

// Texts laid out in a box are kept on rasters and drawn again from the kept
// lines: what is drawn must stay what QPainter::drawText draws into the box,
// for wrapped and broken lines, boxes that cut lines off, every alignment,
// texts drawText handles its own way, and with a clip that cuts into the
// box, one all around it (a column around its texts) or none, in two
// colours, and in a box partly off the raster. The canvas's clip holds on
// for what is drawn after the text.
TEST(Canvas, TextInBoxOnARasterDrawsWhatDrawTextDraws) {
  struct Face {
    const char* name;
    int size;
    int style;
  };
  const Face faces[] = {{"Arial", 9, 0}, {"Times New Roman", 14, fsBold | fsItalic}, {"DejaVu Sans", 7, fsUnderline}};
  const QList<QString> texts = cwtest::BoxedTexts();
  const QSize boxes[] = {{60, 40}, {18, 40}, {60, 9}, {30, 23}, {7, 5}};
  const int aligns[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
  const std::optional<QRegion> clips[] = {QRegion(QRect(5, 12, 70, 60)), QRegion(QRect(2, 3, 85, 60)), std::nullopt};
  int failures = 0;
  for (const Face& face : faces)
    for (const QString& text : texts)
      for (const QSize& box : boxes)
        for (const int align : aligns)
          for (const std::optional<QRegion>& clip : clips)
            for (int pass = 0; pass < 4 && failures < 10; ++pass) { // later passes draw kept lines
              const int flags = align | Qt::AlignTop | Qt::TextWordWrap | Qt::TextShowMnemonic;
              const QRect r(pass == 3 ? QPoint(-3, -2) : QPoint(11, 7), box);
              const TColor colour = pass == 2 ? clMaroon : clNavy;
              QImage drawn = whiteImage(90, 70), expected = whiteImage(90, 70);
              QFont font;
              {
                Canvas c(&drawn);
                c.Font().Name = face.name;
                c.Font().SetSize(face.size);
                c.Font().Style = face.style;
                c.Font().Color = colour;
                if (clip) c.SelectClipRgn(*clip);
                c.TextInBox(r, flags, text);
                font = c.QtFont();
                c.Brush().Color = clYellow;
                c.FillRect(TRect{0, 60, 90, 64});
              }
              {
                QPainter p(&expected);
                p.setRenderHint(QPainter::TextAntialiasing, false);
                if (clip) p.setClipRegion(*clip);
                p.setFont(font);
                p.setPen(ToQColor(colour));
                p.drawText(r, flags, text);
                p.fillRect(QRect(0, 60, 90, 4), ToQColor(clYellow));
              }
              const bool same = drawn == expected;
              failures += !same;
              EXPECT_TRUE(same) << face.name << " " << text.toStdString() << " " << box.width() << "x" << box.height()
                                << " align " << align << " clip " << (clip ? clip->boundingRect().x() : -1)
                                << " pass " << pass;
            }
}

// A text in a box on a printer or in a PDF file is the file drawText writes
// (the time it was written at aside), drawn a first time or again.
TEST(Canvas, TextInBoxInAPdfWritesWhatDrawTextWrites) {
  const QString texts[] = {QStringLiteral("17"), QStringLiteral("50\n75mm"),
                           QStringLiteral("Silty sand with gravel, wet"), QStringLiteral("Géologie Ørsted 井"),
                           QStringLiteral("A & B")};
  const auto pdf = [&texts](bool kept) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
      QPdfWriter writer(&buffer);
      writer.setResolution(300);
      writer.setPageSize(QPageSize(QPageSize::A5));
      writer.setCreator(QStringLiteral("test"));
      QPainter painter(&writer);
      Canvas c(painter);
      c.Font().Name = QStringLiteral("Arial");
      c.Font().Height = -30;
      c.Font().Color = clNavy;
      c.SelectClipRgn(QRegion(QRect(20, 20, 900, 1200)));
      int y = 30;
      for (const QString& text : texts)
        for (const QSize box : {QSize(300, 200), QSize(60, 200), QSize(300, 20)})
          for (const int align : {int(Qt::AlignLeft), int(Qt::AlignHCenter), int(Qt::AlignRight)})
            for (int pass = 0; pass < 2; ++pass) {  // the second time from the kept lines
              const int flags = align | Qt::AlignTop | Qt::TextWordWrap | Qt::TextShowMnemonic;
              const QRect r(QPoint(40 + 320 * pass, y % 1300), box);
              if (kept) {
                c.TextInBox(r, flags, text);
              } else {
                painter.save();
                painter.setFont(c.QtFont());
                painter.setPen(ToQColor(clNavy));
                painter.drawText(r, flags, text);
                painter.restore();
              }
              y += 37;
            }
    }
    QByteArray bytes = buffer.data();
    // The time of writing.
    const qsizetype at = bytes.indexOf("/CreationDate");
    if (at >= 0) bytes.remove(at, bytes.indexOf('\n', at) - at);
    return bytes;
  };
  const QByteArray drawn = pdf(true), expected = pdf(false);
  EXPECT_GT(drawn.size(), 1000);
  EXPECT_TRUE(drawn == expected);
}

// Solid one-pixel lines along an axis are filled as rectangles on a raster.
// They set the pixels Qt's line drawing sets with the canvas's pen for such a
// line: lines either way, of any length, in and partly or wholly out of the
// raster, under a rectangular or a shaped clip and without one.
TEST(Canvas, AxisLinesOnARasterSetThePixelsOfDrawnLines) {
  QRandomGenerator random(1216);
  const QRegion shaped(QPolygon({QPoint(20, 10), QPoint(110, 30), QPoint(90, 85), QPoint(10, 70)}));
  int failures = 0;
  for (int t = 0; t < 3000 && failures < 5; ++t) {
    const int x1 = random.bounded(320) - 100, y1 = random.bounded(290) - 100;
    int length = random.bounded(300) - 150;
    if (length == 0) length = 1;
    if (t % 100 == 0) length *= 100000;
    const int x2 = t % 2 ? x1 + length : x1, y2 = t % 2 ? y1 : y1 + length;
    const TColor colour = RGB(random.bounded(256), 40, 90);
    const QRegion clip = t % 3 == 1 ? shaped : QRegion(15, 12, 60, 50);
    QImage direct(120, 90, QImage::Format_RGB32);
    direct.fill(QColor(200, 210, 220));
    QImage drawn = direct;
    {
      Canvas c(&direct);
      c.Pen().SetColor(colour);
      if (t % 3) c.SelectClipRgn(clip);
      c.DrawLine(x1, y1, x2, y2);
    }
    {
      QPainter p(&drawn);
      QPen pen(ToQColor(colour));
      pen.setWidth(1);
      pen.setCapStyle(Qt::FlatCap);
      pen.setJoinStyle(Qt::MiterJoin);
      p.setPen(pen);
      if (t % 3) p.setClipRegion(clip);
      p.drawLine(x1, y1, x2, y2);
    }
    if (direct != drawn) {
      ++failures;
      ADD_FAILURE() << "line (" << x1 << "," << y1 << ") to (" << x2 << "," << y2 << "), case " << t;
    }
  }
}
