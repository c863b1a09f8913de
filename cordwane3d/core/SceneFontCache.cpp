/*
 * Looks fonts up by request in a short list that holds for one scene at a time.
 */
#include "SceneFontCache.h"

#include <cstring>

namespace fence3d {

bool SceneFontCache::SameRequest(const tagGLLOGFONT& a, const tagGLLOGFONT& b) {
  return a.height == b.height && a.weight == b.weight && (a.italic != 0) == (b.italic != 0) &&
         std::strncmp(a.faceName, b.faceName, sizeof a.faceName) == 0;
}

GLFont* SceneFontCache::Font(GLScene* scene, const tagGLLOGFONT& request) {
  if (scene != scene_) {
    Clear();
    scene_ = scene;
  }
  for (const auto& [made, font] : fonts_)
    if (SameRequest(made, request)) return font;
  GLFont* font = CreateGLFont(scene, &request);
  // A failed font is not stored, so the next request tries again.
  if (font) fonts_.emplace_back(request, font);
  return font;
}

void SceneFontCache::Clear() {
  // Without this, a new scene at the old address would be handed the deleted scene's fonts.
  scene_ = nullptr;
  fonts_.clear();
}

} // namespace fence3d
