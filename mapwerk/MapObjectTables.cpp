// The tables of the map's drawing objects in the project's log database.
#include "DataModule.h"

namespace mapwerk {

void TDataMod::ReadMapLines() {}
void TDataMod::WriteMapLines() {}
void TDataMod::ReadMapRectangles() {}
void TDataMod::WriteMapRectangles() {}
void TDataMod::ReadMapEllipses() {}
void TDataMod::WriteMapEllipses() {}
void TDataMod::ReadMapParagraphs() {}
void TDataMod::WriteMapParagraphs() {}
void TDataMod::ReadMapBitmaps() {}
void TDataMod::WriteMapBitmaps() {}
void TDataMod::ReadMapNorthArrows() {}
void TDataMod::WriteMapNorthArrows() {}
void TDataMod::ReadMapPolylines() {}
void TDataMod::WriteMapPolylines() {}
void TDataMod::ReadMapPolygons() {}
void TDataMod::WriteMapPolygons() {}

} // namespace mapwerk
