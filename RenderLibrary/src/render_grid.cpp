// The reference grid under the scene: origin, spacings, labels and the four
// corner posts that choose where the elevation axis stands.
#include "render_internal.h"

#include <cmath>
#include <new>

namespace render {

// Takes the grid out of everything that points to it before freeing it. It checks neither the grid
// nor the hold; DeleteGLGrid does both before calling.
void FreeGrid(GLScene* s, GLGrid* g) {
  for (GLGrid** p = &s->grids; *p; p = &(*p)->next)
    if (*p == g) {
      *p = g->next;
      break;
    }
  // No other grid moves up; the place stays empty until CreateGLGrid next fills it.
  if (s->sceneGrid == g) s->sceneGrid = nullptr;
  for (GLGridPost* post : g->posts) {
    if (!post) continue;
    // A post must leave the entity list and the selection before it is deleted, or both would keep
    // a dangling pointer.
    UnregisterEntity(s, &post->head);
    delete post;
  }
  // Needs the grid's address range while it still exists; GetGLGridOriginv and GetGLGridExpansionv
  // give out addresses inside it.
  UnbindSliders(s, g, sizeof *g);
  delete g;
}

} // namespace render

using namespace render;

// Spacings must be positive and finite; the label spacing is also the unit
// the origin snaps to, so it must be usable as a step.
static bool SpacingsUsable(const tagGLGRIDINFO* info) {
  // Zero passes for the line and tick spacings, while negative, infinite and NaN values do not.
  // Only the label spacing must be above zero.
  auto ok = [](float v) { return std::isfinite(v) && v >= 0; };
  return ok(info->lineSpacing) && ok(info->minorTickSpacing) && ok(info->majorTickSpacing) &&
         std::isfinite(info->labelSpacing) && info->labelSpacing > 0;
}

static void TakeInfo(GLScene* s, GLGrid* g, const tagGLGRIDINFO* info) {
  g->lineSpacing = info->lineSpacing;
  g->labelSpacing = info->labelSpacing;
  g->minorTick = info->minorTickSpacing;
  g->majorTick = info->majorTickSpacing;
  // The order here fixes what each index of show means, so it must not be rearranged on its own.
  const uint8_t flags[7] = {info->showGrid, info->showNearX, info->showFarX, info->showNearZ,
                            info->showFarZ, info->showAxis,  info->showAxisLabels};
  for (int i = 0; i < 7; ++i) g->show[i] = flags[i];
  for (int i = 0; i < 3; ++i) g->labelColour[i] = info->labelColour[i];
  g->unitsText = info->units ? info->units : "";
  // A font that is not live is passed over without an error, and the grid keeps the one it had.
  if (IsLiveFont(s, info->font)) g->font = info->font;
}

GLGrid* CreateGLGrid(GLScene* s, const tagGLGRIDINFO* info) {
  RENDER_REFUSE_IF(!IsLiveScene(s), "render_grid", 260, nullptr);
  RENDER_REFUSE_IF(!info, "render_grid", 258, nullptr);
  RENDER_REFUSE_IF(!SpacingsUsable(info), "render_grid", 259, nullptr);
  HoldGuard hold(s);
  GLGrid* g = new (std::nothrow) GLGrid();
  RENDER_REFUSE_IF(!g, "render_grid", 265, nullptr);
  // Copying the units text and making the posts can both throw. Nothing is registered or linked
  // yet, so plain deletes undo the work; they rely on posts not yet made being null.
  try {
    TakeInfo(s, g, info);
    for (GLGridPost*& post : g->posts) post = new GLGridPost();
  } catch (...) {
    for (GLGridPost* post : g->posts) delete post;
    delete g;
    RENDER_ERROR("render_grid", 265);
    return nullptr;
  }
  const tagGLBOUNDBOX& b = s->boundBox;
  float minX = BoxMin(b, 0), maxX = BoxMax(b, 0), minY = BoxMin(b, 1), minZ = BoxMin(b, 2), maxZ = BoxMax(b, 2);
  // A minimum above its maximum means the box holds nothing on that axis, so it shrinks to zero
  // there.
  if (minX > maxX) minX = maxX = 0;
  if (minZ > maxZ) minZ = maxZ = 0;
  if (!std::isfinite(minY) || minY == kFloatMax) minY = 0;
  g->origin = {minX, minY, minZ};
  g->snappedOrigin = {RoundToStep(minX, g->labelSpacing), RoundToStep(minZ, g->labelSpacing)};
  g->expansion = 1.0f;
  // Each post's own corner and the one diagonally opposite, in the same order; the y of these
  // pairs holds a world z. Post 0 stands at (minX, maxZ), facing (maxX, minZ).
  const Vec2 own[4] = {{minX, maxZ}, {maxX, maxZ}, {minX, minZ}, {maxX, minZ}};
  const Vec2 paired[4] = {{maxX, minZ}, {minX, minZ}, {maxX, maxZ}, {minX, maxZ}};
  for (int k = 0; k < 4; ++k) {
    GLGridPost* post = g->posts[k];
    post->head.type = kEntityPost;
    post->corner = uint8_t(k);
    const Vec3 u{own[k].x - paired[k].x, 0, own[k].y - paired[k].y};
    const float D = std::sqrt(u.x * u.x + u.z * u.z);
    // Both vectors point outward along the diagonal, 2 and 1 percent of its length. For a 30 by 40
    // box D is 50, so post 0 gets view (-0.6, 0, 0.8) and up (-0.3, 0, 0.4). A box without area
    // has no direction to normalize when D is zero, so the step is skipped.
    if (D > 0) {
      const Vec3 nu = Normalize3(u);
      post->head.view = {nu.x * D * 0.02f, 0, nu.z * D * 0.02f};
      post->head.up = {nu.x * D * 0.01f, 0, nu.z * D * 0.01f};
    }
    post->head.position = {own[k].x, minY, own[k].y};
    // Comes after type and position are set, since registering may work out the map symbol from
    // them at once.
    RegisterEntity(s, &post->head);
  }
  g->activePost = g->posts[0];
  // The first grid becomes the scene's grid, and later ones do not displace it.
  if (!s->sceneGrid) s->sceneGrid = g;
  GLGrid** tail = &s->grids;
  while (*tail) tail = &(*tail)->next;
  *tail = g;
  return g;
}

