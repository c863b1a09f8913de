// Faults of the old library, each with the behaviour it has now.
#include "RenderTestSupport.h"
#include "render_internal.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <string>

using namespace rendertest;

namespace {

template <class F> auto Held(GLScene* s, F f) {
  PauseGLScene(s, 1);
  auto r = f();
  PauseGLScene(s, 0);
  return r;
}

} // namespace

// A texture deleted while a panel still shows it: the panel lets go of it at
// once and its GL name is deleted by the render thread.
TEST(RenderMend, TextureDeletedWhileInUse) {
  REQUIRE_GL();
  OffscreenScene os;
  GLScene* s = os.scene;
  ASSERT_NE(s, nullptr);
  Bitmap24 bm(8, 8, 0, 0, 255);
  GLTexture* t = CreateGLTexture(s, &bm.bitmap, GLTEX_MIPMAP);
  ASSERT_NE(t, nullptr);
  GLObject* o = MakePanel(s, {0, 0, 0, 10, 0, 0}, t);
  ASSERT_NE(o, nullptr);
  ASSERT_EQ(DeleteGLTexture(s, t), 1);
  EXPECT_EQ(Held(s, [&] { return o->texture; }), nullptr);
  FinalizeScene(s);
  Look(s, 5, 2.5f, 20, 5, 2.5f, 0);
  const Picture p = Grab(s); // a pass with the panel drawn, after the delete
  ASSERT_TRUE(p.Valid());
  EXPECT_EQ(p.CountNear(0, 0, 255, 40), 0); // the texture is not drawn any more
  EXPECT_GE(Held(s, [&] { return s->releasedNameCount; }), 1u);
}

// A group texture: coordinates and texture arrive together, a group without
// extent is refused, a second bind replaces the first coordinates.
TEST(RenderMend, GroupTextureWithoutExtentAndRebinding) {
  REQUIRE_GL();
  OffscreenScene os;
  GLScene* s = os.scene;
  ASSERT_NE(s, nullptr);
  Bitmap24 bm(8, 8, 10, 20, 30);
  GLTexture* t = CreateGLTexture(s, &bm.bitmap, GLTEX_MIPMAP);
  ASSERT_NE(t, nullptr);
  GLGroup* empty = CreateGLGroup(s, nullptr, 0, nullptr, "empty");
  EXPECT_EQ(BindGLGroupTexture(s, empty, t), 0);
  EXPECT_EQ(GetGLLastError(), 0x20000103u);
  GLGroup* g = CreateGLGroup(s, nullptr, 0, nullptr, "A");
  GLObject* o = MakePanel(s, {0, 0, 0, 10, 0, 0}, nullptr);
  ASSERT_NE(o, nullptr);
  ASSERT_EQ(AddGLGroupObject(s, g, o), 1);
  ASSERT_EQ(BindGLGroupTexture(s, g, t), 1);
  ASSERT_EQ(BindGLGroupTexture(s, g, t), 1);
  Held(s, [&] {
    EXPECT_EQ(o->groupTexture, t);
    EXPECT_EQ(o->groupTexCoords.size(), size_t(o->vertexCount) * 2);
    for (float c : o->groupTexCoords) EXPECT_TRUE(std::isfinite(c));
    return 0;
  });
}

// Ranges, spacings and extents of nothing give no infinities, NaNs or
// endless loops.
TEST(RenderMend, SliderOfOneValue) {
  REQUIRE_GL();
  FinalizedScene os;
  GLScene* s = os.scene;
  ASSERT_NE(s, nullptr);
  float value = 7;
  for (uint8_t orientation : {uint8_t(0), uint8_t(1)}) {
    tagGLSLIDERINFO si{};
    si.minimum = si.maximum = 3;
    si.length = 1;
    si.orientation = orientation;
    si.value = &value;
    si.caption = "c";
    si.units = "u";
    GLSlider* sl = CreateGLSlider(s, &si);
    ASSERT_NE(sl, nullptr);
    EXPECT_EQ(value, 3);
    SetGLEntityPos2D(s, reinterpret_cast<GLEntity*>(sl), 50, 50);
    EXPECT_EQ(value, 3);
    Held(s, [&] {
      for (const auto& k : sl->knob) EXPECT_TRUE(std::isfinite(k.x) && std::isfinite(k.y));
      return 0;
    });
  }
}

