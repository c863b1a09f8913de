#include "RenderText.h"

#include "render_internal.h"

#include <algorithm>
#include <climits>

namespace rendertest {

namespace {

// Cuts a mask to the box of its covered pixels.
TextMask Cut(const std::vector<std::pair<int, int>>& points) {
  TextMask m;
  if (points.empty()) return m;
  int x0 = INT_MAX, y0 = INT_MAX, x1 = INT_MIN, y1 = INT_MIN;
  for (const auto& [x, y] : points) {
    x0 = std::min(x0, x);
    y0 = std::min(y0, y);
    x1 = std::max(x1, x);
    y1 = std::max(y1, y);
  }
  m.width = x1 - x0 + 1;
  m.height = y1 - y0 + 1;
  m.bits.assign(size_t(m.width) * size_t(m.height), 0);
  for (const auto& [x, y] : points) m.bits[size_t(y - y0) * size_t(m.width) + size_t(x - x0)] = 1;
  return m;
}

} // namespace

std::string TextMask::Art() const {
  std::string art;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) art += At(x, y) ? '#' : '.';
    art += '\n';
  }
  return art;
}

TextMask GlyphMask(const GLFont* font, const char* text) {
  std::vector<std::pair<int, int>> points;
  if (!font || font->glyphs.size() != 256 || !text) return TextMask{};
  float pen = 0;
  for (const unsigned char* c = reinterpret_cast<const unsigned char*>(text); *c; ++c) {
    const render::Glyph& g = font->glyphs[*c];
    const int rowBytes = (g.width + 7) / 8;
    const int left = int(pen - g.xorig), bottom = int(-g.yorig);
    for (int row = 0; row < g.height; ++row)      // row 0: the glyph's bottom row
      for (int col = 0; col < g.width; ++col)
        if (g.bits[size_t(row) * size_t(rowBytes) + size_t(col / 8)] & (0x80 >> (col % 8)))
          points.emplace_back(left + col, -(bottom + row)); // y grows downwards
    pen += g.advance;
  }
  return Cut(points);
}

TextMask PictureMask(int x0, int y0, int x1, int y1, const std::function<bool(int x, int y)>& covered) {
  std::vector<std::pair<int, int>> points;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      if (covered(x, y)) points.emplace_back(x, y);
  return Cut(points);
}

} // namespace rendertest
