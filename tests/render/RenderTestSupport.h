// Offscreen scenes for the rendering library's tests.
#pragma once

#include "RenderLook.h"
#include "render.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rendertest {

// A folder of its own under the system's temporary folder, removed at exit.
std::string TempFolder();

// Whether an offscreen scene can be made here; the reason when not.
bool GLAvailable(std::string* reason);

#define REQUIRE_GL()                                                                                                   \
  do {                                                                                                                 \
    std::string why_;                                                                                                  \
    if (!rendertest::GLAvailable(&why_)) GTEST_SKIP() << why_;                                                         \
  } while (0)

// An offscreen window and its scene; the scene is deleted with it.
struct OffscreenScene {
  explicit OffscreenScene(int w = 160, int h = 120, bool withMap = false);
  ~OffscreenScene();
  tagGLWINDOW window{};
  tagGLWINDOW map{};
  GLScene* scene = nullptr;
};

// The scene's current view as 24-bit pixels (rows bottom-up) and a pixel of
// it by column and row from the top.
struct Picture {
  int width = 0, height = 0, stride = 0;
  std::vector<unsigned char> bits;
  bool Valid() const { return width > 0; }
  void Pixel(int x, int yFromTop, int rgb[3]) const;
  // How many pixels differ from the colour by more than the tolerance in any channel.
  int CountNot(int r, int g, int b, int tolerance) const;
  int CountNear(int r, int g, int b, int tolerance) const;
};
Picture Grab(GLScene* scene, int w = 160, int h = 120);

// The scene map's pixels as drawn in a whole pass of the scene (the map
// overlay must be shown).
std::vector<unsigned char> ReadSceneMap(GLScene* scene);

// A tube through the trace points (world coordinates), standing at the first
// of them. Its drawn width is half the diameter: ring offsets are half a
// unit long and scaled by half the diameter.
GLObject* MakeTube(GLScene* s, const std::vector<float>& points, float diameter, const char* label = nullptr,
                   GLFont* font = nullptr);

// A panel of the whole stratum region (left, top, right, bottom pixels, the
// whole section picture when NULL) of a section picture of the given size,
// standing on the plan path (x, y, unused) between the two elevations.
GLObject* MakePanel(GLScene* s, const std::vector<float>& path, GLTexture* texture = nullptr,
                    const int32_t* stratum = nullptr, int pictureWidth = 100, int pictureHeight = 50,
                    float bottom = 0, float top = 5);

// A scene with one small tube, finalized, of the given size with a map window.
struct FinalizedScene : OffscreenScene {
  FinalizedScene(int w = 100, int h = 100);
};

// A 24-bit bitmap filled with a colour (blue, green, red order in memory).
struct Bitmap24 {
  Bitmap24(int w, int h, unsigned char r, unsigned char g, unsigned char b);
  tagGLBITMAP bitmap{};
  std::vector<unsigned char> bits;
};

} // namespace rendertest