// Unlike the calls that use GRID_CHECK, this returns 0 for a dead scene or grid without reporting
// an error.
int32_t DeleteGLGrid(GLScene* s, GLGrid* g) {
  if (!IsLiveScene(s)) return 0;
  HoldGuard hold(s);
  if (!IsLiveGrid(s, g)) return 0;
  FreeGrid(s, g);
  return 1;
}

// Expands to bare statements, not a block of its own, so that hold lives until the calling
// function returns. It expects parameters named s and g, and can stand only once in a scope. The
// scene is checked before the hold, the grid under it.
#define GRID_CHECK(purpose)                                                                                            \
  if (!IsLiveScene(s)) {                                                                                               \
    RENDER_ERROR("render_grid", 260);                                                                                  \
    return 0;                                                                                                          \
  }                                                                                                                    \
  HoldGuard hold(s, purpose);                                                                                          \
  if (!IsLiveGrid(s, g)) {                                                                                             \
    RENDER_ERROR("render_grid", 257);                                                                                  \
    return 0;                                                                                                          \
  }

int32_t GetGLGridOrigin(GLScene* s, GLGrid* g, float* origin) {
  GRID_CHECK(HoldFor::Reading);
  RENDER_REFUSE_IF(!origin, "render_grid", 258, 0);
  origin[0] = g->origin.x;
  origin[1] = g->origin.y;
  origin[2] = g->origin.z;
  return 1;
}

// Gives the address inside the grid, not a copy. It ends with the grid, and the hold taken here is
// already released when the caller uses it.
int32_t GetGLGridOriginv(GLScene* s, GLGrid* g, float** origin) {
  GRID_CHECK(HoldFor::Reading);
  RENDER_REFUSE_IF(!origin, "render_grid", 258, 0);
  *origin = &g->origin.x;
  return 1;
}

int32_t SetGLGridOrigin(GLScene* s, GLGrid* g, const float* origin) {
  GRID_CHECK(HoldFor::Change);
  RENDER_REFUSE_IF(!origin, "render_grid", 258, 0);
  g->origin = {origin[0], origin[1], origin[2]};
  return 1;
}

int32_t GetGLGridExpansion(GLScene* s, GLGrid* g, float* expansion) {
  GRID_CHECK(HoldFor::Reading);
  RENDER_REFUSE_IF(!expansion, "render_grid", 258, 0);
  *expansion = g->expansion;
  return 1;
}

int32_t GetGLGridExpansionv(GLScene* s, GLGrid* g, float** expansion) {
  GRID_CHECK(HoldFor::Reading);
  RENDER_REFUSE_IF(!expansion, "render_grid", 258, 0);
  *expansion = &g->expansion;
  return 1;
}

int32_t SetGLGridExpansion(GLScene* s, GLGrid* g, float expansion) {
  GRID_CHECK(HoldFor::Change);
  // Written as a negated comparison so that NaN, which fails every comparison, is refused along
  // with zero and negative values.
  RENDER_REFUSE_IF(!(expansion > 0) || !std::isfinite(expansion), "render_grid", 259, 0);
  g->expansion = expansion;
  return 1;
}

int32_t SetGLGridInfo(GLScene* s, GLGrid* g, const tagGLGRIDINFO* info) {
  GRID_CHECK(HoldFor::Change);
  RENDER_REFUSE_IF(!info, "render_grid", 258, 0);
  // Checked before anything is copied, so refused settings leave the grid as it was.
  RENDER_REFUSE_IF(!SpacingsUsable(info), "render_grid", 259, 0);
  TakeInfo(s, g, info);
  return 1;
}

int32_t SetActiveGLGridPost(GLScene* s, GLGrid* g, GLGridPost* post) {
  GRID_CHECK(HoldFor::Change);
  // Compares addresses with this grid's own posts and never reads through post, so null, a deleted
  // post or another grid's post is refused.
  for (GLGridPost* p : g->posts)
    if (p && p == post) {
      g->activePost = post;
      return 1;
    }
  RENDER_ERROR("render_grid", 257);
  return 0;
}
