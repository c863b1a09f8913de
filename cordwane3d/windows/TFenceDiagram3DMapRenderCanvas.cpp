// The scene map's render control and the mouse work on the scene map.
#include "TFenceDiagram3DMapRenderCanvas.h"

#include <QMouseEvent>
#include <algorithm>
#include <cstdint>

namespace {

// These numbers are compared with the result of GetGLEntityType, so the values matter and not just
// the names.
enum EntityType { kObject = 0, kLight = 1, kCamera = 2, kSlider = 3, kGridPost = 4 };

tagGLPOINT At(int x, int y) { return tagGLPOINT{x, y}; }

} // namespace

TFenceDiagram3DMapRenderCanvas::TFenceDiagram3DMapRenderCanvas(QWidget* owner) : TFenceDiagram3DRenderCanvas(owner) {}

// With Control held no hit test is made: the press only turns the entity picked earlier, so
// nothing happens when none is selected. A plain press on empty space forgets that entity and
// takes no mouse grab.
void TFenceDiagram3DMapRenderCanvas::Pick(int x, int y, bool control) {
  if (control) {
    if (SelectedEntity) SetGLEntityView2D(Scene, SelectedEntity, At(x, y));
    return;
  }
  const tagGLPOINT p = At(x, y);
  GLEntity* e = GetGLEntityAtPt(Scene, &p);
  if (!e) {
    SetGLEntityUnSelAll(Scene);
    SelectedEntity = nullptr;
    return;
  }
  // A slider is kept apart from SelectedEntity, so the camera picked before stays selected while
  // its slider is being dragged.
  if (GetGLEntityType(Scene, e) == kSlider) {
    SetGLEntitySel(Scene, e);
    DraggedSlider = e;
  } else {
    SetGLEntityUnSelAll(Scene);
    SetGLEntitySel(Scene, e);
    SelectedEntity = e;
  }
  // The grab keeps moves and the release coming here when the pointer leaves the control; EndDrag
  // gives it back.
  grabMouse();
}

void TFenceDiagram3DMapRenderCanvas::Aim(int x, int y) {
  if (SelectedEntity) SetGLEntityView2D(Scene, SelectedEntity, At(x, y));
}

void TFenceDiagram3DMapRenderCanvas::Drag(int x, int y, bool leftHeld, bool control) {
  if (!leftHeld || (!SelectedEntity && !DraggedSlider)) return;
  // The point stays inside the control while the mouse is captured.
  x = std::clamp(int(std::int16_t(x)), 0, std::max(0, width() - 1));
  // With a height of 200, y = 250 becomes 199 and y = -5 becomes 0; 65531 is first narrowed to -5
  // and so gives 0 too. The inner max keeps the upper bound from falling below 0, which std::clamp
  // requires.
  y = std::clamp(int(std::int16_t(y)), 0, std::max(0, height() - 1));
  // The slider is tested first because SelectedEntity may be set at the same time.
  if (DraggedSlider)
    SetGLEntityPos2D(Scene, DraggedSlider, x, y);
  else if (control)
    SetGLEntityView2D(Scene, SelectedEntity, At(x, y));
  else
    SetGLEntityPos2D(Scene, SelectedEntity, x, y);
}

// May be called with no drag running: the grab is released only if this control holds it, and the
// slider is unmarked before its pointer is cleared.
void TFenceDiagram3DMapRenderCanvas::EndDrag() {
  if (QWidget::mouseGrabber() == this) releaseMouse();
  if (DraggedSlider) SetGLEntityUnSel(Scene, DraggedSlider);
  DraggedSlider = nullptr;
}

void TFenceDiagram3DMapRenderCanvas::Activate(int x, int y) {
  const tagGLPOINT p = At(x, y);
  GLEntity* e = GetGLEntityAtPt(Scene, &p);
  if (!e) return;
  switch (GetGLEntityType(Scene, e)) {
  case kCamera:
    // The sliders are bound only after the switch has succeeded, because the binding asks the
    // scene for its active camera.
    if (SetActiveGLCamera(Scene, reinterpret_cast<GLCamera*>(e))) BindSlidersToActiveCamera();
    break;
  case kGridPost: SetActiveGLGridPost(Scene, Grid, reinterpret_cast<GLGridPost*>(e)); break;
  default: break;
  }
}

// The sliders receive addresses of the camera's floats, not numbers, so this must run again
// whenever another camera becomes active. If there is no camera or its data cannot be had, the
// sliders keep their earlier binding.
void TFenceDiagram3DMapRenderCanvas::BindSlidersToActiveCamera() {
  GLCamera* camera = GetGLActiveCamera(Scene);
  float* tilt = nullptr;
  float* vectors[3] = {nullptr, nullptr, nullptr};
  if (!camera || !GetGLCameraInfov(Scene, camera, &tilt, vectors, 3)) return;
  // The position's vertical coordinate and the tilt of the active camera.
  if (VertPosSlider && vectors[0]) SetGLSliderValue(Scene, VertPosSlider, vectors[0] + 1);
  if (TiltSlider && tilt) SetGLSliderValue(Scene, TiltSlider, tilt);
}

void TFenceDiagram3DMapRenderCanvas::mousePressEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  const bool control = event->modifiers().testFlag(Qt::ControlModifier);
  if (event->button() == Qt::LeftButton)
    Pick(p.x(), p.y(), control);
  else if (event->button() == Qt::RightButton)
    Aim(p.x(), p.y());
}

void TFenceDiagram3DMapRenderCanvas::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  // A move event has no button of its own, so the held buttons are read from buttons() and not
  // from button().
  Drag(p.x(), p.y(), event->buttons().testFlag(Qt::LeftButton), event->modifiers().testFlag(Qt::ControlModifier));
}

void TFenceDiagram3DMapRenderCanvas::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) EndDrag();
}

// Qt sends the first click of a double click as an ordinary press and release, so Pick and EndDrag
// have already run by now.
void TFenceDiagram3DMapRenderCanvas::mouseDoubleClickEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  if (event->button() == Qt::LeftButton) Activate(p.x(), p.y());
}
