#pragma once
// The rendering library's scene of one 3D view: made on the view's two
// drawing windows (the 3D view and the plan-view map) with the pen in which
// the sections' plan lines appear on the map, the first light and the fonts
// of the map and of the borehole symbols. The library refuses the scene
// when the graphics driver cannot draw it; the view then advises a driver
// update and closes.
#include "DisplayOptions.h"
#include "VornPen.h"
#include "render.h"

#include <QString>
#include <cstdint>

// The settings the scene is made with ("Page Setup" section of the
// program's settings): the section-line pen and the fence font.
struct FenceSceneSettings {
  TVornPen FenceLinePen{0xFF, psDash, 2};
  QString FenceFontName = QStringLiteral("Arial");
  int FenceFontSize = 8;  // points
  int PixelsPerInchY = 96;  // of the 3D view's window
};

class FenceScene {
public:
  FenceScene() = default;
  ~FenceScene();
  FenceScene(const FenceScene&) = delete;
  FenceScene& operator=(const FenceScene&) = delete;

  // Makes the scene; false (and nothing made) when the library refuses it.
  // The borehole symbol font's record is written into the display options.
  bool Create3DScene(const tagGLWINDOW* renderWindow, const tagGLWINDOW* mapWindow,
                     const FenceSceneSettings& settings, tagDisplayOptions& options);
  // Deletes the scene with everything in it; true when it was deleted.
  bool DeleteScene();
  // Hands the scene over to the caller, who deletes it; this object then
  // holds none.
  GLScene* Release();

  GLScene* Scene() const { return scene_; }
  GLFont* SymbolFont() const { return symbolFont_; }
  const tagGLLIGHTINFO& FirstLight() const { return light_; }
  const tagGLRENDERINFO& RenderInfo() const { return renderInfo_; }

  // The map line stipple of a pen style code: 0 solid 0xFFFF, 1 dash
  // 0x0FF0, 2 dot 0x3333, 3 dash-dot 0xFF18, 4 dash-dot-dot 0xFCCC, 5 clear
  // 0x0000, any other code solid.
  static std::uint16_t LineStipple(int style);
  // The short name of a length unit (0 "mm", 1 "in", 2 "m", 3 "ft", 4 "cm");
  // an empty text and false for any other code.
  static bool GetUnitsString(int unit, QString& text);
  // The logical fonts the scene is made with.
  static LOGFONTA MapFont(const FenceSceneSettings& settings);
  static LOGFONTA SymbolFontRecord(int storedHeight);

private:
  GLScene* scene_ = nullptr;
  GLFont* symbolFont_ = nullptr;
  tagGLLIGHTINFO light_{};
  tagGLRENDERINFO renderInfo_{};
};
