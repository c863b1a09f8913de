// Frames per second of the rendering library on Mesa's software renderer:
// a scene of 20 textured section panels (three strata each, with the
// section's picture stretched over the panel) and 60 labelled borehole
// tubes at 1280 × 800, drawn offscreen.
#include "render.h"
#include "render_internal.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

// Owns the pixels of one generated 24-bit picture and describes them in b. Since b.bits points
// into the vector of the same object, that object must stay alive while b is in use, and a copy
// would still point at the first one's pixels.
struct Bitmap {
  Bitmap(int w, int h, int seed) {
    b.width = w;
    b.height = h;
    b.bitsPerPixel = 24;
    // Rounds each row up to a multiple of four bytes: a width of 256 gives 768 and needs no
    // padding, a width of 5 gives 15 and becomes 16.
    b.stride = (w * 3 + 3) & ~3;
    bits.resize(size_t(b.stride) * size_t(h));
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        uint8_t* p = &bits[size_t(y) * size_t(b.stride) + size_t(x) * 3];
        // The seed shifts each channel by a different step, so the sections get different
        // pictures. The mask wraps the sum into a byte: x = 100 with seed 0 gives 300, stored as
        // 44.
        p[0] = uint8_t((x * 3 + seed * 50) & 0xFF);
        p[1] = uint8_t((y * 5 + seed * 30) & 0xFF);
        p[2] = uint8_t(((x ^ y) + seed * 70) & 0xFF);
      }
    b.bits = bits.data();
  }
  tagGLBITMAP b{};
  std::vector<uint8_t> bits;
};

struct BenchScene {
  tagGLWINDOW window{GLWINDOW_OFFSCREEN, nullptr, 0, 1280, 800};
  GLScene* s = nullptr;
  BenchScene() {
    tagGLSCENEINFO info{};
    info.renderWindow = &window;
    char pattern[] = "/tmp/render_bench_XXXXXX";
    // mkdtemp writes the folder's name over the X's, so the pattern has to be a writable array. If
    // it fails, logFolder stays empty and the scene gets a null folder.
    if (mkdtemp(pattern)) logFolder = pattern;
    info.logFolder = logFolder.empty() ? nullptr : logFolder.c_str();
    s = CreateSceneEx(&info);
    // The null scene is left for the benchmark to test, and the destructor checks for it too.
    if (!s) return;
    tagGLLOGFONT lf{};
    lf.height = -12;
    std::strcpy(lf.faceName, "Arial");
    GLFont* font = CreateGLFont(s, &lf);
    SetGLBoreholeFont(s, font);
    SetGLXSecFont(s, font);
    SetGLPolygonLine(s, 1, 0, 0, 0);
    const int32_t section[4] = {0, 0, 400, 200};
    // The three strata share their edges at 60 and 130, so together they cover the section's
    // rectangle without gaps.
    const int32_t strata[3][4] = {{0, 0, 400, 60}, {0, 60, 400, 130}, {0, 130, 400, 200}};
    for (int k = 0; k < 20; ++k) {
      // Five sections to a row, 300 apart: k = 7 starts at x = 600, z = 300.
      const float x0 = float(k % 5) * 300, z0 = float(k / 5) * 300;
      const float path[9] = {x0, z0, 0, x0 + 120, z0 + 60, 0, x0 + 240, z0 + 20, 0};
      Bitmap picture(256, 128, k);
      GLTexture* whole = CreateGLTexture(s, &picture.b, GLTEX_MIPMAP);
      GLGroup* g = CreateGLGroup(s, font, 1, nullptr, "Section");
      SetGLGroupPath(s, g, path, 3);
      PauseGLScene(s, 1);
      for (const auto& r : strata) {
        tagGLREGION stratum{1, r}, all{1, section};
        tagGLOBJECTINFO o{};
        o.kindFlags = GLOBJ_PANEL;
        o.stratumRegion = &stratum;
        o.sectionRegion = &all;
        o.path = path;
        o.pathCount = 3;
        o.bottomElevation = -60;
        o.topElevation = 0;
        o.texture = whole;
        o.textureScale = 4;
        o.direction[0] = 1;
        if (GLObject* panel = CreateGLObject(s, &o)) AddGLGroupObject(s, g, panel);
      }
      PauseGLScene(s, 0);
      BindGLGroupTexture(s, g, whole);
    }
    for (int k = 0; k < 60; ++k) {
      std::vector<float> trace;
      for (int i = 0; i < 10; ++i) {
        // k % 3 gives three slants in x, the first of them none. With k = 2 the tenth point is (9,
        // -54, 2.7).
        trace.push_back(float(i) * 0.5f * float(k % 3));
        trace.push_back(-6.0f * float(i));
        trace.push_back(float(i) * 0.3f);
      }
      tagGLOBJECTINFO o{};
      o.kindFlags = GLOBJ_CYLINDER;
      o.cylinderVertices = trace.data();
      // Counts points, not floats: the trace holds 30 floats for 10 points.
      o.cylinderVertexCount = 10;
      o.position[0] = float(k % 10) * 150;
      o.position[2] = float(k / 10) * 200;
      o.diameter = 16;
      o.direction[0] = 1;
      o.label = "BH";
      o.labelFont = font;
      CreateGLObject(s, &o);
    }
    tagGLLIGHTINFO light{};
    for (float& c : light.diffuse) c = 1;
    CreateGLLight(s, &light);
    EnableGLObjectLight(s, 1, 1);
    SetGLVerticalScale(s, 2);
    FinalizeScene(s);
    tagGLGRIDINFO grid{};
    grid.lineSpacing = 50;
    grid.labelSpacing = 100;
    grid.minorTickSpacing = 5;
    grid.majorTickSpacing = 20;
    grid.showGrid = grid.showNearX = grid.showNearZ = grid.showAxis = grid.showAxisLabels = 1;
    grid.units = "m";
    grid.font = font;
    CreateGLGrid(s, &grid);
  }
  ~BenchScene() {
    // The scene goes before the folder it was given for its logs.
    if (s) DeleteScene(s);
    if (!logFolder.empty()) std::filesystem::remove_all(logFolder);
  }
  std::string logFolder;
};

void BM_RenderFrames1280x800(benchmark::State& state) {
  BenchScene scene;
  if (!scene.s) {
    state.SkipWithError("no offscreen OpenGL context");
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(200)); // the first frames settle
  uint64_t frames = 0;
  for (auto _ : state) {
    // The view turns as under the user's hand; the scene is drawn because
    // it changed.
    const uint64_t start = scene.s->passCount.load();
    // The pass count is read before the camera moves, so a pass that ends before the first check
    // below still ends the wait.
    LookCamera(scene.s, 1, 0.5f);
    while (scene.s->passCount.load() == start) std::this_thread::sleep_for(std::chrono::microseconds(200));
    ++frames;
  }
  state.counters["fps"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
}
// Wall time is measured because this thread mostly sleeps while a frame is drawn, so its own
// processor time would say little about the frame.
BENCHMARK(BM_RenderFrames1280x800)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace

BENCHMARK_MAIN();
