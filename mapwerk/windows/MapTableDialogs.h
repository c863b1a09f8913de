#pragma once
// The modal table dialogs of the map's object collections. Each shows a copy
// of the collection's list one record at a time, starting at startIndex, and
// only when the user confirms with OK writes the edited list (records
// changed, inserted or deleted) back into items and returns true; otherwise
// items is left untouched and the result is false. The dialogs that pick
// colours use and update the sixteen custom colours of prefs.
#include "BitmapClass.h"
#include "LineClass.h"
#include "NorthArrowClass.h"
#include "ParagraphClass.h"
#include "PolygonClass.h"
#include "PolyLineClass.h"
#include "Prefer.h"
#include "RectangleClass.h"

#include <vector>

namespace mapwerk {

bool EditMapLines(std::vector<SLocLine>& items, int startIndex);
bool EditMapRectangles(std::vector<SDRectangle>& items, int startIndex);
bool EditMapEllipses(std::vector<SDRectangle>& items, int startIndex, TPrefer& prefs);
// pageSwitch adds the sixth grid row "Page"; the map's commands pass false.
bool EditMapParagraphs(std::vector<SParaTextDouble>& items, int startIndex, TPrefer& prefs, bool pageSwitch = false);
bool EditMapBitmaps(std::vector<SDBitmap>& items, int startIndex);
bool EditMapNorthArrows(std::vector<SArrow>& items, int startIndex, TPrefer& prefs);
bool EditMapPolylines(std::vector<SRealPolyline>& items, int startIndex);
bool EditMapPolygons(std::vector<SRealPolygon>& items, int startIndex, TPrefer& prefs);

} // namespace mapwerk
