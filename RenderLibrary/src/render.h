/* The rendering library: scenes drawn with OpenGL on a render thread of their
 * own, reached through a flat interface of exported C functions and handles.
 *
 * Everything the library creates (scenes, objects, textures, fonts, lights,
 * cameras, groups, grids, sliders) is owned and freed by the library; a handle
 * is the address of its record and the caller never reads or frees it. The
 * records the caller passes in (the descriptors below, windows, regions and
 * bitmaps) are lent for the call. A failing export returns 0 or NULL, keeps
 * the text of the failure for GetVerboseErrorString and sets the calling
 * thread's last-error value (GetGLLastError) to the code plus 0x20000000.
 *
 * Texts (a group's name, an object's label, a slider's caption and units,
 * the grid's units, a font's face name) are zero-terminated UTF-8. A text is
 * drawn with its font's glyphs of its characters, whatever characters the
 * font has; a byte that does not begin a well-formed UTF-8 sequence stands
 * for its Latin-1 character. A font's display lists (listBase) are those of
 * the character codes 0 to 255.
 */
#ifndef CORDWANE_RENDER_H
#define CORDWANE_RENDER_H

#include <stdint.h>

#if defined(RENDER_BUILDING_LIBRARY)
#define RENDER_API __attribute__((visibility("default")))
#else
#define RENDER_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Handles. */
typedef struct GLScene GLScene;
typedef struct GLObject GLObject;
typedef struct GLTexture GLTexture;
typedef struct GLFont GLFont;
typedef struct GLLight GLLight;
typedef struct GLCamera GLCamera;
typedef struct GLGroup GLGroup;
typedef struct GLGrid GLGrid;
typedef struct GLGridPost GLGridPost;
typedef struct GLSlider GLSlider;
typedef struct GLEntity GLEntity;

/* Error codes (the texts come with GetVerboseErrorString). */
enum {
  GLERR_INVALID_HANDLE = 257,
  GLERR_INVALID_POINTER = 258,
  GLERR_INVALID_PARAMETER = 259,
  GLERR_INVALID_SCENE = 260,
  GLERR_INVALID_OBJECT = 261,
  GLERR_INVALID_LIGHT = 262,
  GLERR_INVALID_VERTICES = 263,
  GLERR_INVALID_REGION = 264,
  GLERR_NO_MEMORY = 265,
  GLERR_TEXTURE_FAILED = 266,
  GLERR_TOO_MANY_LIGHTS = 267,
  GLERR_THREAD_NOT_ANSWERING = 268,
  GLERR_SET_PIXEL_FORMAT = 512,
  GLERR_CHOOSE_PIXEL_FORMAT = 513
};
#define GLERR_CUSTOMER_BIT 0x20000000u

/* A window the scene draws into, owned by the caller and kept alive while a
 * scene uses it. An X11 window is drawn with GLX (the render thread opens
 * its own connection to the display the caller names); an offscreen window
 * is a surface of the given size made by the library (EGL, surfaceless),
 * for tests and bitmap output. The size of an offscreen window may be
 * changed by the caller while the scene is paused, then UpdateScene. */
enum { GLWINDOW_OFFSCREEN = 1, GLWINDOW_X11 = 2 };
typedef struct tagGLWINDOW {
  uint32_t kind;
  void* display;         /* X11: the caller's Display* */
  unsigned long window;  /* X11: the window id */
  int32_t width, height; /* offscreen: client size in pixels */
} tagGLWINDOW;

/* A bitmap: rows stored bottom-up (row 0 is the bottom row), each row padded
 * to a multiple of 4 bytes; 24-bit pixels in blue-green-red order, 32-bit in
 * blue-green-red-alpha, 1-bit pixels most significant bit first, 8-bit
 * pixels are indices (not used by the library). */
typedef struct tagGLBITMAP {
  int32_t width, height;
  int32_t bitsPerPixel; /* 1, 8, 24 or 32 */
  int32_t stride;       /* bytes per row */
  uint8_t* bits;
} tagGLBITMAP;

