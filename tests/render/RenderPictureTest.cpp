// Offscreen pictures: tubes straight and bent, a textured panel along a bent
// path, a borehole label and the grid. Each picture is checked where it
// matters, with a tolerance of a few pixels.
#include "RenderTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using namespace rendertest;

namespace {

// Where a world point lands in a picture of w × h for a camera at e looking
// at t (up +y, vertical field of view 45°, vertical scale 1).
struct Projector {
  float e[3], f[3], s[3], u[3];
  int w, h;
  Projector(const float eye[3], const float target[3], int w_, int h_) : w(w_), h(h_) {
    for (int i = 0; i < 3; ++i) {
      e[i] = eye[i];
      f[i] = target[i] - eye[i];
    }
    Norm(f);
    const float up[3] = {0, 1, 0};
    Cross(f, up, s);
    Norm(s);
    Cross(s, f, u);
  }
  static void Norm(float v[3]) {
    const float l = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    for (int i = 0; i < 3; ++i) v[i] /= l;
  }
  static void Cross(const float a[3], const float b[3], float out[3]) {
    out[0] = a[1] * b[2] - a[2] * b[1];
    out[1] = a[2] * b[0] - a[0] * b[2];
    out[2] = a[0] * b[1] - a[1] * b[0];
  }
  void Pixel(float x, float y, float z, int* px, int* py) const {
    const float d[3] = {x - e[0], y - e[1], z - e[2]};
    const float xc = d[0] * s[0] + d[1] * s[1] + d[2] * s[2];
    const float yc = d[0] * u[0] + d[1] * u[1] + d[2] * u[2];
    const float zc = d[0] * f[0] + d[1] * f[1] + d[2] * f[2];
    const float t = 0.41421357f;
    const float nx = xc / (zc * t * float(w) / float(h)), ny = yc / (zc * t);
    *px = int((nx + 1) / 2 * float(w));
    *py = int((1 - ny) / 2 * float(h));
  }
};

bool IsWhite(const Picture& p, int x, int y) {
  int c[3];
  p.Pixel(x, y, c);
  return c[0] > 240 && c[1] > 240 && c[2] > 240;
}

// How many pixels in the box differ from white.
int Marked(const Picture& p, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = std::max(0, y0); y <= std::min(p.height - 1, y1); ++y)
    for (int x = std::max(0, x0); x <= std::min(p.width - 1, x1); ++x)
      if (!IsWhite(p, x, y)) ++n;
  return n;
}

void Lit(GLScene* s, float x, float y, float z) {
  tagGLLIGHTINFO li{};
  li.position[0] = x;
  li.position[1] = y;
  li.position[2] = z;
  for (int i = 0; i < 3; ++i) li.diffuse[i] = 1;
  ASSERT_NE(CreateGLLight(s, &li), nullptr);
}

} // namespace

TEST(RenderPicture, StraightTube) {
  REQUIRE_GL();
  OffscreenScene os(160, 120);
  GLScene* s = os.scene;
  ASSERT_NE(s, nullptr);
  ASSERT_NE(MakeTube(s, {0, 0, 0, 0, -5, 0, 0, -10, 0}, 4), nullptr); // drawn 2 wide
  ASSERT_EQ(FinalizeScene(s), 1);
  SetGLCylinderColour(s, 1, 0, 0);
  Lit(s, 0, -5, 30);
  const float eye[3] = {0, -5, 30}, target[3] = {0, -5, 0};
  Look(s, eye[0], eye[1], eye[2], target[0], target[1], target[2]);
  const Picture p = Grab(s);
  ASSERT_TRUE(p.Valid());
  const Projector pr(eye, target, 160, 120);
  int left, right, top, bottom, cx, cy;
  pr.Pixel(-1, -5, 1, &left, &cy);
  pr.Pixel(1, -5, 1, &right, &cy);
  pr.Pixel(0, 0, 1, &cx, &top);
  pr.Pixel(0, -10, 1, &cx, &bottom);
  // the tube covers its band and nothing far beside it
  int red = 0;
  for (int x = left + 1; x < right; ++x) {
    int c[3];
    p.Pixel(x, cy, c);
    if (c[0] > 100 && c[1] < 60 && c[2] < 60) ++red;
  }
  std::string row;
  for (int x = left - 3; x < right + 3; ++x) {
    int c[3];
    p.Pixel(x, cy, c);
    row += std::to_string(c[0]) + "/" + std::to_string(c[1]) + "/" + std::to_string(c[2]) + " ";
  }
  EXPECT_GE(red, (right - left) - 3) << "tube band " << left << ".." << right << ": " << row;
  EXPECT_TRUE(IsWhite(p, left - 4, cy));
  EXPECT_TRUE(IsWhite(p, right + 4, cy));
  EXPECT_FALSE(IsWhite(p, cx, top + 2));
  EXPECT_FALSE(IsWhite(p, cx, bottom - 2));
  EXPECT_TRUE(IsWhite(p, cx, top - 4));
  EXPECT_TRUE(IsWhite(p, cx, bottom + 4));
}

