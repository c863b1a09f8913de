#pragma once
// The section page's own page objects, painted after the header values in
// this order: rectangles, lines, pictures, paragraphs. The template's own
// page objects are painted by the same routines from the template's lists
// (rectangles under the template blocks, the rest over them).
//
// Positions are hundredths of a page unit, turned into canvas pixels through
// the view's page transform; pen widths and arrowheads are scaled by the
// view's LineScale, rich text by its text scale and zoom.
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

// The picture file a page object names: the stored path when it is an
// absolute path to a regular file (its name matched without regard to case),
// otherwise the file of the same name in the bitmap folder; empty when
// neither exists.
QString PageBitmapFile(const QString& storedName, const QString& bitmapFolder);
