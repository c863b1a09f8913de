// The render thread of a scene: start-up with its log, the capability scan,
// the loop that draws the 3D frame and the map and serves the queues, and
// the drawing of labels, the grid and the map window's contents.
#include "render_internal.h"
#include "render_platform.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glu.h>
#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace render {

// ---------------------------------------------------------------- log

std::string DefaultLogFolder() {
  // Only an absolute path counts, because a relative one would put the log under the current
  // folder. An empty result, when neither variable serves, makes Log write nothing.
  if (const char* state = std::getenv("XDG_STATE_HOME"); state && *state == '/')
    return std::string(state) + "/cordwane";
  if (const char* home = std::getenv("HOME"); home && *home == '/') return std::string(home) + "/.local/state/cordwane";
  return std::string();
}

namespace {

bool MakeFolders(const std::string& path) {
  if (path.empty()) return false;
  std::string at;
  size_t i = 0;
  // Creates the path one part at a time: for "/a/b" the empty part before the first slash is
  // skipped, then "/a" and "/a/b" are made. A folder that is already there counts as made.
  while (i <= path.size()) {
    const size_t j = path.find('/', i);
    const std::string part = path.substr(i, j == std::string::npos ? std::string::npos : j - i);
    at += part;
    if (!at.empty() && mkdir(at.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (j == std::string::npos) break;
    at += '/';
    i = j + 1;
  }
  // EEXIST is also reported for a plain file of that name, so the end result is checked to be a
  // folder.
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The scene's log "Cordwane3DOpenGL.log" in the caller's folder (the
// per-user state folder when none was given), never in the current folder;
// a link in its place is not followed.
class Log {
public:
  // A failure at any step leaves f_ null, and the other methods then do nothing. A log that cannot
  // be opened therefore does not stop the rendering. RenderProc starts with a fresh file and
  // appends to it at shut-down.
  Log(const std::string& folder, bool append) {
    const std::string dir = folder.empty() ? DefaultLogFolder() : folder;
    if (dir.empty() || !MakeFolders(dir)) return;
    const std::string path = dir + "/Cordwane3DOpenGL.log";
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | (append ? O_APPEND : O_TRUNC), 0600);
    if (fd < 0) return;
    f_ = fdopen(fd, append ? "a" : "w");
    // When fdopen fails, the descriptor still belongs to this code and has to be closed here.
    if (!f_) close(fd);
  }
  ~Log() { Close(); }
  void Close() {
    if (f_) std::fclose(f_);
    // Cleared so that Close may run twice: FailStart closes the log and the destructor calls Close
    // again.
    f_ = nullptr;
  }
  void Write(const char* format, ...) __attribute__((format(printf, 2, 3))) {
    if (!f_) return;
    va_list args;
    va_start(args, format);
    std::vfprintf(f_, format, args);
    va_end(args);
  }
  void Flush() {
    if (f_) std::fflush(f_);
  }
  // Centres the title in 80 columns. "Starting Render Library" has 23 letters, so left is 55 / 2 =
  // 27 and right 28, and with two spaces the line is 80 wide. A title may have at most 78 letters,
  // since a negative count would become a huge string size.
  void Banner(const char* title) {
    const int len = int(std::strlen(title));
    const int left = (78 - len) / 2, right = 78 - len - left;
    Write("%s\n%s %s %s\n%s\n", std::string(80, '*').c_str(), std::string(size_t(left), '*').c_str(), title,
          std::string(size_t(right), '*').c_str(), std::string(80, '*').c_str());
  }

private:
  FILE* f_ = nullptr;
};

const char* GLText(GLenum e) { return reinterpret_cast<const char*>(glGetString(e)); }

} // namespace

// Splits the two registers into fields as they stand, without adding the extended family or model
// to the basic one. For a = 0x306A9 the stepping is 9, the model 10, the family 6 and the extended
// model 3.
void DecodeProcessorSignature(uint32_t a, uint32_t d, tagGLRENDERINFO* c) {
  c->stepping = int32_t(a & 0xF);
  c->model = int32_t((a >> 4) & 0xF);
  c->family = int32_t((a >> 8) & 0xF);
  c->type = int32_t((a >> 12) & 0x3);
  c->extendedModel = int32_t((a >> 16) & 0xF);
  c->extendedFamily = int32_t((a >> 20) & 0xFF);
  c->fpu = int32_t(d & 1u);
  // The flags below keep their bit in place, so a processor with MMX stores 8388608 here and not
  // 1. Test these fields for nonzero, as the log does.
  c->mmx = int32_t(d & (1u << 23));
  c->sse = int32_t(d & (1u << 25));
  c->sse2 = int32_t(d & (1u << 26));
}

namespace {

// Runs with the new context current, because the strings, limits and entry points are asked of it.
// False ends the start-up. The scene's strings and flags are filled in only after the four GL
// strings have been read, so an early failure leaves them unset.
bool CapabilityScan(GLScene* s, Platform* p, Log& log) {
  log.Write("...getting OpenGL version: ");
  const char* version = GLText(GL_VERSION);
  if (!version) {
    log.Write("failed\n");
    return false;
  }
  log.Write("%s\n", version);
  log.Write("...getting OpenGL renderer: ");
  const char* renderer = GLText(GL_RENDERER);
  if (!renderer) {
    log.Write("failed\n");
    return false;
  }
  log.Write("%s\n", renderer);
  log.Write("...getting OpenGL vendor: ");
  const char* vendor = GLText(GL_VENDOR);
  if (!vendor) {
    log.Write("failed\n\n");
    return false;
  }
  log.Write("%s\n\n", vendor);
  log.Banner("Getting Extension List");
  log.Flush();
  const char* ext = GLText(GL_EXTENSIONS);
  if (!ext) {
    log.Write("failed\n");
    log.Flush();
    s->hasExtensions = false;
    return false;
  }
  {
    // Splits the list at spaces into one log line for each name. The length test drops the empty
    // piece that trailing spaces leave.
    const char* at = ext;
    while (*at) {
      while (*at == ' ') ++at;
      const char* end = at;
      while (*end && *end != ' ') ++end;
      if (end > at) log.Write("%.*s\n", int(end - at), at);
      at = end;
    }
  }
  s->glExtensions = ext;
  s->hasExtensions = true;
  s->glVendor = vendor;
  s->glRenderer = renderer;
  s->glVersion = version;
  s->hasMultitexture = std::strstr(ext, "GL_ARB_multitexture") != nullptr;
  s->hasEnvCombine = std::strstr(ext, "GL_EXT_texture_env_combine") != nullptr;
  s->hasCompiledArrays = std::strstr(ext, "GL_EXT_compiled_vertex_array") != nullptr;
  log.Write("\n...checking multitexturing support: %s\n",
            s->hasMultitexture ? "GL_ARB_multitexture available" : "GL_ARB_multitexture not available");
  log.Write("...checking environmental combining support: %s\n",
            s->hasEnvCombine ? "GL_EXT_texture_env_combine available" : "GL_EXT_texture_env_combine not available");
  log.Write("...checking compiled vertex arrays support: %s\n\n",
            s->hasCompiledArrays ? "GL_EXT_compiled_vertex_array available"
                                 : "GL_EXT_compiled_vertex_array not available");
  // The drawing code calls the multitexture and array-lock functions without asking whether they
  // exist, so the start-up ends here if an extension is missing.
  if (!s->hasMultitexture || !s->hasEnvCombine || !s->hasCompiledArrays) {
    log.Write("!!!! One or more required extensions are not supported !!!!\n");
    log.Flush();
    return false;
  }
  GLint value = 0;
  log.Write("\n...determining maximum supported texture size: ");
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &value);
  s->maxTextureSize = value;
  log.Write("%i\n", value);
  log.Write("...determining maximum number of texel units: ");
  // Reset before each query, so that a query GL refuses stores 0 and not the previous answer.
  value = 0;
  glGetIntegerv(GL_MAX_TEXTURE_UNITS_ARB, &value);
  s->maxTextureUnits = value;
  log.Write("%i\n\n", value);
  value = 0;
  glGetIntegerv(GL_MAX_LIGHTS, &value);
  s->maxLights = value;
  s->activeTexture = reinterpret_cast<void (*)(unsigned)>(p->GetProc("glActiveTextureARB"));
  s->clientActiveTexture = reinterpret_cast<void (*)(unsigned)>(p->GetProc("glClientActiveTextureARB"));
  s->lockArrays = reinterpret_cast<void (*)(int, int)>(p->GetProc("glLockArraysEXT"));
  s->unlockArrays = reinterpret_cast<void (*)()>(p->GetProc("glUnlockArraysEXT"));
  // An extension can be listed and its entry point still not be found, so the pointers are checked
  // as well.
  if (!s->activeTexture || !s->clientActiveTexture || !s->lockArrays || !s->unlockArrays) return false;

  log.Banner("Identifying Processor");
  log.Flush();
  tagGLRENDERINFO& c = s->processor;
  unsigned a = 0, b = 0, cx = 0, d = 0;
#if defined(__x86_64__) || defined(__i386__)
  unsigned highest = 0;
  if (__get_cpuid(0, &highest, &b, &cx, &d)) {
    // The twelve letters of the vendor name come in the order EBX, EDX, ECX, which is why d is
    // copied before cx.
    std::memcpy(c.processorVendor, &b, 4);
    std::memcpy(c.processorVendor + 4, &d, 4);
    std::memcpy(c.processorVendor + 8, &cx, 4);
    c.processorVendor[12] = 0;
    if (highest > 0 && __get_cpuid(1, &a, &b, &cx, &d)) DecodeProcessorSignature(a, d, &c);
    // Extended leaves have a maximum of their own; it must lie above 0x80000000 before the next
    // leaf may be asked for.
    unsigned ext = __get_cpuid_max(0x80000000u, nullptr);
    if (ext > 0x80000000u && __get_cpuid(0x80000001u, &a, &b, &cx, &d)) {
      c.amd3DNow = int32_t(d & (1u << 31)) != 0;
      c.amd3DNowExt = int32_t(d & (1u << 30)) != 0;
    }
  }
#endif
  (void)a;
  log.Write(" - Vendor: %s\n - Stepping: %i\n - Model: %i\n - Family: %i\n - Type: %i\n - Extended model: %i\n"
            " - Extended family: %i\n\n",
            c.processorVendor, c.stepping, c.model, c.family, c.type, c.extendedModel, c.extendedFamily);
  log.Banner("Determining Instruction Sets");
  auto yn = [](int32_t v) { return v ? "yes" : "no"; };
  log.Write(" - MMX: %s\n - SSE: %s\n - SSE2: %s\n - FPU: %s\n - 3DNow!: %s\n - 3DNowExt!: %s\n", yn(c.mmx), yn(c.sse),
            yn(c.sse2), yn(c.fpu), yn(c.amd3DNow), yn(c.amd3DNowExt));
  log.Flush();
  return true;
}

// Sets what stays the same for the life of the context. Drawing code that changes any of it has to
// put it back, which it does through the attribute stacks or, for the client arrays, by enabling
// them again.
void SetGLState() {
  const GLfloat specular[4] = {0.1f, 0.1f, 0.1f, 1.0f};
  glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specular);
  // While GL_COLOR_MATERIAL is enabled, glColor sets the diffuse colour alone; DrawFrame sets the
  // ambient part separately for panels and tubes.
  glColorMaterial(GL_FRONT_AND_BACK, GL_DIFFUSE);
  glShadeModel(GL_SMOOTH);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_LINE_SMOOTH);
  glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
  glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
  glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_NORMAL_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glPolygonOffset(1, 1);
}

void RefitView(GLScene* s, Platform* p) {
  int32_t w = 0, h = 0;
  // A size that cannot be read, or is zero, leaves the last good one in renderRect.
  if (p->RenderSize(&w, &h) && w > 0 && h > 0) {
    p->MakeCurrentRender(); // an offscreen surface follows a new size here
    s->renderRect[0] = w;
    s->renderRect[1] = h;
  }
  // At least 1, since h divides below and the viewport should not be empty.
  w = std::max(1, s->renderRect[0]);
  h = std::max(1, s->renderRect[1]);
  glViewport(0, 0, w, h);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  if (s->nearPlane > 0) {
    // Half the height of the near plane. The factor is the tangent of 22.5 degrees, so the view is
    // 45 degrees high whatever the window's shape. With nearPlane 1 and a window of 800 x 600, the
    // top is at 0.414 and the right edge at 0.552.
    const double t = double(s->nearPlane) * 0.41421357;
    glFrustum(-t * w / h, t * w / h, -t, t, s->nearPlane, 100000.0);
  }
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

void RefitMap(GLScene* s, Platform* p) {
  if (!p->HasMap()) return;
  int32_t w = 0, h = 0;
  if (p->MapSize(&w, &h)) {
    s->mapRect[0] = w;
    s->mapRect[1] = h;
  }
  // Before the scene is finalized just the size is stored, and the symbols are left alone.
  if (s->finalized) UpdateAllMapSymbols(s);
}

// ---------------------------------------------------------------- textures and fonts

// A tightly packed copy with rows padded to 4 bytes, of 3 or 4 bytes a pixel.
bool PackedPixels(const tagGLBITMAP& b, std::vector<uint8_t>* out, int* bytes) {
  if (b.bitsPerPixel != 24 && b.bitsPerPixel != 32) return false;
  *bytes = b.bitsPerPixel / 8;
  // Rounds a row up to a multiple of 4 bytes, as the unpack alignment of 4 expects: 5 pixels of 3
  // bytes are 15 bytes and take 16. The source keeps its own stride, so the rows are copied
  // singly.
  const size_t row = (size_t(b.width) * size_t(*bytes) + 3) & ~size_t(3);
  out->assign(row * size_t(b.height), 0);
  for (int y = 0; y < b.height; ++y)
    std::memcpy(out->data() + row * size_t(y), b.bits + size_t(y) * size_t(b.stride), size_t(b.width) * size_t(*bytes));
  return true;
}

// The two-colour copy of a pattern: a set bit (or a bright pixel of a
// 24-bit source) takes the first colour, the rest the second.
bool PatternPixels(const GLTexture& t, std::vector<uint8_t>* out) {
  const tagGLBITMAP& b = t.source;
  const size_t row = (size_t(b.width) * 3 + 3) & ~size_t(3);
  out->assign(row * size_t(b.height), 0);
  uint8_t c1[3], c2[3];
  for (int i = 0; i < 3; ++i) {
    // The copy is uploaded as GL_BGR, so red, the first component, goes into the third byte. A
    // component of 0.5 becomes 127, and values outside 0 to 1 are clamped before the conversion.
    c1[2 - i] = uint8_t(std::clamp(t.colour1[i], 0.0f, 1.0f) * 255);
    c2[2 - i] = uint8_t(std::clamp(t.colour2[i], 0.0f, 1.0f) * 255);
  }
  for (int y = 0; y < b.height; ++y) {
    const uint8_t* src = b.bits + size_t(y) * size_t(b.stride);
    uint8_t* dst = out->data() + row * size_t(y);
    for (int x = 0; x < b.width; ++x) {
      // In a 1-bit source the leftmost pixel is the highest bit: x = 10 is in byte 1 under the
      // mask 0x20. In a 24-bit source one channel of 128 or more makes the pixel bright.
      bool first;
      if (b.bitsPerPixel == 1)
        first = src[x / 8] & (0x80 >> (x % 8));
      else if (b.bitsPerPixel == 24)
        first = src[3 * x] >= 128 || src[3 * x + 1] >= 128 || src[3 * x + 2] >= 128;
      else
        continue; // other depths leave the copy black
      std::memcpy(dst + 3 * x, first ? c1 : c2, 3);
    }
  }
  return true;
}

// Needs the GL context, so ServeQueues calls it on the render thread. On any failure the texture
// keeps a name of 0 if it had none, and DrawPanel then draws the panel untextured.
void MakeTexture(GLScene* s, GLTexture* t) {
  std::vector<uint8_t> copy;
  const uint8_t* pixels = nullptr;
  int bytes = 3;
  bool usable;
  const tagGLBITMAP& b = t->source;
  // A pattern's copy has 3 bytes a pixel whatever the depth of its source, so bytes keeps its
  // starting value here.
  if ((t->flags & GLTEX_PATTERN) && b.bitsPerPixel <= 24) {
    usable = PatternPixels(*t, &copy);
  } else if ((b.bitsPerPixel == 24 || b.bitsPerPixel == 32) &&
             size_t(b.stride) == ((size_t(b.width) * size_t(b.bitsPerPixel / 8) + 3) & ~size_t(3))) {
    // Rows already packed as GL reads them (4-byte aligned): the texture is
    // made from the library's own copy as it is, without another one.
    bytes = b.bitsPerPixel / 8;
    pixels = b.bits;
    usable = true;
  } else {
    usable = PackedPixels(b, &copy, &bytes);
  }
  if (!usable) return;
  if (!pixels) pixels = copy.data();
  const GLenum format = bytes == 4 ? GL_BGRA : GL_BGR;
  const int w = t->source.width, h = t->source.height;
  // Matches the padded rows that each of the three branches above supplies.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  if (t->flags & GLTEX_MIPMAP) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // gluBuild2DMipmaps also accepts sizes that are not powers of two, scaling the image to fit. A
    // nonzero result is an error, and the unused name is given back.
    if (gluBuild2DMipmaps(GL_TEXTURE_2D, GL_RGB5, w, h, format, GL_UNSIGNED_BYTE, pixels) != 0) {
      glDeleteTextures(1, &name);
      return;
    }
    t->name = name;
  } else if (t->flags & GLTEX_PAIR) {
    GLuint names[2] = {0, 0};
    glGenTextures(2, names);
    // Both textures of a pair are uploaded at half brightness: a byte of 200 gives 100 in the
    // first, and its inverse 55 gives about 27 in the second. The scales belong to the context and
    // affect later uploads too, so they return to 1 before the results are looked at.
    glPixelTransferf(GL_RED_SCALE, 0.5f);
    glPixelTransferf(GL_GREEN_SCALE, 0.5f);
    glPixelTransferf(GL_BLUE_SCALE, 0.5f);
    glBindTexture(GL_TEXTURE_2D, names[0]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    const int ok1 = gluBuild2DMipmaps(GL_TEXTURE_2D, GL_RGB8, w, h, format, GL_UNSIGNED_BYTE, pixels);
    // The second texture has inverted colours; they are made in a copy of
    // the pixels, never in the caller's bitmap.
    if (copy.empty()) copy.assign(pixels, pixels + size_t(b.stride) * size_t(h));
    for (uint8_t& v : copy) v = uint8_t(~v);
    glBindTexture(GL_TEXTURE_2D, names[1]);
    const int ok2 = gluBuild2DMipmaps(GL_TEXTURE_2D, GL_RGB8, w, h, format, GL_UNSIGNED_BYTE, copy.data());
    glPixelTransferf(GL_RED_SCALE, 1);
    glPixelTransferf(GL_GREEN_SCALE, 1);
    glPixelTransferf(GL_BLUE_SCALE, 1);
    // The pair is kept whole or not at all; one usable texture alone is deleted too.
    if (ok1 != 0 || ok2 != 0) {
      glDeleteTextures(2, names);
      return;
    }
    t->name = names[0];
    t->secondName = names[1];
  }
  glBindTexture(GL_TEXTURE_2D, 0);
  t->width = w;
  t->height = h;
}

// The texture atlas of a glyph page: 16 × 16 cells, each a pixel larger on
// every side than the page's largest glyph, glyph i in column i % 16 and row
// i / 16. A page without any glyph pixels gets no texture.
void MakePageAtlas(GlyphPage& page) {
  // Set before any work, so that a page without pixels, or one that got no texture name, is not
  // tried again at each drawing.
  page.atlasMade = true;
  int cw = 1, ch = 1;
  bool pixels = false;
  for (const Glyph& g : page.glyphs) {
    // The two extra pixels leave an empty border around each glyph. If the widest glyph has 10
    // pixels, a cell is 12 wide, 16 cells need 192, and the texture becomes 256 wide, the next
    // power of two.
    cw = std::max(cw, g.width + 2);
    ch = std::max(ch, g.height + 2);
    pixels = pixels || (g.width > 0 && g.height > 0);
  }
  int tw = 1, th = 1;
  while (tw < cw * 16) tw *= 2;
  while (th < ch * 16) th *= 2;
  page.cellWidth = cw;
  page.cellHeight = ch;
  page.atlasWidth = tw;
  page.atlasHeight = th;
  if (!pixels) return;
  std::vector<uint8_t> alpha(size_t(tw) * size_t(th), 0);
  // The page must hold 256 glyphs. With cells 12 wide, glyph 35 lies in column 3 and row 2, and
  // its pixels start at x = 3 * 12 + 1 = 37.
  for (int i = 0; i < 256; ++i) {
    const Glyph& g = page.glyphs[size_t(i)];
    const int ox = (i % 16) * cw + 1, oy = (i / 16) * ch + 1;
    // Glyph bits are packed by row, each row filling whole bytes: 10 pixels take 2 bytes, the
    // leftmost pixel in the high bit.
    const int rowBytes = (g.width + 7) / 8;
    for (int y = 0; y < g.height; ++y)
      for (int x = 0; x < g.width; ++x)
        if (g.bits[size_t(y) * size_t(rowBytes) + size_t(x / 8)] & (0x80 >> (x % 8)))
          alpha[size_t(oy + y) * size_t(tw) + size_t(ox + x)] = 255;
  }
  GLuint atlas = 0;
  glGenTextures(1, &atlas);
  if (!atlas) return;
  glBindTexture(GL_TEXTURE_2D, atlas);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Glyphs are drawn one texel to a pixel, so nearest filtering gives each pixel exactly its own
  // texel without blending in a neighbour.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA8, tw, th, 0, GL_ALPHA, GL_UNSIGNED_BYTE, alpha.data());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glBindTexture(GL_TEXTURE_2D, 0);
  page.atlas = atlas;
}

// A font's 256 display lists of page 0, one per character code: each draws
// the glyph as a quad textured from the page's atlas (in pixels, from the
// pen position) and moves the pen on by the glyph's advance.
bool MakeFontLists(GLFont* f) {
  GlyphPage* page0 = nullptr;
  {
    std::lock_guard<std::mutex> lock(f->glyphLock);
    const auto found = f->pages.find(0);
    if (found != f->pages.end()) page0 = &found->second;
  }
  // The lists and the atlas layout count on 256 glyphs, so an absent or partly filled page 0 fails
  // the font.
  if (!page0 || page0->glyphs.size() != 256) return false;
  GlyphPage& page = *page0;
  if (!page.atlasMade) MakePageAtlas(page);
  const GLuint base = glGenLists(256);
  // Without lists the atlas is given up too, and atlasMade is cleared so that a later attempt
  // builds it again. The font's listBase stays unset, which the text code takes as a font it
  // cannot draw.
  if (!base) {
    if (page.atlas) glDeleteTextures(1, &page.atlas);
    page.atlas = 0;
    page.atlasMade = false;
    return false;
  }
  const int cw = page.cellWidth, ch = page.cellHeight, tw = page.atlasWidth, th = page.atlasHeight;
  for (int i = 0; i < 256; ++i) {
    const Glyph& g = page.glyphs[size_t(i)];
    glNewList(base + GLuint(i), GL_COMPILE);
    if (g.width > 0 && g.height > 0) {
      const float ox = float((i % 16) * cw + 1), oy = float((i / 16) * ch + 1);
      // The glyph's own pixels without the border: from ox = 37 at a width of 10 in an atlas 256
      // wide, s runs from 37 / 256 to 47 / 256.
      const float s0 = ox / float(tw), s1 = (ox + float(g.width)) / float(tw);
      const float t0 = oy / float(th), t1 = (oy + float(g.height)) / float(th);
      // The origin is the pen's place inside the glyph's box, so subtracting it puts the box where
      // the glyph belongs relative to the pen.
      const float x0 = -g.xorig, y0 = -g.yorig, x1 = x0 + float(g.width), y1 = y0 + float(g.height);
      glBegin(GL_QUADS);
      glTexCoord2f(s0, t0);
      glVertex2f(x0, y0);
      glTexCoord2f(s1, t0);
      glVertex2f(x1, y0);
      glTexCoord2f(s1, t1);
      glVertex2f(x1, y1);
      glTexCoord2f(s0, t1);
      glVertex2f(x0, y1);
      glEnd();
    }
    // Outside the size test, so that a glyph without pixels, such as a space, still moves the pen.
    // The move stays in the matrix, and lists called in a row set their glyphs side by side.
    glTranslatef(g.advance, 0, 0);
    glEndList();
  }
  f->listBase = base;
  return true;
}

// GL names can be made and deleted only where the context is current, so callers leave their
// requests in the scene and this serves them at the start of a pass. Releases come first, then new
// items.
void ServeQueues(GLScene* s) {
  // Names and lights given up by the caller's deletes.
  if (!s->releasedTextureNames.empty()) {
    glDeleteTextures(GLsizei(s->releasedTextureNames.size()), s->releasedTextureNames.data());
    s->releasedNameCount += s->releasedTextureNames.size();
    s->releasedTextureNames.clear();
  }
  // The count must match the 256 lists that MakeFontLists generates for a font.
  for (uint32_t base : s->releasedFontLists) glDeleteLists(base, 256);
  s->releasedFontLists.clear();
  for (uint32_t list : s->releasedObjectLists) glDeleteLists(list, 1);
  s->releasedObjectLists.clear();
  // Deleting a light in the scene does not switch it off in GL; without this it would go on
  // lighting the frame.
  for (uint32_t id : s->releasedLightIds) glDisable(id);
  s->releasedLightIds.clear();
  // One texture, one light, one font per pass.
  if (GLTexture* t = s->textureQueue) {
    s->textureQueue = t->next;
    t->next = nullptr;
    MakeTexture(s, t);
    // Signalled also when MakeTexture failed, so a waiting caller wakes and has to look at the
    // texture's name for the outcome.
    SetEvent(s, &SceneSync::textureDone);
  }
  auto applyColours = [](GLLight* l) {
    const GLfloat a[4] = {l->ambient[0], l->ambient[1], l->ambient[2], 1};
    const GLfloat d[4] = {l->diffuse[0], l->diffuse[1], l->diffuse[2], 1};
    const GLfloat sp[4] = {l->specular[0], l->specular[1], l->specular[2], 1};
    glLightfv(l->lightId, GL_AMBIENT, a);
    glLightfv(l->lightId, GL_DIFFUSE, d);
    glLightfv(l->lightId, GL_SPECULAR, sp);
    l->coloursChanged = false;
  };
  for (GLLight* l = s->lights; l; l = l->next)
    if (l->coloursChanged) applyColours(l);
  // The light moves from the queue to the end of s->lights, where later colour changes are picked
  // up. Its position is not set here: GL transforms it by the modelview matrix, so DrawFrame does
  // that once the camera is in place.
  if (GLLight* l = s->lightQueue) {
    s->lightQueue = l->next;
    l->next = nullptr;
    applyColours(l);
    glEnable(l->lightId);
    GLLight** tail = &s->lights;
    while (*tail) tail = &(*tail)->next;
    *tail = l;
  }
  if (GLFont* f = s->fontQueue) {
    s->fontQueue = f->next;
    f->next = nullptr;
    // A font joins s->fonts only when its lists exist; otherwise a zero listBase marks the
    // failure. The event is set in both cases, so the caller is not left waiting.
    if (MakeFontLists(f)) {
      GLFont** tail = &s->fonts;
      while (*tail) tail = &(*tail)->next;
      *tail = f;
    } else {
      f->listBase = 0;
    }
    SetEvent(s, &SceneSync::fontDone);
  }
}

// ---------------------------------------------------------------- drawing helpers

struct Frame {
  GLScene* s;
  SceneLook L;
  float minY;
  // Stretches heights about the bottom of the scene, which stays where it is: with minY 100 and a
  // scale of 2, a height of 110 is drawn at 120. Heights handed to GL without a scaled matrix go
  // through here.
  float ScaledHeight(float y) const { return minY + (y - minY) * L.verticalScale; }
};

// The texts of a pass, drawn together at its end (DrawTexts): one setting of
// the state for all of them, instead of one for each. The render thread's
// own list.
struct PendingText {
  float colour[4];
  double x, y, depth; // window pixels (whole) and depth
  std::vector<TextGlyph> glyphs;
};
thread_local std::vector<PendingText> t_texts;
// The scene the render thread draws (its extension entry points).
thread_local GLScene* t_scene = nullptr;

// A text whose pen starts where the point (in the current coordinates)
// lands in the window, moved by (dx, dy) pixels, in the current colour;
// nothing when the point lies outside the view. The text keeps the point's
// depth. The pen starts on a whole pixel, so that every glyph's pixels land
// on pixels of the window (a glyph drawn half a pixel off loses or doubles
// columns). The text is drawn with the others of the pass by DrawTexts.
bool TextAt(GLFont* f, float x, float y, float z, const char* text, float dx, float dy) {
  // Read at each call, so the matrices and viewport must be those of the drawing the text belongs
  // to at this moment.
  GLdouble mv[16], pr[16];
  GLint vp[4];
  glGetDoublev(GL_MODELVIEW_MATRIX, mv);
  glGetDoublev(GL_PROJECTION_MATRIX, pr);
  glGetIntegerv(GL_VIEWPORT, vp);
  double eye[4], clip[4];
  // GL stores matrices by columns, so row r is made of the elements r, 4 + r, 8 + r and 12 + r.
  for (int r = 0; r < 4; ++r) eye[r] = mv[r] * x + mv[4 + r] * y + mv[8 + r] * z + mv[12 + r];
  for (int r = 0; r < 4; ++r) clip[r] = pr[r] * eye[0] + pr[4 + r] * eye[1] + pr[8 + r] * eye[2] + pr[12 + r] * eye[3];
  // A point at or behind the eye has no place in the window, and dividing by its w would mirror it
  // into view. NaN fails the test as well.
  if (!(clip[3] > 0)) return false;
  const double nx = clip[0] / clip[3], ny = clip[1] / clip[3], nz = clip[2] / clip[3];
  if (std::fabs(nx) > 1 || std::fabs(ny) > 1 || std::fabs(nz) > 1) return false;
  // The result tells whether the point is in view, not whether a text was queued; a missing font
  // or empty text still answers true.
  if (!f || !f->listBase || !text || !*text) return true;
  // The viewport's origin is not added, since the viewports set here start at 0, 0. At nx = 0.5 in
  // a window 800 wide, wx is 1.5 / 2 * 800 = 600.
  const double wx = (nx + 1) / 2 * vp[2], wy = (ny + 1) / 2 * vp[3], wz = (nz + 1) / 2;
  PendingText t{{}, std::floor(wx + double(dx)), std::floor(wy + double(dy)), wz, {}};
  TextGlyphs(f, text, &t.glyphs);
  // The text is drawn later, so the colour is saved now. Callers must set glColor before TextAt.
  glGetFloatv(GL_CURRENT_COLOR, t.colour);
  t_texts.push_back(std::move(t));
  return true;
}

// Draws the texts of the pass in window pixels over what is drawn, each at
// its depth, and forgets them. The glyphs are read from their pages'
// atlases as they are, whatever the texture matrix says (the frame
// stretches the panels' patterns by the vertical scale); the atlas of a
// page met for the first time is made here. No GL_TEXTURE_BIT is pushed:
// Mesa copies every unit's texture objects for it; the texture state set
// here is set again by whoever draws with textures. Texture unit 0 is the
// active one.
void DrawTexts() {
  if (t_texts.empty()) return;
  // Atlases are made before the state below is set, because MakePageAtlas binds textures and
  // leaves none bound.
  for (const PendingText& t : t_texts)
    for (const TextGlyph& g : t.glyphs)
      if (!g.page->atlasMade) MakePageAtlas(*g.page);
  GLint vp[4];
  glGetIntegerv(GL_VIEWPORT, vp);
  glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_LIST_BIT | GL_DEPTH_BUFFER_BIT | GL_CURRENT_BIT);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  // With this projection z = -depth comes out as exactly that window depth: a depth of 0.3 gives
  // -0.4 in normalized coordinates, and so 0.3 again. The text is thus hidden by whatever lies in
  // front of its point.
  glOrtho(0, vp[2], 0, vp[3], 0, 1);
  glMatrixMode(GL_TEXTURE);
  glPushMatrix();
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glDisable(GL_LIGHTING);
  glDisable(GL_LINE_STIPPLE);
  glEnable(GL_TEXTURE_2D);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_ALPHA_TEST);
  // Drops the empty part of each quad, which would otherwise write its depth and hide what is
  // drawn behind it later.
  glAlphaFunc(GL_GREATER, 0.5f);
  // Lets a text through at a depth equal to what is already there; the scene's usual GL_LESS would
  // reject it.
  glDepthFunc(GL_LEQUAL);
  // The glyph quads of every text, as the display lists draw them (the quad
  // of a glyph's cell in its page's atlas, the pen moved on by its
  // advance), in one array: a draw for each run of glyphs of one atlas in a
  // text instead of one for each glyph.
  struct Vertex {
    float x, y, z, s, t;
  };
  struct Span {
    GLint first;
    GLsizei count;
    GLuint atlas;
    const float* colour;
  };
  // Kept from one call to the next for their memory, so that a frame with as many texts as the
  // last need not allocate.
  thread_local std::vector<Vertex> quads;
  thread_local std::vector<Span> spans;
  quads.clear();
  spans.clear();
  for (const PendingText& t : t_texts) {
    float pen = float(t.x);
    const float y = float(t.y), z = float(-t.depth);
    for (const TextGlyph& tg : t.glyphs) {
      const Glyph& g = *tg.glyph;
      const GlyphPage& page = *tg.page;
      if (g.width > 0 && g.height > 0 && page.atlas) {
        // Compares the addresses of the colours, not their values, so each text starts a span of
        // its own and a change of atlas starts another. The addresses point into t_texts, which
        // therefore must not change until the spans are drawn.
        if (spans.empty() || spans.back().colour != t.colour || spans.back().atlas != page.atlas)
          spans.push_back({GLint(quads.size()), 0, page.atlas, t.colour});
        const int c = tg.index;
        const float ox = float((c % 16) * page.cellWidth + 1), oy = float((c / 16) * page.cellHeight + 1);
        const float s0 = ox / float(page.atlasWidth), s1 = (ox + float(g.width)) / float(page.atlasWidth);
        const float t0 = oy / float(page.atlasHeight), t1 = (oy + float(g.height)) / float(page.atlasHeight);
        const float x0 = pen - g.xorig, y0 = y - g.yorig, x1 = x0 + float(g.width), y1 = y0 + float(g.height);
        quads.push_back({x0, y0, z, s0, t0});
        quads.push_back({x1, y0, z, s1, t0});
        quads.push_back({x1, y1, z, s1, t1});
        quads.push_back({x0, y1, z, s0, t1});
        spans.back().count += 4;
      }
      // Also for glyphs that add no quad, so that spaces keep their width.
      pen += g.advance;
    }
  }
  // The vertices are already window pixels, so the scene's modelview matrix must not act on them.
  glLoadIdentity();
  glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
  // A coordinate array left enabled on unit 1 would be read by glDrawArrays for these vertices
  // too, through a pointer meant for other geometry.
  if (t_scene && t_scene->clientActiveTexture) {
    t_scene->clientActiveTexture(GL_TEXTURE1_ARB);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    t_scene->clientActiveTexture(GL_TEXTURE0_ARB);
  }
  glDisableClientState(GL_NORMAL_ARRAY);
  glDisableClientState(GL_COLOR_ARRAY);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  // The pointers lead into quads, which is complete by now; adding to it after this could move its
  // memory.
  glVertexPointer(3, GL_FLOAT, sizeof(Vertex), &quads.data()->x);
  glTexCoordPointer(2, GL_FLOAT, sizeof(Vertex), &quads.data()->s);
  GLuint bound = 0;
  for (const Span& span : spans) {
    if (span.atlas != bound) {
      bound = span.atlas;
      glBindTexture(GL_TEXTURE_2D, bound);
    }
    glColor4fv(span.colour);
    glDrawArrays(GL_QUADS, span.first, span.count);
  }
  glPopClientAttrib();
  glPopMatrix();
  glMatrixMode(GL_TEXTURE);
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopAttrib();
  // The texture binding is not among the pushed attributes, so it is cleared by hand and the last
  // atlas does not stay bound.
  glBindTexture(GL_TEXTURE_2D, 0);
  t_texts.clear();
}

