// The map's undo snapshots: the transform's state and the eight object lists
// copied whole before each edit, put back one at a time.
#include "MapUndo.h"

namespace mapwerk {

SMapData TMapClass::GetMapData() const {
  SMapData data{*this};
  data.State.SavedFont = TVornFont();
  data.State.WindowHandle = 0;
  return data;
}

void TMapClass::SetMapData(SMapData data) {
  // The canvas font, the window handle and the live press flag stay: a
  // snapshot is taken in the middle of a click, and putting its press flag
  // back would leave the mouse editing waiting for a release that never comes.
  const TVornFont font = SavedFont;
  const plat::HWND handle = WindowHandle;
  const bool pressActive = PressActive;
  *this = data.State;
  SavedFont = font;
  WindowHandle = handle;
  PressActive = pressActive;
}

void TDataMod::SaveUndoSnapshot() {
  SMapBackup backup;
  backup.MapState = Map.GetMapData();
  backup.ArrowList = NorthArrowObjects.Items;
  backup.ParagraphList = ParagraphObjects.Items;
  backup.BitmapList = BitmapObjects.Items;
  backup.LineList = LineObjects.Items;
  backup.RectangleList = RectangleObjects.Items;
  backup.PolylineList = PolylineObjects.Items;
  backup.PolygonList = PolygonObjects.Items;
  backup.EllipseList = EllipseObjects.Items;
  UndoList.push_back(std::move(backup));
  if (UndoListChanged) UndoListChanged();
  // The change the snapshot is taken for follows at once.
  MarkModified();
}

void TDataMod::Undo() {
  if (UndoList.empty()) return;
  const SMapBackup backup = UndoList.back();
  Map.SetMapData(backup.MapState);
  NorthArrowObjects.Items = backup.ArrowList;
  ParagraphObjects.Items = backup.ParagraphList;
  BitmapObjects.Items = backup.BitmapList;
  LineObjects.Items = backup.LineList;
  RectangleObjects.Items = backup.RectangleList;
  PolylineObjects.Items = backup.PolylineList;
  PolygonObjects.Items = backup.PolygonList;
  EllipseObjects.Items = backup.EllipseList;
  UndoList.pop_back();
  if (UndoListChanged) UndoListChanged();
  // What is put back need not be what was saved last.
  MarkModified();
}

} // namespace mapwerk
