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

// However far the text is scaled up, only what the lines that fit into the
// box need is laid out: at some 30,000 % (a page zoomed in 1,200 times) a box
// shows a handful of lines of a text of 1,800 short paragraphs.
TEST(RtfLayout, ExtremeScalesLayOutOnlyTheLinesThatFit) {
  QByteArray text = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ";
  for (int i = 0; i < 1800; ++i) text += "ab " + QByteArray::number(i) + "\\par ";
  text += "}";
  struct Row {
    int percent;
    QRect box;
  } rows[] = {
      {30000, QRect(-20000, -20000, 60000, 60000)},  // a 2-inch box at 30,000 %
      {30000, QRect(0, 0, 20000, 3000)},             // not even a line
      {5000, QRect(-5000, -5000, 10000, 10000)},
      {100, QRect(10, 10, 200, 200)},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.percent);
    const qint64 before = RichTextCharactersLaidOut();
    const Drawn d = Draw(text, r.box, r.percent);
    const qint64 laidOut = RichTextCharactersLaidOut() - before;
    // A line of 10 points scaled is 1.15 * 10 * percent / 100 * 96 / 72
    // pixels high; each paragraph is one line of at most 8 characters.
    const double lineHeight = 1.15 * 10.0 * r.percent / 100.0 * 96.0 / 72.0;
    const double lines = std::max(1.0, r.box.height() / lineHeight);
    EXPECT_LE(laidOut, qint64(8 * 8 * lines) + 100) << lines << " lines fit";
    EXPECT_GT(laidOut, 0);
    EXPECT_LE(d.height, r.box.height());
  }
}

// A text whose beginning takes less room than its letters let expect (here
// thousands of characters of no width) is laid out further until its lines
// reach the bottom of the box: what fits is drawn whatever went before it.
TEST(RtfLayout, TextThatTakesLessRoomThanExpectedIsLaidOutFurther) {
  const QByteArray zeroWidth = QByteArray("\\u8203?").repeated(9000);
  QByteArray text = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ";
  for (int i = 0; i < 6; ++i) text += zeroWidth + "\\par ";
  text += "\\fs40 VISIBLE\\par}";
  const QRect box(10, 10, 300, 380);
  const Drawn d = Draw(text, box);
  // Six lines of nothing and a seventh with the word.
  EXPECT_GT(d.height, 6 * 12);
  QRect ink = Ink(d.image);
  EXPECT_FALSE(ink.isEmpty()) << "the word is drawn";
  EXPECT_GT(ink.top(), box.top() + 6 * 10);
}

// A text laid out only as far as its box needs shows what its beginning laid
// out whole shows, its first paragraph's format included.
TEST(RtfLayout, AShortenedLayoutShowsWhatTheWholeBeginningShows) {
  const QByteArray head = "{\\rtf1\\ansi\\deftab1440{\\fonttbl{\\f0 Arial;}}\\pard\\qc\\li720\\fi-360\\f0\\fs32 Title"
                          "\\fs28\\par\\pard\\fs20 ";
  auto paragraphs = [](int n) {
    QByteArray text;
    for (int i = 0; i < n; ++i) text += "sand and clay\\tab " + QByteArray::number(i) + "\\par ";
    return text;
  };
  const QRect box(10, 10, 300, 120);
  const qint64 before = RichTextCharactersLaidOut();
  const Drawn shortened = Draw(head + paragraphs(2000) + "}", box);
  EXPECT_LT(RichTextCharactersLaidOut() - before, 2000) << "the text was shortened";
  const Drawn beginning = Draw(head + paragraphs(12) + "}", box);
  EXPECT_GT(beginning.height, box.height() * 3 / 4) << "the beginning fills the box";
  EXPECT_EQ(shortened.height, beginning.height);
  EXPECT_EQ(shortened.image, beginning.image);
}