/* A region: a set of rectangles in pixel space (left, top, right, bottom,
 * right and bottom exclusive, y growing downwards); rectangles may overlap. */
typedef struct tagGLREGION {
  uint32_t count;
  const int32_t* rects; /* 4 × count integers */
} tagGLREGION;

/* A font request: pixel height (negative: character height, positive: cell
 * height), weight (400 normal, 700 bold), italic switch and face name. */
typedef struct tagGLLOGFONT {
  int32_t height;
  int32_t weight;
  uint8_t italic;
  char faceName[32];
} tagGLLOGFONT;

/* Resolution of the device an off-screen copy is made for (RenderGLBitmap). */
typedef struct tagGLDEVICEINFO {
  int32_t pixelsPerInchX, pixelsPerInchY;
} tagGLDEVICEINFO;

typedef struct tagGLSCENEINFO {
  const tagGLWINDOW* renderWindow;
  const tagGLWINDOW* mapWindow;
  float outlineColour[3];
  uint16_t outlineStipple;
  uint32_t outlineWidth;
  const char* logFolder; /* NULL: the per-user state folder */
} tagGLSCENEINFO;

typedef struct tagGLBOUNDBOX {
  float corner[8][3];
} tagGLBOUNDBOX;

typedef struct tagGLRENDERINFO {
  char processorVendor[16];
  int32_t stepping, model, family, type, extendedModel, extendedFamily;
  int32_t sse, sse2, mmx, amd3DNow, fpu, amd3DNowExt;
  const char* extensions;
  const char* vendor;
  const char* renderer;
  const char* version;
  int32_t maxTextureSize;
} tagGLRENDERINFO;

enum { GLBITMAP_PER_INCH = 1, GLBITMAP_PER_CM = 4, GLBITMAP_HEIGHT_FROM_WIDTH = 8, GLBITMAP_WIDTH_FROM_HEIGHT = 16 };
typedef struct tagGLBITMAPINFO {
  union { int32_t i; float f; } width;
  union { int32_t i; float f; } height;
  int32_t reserved[2];
  int32_t flags;
} tagGLBITMAPINFO;

enum { GLOBJ_POLYGON = 1, GLOBJ_CYLINDER = 4, GLOBJ_PANEL = 8 };
typedef struct tagGLOBJECTINFO {
  const float* cylinderVertices;
  int32_t reserved1;
  const float* path;
  void* reserved2;
  float colour[3];
  float colour2[3];
  const tagGLREGION* stratumRegion;
  const tagGLREGION* sectionRegion;
  float position[3];
  float direction[3];
  GLTexture* texture;
  int32_t reserved3;
  GLFont* labelFont;
  GLFont* symbolFont;
  int32_t symbolChar;
  int32_t kindFlags;
  int32_t reserved4;
  uint32_t cylinderVertexCount;
  uint32_t textureScale;
  uint32_t pathCount;
  float diameter;
  int32_t reserved5[3];
  float bottomElevation;
  float topElevation;
  const char* label;
  int32_t labelAtBottom;
  int32_t flags2;
} tagGLOBJECTINFO;

enum { GLTEX_MIPMAP = 1, GLTEX_PAIR = 2, GLTEX_PATTERN = 4 };
typedef struct tagGLTEXTUREINFO {
  float colour1[3];
  float colour2[3];
  const tagGLBITMAP* source;
  int32_t reserved[2];
  int32_t flags;
} tagGLTEXTUREINFO;

typedef struct tagGLLIGHTINFO {
  float position[3];
  float ambient[3];
  float diffuse[3];
  float specular[3];
} tagGLLIGHTINFO;

typedef struct tagGLCAMERAINFO {
  float position[3];
  float viewPoint[3];
  float up[3];
  float tilt;
  int32_t active;
} tagGLCAMERAINFO;

