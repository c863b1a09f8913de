/*
 * Builds fence panels from small hand-made layer lists and checks the layer regions, the resulting
 * groups and the pixels of a rendered frame. The helpers make layers and one-colour textures, and
 * a BuildLayers callback hands them to Create3DCrossSection through a PanelRequest. For the
 * rendered test, a grabbed picture goes through the colour predicates and Count, which give the
 * number of matching pixels and their mean row. Tests that create panels need an offscreen scene
 * and are skipped where none can be made, while the layer reduction runs without one.
 */
#include "FencePanels.h"
#include "FenceSceneTestSupport.h"
#include "ScopedAnswerers.h"
#include "render_internal.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace fence3d;
using namespace fence3dtest;

namespace {

// The texture number is an index into the Textures of the same layer list, or -1 where a test
// supplies none. The name is decoded as UTF-8, so literals with characters outside ASCII arrive
// intact.
tagSTRATALAYER Layer(const QRect& r, float base, int texture, const char* name) {
  tagSTRATALAYER l;
  l.Region = QRegion(r);
  l.Base = base;
  l.TextureIndex = texture;
  l.TileSize = 8;
  l.Name = QString::fromUtf8(name);
  return l;
}

// A pattern whose every pixel is light, so the panel shows the first colour.
TStrataTexture Plain(int r, int g, int b) {
  TStrataTexture t;
  t.FirstColour = GLColor::FromColor(plat::RGB(r, g, b));
  // Black would turn up in the Darkish count, and the stratum's own colour would be missing, if
  // the light pixels were given the second colour.
  t.SecondColour = GLColor::FromColor(clBlack);
  t.Bitmap = QImage(8, 8, QImage::Format_BGR888);
  t.Bitmap.fill(Qt::white);
  return t;
}

// A section picture of 200 x 100 pixels from elevation 0 to 50: the upper
// stratum in one colour, the lower in another.
std::function<void(TStrataLayerList&)> TwoStrata(TStrataTexture upper, TStrataTexture lower) {
  // The textures are captured by value because the callback runs after this function has returned
  // and its parameters are gone.
  return [=](TStrataLayerList& parts) {
    parts.Textures = {upper, lower};
    // The bases follow from the picture's scale: 100 rows span 50 units of elevation, so the
    // boundary at row 40 lies at 50 - 40 * 0.5 = 30, and the bottom row at 0.
    parts.Layers = {Layer(QRect(0, 0, 200, 40), 30, 0, "Upper"), Layer(QRect(0, 40, 200, 60), 0, 1, "Lower")};
    parts.Union = QRegion(0, 0, 200, 100);
    parts.MaxElevation = 50;
    parts.MinElevation = 0;
  };
}

struct Counted {
  int n = 0;
  double sumY = 0;
  // Rows count downward, so a smaller mean is higher in the picture. With no match the result is
  // -1, which would pass a "less than" check, so the counts have to be tested before the means are
  // compared.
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

// The limits leave room for shading and blended edges, yet no pixel can satisfy two of these four
// predicates, and a white background satisfies none.
bool Reddish(QRgb p) { return qRed(p) > 150 && qGreen(p) < 90 && qBlue(p) < 90; }
bool Bluish(QRgb p) { return qBlue(p) > 150 && qRed(p) < 90 && qGreen(p) < 90; }
bool Darkish(QRgb p) { return qRed(p) < 50 && qGreen(p) < 50 && qBlue(p) < 50; }
bool Greenish(QRgb p) { return qGreen(p) > 150 && qRed(p) < 90 && qBlue(p) < 90; }

} // namespace

TEST(FencePanels, EachLayerKeepsOnlyWhatLaterLayersLeaveOpen) {
  const QRegion all(0, 0, 100, 50);
  std::vector<tagSTRATALAYER> layers = {
      Layer(QRect(0, 0, 100, 50), 0, -1, "Whole"),
      Layer(QRect(60, 10, 20, 20), 0, -1, "Hidden"),  // under "Right"
      Layer(QRect(50, 0, 50, 50), 0, -1, "Right"),
  };
  // "Right" covers x from 50 to 100, which swallows "Hidden" at 60 to 80 and takes the right half
  // of "Whole". An emptied layer is removed from the list, and the layers before it must still be
  // reduced.
  EXPECT_TRUE(FencePanels::Reduce3DStrataList(layers, all));
  ASSERT_EQ(layers.size(), 2u);
  EXPECT_EQ(layers[0].Name, QStringLiteral("Whole"));
  EXPECT_EQ(layers[0].Region, QRegion(0, 0, 50, 50)) << "reduced although the layer after it went";
  EXPECT_EQ(layers[1].Region, QRegion(50, 0, 50, 50));

  // An empty list counts as success and stays empty.
  std::vector<tagSTRATALAYER> none;
  EXPECT_TRUE(FencePanels::Reduce3DStrataList(none, all));
  EXPECT_TRUE(none.empty());
}

TEST(FencePanels, APatternTheLibraryCannotMakeLeavesItsLayerPlain) {
  REQUIRE_3D_GL();
  OffscreenView view;
  ASSERT_TRUE(view.made);
  // The counter and the caption are captured by reference, so they are declared before the
  // answerer and outlive it.
  int messages = 0;
  QString caption;
  plat::ScopedAnswerers answer([&](const plat::MessageRequest& r) {
    ++messages;
    caption = r.caption;
    return int(plat::IDOK);
  });
  TStrataTexture broken = Plain(255, 0, 0);
  broken.Bitmap = QImage();  // no picture: the library refuses it
  PanelRequest request;
  request.Name = QStringLiteral("A-A'");
  request.Path = {{0, 0}, {100, 0}};
  request.BuildLayers = TwoStrata(broken, Plain(0, 0, 255));
  GLGroup* group = FencePanels::Create3DCrossSection(view.Scene(), request, view.options);
  ASSERT_NE(group, nullptr);
  // The path is 100 long. A refused pattern must cost neither the group nor its width, and is
  // reported in a single message.
  EXPECT_GT(GetGLGroupWidth(view.Scene(), group), 90.0f) << "both layers stand on the panel";
  EXPECT_EQ(messages, 1);
  EXPECT_EQ(caption, QStringLiteral("Error"));
}

// The section's name and its strata's names go to the library as written
// (UTF-8), whatever their characters.
TEST(FencePanels, NamesGoToTheLibraryAsWritten) {
  REQUIRE_3D_GL();
  OffscreenView view;
  ASSERT_TRUE(view.made);
  GLScene* s = view.Scene();
  PanelRequest request;
  request.Name = QStringLiteral("Schnitt D\u2013D\u2019 \u20AC");
  request.Path = {{0, 0}, {100, 0}};
  request.BuildLayers = [](TStrataLayerList& parts) {
    parts.Textures = {Plain(0, 220, 0)};
    parts.Layers = {Layer(QRect(0, 0, 200, 40), 30, 0, "Ton \u201Cfett\u201D"),
                    Layer(QRect(0, 40, 200, 60), 0, 0, "\u0141\u00F3d\u017A")};
    parts.Union = QRegion(0, 0, 200, 100);
    parts.MaxElevation = 50;
    parts.MinElevation = 0;
  };
  GLGroup* group = FencePanels::Create3DCrossSection(s, request, view.options);
  ASSERT_NE(group, nullptr);
  // The group's fields are read directly, so the scene is paused meanwhile. Name and labels are
  // copied out, and the checks wait until it runs again, so that a failing one cannot leave it
  // paused.
  PauseGLScene(s, 1);
  const std::string name = group->name;
  std::vector<std::string> labels;
  for (GLObject* o : group->members) labels.push_back(o->label);
  PauseGLScene(s, 0);
  EXPECT_EQ(name, "Schnitt D\u2013D\u2019 \u20AC");
  EXPECT_EQ(labels, (std::vector<std::string>{"Ton \u201Cfett\u201D", "\u0141\u00F3d\u017A"}));
}

TEST(FencePanels, ATwoSectionFenceWithABentPathShowsItsStrataInPlace) {
  REQUIRE_3D_GL();
  OffscreenView view(200, 150);
  ASSERT_TRUE(view.made);
  GLScene* s = view.Scene();
  int pictures = 0;
  PanelRequest first;
  first.Name = QStringLiteral("A-A'");
  first.Path = {{0, 0}, {100, 0}, {100, 80}};  // east, then north
  first.BuildLayers = TwoStrata(Plain(230, 0, 0), Plain(0, 0, 230));
  // Only this request has a picture callback, so the count of 1 checked later means one call for
  // the first panel, although its path has two legs.
  first.DrawPicture = [&] {
    ++pictures;
    QImage picture(256, 256, QImage::Format_RGB888);
    picture.fill(Qt::white);
    // a fault across the top of the section, drawn as a wide black band
    QPainter(&picture).fillRect(0, 0, 256, 40, Qt::black);
    return picture;
  };
  PanelRequest second;
  second.Name = QStringLiteral("B-B'");
  second.Path = {{-60, 40}, {40, 40}};
  second.BuildLayers = [](TStrataLayerList& parts) {
    parts.Textures = {Plain(0, 220, 0)};
    parts.Layers = {Layer(QRect(0, 0, 200, 100), 0, 0, "Only")};
    parts.Union = QRegion(0, 0, 200, 100);
    parts.MaxElevation = 50;
    parts.MinElevation = 0;
  };
  GLGroup* a = FencePanels::Create3DCrossSection(s, first, view.options);
  GLGroup* b = FencePanels::Create3DCrossSection(s, second, view.options);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(pictures, 1);
  // The first leg is 100 long and the second 80, which gives 180. The second panel runs from -60
  // to 40, which gives 100.
  EXPECT_NEAR(GetGLGroupWidth(s, a), 180.0f, 1.0f) << "developed along both legs of the path";
  EXPECT_NEAR(GetGLGroupWidth(s, b), 100.0f, 1.0f);
  // The scene is finalized after both panels are in it and before the view is set and the frame is
  // grabbed.
  ASSERT_EQ(FinalizeScene(s), 1);
  SetGLClearColour(s, 1, 1, 1);
  Look(s, -120, 120, -160, 40, 20, 40);
  const QImage picture = Grab(s, 200, 150);
  ASSERT_FALSE(picture.isNull());
  const Counted red = Count(picture, Reddish), blue = Count(picture, Bluish), green = Count(picture, Greenish);
  EXPECT_GT(red.n, 300);
  EXPECT_GT(blue.n, 300);
  EXPECT_GT(green.n, 150);
  EXPECT_LT(red.MeanY(), blue.MeanY()) << "the upper stratum stands above the lower one";
  const Counted dark = Count(picture, Darkish);
  EXPECT_GT(dark.n, 100) << "the picture lies over the first panel";
  EXPECT_LT(dark.MeanY(), red.MeanY()) << "its band runs along the top";
}
