// Text placed in its box, and the remark and sample-text columns.
#include "ColumnFixture.h"
#include "columns/ColumnText.h"

#include <QFontMetrics>
#include <QRegion>
#include <gtest/gtest.h>

using coltest::C;
using coltest::Page;

namespace {

// The zoom test multiplies this size of 10, so its expected sizes change with it.
const TVornFont kFont{clBlack, 0, QStringLiteral("Arial"), 10, 0};

// As the tests below establish, vertical codes 3, 4 and 5 mean top, middle and bottom, and
// horizontal codes 6, 1 and 2 mean left, centre and right. The default clip spans the area the
// tests probe, so only the box limits the text unless a test passes its own clip.
void Draw(Page& page, TRect box, const QString& text, int vertical, int horizontal,
          const TRect& clip = {0, 0, 400, 400}, const QRegion* extra = nullptr) {
  DrawFormatedText(page.view, page.Canvas(), box, text, vertical, horizontal, kFont, clip, extra);
}

// The font is converted for the page's own image and measured on it, so the height follows the
// same resolution as the drawn text. A fixed number would tie the tests to one platform's fonts.
int LineHeight(Page& page) {
  plat::TFont f;
  f.Name = kFont.Name;
  f.SetSize(kFont.Size);
  const QFont q = f.ToQFont(&page.image);
  return QFontMetrics(q, &page.image).height();
}

// Scans column by column from the left over the rows from top up to, but not including, bottom. A
// page without ink in those rows gives -1.
int FirstInkColumn(Page& page, int top, int bottom) {
  page.Finish();
  for (int x = 0; x < page.image.width(); ++x)
    for (int y = top; y < bottom; ++y)
      if (page.image.pixel(x, y) != qRgb(255, 255, 255)) return x;
  return -1;
}

// Scans the full height from the right edge inwards, and gives -1 for a page without ink.
int LastInkColumn(Page& page) {
  page.Finish();
  for (int x = page.image.width() - 1; x >= 0; --x)
    for (int y = 0; y < page.image.height(); ++y)
      if (page.image.pixel(x, y) != qRgb(255, 255, 255)) return x;
  return -1;
}

} // namespace

TEST(FormattedText, SlashStartsANewLine) {
  Page one, two;
  Draw(one, {10, 10, 200, 200}, "ab", 3, 6);
  Draw(two, {10, 10, 200, 200}, "ab/cd", 3, 6);
  const int h = LineHeight(one);
  EXPECT_EQ(one.FirstInkRow(0, 400), two.FirstInkRow(0, 400));
  // The second line must start about one line height lower. Two pixels are allowed for glyphs that
  // end at slightly different rows.
  EXPECT_GE(two.LastInkRow(0, 400) - one.LastInkRow(0, 400), h - 2);
  EXPECT_LT(one.LastInkRow(0, 400), 10 + h);
  // The second word lies below the first, not beside it.
  EXPECT_FALSE(two.Inked(10 + 3 * h, 10, 200, 200));
}

TEST(FormattedText, VerticalCodesPlaceTheTextInItsBox) {
  Page top;
  Draw(top, {10, 100, 200, 160}, "14", 3, 6);
  const int h = LineHeight(top);
  // This is the room left in the 60 pixel box around one line. With a line height of 16 it would
  // be 44, so the middle code shifts the text by 22 and the bottom code by 43.
  const int free = 60 - h;
  const int topRow = top.FirstInkRow(0, 400);
  struct Case {
    int code;
    int offset;
  };
  // Offsets are taken from the first ink row of the top-aligned text, which cancels the blank
  // space above the glyphs. The bottom code stops one pixel short of the full room.
  for (const Case& c : {Case{4, int(free * 0.5)}, Case{5, free - 1}}) {
    Page page;
    Draw(page, {10, 100, 200, 160}, "14", c.code, 6);
    EXPECT_EQ(page.FirstInkRow(0, 400) - topRow, c.offset) << c.code;
  }
  // An unknown vertical code draws nothing instead of falling back to one of the others.
  Page none;
  Draw(none, {10, 100, 200, 160}, "14", 7, 6);
  EXPECT_FALSE(none.Inked(0, 0, 400, 400));
}

// The box runs from x = 100 to 300 with its middle at 200. A centred word must start a little left
// of 200 and a right-aligned one well beyond it, with ranges wide enough for different fonts.
TEST(FormattedText, HorizontalCodesAlignInTheBox) {
  Page left, centre, right;
  Draw(left, {100, 10, 300, 100}, "word", 3, 6);
  Draw(centre, {100, 10, 300, 100}, "word", 3, 1);
  Draw(right, {100, 10, 300, 100}, "word", 3, 2);
  const int l = FirstInkColumn(left, 0, 400);
  const int c = FirstInkColumn(centre, 0, 400);
  const int r = FirstInkColumn(right, 0, 400);
  EXPECT_LT(l, 110);
  EXPECT_GT(c, 150);
  EXPECT_LT(c, 200);
  EXPECT_GT(r, 240);
}

