#pragma once
// The fonts of one scene by request. The library keeps every font it makes
// until its scene goes, and making one renders the glyphs and waits for the
// render thread; the view asks for the same few fonts again and again (each
// panel's label, every change of the display options), so a request made
// before gets the font made then.
#include "render.h"

#include <utility>
#include <vector>

namespace fence3d {

class SceneFontCache {
public:
  // The scene's font for the request, made on the first asking; null when
  // the library cannot make it (then it is asked again next time). A cache
  // asked for another scene's font forgets the fonts of the one before.
  GLFont* Font(GLScene* scene, const tagGLLOGFONT& request);
  // Forgets every font: the scene has been deleted.
  void Clear();

  static bool SameRequest(const tagGLLOGFONT& a, const tagGLLOGFONT& b);

private:
  GLScene* scene_ = nullptr;
  std::vector<std::pair<tagGLLOGFONT, GLFont*>> fonts_;
};

} // namespace fence3d
