// Entities: the map symbols of objects, lights, cameras, sliders and grid
// posts, picking by a map-window pixel, moving and pointing, selection.
#include "render_internal.h"

#include <algorithm>
#include <cmath>

namespace render {

// Scales the offset from the map origin into the map's normal coordinates. With origin.x 100,
// mapZoom 2 and invExtentX 0.01, a world x of 150 gives 50 * 2 * 0.01 = 1, the right edge.
Vec2 MapPoint(GLScene* s, float x, float z) {
  return {(x - s->origin.x) * s->mapZoom * s->invExtentX, (z - s->origin.z) * s->mapZoom * s->invExtentZ};
}

// Turns a pixel into coordinates from -1 to 1 with y pointing up, so y is flipped. In a 200 by 200
// map, pixel (50, 50) becomes (-0.5, 0.5). A side of zero or less counts as 1 to avoid dividing by
// zero.
Vec2 PixelToNormal(GLScene* s, int32_t px, int32_t py) {
  const float W = s->mapRect[0] > 0 ? float(s->mapRect[0]) : 1.0f;
  const float H = s->mapRect[1] > 0 ? float(s->mapRect[1]) : 1.0f;
  return {2.0f * float(px) / W - 1.0f, 1.0f - 2.0f * float(py) / H};
}

void RegisterEntity(GLScene* s, GLEntity* e) {
  s->entities.push_back(e);
  // Before the scene is finalized no symbol is made here; UpdateAllMapSymbols can fill them in for
  // the whole list.
  if (s->finalized) UpdateMapSymbol(s, e);
}

void UnregisterEntity(GLScene* s, GLEntity* e) {
  auto it = std::find(s->entities.begin(), s->entities.end(), e);
  if (it != s->entities.end()) s->entities.erase(it);
  // Removes every occurrence, since SetGLEntitySel can add the same entity more than once and a
  // leftover pointer would outlive the entity. The entity itself is neither freed nor changed.
  s->selection.erase(std::remove(s->selection.begin(), s->selection.end(), e), s->selection.end());
}

// The corner order is upper left, upper right, lower left, lower right. SymbolContains relies on
// it for its neighbour table.
static void Square(GLEntity* e, Vec2 m) {
  e->mapSymbol[0] = {m.x - 0.03f, m.y + 0.03f};
  e->mapSymbol[1] = {m.x + 0.03f, m.y + 0.03f};
  e->mapSymbol[2] = {m.x - 0.03f, m.y - 0.03f};
  e->mapSymbol[3] = {m.x + 0.03f, m.y - 0.03f};
}

void UpdateMapSymbol(GLScene* s, GLEntity* e) {
  // A map without extent has no usable scale, so the symbol keeps its last value.
  if (s->extentX == 0 || s->extentZ == 0) return;
  switch (e->type) {
  case kEntityObject: {
    auto* o = reinterpret_cast<GLObject*>(e);
    if (o->kind == 1) {
      if (o->segmentCount < 1) return;
      // One point more than there are segments, two floats each: 3 segments need 4 points, or 8
      // floats.
      o->mapOutlinePoints.resize(size_t(o->segmentCount + 1) * 2);
      const float* q0 = &o->segmentQuads[0];
      // Each quad is 12 floats, four corners of x, y, z. The outline starts at the third corner of
      // the first quad and then takes the fourth corner of each quad, using x and z only.
      Vec2 p = MapPoint(s, q0[6], q0[8]);
      o->mapOutlinePoints[0] = p.x;
      o->mapOutlinePoints[1] = p.y;
      for (int32_t i = 0; i < o->segmentCount; ++i) {
        const float* q = &o->segmentQuads[size_t(i) * 12];
        p = MapPoint(s, q[9], q[11]);
        o->mapOutlinePoints[size_t(i + 1) * 2] = p.x;
        o->mapOutlinePoints[size_t(i + 1) * 2 + 1] = p.y;
      }
    } else {
      Square(e, MapPoint(s, e->position.x, e->position.z));
    }
    break;
  }
  case kEntitySlider: SliderLayout(s, reinterpret_cast<GLSlider*>(e)); break;
  case kEntityLight:
  case kEntityCamera:
  case kEntityPost: Square(e, MapPoint(s, e->position.x, e->position.z)); break;
  default: break;
  }
}

void UpdateAllMapSymbols(GLScene* s) {
  for (GLEntity* e : s->entities) UpdateMapSymbol(s, e);
}

static float Angle(Vec2 u, Vec2 v) {
  const float lu = std::sqrt(u.x * u.x + u.y * u.y), lv = std::sqrt(v.x * v.x + v.y * v.y);
  if (lu == 0 || lv == 0) return 0;
  float c = (u.x * v.x + u.y * v.y) / (lu * lv);
  // Rounding can push the cosine just past 1, where acos would return NaN.
  c = std::max(-1.0f, std::min(1.0f, c));
  return std::acos(c);
}

// At each corner, adds the angles between the direction to q and the two sides meeting there. For
// a rectangle, a point inside splits each right angle, so the sum is four times 90 degrees, or 2
// pi; outside, it is larger. A point exactly on a corner loses that corner's share, sums to 270
// degrees and does not count as inside.
bool SymbolContains(const Vec2 sym[4], Vec2 q) {
  // For each corner, the two corners it shares a side with; the diagonal one is left out.
  static const int nb[4][2] = {{1, 2}, {0, 3}, {0, 3}, {1, 2}};
  float sum = 0;
  for (int k = 0; k < 4; ++k) {
    const Vec2 d{q.x - sym[k].x, q.y - sym[k].y};
    for (int j = 0; j < 2; ++j) {
      const Vec2 a = sym[nb[k][j]];
      sum += Angle(d, {a.x - sym[k].x, a.y - sym[k].y});
    }
  }
  return std::fabs(sum - 6.283185f) < 0.01f;
}

} // namespace render

