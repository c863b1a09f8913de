// GL contexts and surfaces: EGL pbuffers on Mesa's surfaceless platform for
// offscreen windows, GLX for X11 windows.
#include "render_platform.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/glx.h>
#include <X11/Xlib.h>

#include <mutex>

namespace render {

// Wraps one GL context and up to two window surfaces behind the Platform interface, so the render
// loop need not know which window system it draws on. CreatePlatform picks the class from the
// render window's kind; the caller then runs ChooseFormat, SetFormat, CreateContext and
// MakeCurrentRender in that order, because later steps use what earlier ones stored. The same
// context serves both windows, so switching between them changes the drawing surface and leaves
// the GL state as it was. Sizes are read anew at each request, and the EGL side replaces a pbuffer
// whose window has changed size.
bool WindowClientSize(const tagGLWINDOW* w, int32_t* width, int32_t* height) {
  if (!w) return false;
  if (w->kind == GLWINDOW_OFFSCREEN) {
    *width = w->width;
    *height = w->height;
    // The sizes are already written when false is returned here, so a caller must go by the result
    // and not by the numbers.
    return w->width > 0 && w->height > 0;
  }
  if (w->kind == GLWINDOW_X11 && w->display && w->window) {
    XWindowAttributes a;
    // This asks over the caller's own connection, unlike GlxPlatform::Size, which uses the
    // platform's.
    if (!XGetWindowAttributes(static_cast<Display*>(w->display), Window(w->window), &a)) return false;
    *width = a.width;
    *height = a.height;
    return true;
  }
  return false;
}

namespace {

// ---------------------------------------------------------------- EGL

EGLDisplay SurfacelessDisplay() {
  static std::once_flag once;
  static EGLDisplay display = EGL_NO_DISPLAY;
  // The display is stored after the last step has succeeded. call_once does not run again after a
  // failure, so EGL_NO_DISPLAY then remains the answer for the rest of the process.
  std::call_once(once, [] {
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) return;
    EGLDisplay d = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (d == EGL_NO_DISPLAY) return;
    EGLint major = 0, minor = 0;
    if (!eglInitialize(d, &major, &minor)) return;
    display = d; // kept for the life of the process
  });
  return display;
}

class EglPlatform : public Platform {
public:
  EglPlatform(const tagGLWINDOW* render, const tagGLWINDOW* map) : render_(render), map_(map) {}
  ~EglPlatform() override {
    if (display_ == EGL_NO_DISPLAY) return;
    // EGL puts off destroying a surface or context that is still current, so both are released
    // first. The display itself is shared by the platforms of the process and is not terminated
    // here.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (renderSurface_ != EGL_NO_SURFACE) eglDestroySurface(display_, renderSurface_);
    if (mapSurface_ != EGL_NO_SURFACE) eglDestroySurface(display_, mapSurface_);
    if (context_ != EGL_NO_CONTEXT) eglDestroyContext(display_, context_);
    eglReleaseThread();
  }
  bool ChooseFormat(PixelFormatInfo* info) override {
    display_ = SurfacelessDisplay();
    if (display_ == EGL_NO_DISPLAY) return false;
    // The sizes are minimums, so the chosen configuration may have more bits; the real numbers are
    // read back below for the log.
    const EGLint attribs[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
                              EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_DEPTH_SIZE, 24, EGL_NONE};
    EGLint count = 0;
    if (!eglChooseConfig(display_, attribs, &config_, 1, &count) || count < 1) return false;
    EGLint id = 0, depth = 0, r = 0, g = 0, b = 0;
    eglGetConfigAttrib(display_, config_, EGL_CONFIG_ID, &id);
    eglGetConfigAttrib(display_, config_, EGL_DEPTH_SIZE, &depth);
    eglGetConfigAttrib(display_, config_, EGL_RED_SIZE, &r);
    eglGetConfigAttrib(display_, config_, EGL_GREEN_SIZE, &g);
    eglGetConfigAttrib(display_, config_, EGL_BLUE_SIZE, &b);
    info->number = id;
    info->colourBits = r + g + b;
    info->depthBits = depth;
    return true;
  }
  bool SetFormat() override {
    // The bound API is a setting of the calling thread and decides what kind of context
    // eglCreateContext makes, so this has to run on the render thread before CreateContext.
    if (!eglBindAPI(EGL_OPENGL_API)) return false;
    // RenderProc repeats SetFormat after a failure. Nothing has been created when this returns
    // false, so a repeat leaves no surface behind.
    renderSurface_ = MakeSurface(render_, &renderW_, &renderH_);
    if (renderSurface_ == EGL_NO_SURFACE) return false;
    // A map surface that cannot be made is no failure: MakeCurrentMap tries again through Follow.
    if (map_) mapSurface_ = MakeSurface(map_, &mapW_, &mapH_);
    return true;
  }
  bool CreateContext() override {
    // No attributes are given, so no core profile is asked for; the drawing code needs the
    // fixed-function pipeline and display lists.
    context_ = eglCreateContext(display_, config_, EGL_NO_CONTEXT, nullptr);
    return context_ != EGL_NO_CONTEXT;
  }
  bool MakeCurrentRender() override {
    Follow(render_, &renderSurface_, &renderW_, &renderH_);
    return eglMakeCurrent(display_, renderSurface_, renderSurface_, context_);
  }
  bool MakeCurrentMap() override {
    if (!map_) return false;
    Follow(map_, &mapSurface_, &mapW_, &mapH_);
    if (mapSurface_ == EGL_NO_SURFACE) return false;
    return eglMakeCurrent(display_, mapSurface_, mapSurface_, context_);
  }
  void ReleaseCurrent() override { eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT); }
  // EGL defines a swap of a pbuffer as having no effect, so offscreen drawing stays readable after
  // it.
  void SwapRender() override { eglSwapBuffers(display_, renderSurface_); }
  void SwapMap() override {
    if (mapSurface_ != EGL_NO_SURFACE) eglSwapBuffers(display_, mapSurface_);
  }
  bool RenderSize(int32_t* w, int32_t* h) override { return WindowClientSize(render_, w, h); }
  bool MapSize(int32_t* w, int32_t* h) override { return WindowClientSize(map_, w, h); }
  void* GetProc(const char* name) override { return reinterpret_cast<void*>(eglGetProcAddress(name)); }
  bool HasMap() const override { return map_ != nullptr; }

private:
  EGLSurface MakeSurface(const tagGLWINDOW* w, int32_t* width, int32_t* height) {
    if (!WindowClientSize(w, width, height)) return EGL_NO_SURFACE;
    const EGLint attribs[] = {EGL_WIDTH, *width, EGL_HEIGHT, *height, EGL_NONE};
    return eglCreatePbufferSurface(display_, config_, attribs);
  }
  // An offscreen window whose size changed gets a surface of the new size.
  void Follow(const tagGLWINDOW* w, EGLSurface* surface, int32_t* width, int32_t* height) {
    int32_t nw = 0, nh = 0;
    // Nothing is done while the size is unknown or matches an existing surface. A window going
    // from 640 x 480 to 800 x 600 passes this test and gets a new pbuffer.
    if (!WindowClientSize(w, &nw, &nh) || (nw == *width && nh == *height && *surface != EGL_NO_SURFACE)) return;
    // MakeSurface overwrites the stored size even if EGL then refuses the surface. Putting the old
    // size back keeps the old surface in use and lets the next call see the difference and try
    // again.
    int32_t ow = *width, oh = *height;
    EGLSurface made = MakeSurface(w, width, height);
    if (made == EGL_NO_SURFACE) {
      *width = ow;
      *height = oh;
      return;
    }
    EGLSurface old = *surface;
    *surface = made;
    if (old != EGL_NO_SURFACE) {
      // The old surface may be the current one, so the new one takes its place before the old is
      // destroyed.
      eglMakeCurrent(display_, made, made, context_);
      eglDestroySurface(display_, old);
    }
  }

