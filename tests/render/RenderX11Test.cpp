// A scene drawn with GLX into an X11 window the caller made. Runs where an X
// display is at hand (for example under xvfb-run); skipped elsewhere.
#include "RenderTestSupport.h"

#include <GL/glx.h>
#include <X11/Xlib.h>
#include <gtest/gtest.h>

#include <cstdlib>

using namespace rendertest;

// The test plays the calling program: it owns the display, window and colormap, lends the first
// two to the scene through tagGLWINDOW and reads the drawn picture back with Grab. The scene is
// deleted before the window it draws into, and the display is closed last.
TEST(RenderX11, SceneInACallersWindow) {
  const char* name = std::getenv("DISPLAY");
  if (!name || !*name) GTEST_SKIP() << "no X display (DISPLAY is not set)";
  Display* display = XOpenDisplay(nullptr);
  if (!display) GTEST_SKIP() << "the X display cannot be opened";
  int attribs[] = {GLX_RGBA, GLX_DOUBLEBUFFER, GLX_RED_SIZE, 8, GLX_GREEN_SIZE, 8, GLX_BLUE_SIZE, 8,
                   GLX_DEPTH_SIZE, 24, None};
  XVisualInfo* vi = glXChooseVisual(display, DefaultScreen(display), attribs);
  if (!vi) {
    XCloseDisplay(display);
    GTEST_SKIP() << "no GLX visual";
  }
  XSetWindowAttributes wa{};
  // X gives a new window its parent's colormap unless told otherwise, and refuses the window with
  // BadMatch when its visual differs from the parent's. The visual chosen by GLX may differ, so it
  // gets a colormap of its own.
  wa.colormap = XCreateColormap(display, RootWindow(display, vi->screen), vi->visual, AllocNone);
  const Window window = XCreateWindow(display, RootWindow(display, vi->screen), 0, 0, 160, 120, 0, vi->depth,
                                      InputOutput, vi->visual, CWColormap, &wa);
  XMapWindow(display, window);
  // Waits until the server has handled the create and map requests, so the window exists before a
  // scene is made on it.
  XSync(display, False);
  tagGLWINDOW w{GLWINDOW_X11, display, window, 0, 0};
  const std::string folder = TempFolder();
  tagGLSCENEINFO info{};
  info.renderWindow = &w;
  info.logFolder = folder.c_str();
  GLScene* s = CreateSceneEx(&info);
  ASSERT_NE(s, nullptr) << GetVerboseErrorString();
  ASSERT_NE(MakeTube(s, {0, 0, 0, 0, -10, 0}, 4), nullptr);
  FinalizeScene(s);
  SetGLCylinderColour(s, 1, 0, 0);
  SetGLClearColour(s, 1, 1, 1);
  EnableGLObjectLight(s, 1, 1);
  Look(s, 0, -5, 30, 0, -5, 0);
  const Picture p = Grab(s);
  ASSERT_TRUE(p.Valid());
  EXPECT_GT(p.CountNot(255, 255, 255, 10), 100); // the tube
  EXPECT_GT(p.CountNear(255, 255, 255, 10), 10000); // the clear colour around it
  EXPECT_EQ(DeleteScene(s), 1);
  XDestroyWindow(display, window);
  XFreeColormap(display, wa.colormap);
  XFree(vi);
  XCloseDisplay(display);
}
