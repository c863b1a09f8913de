#pragma once
// The map's undo snapshot: the transform's state and the eight object lists.
#include "DataModule.h"

namespace mapwerk {

struct SMapBackup {
  TMapClass MapData;
  std::vector<SLocLine> LineList;
  std::vector<SDRectangle> RectangleList;
  std::vector<SDRectangle> EllipseList;
  std::vector<SParaTextDouble> ParagraphList;
  std::vector<SDBitmap> BitmapList;
  std::vector<SArrow> ArrowList;
  std::vector<SRealPolyline> PolylineList;
  std::vector<SRealPolygon> PolygonList;
};

} // namespace mapwerk
