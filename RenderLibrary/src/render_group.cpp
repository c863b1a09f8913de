// Groups: the panel polygons of one fence panel under the section's name,
// with its path, extents and the one texture stretched over the whole panel.
#include "render_internal.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace render {

// Keeps a scene's groups in a linked list and gathers into each one the extents of its member
// objects, from which the coordinates of the shared texture are worked out. The exported calls
// check the scene, hold the render thread between passes and only then check the group handle. A
// path is set before objects are added, because setting it resets the start and end heights that
// adding widens. The texture is bound last, since its coordinates divide by the gathered width and
// height. A group does not own its members: freeing it only sets their index back to -1, so they
// can join another.
void FreeGroup(GLScene* s, GLGroup* g) {
  for (GLGroup** p = &s->groups; *p; p = &(*p)->next)
    if (*p == g) {
      *p = g->next;
      // The walk has to stop here: once the last group is unlinked, *p is null and the loop's step
      // would read through it.
      break;
    }
  for (GLObject* o : g->members) o->groupIndex = -1;
  delete g;
}

} // namespace render

using namespace render;

GLGroup* CreateGLGroup(GLScene* s, GLFont* font, int8_t labelPosition, const float* colour, const char* name) {
  if (!IsLiveScene(s)) return nullptr;
  GLGroup* g = new (std::nothrow) GLGroup();
  if (!g) return nullptr;
  try {
    if (name) g->name = name;
  } catch (...) {
    delete g;
    return nullptr;
  }
  if (colour) std::copy(colour, colour + 3, g->labelColour);
  {
    // The label position belongs to the whole scene, not to the group, so the latest group created
    // decides it. The render thread copies these values under the same lock.
    std::lock_guard<std::mutex> lock(s->valueLock);
    s->look.xsecLabelPos = labelPosition;
  }
  HoldGuard hold(s);
  g->labelFont = IsLiveFont(s, font) ? font : nullptr;
  GLGroup** tail = &s->groups;
  while (*tail) tail = &(*tail)->next;
  *tail = g;
  return g;
}

int32_t DeleteGLGroup(GLScene* s, GLGroup* g) {
  if (!IsLiveScene(s)) return 0;
  HoldGuard hold(s);
  if (IsLiveGroup(s, g)) FreeGroup(s, g);
  return 0;
}

// Reads three floats per point and keeps the first two of the first and last points. With count 4
// the end point comes from path[9] and path[10].
int32_t SetGLGroupPath(GLScene* s, GLGroup* g, const float* path, uint32_t count) {
  RENDER_REFUSE_IF(!IsLiveScene(s), "render_group", 260, 0);
  HoldGuard hold(s);
  RENDER_REFUSE_IF(!IsLiveGroup(s, g), "render_group", 257, 0);
  RENDER_REFUSE_IF(!path, "render_group", 258, 0);
  RENDER_REFUSE_IF(count == 0, "render_group", 259, 0);
  g->pathCount = count;
  g->startPoint = {path[0], path[1]};
  g->endPoint = {path[3 * (count - 1)], path[3 * (count - 1) + 1]};
  // Inverted limits, so that the first object added replaces them whatever its heights are.
  g->startTop = g->endTop = -kFloatMax;
  g->startBottom = g->endBottom = kFloatMax;
  return 1;
}

int32_t AddGLGroupObject(GLScene* s, GLGroup* g, GLObject* o) {
  if (!IsLiveScene(s)) return 0;
  HoldGuard hold(s);
  // An index of -1 means the object is in no group, so an object belongs to one group at most and
  // cannot be added twice.
  if (!IsLiveGroup(s, g) || !IsLiveObject(s, o) || o->kind != 1 || o->groupIndex != -1 || o->segmentCount < 1)
    return 0;
  try {
    // The only step that can fail comes before any extent changes, so a failed call leaves the
    // group as it was.
    g->members.push_back(o);
  } catch (...) {
    return 0;
  }
  for (int32_t i = 0; i < o->segmentCount; ++i) {
    // Each segment has four corners of three floats. The heights at 1 and 4 are the upper corners
    // at its start and end, those at 7 and 10 the lower ones.
    const float* q = &o->segmentQuads[size_t(i) * 12];
    g->bottom = std::min({g->bottom, q[7], q[10]});
  }
  g->alongMax = std::max(g->alongMax, o->alongMax);
  g->alongMin = std::min(g->alongMin, o->alongMin);
  g->topY = std::max(g->topY, o->topY);
  g->bottomY = std::min(g->bottomY, o->bottomY);
  o->groupIndex = int32_t(g->members.size() - 1);
  const float* first = &o->segmentQuads[0];
  const float* last = &o->segmentQuads[size_t(o->segmentCount - 1) * 12];
  g->startTop = std::max(g->startTop, first[1]);
  g->endTop = std::max(g->endTop, last[4]);
  g->startBottom = std::min(g->startBottom, first[7]);
  g->endBottom = std::min(g->endBottom, last[10]);
  g->height = g->topY - g->bottomY;
  g->width = g->alongMax - g->alongMin;
  return 1;
}