typedef struct tagGLPOINT {
  int32_t x, y;
} tagGLPOINT;

typedef struct tagGLVERTEX {
  float x, y, z;
} tagGLVERTEX;

typedef struct tagGLSLIDERINFO {
  float minimum, maximum, step;
  float x, y, length;
  uint8_t orientation; /* 0 vertical, 1 horizontal */
  uint8_t flip;
  int32_t flags;       /* bit 0: value as a percentage */
  float* value;
  const char* caption;
  const char* units;
} tagGLSLIDERINFO;

typedef struct tagGLGRIDINFO {
  float lineSpacing, labelSpacing, minorTickSpacing, majorTickSpacing;
  uint8_t showGrid, showNearX, showFarX, showNearZ, showFarZ, showAxis, showAxisLabels;
  const char* units;
  GLFont* font;
  float labelColour[3];
} tagGLGRIDINFO;

/* Scenes, appearance, fonts, off-screen bitmaps and errors. */
RENDER_API GLScene* CreateScene(const tagGLWINDOW* window);
RENDER_API GLScene* CreateSceneEx(const tagGLSCENEINFO* info);
RENDER_API int32_t DeleteScene(GLScene* scene);
RENDER_API GLScene* GetSceneHandle(const tagGLWINDOW* window);
RENDER_API int32_t GetSceneOrigin(GLScene* scene, float* origin);
RENDER_API int32_t GetSceneBoundBox(GLScene* scene, tagGLBOUNDBOX* box);
RENDER_API int32_t UpdateScene(GLScene* scene);
RENDER_API int32_t UpdateSceneMap(GLScene* scene);
RENDER_API int32_t FinalizeScene(GLScene* scene);
RENDER_API int32_t PauseGLScene(GLScene* scene, int32_t pause);
/* hold != 0 takes a hold on drawing, 0 releases one (holds nest): while one
 * is taken the render thread goes on serving fonts, textures, lights, refits
 * and bitmap requests, but draws nothing into the scene's windows; the pass
 * after the last release draws. A caller that builds or restores a whole
 * scene with many calls gets one frame of the finished scene instead of a
 * frame after each call. */
RENDER_API int32_t HoldGLSceneDrawing(GLScene* scene, int32_t hold);
RENDER_API int32_t GetRenderSubsystemInfo(GLScene* scene, tagGLRENDERINFO* info);
RENDER_API const char* GetVerboseErrorString(void);
RENDER_API uint32_t GetGLLastError(void);
RENDER_API int32_t ShowGLObjectOutlines(GLScene* scene, int32_t on);
RENDER_API int32_t SetRenderMode(GLScene* scene, int32_t mode);
RENDER_API GLFont* CreateGLFont(GLScene* scene, const tagGLLOGFONT* font);
RENDER_API int32_t DeleteGLFont(GLScene* scene, GLFont* font);
RENDER_API tagGLBITMAP* RenderGLBitmap(GLScene* scene, const tagGLDEVICEINFO* device, const tagGLBITMAPINFO* request);
RENDER_API void DeleteGLBitmap(tagGLBITMAP* bitmap);
RENDER_API int32_t MoveCamera(GLScene* scene, int32_t direction, float distance);
RENDER_API int32_t LookCamera(GLScene* scene, int32_t direction, float angle);
RENDER_API int32_t SetGLVerticalScale(GLScene* scene, float scale);
RENDER_API int32_t SetGLClearColour(GLScene* scene, float r, float g, float b);
RENDER_API int32_t SetGLCylinderColour(GLScene* scene, float r, float g, float b);
RENDER_API int32_t SetGLCylinderLine(GLScene* scene, uint32_t width, float r, float g, float b);
RENDER_API int32_t SetGLPolygonLine(GLScene* scene, uint32_t width, float r, float g, float b);
RENDER_API int32_t SetGLBoreholeFontColour(GLScene* scene, float r, float g, float b);
RENDER_API int32_t SetGLBoreholeSymbolColour(GLScene* scene, float r, float g, float b);
RENDER_API int32_t SetGLXSecFontColour(GLScene* scene, float r, float g, float b);
RENDER_API int32_t SetGLBoreholeFont(GLScene* scene, GLFont* font);
RENDER_API int32_t SetGLBoreholeSymbolFont(GLScene* scene, GLFont* font);
RENDER_API int32_t SetGLXSecFont(GLScene* scene, GLFont* font);
RENDER_API int32_t SetGLXSecLabelPos(GLScene* scene, int32_t position);
RENDER_API int32_t GetGLCylinderScale(GLScene* scene, float* scale);
RENDER_API int32_t SetGLCylinderScale(GLScene* scene, float scale);
RENDER_API int32_t GetGLCylinderScalev(GLScene* scene, float** scale);