TEST(RenderPicture, BentTubeIsWholeAtItsBend) {
  REQUIRE_GL();
  OffscreenScene os(160, 120);
  GLScene* s = os.scene;
  ASSERT_NE(s, nullptr);
  // down, then turning toward +x, then straight on (a collinear stretch)
  ASSERT_NE(MakeTube(s, {0, 0, 0, 0, -5, 0, 4, -9, 0, 8, -13, 0}, 3), nullptr); // drawn 1.5 wide
  ASSERT_EQ(FinalizeScene(s), 1);
  SetGLCylinderColour(s, 0, 0, 1);
  Lit(s, 4, -6, 30);
  const float eye[3] = {4, -6.5f, 30}, target[3] = {4, -6.5f, 0};
  Look(s, eye[0], eye[1], eye[2], target[0], target[1], target[2]);
  const Picture p = Grab(s);
  ASSERT_TRUE(p.Valid());
  const Projector pr(eye, target, 160, 120);
  // points along the trace are covered, the bend and the straight run too
  const float along[][3] = {{0, -1, 0}, {0, -4, 0}, {0, -5, 0}, {2, -7, 0}, {4, -9, 0}, {6, -11, 0}, {7.5f, -12.5f, 0}};
  for (const auto& q : along) {
    int x, y;
    pr.Pixel(q[0], q[1], q[2] + 0.75f, &x, &y);
    EXPECT_GE(Marked(p, x - 1, y - 1, x + 1, y + 1), 8) << q[0] << "," << q[1];
  }
  // off the trace stays clear
  int x, y;
  pr.Pixel(6, -3, 0, &x, &y);
  EXPECT_EQ(Marked(p, x - 2, y - 2, x + 2, y + 2), 0);
}

TEST(RenderPicture, TexturedPanelAlongABentPath) {
  REQUIRE_GL();
  OffscreenScene os(160, 120);
  GLScene* s = os.scene;
  ASSERT_NE(s, nullptr);
  Bitmap24 green(16, 16, 0, 200, 0);
  GLTexture* t = CreateGLTexture(s, &green.bitmap, GLTEX_MIPMAP);
  ASSERT_NE(t, nullptr);
  // plan (x, y): east, then north; a picture of 200 × 50 from 0 to 5 m
  GLObject* o = MakePanel(s, {0, 0, 0, 10, 0, 0, 10, 10, 0}, t, nullptr, 200, 50, 0, 5);
  ASSERT_NE(o, nullptr) << GetVerboseErrorString();
  ASSERT_EQ(FinalizeScene(s), 1);
  const float eye[3] = {-8, 2.5f, -12}, target[3] = {10, 2.5f, 5};
  Look(s, eye[0], eye[1], eye[2], target[0], target[1], target[2]);
  const Picture p = Grab(s);
  ASSERT_TRUE(p.Valid());
  const Projector pr(eye, target, 160, 120);
  auto greenAt = [&](float x, float y, float z) {
    int px, py, c[3];
    pr.Pixel(x, y, z, &px, &py);
    p.Pixel(px, py, c);
    return c[1] > 150 && c[0] < 80 && c[2] < 80;
  };
  EXPECT_TRUE(greenAt(5, 2.5f, 0));   // on the first segment
  EXPECT_TRUE(greenAt(10, 2.5f, 6));  // on the second, past the corner
  EXPECT_TRUE(greenAt(9.8f, 4.5f, 0)); // near the corner, high up
  EXPECT_FALSE(greenAt(5, 7, 0));     // above the panel
  EXPECT_FALSE(greenAt(10, -2, 6));   // below it
  EXPECT_GT(p.CountNear(0, 200, 0, 40), 500);
}

TEST(RenderPicture, BoreholeLabelStandsAboveTheTube) {
  REQUIRE_GL();
  auto labelPixels = [](bool withLabel) {
    OffscreenScene os(160, 120);
    GLScene* s = os.scene;
    EXPECT_NE(s, nullptr);
    tagGLLOGFONT lf{};
    lf.height = -16;
    lf.weight = 700;
    std::strcpy(lf.faceName, "Arial");
    GLFont* f = CreateGLFont(s, &lf);
    EXPECT_NE(f, nullptr);
    SetGLBoreholeFont(s, f);
    SetGLBoreholeFontColour(s, 0, 0, 0);
    MakeTube(s, {0, 0, 0, 0, -10, 0}, 1, withLabel ? "BH-1" : nullptr, f);
    FinalizeScene(s);
    const float eye[3] = {0, -3, 30}, target[3] = {0, -3, 0};
    Look(s, eye[0], eye[1], eye[2], target[0], target[1], target[2]);
    const Picture p = Grab(s);
    const Projector pr(eye, target, 160, 120);
    int x, y;
    pr.Pixel(0, 0, 0, &x, &y);
    // the text stands on the tube's top, centred on it
    return std::pair<int, int>(Marked(p, x - 25, y - 18, x + 25, y - 2), Marked(p, x - 25, y - 18, x - 3, y - 2));
  };
  const auto with = labelPixels(true);
  const auto without = labelPixels(false);
  EXPECT_GT(with.first, 20);
  EXPECT_GT(with.second, 5); // reaches left of the tube: centred text
  EXPECT_EQ(without.first, 0);
}

