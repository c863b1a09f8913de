/*
 * Makes, holds and deletes the rendering scene of one view, and derives the fonts and line pattern
 * it starts with. Creation first drops any scene still held, asks the library for a new one, then
 * adds fonts and the first light, draws one tiny frame and sets the map fonts. The scene and
 * symbol font pointers are set and cleared together, and the destructor deletes whatever has not
 * been handed over through Release.
 */
#include "FenceScene.h"

#include "GLColor.h"
#include "GLLogFont.h"

namespace {

LOGFONTA PlainFont(const QString& face, int weight, int height) {
  LOGFONTA f;
  f.lfHeight = height;
  f.lfWeight = weight;
  f.lfOutPrecision = 4;  // true-type
  f.lfQuality = 4;       // antialiased
  SetLogFontFaceName(f, face);
  return f;
}

// MulDiv: a * b / c rounded to the nearest integer.
int MulDiv(int a, int b, int c) {
  // Keeps the division below from a zero divisor; -1 is the answer Windows' MulDiv gives too.
  if (c == 0) return -1;
  // The product is taken in 64 bits, so two large ints do not overflow. Halves round away from
  // zero: 3 * 1 / 2 gives 2.
  const long long p = static_cast<long long>(a) * b;
  const long long q = (p >= 0) == (c > 0) ? (2 * p + c) / (2 * static_cast<long long>(c))
                                          : (2 * p - c) / (2 * static_cast<long long>(c));
  return static_cast<int>(q);
}

} // namespace

FenceScene::~FenceScene() { DeleteScene(); }

std::uint16_t FenceScene::LineStipple(int style) {
  switch (style) {
  case psSolid: return 0xFFFF;
  case psDash: return 0x0FF0;
  case psDot: return 0x3333;
  case psDashDot: return 0xFF18;
  case psDashDotDot: return 0xFCCC;
  case psClear: return 0x0000;
  default: return 0xFFFF;
  }
}

bool FenceScene::GetUnitsString(int unit, QString& text) {
  static const char* const names[] = {"mm", "in", "m", "ft", "cm"};
  // The bounds follow the five names above; a new unit needs both changed.
  if (unit < 0 || unit > 4) {
    text.clear();
    return false;
  }
  text = QLatin1String(names[unit]);
  return true;
}

// A name of 32 or more characters is replaced by Arial, not cut. With the defaults, 8 * 0.8 is cut
// to 6 points, and 96 * 6 / 72 gives a height of -8; negative means character height without
// internal leading.
LOGFONTA FenceScene::MapFont(const FenceSceneSettings& settings) {
  const QString face = settings.FenceFontName.size() < 32 ? settings.FenceFontName : QStringLiteral("Arial");
  const int points = static_cast<int>(settings.FenceFontSize * 0.8);
  return PlainFont(face.isEmpty() ? QStringLiteral("Arial") : face, 400, -MulDiv(settings.PixelsPerInchY, points, 72));
}

// Expects the height as stored, not one already converted: 0 gives -32, and any other value is
// doubled with its sign turned, so 10 gives -20.
LOGFONTA FenceScene::SymbolFontRecord(int storedHeight) {
  return PlainFont(QStringLiteral("Vorn Symbols"), 700, storedHeight == 0 ? -32 : -2 * storedHeight);
}

bool FenceScene::Create3DScene(const tagGLWINDOW* renderWindow, const tagGLWINDOW* mapWindow,
                               const FenceSceneSettings& settings, tagDisplayOptions& options) {
  DeleteScene();
  tagGLSCENEINFO info{};
  info.renderWindow = renderWindow;
  info.mapWindow = mapWindow;
  const GLColor line = GLColor::FromColor(settings.FenceLinePen.Color);
  info.outlineColour[0] = line.Red;
  info.outlineColour[1] = line.Green;
  info.outlineColour[2] = line.Blue;
  info.outlineStipple = LineStipple(settings.FenceLinePen.Style);
  // A negative width would become a huge number in the unsigned field, so it counts as 0.
  info.outlineWidth = static_cast<std::uint32_t>(settings.FenceLinePen.Width < 0 ? 0 : settings.FenceLinePen.Width);
  info.logFolder = nullptr;
  scene_ = CreateSceneEx(&info);
  // Leaving here keeps the display options untouched, as the symbol font record is written only
  // below.
  if (!scene_) return false;

  light_ = tagGLLIGHTINFO{{1, 0, 2}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}};
  options.BoreholeSymbolFont = SymbolFontRecord(options.BoreholeSymbolFont.lfHeight);
  LOGFONTA mapFont = MapFont(settings);
  GetRenderSubsystemInfo(scene_, &renderInfo_);

  const tagGLLOGFONT mapRequest = GLLogFont(mapFont, 1.0);
  GLFont* map = CreateGLFont(scene_, &mapRequest);
  const tagGLLOGFONT symbolRequest = GLLogFont(options.BoreholeSymbolFont, 1.0);
  symbolFont_ = CreateGLFont(scene_, &symbolRequest);
  // The map request is already made, so this bold weight reaches the label font only.
  mapFont.lfWeight = 700;
  const tagGLLOGFONT labelRequest = GLLogFont(mapFont, 1.0);
  GLFont* mapLabel = CreateGLFont(scene_, &labelRequest);
  CreateGLLight(scene_, &light_);
  // The library takes a new light into the scene on its next frame. One
  // frame is drawn now, so that from here on the scene lists this light
  // as its first one (the stored view state is loaded into it).
  tagGLBITMAPINFO frame{};
  frame.width.i = 1;
  frame.height.i = 1;
  // Only the drawing matters; the one-pixel bitmap is given back at once.
  if (tagGLBITMAP* drawn = RenderGLBitmap(scene_, nullptr, &frame)) DeleteGLBitmap(drawn);
  SetGLMapFont(scene_, map);
  SetGLMapLabelFont(scene_, mapLabel);
  return true;
}

bool FenceScene::DeleteScene() {
  if (!scene_) return false;
  // When the library declines, both pointers stay, so the scene is still held and deletion can be
  // tried again.
  if (!::DeleteScene(scene_)) return false;
  scene_ = nullptr;
  symbolFont_ = nullptr;
  return true;
}

GLScene* FenceScene::Release() {
  GLScene* scene = scene_;
  // Without this the destructor would delete a scene that now belongs to the caller.
  scene_ = nullptr;
  symbolFont_ = nullptr;
  return scene;
}
