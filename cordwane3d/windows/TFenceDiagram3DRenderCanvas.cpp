// The 3D view's render control: a native window for GLX on an X display,
// an offscreen surface of the control's size elsewhere.
#include "TFenceDiagram3DRenderCanvas.h"

#include <QGuiApplication>
#include <QWindow>
#if __has_include(<QtGui/qguiapplication_platform.h>)
#include <QtGui/qguiapplication_platform.h>
#endif

namespace {

// The X display of the application, null when it does not run on X.
void* X11Display() {
#if QT_CONFIG(xcb)
  if (auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr)
    return x11->display();
#endif
  return nullptr;
}

// Making a child widget native makes its ancestors and their siblings
// native too, and the display stacks the new windows in the order they were
// made, which need not be the order the widgets stand in: a window the
// widgets have in front (the 3D view's own frame in the main window's work
// area) can end up behind another one, which then takes the clicks. The
// native windows of every level are put back into the widgets' order
// (children() lists a parent's child widgets from the bottom up).
void RestackNativeWindows(QWidget* widget) {
  for (QWidget* w = widget; w && !w->isWindow(); w = w->parentWidget()) {
    const QObjectList siblings = w->parentWidget()->children();
    for (QObject* o : siblings) {
      auto* sibling = qobject_cast<QWidget*>(o);
      if (!sibling || sibling->isWindow() || !sibling->internalWinId()) continue;
      if (QWindow* window = sibling->windowHandle()) window->raise();
    }
  }
}

} // namespace

TFenceDiagram3DRenderCanvas::TFenceDiagram3DRenderCanvas(QWidget* owner) : QWidget(owner) {
  // The library draws over the whole control: nothing is painted or erased.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  setAutoFillBackground(false);
  setMouseTracking(false);
  setMinimumSize(1, 1);
  // It takes the focus, so that its view is the child the main window's
  // work area brings to the front; it handles no keys.
  setFocusPolicy(Qt::ClickFocus);
}

QPaintEngine* TFenceDiagram3DRenderCanvas::paintEngine() const {
  return window_.kind == GLWINDOW_X11 ? nullptr : QWidget::paintEngine();
}

const tagGLWINDOW* TFenceDiagram3DRenderCanvas::GLWindow() {
  if (!made_) {
    made_ = true;
    if (void* display = X11Display()) {
      setAttribute(Qt::WA_NativeWindow);
      setAttribute(Qt::WA_PaintOnScreen);
      window_.kind = GLWINDOW_X11;
      window_.display = display;
      window_.window = static_cast<unsigned long>(winId());
      RestackNativeWindows(this);
    } else {
      window_.kind = GLWINDOW_OFFSCREEN;
    }
  }
  window_.width = std::max(1, width());
  window_.height = std::max(1, height());
  return &window_;
}

void TFenceDiagram3DRenderCanvas::Resized() {
  window_.width = std::max(1, width());
  window_.height = std::max(1, height());
}
