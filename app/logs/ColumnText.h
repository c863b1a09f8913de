#pragma once
// One text of a data column drawn into its box: "/" starts a new line,
// horizontal code 6 left, 1 centre, 2 right (word-wrapped), vertical code
// 3 top, 4 middle, 5 bottom; the font size is scaled by the view's zoom;
// clipped to clip (and extraClip when given). The canvas has no clip
// region afterwards; its font stays the one given.
#include "PageRect.h"

#include <QString>

class QRegion;
class TFenceView;
struct TVornFont;
namespace plat {
class Canvas;
}

void DrawFormatedText(TFenceView& view, plat::Canvas& canvas, TRect box, const QString& text, int vertical,
                      int horizontal, const TVornFont& font, const TRect& clip, const QRegion* extraClip);
