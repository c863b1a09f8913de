#pragma once
// The table dialogs that the box collections and the north arrows open. They
// default to the map's table dialogs; tests put their own answers here.
#include "MapTableDialogs.h"

#include <functional>
#include <vector>

namespace mapwerk {

struct TBoxTableDialogs {
  std::function<bool(std::vector<SDRectangle>&, int)> Rectangles = EditMapRectangles;
  std::function<bool(std::vector<SDRectangle>&, int, TPrefer&)> Ellipses = EditMapEllipses;
  std::function<bool(std::vector<SDBitmap>&, int)> Bitmaps = EditMapBitmaps;
  std::function<bool(std::vector<SParaTextDouble>&, int, TPrefer&, bool)> Paragraphs = EditMapParagraphs;
  std::function<bool(std::vector<SArrow>&, int, TPrefer&)> NorthArrows = EditMapNorthArrows;
};
TBoxTableDialogs& BoxTableDialogs();

} // namespace mapwerk