TEST(RenderMend, GridSpacingsOfNothing) {
  REQUIRE_GL();
  FinalizedScene os;
  GLScene* s = os.scene;
  ASSERT_NE(s, nullptr);
  ShowMapOverlay(s, 1);
  tagGLGRIDINFO gi{};
  gi.labelSpacing = 0;
  gi.showGrid = 1;
  gi.showAxis = 1;
  EXPECT_EQ(CreateGLGrid(s, &gi), nullptr);
  EXPECT_EQ(GetGLLastError(), 0x20000103u);
  gi.labelSpacing = 10;
  gi.lineSpacing = 0; // no dotted lines
  gi.majorTickSpacing = 0;
  gi.minorTickSpacing = 0;
  GLGrid* g = CreateGLGrid(s, &gi);
  ASSERT_NE(g, nullptr);
  EXPECT_TRUE(Grab(s, 100, 100).Valid()); // the frame still completes
  gi.labelSpacing = -1;
  EXPECT_EQ(SetGLGridInfo(s, g, &gi), 0);
}

TEST(RenderMend, SceneOfNoExtent) {
  REQUIRE_GL();
  OffscreenScene os(100, 100, true);
  GLScene* s = os.scene;
  ASSERT_NE(s, nullptr);
  // a panel along x has no extent across it
  ASSERT_NE(MakePanel(s, {0, 0, 0, 10, 0, 0}, nullptr), nullptr);
  ASSERT_EQ(FinalizeScene(s), 1);
  tagGLCAMERAINFO cam{};
  GetGLCameraInfo(s, GetGLActiveCamera(s), &cam);
  for (float v : cam.position) EXPECT_TRUE(std::isfinite(v));
  Held(s, [&] {
    EXPECT_TRUE(std::isfinite(s->invExtentX) && std::isfinite(s->invExtentZ));
    EXPECT_GT(s->nearPlane, 0);
    return 0;
  });
  const tagGLPOINT at = GetGLEntityPos2D(s, reinterpret_cast<GLEntity*>(GetGLActiveCamera(s)));
  EXPECT_GT(at.x, -100000);
  EXPECT_LT(at.x, 100000);
  // a scene with nothing in it
  OffscreenScene bare;
  ASSERT_EQ(FinalizeScene(bare.scene), 1);
  float origin[3];
  GetSceneOrigin(bare.scene, origin);
  for (float v : origin) EXPECT_TRUE(std::isfinite(v));
}

