// Font glyphs: the face is found with fontconfig and its 256 character codes
// (Latin-1) are rendered with FreeType into one-bit bitmaps on the caller's
// thread; the render thread turns them into display lists.
#include "render_internal.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace render {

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
} // namespace

bool LoadFontGlyphs(GLFont* f) {
  int faceIndex = 0;
  const std::string file = MatchFontFile(f->logFont, &faceIndex);
  if (file.empty()) return false;
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library)) return false;
  FT_Face face = nullptr;
  bool ok = false;
  if (!FT_New_Face(library, file.c_str(), faceIndex, &face)) {
    int pixels = std::abs(f->logFont.height);
    if (pixels == 0) pixels = 16;
    if (pixels > 512) pixels = 512;
    if (f->logFont.height > 0) pixels = std::max(1, int(std::lround(pixels * 0.8))); // cell height
    if (!FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixels))) {
      f->ascent = int(face->size->metrics.ascender >> 6);
      f->descent = int(-(face->size->metrics.descender >> 6));
      f->glyphs.assign(256, Glyph());
      for (int code = 0; code < 256; ++code) {
        Glyph& g = f->glyphs[size_t(code)];
        const FT_UInt index = FT_Get_Char_Index(face, FT_ULong(code));
        if (code < 32 || index == 0) {
          if (code == 32 || index != 0) g.advance = std::round(float(pixels) / 3);
          if (index == 0) continue;
        }
        if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO)) continue;
        const FT_GlyphSlot slot = face->glyph;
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
      ok = true;
    }
    FT_Done_Face(face);
  }
  FT_Done_FreeType(library);
  return ok;
}

void MeasureText(const GLFont* f, const char* text, int* width, int* height) {
  *width = 0;
  *height = 0;
  if (!f || !text || f->glyphs.size() != 256) return;
  float w = 0;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) w += f->glyphs[*p].advance;
  *width = int(std::lround(w));
  *height = f->ascent + f->descent;
}

} // namespace render
