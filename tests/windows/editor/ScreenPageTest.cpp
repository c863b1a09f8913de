// The page on the screen is a raster painted straight onto it; the page's
// metafile (what export replays) records the same page. Both give the same
// pixels but for the edges of some glyphs: a replayed metafile lays rich
// text, turned text and scaled text out again, so a glyph may land a
// fraction of a pixel away. Fills, lines and frames are the same.
#include "EditorTestSupport.h"

#include "drawing/FenceView.h"
#include "model/SampleProject.h"

#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QSet>
#include <vector>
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

bool Differ(const QImage& a, const QImage& b, int x, int y) {
  return (a.pixel(x, y) & 0xFFFFFFu) != (b.pixel(x, y) & 0xFFFFFFu);
}

// The largest patch of differing pixels (4-connected) as the smaller of
// its bounding box's sides, and the number of differing pixels. A glyph
// drawn a little apart differs in a thin strip along its edges; a fill, a
// line or a block drawn differently makes a patch wider and taller than a
// glyph.
struct Differences {
  int Pixels = 0;
  int LargestPatch = 0;
  QString Where;
};

Differences Compare(const QImage& a, const QImage& b) {
  Differences d;
  const int w = a.width(), h = a.height();
  std::vector<char> seen(size_t(w) * h, 0);
  std::vector<QPoint> stack;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (seen[size_t(y) * w + x] || !Differ(a, b, x, y)) continue;
      QRect box(x, y, 1, 1);
      stack.push_back({x, y});
      seen[size_t(y) * w + x] = 1;
      while (!stack.empty()) {
        const QPoint p = stack.back();
        stack.pop_back();
        ++d.Pixels;
        box |= QRect(p, QSize(1, 1));
        for (const QPoint n : {QPoint(p.x() + 1, p.y()), QPoint(p.x() - 1, p.y()), QPoint(p.x(), p.y() + 1),
                               QPoint(p.x(), p.y() - 1)}) {
          if (n.x() < 0 || n.y() < 0 || n.x() >= w || n.y() >= h) continue;
          char& s = seen[size_t(n.y()) * w + n.x()];
          if (s || !Differ(a, b, n.x(), n.y())) continue;
          s = 1;
          stack.push_back(n);
        }
      }
      const int side = std::min(box.width(), box.height());
      if (side > d.LargestPatch) {
        d.LargestPatch = side;
        d.Where = QStringLiteral("%1,%2 %3x%4").arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height());
      }
    }
  return d;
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
  const Differences d = Compare(screen, metafile);
  EXPECT_LE(d.LargestPatch, 24) << d.Where.toStdString();
  EXPECT_LT(d.Pixels, screen.width() * screen.height() / 200);
}

INSTANTIATE_TEST_SUITE_P(Pages, ScreenPage,
                         ::testing::Values(Case{"SectionB", schema::kSampleSectionB, 1.0},
                                           Case{"SectionBZoomed", schema::kSampleSectionB, 1.5},
                                           Case{"SectionA", schema::kSampleSection, 1.0},
                                           Case{"SectionC", schema::kSampleSectionC, 1.0},
                                           Case{"Template", nullptr, 1.0}),
                         [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });
