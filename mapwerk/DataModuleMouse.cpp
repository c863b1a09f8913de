// The mouse editing state machine of the map document.
#include "DataModule.h"

namespace mapwerk {

void TDataMod::MapMouseDown(TMapImage&, TMouseButton, int x, int y) { LastPoint = QPoint(x, y); }
void TDataMod::MapMouseMove(TMapImage&, int x, int y) { LastPoint = QPoint(x, y); }
void TDataMod::MapMouseUp(TMapImage&, TMouseButton, int x, int y) { LastPoint = QPoint(x, y); }
void TDataMod::MapDblClick(TMapImage&) {}
void TDataMod::HitTest(TMapImage&, QPoint) {}

} // namespace mapwerk
