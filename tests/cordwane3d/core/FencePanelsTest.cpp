#include "FencePanels.h"
#include "FenceSceneTestSupport.h"
#include "ScopedAnswerers.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace fence3d;
using namespace fence3dtest;

namespace {

PanelLayer Layer(const QRect& r, float base, int texture, const char* name) {
  PanelLayer l;
  l.Region = QRegion(r);
  l.Base = base;
  l.TextureIndex = texture;
  l.TileSize = 8;
  l.Name = QLatin1String(name);
  return l;
}

// A pattern whose every pixel is light, so the panel shows the first colour.
PanelTexture Plain(int r, int g, int b) {
  PanelTexture t;
  t.First = GLColor::FromColor(plat::RGB(r, g, b));
  t.Second = GLColor::FromColor(clBlack);
  t.Bitmap = QImage(8, 8, QImage::Format_RGB888);
  t.Bitmap.fill(Qt::white);
  return t;
}

// A section picture of 200 x 100 pixels from elevation 0 to 50: the upper
// stratum in one colour, the lower in another.
std::function<void(PanelParts&)> TwoStrata(PanelTexture upper, PanelTexture lower) {
  return [=](PanelParts& parts) {
    parts.Textures = {upper, lower};
    parts.Layers = {Layer(QRect(0, 0, 200, 40), 30, 0, "Upper"), Layer(QRect(0, 40, 200, 60), 0, 1, "Lower")};
    parts.Union = QRegion(0, 0, 200, 100);
    parts.MaxElevation = 50;
    parts.MinElevation = 0;
  };
}

struct Counted {
  int n = 0;
  double sumY = 0;
  double MeanY() const { return n ? sumY / n : -1; }
};

Counted Count(const QImage& image, bool (*match)(QRgb)) {
  Counted c;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (match(image.pixel(x, y))) {
        ++c.n;
        c.sumY += y;
      }
  return c;
}

bool Reddish(QRgb p) { return qRed(p) > 150 && qGreen(p) < 90 && qBlue(p) < 90; }
bool Bluish(QRgb p) { return qBlue(p) > 150 && qRed(p) < 90 && qGreen(p) < 90; }
bool Greenish(QRgb p) { return qGreen(p) > 150 && qRed(p) < 90 && qBlue(p) < 90; }

} // namespace

TEST(FencePanels, EachLayerKeepsOnlyWhatLaterLayersLeaveOpen) {
  const QRegion all(0, 0, 100, 50);
  std::vector<PanelLayer> layers = {
      Layer(QRect(0, 0, 100, 50), 0, -1, "Whole"),
      Layer(QRect(60, 10, 20, 20), 0, -1, "Hidden"),  // under "Right"
      Layer(QRect(50, 0, 50, 50), 0, -1, "Right"),
  };
  EXPECT_TRUE(FencePanels::Reduce3DStrataList(layers, all));
  ASSERT_EQ(layers.size(), 2u);
  EXPECT_EQ(layers[0].Name, QStringLiteral("Whole"));
  EXPECT_EQ(layers[0].Region, QRegion(0, 0, 50, 50)) << "reduced although the layer after it went";
  EXPECT_EQ(layers[1].Region, QRegion(50, 0, 50, 50));

  std::vector<PanelLayer> none;
  EXPECT_TRUE(FencePanels::Reduce3DStrataList(none, all));
  EXPECT_TRUE(none.empty());
}

TEST(FencePanels, ThePictureIsTheDriversLargestTextureUpTo1024) {
  EXPECT_EQ(FencePanels::PictureSize(512), 512);
  EXPECT_EQ(FencePanels::PictureSize(4096), 1024);
  EXPECT_EQ(FencePanels::PictureSize(1024), 1024);
}

TEST(FencePanels, APatternTheLibraryCannotMakeLeavesItsLayerPlain) {
  REQUIRE_3D_GL();
  OffscreenView view;
  ASSERT_TRUE(view.made);
  int messages = 0;
  QString caption;
  plat::ScopedAnswerers answer([&](const plat::MessageRequest& r) {
    ++messages;
    caption = r.caption;
    return int(plat::IDOK);
  });
  PanelTexture broken = Plain(255, 0, 0);
  broken.Bitmap = QImage();  // no picture: the library refuses it
  PanelRequest request;
  request.Name = QStringLiteral("A-A'");
  request.Path = {{0, 0}, {100, 0}};
  request.BuildParts = TwoStrata(broken, Plain(0, 0, 255));
  GLGroup* group = FencePanels::Create3DCrossSection(view.Scene(), request, view.options, 1024);
  ASSERT_NE(group, nullptr);
  EXPECT_GT(GetGLGroupWidth(view.Scene(), group), 90.0f) << "both layers stand on the panel";
  EXPECT_EQ(messages, 1);
  EXPECT_EQ(caption, QStringLiteral("Error"));
}

TEST(FencePanels, ATwoSectionFenceWithABentPathShowsItsStrataInPlace) {
  REQUIRE_3D_GL();
  OffscreenView view(200, 150);
  ASSERT_TRUE(view.made);
  GLScene* s = view.Scene();
  int pictureSize = 0;
  PanelRequest first;
  first.Name = QStringLiteral("A-A'");
  first.Path = {{0, 0}, {100, 0}, {100, 80}};  // east, then north
  first.BuildParts = TwoStrata(Plain(230, 0, 0), Plain(0, 0, 230));
  first.DrawPicture = [&](int size) {
    pictureSize = size;
    QImage picture(size, size, QImage::Format_RGB888);
    picture.fill(Qt::white);  // no alteration zones, no faults
    return picture;
  };
  PanelRequest second;
  second.Name = QStringLiteral("B-B'");
  second.Path = {{-60, 40}, {40, 40}};
  second.BuildParts = [](PanelParts& parts) {
    parts.Textures = {Plain(0, 220, 0)};
    parts.Layers = {Layer(QRect(0, 0, 200, 100), 0, 0, "Only")};
    parts.Union = QRegion(0, 0, 200, 100);
    parts.MaxElevation = 50;
    parts.MinElevation = 0;
  };
  GLGroup* a = FencePanels::Create3DCrossSection(s, first, view.options, view.scene.RenderInfo().maxTextureSize);
  GLGroup* b = FencePanels::Create3DCrossSection(s, second, view.options, view.scene.RenderInfo().maxTextureSize);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(pictureSize, FencePanels::PictureSize(view.scene.RenderInfo().maxTextureSize));
  EXPECT_NEAR(GetGLGroupWidth(s, a), 180.0f, 1.0f) << "developed along both legs of the path";
  EXPECT_NEAR(GetGLGroupWidth(s, b), 100.0f, 1.0f);
  ASSERT_EQ(FinalizeScene(s), 1);
  Look(s, -120, 120, -160, 40, 20, 40);
  const QImage picture = Grab(s, 200, 150);
  ASSERT_FALSE(picture.isNull());
  const Counted red = Count(picture, Reddish), blue = Count(picture, Bluish), green = Count(picture, Greenish);
  EXPECT_GT(red.n, 300);
  EXPECT_GT(blue.n, 300);
  EXPECT_GT(green.n, 150);
  EXPECT_LT(red.MeanY(), blue.MeanY()) << "the upper stratum stands above the lower one";
}
