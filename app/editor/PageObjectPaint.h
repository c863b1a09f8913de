#pragma once
// The section page's own page objects, painted after the header values in
// this order: rectangles, lines, pictures, paragraphs.
class TFenceView;
namespace plat {
class Canvas;
}

void PaintFenceRectangles(TFenceView& view, plat::Canvas& canvas);
void PaintFenceLines(TFenceView& view, plat::Canvas& canvas);
void PaintFenceBitmap(TFenceView& view, plat::Canvas& canvas);
void PaintFenceParagraph(TFenceView& view, plat::Canvas& canvas);
