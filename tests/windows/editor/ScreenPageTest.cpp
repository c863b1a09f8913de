// The page on the screen is a raster painted straight onto it; the page's
// metafile (what export replays) records the same page. Both give the same
// pixels, pattern fills, columns, text and frames alike.
#include "EditorTestSupport.h"

#include "drawing/FenceView.h"
#include "model/SampleProject.h"

#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QSet>
#include <gtest/gtest.h>

using editortest::Env;

namespace {

QImage Replay(const QPicture& picture) {
  const QRect r = picture.boundingRect();
  QImage image(std::max(r.right() + 1, 1), std::max(r.bottom() + 1, 1), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  p.drawPicture(0, 0, picture);
  p.end();
  return image;
}

// The first pixel where two images of the same size differ, as "x,y".
QString FirstDifference(const QImage& a, const QImage& b) {
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if ((a.pixel(x, y) & 0xFFFFFFu) != (b.pixel(x, y) & 0xFFFFFFu)) return QStringLiteral("%1,%2").arg(x).arg(y);
  return QString();
}

int ColoursIn(const QImage& image, const TRect& r) {
  QSet<QRgb> colours;
  for (int y = std::max(0, r.Top); y < std::min(image.height(), r.Bottom); ++y)
    for (int x = std::max(0, r.Left); x < std::min(image.width(), r.Right); ++x) colours.insert(image.pixel(x, y));
  return int(colours.size());
}

struct Case {
  const char* name;
  const char* section;  // null: the default template
  double zoom;
};

class ScreenPage : public ::testing::TestWithParam<Case> {};

} // namespace

TEST_P(ScreenPage, TheScreenShowsWhatTheMetafileReplays) {
  const Case& c = GetParam();
  Env env;
  TFenceDiagramForm* form = c.section ? env.OpenSection(QString::fromLatin1(c.section)) : env.OpenTemplate("Default");
  ASSERT_NE(form, nullptr);
  form->View.Geo.Zoom = c.zoom;
  form->RepaintPage();

  const QImage screen = form->View.Screen.toImage().convertToFormat(QImage::Format_RGB32);
  const QImage metafile = Replay(form->View.Picture);
  ASSERT_EQ(screen.size(), metafile.size());
  if (c.section) {
    // The section's strata and columns are filled with their patterns.
    EXPECT_GE(ColoursIn(screen, form->View.Geo.FenceRect()), 6);
  }
  EXPECT_EQ(FirstDifference(screen, metafile), QString());
}

INSTANTIATE_TEST_SUITE_P(Pages, ScreenPage,
                         ::testing::Values(Case{"SectionB", schema::kSampleSectionB, 1.0},
                                           Case{"SectionBZoomed", schema::kSampleSectionB, 1.5},
                                           Case{"SectionA", schema::kSampleSection, 1.0},
                                           Case{"SectionC", schema::kSampleSectionC, 1.0},
                                           Case{"Template", nullptr, 1.0}),
                         [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });
