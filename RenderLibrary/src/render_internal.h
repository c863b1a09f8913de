// Records and helpers shared by the units of the rendering library.
#pragma once

#include "render.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace render {

constexpr float kFloatMax = 3.4028235e38f;
constexpr int kCylinderSides = 30;

struct Vec3 {
  float x = 0, y = 0, z = 0;
};
struct Vec2 {
  float x = 0, y = 0;
};

// Vector and rounding helpers (float maths shared by drawing and building).
Vec3 Normalize3(Vec3 v);
Vec3 Cross3(Vec3 a, Vec3 b);
float Dot3(Vec3 a, Vec3 b);
Vec3 RotateAboutAxis(Vec3 axis, Vec3 v, float degrees);
Vec3 RotateAboutY(Vec3 v, float radians);
float RoundToStep(float v, float s);
float StepBelow(float v, float s);
float StepAbove(float v, float s);
float Larger(float a, float b);
// Number of whole steps of s in the span, or -1 when the step cannot be
// walked (s not above 0, not finite, or more than kMaxSteps steps).
constexpr int kMaxSteps = 10000;
int StepCount(float span, float s);

// Error recording: "line:unit:function:text" into the process-wide buffer
// and code + 0x20000000 into the calling thread's last-error value.
void RecordError(const char* unit, const char* function, int line, int code);
const char* ErrorText(int code);
// Sets only the calling thread's last-error value (code + 0x20000000).
void SetThreadError(int code);
#define RENDER_ERROR(unit, code) ::render::RecordError(unit, __func__, __LINE__, code)
// The checks at the head of an export: when the condition holds, the code is
// recorded and the export returns the result.
#define RENDER_REFUSE_IF(cond, unit, code, result)                                                                     \
  do {                                                                                                                 \
    if (cond) {                                                                                                        \
      RENDER_ERROR(unit, code);                                                                                        \
      return result;                                                                                                   \
    }                                                                                                                  \
  } while (0)
#define RENDER_CHECK_SCENE(unit) RENDER_REFUSE_IF(!::render::IsLiveScene(s), unit, 260, 0)

// A glyph of a font, pre-rendered with FreeType: one-bit rows bottom-up,
// one byte aligned, as the bitmap display lists take them.
struct Glyph {
  int width = 0, height = 0;
  float xorig = 0, yorig = 0, advance = 0;
  std::vector<uint8_t> bits;
};

// The glyphs of 256 consecutive character codes of a font, a page: page n
// holds the codes n × 256 to n × 256 + 255. The glyphs are rendered when the
// page is made and do not change afterwards; the atlas, the texture the
// texts are drawn from (16 × 16 cells), is made and read by the render
// thread only.
struct GlyphPage {
  std::vector<Glyph> glyphs; // 256
  bool atlasMade = false;    // the render thread has made (or tried) the atlas
  uint32_t atlas = 0;        // 0: no glyph of the page has pixels, or no texture
  int cellWidth = 1, cellHeight = 1;   // a glyph's cell in the atlas
  int atlasWidth = 1, atlasHeight = 1; // pixels of the atlas
};

// The FreeType face a font renders its pages from (render_font).
struct FontFace;

struct GLFontRec;

// The entity header of every object, light, camera, slider and grid post.
enum EntityType : uint8_t { kEntityObject = 0, kEntityLight = 1, kEntityCamera = 2, kEntitySlider = 3, kEntityPost = 4 };

} // namespace render

struct GLEntity {
  render::Vec3 position;
  render::Vec3 view;
  render::Vec3 up;
  render::Vec3 centre;
  uint8_t type = 0;
  render::Vec2 mapSymbol[4]; // top-left, top-right, bottom-left, bottom-right
  int32_t selected = 0;
  int32_t movable = 0;
};

struct GLFont {
  uint32_t listBase = 0; // the display lists of the codes 0 to 255 (page 0)
  tagGLLOGFONT logFont{};
  int ascent = 0, descent = 0; // pixels
  // The glyph pages by page number. Page 0 (the codes 0 to 255, Latin-1) is
  // made before the font is queued, any other when a text first holds one
  // of its characters: by the render thread drawing it, or by the caller's
  // thread measuring a slider's texts. Pages are added and looked up under
  // glyphLock; a page stays where it is once made.
  std::mutex glyphLock;
  std::map<uint32_t, render::GlyphPage> pages;
  std::shared_ptr<render::FontFace> face;
  GLFont* next = nullptr;
};

struct GLTexture {
  uint32_t name = 0;
  uint32_t secondName = 0;
  int32_t width = 0, height = 0;
  tagGLBITMAP source{};               // private copy of the caller's pixels
  std::vector<uint8_t> sourceBits;
  float colour1[3]{}, colour2[3]{};
  int32_t flags = 0;
  int32_t useCount = 0;
  GLTexture* next = nullptr;
};

struct GLObject {
  GLEntity head;
  GLObject* next = nullptr;
  // cylinders
  int32_t stripLength = 0;
  int32_t segmentCount = 0;
  // panel polygons
  std::vector<int32_t> primitiveCounts; // [0] = number of primitives
  std::vector<uint32_t> primitiveTypes;
  std::vector<int32_t> segmentVertexCounts;
  std::vector<float> segmentQuads; // 12 floats per segment
  std::vector<float> segmentLengths;
  std::vector<int32_t> contourSizes; // [0] = number of contours
  std::vector<float> contourVertices;
  std::vector<float> mapOutlinePoints;
  float alongMin = 0, alongMax = 0, topY = 0, bottomY = 0;
  GLTexture* texture = nullptr;
  GLTexture* groupTexture = nullptr;
  GLFont* labelFont = nullptr;
  GLFont* symbolFont = nullptr;
  int32_t symbolChar = 0;
  char symbolText[3]{}; // the symbol character as UTF-8
  int32_t vertexCount = 0;
  std::vector<float> positions, normals, texCoords, groupTexCoords;
  float heading = 0;
  int32_t visible = 1;
  int32_t highlighted = 0;
  std::string label;
  bool hasLabel = false;
  render::Vec3 labelAnchor;
  int32_t kind = 0; // 1 panel polygon, 4 cylinder
  int32_t groupIndex = -1;
  // Display lists of the geometry, made by the render thread on first use:
  // the faces (made for the texture coordinate sets in geometryKey) and the
  // outlines.
  uint32_t geometryList = 0;
  int32_t geometryKey = -1;
  uint32_t outlineList = 0;
};

struct GLGroup {
  std::vector<GLObject*> members;
  uint32_t pathCount = 0;
  render::Vec2 startPoint, endPoint;
  float startTop = -render::kFloatMax, endTop = -render::kFloatMax;
  float startBottom = render::kFloatMax, endBottom = render::kFloatMax;
  float bottom = render::kFloatMax;
  float alongMin = render::kFloatMax, alongMax = -render::kFloatMax;
  float topY = -render::kFloatMax, bottomY = render::kFloatMax;
  float width = 0, height = 0;
  GLFont* labelFont = nullptr;
  float labelColour[3]{};
  std::string name;
  GLGroup* next = nullptr;
};

struct GLLight {
  GLEntity head;
  GLLight* next = nullptr;
  uint32_t lightId = 0;
  float ambient[3]{}, diffuse[3]{}, specular[3]{};
  bool coloursChanged = false; // the render thread applies them again
};

struct GLCamera {
  GLEntity head; // position, view point, up
  GLCamera* next = nullptr;
  render::Vec3 pitchAxis;
  float tilt = 0;
};

struct GLGridPost {
  GLEntity head; // majorTick in view, minorTick in up
  uint8_t corner = 0;
};

struct GLGrid {
  render::Vec3 origin;
  float lineSpacing = 0, labelSpacing = 0, minorTick = 0, majorTick = 0;
  uint8_t show[7]{};
  render::Vec2 snappedOrigin;
  GLGridPost* posts[4]{};
  GLGridPost* activePost = nullptr;
  float expansion = 1.0f;
  std::string unitsText;
  GLFont* font = nullptr;
  float labelColour[3]{};
  GLGrid* next = nullptr;
};

struct GLSlider {
  GLEntity head;
  float minimum = 0, maximum = 0, step = 0, length = 0;
  float* value = nullptr;
  int32_t flags = 0;
  uint8_t orientation = 0, flip = 0;
  render::Vec2 nominal;
  render::Vec2 start, end, trackStart, trackEnd;
  float trackLength = 0;
  render::Vec2 captionPoint, valuePoint;
  render::Vec2 knob[3];
  std::string captionText, unitsText;
  char valueText[80]{};
  int32_t valueTextLength = 0;
  int32_t captionSize[2]{}, valueSize[2]{};
  int32_t captionOffset[2]{}, valueOffset[2]{};
  GLSlider* next = nullptr;
};

