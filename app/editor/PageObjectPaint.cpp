// Placeholder until page-object painting lands.
#include "editor/PageObjectPaint.h"

// All four leave the view and the canvas untouched, so calling them paints nothing.
void PaintFenceRectangles(TFenceView&, plat::Canvas&) {}
void PaintFenceLines(TFenceView&, plat::Canvas&) {}
void PaintFenceBitmap(TFenceView&, plat::Canvas&) {}
void PaintFenceParagraph(TFenceView&, plat::Canvas&) {}
