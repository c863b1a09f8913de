// Header values beside the title bar's captions.
#include "PaintingFixture.h"

#include "Canvas.h"
#include "CanvasHelpers.h"
#include "TemplateRecords.h"
#include "drawing/HeaderPainter.h"
#include "drawing/PagePainter.h"
#include "model/SampleProject.h"

#include <gtest/gtest.h>

using namespace painttest;

namespace {

// Paints the header values alone on a white image and measures the ink in the band of one header
// line. The fixture makes title text red and data text blue, so the ink's colour tells which style
// was used, while TextWidth predicts where a value starts and ends. Band converts through the
// view's current geometry, so it has to be called after PaintHeaderOnly has set the zoom and laid
// out the page.
struct Ink {
  QRect box;        // non-white pixels within the band
  int reddish = 0;  // pixels with more red than blue
  int bluish = 0;
};

// The box grows from an empty rectangle, so a band without ink returns an empty one. Rows run from
// top up to but not including bottom, cut to the image.
Ink InkIn(const QImage& image, int top, int bottom) {
  Ink ink;
  for (int y = std::max(top, 0); y < std::min(bottom, image.height()); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb c = Rgb(image, x, y);
      if (c == 0xFFFFFFu) continue;
      ink.box |= QRect(x, y, 1, 1);
      // Smoothed edges keep their hue: red blended half with white is about (255, 128, 128), still
      // more red than blue. Pixels with equal red and blue widen the box but enter neither count.
      if (qRed(c) > qBlue(c)) ++ink.reddish;
      if (qBlue(c) > qRed(c)) ++ink.bluish;
    }
  return ink;
}

// Measures on a throwaway image without drawing. The font is used as given, with no zoom applied,
// so the widths fit pages painted at zoom 1.0.
int TextWidth(const LOGFONTA& font, const QString& text) {
  QImage scratch(10, 10, QImage::Format_RGB32);
  plat::Canvas canvas(&scratch);
  SetFontFromLogFont(canvas, font);
  return canvas.TextWidth(text);
}

class HeaderPaint : public ::testing::Test {
protected:
  Messages messages;
  SampleFiles files;
  // Opened from files, which must therefore be declared before it.
  std::unique_ptr<TFenceView> view = OpenSection(files, schema::kSampleSectionB);

  void SetUp() override {
    STitle& title = view->Doc.Template.TitleBar;
    title.TitleFontColor = clRed;
    title.DataFontColor = clBlue;
    title.BKColor = clWhite;
    ASSERT_EQ(view->Doc.Template.Headers.size(), 4u);
    view->Doc.FenceHeaders = {{"Project", "Alpha"},
                              {"Section", "Beta"},
                              {"Section", "A much longer second value"},
                              {"date", "not the caption"}};
  }