int32_t RemoveGLGroupObject(GLScene* s, GLGroup* g, GLObject* o) {
  if (!IsLiveScene(s)) return 0;
  HoldGuard hold(s);
  if (!IsLiveGroup(s, g) || !IsLiveObject(s, o)) return 0;
  // The index alone proves nothing, as an object of another group may have the same one; the
  // pointer in that place must match too.
  if (o->groupIndex < 0 || size_t(o->groupIndex) >= g->members.size() || g->members[size_t(o->groupIndex)] != o)
    return 0;
  auto it = g->members.erase(g->members.begin() + o->groupIndex);
  o->groupIndex = -1;
  // Keeps members[groupIndex] equal to the object. Removing index 1 of four moves the members at 2
  // and 3 down to 1 and 2.
  for (; it != g->members.end(); ++it) --(*it)->groupIndex;
  return 1;
}

int32_t BindGLGroupTexture(GLScene* s, GLGroup* g, GLTexture* t) {
  if (!IsLiveScene(s)) return 0;
  // The coordinates are made first and put in place together with the
  // texture inside one hold, so the frame never sees one without the other;
  // the arrays of an earlier call are replaced, not kept.
  HoldGuard hold(s);
  if (!IsLiveGroup(s, g) || !IsLiveTexture(s, t)) return 0;
  // Both are divisors below. Writing the test as !(width > 0) also refuses NaN, and a group that
  // never had an object is refused because its width is still 0.
  RENDER_REFUSE_IF(!(g->width > 0) || !(g->height > 0) || !std::isfinite(g->width) || !std::isfinite(g->height), "render_group", 259, 0);
  std::vector<std::vector<float>> coords(g->members.size());
  try {
    for (size_t m = 0; m < g->members.size(); ++m) {
      GLObject* o = g->members[m];
      std::vector<float>& c = coords[m];
      c.resize(size_t(o->vertexCount) * 2);
      size_t vi = 0;
      float before = 0;
      for (int32_t j = 0; j < o->segmentCount; ++j) {
        const float* q = &o->segmentQuads[size_t(j) * 12];
        for (int32_t k = 0; k < o->segmentVertexCounts[size_t(j)]; ++k, ++vi) {
          const float x = o->positions[3 * vi] + o->head.position.x;
          const float y = o->positions[3 * vi + 1] + o->head.position.y;
          const float z = o->positions[3 * vi + 2] + o->head.position.z;
          // Distance in plan from the segment's start, leaving out height. With a first segment 4
          // long and a width of 10, a vertex 1 into the second segment gets (1 + 4) / 10 = 0.5.
          const float d = std::sqrt((x - q[0]) * (x - q[0]) + (z - q[2]) * (z - q[2]));
          c[2 * vi] = (d + before) / g->width;
          c[2 * vi + 1] = (y - g->bottom) / g->height;
        }
        before += o->segmentLengths[size_t(j)];
      }
    }
  } catch (...) {
    RENDER_ERROR("render_group", 265);
    return 0;
  }
  // Nothing from here on can throw, so either all members change or none does.
  for (size_t m = 0; m < g->members.size(); ++m) {
    g->members[m]->groupTexCoords.swap(coords[m]);
    g->members[m]->groupTexture = t;
    g->members[m]->geometryKey = -1; // made again with the new coordinates
  }
  return 1;
}

float GetGLGroupWidth(GLScene* s, GLGroup* g) {
  if (!IsLiveScene(s)) return 0;
  // A reading hold asks for no new frame.
  HoldGuard hold(s, HoldFor::Reading);
  if (!IsLiveGroup(s, g)) return 0;
  return g->width;
}