/* Objects and textures. */
RENDER_API GLObject* CreateGLObject(GLScene* scene, const tagGLOBJECTINFO* info);
RENDER_API int32_t DeleteGLObject(GLScene* scene, GLObject* object);
RENDER_API int32_t ShowGLObject(GLScene* scene, GLObject* object, int32_t show);
RENDER_API int32_t HilightGLObject(GLScene* scene, GLObject* object, int32_t on);
RENDER_API tagGLVERTEX MoveGLObject(GLScene* scene, GLObject* object, tagGLVERTEX position);
RENDER_API int32_t IsVertexValid(const float* vertex);
RENDER_API GLTexture* CreateGLTexture(GLScene* scene, const tagGLBITMAP* source, int32_t flags);
RENDER_API GLTexture* CreateGLTextureEx(GLScene* scene, const tagGLTEXTUREINFO* info);
RENDER_API int32_t DeleteGLTexture(GLScene* scene, GLTexture* texture);

/* Groups. */
RENDER_API GLGroup* CreateGLGroup(GLScene* scene, GLFont* font, int8_t labelPosition, const float* colour, const char* name);
RENDER_API int32_t DeleteGLGroup(GLScene* scene, GLGroup* group);
RENDER_API int32_t SetGLGroupPath(GLScene* scene, GLGroup* group, const float* path, uint32_t count);
RENDER_API int32_t AddGLGroupObject(GLScene* scene, GLGroup* group, GLObject* object);
RENDER_API int32_t RemoveGLGroupObject(GLScene* scene, GLGroup* group, GLObject* object);
RENDER_API int32_t BindGLGroupTexture(GLScene* scene, GLGroup* group, GLTexture* texture);
RENDER_API float GetGLGroupWidth(GLScene* scene, GLGroup* group);

/* Lights and cameras. */
RENDER_API GLLight* CreateGLLight(GLScene* scene, const tagGLLIGHTINFO* info);
RENDER_API int32_t DeleteGLLight(GLScene* scene, GLLight* light);
RENDER_API GLLight* GetFirstGLLight(GLScene* scene);
RENDER_API GLLight* GetNextGLLight(GLScene* scene, GLLight* light);
RENDER_API int32_t GetGLLightInfo(GLScene* scene, GLLight* light, tagGLLIGHTINFO* info);
RENDER_API int32_t GetGLLightInfov(GLScene* scene, GLLight* light, float** addresses);
RENDER_API int32_t SetGLLightInfo(GLScene* scene, GLLight* light, const tagGLLIGHTINFO* info);
RENDER_API int32_t EnableGLObjectLight(GLScene* scene, int32_t which, int32_t on);
RENDER_API GLCamera* CreateGLCamera(GLScene* scene, const tagGLCAMERAINFO* info);
RENDER_API int32_t DeleteGLCamera(GLScene* scene, GLCamera* camera);
RENDER_API int32_t SetActiveGLCamera(GLScene* scene, GLCamera* camera);
RENDER_API GLCamera* GetGLActiveCamera(GLScene* scene);
RENDER_API int32_t SetGLCameraInfo(GLScene* scene, GLCamera* camera, const tagGLCAMERAINFO* info);
RENDER_API int32_t GetGLCameraInfo(GLScene* scene, GLCamera* camera, tagGLCAMERAINFO* info);
RENDER_API int32_t GetGLCameraInfov(GLScene* scene, GLCamera* camera, float** tilt, float** addresses, int32_t count);
RENDER_API GLCamera* GetFirstGLCamera(GLScene* scene);
RENDER_API GLCamera* GetNextGLCamera(GLScene* scene, GLCamera* camera);

