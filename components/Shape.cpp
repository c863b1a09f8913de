/*
 * Draws the colour sample: SetBrushColor stores a colour and asks for a repaint, and paintEvent
 * reads it.
 */
#include "Shape.h"

#include "Canvas.h"

#include <algorithm>

void TShape::SetBrushColor(TColor color) {
  // An unchanged colour causes no repaint.
  if (brushColor_ == color) return;
  brushColor_ = color;
  update();
}

void TShape::paintEvent(QPaintEvent*) {
  // A rounded square centred in the control, black outline.
  plat::Canvas canvas(static_cast<QPaintDevice*>(this));
  // A 40 by 20 control gives side 20, x = 10, y = 0 and corner value 5.
  const int side = std::min(width(), height());
  const int x = (width() - side) / 2, y = (height() - side) / 2;
  canvas.Brush().Color = brushColor_;
  canvas.RoundRect(x, y, x + side, y + side, side / 4, side / 4);
}
