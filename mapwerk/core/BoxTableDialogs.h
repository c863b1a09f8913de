#pragma once
// The table dialogs that the box collections and the north arrows open. The
// map's windows install its own dialogs here (an empty slot opens nothing
// and changes nothing); tests put their own answers here.
#include "BitmapClass.h"
#include "NorthArrowClass.h"
#include "ParagraphClass.h"
#include "Prefer.h"
#include "RectangleClass.h"

#include <functional>
#include <vector>

namespace mapwerk {

struct TBoxTableDialogs {
  std::function<bool(std::vector<SDRectangle>&, int)> Rectangles;
  std::function<bool(std::vector<SDRectangle>&, int, TPrefer&)> Ellipses;
  std::function<bool(std::vector<SDBitmap>&, int)> Bitmaps;
  std::function<bool(std::vector<SParaTextDouble>&, int, TPrefer&, bool)> Paragraphs;
  std::function<bool(std::vector<SArrow>&, int, TPrefer&)> NorthArrows;
};
TBoxTableDialogs& BoxTableDialogs();

} // namespace mapwerk