  // The windows are borrowed: they are read at each size query and must outlive the platform.
  const tagGLWINDOW* render_;
  const tagGLWINDOW* map_;
  EGLDisplay display_ = EGL_NO_DISPLAY;
  EGLConfig config_ = nullptr;
  EGLContext context_ = EGL_NO_CONTEXT;
  EGLSurface renderSurface_ = EGL_NO_SURFACE, mapSurface_ = EGL_NO_SURFACE;
  // The sizes the pbuffers were made with, which Follow compares with the windows.
  int32_t renderW_ = 0, renderH_ = 0, mapW_ = 0, mapH_ = 0;
};

// ---------------------------------------------------------------- GLX

class GlxPlatform : public Platform {
public:
  GlxPlatform(const tagGLWINDOW* render, const tagGLWINDOW* map) : render_(render), map_(map) {}
  ~GlxPlatform() override {
    // Connect comes before anything else is created, so without a display there is nothing to
    // release.
    if (!display_) return;
    glXMakeCurrent(display_, None, nullptr);
    if (context_) glXDestroyContext(display_, context_);
    if (visual_) XFree(visual_);
    // The connection goes last, since the context and visual are released through it or belong to
    // it.
    XCloseDisplay(display_);
  }
  bool ChooseFormat(PixelFormatInfo* info) override {
    if (!Connect()) return false;
    int attribs[] = {GLX_RGBA, GLX_DOUBLEBUFFER, GLX_RED_SIZE, 8, GLX_GREEN_SIZE, 8, GLX_BLUE_SIZE, 8,
                     GLX_DEPTH_SIZE, 24, None};
    visual_ = glXChooseVisual(display_, DefaultScreen(display_), attribs);
    if (!visual_) return false;
    // Colour bits are not read back here, so info keeps the value its caller put there.
    info->number = int(visual_->visualid);
    int depth = 0;
    glXGetConfig(display_, visual_, GLX_DEPTH_SIZE, &depth);
    info->depthBits = depth;
    return true;
  }
  bool SetFormat() override { return true; } // the window's visual is the caller's choice
  bool CreateContext() override {
    context_ = glXCreateContext(display_, visual_, nullptr, True);
    return context_ != nullptr;
  }
  bool MakeCurrentRender() override { return glXMakeCurrent(display_, Window(render_->window), context_); }
  bool MakeCurrentMap() override { return map_ && glXMakeCurrent(display_, Window(map_->window), context_); }
  void ReleaseCurrent() override { glXMakeCurrent(display_, None, nullptr); }
  void SwapRender() override { glXSwapBuffers(display_, Window(render_->window)); }
  void SwapMap() override {
    if (map_) glXSwapBuffers(display_, Window(map_->window));
  }
  bool RenderSize(int32_t* w, int32_t* h) override { return Size(render_, w, h); }
  bool MapSize(int32_t* w, int32_t* h) override { return map_ && Size(map_, w, h); }
  void* GetProc(const char* name) override {
    return reinterpret_cast<void*>(glXGetProcAddress(reinterpret_cast<const GLubyte*>(name)));
  }
  bool HasMap() const override { return map_ != nullptr; }

private:
  // The render thread talks to the X server over a connection of its own.
  bool Connect() {
    // Opened on first use, because RenderProc asks for the window size before it calls
    // ChooseFormat. The caller's connection supplies the display name.
    if (!display_) display_ = XOpenDisplay(DisplayString(static_cast<Display*>(render_->display)));
    return display_ != nullptr;
  }
  bool Size(const tagGLWINDOW* w, int32_t* width, int32_t* height) {
    if (!Connect()) return false;
    XWindowAttributes a;
    if (!XGetWindowAttributes(display_, Window(w->window), &a)) return false;
    *width = a.width;
    *height = a.height;
    return true;
  }
  const tagGLWINDOW* render_;
  const tagGLWINDOW* map_;
  Display* display_ = nullptr;
  XVisualInfo* visual_ = nullptr;
  GLXContext context_ = nullptr;
};

} // namespace

Platform* CreatePlatform(const tagGLWINDOW* render, const tagGLWINDOW* map) {
  if (!render) return nullptr;
  // Both windows share one context and so must be of one kind. A map window of the other kind is
  // dropped, HasMap then answers false, and the scene draws without a map.
  if (render->kind == GLWINDOW_OFFSCREEN)
    return new EglPlatform(render, map && map->kind == GLWINDOW_OFFSCREEN ? map : nullptr);
  if (render->kind == GLWINDOW_X11)
    return new GlxPlatform(render, map && map->kind == GLWINDOW_X11 ? map : nullptr);
  return nullptr;
}

} // namespace render
