// Font glyphs: the face is found with fontconfig and kept open; its
// characters are rendered with FreeType into one-bit bitmaps a page of 256
// codes at a time: page 0 (Latin-1) on the caller's thread when the font is
// made, every other page when a text first holds one of its characters. The
// render thread turns the pages into texture atlases (and page 0 into
// display lists).
#include "render_internal.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace render {

// One FreeType library and face for each font: FreeType lets one thread at
// a time use a face and its library, and the font's glyph lock sees to that.
struct FontFace {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  int pixels = 0; // the size the glyphs are rendered at
  FontFace() = default;
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;
  ~FontFace() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

namespace {
std::mutex g_fontconfigLock; // fontconfig's configuration is process-wide

std::string MatchFontFile(const tagGLLOGFONT& lf, int* faceIndex) {
  std::lock_guard<std::mutex> lock(g_fontconfigLock);
  std::string file;
  FcPattern* pattern = FcPatternCreate();
  if (!pattern) return file;
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(lf.faceName[0] ? lf.faceName : "sans"));
  FcPatternAddInteger(pattern, FC_WEIGHT, lf.weight >= 600 ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, lf.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  if (match) {
    FcChar8* path = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
      file = reinterpret_cast<const char*>(path);
    int index = 0;
    if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) *faceIndex = index;
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return file;
}

// Renders the glyphs of the page's 256 codes. A code below 32 and a
// character the face lacks get no bitmap; a space, and a control code the
// face has a glyph for, advance by a third of the size.
void RenderPage(FontFace& ff, uint32_t number, GlyphPage& page) {
  page.glyphs.assign(256, Glyph());
  const int pixels = ff.pixels;
  for (int i = 0; i < 256; ++i) {
    const uint32_t code = number * 256 + uint32_t(i);
    Glyph& g = page.glyphs[size_t(i)];
    const FT_UInt index = FT_Get_Char_Index(ff.face, FT_ULong(code));
    if (code < 32 || index == 0) {
      if (code == 32 || index != 0) g.advance = std::round(float(pixels) / 3);
      if (index == 0) continue;
    }
    if (FT_Load_Glyph(ff.face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO)) continue;
    const FT_GlyphSlot slot = ff.face->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    // Whole pixels, so that every glyph of a text starts on a pixel.
    g.advance = std::round(float(slot->advance.x) / 64.0f);
    g.width = int(bm.width);
    g.height = int(bm.rows);
    g.xorig = float(-slot->bitmap_left);
    g.yorig = float(g.height - slot->bitmap_top);
    const int rowBytes = (g.width + 7) / 8;
    g.bits.assign(size_t(rowBytes) * size_t(g.height), 0);
    for (int y = 0; y < g.height; ++y) {
      // FreeType rows run top-down; display-list bitmaps bottom-up.
      const unsigned char* src = bm.buffer + ptrdiff_t(y) * bm.pitch;
      if (bm.pixel_mode == FT_PIXEL_MODE_MONO) {
        std::memcpy(&g.bits[size_t(g.height - 1 - y) * rowBytes], src, size_t(rowBytes));
      } else if (bm.pixel_mode == FT_PIXEL_MODE_GRAY) {
        for (int x = 0; x < g.width; ++x)
          if (src[x] >= 128) g.bits[size_t(g.height - 1 - y) * rowBytes + x / 8] |= uint8_t(0x80 >> (x % 8));
      }
    }
  }
}

// The page of a character, made when the font has none yet (glyphLock held).
GlyphPage& PageOf(GLFont* f, uint32_t number) {
  const auto found = f->pages.find(number);
  if (found != f->pages.end()) return found->second;
  GlyphPage& page = f->pages[number];
  if (f->face) RenderPage(*f->face, number, page);
  else page.glyphs.assign(256, Glyph());
  return page;
}

bool Continuation(unsigned char b) { return (b & 0xC0) == 0x80; }
} // namespace

bool LoadFontGlyphs(GLFont* f) {
  int faceIndex = 0;
  const std::string file = MatchFontFile(f->logFont, &faceIndex);
  if (file.empty()) return false;
  auto ff = std::make_shared<FontFace>();
  if (FT_Init_FreeType(&ff->library)) {
    ff->library = nullptr;
    return false;
  }
  if (FT_New_Face(ff->library, file.c_str(), faceIndex, &ff->face)) {
    ff->face = nullptr;
    return false;
  }
  int pixels = std::abs(f->logFont.height);
  if (pixels == 0) pixels = 16;
  if (pixels > 512) pixels = 512;
  if (f->logFont.height > 0) pixels = std::max(1, int(std::lround(pixels * 0.8))); // cell height
  if (FT_Set_Pixel_Sizes(ff->face, 0, FT_UInt(pixels))) return false;
  ff->pixels = pixels;
  f->ascent = int(ff->face->size->metrics.ascender >> 6);
  f->descent = int(-(ff->face->size->metrics.descender >> 6));
  std::lock_guard<std::mutex> lock(f->glyphLock);
  f->face = std::move(ff);
  f->pages.clear();
  PageOf(f, 0);
  return true;
}

char32_t NextCharacter(const char*& p) {
  const auto* s = reinterpret_cast<const unsigned char*>(p);
  const unsigned char b = s[0];
  if (b == 0) return 0;
  // The length of a well-formed sequence led by b, and the range its second
  // byte must lie in (which refuses overlong forms, surrogates and codes
  // beyond U+10FFFF).
  int length = 0;
  unsigned char low = 0x80, high = 0xBF;
  if (b >= 0xC2 && b <= 0xDF) {
    length = 2;
  } else if (b >= 0xE0 && b <= 0xEF) {
    length = 3;
    if (b == 0xE0) low = 0xA0;
    if (b == 0xED) high = 0x9F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    length = 4;
    if (b == 0xF0) low = 0x90;
    if (b == 0xF4) high = 0x8F;
  }
  bool formed = length > 0 && s[1] >= low && s[1] <= high;
  for (int i = 2; formed && i < length; ++i) formed = Continuation(s[i]);
  if (!formed) {
    ++p;
    return b; // ASCII, or a byte of 8-bit text: its Latin-1 character
  }
  char32_t c = b & (0xFF >> (length + 1));
  for (int i = 1; i < length; ++i) c = (c << 6) | (s[i] & 0x3F);
  p += length;
  return c;
}

void TextGlyphs(GLFont* f, const char* text, std::vector<TextGlyph>* out) {
  out->clear();
  if (!f || !text) return;
  std::lock_guard<std::mutex> lock(f->glyphLock);
  for (const char* p = text; *p;) {
    const char32_t c = NextCharacter(p);
    GlyphPage& page = PageOf(f, uint32_t(c) >> 8);
    const int index = int(c & 0xFF);
    out->push_back({&page.glyphs[size_t(index)], &page, index});
  }
}

void MeasureText(GLFont* f, const char* text, int* width, int* height) {
  *width = 0;
  *height = 0;
  if (!f || !text) return;
  float w = 0;
  {
    std::lock_guard<std::mutex> lock(f->glyphLock);
    for (const char* p = text; *p;) {
      const char32_t c = NextCharacter(p);
      w += PageOf(f, uint32_t(c) >> 8).glyphs[c & 0xFF].advance;
    }
  }
  *width = int(std::lround(w));
  *height = f->ascent + f->descent;
}

} // namespace render
