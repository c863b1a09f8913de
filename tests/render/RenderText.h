#pragma once
// Texts as the rendering library draws them, for the suites that look at
// drawn labels (the rendering library's and the 3D view's): the pixels a
// text covers when drawn alone from its font's glyphs, and the pixels of one
// colour in a drawn picture, both cut to the box of what they cover.
#include "render.h"

#include <functional>
#include <string>
#include <vector>

namespace rendertest {

struct TextMask {
  int width = 0, height = 0;
  std::vector<unsigned char> bits; // row 0 at the top, 1 where covered
  bool At(int x, int y) const { return bits[size_t(y) * size_t(width) + size_t(x)] != 0; }
  bool operator==(const TextMask& other) const {
    return width == other.width && height == other.height && bits == other.bits;
  }
  // The mask as rows of '#' and '.', for failure messages.
  std::string Art() const;
};

// The text (UTF-8) drawn alone from the font's glyphs of its characters,
// each glyph at the whole pixel its pen reaches.
TextMask GlyphMask(GLFont* font, const char* text);

// The pixels for which `covered(x, y)` holds within the box (x0, y0) to
// (x1, y1) of a picture (y from the top), cut to their own box.
TextMask PictureMask(int x0, int y0, int x1, int y1, const std::function<bool(int x, int y)>& covered);

} // namespace rendertest