using namespace render;

int32_t SetGLEntityPos2D(GLScene* s, GLEntity* e, int32_t px, int32_t py) {
  RENDER_CHECK_SCENE("render_entity");
  HoldGuard hold(s);
  if (!IsLiveEntity(s, e) || !e->movable) return 0;
  const Vec2 n = PixelToNormal(s, px, py);
  if (e->type == kEntitySlider) {
    SliderDrag(s, reinterpret_cast<GLSlider*>(e), n);
  } else if (s->mapZoom > 0) {
    // MapPoint run backwards: n.x = 1 with extentX 100, mapZoom 2 and origin.x 100 gives 1 * 100 /
    // 2 + 100 = 150. The zoom must be above zero because it divides. The height, position.y, is
    // kept.
    e->position.x = n.x * s->extentX / s->mapZoom + s->origin.x;
    e->position.z = n.y * s->extentZ / s->mapZoom + s->origin.z;
  }
  UpdateMapSymbol(s, e);
  return 0;
}

tagGLPOINT GetGLEntityPos2D(GLScene* s, GLEntity* e) {
  RENDER_REFUSE_IF(!IsLiveScene(s), "render_entity", 260, (tagGLPOINT{-1, -1}));
  HoldGuard hold(s, HoldFor::Reading);
  if (!IsLiveEntity(s, e)) return {-1, -1};
  const int32_t hw = s->mapRect[0] / 2, hh = s->mapRect[1] / 2;
  // Reports the first symbol corner, which for a square symbol is the upper left one and not the
  // centre. In a map 200 wide, a corner at x = -0.5 gives pixel 50.
  return {int32_t((e->mapSymbol[0].x + 1) * float(hw)), int32_t((1 - e->mapSymbol[0].y) * float(hh))};
}

