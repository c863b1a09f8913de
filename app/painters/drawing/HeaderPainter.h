#pragma once
// The section's header values beside the captions of its template's title
// bar: each value one blank after its caption (captions aligned left at
// their position) or one blank after the position (captions ending there).
// The first header line is written in the title font and colour, the others
// in the data font and colour.
class TFenceView;
namespace plat {
class Canvas;
}

void PaintHeader(TFenceView& view, plat::Canvas& canvas);
