#pragma once
// The control that carries the scene map, the plan of the scene with its
// cameras, lights, sliders and grid posts, and where the user works on them
// with the mouse:
// - left press: picks the entity under the pointer (a slider starts a drag,
//   anything else becomes the selected entity; empty space clears the
//   selection); with Control held the selected camera or light turns to the
//   point instead;
// - right press: the selected camera or light turns to the point;
// - move with the left button held: drags the slider, or moves the selected
//   entity (Control: turns it), the point kept inside the control;
// - left release: ends a slider drag (the selection stays);
// - double click: a camera becomes the active one and the "Vert Pos" and
//   "Tilt" sliders move it from then on; a grid post becomes the active one.
#include "TFenceDiagram3DRenderCanvas.h"

class TFenceDiagram3DMapRenderCanvas : public TFenceDiagram3DRenderCanvas {
  Q_OBJECT
public:
  explicit TFenceDiagram3DMapRenderCanvas(QWidget* owner = nullptr);

  GLScene* Scene = nullptr;
  GLGrid* Grid = nullptr;
  GLSlider* VertPosSlider = nullptr;
  GLSlider* TiltSlider = nullptr;
  GLEntity* SelectedEntity = nullptr; // picked last (never a slider)
  GLEntity* DraggedSlider = nullptr;  // the slider being dragged

  // The mouse work, by client position; control: the Control key is held.
  void Pick(int x, int y, bool control);
  void Aim(int x, int y);
  void Drag(int x, int y, bool leftHeld, bool control);
  void EndDrag();
  void Activate(int x, int y);
  // After a camera was removed: the sliders move the active camera.
  void BindSlidersToActiveCamera();

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
};
