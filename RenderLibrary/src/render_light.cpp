// Lights: OpenGL point lights placed, moved and coloured by the caller.
#include "render_internal.h"

#include <algorithm>
#include <new>

namespace render {

// Keeps the scene's light records and gives each one an OpenGL light number. A new record joins
// the queue list, while reading and changing need a light that passes the live check; deletion
// accepts either. Calls change records under a hold and leave the OpenGL work to the render
// thread, through released ids and a changed flag. The lighting switch is a scene value under its
// own lock instead.
void FreeLight(GLScene* s, GLLight* l) {
  for (GLLight** list : {&s->lights, &s->lightQueue})
    for (GLLight** p = list; *p; p = &(*p)->next)
      if (*p == l) {
        *p = l->next;
        break;
      }
  // A slider may point at a float inside this record, so sliders are unbound from its whole
  // address range before the memory goes.
  UnbindSliders(s, l, sizeof *l);
  UnregisterEntity(s, &l->head);
  delete l;
}

} // namespace render

using namespace render;

// Copies values only; a caller changing an existing light must also set coloursChanged.
static void CopyInfo(GLLight* l, const tagGLLIGHTINFO* info) {
  l->head.position = {info->position[0], info->position[1], info->position[2]};
  std::copy(info->ambient, info->ambient + 3, l->ambient);
  std::copy(info->diffuse, info->diffuse + 3, l->diffuse);
  std::copy(info->specular, info->specular + 3, l->specular);
}

GLLight* CreateGLLight(GLScene* s, const tagGLLIGHTINFO* info) {
  RENDER_REFUSE_IF(!IsLiveScene(s), "render_light", 260, nullptr);
  HoldGuard hold(s);
  RENDER_REFUSE_IF(!info, "render_light", 259, nullptr);
  // The lowest free OpenGL light from GL_LIGHT0 + 1 on; the lights of
  // deleted records are switched off by the render thread and used again.
  std::vector<bool> taken(size_t(std::max(s->maxLights, 1)), false);
  // Queued lights already have their numbers, so both lists count. The subtraction is unsigned: an
  // id below 0x4000 wraps to a huge value and fails the size test.
  for (GLLight* list : {s->lights, s->lightQueue})
    for (GLLight* l = list; l; l = l->next)
      if (l->lightId - 0x4000u < taken.size()) taken[l->lightId - 0x4000u] = true;
  // Slot 0 is never given out, so a maxLights of 8 allows seven lights. With 1, 2 and 4 taken, n
  // stops at 3 and the id becomes 0x4003.
  int32_t n = 1;
  while (n < s->maxLights && taken[size_t(n)]) ++n;
  RENDER_REFUSE_IF(n >= s->maxLights, "render_light", 267, nullptr);
  GLLight* l = new (std::nothrow) GLLight();
  RENDER_REFUSE_IF(!l, "render_light", 265, nullptr);
  l->head.type = kEntityLight;
  // The highest slot number used so far, not the number of lights: filling a gap at 3 leaves a
  // count of 4 unchanged.
  s->lightCount = std::max(s->lightCount, n);
  l->lightId = 0x4000u + uint32_t(n); // GL_LIGHT0 + n
  CopyInfo(l, info);
  l->head.view = {0, 0, 1};
  l->head.movable = 1;
  GLLight** tail = &s->lightQueue;
  while (*tail) tail = &(*tail)->next;
  *tail = l;
  RegisterEntity(s, &l->head);
  return l;
}

int32_t DeleteGLLight(GLScene* s, GLLight* l) {
  if (!IsLiveScene(s)) return 0;
  HoldGuard hold(s);
  const bool enabled = IsLiveLight(s, l);
  if (!enabled && !IsQueuedLight(s, l)) return 0;
  // The id is saved before FreeLight destroys the record. A light still in the queue leaves none.
  if (enabled) s->releasedLightIds.push_back(l->lightId); // switched off on the next pass
  FreeLight(s, l);
  return 1;
}

GLLight* GetFirstGLLight(GLScene* s) {
  RENDER_REFUSE_IF(!IsLiveScene(s), "render_light", 260, nullptr);
  HoldGuard hold(s, HoldFor::Reading);
  return s->lights;
}

// Gives null after the last light. The hold ends on return, so a caller deleting lights during a
// walk must fetch the next one first.
GLLight* GetNextGLLight(GLScene* s, GLLight* l) {
  RENDER_REFUSE_IF(!IsLiveScene(s), "render_light", 260, nullptr);
  HoldGuard hold(s, HoldFor::Reading);
  RENDER_REFUSE_IF(!IsLiveLight(s, l), "render_light", 257, nullptr);
  return l->next;
}

int32_t GetGLLightInfo(GLScene* s, GLLight* l, tagGLLIGHTINFO* info) {
  RENDER_REFUSE_IF(!IsLiveScene(s), "render_light", 260, 0);
  HoldGuard hold(s, HoldFor::Reading);
  RENDER_REFUSE_IF(!IsLiveLight(s, l), "render_light", 257, 0);
  RENDER_REFUSE_IF(!info, "render_light", 258, 0);
  info->position[0] = l->head.position.x;
  info->position[1] = l->head.position.y;
  info->position[2] = l->head.position.z;
  std::copy(l->ambient, l->ambient + 3, info->ambient);
  std::copy(l->diffuse, l->diffuse + 3, info->diffuse);
  std::copy(l->specular, l->specular + 3, info->specular);
  return 1;
}

// Hands out addresses inside the record, each the start of three floats, so they are valid only
// until the light is deleted.
int32_t GetGLLightInfov(GLScene* s, GLLight* l, float** addresses) {
  RENDER_REFUSE_IF(!IsLiveScene(s), "render_light", 260, 0);
  HoldGuard hold(s, HoldFor::Reading);
  RENDER_REFUSE_IF(!IsLiveLight(s, l), "render_light", 257, 0);
  RENDER_REFUSE_IF(!addresses, "render_light", 258, 0);
  addresses[0] = &l->head.position.x;
  addresses[1] = l->ambient;
  addresses[2] = l->diffuse;
  addresses[3] = l->specular;
  return 1;
}

int32_t SetGLLightInfo(GLScene* s, GLLight* l, const tagGLLIGHTINFO* info) {
  RENDER_REFUSE_IF(!IsLiveScene(s), "render_light", 260, 0);
  HoldGuard hold(s);
  RENDER_REFUSE_IF(!IsLiveLight(s, l), "render_light", 257, 0);
  RENDER_REFUSE_IF(!info, "render_light", 258, 0);
  CopyInfo(l, info);
  l->coloursChanged = true; // the render thread sets them on its light again
  // Map symbols are updated here only once the scene is finalized.
  if (s->finalized) UpdateMapSymbol(s, &l->head);
  return 1;
}

// Returns the previous setting; any selector other than 1 changes nothing and gives 0.
int32_t EnableGLObjectLight(GLScene* s, int32_t which, int32_t on) {
  RENDER_REFUSE_IF(!IsLiveScene(s), "render_light", 260, 0);
  if (which != 1) return 0;
  int32_t old;
  {
    std::lock_guard<std::mutex> lock(s->valueLock);
    old = s->look.lightingOn;
    s->look.lightingOn = on;
  }
  // No hold was taken whose release would ask for a frame, so it is asked for here.
  MarkChanged(s);
  return old;
}