// A zoom of 0.05 would give half a point and is raised to 1. The size is read from the canvas
// after drawing, so the scaled font must still be selected there.
TEST(FormattedText, ZoomScalesTheFontButNeverBelowOnePoint) {
  struct Case {
    double zoom;
    int size;
  };
  for (const Case& c : {Case{1.0, 10}, Case{2.0, 20}, Case{0.05, 1}, Case{0.5, 5}}) {
    Page page;
    page.view.Geo.Zoom = c.zoom;
    Draw(page, {10, 10, 200, 200}, "x", 3, 6);
    EXPECT_EQ(page.Canvas().Font().Size(), c.size) << c.zoom;
  }
}

TEST(FormattedText, ClipsToTheClipRectangleAndRegion) {
  Page page;
  Draw(page, {10, 10, 200, 200}, "clipped", 3, 6, {0, 0, 30, 400});
  EXPECT_TRUE(page.Inked(0, 0, 30, 400));
  EXPECT_FALSE(page.Inked(30, 0, 400, 400));
  // The clip must be gone after the call, or it would cut off whatever is painted next on the same
  // canvas.
  EXPECT_FALSE(page.Canvas().HasClipRgn());

  Page empty;
  // The extra region doesn't meet the box. Since the clip rectangle alone would let the text
  // through, an empty page shows that both limits apply together.
  const QRegion elsewhere(300, 300, 20, 20);
  Draw(empty, {10, 10, 200, 200}, "clipped", 3, 6, {0, 0, 400, 400}, &elsewhere);
  EXPECT_FALSE(empty.Inked(0, 0, 400, 400));
}

TEST(FormattedText, AmpersandMarksAMnemonic) {
  Page plain, marked, doubled;
  Draw(plain, {10, 10, 200, 200}, "ab", 3, 6);
  Draw(marked, {10, 10, 200, 200}, "&ab", 3, 6);
  Draw(doubled, {10, 10, 200, 200}, "a&&b", 3, 6);
  // The "&" is not drawn: the text ends where the plain text ends and only
  // the underline adds ink below it.
  EXPECT_EQ(LastInkColumn(plain), LastInkColumn(marked));
  EXPECT_GT(marked.LastInkRow(0, 400), plain.LastInkRow(0, 400));
  // A doubled "&" is not swallowed as a mark, so it leaves more ink than the two plain letters.
  EXPECT_GT(doubled.Count(Qt::black), plain.Count(Qt::black));
}

// ---- columns ---------------------------------------------------------------

namespace {

// A borehole 20 deep in the column (100, 100)-(200, 300).
struct TextPage : Page {
  // The alignment and font belong to slot 1, which the painters select with their last argument. A
  // test that uses another slot has to set that slot's fields itself.
  TextPage() {
    AddHole(150, 100, 20);
    SFence& f = view.Doc.Template.Fence;
    f.ColumnFont1 = kFont;
    f.HAlign1 = 6;
    f.VAlign1 = 3;
  }
  hole& H() { return view.Doc.Boreholes[0]; }
};

// Only the texts are filled in. Tests for separator lines or memos pass an empty list and add
// their own entries.
SLogText Remarks(const QString& type, std::vector<RemarkArray> texts) {
  SLogText t;
  t.RemarkType = type;
  t.Texts = std::move(texts);
  return t;
}

} // namespace

TEST(TextColumn, TagsAreRemovedAndTheSlotAlignmentKept) {
  TextPage tagged;
  tagged.view.Doc.DataOptions.RemarkType1 = "T1";
  // The blanks around the type must not stop it from matching "T1". The text at depth 5 starts at
  // row 150, and its box runs down to the column's bottom.
  tagged.H().LogTexts = {Remarks(" T1 ", {{5, "[CENTER]word"}})};
  PaintRemark(tagged.view, tagged.Canvas(), {100, 100, 200, 300}, 0, {}, {}, 1);

  TextPage plain;
  // The reference is drawn left-aligned, so equal images prove that the tag neither shows up nor
  // centres the word.
  Draw(plain, {100, 150, 200, 300}, "word", 3, 6, {100, 100, 200, 300});
  tagged.Finish();
  plain.Finish();
  EXPECT_TRUE(tagged.Inked(100, 150, 200, 300));
  EXPECT_EQ(tagged.image, plain.image);
}

TEST(TextColumn, OtherRemarkTypesAndBadAlignmentDrawNothing) {
  TextPage page;
  page.view.Doc.DataOptions.RemarkType1 = "T2";
  page.H().LogTexts = {Remarks("T1", {{5, "word"}})};
  PaintRemark(page.view, page.Canvas(), {100, 100, 200, 300}, 0, {}, {}, 1);
  EXPECT_FALSE(page.Inked(0, 0, 400, 400));

  // The type now matches, so only the unsupported alignment code 4 can keep the page empty.
  page.view.Doc.DataOptions.RemarkType1 = "T1";
  page.view.Doc.Template.Fence.HAlign1 = 4;
  PaintRemark(page.view, page.Canvas(), {100, 100, 200, 300}, 0, {}, {}, 1);
  EXPECT_FALSE(page.Inked(0, 0, 400, 400));
}