/* Entities, picking and selection. */
RENDER_API int32_t SetGLEntityPos2D(GLScene* scene, GLEntity* entity, int32_t px, int32_t py);
RENDER_API tagGLPOINT GetGLEntityPos2D(GLScene* scene, GLEntity* entity);
RENDER_API int32_t SetGLEntityView2D(GLScene* scene, GLEntity* entity, tagGLPOINT point);
RENDER_API GLEntity* GetGLEntityAtPt(GLScene* scene, const tagGLPOINT* point);
RENDER_API int32_t SetGLEntitySel(GLScene* scene, GLEntity* entity);
RENDER_API int32_t SetGLEntityUnSel(GLScene* scene, GLEntity* entity);
RENDER_API int32_t SetGLEntityUnSelAll(GLScene* scene);
RENDER_API GLEntity* GetSelGLEntity(GLScene* scene);
RENDER_API GLEntity* GetNextSelGLEntity(GLScene* scene, GLEntity* entity);
RENDER_API int32_t GetGLEntityType(GLScene* scene, GLEntity* entity);

/* Sliders, grid and map overlay. */
RENDER_API GLSlider* CreateGLSlider(GLScene* scene, const tagGLSLIDERINFO* info);
RENDER_API int32_t DeleteGLSlider(GLScene* scene, GLSlider* slider);
RENDER_API int32_t SetGLSliderValue(GLScene* scene, GLSlider* slider, float* value);
RENDER_API int32_t GetGLSliderInfo(GLScene* scene, GLSlider* slider, tagGLSLIDERINFO* info);
RENDER_API int32_t SetGLSliderInfo(GLScene* scene, GLSlider* slider, const tagGLSLIDERINFO* info);
RENDER_API GLGrid* CreateGLGrid(GLScene* scene, const tagGLGRIDINFO* info);
RENDER_API int32_t DeleteGLGrid(GLScene* scene, GLGrid* grid);
RENDER_API int32_t GetGLGridOrigin(GLScene* scene, GLGrid* grid, float* origin);
RENDER_API int32_t GetGLGridOriginv(GLScene* scene, GLGrid* grid, float** origin);
RENDER_API int32_t SetGLGridOrigin(GLScene* scene, GLGrid* grid, const float* origin);
RENDER_API int32_t GetGLGridExpansion(GLScene* scene, GLGrid* grid, float* expansion);
RENDER_API int32_t GetGLGridExpansionv(GLScene* scene, GLGrid* grid, float** expansion);
RENDER_API int32_t SetGLGridExpansion(GLScene* scene, GLGrid* grid, float expansion);
RENDER_API int32_t SetGLGridInfo(GLScene* scene, GLGrid* grid, const tagGLGRIDINFO* info);
RENDER_API int32_t SetActiveGLGridPost(GLScene* scene, GLGrid* grid, GLGridPost* post);
RENDER_API int32_t ShowMapOverlay(GLScene* scene, int32_t on);
RENDER_API int32_t SetGLMapFont(GLScene* scene, GLFont* font);
RENDER_API int32_t SetGLMapLabelFont(GLScene* scene, GLFont* font);
RENDER_API int32_t SetGLMapZoom(GLScene* scene, float zoom);
RENDER_API int32_t GetGLMapZoom(GLScene* scene, float* zoom);

#ifdef __cplusplus
}
#endif

#endif
