/*
 * Turns a stored logical font into the library's request, which Create passes straight on to make
 * the font.
 */
#include "GLFontRequest.h"

#include "Units.h"

#include <cstring>

tagGLLOGFONT GLFontRequest::From(const LOGFONTA& font, double heightFactor) {
  tagGLLOGFONT request{};
  // At factor 1.0 the stored height is taken over without rounding.
  request.height = heightFactor == 1.0 ? font.lfHeight : RoundToInt(double(font.lfHeight) * heightFactor);
  request.weight = font.lfWeight;
  request.italic = font.lfItalic ? 1 : 0;
  static_assert(sizeof request.faceName == sizeof font.lfFaceName);
  std::memcpy(request.faceName, font.lfFaceName, sizeof request.faceName);
  // Ends the name even if the stored one fills its whole field.
  request.faceName[sizeof request.faceName - 1] = 0;
  return request;
}

GLFont* GLFontRequest::Create(GLScene* scene, const LOGFONTA& font, double heightFactor) {
  const tagGLLOGFONT request = From(font, heightFactor);
  return CreateGLFont(scene, &request);
}
