#pragma once
// The map's undo snapshot: the transform's state and the eight object lists.
#include "DataMod.h"

namespace mapwerk {

struct SMapBackup {
  SMapData MapState;
  std::vector<SArrow> ArrowList;
  std::vector<SParaTextDouble> ParagraphList;
  std::vector<SDBitmap> BitmapList;
  std::vector<SLocLine> LineList;
  std::vector<SDRectangle> RectangleList;
  std::vector<SRealPolyline> PolylineList;
  std::vector<SRealPolygon> PolygonList;
  std::vector<SDRectangle> EllipseList;
  std::vector<SLog> LogList; // always empty: boreholes are neither saved nor restored
};

} // namespace mapwerk