namespace render {

class Platform; // the GL context and surfaces of one scene (render thread)

// Values that the frame reads once per pass. The setters write them under
// the scene's value lock; the render thread copies them under the same lock
// at the start of every pass.
struct SceneLook {
  float clearColour[3] = {1, 1, 1};
  float cylinderColour[3] = {1, 1, 1};
  float cylinderLineColour[3]{};
  uint32_t cylinderLineWidth = 0;
  float polygonLineColour[3]{};
  uint32_t polygonLineWidth = 0;
  float boreholeFontColour[3]{}, boreholeSymbolColour[3]{};
  GLFont* boreholeFont = nullptr;
  GLFont* boreholeSymbolFont = nullptr;
  float xsecFontColour[3]{};
  GLFont* xsecFont = nullptr;
  int32_t xsecLabelPos = 0;
  float verticalScale = 0;
  float cylinderScale = 1.0f;
  int32_t showOutlines = 0;
  int32_t lightingOn = 0;
  int32_t showMap = 0;
  int32_t polygonMode = 0;
  int32_t refitViewRequest = 0;
  int32_t refitMapRequest = 0;
};

struct CameraView {
  Vec3 position, view, up;
  float tilt = 0;
};

// Hold, event and stop state of one scene's render thread.
struct SceneSync {
  std::mutex m;
  std::condition_variable cv;
  int holds = 0;      // nested holds of every kind
  std::vector<std::thread::id> pauseOwners; // threads of the holds taken through PauseGLScene
  bool inPass = false;
  bool stop = false;
  bool ended = false;   // the thread has left its loop (or never entered it)
  bool started = false; // the start-up event
  bool textureDone = false, fontDone = false, bitmapDone = false;
  // Something the frame shows has changed since the last pass began: the
  // thread draws only then (and when its window asks for it), so a scene
  // that nobody changes costs no processor time.
  bool changed = true;
  // Holds on drawing (HoldGLSceneDrawing): while any is taken, passes serve
  // the queues, refits and bitmap requests but draw nothing into the window.
  int drawHolds = 0;
};

} // namespace render

struct GLScene {
  const tagGLWINDOW* renderWindow = nullptr;
  const tagGLWINDOW* mapWindow = nullptr;
  int32_t renderRect[2]{}; // width, height
  int32_t mapRect[2]{};
  int32_t threadFailed = 0;
  int32_t startError = 0; // the code the render thread failed its start with
  std::thread renderThread;
  int32_t finalized = 0;
  // node lists of entities and the selection
  std::vector<GLEntity*> entities;
  std::vector<GLEntity*> selection;
  // lists (head, tail)
  GLObject* objects = nullptr;
  GLTexture* textureQueue = nullptr;
  GLLight* lightQueue = nullptr;
  GLFont* fontQueue = nullptr;
  GLGroup* groups = nullptr;
  GLTexture* textures = nullptr;
  GLLight* lights = nullptr;
  GLFont* fonts = nullptr;
  GLGrid* grids = nullptr;
  GLSlider* sliders = nullptr;
  GLCamera* cameras = nullptr;
  GLCamera* activeCamera = nullptr;
  int32_t lightCount = 0;
  int32_t hasMultitexture = 0, hasEnvCombine = 0, hasCompiledArrays = 0;
  int32_t maxTextureUnits = 0, maxLights = 8;
  float outlineColour[3]{};
  uint16_t outlineStipple = 0;
  uint32_t outlineWidth = 0;
  GLFont* mapFont = nullptr;
  GLFont* mapLabelFont = nullptr;
  float extentX = 0, extentZ = 0, invExtentX = 0, invExtentZ = 0;
  float mapZoom = 0.5f;
  float nearPlane = 0;
  // off-screen read request
  int32_t bitmapRequest = 0;
  uint8_t* bitmapBits = nullptr;
  int32_t bitmapWidth = 0, bitmapHeight = 0;
  int32_t bitmapReadWidth = 0, bitmapReadHeight = 0;
  std::string logFolder;
  tagGLBOUNDBOX boundBox{};
  render::Vec3 origin;
  GLGrid* sceneGrid = nullptr;
  std::string glExtensions, glVendor, glRenderer, glVersion;
  bool hasExtensions = false;
  int32_t maxTextureSize = 0;
  tagGLRENDERINFO processor{};
  // GL names the render thread releases on its next pass, and lights it
  // switches off (deleted textures and lights)
  std::vector<uint32_t> releasedTextureNames;
  std::vector<uint32_t> releasedLightIds;
  std::vector<uint32_t> releasedFontLists; // list bases, 256 lists each
  std::vector<uint32_t> releasedObjectLists;
  uint64_t releasedNameCount = 0;          // names the thread has deleted
  std::vector<uint8_t>* mapReadback = nullptr; // when set, the map pass copies its pixels here (tests)
  std::atomic<uint64_t> passCount{0}; // passes drawn (read by the benchmark)
  std::atomic<uint64_t> frameCount{0}; // frames of the scene drawn into its window
  // The values behind the addresses the "v" exports hand out, as the last
  // pass drew them: the caller may write those without a call, so an idle
  // render thread looks at them now and then (render thread only).
  uint64_t drawnLiveValues = 0;
  // threads
  render::SceneSync sync;
  std::mutex valueLock;
  render::SceneLook look;
  render::Platform* platform = nullptr;
  // extension entry points of this scene's context
  void (*activeTexture)(unsigned) = nullptr;
  void (*clientActiveTexture)(unsigned) = nullptr;
  void (*lockArrays)(int, int) = nullptr;
  void (*unlockArrays)() = nullptr;
};

