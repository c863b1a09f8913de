// The OpenGL context of one scene and the surfaces of its two windows: GLX
// on an X11 window the caller hands over, or an EGL pbuffer (surfaceless
// Mesa) for an offscreen window. Used by the render thread only.
#pragma once

#include "render.h"

#include <string>

namespace render {

struct PixelFormatInfo {
  int number = 0;
  int size = 40, version = 1, flags = 0x25, pixelType = 0, colourBits = 24, depthBits = 24, layerType = 0;
};

class Platform {
public:
  virtual ~Platform() = default;
  // Chooses a pixel format for the render window; false: none fits.
  virtual bool ChooseFormat(PixelFormatInfo* info) = 0;
  // Sets it on the windows' surfaces; false: it could not be set.
  virtual bool SetFormat() = 0;
  // Makes the context; false: none.
  virtual bool CreateContext() = 0;
  virtual bool MakeCurrentRender() = 0;
  virtual bool MakeCurrentMap() = 0;
  virtual void ReleaseCurrent() = 0;
  virtual void SwapRender() = 0;
  virtual void SwapMap() = 0;
  // Client sizes, read now; an offscreen surface follows its window's size.
  virtual bool RenderSize(int32_t* w, int32_t* h) = 0;
  virtual bool MapSize(int32_t* w, int32_t* h) = 0;
  virtual void* GetProc(const char* name) = 0;
  virtual bool HasMap() const = 0;
};

// Null when the window kind is unknown or its display cannot be reached.
Platform* CreatePlatform(const tagGLWINDOW* render, const tagGLWINDOW* map);
bool WindowClientSize(const tagGLWINDOW* w, int32_t* width, int32_t* height);

} // namespace render
