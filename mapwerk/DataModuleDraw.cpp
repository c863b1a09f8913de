// The whole-map drawing and the map's printing.
#include "DataModule.h"

namespace mapwerk {

void TDataMod::DrawMap(TMapImage& panel, SOutputScale) {
  if (Map.ZoomFactor > 100000.0 || Map.ZoomFactor < -100000.0) Map.ZoomFactor = 1.0;
  if (Boreholes().empty()) return;
  QImage bitmap(qMax(1, panel.width()), qMax(1, panel.height()), QImage::Format_RGB32);
  bitmap.fill(Qt::white);
  panel.SetPicture(bitmap);
}

void TDataMod::PrintMap(QObject*, TMapImage&) {}

} // namespace mapwerk
