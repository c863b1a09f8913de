#include "Rtf.h"

#include <QImage>
#include <QPainter>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace plat;

namespace {

const QByteArray kText =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\pard\\f0\\fs20 Fine grained sandstone with "
    "\\b thin\\b0  layers of clay and silt, grey to brown, partly cross bedded.\\par "
    "\\qc Second paragraph of the description.\\par}";

QImage Page(int dpi = 96) {
  QImage img(400, 400, QImage::Format_RGB32);
  img.setDotsPerMeterX(qRound(dpi / 0.0254));
  img.setDotsPerMeterY(qRound(dpi / 0.0254));
  img.fill(Qt::white);
  return img;
}

// The bounding box of the non-white pixels.
QRect Ink(const QImage& img) {
  QRect box;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (qGray(img.pixel(x, y)) < 200)
        box |= QRect(x, y, 1, 1);
  return box;
}

int Height(const QByteArray& rtf, int percent, QRect target = QRect(10, 10, 300, 380), int dpi = 96,
           QRect* ink = nullptr) {
  QImage img = Page(dpi);
  QPainter p(&img);
  const int h = RenderRichText(p, target, rtf, percent);
  p.end();
  if (ink)
    *ink = Ink(img);
  return h;
}

} // namespace

TEST(RtfLayout, DrawsInsideItsRectangle) {
  QRect ink;
  const QRect target(20, 30, 200, 300);
  const int h = Height(kText, 100, target, 96, &ink);
  ASSERT_GT(h, 0);
  ASSERT_FALSE(ink.isEmpty());
  EXPECT_TRUE(target.contains(ink)) << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height();
  EXPECT_LE(ink.bottom(), target.top() + h);
  EXPECT_GT(ink.bottom(), target.top() + h / 2) << "the text fills the height it reports";
  EXPECT_GT(h, 40) << "the text wraps onto several lines";
}

TEST(RtfLayout, HeightGrowsWithThePercentage) {
  // Short paragraphs that do not wrap at any of the sizes.
  const QByteArray text = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs20 Clay\\par "
                          "\\fs28 Silt\\par\\fs20 Sand\\line gravel\\par}";
  const int h50 = Height(text, 50);
  const int h100 = Height(text, 100);
  const int h200 = Height(text, 200);
  EXPECT_LT(h50, h100);
  EXPECT_NEAR(double(h200) / h100, 2.0, 0.35);
  EXPECT_NEAR(double(h100) / h50, 2.0, 0.5);
}

TEST(RtfLayout, FontsFollowTheDeviceResolution) {
  // The same rectangle width in inches at twice the resolution.
  const int h96 = Height(kText, 100, QRect(0, 0, 150, 400), 96);
  const int h192 = Height(kText, 100, QRect(0, 0, 300, 400), 192);
  EXPECT_NEAR(double(h192) / h96, 2.0, 0.3);
}

TEST(RtfLayout, OnlyWholeLinesThatFitCount) {
  const int full = Height(kText, 100);
  QRect ink;
  const QRect small(10, 10, 300, full / 2);
  const int h = Height(kText, 100, small, 96, &ink);
  EXPECT_GT(h, 0);
  EXPECT_LE(h, small.height());
  EXPECT_LT(h, full);
  EXPECT_TRUE(small.contains(ink));
  // Not even one line fits.
  EXPECT_EQ(Height(kText, 100, QRect(10, 10, 300, 3)), 0);
}

TEST(RtfLayout, MeasuringDrawsNothing) {
  QImage img = Page();
  QPainter p(&img);
  const int measured = RenderRichText(p, QRect(10, 10, 300, 380), kText, 100, false);
  EXPECT_FALSE(p.hasClipping());
  p.end();
  EXPECT_EQ(measured, Height(kText, 100));
  EXPECT_TRUE(Ink(img).isEmpty());
}

TEST(RtfLayout, EmptyTextTakesNoHeight) {
  EXPECT_EQ(Height("", 100), 0);
  EXPECT_EQ(Height("{\\rtf1\\ansi }", 100), 0);
  EXPECT_GT(Height("plain text", 100), 0);
}

TEST(RtfLayout, PainterStateIsKept) {
  QImage img = Page();
  QPainter p(&img);
  p.setClipRect(QRect(0, 0, 50, 50));
  p.translate(3, 4);
  const QTransform before = p.transform();
  RenderRichText(p, QRect(10, 10, 300, 380), kText, 100);
  EXPECT_EQ(p.transform(), before);
  EXPECT_EQ(p.clipBoundingRect().toRect(), QRect(-3, -4, 50, 50));
  p.end();
  EXPECT_TRUE(QRect(0, 0, 50, 50).contains(Ink(img)));
}

TEST(RtfLayout, HalfPointSizesScaleByTruncation) {
  struct Case {
    int halfPoints, percent, expected;
  };
  const Case cases[] = {{24, 100, 24}, {24, 50, 12}, {9, 50, 4}, {8, 200, 16}, {24, 200, 48}, {1, 10, 1}, {30, 0, 1}};
  for (const Case& c : cases)
    EXPECT_EQ(ScaledHalfPoints(c.halfPoints, c.percent), c.expected) << c.halfPoints << " at " << c.percent;
}