// A text of the scene map, drawn at once: the map is painted in order,
// without depth, so what comes later covers it as before.
bool TextNow(GLFont* f, float x, float y, float z, const char* text, float dx, float dy) {
  const bool inView = TextAt(f, x, y, z, text, dx, dy);
  DrawTexts();
  return inView;
}

void DrawBoreholeTexts(const Frame& F, const GLObject* o) {
  const SceneLook& L = F.L;
  const float y = F.ScaledHeight(o->head.position.y);
  const float ax = o->labelAnchor.x, ay = 1.02f * y, az = o->labelAnchor.z;
  int hs = 0;
  if (o->symbolFont && L.boreholeSymbolFont) {
    // Half of the measured width is taken off, which centres the text over the anchor: a symbol 30
    // pixels wide starts 15 to the left.
    int ws = 0;
    MeasureText(L.boreholeSymbolFont, o->symbolText, &ws, &hs);
    glColor3fv(L.boreholeSymbolColour);
    // hs lifts the label above the symbol, so a symbol 14 pixels high puts the label 14 pixels
    // higher. It returns to 0 when the symbol is out of view.
    if (!TextAt(L.boreholeSymbolFont, ax, ay, az, o->symbolText, -float(ws) / 2, 0)) hs = 0;
  }
  if (o->hasLabel && o->labelFont && L.boreholeFont) {
    int wl = 0, hl = 0;
    MeasureText(L.boreholeFont, o->label.c_str(), &wl, &hl);
    glColor3fv(L.boreholeFontColour);
    TextAt(L.boreholeFont, ax, ay, az, o->label.c_str(), -float(wl) / 2, float(hs));
  }
}

// Compiles the object's faces into its display list for the texture
// coordinate sets that the key names (bit 0 unit 0, bit 1 unit 1); the
// arrays are read once here instead of at every frame.
void CompileFaces(GLScene* s, GLObject* o, int32_t key, void (*draw)(const GLObject*)) {
  // The key tells which coordinate sets are compiled in, and a panel that gains or loses a texture
  // is compiled again into the same list. It does not cover the vertices: code that changes those
  // has to invalidate the list itself.
  if (o->geometryList && o->geometryKey == key) return;
  if (!o->geometryList) o->geometryList = glGenLists(1);
  if (!o->geometryList) return;
  // Client array state is not recorded in a display list, so it is set up and restored around the
  // compilation.
  glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_NORMAL_ARRAY);
  glVertexPointer(3, GL_FLOAT, 0, o->positions.data());
  glNormalPointer(GL_FLOAT, 0, o->normals.data());
  for (int unit = 0; unit < 2; ++unit) {
    s->clientActiveTexture(GL_TEXTURE0_ARB + unit);
    const std::vector<float>& coords = unit == 0 ? o->texCoords : o->groupTexCoords;
    // Each vertex needs two coordinates. A shorter array would be read past its end, so the set is
    // left out unless its size matches.
    if ((key & (1 << unit)) && coords.size() == size_t(o->vertexCount) * 2) {
      glEnableClientState(GL_TEXTURE_COORD_ARRAY);
      glTexCoordPointer(2, GL_FLOAT, 0, coords.data());
    } else {
      glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    }
  }
  s->clientActiveTexture(GL_TEXTURE0_ARB);
  s->lockArrays(0, o->vertexCount);
  glNewList(o->geometryList, GL_COMPILE);
  draw(o);
  glEndList();
  s->unlockArrays();
  glPopClientAttrib();
  o->geometryKey = key;
}

// The faces of a panel as one list of triangles: every fan, strip and
// triangle list of the tessellation taken apart into the triangles the
// renderer itself makes of it, each with its corners in the order it draws
// them (the last corner of a strip's or fan's triangle is its newest
// vertex). One draw for the whole panel instead of one for each primitive:
// a software renderer pays for every draw, the pixels are the same.
void DrawPrimitives(const GLObject* o) {
  std::vector<GLuint> corners;
  GLuint start = 0;
  // Element 0 holds the number of primitives and elements 1 onward their vertex counts, while the
  // types start at element 0. That is why primitive k has its type at k - 1.
  const int count = o->primitiveCounts.empty() ? 0 : o->primitiveCounts[0];
  for (int k = 1; k <= count; ++k) {
    const GLuint n = GLuint(std::max(0, o->primitiveCounts[size_t(k)]));
    const auto triangle = [&](GLuint a, GLuint b, GLuint c) {
      corners.push_back(start + a);
      corners.push_back(start + b);
      corners.push_back(start + c);
    };
    switch (o->primitiveTypes[size_t(k - 1)]) {
    case GL_TRIANGLES:
      for (GLuint i = 0; i + 2 < n; i += 3) triangle(i, i + 1, i + 2);
      break;
    case GL_TRIANGLE_STRIP:
      // Swaps the first two corners of each odd triangle, so that all of them face the same way as
      // in the strip: i = 2 gives 0, 1, 2 and i = 3 gives 2, 1, 3.
      for (GLuint i = 2; i < n; ++i) triangle(i + (i & 1) - 2, i - (i & 1) - 1, i);
      break;
    case GL_TRIANGLE_FAN:
      for (GLuint i = 2; i < n; ++i) triangle(0, i - 1, i);
      break;
    default:
      // Any other kind is drawn as it is, after the triangles so far.
      if (!corners.empty()) glDrawElements(GL_TRIANGLES, GLsizei(corners.size()), GL_UNSIGNED_INT, corners.data());
      // The triangles so far have just been drawn; left in place, they would be drawn again with
      // the next batch.
      corners.clear();
      glDrawArrays(o->primitiveTypes[size_t(k - 1)], GLint(start), GLsizei(n));
      break;
    }
    // The vertices of the primitives lie one after another, so this also runs for a primitive too
    // short to give a triangle.
    start += n;
  }
  if (!corners.empty()) glDrawElements(GL_TRIANGLES, GLsizei(corners.size()), GL_UNSIGNED_INT, corners.data());
}

void CompileOutline(GLScene* s, GLObject* o) {
  // Compiled once. While outlineList is set the contours are not looked at again, so changed
  // contours need the list released first.
  if (o->outlineList || o->contourVertices.empty()) return;
  o->outlineList = glGenLists(1);
  if (!o->outlineList) return;
  glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
  glEnableClientState(GL_VERTEX_ARRAY);
  glDisableClientState(GL_NORMAL_ARRAY);
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  glVertexPointer(3, GL_FLOAT, 0, o->contourVertices.data());
  s->lockArrays(0, GLsizei(o->contourVertices.size() / 3));
  // Every contour's closed run of edges, each edge from the point before to
  // the point after as the loop goes, all in one draw of lines (the edges
  // of a loop are drawn one by one anyway, in this order).
  std::vector<GLuint> ends;
  GLuint at = 0;
  for (int k = 1; k <= o->contourSizes[0]; ++k) {
    const GLuint n = GLuint(std::max(0, o->contourSizes[size_t(k)]));
    // For n = 4 the edges are 0-1, 1-2, 2-3 and 3-0, the remainder closing the loop. A contour of
    // fewer than two points adds no edge, but its points are still counted in at.
    for (GLuint i = 0; n >= 2 && i < n; ++i) {
      ends.push_back(at + i);
      ends.push_back(at + (i + 1) % n);
    }
    at += n;
  }
  glNewList(o->outlineList, GL_COMPILE);
  if (!ends.empty()) glDrawElements(GL_LINES, GLsizei(ends.size()), GL_UNSIGNED_INT, ends.data());
  glEndList();
  s->unlockArrays();
  glPopClientAttrib();
}

