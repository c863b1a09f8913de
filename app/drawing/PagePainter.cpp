// Placeholder until page painting lands.
#include "drawing/PagePainter.h"

#include "drawing/FenceView.h"

void PaintPage(TFenceView& view, plat::Canvas*, bool, float) {
  if (view.PictureChanged) view.PictureChanged();
}
