#pragma once
// A font request for the rendering library made from a stored logical font:
// height, weight, italic and face name. Heights of the display options are
// scaled to the output (the page's pixels per point times the zoom) and
// rounded half away from zero before a font is made; the stored record
// keeps its own height.
#include "LogFont.h"
#include "render.h"

struct GLFontRequest {
  static tagGLLOGFONT From(const LOGFONTA& font, double heightFactor = 1.0);
  // Makes the font on the scene's render thread; none when it fails.
  static GLFont* Create(GLScene* scene, const LOGFONTA& font, double heightFactor = 1.0);
};