namespace render {

// Scene list and handle checks.
bool IsLiveScene(GLScene* scene);
std::vector<GLScene*> AllScenes();
bool IsLiveObject(GLScene* s, const GLObject* o);
bool IsLiveTexture(GLScene* s, const GLTexture* t);
bool IsLiveLight(GLScene* s, const GLLight* l);
bool IsQueuedLight(GLScene* s, const GLLight* l);
bool IsLiveCamera(GLScene* s, const GLCamera* c);
bool IsLiveFont(GLScene* s, const GLFont* f);
bool IsLiveEntity(GLScene* s, const GLEntity* e);
bool IsLiveGroup(GLScene* s, const GLGroup* g);
bool IsLiveGrid(GLScene* s, const GLGrid* g);
bool IsLiveSlider(GLScene* s, const GLSlider* sl);

// Holds of the render thread. A hold waits until the thread is between two
// passes and keeps it there until released; holds nest. A hold taken to
// change the scene asks for a new frame when it is released; one taken only
// to read it does not.
enum class HoldFor { Change, Reading };
void Hold(GLScene* s);
void Release(GLScene* s, HoldFor purpose = HoldFor::Change);
class HoldGuard {
public:
  explicit HoldGuard(GLScene* s, HoldFor purpose = HoldFor::Change) : scene_(s), purpose_(purpose) { Hold(s); }
  ~HoldGuard() { Release(scene_, purpose_); }
  HoldGuard(const HoldGuard&) = delete;
  HoldGuard& operator=(const HoldGuard&) = delete;

private:
  GLScene* scene_;
  HoldFor purpose_;
};
// Asks the render thread for a new frame (a value of the scene changed
// without a hold).
void MarkChanged(GLScene* s);

// Waits of the caller for an event the render thread sets. They end when
// the event is set, when the thread has ended, when the caller itself holds
// the scene (the thread could never answer) or after kWaitLimit; only the
// first case returns true.
constexpr int kWaitLimitMs = 20000;
bool WaitForEvent(GLScene* s, bool render::SceneSync::*flag);
void SetEvent(GLScene* s, bool render::SceneSync::*flag);

// Entities (render_entity).
void RegisterEntity(GLScene* s, GLEntity* e);
void UnregisterEntity(GLScene* s, GLEntity* e);
void UpdateMapSymbol(GLScene* s, GLEntity* e);
void UpdateAllMapSymbols(GLScene* s);
Vec2 MapPoint(GLScene* s, float x, float z);
Vec2 PixelToNormal(GLScene* s, int32_t px, int32_t py);

// Objects (render_object).
void GrowSceneBoundBox(GLScene* s, float x, float y, float z);
void InsertObjectByTexture(GLScene* s, GLObject* o);
void FreeObject(GLScene* s, GLObject* o);
void ResetBoundBox(tagGLBOUNDBOX& box);
float BoxMin(const tagGLBOUNDBOX& b, int axis);
float BoxMax(const tagGLBOUNDBOX& b, int axis);
GLObject* Create3DCylinderVertexSet(GLScene* s, const tagGLOBJECTINFO* info);
// Ring building of a tube: one ring of kCylinderSides unit offsets × 0.5 per
// trace point, twist removed. Exposed for the tests.
std::vector<Vec3> BuildTubeRings(const std::vector<Vec3>& points);

// Panel polygons (render_panel).
GLObject* BuildPanelPolygon(GLScene* s, const tagGLOBJECTINFO* info);
struct RegionBox {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  int32_t Width() const { return right - left; }
  int32_t Height() const { return bottom - top; }
};
bool RegionValid(const tagGLREGION* r);
RegionBox RegionBounds(const std::vector<RegionBox>& rects);
// Outline contours of the areas of a picture of 0/1 bytes (w × h, row 0 the
// bottom row), in pixel-corner units, before scaling; for the tests.
std::vector<std::vector<Vec2>> TraceAreas(const std::vector<uint8_t>& mask, int w, int h);

// Sliders (render_slider): layout, dragging, unbinding.
void SliderLayout(GLScene* s, GLSlider* sl);
void SliderDrag(GLScene* s, GLSlider* sl, Vec2 n);
void UnbindSliders(GLScene* s, const void* begin, size_t size);
void FreeSlider(GLScene* s, GLSlider* sl);
void FreeGrid(GLScene* s, GLGrid* g);
void FreeGroup(GLScene* s, GLGroup* g);
float SliderValueFromPoint(float minimum, float maximum, float step, float trackLength, float offset);

// Cameras and lights.
GLCamera* NewCamera(GLScene* s, const tagGLCAMERAINFO* info);
void FreeLight(GLScene* s, GLLight* l);

// Fonts (render_font). Texts are UTF-8; a byte that does not begin a
// well-formed UTF-8 sequence stands for its Latin-1 character, as a text of
// 8-bit codes was read before.
// Opens the font's face and makes its page 0.
bool LoadFontGlyphs(GLFont* f);
// The next character of a text, moving `p` past it (at the end: 0, `p` not moved).
char32_t NextCharacter(const char*& p);
// A glyph of a text and the page that holds it, with its index there.
struct TextGlyph {
  const Glyph* glyph;
  GlyphPage* page;
  int index;
};
// The glyphs of a text in order, their pages made when missing. A
// character the face lacks has an empty glyph without advance.
void TextGlyphs(GLFont* f, const char* text, std::vector<TextGlyph>* out);
// The text's width (the sum of its glyphs' advances) and the font's height.
void MeasureText(GLFont* f, const char* text, int* width, int* height);

// Picking maths: does the normalised point lie in the symbol (four corners).
bool SymbolContains(const Vec2 symbol[4], Vec2 q);

// Text formatting into a fixed buffer, cut to its size. Numbers are written
// with one decimal and "." as the separator whatever the C library's locale:
// the program runs in its user's locale, which may write a decimal comma.
void FormatNumber(char* buffer, size_t size, float value, const char* units);
// After snprintf wrote `written` characters of a text into a buffer of
// `size` bytes: when it was cut, a character cut in two is left out whole.
void KeepWholeCharacters(char* text, int written, size_t size);
std::string OneDecimal(double value);

// The processor block from the identification leaf 1 (signature in eax,
// feature flags in edx).
void DecodeProcessorSignature(uint32_t eax, uint32_t edx, tagGLRENDERINFO* info);

// Where the frame's eye stands for a camera, in drawn coordinates (heights
// through the vertical scale; `drawnHeight` is the camera position's), the
// point it looks at and its up direction.
struct CameraEye {
  Vec3 eye, target, up;
};
CameraEye EyeOf(const GLCamera& camera, float drawnHeight);

// The render thread.
void RenderProc(GLScene* s);
// How often an idle render thread looks at the values the caller may write
// directly.
constexpr int kIdleWatchMs = 100;
// A digest of those values: the cameras', the lights' and the grids' own and
// the cylinder scale. Called by the render thread while no hold can change
// the lists.
uint64_t LiveValues(GLScene* s);
std::string DefaultLogFolder();

} // namespace render
