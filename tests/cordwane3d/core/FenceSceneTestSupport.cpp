/*
 * Makes offscreen scenes for the tests, reads their frames back as images and supplies small
 * objects and a blank database. GLAvailable tries the same OffscreenView the tests use, and its
 * answer holds for the whole process. Grab renders and copies a frame, and Settle relies on it for
 * the drawing alone.
 */
#include "FenceSceneTestSupport.h"

#include "TestSupport.h"
#include "model/DatabaseSchema.h"
#include "render_internal.h"

#include <mutex>

namespace fence3dtest {

bool GLAvailable(std::string* reason) {
  static std::once_flag once;
  static bool available = false;
  static std::string why;
  std::call_once(once, [] {
    // The state folder is redirected before the probe makes the process's first scene here, so it
    // is already in force for that scene.
    qputenv("XDG_STATE_HOME", cwtest::TempDir("state").toLocal8Bit());
    OffscreenView probe(8, 8);
    available = probe.made;
    if (!available)
      why = std::string("no offscreen OpenGL context (EGL, surfaceless Mesa): ") + GetVerboseErrorString();
  });
  if (!available && reason) *reason = why;
  return available;
}

OffscreenView::OffscreenView(int w, int h) {
  render.kind = GLWINDOW_OFFSCREEN;
  render.width = w;
  render.height = h;
  // The copy has to follow the three assignments above, or the map window would have neither kind
  // nor size.
  map = render;
  made = scene.Create3DScene(&render, &map, FenceSceneSettings{}, options);
}

QImage Grab(GLScene* scene, int w, int h) {
  tagGLBITMAPINFO request{};
  request.width.i = w;
  request.height.i = h;
  tagGLBITMAP* b = RenderGLBitmap(scene, nullptr, &request);
  if (!b) return QImage();
  QImage image(b->width, b->height, QImage::Format_RGB888);
  for (int y = 0; y < b->height; ++y) {
    // The bitmap's rows run from the bottom up: for a height of 150, image row 0 comes from bitmap
    // row 149. The stride is used because rows may be padded, and the loop swaps blue and red.
    const unsigned char* row = b->bits + size_t(b->height - 1 - y) * size_t(b->stride);
    unsigned char* out = image.scanLine(y);
    for (int x = 0; x < b->width; ++x) {
      out[3 * x] = row[3 * x + 2];
      out[3 * x + 1] = row[3 * x + 1];
      out[3 * x + 2] = row[3 * x];
    }
  }
  DeleteGLBitmap(b);
  return image;
}

void Settle(GLScene* scene) { Grab(scene, 2, 2); }

int FontCount(GLScene* scene) {
  // The render thread changes the list only while a font is being made.
  int n = 0;
  for (const GLFont* f = scene->fonts; f; f = f->next) ++n;
  return n;
}

GLObject* MakeTube(GLScene* scene, float x, float z, float top, float bottom) {
  // The two points are relative to the position, which is the tube's top: top 30 and bottom 10
  // give a second point at -20.
  const float vertices[6] = {0, 0, 0, 0, bottom - top, 0};
  tagGLOBJECTINFO info{};
  info.kindFlags = GLOBJ_CYLINDER;
  info.cylinderVertices = vertices;
  info.cylinderVertexCount = 2;
  info.position[0] = x;
  info.position[1] = top;
  info.position[2] = z;
  info.direction[2] = -1;
  info.diameter = 0.5f;
  return CreateGLObject(scene, &info);
}

std::unique_ptr<plat::Database> BlankProjectDatabase() {
  const QString path = cwtest::TempDir("state") + QStringLiteral("/projectcordwane.mdb");
  schema::CreateBlankProjectDatabase(path);
  auto db = std::make_unique<plat::Database>(path);
  db->Open();
  return db;
}

} // namespace fence3dtest
