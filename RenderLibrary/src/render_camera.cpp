// Cameras: named viewpoints; the active one is the view the frame renders.
#include "render_internal.h"

#include <algorithm>
#include <new>

using namespace render;

// Copies only the three vectors; tilt travels separately, through SetGLCameraInfo and
// GetGLCameraInfo.
static void CopyInfo(GLCamera* c, const tagGLCAMERAINFO* info) {
  c->head.position = {info->position[0], info->position[1], info->position[2]};
  c->head.view = {info->viewPoint[0], info->viewPoint[1], info->viewPoint[2]};
  c->head.up = {info->up[0], info->up[1], info->up[2]};
}

GLCamera* CreateGLCamera(GLScene* s, const tagGLCAMERAINFO* info) {
  RENDER_REFUSE_IF(!IsLiveScene(s), "render_camera", 260, nullptr);
  RENDER_REFUSE_IF(!info, "render_camera", 258, nullptr);
  GLCamera* c = new (std::nothrow) GLCamera();
  RENDER_REFUSE_IF(!c, "render_camera", 265, nullptr);
  CopyInfo(c, info);
  c->head.type = kEntityCamera;
  c->pitchAxis = {info->viewPoint[2], 0, info->viewPoint[0]};
  c->head.movable = 1;
  HoldGuard hold(s);
  // Walking a pointer to the link, not to the camera, lets an empty list take the same path.
  // Appending keeps creation order, which is the order GetFirstGLCamera and GetNextGLCamera give
  // out.
  GLCamera** tail = &s->cameras;
  while (*tail) tail = &(*tail)->next;
  *tail = c;
  // Type and position must be set by now, because on a finalized scene registering works out the
  // map symbol from them.
  RegisterEntity(s, &c->head);
  return c;
}

int32_t DeleteGLCamera(GLScene* s, GLCamera* c) {
  if (!IsLiveScene(s)) return 0;
  HoldGuard hold(s);
  if (!IsLiveCamera(s, c)) return 0;
  // Refused only when c is both the active camera and the sole one in the list, so an active
  // camera that goes has a successor.
  if (c == s->activeCamera && s->cameras == c && !c->next) {
    RENDER_ERROR("render_camera", 259); // the last camera stays
    return 0;
  }
  // Unlinking comes before the successor is chosen; otherwise the head of the list could still be
  // c.
  for (GLCamera** p = &s->cameras; *p; p = &(*p)->next)
    if (*p == c) {
      *p = c->next;
      break;
    }
  const bool wasActive = c == s->activeCamera;
  if (wasActive) s->activeCamera = s->cameras;
  const bool wasSelected = c->head.selected;
  UnregisterEntity(s, &c->head);
  // A selected camera hands its selection to the active one. The search keeps that camera from
  // entering the list a second time.
  if (wasSelected && s->activeCamera &&
      std::find(s->selection.begin(), s->selection.end(), &s->activeCamera->head) == s->selection.end()) {
    s->selection.push_back(&s->activeCamera->head);
    s->activeCamera->head.selected = 1;
  }
  // Takes the camera's whole address range, so it must run while c still exists; GetGLCameraInfov
  // gives out addresses inside that range.
  UnbindSliders(s, c, sizeof *c);
  delete c;
  return 1;
}

int32_t SetActiveGLCamera(GLScene* s, GLCamera* c) {
  if (!IsLiveScene(s)) return 0;
  HoldGuard hold(s);
  if (!IsLiveCamera(s, c)) return 0;
  s->activeCamera = c;
  return 1;
}

GLCamera* GetGLActiveCamera(GLScene* s) {
  RENDER_REFUSE_IF(!IsLiveScene(s), "render_camera", 260, nullptr);
  HoldGuard hold(s, HoldFor::Reading);
  return s->activeCamera;
}

int32_t SetGLCameraInfo(GLScene* s, GLCamera* c, const tagGLCAMERAINFO* info) {
  RENDER_REFUSE_IF(!IsLiveScene(s), "render_camera", 260, 0);
  HoldGuard hold(s);
  RENDER_REFUSE_IF(!IsLiveCamera(s, c) || !info, "render_camera", 257, 0);
  CopyInfo(c, info);
  c->tilt = info->tilt;
  // The symbol is derived from the position, so it would stay at the old place without this.
  UpdateMapSymbol(s, &c->head);
  return 1;
}

int32_t GetGLCameraInfo(GLScene* s, GLCamera* c, tagGLCAMERAINFO* info) {
  RENDER_REFUSE_IF(!IsLiveScene(s), "render_camera", 260, 0);
  HoldGuard hold(s, HoldFor::Reading);
  RENDER_REFUSE_IF(!IsLiveCamera(s, c) || !info, "render_camera", 257, 0);
  const Vec3* v[3] = {&c->head.position, &c->head.view, &c->head.up};
  float* out[3] = {info->position, info->viewPoint, info->up};
  for (int i = 0; i < 3; ++i) {
    out[i][0] = v[i]->x;
    out[i][1] = v[i]->y;
    out[i][2] = v[i]->z;
  }
  info->tilt = c->tilt;
  // Filled for the caller only; SetGLCameraInfo ignores it, and SetActiveGLCamera makes the
  // change.
  info->active = c == s->activeCamera ? 1 : 0;
  return 1;
}

// Gives out pointers into the camera itself, not copies. They end with the camera, and a position
// written through them does not refresh the map symbol.
int32_t GetGLCameraInfov(GLScene* s, GLCamera* c, float** tilt, float** addresses, int32_t count) {
  RENDER_REFUSE_IF(!IsLiveScene(s), "render_camera", 260, 0);
  HoldGuard hold(s, HoldFor::Reading);
  RENDER_REFUSE_IF(!IsLiveCamera(s, c) || !tilt || !addresses, "render_camera", 257, 0);
  *tilt = &c->tilt;
  float* v[3] = {&c->head.position.x, &c->head.view.x, &c->head.up.x};
  // A count of 2 gives position and view point; entries past the third are left untouched, and a
  // count of zero or less writes none.
  for (int32_t i = 0; i < count && i < 3; ++i) addresses[i] = v[i];
  return 1;
}

GLCamera* GetFirstGLCamera(GLScene* s) {
  RENDER_REFUSE_IF(!IsLiveScene(s), "render_camera", 260, nullptr);
  HoldGuard hold(s, HoldFor::Reading);
  return s->cameras;
}

// A null result marks the end of the list as well as a refusal; only the refusal reports an error.
GLCamera* GetNextGLCamera(GLScene* s, GLCamera* c) {
  RENDER_REFUSE_IF(!IsLiveScene(s), "render_camera", 260, nullptr);
  HoldGuard hold(s, HoldFor::Reading);
  RENDER_REFUSE_IF(!IsLiveCamera(s, c), "render_camera", 257, nullptr);
  return c->next;
}