TEST(RtfLayout, IndentsAndTabStopsFollowTheDeviceResolution) {
  struct Case {
    const char* name;
    QByteArray rtf;
    int inchesTimes2; // where the text should start, in half inches
  };
  const Case cases[] = {
      {"default tab stop", "{\\rtf1 \\tab X}", 1},
      {"tab stop of the document", "{\\rtf1\\deftab1440 \\tab X}", 2},
      {"tab stop of the paragraph", "{\\rtf1 \\tx2160 \\tab X}", 3},
      {"left indent", "{\\rtf1 \\li1440 X}", 2},
      {"first line indent", "{\\rtf1 \\li1440\\fi-720 X}", 1},
  };
  for (const Case& c : cases) {
    for (int dpi : {96, 192}) {
      SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(dpi));
      QRect ink;
      Height(c.rtf, 100, QRect(0, 0, 400, 400), dpi, &ink);
      const double expected = c.inchesTimes2 * dpi / 2.0;
      EXPECT_NEAR(ink.left(), expected, dpi / 20.0);
    }
  }
}

TEST(RtfLayout, PlainTextUsesTheDefaultFont) {
  EXPECT_EQ(Height("plain text", 100),
            Height("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 plain text}", 100));
  EXPECT_EQ(Height("plain text", 200),
            Height("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\fs40 plain text}", 100));
}

// ---- kept layouts and limits ------------------------------------------------

namespace {

struct Drawn {
  QImage image;
  int height = 0;
};

Drawn Draw(const QByteArray& rtf, QRect target, int percent = 100, int dpi = 96) {
  Drawn d{Page(dpi)};
  QPainter p(&d.image);
  d.height = RenderRichText(p, target, rtf, percent);
  return d;
}

} // namespace

TEST(RtfLayout, KeepsTheLayoutUntilTextBoxOrScaleChange) {
  const QRect box(10, 10, 300, 380);
  const Drawn first = Draw(kText, box);
  struct Row {
    const char* what;
    QByteArray text;
    QRect box;
    int percent, dpi, layouts;
  } rows[] = {
      {"the same again", kText, box, 100, 96, 0},
      {"another text", kText + " ", box, 100, 96, 1},
      {"another width", kText, QRect(10, 10, 250, 380), 100, 96, 1},
      {"another height", kText, QRect(10, 10, 300, 300), 100, 96, 1},
      {"another scale", kText, box, 90, 96, 1},
      {"another resolution", kText, box, 100, 192, 1},
      {"moved only", kText, QRect(40, 20, 300, 380), 100, 96, 0},
  };
  for (const Row& r : rows) {
    const int before = RichTextLayouts();
    const Drawn again = Draw(r.text, r.box, r.percent, r.dpi);
    EXPECT_EQ(RichTextLayouts() - before, r.layouts) << r.what;
    if (r.layouts == 0 && r.box == box)
      EXPECT_EQ(again.image, first.image) << r.what;
  }
  // Measuring and then drawing lays the text out once.
  const QByteArray other = kText + "  ";
  QImage img = Page();
  QPainter p(&img);
  const int before = RichTextLayouts();
  const int measured = RenderRichText(p, box, other, 100, false);
  EXPECT_EQ(RenderRichText(p, box, other, 100, true), measured);
  EXPECT_EQ(RichTextLayouts() - before, 1);
}

TEST(RtfLayout, LongTextsShowWhatTheirBeginningShows) {
  // Only what can fit is read and laid out; what is shown is the same as
  // for the text's beginning alone.
  struct Row {
    const char* what;
    QByteArray head, tail;
    QRect box;
  } rows[] = {
      {"words", "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ", QByteArray("clay and silt ").repeated(300),
       QRect(10, 10, 300, 380)},
      {"runs in a narrow box", "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ",
       QByteArray("\\b ab \\b0 cd ").repeated(300), QRect(10, 10, 20, 380)},
      {"paragraphs", "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs16 ", QByteArray("x\\par ").repeated(300),
       QRect(10, 10, 300, 380)},
      {"plain lines", "", QByteArray("sand 123\r\n").repeated(300), QRect(10, 10, 300, 380)},
  };
  for (const Row& r : rows) {
    const QByteArray shortText = r.head + r.tail + (r.head.isEmpty() ? "" : "}");
    const QByteArray longText = r.head + r.tail.repeated(2000) + (r.head.isEmpty() ? "" : "}");
    const Drawn a = Draw(shortText, r.box);
    const Drawn b = Draw(longText, r.box);
    EXPECT_GT(a.height, r.box.height() * 3 / 4) << r.what << ": the beginning fills the box";
    EXPECT_EQ(b.height, a.height) << r.what;
    EXPECT_EQ(b.image, a.image) << r.what;
  }
}