  QImage PaintHeaderOnly(double zoom) {
    view->Geo.Zoom = zoom;
    // This paint is needed for its side effects: it leaves the page in view->Picture, whose bounds
    // size the image below. The header is then painted separately, so no other page content adds
    // ink.
    PaintPage(*view, nullptr, false, 1.0f);
    QImage image(view->Picture.boundingRect().size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    plat::Canvas canvas(&image);
    PaintHeader(*view, canvas);
    return image;
  }

  // The band of header line i, from its position to the next line's.
  std::pair<int, int> Band(int i) const {
    const STitleHeaders& line = view->Doc.Template.Headers[std::size_t(i)];
    return {view->Geo.FromPageToPixY(line.Y), view->Geo.FromPageToPixY(line.Y + 25)};
  }
};

TEST_F(HeaderPaint, ValuesStandOneBlankAfterTheirCaptionsInTheirFonts) {
  const STemplate& t = view->Doc.Template;
  ASSERT_TRUE(t.TitleBar.HeaderAlignLeft);
  // A copy, since t is a reference and would show changed fonts on both sides of the comparison at
  // the end.
  const STemplate before = t;
  const QImage image = PaintHeaderOnly(1.0);

  // The first line in the title font and colour.
  const auto [top0, bottom0] = Band(0);
  const Ink first = InkIn(image, top0, bottom0);
  ASSERT_FALSE(first.box.isEmpty());
  const int x0 = view->Geo.FromPageToPixX(t.Headers[0].X) + TextWidth(t.TitleBar.TitleFont, "Project ");
  EXPECT_GE(first.box.left(), x0);
  EXPECT_LE(first.box.left(), x0 + 3);
  EXPECT_LE(first.box.right(), x0 + TextWidth(t.TitleBar.TitleFont, "Alpha") + 1);
  EXPECT_GT(first.reddish, 0);
  EXPECT_EQ(first.bluish, 0);

  // The second line: the first of its two values, in the data font and colour.
  const auto [top1, bottom1] = Band(1);
  const Ink second = InkIn(image, top1, bottom1);
  ASSERT_FALSE(second.box.isEmpty());
  // The caption is measured in the heading font although the value after it is drawn in the data
  // font.
  const int x1 = view->Geo.FromPageToPixX(t.Headers[1].X) + TextWidth(t.TitleBar.HeadingFont, "Section ");
  EXPECT_GE(second.box.left(), x1);
  EXPECT_LE(second.box.left(), x1 + 3);
  // The right limit is what rules out the longer second "Section" value, drawn instead of or after
  // "Beta".
  EXPECT_LE(second.box.right(), x1 + TextWidth(t.TitleBar.DataFont, "Beta") + 1);
  EXPECT_GT(second.bluish, 0);
  EXPECT_EQ(second.reddish, 0);

  // No value for "Drawn By"; "date" is not "Date".
  for (int i : {2, 3}) {
    const auto [top, bottom] = Band(i);
    EXPECT_TRUE(InkIn(image, top, bottom).box.isEmpty()) << i;
  }

  // The fonts are as they were.
  EXPECT_EQ(t.TitleBar.TitleFont, before.TitleBar.TitleFont);
  EXPECT_EQ(t.TitleBar.HeadingFont, before.TitleBar.HeadingFont);
  EXPECT_EQ(t.TitleBar.DataFont, before.TitleBar.DataFont);
}

TEST_F(HeaderPaint, RightAlignedCaptionsPutTheValueOneBlankAfterThePosition) {
  view->Doc.Template.TitleBar.HeaderAlignLeft = false;
  const QImage image = PaintHeaderOnly(1.0);
  const STemplate& t = view->Doc.Template;
  const auto [top1, bottom1] = Band(1);
  const Ink second = InkIn(image, top1, bottom1);
  ASSERT_FALSE(second.box.isEmpty());
  // The blank is measured in the heading font, selected for the first value drawn after the title line.
  const int x1 = view->Geo.FromPageToPixX(t.Headers[1].X) + TextWidth(t.TitleBar.HeadingFont, " ");
  EXPECT_GE(second.box.left(), x1);
  EXPECT_LE(second.box.left(), x1 + 3);
}

TEST_F(HeaderPaint, ZoomScalesTheFontsAndATemplateWithoutHeaderLinesDrawsNothing) {
  const QImage whole = PaintHeaderOnly(1.0);
  const auto [top, bottom] = Band(1);
  const int full = InkIn(whole, top, bottom).box.height();
  const QImage half = PaintHeaderOnly(0.5);
  // The band is asked for again because the second paint changed the zoom, and with it the pixel
  // rows of the line.
  const auto [htop, hbottom] = Band(1);
  const int halfHeight = InkIn(half, htop, hbottom).box.height();
  ASSERT_GT(full, 0);
  // The tolerance allows for glyph heights rounding to whole pixels: 9 pixels halved to 4 or 5
  // gives 0.44 or 0.56.
  EXPECT_NEAR(double(halfHeight) / full, 0.5, 0.2);

  // The values in FenceHeaders stay, so this shows that a value without a template line to stand
  // on is not drawn.
  view->Doc.Template.Headers.clear();
  const LOGFONTA title = view->Doc.Template.TitleBar.TitleFont;
  const QImage none = PaintHeaderOnly(1.0);
  EXPECT_TRUE(InkIn(none, 0, none.height()).box.isEmpty());
  EXPECT_EQ(view->Doc.Template.TitleBar.TitleFont, title);
}

} // namespace