int32_t SetGLEntityView2D(GLScene* s, GLEntity* e, tagGLPOINT point) {
  RENDER_CHECK_SCENE("render_entity");
  HoldGuard hold(s);
  RENDER_REFUSE_IF(!IsLiveEntity(s, e), "render_entity", 257, 0);
  const Vec2 n = PixelToNormal(s, point.x, point.y);
  // Only x and z can come from the flat map; view.y stays as it was.
  e->view.x = n.x * s->extentX + s->origin.x;
  e->view.z = n.y * s->extentZ + s->origin.z;
  return 1;
}

GLEntity* GetGLEntityAtPt(GLScene* s, const tagGLPOINT* point) {
  RENDER_CHECK_SCENE("render_entity");
  RENDER_REFUSE_IF(!point, "render_entity", 259, nullptr);
  HoldGuard hold(s, HoldFor::Reading);
  const Vec2 q = PixelToNormal(s, point->x, point->y);
  // Where symbols overlap, the entity registered first wins.
  for (GLEntity* e : s->entities) {
    // Objects of kind 1 get an outline instead of the four corners tested here, so they cannot be
    // picked this way.
    if (e->type == kEntityObject && reinterpret_cast<GLObject*>(e)->kind == 1) continue;
    if (SymbolContains(e->mapSymbol, q)) return e;
  }
  return nullptr;
}

int32_t SetGLEntitySel(GLScene* s, GLEntity* e) {
  RENDER_CHECK_SCENE("render_entity");
  HoldGuard hold(s);
  if (!IsLiveEntity(s, e)) return 0;
  try {
    // The push comes before the flag, so a failed allocation leaves the entity unmarked.
    s->selection.push_back(e);
  } catch (...) {
    return 0;
  }
  e->selected = 1;
  return 1;
}

int32_t SetGLEntityUnSel(GLScene* s, GLEntity* e) {
  RENDER_CHECK_SCENE("render_entity");
  HoldGuard hold(s);
  auto it = std::find(s->selection.begin(), s->selection.end(), e);
  // Being found in the selection stands in for a live check: e is not dereferenced until the
  // search has succeeded.
  RENDER_REFUSE_IF(!e || it == s->selection.end(), "render_entity", 257, 0);
  s->selection.erase(it);
  // Only one entry was erased, so an entity selected twice stays marked until it is unselected
  // again.
  e->selected = std::find(s->selection.begin(), s->selection.end(), e) != s->selection.end() ? 1 : 0;
  return 1;
}

int32_t SetGLEntityUnSelAll(GLScene* s) {
  RENDER_CHECK_SCENE("render_entity");
  HoldGuard hold(s);
  for (GLEntity* e : s->selection) e->selected = 0;
  s->selection.clear();
  return 1;
}

GLEntity* GetSelGLEntity(GLScene* s) {
  RENDER_CHECK_SCENE("render_entity");
  HoldGuard hold(s, HoldFor::Reading);
  return s->selection.empty() ? nullptr : s->selection.front();
}

// Wraps from the last entry to the first, so a caller's loop must stop by itself when it is back
// at its start; a lone selected entity is its own successor. Null means e is not live or not
// selected.
GLEntity* GetNextSelGLEntity(GLScene* s, GLEntity* e) {
  RENDER_CHECK_SCENE("render_entity");
  HoldGuard hold(s, HoldFor::Reading);
  if (!IsLiveEntity(s, e)) return nullptr;
  auto it = std::find(s->selection.begin(), s->selection.end(), e);
  if (it == s->selection.end()) return nullptr;
  ++it;
  return it == s->selection.end() ? s->selection.front() : *it;
}

int32_t GetGLEntityType(GLScene* s, GLEntity* e) {
  // Failure is answered with 5 here, not with 0.
  RENDER_REFUSE_IF(!IsLiveScene(s), "render_entity", 260, 5);
  HoldGuard hold(s, HoldFor::Reading);
  RENDER_REFUSE_IF(!IsLiveEntity(s, e), "render_entity", 257, 5);
  return e->type;
}
