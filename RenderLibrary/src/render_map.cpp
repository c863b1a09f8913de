// The map overlay: whether the plan-view map window is drawn, its fonts and
// its zoom.
#include "render_internal.h"

#include <cmath>

using namespace render;

int32_t ShowMapOverlay(GLScene* s, int32_t on) {
  RENDER_REFUSE_IF(!IsLiveScene(s), "render_map", 260, 0);
  {
    // The overlay flag and the refit request change under one lock, so code that takes valueLock
    // sees them change together.
    std::lock_guard<std::mutex> lock(s->valueLock);
    s->look.refitViewRequest = 1;
    s->look.showMap = on;
  }
  MarkChanged(s);
  return on;
}

// Both font setters share this body through the member pointer, and pass their own name and line
// so that an error is recorded against the setter. A refusal leaves the old font in place.
static int32_t SetMapFont(GLScene* s, GLFont* f, GLFont* GLScene::*field, const char* function, int line) {
  if (!IsLiveScene(s)) {
    RecordError("render_map", function, line, 260);
    return 0;
  }
  HoldGuard hold(s);
  if (!IsLiveFont(s, f)) {
    RecordError("render_map", function, line, 257);
    return 0;
  }
  s->*field = f;
  // Slider texts are measured with the map fonts.
  if (s->finalized)
    for (GLSlider* sl = s->sliders; sl; sl = sl->next) SliderLayout(s, sl);
  return 1;
}

int32_t SetGLMapFont(GLScene* s, GLFont* f) { return SetMapFont(s, f, &GLScene::mapFont, __func__, __LINE__); }

int32_t SetGLMapLabelFont(GLScene* s, GLFont* f) {
  return SetMapFont(s, f, &GLScene::mapLabelFont, __func__, __LINE__);
}

int32_t SetGLMapZoom(GLScene* s, float zoom) {
  if (!IsLiveScene(s)) return 0;
  // Written as a negated range test so that NaN, which fails both comparisons, is refused too;
  // 0.001 and 5 themselves are accepted.
  RENDER_REFUSE_IF(!(zoom >= 0.001f && zoom <= 5.0f), "render_map", 259, 0);
  HoldGuard hold(s);
  s->mapZoom = zoom;
  // Runs after the store and within the same hold, so the update works from the new zoom.
  UpdateAllMapSymbols(s);
  return 1;
}

int32_t GetGLMapZoom(GLScene* s, float* zoom) {
  if (!IsLiveScene(s)) return 0;
  RENDER_REFUSE_IF(!zoom, "render_map", 258, 0);
  HoldGuard hold(s, HoldFor::Reading);
  *zoom = s->mapZoom;
  return 1;
}
