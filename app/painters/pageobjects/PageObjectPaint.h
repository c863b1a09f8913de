#pragma once
// The section page's own page objects, painted after the header values in
// this order: rectangles, lines, pictures, paragraphs. The template's own
// page objects are painted by the same routines from the template's lists
// (rectangles under the template blocks, the rest over them).
//
// Positions are hundredths of a page unit, turned into canvas pixels through
// the view's page transform; pen widths and arrowheads are scaled by the
// view's LineScale, rich text by its text scale and zoom.
//
// The pictures are found with PageBitmapFile, the lookup the picture dialog
// shares.
#include "model/FileLookup.h"

#include <QString>

class TFenceView;
namespace plat {
class Canvas;
}

void PaintFenceRectangles(TFenceView& view, plat::Canvas& canvas);
void PaintFenceLines(TFenceView& view, plat::Canvas& canvas);
void PaintFenceBitmap(TFenceView& view, plat::Canvas& canvas);
void PaintFenceParagraph(TFenceView& view, plat::Canvas& canvas);

void PaintTemRectangles(TFenceView& view, plat::Canvas& canvas);
void PaintTemLines(TFenceView& view, plat::Canvas& canvas);
void PaintTemBitmap(TFenceView& view, plat::Canvas& canvas);
void PaintTemParagraph(TFenceView& view, plat::Canvas& canvas);
