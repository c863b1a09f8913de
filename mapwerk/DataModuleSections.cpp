// The document's side of the new-section hand-over and of opening a section.
#include "DataModule.h"

namespace mapwerk {

void TDataMod::StartPathTool(QObject*, TMapImage& panel) {
  panel.SetCursorId(MapCursor::Cross);
  EditMode = MapEditMode::Adding;
  ObjectKind = MapObjectKind::SectionPaths;
}

void TDataMod::SetCorridorWidth(TMapImage& panel, float width) {
  Map.BandPixels = Map.UnitsPerPixel != 0.0 ? double(int(width / Map.UnitsPerPixel)) : 0.0;
  DrawMap(panel, OutputScale);
}

void TDataMod::OpenCrossSection(int) {}

} // namespace mapwerk
