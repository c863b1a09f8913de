// Painting of the page objects: where each kind lands in pixels (page
// hundredths through the view's page transform), stacking, fills, frames,
// line scales, arrowheads, picture files and rich text.
#include "Canvas.h"
#include "RecordingDevice.h"
#include "Rtf.h"
#include "TestSupport.h"
#include "drawing/FenceView.h"
#include "pageobjects/PageObjectPaint.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

namespace {

constexpr QRgb Green = 0x00FF00;

// A page whose pixel rectangle starts at (10, 20), ten hundredths per pixel:
// page x maps to x / 10 + 10, page y to y / 10 + 20.
struct PaintFixture : ::testing::Test {
  TFenceView view;
  QImage image{500, 400, QImage::Format_RGB32};

  PaintFixture() {
    view.Doc.EditMode = 1;
    view.Doc.Template.Page.PageRect = TRect{10, 20, 410, 320};
    view.Geo.PageUnitsPerPixelX = 10.0;
    view.Geo.PageUnitsPerPixelY = 10.0;
    view.TextScale = 1.0;
    view.CharHeight = 20;
    image.fill(QColor(0, 255, 0));
  }
  QRgb At(int x, int y) const { return image.pixel(x, y) & 0xFFFFFF; }
  template <class F> void Paint(F painter) {
    plat::Canvas canvas(&image);
    painter(view, canvas);
  }
};

constexpr QRgb Rgb(int r, int g, int b) { return QRgb((r << 16) | (g << 8) | b); }

SRectangle Rect(int l, int t, int r, int b, bool fill, TColor fillColor, TVornPen pen) {
  SRectangle rect;
  rect.Left = l, rect.Top = t, rect.Right = r, rect.Bottom = b;
  rect.FillRect = fill;
  rect.FillColor = fillColor;
  rect.Pen = pen;
  return rect;
}

TEST_F(PaintFixture, RectanglesFillAndFrameAtTheirPixels) {
  // (100, 100)-(1000, 600) hundredths: pixels (20, 30)-(110, 80).
  view.Doc.Rectangles.push_back(Rect(100, 100, 1000, 600, true, clRed, {clBlue, psSolid, 1}));
  // Unfilled: only the outline; the first rectangle shows through.
  view.Doc.Rectangles.push_back(Rect(500, 300, 1500, 800, false, clYellow, {clBlack, psSolid, 1}));
  Paint(PaintFenceRectangles);
  EXPECT_EQ(At(50, 50), Rgb(255, 0, 0));  // filled
  EXPECT_EQ(At(20, 50), Rgb(0, 0, 255));  // left edge
  EXPECT_EQ(At(60, 30), Rgb(0, 0, 255));  // top edge
  EXPECT_EQ(At(19, 50), Green);
  EXPECT_EQ(At(60, 29), Green);
  EXPECT_EQ(At(60, 50), Rgb(0, 0, 0));     // left edge of the second one, over the first
  EXPECT_EQ(At(80, 70), Rgb(255, 0, 0));   // inside the second: the first shows through
  EXPECT_EQ(At(130, 90), Green);           // inside the second, beyond the first
}

TEST_F(PaintFixture, RectangleFrameIsDashedByTheStyledLines) {
  view.Doc.Rectangles.push_back(Rect(100, 100, 1000, 600, false, clWhite, {clBlue, psDash, 1}));
  Paint(PaintFenceRectangles);
  // The top edge from x = 20: dash 20..24, gap 25..28, dash 29..
  for (int x = 20; x <= 24; ++x) EXPECT_EQ(At(x, 30), Rgb(0, 0, 255)) << x;
  for (int x = 25; x <= 28; ++x) EXPECT_EQ(At(x, 30), Green) << x;
  EXPECT_EQ(At(29, 30), Rgb(0, 0, 255));
}

TEST_F(PaintFixture, TemplateRectanglesComeFromTheTemplate) {
  view.Doc.Template.Rectangles.push_back(Rect(100, 100, 1000, 600, true, clRed, {clBlue, psSolid, 1}));
  Paint(PaintFenceRectangles);
  EXPECT_EQ(At(50, 50), Green);
  Paint(PaintTemRectangles);
  EXPECT_EQ(At(50, 50), Rgb(255, 0, 0));
}

TEST_F(PaintFixture, LinesUseThePageTransformAndTheLineScale) {
  SLine plain;
  plain.X1 = 100, plain.Y1 = 100, plain.X2 = 1000, plain.Y2 = 100;
  plain.Pen = {clRed, psSolid, 2};
  SLine arrow;
  arrow.X1 = 100, arrow.Y1 = 1000, arrow.X2 = 1100, arrow.Y2 = 1000;
  arrow.Pen = {clBlue, psSolid, 1};
  arrow.Arrow = true;
  arrow.ArrowPosition = true;  // at the start point
  arrow.ArrowSize = 8;
  view.Doc.Lines = {plain, arrow};
  view.LineScale = 2.0;

  RecordingDevice device;
  {
    plat::Canvas canvas(&device);
    PaintFenceLines(view, canvas);
    EXPECT_EQ(canvas.Pen().Width(), 2);  // 1 x LineScale, the last line's
  }
  const auto& lines = device.Engine().Lines;
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0].toLine(), QLine(20, 30, 110, 30));
  EXPECT_EQ(lines[1].toLine(), QLine(20, 120, 120, 120));
  ASSERT_EQ(device.Engine().Polygons.size(), 1u);
  // The head at the start point, 16 pixels (8 x LineScale) long, pointing left.
  const QPolygonF head = device.Engine().Polygons[0];
  ASSERT_EQ(head.size(), 4);
  EXPECT_EQ(head[0].toPoint(), QPoint(20, 120));
  EXPECT_EQ(head[1].toPoint(), QPoint(33, 127));
  EXPECT_EQ(head[2].toPoint(), QPoint(33, 112));
}