TEST(RenderPicture, GridLinesAroundTheScene) {
  REQUIRE_GL();
  auto picture = [](bool withGrid, float lineSpacing) {
    OffscreenScene os(160, 120);
    GLScene* s = os.scene;
    MakeTube(s, {0, 0, 0, 0, -10, 0}, 1);
    MakeTube(s, {100, 0, 100, 100, -10, 100}, 1);
    FinalizeScene(s);
    if (withGrid) {
      tagGLGRIDINFO gi{};
      gi.lineSpacing = lineSpacing;
      gi.labelSpacing = 50;
      gi.minorTickSpacing = 1;
      gi.majorTickSpacing = 5;
      gi.showGrid = 1;
      gi.showAxis = 1;
      gi.units = "m";
      EXPECT_NE(CreateGLGrid(s, &gi), nullptr);
    }
    Look(s, 50, 120, 260, 50, -10, 50);
    return Grab(s);
  };
  const Picture plain = picture(false, 25);
  const Picture grid = picture(true, 25);
  ASSERT_TRUE(plain.Valid() && grid.Valid());
  const int extra = grid.CountNot(255, 255, 255, 15) - plain.CountNot(255, 255, 255, 15);
  EXPECT_GT(extra, 400);
  // the grid's outline passes the scene's front edge: z = 100 + 50 (snapped
  // outward) between x = -50 and 150; its middle lands under the centre
  const float eye[3] = {50, 120, 260}, target[3] = {50, -10, 50};
  const Projector pr(eye, target, 160, 120);
  int x, y;
  pr.Pixel(50, -10, 150, &x, &y);
  EXPECT_GT(Marked(grid, x - 2, y - 3, x + 2, y + 3), 0);
}

// The camera as the scene placed it, at the vertical scale of the sample
// project: tilted steeply down or up it keeps the panel in the picture, and
// a tilt reads the same at every vertical scale.
TEST(RenderPicture, EveryTiltShowsTheScene) {
  REQUIRE_GL();
  OffscreenScene os(160, 120);
  GLScene* s = os.scene;
  ASSERT_NE(s, nullptr);
  Bitmap24 green(16, 16, 0, 200, 0);
  GLTexture* t = CreateGLTexture(s, &green.bitmap, GLTEX_MIPMAP);
  ASSERT_NE(t, nullptr);
  // a section 400 m long and 40 m high
  ASSERT_NE(MakePanel(s, {0, 0, 0, 400, 0, 0}, t, nullptr, 200, 50, 60, 100), nullptr);
  ASSERT_EQ(SetGLVerticalScale(s, 5), 1);
  ASSERT_EQ(FinalizeScene(s), 1);
  GLCamera* camera = GetGLActiveCamera(s);
  tagGLCAMERAINFO built{};
  ASSERT_EQ(GetGLCameraInfo(s, camera, &built), 1);
  auto greenPixels = [&](float tilt, float scale) {
    SetGLVerticalScale(s, scale);
    tagGLCAMERAINFO c = built;
    c.tilt = tilt;
    SetGLCameraInfo(s, camera, &c);
    return Grab(s).CountNear(0, 200, 0, 60);
  };
  // (Looked at from straight above or below an upright panel is a line.)
  for (const float tilt : {-80.0f, -60.0f, -30.0f, -15.0f, -5.0f, 0.0f, 5.0f, 15.0f, 30.0f, 60.0f, 80.0f})
    EXPECT_GT(greenPixels(tilt, 5), 50) << "tilt " << tilt;
  // At a tilt of 15 degrees the panel's middle stays in the picture's middle
  // third at vertical scale 5 as at 1.
  for (const float scale : {1.0f, 5.0f}) {
    SetGLVerticalScale(s, scale);
    tagGLCAMERAINFO c = built;
    c.tilt = 15;
    SetGLCameraInfo(s, camera, &c);
    const Picture p = Grab(s);
    int rows = 0, sum = 0;
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x) {
        int rgb[3];
        p.Pixel(x, y, rgb);
        if (rgb[1] > 150 && rgb[0] < 80 && rgb[2] < 80) {
          ++rows;
          sum += y;
        }
      }
    ASSERT_GT(rows, 0) << "scale " << scale;
    EXPECT_NEAR(double(sum) / rows, p.height / 2.0, p.height / 6.0) << "scale " << scale;
  }
}