TEST(TextColumn, SeparatorLinesAtTheirDepth) {
  TextPage page;
  page.view.Doc.DataOptions.RemarkType1 = "T1";
  SLogText t = Remarks("T1", {});
  SLineArray line;
  line.Depth = 10;
  line.Pen = {C(Qt::red), psSolid, 5};
  t.Lines.push_back(line);
  page.H().LogTexts = {t};
  PaintRemark(page.view, page.Canvas(), {100, 100, 200, 300}, 0, {}, {}, 1);
  EXPECT_EQ(page.At(150, 200), QColor(Qt::red));
  EXPECT_NE(page.At(150, 202), QColor(Qt::red));  // width 1 whatever the entry says
}

namespace {
// The same text goes into all three fields, so the sample suits whichever text column is painted.
// The clear pen drops the outline, which lets the page match a reference that holds text alone.
SLogSample TextSample(double depth, double length, const QString& n) {
  SLogSample s;
  s.Depth = depth;
  s.Length = length;
  s.NValue = n;
  s.Recovery = n;
  s.Type = n;
  s.LinePen = {clBlack, psClear, 1};
  return s;
}
} // namespace

TEST(TextColumn, SampleTextsAlignInTheirInterval) {
  TextPage page;
  page.view.Doc.Template.Fence.VAlign1 = 5;
  page.H().LogSamples = {TextSample(2, 6, "14")};  // 120..180
  PaintNValue(page.view, page.Canvas(), {100, 100, 200, 300}, 0, {}, {}, 1);
  TextPage ref;
  Draw(ref, {100, 120, 200, 180}, "14", 5, 6, {100, 100, 200, 300});
  page.Finish();
  ref.Finish();
  EXPECT_TRUE(page.Inked(100, 120, 200, 180));
  EXPECT_EQ(page.image, ref.image);
}

// Top-aligned text must start just below row 150, the top of the visible part. Placed from the
// sample's real top at row 120, it would lie in the hidden part.
TEST(TextColumn, IntervalCutByTheAreaDrawsInTheVisiblePart) {
  TextPage page;
  page.view.Doc.Template.Fence.FenceRect = {0, 150, 400, 400};
  page.view.Doc.Template.Fence.VAlign1 = 3;
  page.H().LogSamples = {TextSample(2, 8, "14")};  // 120..200, visible from 150
  PaintSampleRecovery(page.view, page.Canvas(), {100, 100, 200, 300}, 0, {}, {}, 1);
  const int first = page.FirstInkRow(100, 200);
  EXPECT_GE(first, 150);
  EXPECT_LT(first, 160);
}

TEST(TextColumn, SampleOtherPicksTheSlotsTextType) {
  struct Case {
    const char* series;
    QString expected;
  };
  // "B " matches the second type " B" once blanks are ignored, so the sample's second text is
  // drawn. A name that matches no type falls back to the first text.
  for (const Case& c : {Case{"B ", "second"}, Case{"nothing", "first"}}) {
    TextPage page;
    page.view.Doc.DataOptions.RemarkType1 = QString::fromLatin1(c.series);
    page.H().SampleTextTypes = {"A", " B"};
    SLogSample s = TextSample(2, 6, {});
    s.Texts = {"first", "second"};
    // This sample covers rows 200 to 260 and has an outline but no texts. The image comparison
    // stops at row 190 to keep that outline out of it.
    SLogSample shortOne = TextSample(10, 6, {});
    shortOne.Texts = {};
    shortOne.LinePen = {clBlack, psSolid, 1};
    page.H().LogSamples = {s, shortOne};
    PaintSampleOther(page.view, page.Canvas(), {100, 100, 200, 300}, 0, {}, {}, 1);
    TextPage ref;
    Draw(ref, {100, 120, 200, 180}, c.expected, 3, 6, {100, 100, 200, 300});
    page.Finish();
    ref.Finish();
    EXPECT_EQ(page.image.copy(0, 0, 400, 190), ref.image.copy(0, 0, 400, 190)) << c.series;
    // A sample without that text still gets its outline.
    EXPECT_EQ(page.At(100, 230), QColor(Qt::black));
  }
}

TEST(TextColumn, MemosAreDrawnReadablyFromTheirDepth) {
  TextPage page;
  page.view.Doc.DataOptions.RemarkType1 = "T1";
  SLogText t = Remarks("T1", {});
  // RTF gives sizes in half points, so fs24 is a 12 point font.
  t.Memos.push_back({10, QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 Memo text\\par}")});
  page.H().LogTexts = {t};
  PaintRemark(page.view, page.Canvas(), {100, 100, 200, 300}, 0, {}, {}, 1);
  // The first line is centred on depth 10 (y 200) and at full size.
  const int first = page.FirstInkRow(100, 200);
  const int last = page.LastInkRow(100, 200);
  EXPECT_GE(first, 185);
  EXPECT_LE(first, 205);
  // At least seven rows between first and last ink rule out a memo shrunk to an unreadable size.
  EXPECT_GE(last - first, 7);
  EXPECT_FALSE(page.Inked(0, 0, 100, 400));
  EXPECT_FALSE(page.Inked(200, 0, 400, 400));
}