TEST_F(PaintFixture, DashedLineOnThePage) {
  SLine line;
  line.X1 = 100, line.Y1 = 100, line.X2 = 400, line.Y2 = 100;  // pixels 20..40 on row 30
  line.Pen = {clBlack, psDash, 1};
  view.Doc.Lines = {line};
  Paint(PaintFenceLines);
  EXPECT_EQ(At(20, 30), Rgb(0, 0, 0));
  EXPECT_EQ(At(26, 30), Green);
  EXPECT_EQ(At(29, 30), Rgb(0, 0, 0));
}

// A 4 x 2 red bitmap file.
QString WriteBitmap(const QString& folder, const QString& name) {
  QImage pic(4, 2, QImage::Format_RGB32);
  pic.fill(Qt::red);
  const QString path = QDir(folder).filePath(name);
  EXPECT_TRUE(pic.save(path, "BMP"));
  return path;
}

SBitmap Picture(const QString& file) {
  SBitmap b;
  b.FileName = file;
  b.Left = 100, b.Top = 100, b.Right = 500, b.Bottom = 300;  // pixels (20, 30)-(60, 50)
  return b;
}

TEST_F(PaintFixture, BitmapsAreFoundAndStretchedIntoTheirRectangle) {
  const QString folder = cwtest::TempDir("pics");
  const QString moved = cwtest::TempDir("moved");
  const QString path = WriteBitmap(folder, QStringLiteral("pic.bmp"));
  WriteBitmap(moved, QStringLiteral("away.bmp"));
  WriteBitmap(folder, QStringLiteral("Mixed.Bmp"));
  WriteBitmap(folder, QStringLiteral("UPPER.BMP"));
  view.BitmapFolder = folder;

  struct Case {
    const char* name;
    QString file;
    bool drawn;
  } cases[] = {
      {"stored path", path, true},
      {"moved into the bitmap folder", moved + QStringLiteral("/../elsewhere/pic.bmp"), true},
      {"windows path, found in the bitmap folder", QStringLiteral("C:\\Pictures\\pic.bmp"), true},
      {"missing everywhere", moved + QStringLiteral("/gone.bmp"), false},
      {"mixed-case extension is not a bitmap", QDir(folder).filePath(QStringLiteral("Mixed.Bmp")), false},
      {"capital extension", QDir(folder).filePath(QStringLiteral("UPPER.BMP")), true},
      {"stored path matched without case", QDir(folder).filePath(QStringLiteral("PIC.bmp")), true},
  };
  for (const Case& c : cases) {
    image.fill(QColor(0, 255, 0));
    view.Doc.Bitmaps = {Picture(c.file)};
    Paint(PaintFenceBitmap);
    EXPECT_EQ(At(30, 40), c.drawn ? Rgb(255, 0, 0) : Green) << c.name;
    EXPECT_EQ(At(59, 49), c.drawn ? Rgb(255, 0, 0) : Green) << c.name;
    EXPECT_EQ(At(60, 40), Green) << c.name;
    EXPECT_EQ(At(19, 40), Green) << c.name;
  }
}

TEST(PageBitmapFile, RefusesNamesThatLeaveTheFolder) {
  const QString folder = cwtest::TempDir("pics");
  WriteBitmap(folder, QStringLiteral("a.bmp"));
  EXPECT_FALSE(PageBitmapFile(QStringLiteral("a.bmp"), folder).isEmpty());
  EXPECT_TRUE(PageBitmapFile(QStringLiteral(".."), folder).isEmpty());
  EXPECT_TRUE(PageBitmapFile(QString(), folder).isEmpty());
  EXPECT_TRUE(PageBitmapFile(folder, folder).isEmpty());  // a folder is not a picture
}

