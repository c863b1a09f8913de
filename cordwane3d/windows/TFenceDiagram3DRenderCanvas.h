#pragma once
// The control that carries the 3D view: the rendering library draws into
// its window, so the control never paints itself and has no mouse handling.
//
// GLWindow() is the window record a scene is created with: the control's X
// window drawn through GLX when the program runs on an X display, otherwise
// an offscreen surface of the control's size that the library makes itself
// (EGL, surfaceless; tests and bitmap output). The record lives as long as
// the control; Resized() brings an offscreen surface to the control's size
// (call it with the scene paused, then UpdateScene).
#include "render.h"

#include <QWidget>

class TFenceDiagram3DRenderCanvas : public QWidget {
  Q_OBJECT
public:
  explicit TFenceDiagram3DRenderCanvas(QWidget* owner = nullptr);

  const tagGLWINDOW* GLWindow();
  void Resized();
  bool DrawsOnScreen() const { return window_.kind == GLWINDOW_X11; }
  QPaintEngine* paintEngine() const override;

protected:
  void paintEvent(QPaintEvent*) override {}

private:
  tagGLWINDOW window_{};
  bool made_ = false;
};