void DrawPanel(const Frame& F, GLObject* o) {
  GLScene* s = F.s;
  const SceneLook& L = F.L;
  // A texture still waiting in the queue has no GL name yet; the panel is drawn without it until
  // it has one, and the key then changes.
  const bool textured = o->texture && o->texture->name;
  const bool grouped = o->groupTexture && o->groupTexture->name &&
                       o->groupTexCoords.size() == size_t(o->vertexCount) * 2 && s->maxTextureUnits > 1;
  // Compiled ahead of the pushes, so the list is recorded before this panel's matrix and
  // attributes are set.
  CompileFaces(s, o, (textured ? 1 : 0) | (grouped ? 2 : 0), DrawPrimitives);
  if (L.polygonLineWidth != 0) CompileOutline(s, o);
  glPushMatrix();
  glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT | GL_POLYGON_BIT | GL_COLOR_BUFFER_BIT | GL_LIGHTING_BIT);
  // The calls act on a vertex in reverse: it is scaled, moved to the panel's position and then
  // turned about the world's vertical axis. The position itself is thus turned by the heading as
  // well.
  glRotatef(o->heading, 0, 1, 0);
  glTranslatef(o->head.position.x, F.ScaledHeight(o->head.position.y), o->head.position.z);
  // Together with the scaled position this stretches the whole panel about minY. With minY 100, a
  // scale of 2 and a position of 110, a vertex 5 higher is drawn at 120 + 10 = 130, which is also
  // ScaledHeight(115).
  glScalef(1, L.verticalScale, 1);
  if (L.lightingOn) {
    glEnable(GL_LIGHTING);
    glEnable(GL_COLOR_MATERIAL);
  }
  // White, so that a texture shows in its own colours when it is multiplied with the lit surface.
  glColor3f(1, 1, 1);
  if (textured) {
    s->activeTexture(GL_TEXTURE0_ARB);
    glBindTexture(GL_TEXTURE_2D, o->texture->name);
    glEnable(GL_TEXTURE_2D);
  }
  if (grouped) {
    s->activeTexture(GL_TEXTURE1_ARB);
    glBindTexture(GL_TEXTURE_2D, o->groupTexture->name);
    glEnable(GL_TEXTURE_2D);
  }
  // The vertical scale changes the length of the normals, which would change the brightness of the
  // lighting.
  glEnable(GL_NORMALIZE);
  glPolygonOffset(1, 1);
  // Pushes the faces slightly away from the eye, so that the outline drawn in the same plane
  // passes the depth test.
  glEnable(GL_POLYGON_OFFSET_FILL);
  if (o->geometryList) glCallList(o->geometryList);
  glDisable(GL_POLYGON_OFFSET_FILL);
  // Unit 0 comes last on purpose: it stays the active unit, as the code after this expects.
  for (GLenum unit : {GL_TEXTURE1_ARB, GL_TEXTURE0_ARB}) {
    s->activeTexture(unit);
    glDisable(GL_TEXTURE_2D);
  }
  if (L.polygonLineWidth != 0 && o->outlineList) {
    glColor3fv(L.polygonLineColour);
    glLineWidth(float(L.polygonLineWidth));
    glEnable(GL_BLEND);
    glDisable(GL_LIGHTING);
    glCallList(o->outlineList);
  }
  glPopAttrib();
  glPopMatrix();
}

void DrawStrips(const GLObject* o) {
  // The strips follow each other in the vertex arrays, each stripLength + 2 vertices long: with a
  // stripLength of 10, strip 2 starts at vertex 24.
  for (int i = 0; i < o->segmentCount; ++i) glDrawArrays(GL_TRIANGLE_STRIP, i * (o->stripLength + 2), o->stripLength + 2);
}

// The tubes from the first one on, as long as they come: their faces (and
// wire outlines) with one setting of the state for all, then their texts.
GLObject* DrawCylinders(const Frame& F, GLObject* first) {
  GLScene* s = F.s;
  const SceneLook& L = F.L;
  // Finds the end of the run of kind 4 objects. It is returned so the caller can go on from there,
  // and it equals first when the run is empty.
  GLObject* end = first;
  while (end && end->kind == 4) end = end->next;
  // Used once for the outlines and once for the faces, so both get the same transform. The list is
  // compiled on first use, and a tube that got no list is passed over.
  auto eachTube = [&](auto&& draw) {
    for (GLObject* o = first; o != end; o = o->next) {
      if (!o->visible) continue;
      CompileFaces(s, o, 0, DrawStrips);
      if (!o->geometryList) continue;
      const Vec3 p = o->head.position;
      glPushMatrix();
      glTranslatef(p.x, F.ScaledHeight(p.y), p.z);
      glScalef(L.cylinderScale, L.verticalScale, L.cylinderScale);
      draw(o);
      glPopMatrix();
    }
  };
  glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT | GL_POLYGON_BIT | GL_LIGHTING_BIT);
  if (L.showOutlines) {
    const float w = float(L.cylinderLineWidth);
    glDisable(GL_LIGHTING);
    glDisable(GL_COLOR_MATERIAL);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pulls the lines toward the eye, by 1.5 for a width of 2, so that the faces drawn after them
    // do not cover them.
    glPolygonOffset(-(w - 0.5f), -(w - 0.5f));
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    // GL refuses a line width of 0, so the width is at least 1.
    glLineWidth(std::max(w, 1.0f));
    glColor3fv(L.cylinderLineColour);
    eachTube([](GLObject* o) { glCallList(o->geometryList); });
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glDisable(GL_POLYGON_OFFSET_FILL);
  }
  glEnable(GL_LIGHTING);
  glEnable(GL_COLOR_MATERIAL);
  glEnable(GL_NORMALIZE);
  glColor3fv(L.cylinderColour);
  eachTube([](GLObject* o) { glCallList(o->geometryList); });
  glDisable(GL_LIGHTING);
  glDisable(GL_COLOR_MATERIAL);
  for (GLObject* o = first; o != end; o = o->next)
    if (o->visible) DrawBoreholeTexts(F, o);
  glPopAttrib();
  return end;
}

void DrawGroupLabels(const Frame& F, const GLGroup* g) {
  const SceneLook& L = F.L;
  // Position 1 puts the name at the top ends of the section and 2 at the bottom ends; other values
  // draw nothing.
  if (g->pathCount == 0 || !L.xsecFont || (L.xsecLabelPos != 1 && L.xsecLabelPos != 2)) return;
  int w = 0, h = 0;
  MeasureText(L.xsecFont, g->name.c_str(), &w, &h);
  glColor3fv(L.xsecFontColour);
  const bool top = L.xsecLabelPos == 1;
  const float y0 = top ? 1.01f * F.ScaledHeight(g->startTop) : 0.99f * F.ScaledHeight(g->startBottom);
  const float y1 = top ? 1.01f * F.ScaledHeight(g->endTop) : 0.99f * F.ScaledHeight(g->endBottom);
  // startPoint and endPoint are points in plan, so their y goes in as the world's z.
  TextAt(L.xsecFont, g->startPoint.x, y0, g->startPoint.y, g->name.c_str(), -float(w) / 2, 0);
  TextAt(L.xsecFont, g->endPoint.x, y1, g->endPoint.y, g->name.c_str(), -float(w) / 2, 0);
}

struct GridRect {
  // Measured from the grid's snapped origin and not in world coordinates; add snappedOrigin to get
  // back to the world.
  float x0, x1, z0, z1;
};

bool ComputeGridRect(const GLScene* s, const GLGrid* g, GridRect* r) {
  const float L = g->labelSpacing, h = g->expansion / 2;
  // The spacing divides the grid into steps, so zero, negative, infinite and NaN spacings give no
  // grid.
  if (!(L > 0) || !std::isfinite(L)) return false;
  const Vec3 o = s->origin;
  const Vec2 sn = g->snappedOrigin;
  // Goes half the expanded extent to each side and then outward by steps of the spacing. With an
  // origin of 100, an extent of 50, an expansion of 1.2 and a snapped origin of 95, the low side
  // starts from 100 - 30 - 95 = -25.
  r->x0 = StepBelow(o.x - h * s->extentX - sn.x, L);
  r->x1 = StepAbove(o.x + h * s->extentX - sn.x, L);
  r->z0 = StepBelow(o.z - h * s->extentZ - sn.y, L);
  r->z1 = StepAbove(o.z + h * s->extentZ - sn.y, L);
  return std::isfinite(r->x0) && std::isfinite(r->x1) && std::isfinite(r->z0) && std::isfinite(r->z1);
}