// A slider whose float lives in a light, a camera or a grid lets go of it
// when that goes.
TEST(RenderMend, SlidersLetGoOfDeletedTargets) {
  REQUIRE_GL();
  FinalizedScene os;
  GLScene* s = os.scene;
  ASSERT_NE(s, nullptr);
  tagGLLIGHTINFO li{};
  GLLight* light = CreateGLLight(s, &li);
  ASSERT_NE(light, nullptr);
  Grab(s, 8, 8);
  float* lightValues[4];
  ASSERT_EQ(GetGLLightInfov(s, light, lightValues), 1);
  tagGLCAMERAINFO ci{};
  GLCamera* cam = CreateGLCamera(s, &ci);
  float* tilt = nullptr;
  float* camValues[3];
  ASSERT_EQ(GetGLCameraInfov(s, cam, &tilt, camValues, 3), 1);
  tagGLGRIDINFO gi{};
  gi.labelSpacing = 1;
  GLGrid* grid = CreateGLGrid(s, &gi);
  float* expansion = nullptr;
  ASSERT_EQ(GetGLGridExpansionv(s, grid, &expansion), 1);
  std::vector<GLSlider*> sliders;
  for (float* target : {lightValues[0], tilt, expansion}) {
    tagGLSLIDERINFO si{};
    si.minimum = 0;
    si.maximum = 10;
    si.length = 1;
    si.x = -0.5f;
    si.value = target;
    si.caption = "c";
    si.units = "u";
    sliders.push_back(CreateGLSlider(s, &si));
    ASSERT_NE(sliders.back(), nullptr);
  }
  ASSERT_EQ(DeleteGLLight(s, light), 1);
  ASSERT_EQ(DeleteGLCamera(s, cam), 1);
  ASSERT_EQ(DeleteGLGrid(s, grid), 1);
  for (GLSlider* sl : sliders) {
    tagGLSLIDERINFO got{};
    ASSERT_EQ(GetGLSliderInfo(s, sl, &got), 1);
    EXPECT_EQ(got.value, nullptr);
    SetGLEntityPos2D(s, reinterpret_cast<GLEntity*>(sl), 50, 50); // writes nothing
  }
  EXPECT_TRUE(Grab(s, 8, 8).Valid());
}

// The caller's waits end: a caller that holds the scene itself gets an
// answer at once instead of waiting forever.
TEST(RenderMend, WaitsOnAHeldThreadEnd) {
  REQUIRE_GL();
  OffscreenScene os;
  GLScene* s = os.scene;
  ASSERT_NE(s, nullptr);
  Bitmap24 bm(8, 8, 1, 2, 3);
  tagGLLOGFONT lf{};
  lf.height = -12;
  std::strcpy(lf.faceName, "Arial");
  tagGLBITMAPINFO req{};
  req.width.i = 10;
  req.height.i = 10;
  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(PauseGLScene(s, 1), 1);
  EXPECT_EQ(CreateGLTexture(s, &bm.bitmap, GLTEX_MIPMAP), nullptr);
  EXPECT_EQ(GetGLLastError(), 0x2000010Cu);
  EXPECT_EQ(CreateGLFont(s, &lf), nullptr);
  EXPECT_EQ(GetGLLastError(), 0x2000010Cu);
  EXPECT_EQ(RenderGLBitmap(s, nullptr, &req), nullptr);
  EXPECT_EQ(GetGLLastError(), 0x2000010Cu);
  ASSERT_EQ(PauseGLScene(s, 0), 1);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  // nothing stays queued: the scene goes on and makes the next texture
  Held(s, [&] {
    EXPECT_EQ(s->textureQueue, nullptr);
    EXPECT_EQ(s->fontQueue, nullptr);
    return 0;
  });
  EXPECT_NE(CreateGLTexture(s, &bm.bitmap, GLTEX_MIPMAP), nullptr);
}

// Centimetre sizes are divided by 2.54 to give pixels per centimetre.
TEST(RenderMend, BitmapSizeInCentimetres) {
  REQUIRE_GL();
  OffscreenScene os(100, 50);
  GLScene* s = os.scene;
  ASSERT_NE(s, nullptr);
  const tagGLDEVICEINFO device{254, 254}; // 100 pixels per centimetre
  tagGLBITMAPINFO req{};
  req.width.f = 2;
  req.height.f = 1.5f;
  req.flags = GLBITMAP_PER_CM;
  tagGLBITMAP* b = RenderGLBitmap(s, &device, &req);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->width, 200);
  EXPECT_EQ(b->height, 150);
  DeleteGLBitmap(b);
  req.flags = GLBITMAP_PER_INCH;
  req.width.f = 1;
  req.height.f = 0.5f;
  b = RenderGLBitmap(s, &device, &req);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->width, 254);
  EXPECT_EQ(b->height, 127);
  DeleteGLBitmap(b);
  // with the height following the width on a 100 × 50 window
  req.flags = GLBITMAP_HEIGHT_FROM_WIDTH;
  req.width.i = 800;
  b = RenderGLBitmap(s, nullptr, &req);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->width, 800);
  EXPECT_EQ(b->height, 400);
  DeleteGLBitmap(b);
}

