// Scenes created, changed and deleted on several threads while their render
// threads draw.
#include "RenderTestSupport.h"
#include "render_internal.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <cstring>
#include <thread>

using namespace rendertest;

namespace {

bool Work(int seed) {
  OffscreenScene os(64, 48, true);
  GLScene* s = os.scene;
  if (!s) return false;
  ShowMapOverlay(s, 1);
  Bitmap24 bm(16, 16, uint8_t(seed * 40), 100, 50);
  GLTexture* t = CreateGLTexture(s, &bm.bitmap, GLTEX_MIPMAP);
  if (!t) return false;
  tagGLLOGFONT lf{};
  lf.height = -12;
  std::strcpy(lf.faceName, "Arial");
  GLFont* f = CreateGLFont(s, &lf);
  if (!f) return false;
  SetGLBoreholeFont(s, f);
  std::vector<GLObject*> objects;
  for (int i = 0; i < 6; ++i) {
    const float x = float(i * 10);
    objects.push_back(MakeTube(s, {x, 0, 0, x, -5, 0, x + 2, -10, 1}, 1, "BH", f));
  }
  PauseGLScene(s, 1);
  GLObject* panel = MakePanel(s, {0, 0, 0, 50, 0, 0}, t, nullptr, 64, 32);
  PauseGLScene(s, 0);
  FinalizeScene(s);
  tagGLLIGHTINFO li{};
  GLLight* light = CreateGLLight(s, &li);
  for (int k = 0; k < 20; ++k) {
    SetGLClearColour(s, float(k % 2), 0.5f, 0.5f);
    MoveCamera(s, 1, 0.5f);
    LookCamera(s, 1, 3);
    SetGLMapZoom(s, 0.5f + 0.01f * float(k));
    ShowGLObject(s, objects[size_t(k) % objects.size()], k % 3);
  }
  if (!Grab(s, 64, 48).Valid()) return false;
  DeleteGLObject(s, panel);
  DeleteGLTexture(s, t);
  if (light) DeleteGLLight(s, light);
  for (size_t i = 0; i < objects.size(); i += 2) DeleteGLObject(s, objects[i]);
  DeleteGLFont(s, f);
  return Grab(s, 32, 24).Valid();
}

} // namespace

TEST(RenderThreads, ScenesOnSeveralThreadsWhileTheyRender) {
  REQUIRE_GL();
  std::atomic<int> good{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < 3; ++i)
    threads.emplace_back([i, &good] {
      for (int round = 0; round < 2; ++round)
        if (Work(i + round)) ++good;
    });
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(good.load(), 6);
}

TEST(RenderThreads, HoldsNestAndChangesWaitForThePass) {
  REQUIRE_GL();
  OffscreenScene os(64, 48);
  GLScene* s = os.scene;
  ASSERT_NE(s, nullptr);
  std::atomic<bool> stop{false};
  std::thread changer([&] {
    while (!stop) {
      PauseGLScene(s, 1);
      PauseGLScene(s, 1);
      GLObject* o = MakeTube(s, {0, 0, 0, 0, -3, 0}, 1);
      PauseGLScene(s, 0);
      DeleteGLObject(s, o);
      PauseGLScene(s, 0);
    }
  });
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(Grab(s, 64, 48).Valid());
  stop = true;
  changer.join();
}

namespace {

double ProcessSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Passes drawn while the caller waits `ms` milliseconds.
uint64_t PassesIn(GLScene* s, int ms) {
  const uint64_t before = s->passCount.load();
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  return s->passCount.load() - before;
}

// Waits until the render thread has served everything asked of it.
void WaitUntilIdle(GLScene* s) {
  std::unique_lock<std::mutex> lock(s->sync.m);
  while (s->sync.changed || s->sync.inPass || s->sync.holds != 0)
    s->sync.cv.wait_for(lock, std::chrono::milliseconds(5));
}

// Waits (a minute at most) until the render thread has drawn a pass after
// the `before`th.
bool PassAfter(GLScene* s, uint64_t before) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (s->passCount.load() == before && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return s->passCount.load() != before;
}

} // namespace

