/*
 * Turns text and picture areas into masks of covered pixels that tests can compare. GlyphMask lays
 * a text out from the glyph bitmaps a font already holds, and PictureMask asks the caller about
 * each pixel of a rectangle. Both pass their points to Cut, which drops the position, so the same
 * shape found in different places gives the same mask.
 */
#include "RenderText.h"

#include "render_internal.h"

#include <algorithm>
#include <climits>
#include <mutex>
#include <string>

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
  // Points (5, 7) and (6, 9) give a mask 2 wide and 3 high with cells 0 and 5 set; a repeated
  // point sets its cell again.
  for (const auto& [x, y] : points) m.bits[size_t(y - y0) * size_t(m.width) + size_t(x - x0)] = 1;
  return m;
}

// The characters of UTF-8 text; a byte of no well-formed sequence is its
// Latin-1 character.
std::u32string Characters(const char* text) {
  std::u32string out;
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  while (*p) {
    const unsigned char b = *p;
    // Bytes 0x80 to 0xC1 cannot start a sequence and 0xF5 upwards would pass U+10FFFF, so both
    // stand alone.
    const int length = b >= 0xF5 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 ? 2 : 1;
    char32_t c = length == 1 ? b : b & (0x7F >> length);
    bool formed = true;
    // Stops at the first byte that does not continue the sequence, so the closing zero is never
    // passed.
    for (int i = 1; i < length && formed; ++i) {
      formed = (p[i] & 0xC0) == 0x80;
      c = (c << 6) | (p[i] & 0x3F);
    }
    // Refuses overlong forms, surrogates and values past U+10FFFF.
    const bool shortest = length == 1 || (length == 3 ? c >= 0x800 && (c < 0xD800 || c > 0xDFFF)
                                                      : length == 4 ? c >= 0x10000 && c <= 0x10FFFF : true);
    if (!formed || !shortest) {
      out += char32_t(b);
      ++p;
      continue;
    }
    out += c;
    p += length;
  }
  return out;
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

TextMask GlyphMask(GLFont* font, const char* text) {
  std::vector<std::pair<int, int>> points;
  if (!font || !text) return TextMask{};
  // Held for the whole text, so the pages cannot change between characters under users of the same
  // lock.
  std::lock_guard<std::mutex> lock(font->glyphLock);
  float pen = 0;
  for (const char32_t c : Characters(text)) {
    const auto page = font->pages.find(uint32_t(c) >> 8);
    if (page == font->pages.end()) return TextMask{}; // the font has not met the character
    const render::Glyph& g = page->second.glyphs[c & 0xFF];
    // Rows fill whole bytes, leftmost pixel in the highest bit: a width of 9 takes 2 bytes.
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