const QString Rtf = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs40 XXXX\\par}");

SParaText Para(bool frame) {
  SParaText p;
  p.Left = 500, p.Top = 500, p.Right = 3500, p.Bottom = 2500;  // pixels (60, 70)-(360, 270)
  p.Text = Rtf;
  p.BGColor = clYellow;
  p.Frame = frame;
  p.FrameColor = clBlue;
  p.FrameWidth = 1;
  return p;
}

// The first column and row holding a dark text pixel.
QPoint TextStart(const QImage& image) {
  int left = INT_MAX, top = INT_MAX;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb c = image.pixel(x, y);
      if (qRed(c) < 100 && qGreen(c) < 100 && qBlue(c) < 100) {
        left = std::min(left, x);
        top = std::min(top, y);
      }
    }
  return {left, top};
}

TEST_F(PaintFixture, ParagraphsFillTheirBackgroundAndKeepTextOffTheFrame) {
  SParaText blank = Para(false);
  blank.Text.clear();
  blank.BGColor = clWhite;
  view.Doc.Paragraphs = {blank};
  Paint(PaintFenceParagraph);
  EXPECT_EQ(At(100, 100), Rgb(255, 255, 255));  // a white paragraph still covers what lies below
  EXPECT_EQ(At(59, 100), Green);

  image.fill(QColor(0, 255, 0));
  view.Doc.Paragraphs = {Para(false)};
  Paint(PaintFenceParagraph);
  EXPECT_EQ(At(300, 250), Rgb(255, 255, 0));
  const QPoint unframed = TextStart(image);
  ASSERT_LT(unframed.x(), 500);

  image.fill(QColor(0, 255, 0));
  view.Doc.Paragraphs = {Para(true)};
  Paint(PaintFenceParagraph);
  EXPECT_EQ(At(60, 150), Rgb(0, 0, 255));  // the frame's left edge
  const QPoint framed = TextStart(image);
  // Half a letter height (20 / 2) further in on both axes.
  EXPECT_EQ(framed.x() - unframed.x(), 10);
  EXPECT_EQ(framed.y() - unframed.y(), 10);
}

TEST_F(PaintFixture, ParagraphTextIsScaledByTextScaleAndZoom) {
  auto textWidth = [this] {
    image.fill(QColor(0, 255, 0));
    view.Doc.Paragraphs = {Para(false)};
    Paint(PaintFenceParagraph);
    int left = INT_MAX, right = -1;
    for (int y = 70; y < 270; ++y)
      for (int x = 60; x < 360; ++x)
        if (qRed(image.pixel(x, y)) < 100) left = std::min(left, x), right = std::max(right, x);
    return right - left;
  };
  const int normal = textWidth();
  view.Geo.Zoom = 2.0;
  const int zoomed = textWidth();
  EXPECT_NEAR(zoomed, 2 * normal, 6);
  // The text colour is black again after the paragraphs.
  plat::Canvas canvas(&image);
  canvas.Font().Color = clRed;
  PaintFenceParagraph(view, canvas);
  EXPECT_EQ(canvas.Font().Color, clBlack);
}

// Zoomed in some 1,200 times (30,000 %), a paragraph text of 1,800 short
// paragraphs shows a handful of lines in its box: no more than those lines
// need is laid out.
TEST_F(PaintFixture, ParagraphTextAtAnExtremeZoomLaysOutOnlyTheLinesThatFit) {
  QString text = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ");
  for (int i = 0; i < 1800; ++i) text += QStringLiteral("ab %1\\par ").arg(i);
  text += QLatin1Char('}');
  SParaText para = Para(false);
  para.Text = text;
  view.Doc.Paragraphs = {para};
  // 300 pixels where there was one: the box is 90000 x 60000 pixels, its
  // top left corner in the picture.
  view.Geo.Zoom = 300.0;
  view.Geo.PageUnitsPerPixelX = view.Geo.PageUnitsPerPixelY = 10.0 / 300.0;
  view.Doc.Template.Page.PageRect = TRect{-14990, -14980, 105010, 75020};
  const qint64 before = plat::RichTextCharactersLaidOut();
  Paint(PaintFenceParagraph);
  // Lines of 10 points at 30,000 % are some 4,600 pixels high: 13 of them
  // fit, of at most 8 characters each.
  EXPECT_LE(plat::RichTextCharactersLaidOut() - before, 1000);
  EXPECT_GT(plat::RichTextCharactersLaidOut() - before, 0);
}

} // namespace
