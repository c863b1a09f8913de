/*
 * Makes offscreen scenes, simple objects and bitmaps for the rendering tests and reads drawn
 * pixels back. Scenes made here log into a fresh folder from TempFolder, whose first call also
 * points XDG_STATE_HOME below the temporary root; GLAvailable makes such a call, so tests that
 * start with REQUIRE_GL can count on it. Grab copies a rendered view, and ReadSceneMap lends the
 * scene a buffer and uses Grab to drive its passes. Pictures keep the bottom row first and blue,
 * green, red bytes; Pixel undoes both, and the counting methods build on it.
 */
#include "RenderTestSupport.h"
#include "render_internal.h"

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>

namespace rendertest {

std::string TempFolder() {
  static std::mutex lock;
  static int counter = 0;
  static std::string root;
  std::lock_guard<std::mutex> guard(lock);
  if (root.empty()) {
    char pattern[] = "/tmp/render_tests_XXXXXX";
    const char* made = mkdtemp(pattern);
    root = made ? made : "/tmp";
    std::atexit([] { std::filesystem::remove_all(root); });
    // the library's default log folder lies here as well
    setenv("XDG_STATE_HOME", (root + "/state").c_str(), 1);
  }
  const std::string folder = root + "/t" + std::to_string(++counter);
  std::filesystem::create_directories(folder);
  return folder;
}

bool GLAvailable(std::string* reason) {
  static std::once_flag once;
  static bool available = false;
  static std::string why;
  // The probe scene is made once per process; later callers get the stored answer, and callers on
  // other threads wait for the first to finish.
  std::call_once(once, [] {
    tagGLWINDOW w{};
    w.kind = GLWINDOW_OFFSCREEN;
    w.width = 8;
    w.height = 8;
    tagGLSCENEINFO info{};
    info.renderWindow = &w;
    const std::string folder = TempFolder();
    info.logFolder = folder.c_str();
    GLScene* s = CreateSceneEx(&info);
    if (s) {
      available = true;
      DeleteScene(s);
    } else {
      // Copied at once, since a later error would replace the text.
      why = std::string("no offscreen OpenGL context (EGL, surfaceless Mesa): ") + GetVerboseErrorString();
    }
  });
  if (!available) *reason = why;
  return available;
}

OffscreenScene::OffscreenScene(int w, int h, bool withMap) {
  window.kind = GLWINDOW_OFFSCREEN;
  window.width = w;
  window.height = h;
  // The map always gets the window's kind and size, but the scene is told of it only when withMap
  // is set.
  map = window;
  tagGLSCENEINFO info{};
  info.renderWindow = &window;
  info.mapWindow = withMap ? &map : nullptr;
  const std::string folder = TempFolder();
  info.logFolder = folder.c_str();
  scene = CreateSceneEx(&info);
}

// Runs before the members are destroyed, so the scene is gone before window and map are.
OffscreenScene::~OffscreenScene() {
  if (scene) DeleteScene(scene);
}

// Does not check its range: x and yFromTop must lie inside the picture. With a height of 120,
// yFromTop 0 reads row 119.
void Picture::Pixel(int x, int yFromTop, int rgb[3]) const {
  const int row = height - 1 - yFromTop;
  const unsigned char* p = &bits[size_t(row) * size_t(stride) + size_t(x) * 3];
  rgb[0] = p[2];
  rgb[1] = p[1];
  rgb[2] = p[0];
}

int Picture::CountNear(int r, int g, int b, int tolerance) const {
  int n = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      int c[3];
      Pixel(x, y, c);
      if (std::abs(c[0] - r) <= tolerance && std::abs(c[1] - g) <= tolerance && std::abs(c[2] - b) <= tolerance) ++n;
    }
  return n;
}

int Picture::CountNot(int r, int g, int b, int tolerance) const {
  return width * height - CountNear(r, g, b, tolerance);
}

Picture Grab(GLScene* scene, int w, int h) {
  Picture p;
  tagGLBITMAPINFO req{};
  req.width.i = w;
  req.height.i = h;
  tagGLBITMAP* b = RenderGLBitmap(scene, nullptr, &req);
  if (!b) return p;
  p.width = b->width;
  p.height = b->height;
  p.stride = b->stride;
  // Copied before the library's bitmap is deleted, padding included, so the stride still holds.
  p.bits.assign(b->bits, b->bits + size_t(b->stride) * size_t(b->height));
  DeleteGLBitmap(b);
  return p;
}