// A scene nobody changes is not drawn again and costs no processor time; a
// change, a refit or a value written through a handed-out address brings
// one new frame.
TEST(RenderThreads, AnIdleSceneDrawsNothingUntilSomethingChanges) {
  REQUIRE_GL();
  FinalizedScene os(160, 120);
  GLScene* s = os.scene;
  ASSERT_NE(s, nullptr);
  ShowMapOverlay(s, 1);
  ASSERT_TRUE(Grab(s, 16, 16).Valid());
  WaitUntilIdle(s); // what was asked for is drawn
  const double cpu = ProcessSeconds();
  EXPECT_EQ(PassesIn(s, 1000), 0u);
  EXPECT_LT(ProcessSeconds() - cpu, 0.1) << "seconds of processor time while idle for one second";

  auto oneMore = [&](const char* what, auto&& change) {
    const uint64_t before = s->passCount.load();
    change();
    // A value written behind the library's back is seen by the thread's
    // next look; the others ask for the pass themselves.
    EXPECT_TRUE(PassAfter(s, before)) << what;
    WaitUntilIdle(s);
    EXPECT_EQ(PassesIn(s, 300), 0u) << "after " << what;
  };
  oneMore("a colour", [&] { SetGLClearColour(s, 0.5f, 0.5f, 0.5f); });
  oneMore("a turn", [&] { LookCamera(s, 1, 5); });
  oneMore("a refit", [&] { UpdateScene(s); });
  oneMore("the map's zoom", [&] { SetGLMapZoom(s, 0.7f); });
  float* tilt = nullptr;
  float* vectors[3] = {nullptr, nullptr, nullptr};
  ASSERT_EQ(GetGLCameraInfov(s, GetGLActiveCamera(s), &tilt, vectors, 3), 1);
  oneMore("a tilt written through its address", [&] { *tilt = 12.5f; });
  // reading the scene draws nothing
  tagGLCAMERAINFO info{};
  GetGLCameraInfo(s, GetGLActiveCamera(s), &info);
  float zoom = 0;
  GetGLMapZoom(s, &zoom);
  tagGLBOUNDBOX box{};
  GetSceneBoundBox(s, &box);
  EXPECT_EQ(PassesIn(s, 300), 0u) << "after reading";
}

// While drawing is held the scene's fonts, textures and bitmaps are still
// made (a caller building the scene waits for them), but no frame is drawn
// into the window; the last release brings exactly one frame of the scene
// as it then is.
TEST(RenderThreads, AHoldOnDrawingServesTheQueuesAndDrawsOnceWhenReleased) {
  REQUIRE_GL();
  FinalizedScene os(160, 120);
  GLScene* s = os.scene;
  ASSERT_NE(s, nullptr);
  WaitUntilIdle(s);
  const uint64_t frames = s->frameCount.load();
  ASSERT_EQ(HoldGLSceneDrawing(s, 1), 1);
  ASSERT_EQ(HoldGLSceneDrawing(s, 1), 1);
  tagGLLOGFONT lf{};
  lf.height = -12;
  std::strcpy(lf.faceName, "Arial");
  EXPECT_NE(CreateGLFont(s, &lf), nullptr);
  Bitmap24 bm(16, 16, 10, 100, 50);
  EXPECT_NE(CreateGLTexture(s, &bm.bitmap, GLTEX_MIPMAP), nullptr);
  for (int k = 0; k < 5; ++k) {
    SetGLClearColour(s, float(k % 2), 0.5f, 0.5f);
    LookCamera(s, 1, 3);
  }
  WaitUntilIdle(s);
  EXPECT_EQ(s->frameCount.load(), frames) << "frames drawn while drawing was held";
  // A bitmap asked for meanwhile is drawn all the same.
  EXPECT_TRUE(Grab(s, 16, 16).Valid());
  const uint64_t withBitmap = s->frameCount.load();
  EXPECT_EQ(HoldGLSceneDrawing(s, 0), 1);
  WaitUntilIdle(s);
  EXPECT_EQ(s->frameCount.load(), withBitmap) << "one hold is still taken";
  EXPECT_EQ(HoldGLSceneDrawing(s, 0), 1);
  WaitUntilIdle(s);
  EXPECT_EQ(s->frameCount.load(), withBitmap + 1);
  EXPECT_EQ(HoldGLSceneDrawing(s, 0), 1) << "a release without a hold does nothing";
  WaitUntilIdle(s);
  EXPECT_EQ(s->frameCount.load(), withBitmap + 1);
  EXPECT_EQ(HoldGLSceneDrawing(nullptr, 1), 0);
}