void DrawGrid3D(const Frame& F) {
  GLScene* s = F.s;
  GLGrid* g = s->sceneGrid;
  GridRect r;
  if (!ComputeGridRect(s, g, &r)) return;
  const float L = g->labelSpacing, l = g->lineSpacing, M = g->majorTick, m = g->minorTick;
  const Vec2 sn = g->snappedOrigin;
  // The plane is drawn at a height rounded to the major tick when there is a usable one, so that
  // it meets a tick of the post.
  const float e = (M > 0 && std::isfinite(M)) ? RoundToStep(g->origin.y, M) : g->origin.y;
  glPushMatrix();
  glPushAttrib(GL_LIST_BIT | GL_ENABLE_BIT | GL_LINE_BIT | GL_CURRENT_BIT);
  // The attribute stack does not cover client state, so this array is enabled again by hand at the
  // end.
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  // From here to the matching pop, coordinates are relative to the snapped origin and the drawn
  // height; labels add sn back to show world values.
  glTranslatef(sn.x, F.ScaledHeight(e), sn.y);
  glColor3fv(g->labelColour);
  glDisable(GL_LINE_SMOOTH);
  glLineWidth(3);
  char text[20];
  if (g->show[0]) {
    glBegin(GL_LINE_LOOP);
    glVertex3f(r.x0, 0, r.z1);
    glVertex3f(r.x1, 0, r.z1);
    glVertex3f(r.x1, 0, r.z0);
    glVertex3f(r.x0, 0, r.z0);
    glEnd();
    glLineWidth(1);
    glLineStipple(1, 0xAAAA);
    glEnable(GL_LINE_STIPPLE);
    // The border is already drawn, so the lines leave out both ends: a width of 100 at a spacing
    // of 20 gives 5 steps and lines at 20, 40, 60 and 80.
    const int nx = StepCount(r.x1 - r.x0, l), nz = StepCount(r.z1 - r.z0, l);
    glBegin(GL_LINES);
    for (int i = 1; i < nx; ++i) {
      glVertex3f(r.x0 + float(i) * l, 0, r.z0);
      glVertex3f(r.x0 + float(i) * l, 0, r.z1);
    }
    for (int j = 1; j < nz; ++j) {
      glVertex3f(r.x0, 0, r.z0 + float(j) * l);
      glVertex3f(r.x1, 0, r.z0 + float(j) * l);
    }
    glEnd();
    glDisable(GL_LINE_STIPPLE);
  }
  glLineWidth(2);
  // The order is fixed by the posts' corner numbers: 0 and 1 on the high z side, 2 and 3 on the
  // low, each pair from low x to high x. The mask below keeps a number inside the array.
  const Vec2 corners[4] = {{r.x0, r.z1}, {r.x1, r.z1}, {r.x0, r.z0}, {r.x1, r.z0}};
  for (GLGridPost* post : g->posts) {
    if (!post) continue;
    // The corners move with the grid's expansion and origin, so the posts are put in place at each
    // frame, in world coordinates, and their map symbols follow.
    post->head.position.x = corners[post->corner & 3].x + sn.x;
    post->head.position.z = corners[post->corner & 3].y + sn.y;
    UpdateMapSymbol(s, &post->head);
  }
  const bool drawLabels = g->font && g->font->listBase;
  if (g->show[0]) {
    const float W = r.x1 - r.x0, D = r.z1 - r.z0;
    const int mx = StepCount(W, L), mz = StepCount(D, L);
    // On a side that shows labels the lines run past the border by a small share of the grid's
    // size: 3 per cent of a depth of 200 is 6. Elsewhere they stop at the border.
    const float oNearX = g->show[1] ? 0.03f * D : 0, oFarX = g->show[2] ? 0.03f * D : 0;
    const float oNearZ = g->show[3] ? 0.02f * W : 0, oFarZ = g->show[4] ? 0.02f * W : 0;
    glBegin(GL_LINES);
    for (int i = 0; i <= mx; ++i) {
      const float x = r.x0 + float(i) * L;
      glVertex3f(x, 0, r.z0 - oNearX);
      glVertex3f(x, 0, r.z1 + oFarX);
    }
    for (int j = 0; j <= mz; ++j) {
      const float z = r.z0 + float(j) * L;
      glVertex3f(r.x0 - oNearZ, 0, z);
      glVertex3f(r.x1 + oFarZ, 0, z);
    }
    glEnd();
    if (drawLabels) {
      for (int i = 0; i <= mx; ++i) {
        const float x = r.x0 + float(i) * L;
        FormatNumber(text, sizeof text, x + sn.x, g->unitsText.c_str());
        if (g->show[1]) TextAt(g->font, x, 0, r.z0 - 0.05f * D, text, 0, 0);
        if (g->show[2]) TextAt(g->font, x, 0, r.z1 + 0.05f * D, text, 0, 0);
      }
      for (int j = 0; j <= mz; ++j) {
        const float z = r.z0 + float(j) * L;
        FormatNumber(text, sizeof text, z + sn.y, g->unitsText.c_str());
        // The last label on this side is left out while the post is shown.
        if (g->show[3] && !(j == mz && g->show[5])) TextAt(g->font, r.x0 - 0.03f * W, 0, z, text, 0, 0);
        if (g->show[4]) TextAt(g->font, r.x1 + 0.03f * W, 0, z, text, 0, 0);
      }
    }
  }
  glPopMatrix();
  // The post is drawn in world coordinates, so the grid's translation is dropped first. This push
  // is matched by the pop at the end of the function.
  glPushMatrix();
  if (g->show[5] && g->activePost && M > 0 && m > 0) {
    // The post spans the scene's height, widened to major ticks. The lines below widen it further
    // when the grid plane lies outside that span, so the post reaches the plane.
    float lo = StepBelow(BoxMin(s->boundBox, 1), M), hi = StepAbove(BoxMax(s->boundBox, 1), M);
    if (e < lo)
      lo = e;
    else if (e > hi)
      hi = e;
    const int n = StepCount(hi - lo, M), k = StepCount(hi - lo, m);
    // A negative count from StepCount draws no post; the loops below would otherwise have no
    // usable limit.
    if (n >= 0 && k >= 0) {
      const Vec3 P = g->activePost->head.position;
      // A post keeps its tick directions in fields that a camera uses otherwise: view holds the
      // major tick's vector and up the minor one's.
      const Vec3 T = g->activePost->head.view, t = g->activePost->head.up;
      glBegin(GL_LINES);
      glVertex3f(P.x, F.ScaledHeight(lo), P.z);
      glVertex3f(P.x, F.ScaledHeight(hi), P.z);
      glEnd();
      glBegin(GL_LINES);
      for (int i = 0; i <= n; ++i) {
        const float Y = F.ScaledHeight(lo + float(i) * M);
        glVertex3f(P.x, Y, P.z);
        glVertex3f(P.x + T.x, Y, P.z + T.z);
      }
      glEnd();
      if (g->show[6] && drawLabels)
        for (int i = 0; i <= n; ++i) {
          const float v = lo + float(i) * M, Y = F.ScaledHeight(v);
          FormatNumber(text, sizeof text, v, g->unitsText.c_str());
          int tw = 0, ht = 0;
          MeasureText(g->font, text, &tw, &ht);
          TextAt(g->font, P.x + 1.5f * T.x, Y - float(ht) * F.L.verticalScale, P.z + 1.5f * T.z, text, 0, 0);
        }
      glLineWidth(1);
      glBegin(GL_LINES);
      for (int j = 0; j <= k; ++j) {
        const float Y = F.ScaledHeight(lo + float(j) * m);
        glVertex3f(P.x, Y, P.z);
        glVertex3f(P.x + t.x, Y, P.z + t.z);
      }
      glEnd();
    }
  }
  glPopAttrib();
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glPopMatrix();
}

} // namespace

CameraEye EyeOf(const GLCamera& cam, float drawnHeight) {
  const Vec3 p = cam.head.position;
  Vec3 f{cam.head.view.x - p.x, 0, cam.head.view.z - p.z};
  const float d = std::sqrt(Dot3(f, f));
  // A view point straight above or below the camera gives no direction in plan, so the camera then
  // looks along negative z.
  if (!(d > 0) || !std::isfinite(d)) f = {0, 0, -1};
  f = Normalize3(f);
  // The horizontal axis to the right of the view, about which the tilt turns: looking along
  // negative z gives 1, 0, 0.
  const Vec3 side = Normalize3({-f.z, 0, f.x});
  // The tilt turns the view in the picture as drawn, whatever the vertical
  // scale, and swings the eye about the point it looks at: the point at the
  // view point's plan distance, at the camera's own height. At tilt 0 the
  // eye is the camera's position and looks level toward the view point.
  const Vec3 t = RotateAboutAxis(side, f, cam.tilt);
  const float r = (d > 0 && std::isfinite(d)) ? d : 0.0f;
  const Vec3 pivot{p.x + r * f.x, drawnHeight, p.z + r * f.z};
  Vec3 up = cam.head.up;
  if (!(std::sqrt(Dot3(up, up)) > 0)) up = {0, 1, 0};
  CameraEye e;
  // Steps back from the pivot along the tilted direction by the plan distance. At tilt 0 and 100
  // units from the view point, this ends exactly at the camera.
  e.eye = {pivot.x - r * t.x, pivot.y - r * t.y, pivot.z - r * t.z};
  // With r = 0 the eye is the pivot itself, and gluLookAt needs two different points, so the
  // target is put one step ahead.
  e.target = r > 0 ? pivot : Vec3{pivot.x + t.x, pivot.y + t.y, pivot.z + t.z};
  // Turned by the same tilt as the view, so that the two do not come to lie in one line.
  e.up = RotateAboutAxis(side, up, cam.tilt);
  return e;
}

namespace {

void DrawFrame(const Frame& F) {
  GLScene* s = F.s;
  const SceneLook& L = F.L;
  GLCamera* cam = s->activeCamera;
  glClearColor(L.clearColour[0], L.clearColour[1], L.clearColour[2], 0.5f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  // Each texture unit has its own matrix stack, so both are pushed here and popped at the end.
  // Scaling unit 0 by the vertical scale offsets the stretching of the panels in their texture
  // coordinates.
  for (GLenum unit : {GL_TEXTURE0_ARB, GL_TEXTURE1_ARB}) {
    s->activeTexture(unit);
    glMatrixMode(GL_TEXTURE);
    glPushMatrix();
    glScalef(1, unit == GL_TEXTURE0_ARB ? L.verticalScale : 1, 1);
  }
  s->activeTexture(GL_TEXTURE0_ARB);
  glMatrixMode(GL_MODELVIEW);
  if (cam) {
    const CameraEye eye = EyeOf(*cam, F.ScaledHeight(cam->head.position.y));
    gluLookAt(eye.eye.x, eye.eye.y, eye.eye.z, eye.target.x, eye.target.y, eye.target.z, eye.up.x, eye.up.y,
              eye.up.z);
  }
  // GL transforms a light's position by the modelview matrix of the moment, so this has to follow
  // gluLookAt and be repeated as the camera moves. The fourth component of 1 makes it a light at a
  // point.
  for (GLLight* l = s->lights; l; l = l->next) {
    const GLfloat pos[4] = {l->head.position.x, l->head.position.y, l->head.position.z, 1};
    glLightfv(l->lightId, GL_POSITION, pos);
  }
  const GLfloat ambientPanel[4] = {0.3f, 0.3f, 0.3f, 1}, ambientTube[4] = {0.1f, 0.1f, 0.1f, 1};
  glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambientPanel);
  // Relies on the order of the list: kind 1 objects first, then kind 4. An object out of that
  // order ends the run and is not drawn.
  GLObject* o = s->objects;
  for (; o && o->kind == 1; o = o->next)
    if (o->visible) DrawPanel(F, o);
  glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambientTube);
  GLObject* firstTube = o;
  o = DrawCylinders(F, o);
  // Each tube's dotted line down to the grid plane, all in one go.
  if (s->sceneGrid && s->sceneGrid->show[0] && firstTube) {
    glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT | GL_CURRENT_BIT);
    glDisable(GL_LIGHTING);
    glColor3fv(L.cylinderColour);
    glLineWidth(2);
    glLineStipple(1, 0x0FF0);
    glEnable(GL_LINE_STIPPLE);
    glBegin(GL_LINES);
    const float gridY = F.ScaledHeight(s->sceneGrid->origin.y);
    // Walks the same run as DrawCylinders. The line goes from the drawn height of the tube's
    // position to the drawn height of the grid's origin.
    for (GLObject* t = firstTube; t && t->kind == 4; t = t->next) {
      if (!t->visible) continue;
      const Vec3 p = t->head.position;
      glVertex3f(p.x, F.ScaledHeight(p.y), p.z);
      glVertex3f(p.x, gridY, p.z);
    }
    glEnd();
    glPopAttrib();
  }
  if (L.xsecLabelPos != 0)
    for (GLGroup* g = s->groups; g; g = g->next)
      if (g->labelFont) DrawGroupLabels(F, g);
  if (s->sceneGrid) DrawGrid3D(F);
  // After the rest of the frame, since the texts were collected along the way and are tested
  // against the finished depth. It must come before the texture matrices are popped only in so far
  // as unit 0 is active here.
  DrawTexts();
  for (GLenum unit : {GL_TEXTURE0_ARB, GL_TEXTURE1_ARB}) {
    s->activeTexture(unit);
    glMatrixMode(GL_TEXTURE);
    glPopMatrix();
  }
  s->activeTexture(GL_TEXTURE0_ARB);
  glMatrixMode(GL_MODELVIEW);
}

// ---------------------------------------------------------------- map window

Vec2 SymbolCentre(const GLEntity* e) {
  // Depends on the corner order upper left, upper right, lower left, lower right: 0 and 1 give the
  // middle across, 1 and 3 the middle in height.
  return {(e->mapSymbol[0].x + e->mapSymbol[1].x) / 2, (e->mapSymbol[1].y + e->mapSymbol[3].y) / 2};
}