// The pair of textures is made from the library's copy; the caller's bitmap
// keeps its colours.
TEST(RenderMend, PairTextureLeavesTheCallersBitmap) {
  REQUIRE_GL();
  OffscreenScene os;
  GLScene* s = os.scene;
  ASSERT_NE(s, nullptr);
  Bitmap24 bm(8, 8, 10, 20, 30);
  const std::vector<unsigned char> before = bm.bits;
  ASSERT_NE(CreateGLTexture(s, &bm.bitmap, GLTEX_PAIR), nullptr);
  EXPECT_EQ(bm.bits, before);
  // a one-bit pattern in two colours, 8 × 8
  std::vector<unsigned char> pattern(8 * 4, 0xAA);
  tagGLBITMAP one{8, 8, 1, 4, pattern.data()};
  tagGLTEXTUREINFO ti{};
  ti.colour1[0] = 1;
  ti.colour2[2] = 1;
  ti.source = &one;
  ti.flags = GLTEX_PATTERN | GLTEX_MIPMAP;
  GLTexture* t = CreateGLTextureEx(s, &ti);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(Held(s, [&] { return t->width; }), 8);
}

// A deleted light goes dark and changed colours reach the light.
TEST(RenderMend, LightsFollowDeletesAndColours) {
  REQUIRE_GL();
  OffscreenScene os;
  GLScene* s = os.scene;
  ASSERT_NE(s, nullptr);
  ASSERT_NE(MakePanel(s, {0, 0, 0, 10, 0, 0}, nullptr), nullptr);
  FinalizeScene(s);
  EnableGLObjectLight(s, 1, 1);
  SetGLClearColour(s, 0, 0, 0);
  Look(s, 5, 2.5f, 20, 5, 2.5f, 0);
  tagGLLIGHTINFO li{};
  li.position[0] = 5;
  li.position[1] = 2.5f;
  li.position[2] = 10;
  for (float& c : li.diffuse) c = 1;
  GLLight* l = CreateGLLight(s, &li);
  ASSERT_NE(l, nullptr);
  int c[3];
  Grab(s).Pixel(80, 60, c);
  const int lit = c[0] + c[1] + c[2];
  EXPECT_GT(lit, 400);
  li.diffuse[1] = li.diffuse[2] = 0; // red only
  ASSERT_EQ(SetGLLightInfo(s, l, &li), 1);
  Grab(s).Pixel(80, 60, c);
  EXPECT_GT(c[0], 150);
  EXPECT_LT(c[1], 100);
  ASSERT_EQ(DeleteGLLight(s, l), 1);
  Grab(s).Pixel(80, 60, c);
  EXPECT_LT(c[0] + c[1] + c[2], lit / 3);
}

// Texts of callers are cut to the buffers they are formatted into.
TEST(RenderMend, LongSliderUnitsAreCut) {
  REQUIRE_GL();
  FinalizedScene os;
  GLScene* s = os.scene;
  ASSERT_NE(s, nullptr);
  tagGLLOGFONT lf{};
  lf.height = -10;
  std::strcpy(lf.faceName, "Arial");
  GLFont* f = CreateGLFont(s, &lf);
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(SetGLMapFont(s, f), 1);
  const std::string units(300, 'u');
  float value = 1;
  tagGLSLIDERINFO si{};
  si.maximum = 10;
  si.length = 1;
  si.value = &value;
  si.caption = "c";
  si.units = units.c_str();
  GLSlider* sl = CreateGLSlider(s, &si);
  ASSERT_NE(sl, nullptr);
  EXPECT_EQ(Held(s, [&] { return sl->valueTextLength; }), 79);
}