std::vector<unsigned char> ReadSceneMap(GLScene* scene) {
  std::vector<unsigned char> pixels;
  PauseGLScene(scene, 1);
  scene->mapReadback = &pixels;
  PauseGLScene(scene, 0);
  Grab(scene, 8, 8);
  Grab(scene, 8, 8); // a whole pass with the map drawn
  PauseGLScene(scene, 1);
  // Taken back under pause before returning, as the scene must not keep the address of a local
  // vector.
  scene->mapReadback = nullptr;
  PauseGLScene(scene, 0);
  return pixels;
}

GLObject* MakeTube(GLScene* s, const std::vector<float>& points, float diameter, const char* label, GLFont* font) {
  tagGLOBJECTINFO info{};
  info.kindFlags = GLOBJ_CYLINDER;
  // the tube stands at its first trace point, the trace relative to it
  std::vector<float> relative(points);
  // Subtracts from the copy but reads the untouched points, as the first point would otherwise
  // become zero before the rest used it. (0, 30, 0) and (100, -10, 50) become (0, 0, 0) and (100,
  // -40, 50).
  for (size_t i = 0; i < relative.size() && points.size() >= 3; ++i) relative[i] -= points[i % 3];
  if (points.size() >= 3)
    for (int k = 0; k < 3; ++k) info.position[k] = points[size_t(k)];
  info.cylinderVertices = relative.data();
  info.cylinderVertexCount = uint32_t(points.size() / 3);
  info.diameter = diameter;
  info.direction[0] = 1;
  info.label = label;
  info.labelFont = font;
  return CreateGLObject(s, &info);
}

GLObject* MakePanel(GLScene* s, const std::vector<float>& path, GLTexture* texture, const int32_t* stratum,
                    int pictureWidth, int pictureHeight, float bottom, float top) {
  const int32_t section[4] = {0, 0, pictureWidth, pictureHeight};
  tagGLREGION whole{1, section}, part{1, stratum ? stratum : section};
  tagGLOBJECTINFO info{};
  info.kindFlags = GLOBJ_PANEL;
  info.stratumRegion = &part;
  info.sectionRegion = &whole;
  info.path = path.data();
  info.pathCount = uint32_t(path.size() / 3);
  info.bottomElevation = bottom;
  info.topElevation = top;
  info.texture = texture;
  info.textureScale = 1;
  info.direction[0] = 1;
  return CreateGLObject(s, &info);
}

FinalizedScene::FinalizedScene(int w, int h) : OffscreenScene(w, h, true) {
  if (!scene) return;
  MakeTube(scene, {0, 0, 0, 0, -1, 0}, 1);
  FinalizeScene(scene);
}

Bitmap24::Bitmap24(int w, int h, unsigned char r, unsigned char g, unsigned char b) {
  bitmap.width = w;
  bitmap.height = h;
  bitmap.bitsPerPixel = 24;
  // Rounds a row up to a multiple of four bytes: a width of 10 gives 30, then 32.
  bitmap.stride = (w * 3 + 3) & ~3;
  bits.assign(size_t(bitmap.stride) * size_t(h), 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      unsigned char* p = &bits[size_t(y) * size_t(bitmap.stride) + size_t(x) * 3];
      p[0] = b;
      p[1] = g;
      p[2] = r;
    }
  // Points into this object's own vector, so a copy of a Bitmap24 would still refer to the
  // original's pixels.
  bitmap.bits = bits.data();
}

ScopedNumericLocale::ScopedNumericLocale(const char* name) {
  // Only asks for the name. It is kept as a string because the next setlocale may overwrite the
  // returned text.
  before_ = std::setlocale(LC_NUMERIC, nullptr);
  // The locales the build generates for the tests, unless the caller names
  // another folder.
  setenv("LOCPATH", CW_TEST_LOCALE_DIR, 0);
  // An unknown name leaves the locale unchanged; DecimalPoint then returns an empty string.
  set_ = std::setlocale(LC_NUMERIC, name) != nullptr;
}

ScopedNumericLocale::~ScopedNumericLocale() { std::setlocale(LC_NUMERIC, before_.c_str()); }

std::string ScopedNumericLocale::DecimalPoint() const {
  const std::lconv* c = std::localeconv();
  return set_ && c && c->decimal_point ? std::string(c->decimal_point) : std::string();
}

} // namespace rendertest