void DrawMapGrid(GLScene* s) {
  GLGrid* g = s->sceneGrid;
  GridRect r;
  if (!ComputeGridRect(s, g, &r)) return;
  const Vec2 sn = g->snappedOrigin;
  // Factors from world units to the map's -1 to 1: at a zoom of 1 and an inverse extent of 0.02, a
  // point 25 units from the scene's origin lies at 0.5.
  const float kx = s->mapZoom * s->invExtentX, kz = s->mapZoom * s->invExtentZ;
  const float left = (r.x0 + sn.x - s->origin.x) * kx, right = (r.x1 + sn.x - s->origin.x) * kx;
  const float low = (r.z0 + sn.y - s->origin.z) * kz, high = (r.z1 + sn.y - s->origin.z) * kz;
  const float W = r.x1 - r.x0, D = r.z1 - r.z0, L = g->labelSpacing, l = g->lineSpacing;
  glPushAttrib(GL_LINE_BIT | GL_LIST_BIT | GL_ENABLE_BIT | GL_CURRENT_BIT);
  glColor3f(0, 0, 0);
  glDisable(GL_LINE_SMOOTH);
  glLineWidth(2);
  glBegin(GL_LINE_LOOP);
  glVertex2f(left, low);
  glVertex2f(right, low);
  glVertex2f(right, high);
  glVertex2f(left, high);
  glEnd();
  glLineWidth(1);
  glLineStipple(1, 0xAAAA);
  glEnable(GL_LINE_STIPPLE);
  // Run twice: stippled at the line spacing, then solid and wider at the label spacing, so that
  // the second covers the first where they meet.
  auto lines = [&](float step) {
    const int nx = StepCount(W, step), nz = StepCount(D, step);
    glBegin(GL_LINES);
    for (int i = 1; i < nx; ++i) {
      glVertex2f(left + float(i) * step * kx, low);
      glVertex2f(left + float(i) * step * kx, high);
    }
    for (int j = 1; j < nz; ++j) {
      glVertex2f(left, low + float(j) * step * kz);
      glVertex2f(right, low + float(j) * step * kz);
    }
    glEnd();
  };
  lines(l);
  glDisable(GL_LINE_STIPPLE);
  glLineWidth(2);
  lines(L);
  if (g->font && g->font->listBase) {
    char text[20];
    const int mx = StepCount(W, L), mz = StepCount(D, L);
    const int halfW = s->mapRect[0] / 2, halfH = s->mapRect[1] / 2;
    // The pixel from which the next label may start. A label 40 wide centred at 100 ends at 120
    // and sets it to 125; one of the same size at 140 would start at 120 and is skipped. Starting
    // at 0 also skips a label cut off by the window's edge.
    int last = 0;
    for (int i = 0; i <= mx; ++i) {
      const float x = left + float(i) * L * kx;
      // Turns a map coordinate into a pixel: -0.5 in a map 400 wide is 0.5 * 200 = 100.
      const int px = int((x + 1) * float(halfW));
      FormatNumber(text, sizeof text, r.x0 + sn.x + float(i) * L, nullptr);
      int w = 0, h = 0;
      MeasureText(g->font, text, &w, &h);
      if (text[0] && px - w / 2 > last) {
        TextNow(g->font, x, low, 0, text, -float(w) / 2, -float(h));
        last = px + w / 2 + 5;
      }
    }
    last = 0;
    for (int j = 0; j <= mz; ++j) {
      const float y = low + float(j) * L * kz;
      const int py = int((y + 1) * float(halfH));
      FormatNumber(text, sizeof text, r.z0 + sn.y + float(j) * L, nullptr);
      int w = 0, h = 0;
      MeasureText(g->font, text, &w, &h);
      if (text[0] && py - h / 2 > last) {
        TextNow(g->font, left, y, 0, text, -float(w), 0);
        last = py + h / 2 + 5;
      }
    }
  }
  glPopAttrib();
}

void DrawMapContents(GLScene* s) {
  glPushAttrib(GL_LIST_BIT | GL_ENABLE_BIT | GL_POINT_BIT | GL_LINE_BIT | GL_CURRENT_BIT);
  glPushMatrix();
  glLoadIdentity();
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  glDisableClientState(GL_NORMAL_ARRAY);
  if (s->sceneGrid) DrawMapGrid(s);
  glEnable(GL_BLEND);
  glEnable(GL_POINT_SMOOTH);
  // There is no depth test in the map, so the order of this list decides what covers what.
  for (GLEntity* e : s->entities) {
    switch (e->type) {
    case kEntityObject: {
      // The cast from the entity back to its object works because head is the object's first part;
      // the slider case below relies on the same.
      auto* o = reinterpret_cast<GLObject*>(e);
      if (o->kind == 1) {
        // The outline has one point more than it has segments, two numbers each: 4 segments need
        // 10. An outline not yet filled in is passed over.
        if (o->mapOutlinePoints.size() < size_t(o->segmentCount + 1) * 2) break;
        glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT);
        glEnable(GL_LINE_STIPPLE);
        // A pattern of 0 would draw nothing, so it stands for a solid line.
        glLineStipple(1, s->outlineStipple ? s->outlineStipple : 0xFFFF);
        glColor3fv(s->outlineColour);
        glLineWidth(float(std::max<uint32_t>(s->outlineWidth, 1)));
        glBegin(GL_LINE_STRIP);
        for (int i = 0; i <= o->segmentCount; ++i)
          glVertex2f(o->mapOutlinePoints[size_t(i) * 2], o->mapOutlinePoints[size_t(i) * 2 + 1]);
        glEnd();
        glPopAttrib();
      } else {
        glPointSize(5);
        if (o->hasLabel && s->mapFont && s->mapFont->listBase) {
          int w = 0, h = 0;
          MeasureText(s->mapFont, o->label.c_str(), &w, &h);
          glColor3f(0, 0, 0);
          TextNow(s->mapFont, e->mapSymbol[0].x, e->mapSymbol[0].y, 0, o->label.c_str(), 0, float(h));
        }
        const Vec2 c = SymbolCentre(e);
        if (e->selected)
          glColor3f(1, 0, 0);
        else
          glColor3f(0, 0, 1);
        glBegin(GL_POINTS);
        glVertex2f(c.x, c.y);
        glEnd();
      }
      break;
    }
    case kEntityLight: {
      const Vec2 c = SymbolCentre(e);
      glColor3f(0, 1, 1);
      glBegin(GL_POINTS);
      glVertex2f(c.x, c.y);
      glEnd();
      break;
    }
    case kEntityCamera: {
      glPointSize(10);
      const Vec2 c = SymbolCentre(e);
      if (e->selected)
        glColor3f(1, 0, 0);
      else if (e == &s->activeCamera->head)
        glColor3f(0, 0, 1);
      else
        glColor3f(0, 0, 0);
      glBegin(GL_POINTS);
      glVertex2f(c.x, c.y);
      glEnd();
      const Vec2 S{(e->mapSymbol[0].x + e->mapSymbol[1].x) / 2, (e->mapSymbol[0].y + e->mapSymbol[2].y) / 2};
      const Vec2 T{(e->view.x - s->origin.x) * s->invExtentX, (e->view.z - s->origin.z) * s->invExtentZ};
      glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT);
      glColor3f(0, 0, 0);
      glEnable(GL_LINE_STIPPLE);
      glLineStipple(1, 0xCCCC);
      glDisable(GL_LINE_SMOOTH);
      glLineWidth(2);
      glBegin(GL_LINES);
      glVertex2f(S.x, S.y);
      glVertex2f(T.x, T.y);
      glEnd();
      const float len = std::hypot(S.x - T.x, S.y - T.y);
      // The length divides below, so no arrowhead is drawn when both ends coincide.
      if (len > 0) {
        // A vector 0.05 long from the tip back along the line. Turning it 30 degrees to each side
        // gives the other two corners: for a line coming from the right they lie 0.043 to the
        // right of the tip and 0.025 above and below.
        const Vec2 d{(S.x - T.x) * 0.05f / len, (S.y - T.y) * 0.05f / len};
        glBegin(GL_TRIANGLES);
        glVertex2f(T.x, T.y);
        glVertex2f(T.x + 0.8660254f * d.x + 0.5f * d.y, T.y - 0.5f * d.x + 0.8660254f * d.y);
        glVertex2f(T.x + 0.8660254f * d.x - 0.5f * d.y, T.y + 0.5f * d.x + 0.8660254f * d.y);
        glEnd();
      }
      glPopAttrib();
      break;
    }
    case kEntitySlider: {
      auto* sl = reinterpret_cast<GLSlider*>(e);
      glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT);
      glDisable(GL_LINE_STIPPLE);
      glLineWidth(1);
      glColor3f(0, 0, 0);
      glBegin(GL_LINES);
      glVertex2f(sl->trackStart.x, sl->trackStart.y);
      glVertex2f(sl->trackEnd.x, sl->trackEnd.y);
      glEnd();
      // Caption and value are drawn together or not at all, so both fonts must have their lists.
      if (s->mapFont && s->mapLabelFont && s->mapFont->listBase && s->mapLabelFont->listBase) {
        TextNow(s->mapLabelFont, sl->captionPoint.x, sl->captionPoint.y, 0, sl->captionText.c_str(),
               float(sl->captionOffset[0]), float(sl->captionOffset[1]));
        TextNow(s->mapFont, sl->valuePoint.x, sl->valuePoint.y, 0, sl->valueText, float(sl->valueOffset[0]),
               float(sl->valueOffset[1]));
      }
      if (e->selected)
        glColor3f(1, 0, 0);
      else
        glColor3f(0, 0, 0);
      glBegin(GL_TRIANGLES);
      for (const Vec2& k : sl->knob) glVertex2f(k.x, k.y);
      glEnd();
      glPopAttrib();
      break;
    }
    case kEntityPost: {
      // Posts are painted without blending and so keep their own colour over anything beneath. It
      // is enabled again for the entities after them.
      glDisable(GL_BLEND);
      glPointSize(10);
      const Vec2 c = SymbolCentre(e);
      if (s->sceneGrid && e == &s->sceneGrid->activePost->head)
        glColor3f(1, 0, 0);
      else
        glColor3f(0, 0, 0);
      glBegin(GL_POINTS);
      glVertex2f(c.x, c.y);
      glEnd();
      glEnable(GL_BLEND);
      break;
    }
    default: break;
    }
  }
  // Client arrays are outside the attribute stack; the 3D drawing expects these two to be enabled.
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glEnableClientState(GL_NORMAL_ARRAY);
  glPopMatrix();
  glPopAttrib();
}

