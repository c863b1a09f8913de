/*
 * Answers each table-dialog request with false and leaves the list it was given untouched, so a
 * caller that stores the edited list only on true, as TBitmapClass::RunDialog does, keeps its
 * objects.
 */
#include "MapTableDialogs.h"

namespace mapwerk {

bool EditMapLines(std::vector<SLocLine>&, int) { return false; }
bool EditMapRectangles(std::vector<SDRectangle>&, int) { return false; }
bool EditMapEllipses(std::vector<SDRectangle>&, int, TPrefer&) { return false; }
bool EditMapParagraphs(std::vector<SParaTextDouble>&, int, TPrefer&, bool) { return false; }
bool EditMapBitmaps(std::vector<SDBitmap>&, int) { return false; }
bool EditMapNorthArrows(std::vector<SArrow>&, int, TPrefer&) { return false; }
bool EditMapPolylines(std::vector<SRealPolyline>&, int) { return false; }
bool EditMapPolygons(std::vector<SRealPolygon>&, int, TPrefer&) { return false; }

} // namespace mapwerk
