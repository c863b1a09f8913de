// Scenes of the 3D view drawn offscreen (Mesa through EGL, surfaceless) and
// project databases for the view's state tables.
#pragma once

#include "Database.h"
#include "FenceScene.h"
#include "RenderLook.h"
#include "render.h"

#include <QImage>
#include <QString>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace fence3dtest {

// Whether an offscreen scene can be made here; the reason when not.
bool GLAvailable(std::string* reason);

#define REQUIRE_3D_GL()                                                                                                \
  do {                                                                                                                 \
    std::string why_;                                                                                                  \
    if (!fence3dtest::GLAvailable(&why_)) GTEST_SKIP() << why_;                                                        \
  } while (0)

// The two drawing windows of a view, offscreen, and its scene made through
// the view's own scene creation.
struct OffscreenView {
  explicit OffscreenView(int w = 160, int h = 120);
  tagGLWINDOW render{};
  tagGLWINDOW map{};
  tagDisplayOptions options;
  FenceScene scene;
  bool made = false;
  GLScene* Scene() const { return scene.Scene(); }
};

// The scene's current view as an image of the given size.
QImage Grab(GLScene* scene, int w, int h);
// Lets the render thread draw a frame, which takes the lights made since
// the last one into the scene.
void Settle(GLScene* scene);
using rendertest::Look;
// The fonts the library holds for the scene, read from its own list.
int FontCount(GLScene* scene);
// A small upright tube, so that a scene has extents to finalize on.
GLObject* MakeTube(GLScene* scene, float x, float z, float top, float bottom);

// A fresh blank project database, open.
std::unique_ptr<plat::Database> BlankProjectDatabase();

} // namespace fence3dtest