void MapPass(GLScene* s, Platform* p, const SceneLook& L) {
  // Both windows share the context, and so its matrices. The 3D view's projection is saved before
  // the switch and restored after it, since RefitView sets it only on request.
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  if (p->MakeCurrentMap()) {
    glClearColor(L.clearColour[0], L.clearColour[1], L.clearColour[2], 0.5f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT | GL_LIGHTING_BIT | GL_DEPTH_BUFFER_BIT |
                 GL_VIEWPORT_BIT | GL_LINE_BIT | GL_POINT_BIT | GL_LIST_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    // Multiplies each colour with what is already there: on white a colour shows as it is, and
    // black stays black.
    glBlendFunc(GL_DST_COLOR, GL_ZERO);
    glViewport(0, 0, std::max(1, s->mapRect[0]), std::max(1, s->mapRect[1]));
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glColor3f(1, 0, 0);
    DrawMapContents(s);
    glPopAttrib();
    // Read before the swap, because the back buffer's contents are undefined afterwards.
    if (s->mapReadback) {
      const int32_t w = std::max(1, s->mapRect[0]), h = std::max(1, s->mapRect[1]);
      // Rows are padded to 4 bytes to match the pack alignment below: a width of 5 takes 16 bytes.
      s->mapReadback->assign(size_t((w * 3 + 3) & ~3) * size_t(h), 0);
      glPixelStorei(GL_PACK_ALIGNMENT, 4);
      glReadPixels(0, 0, w, h, GL_BGR, GL_UNSIGNED_BYTE, s->mapReadback->data());
    }
    p->SwapMap();
  }
  // Outside the test, so that the next pass finds the render surface current even if the map could
  // not be used.
  p->MakeCurrentRender();
  glViewport(0, 0, std::max(1, s->renderRect[0]), std::max(1, s->renderRect[1]));
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
}

void ReadBitmap(GLScene* s) {
  // The window and the caller's bitmap may differ in size, so just the part they share is read;
  // the rest of the bitmap keeps its contents.
  const int32_t w = std::min(s->renderRect[0], s->bitmapWidth), h = std::min(s->renderRect[1], s->bitmapHeight);
  if (w > 0 && h > 0 && s->bitmapBits) {
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // Rows of the target are bitmapWidth apart even when fewer pixels are read. It returns to 0
    // afterwards because other reads count on rows as long as their width.
    glPixelStorei(GL_PACK_ROW_LENGTH, s->bitmapWidth);
    glReadPixels(0, 0, w, h, GL_BGR, GL_UNSIGNED_BYTE, s->bitmapBits);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    s->bitmapReadWidth = w;
    s->bitmapReadHeight = h;
  }
  // Cleared and signalled even when nothing could be read, so the waiting caller is released.
  s->bitmapRequest = 0;
  SetEvent(s, &SceneSync::bitmapDone);
}

void FailStart(GLScene* s, Log& log, int code, int line) {
  log.Close();
  // Code 0 marks the start as failed without recording an error or setting startError.
  if (code) {
    RecordError("render_thread", "RenderProc", line, code);
    s->startError = code;
  }
  s->threadFailed = 1;
}

} // namespace

// Gives a fingerprint of the values that callers can change directly, without a call that sets
// sync.changed. RenderProc compares it with the one from the last pass to decide whether to draw.
uint64_t LiveValues(GLScene* s) {
  uint64_t h = 1469598103934665603ull; // FNV-1a over the bytes of the values
  auto mix = [&h](const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
  };
  for (const GLCamera* c = s->cameras; c; c = c->next) {
    // Fields are hashed singly and not as whole structures, whose list pointers and padding would
    // make the result change for no visible reason.
    mix(&c->head.position, sizeof c->head.position);
    mix(&c->head.view, sizeof c->head.view);
    mix(&c->head.up, sizeof c->head.up);
    mix(&c->tilt, sizeof c->tilt);
  }
  for (const GLLight* l = s->lights; l; l = l->next) {
    mix(&l->head.position, sizeof l->head.position);
    mix(l->ambient, sizeof l->ambient);
    mix(l->diffuse, sizeof l->diffuse);
    mix(l->specular, sizeof l->specular);
  }
  for (const GLGrid* g = s->grids; g; g = g->next) {
    mix(&g->origin, sizeof g->origin);
    mix(&g->expansion, sizeof g->expansion);
  }
  float cylinderScale;
  {
    // RenderProc calls this while holding sync.m, so the order of the locks is sync.m, then
    // valueLock. Taking them the other way round elsewhere could block both threads.
    std::lock_guard<std::mutex> lock(s->valueLock);
    cylinderScale = s->look.cylinderScale;
  }
  mix(&cylinderScale, sizeof cylinderScale);
  return h;
}

// Runs the whole life of a scene's context on one thread: start-up, the loop of passes and the
// shut-down. The start-up is a chain in which each step needs the one before, and ok is set at its
// end alone, so any failure leads to one common exit.
void RenderProc(GLScene* s) {
  Platform* p = nullptr;
  bool ok = false;
  {
    // The scope closes the start-up log before the loop begins; the shut-down opens it again to
    // append.
    Log log(s->logFolder, false);
    log.Banner("Starting Render Library");
    log.Write("Initializing OpenGL subsystem\n\n");
    log.Flush();
    PixelFormatInfo pf;
    p = CreatePlatform(s->renderWindow, s->mapWindow);
    if (!p) {
      FailStart(s, log, 0, __LINE__);
    } else if (!p->RenderSize(&s->renderRect[0], &s->renderRect[1])) {
      FailStart(s, log, 0, __LINE__);
    } else {
      log.Write("...choosing an appropriate pixel format: ");
      if (!p->ChooseFormat(&pf)) {
        log.Write("failed\n");
        FailStart(s, log, 513, __LINE__);
      } else {
        log.Write("success (%i)\n\n", pf.number);
        log.Banner("Pixel Format Descriptor");
        log.Write(" - Size: %i\n - Version: %i\n - Flags: %i\n - Pixel type: %i\n - Colour bits: %i\n - Depth bits: %i\n"
                  " - Layer type: %i\n\n",
                  pf.size, pf.version, pf.flags, pf.pixelType, pf.colourBits, pf.depthBits, pf.layerType);
        log.Flush();
        log.Write("...setting the pixel format: ");
        bool set = false;
        // A format that cannot be set is tried up to ten times before the start-up fails.
        for (int i = 0; i < 10 && !set; ++i) set = p->SetFormat();
        if (!set) {
          log.Write("failed\n");
          FailStart(s, log, 512, __LINE__);
        } else {
          log.Write("success\n...generating an OpenGL rendering context: ");
          log.Flush();
          if (!p->CreateContext()) {
            log.Write("failed\n");
            FailStart(s, log, 512, __LINE__);
          } else if (!p->MakeCurrentRender()) {
            log.Write("failed\n");
            FailStart(s, log, 512, __LINE__);
          } else {
            log.Write("success\n\n");
            log.Flush();
            log.Banner("Scanning Hardware Capabilities");
            log.Flush();
            if (!CapabilityScan(s, p, log)) {
              log.Write("...OpengGL initialization failed.\nTerminated.\n");
              FailStart(s, log, 512, __LINE__);
            } else {
              log.Flush();
              SetGLState();
              log.Write("\n...updating scene elements.\n");
              log.Flush();
              RefitView(s, p);
              RefitMap(s, p);
              s->threadFailed = 0;
              log.Write("...synchronizing rendering thread.\n");
              log.Flush();
              log.Write("...entering the render loop\n");
              ok = true;
            }
          }
        }
      }
    }
  }
  if (!ok) {
    delete p;
    {
      std::lock_guard<std::mutex> lock(s->sync.m);
      // Started is set along with ended, so a caller waiting for the start wakes up and finds
      // threadFailed set.
      s->sync.ended = true;
      s->sync.started = true;
    }
    s->sync.cv.notify_all();
    return;
  }
  SetEvent(s, &SceneSync::started);
  const float minYFallback = 0;
  bool drawHeld = false; // the pass draws nothing into the windows
  while (true) {
    {
      // A pass is drawn only when something asked for one: a change under a
      // hold, a setter, a refit, a request, or a value written behind the
      // library's back (looked at every kIdleWatchMs while idle).
      std::unique_lock<std::mutex> lock(s->sync.m);
      for (;;) {
        // Wakes early for a stop, or for a change with no hold in force. Otherwise it times out,
        // and the lines below look for values changed without notice.
        s->sync.cv.wait_for(lock, std::chrono::milliseconds(kIdleWatchMs),
                            [s] { return s->sync.stop || (s->sync.holds == 0 && s->sync.changed); });
        // A stop gets through even during a hold, while a pass must not begin until the last hold
        // is gone.
        if (s->sync.stop || s->sync.holds != 0) {
          if (s->sync.stop) break;
          continue;
        }
        if (s->sync.changed || LiveValues(s) != s->drawnLiveValues) break;
      }
      if (s->sync.stop) break;
      // Set under the same lock that showed no holds, so others can tell from inPass that the
      // scene is in use.
      s->sync.inPass = true;
      // Cleared before the drawing and not after it, so that a change made meanwhile is kept and
      // leads to another pass.
      s->sync.changed = false;
      drawHeld = s->sync.drawHolds != 0;
      s->drawnLiveValues = LiveValues(s);
    }
    t_scene = s;
    Frame F{s, {}, 0};
    {
      std::lock_guard<std::mutex> lock(s->valueLock);
      // The pass works on its own copy of the look, so setters may go on changing the scene's. The
      // requests are cleared in the scene but remain in the copy, which is what the refits below
      // test.
      F.L = s->look;
      s->look.refitViewRequest = 0;
      s->look.refitMapRequest = 0;
    }
    // The queues and refits are served ahead of the frame, so a frame drawn
    // for an off-screen copy shows every change made before the request.
    ServeQueues(s);
    if (F.L.refitViewRequest) RefitView(s, p);
    if (F.L.refitMapRequest) RefitMap(s, p);
    const float minY = BoxMin(s->boundBox, 1);
    // A minimum still at kFloatMax means that nothing has widened the box yet, so heights are then
    // scaled about 0.
    F.minY = (minY == kFloatMax) ? minYFallback : minY;
    // A held pass still draws the frame a bitmap request asks for (into the
    // back buffer, which it does not show).
    if (drawHeld && !s->bitmapRequest) {
      // Nothing is drawn.
    } else if (s->finalized) {
      DrawFrame(F);
      ++s->frameCount;
    } else {
      // A scene still being built has no place for its camera yet: its
      // window shows the background until the scene is finished, and the
      // caller's calls do not wait for frames nobody can use.
      glClearColor(F.L.clearColour[0], F.L.clearColour[1], F.L.clearColour[2], 0.5f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // Comes before the swap, after which the back buffer need not hold the frame any more.
    if (s->bitmapRequest) ReadBitmap(s);
    if (!drawHeld) p->SwapRender();
    if (F.L.showMap && p->HasMap() && s->finalized && !drawHeld) MapPass(s, p, F.L);
    ++s->passCount;
    {
      std::lock_guard<std::mutex> lock(s->sync.m);
      s->sync.inPass = false;
      // The queues give one item a pass: what is left asks for the next one.
      if (s->textureQueue || s->lightQueue || s->fontQueue) s->sync.changed = true;
      // A colour changed after ServeQueues had passed the light is still marked, and would
      // otherwise wait for some other change.
      for (GLLight* l = s->lights; l; l = l->next)
        if (l->coloursChanged) s->sync.changed = true;
    }
    // Wakes those who wait for the pass to end, after the lock is released so that they can take
    // it at once.
    s->sync.cv.notify_all();
  }
  // Shut-down: the display lists and textures go with the context.
  Log log(s->logFolder, true);
  log.Write("...exiting the render loop.\n...deleting font list: ");
  log.Flush();
  log.Write("success\n");
  log.Flush();
  // The context must not be current on any thread when it is destroyed, and this thread is the one
  // that holds it.
  p->ReleaseCurrent();
  log.Write("...deleting render context: ");
  log.Flush();
  delete p;
  log.Write("%s", "success\n");
  log.Flush();
  log.Write("...signalling termination: Terminated.\n");
  log.Close();
  {
    std::lock_guard<std::mutex> lock(s->sync.m);
    // Set last, after the platform is gone, so that a caller who waits for it may then release the
    // windows and the scene.
    s->sync.ended = true;
  }
  s->sync.cv.notify_all();
}

} // namespace render
