#include "GLLogFont.h"

#include "Units.h"

#include <cstring>

tagGLLOGFONT GLLogFont(const LOGFONT& font, double heightFactor) {
  tagGLLOGFONT request{};
  request.height = RoundToInt(font.lfHeight * heightFactor);
  request.weight = font.lfWeight;
  request.italic = font.lfItalic;
  static_assert(sizeof request.faceName == sizeof font.lfFaceName);
  std::memcpy(request.faceName, font.lfFaceName, sizeof request.faceName);
  request.faceName[sizeof request.faceName - 1] = '\0';
  return request;
}
