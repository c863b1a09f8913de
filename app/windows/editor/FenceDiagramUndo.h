#pragma once
// Undo in the editor window works by whole-document snapshots: before a
// change the window appends a value copy of everything editable in the open
// document; an undo copies the newest snapshot back and drops it.
#include "HoleRecords.h"
#include "PageObjectRecords.h"
#include "PageRect.h"
#include "SectionRecords.h"
#include "StrataRecords.h"
#include "TemplateRecords.h"
#include "editor/PolyLineClass.h"
#include "editor/WaterLevelClass.h"

#include <array>
#include <vector>

class TFenceView;

struct TXSectionBackup {
  STemplate PageTemplate;
  std::vector<MyPoint> PathPoints;
  DataOptions SectionOptions;
  std::vector<StrataStruct> StrataList;
  std::vector<StrataStruct> LegendStrataList;
  std::vector<StrataStruct> ProjectStrataList;
  std::vector<hole> HoleList;
  std::vector<SRealPolyline> PolylineData;  // the polyline object's lines
  TWaterLevelBackUp WaterLevelData;          // the water-level object's lines and symbols
  TRect ScrollPageRect;
  std::array<float, 4> WorldExtents{};
  std::vector<SParaText> ParagraphList;
  std::vector<SBitmap> BitmapList;
  std::vector<SLine> LineList;
  std::vector<SRectangle> RectangleList;
  std::vector<SFenceHeader> HeaderList;
  std::vector<holelocs> HoleLocationList;
  std::vector<MyPoint> EditLine;
};

// A snapshot of the view's document with the state of its line objects
// (strata regions are not copied). The view is not changed.
TXSectionBackup TakeSnapshot(TFenceView& view);
// Copies a snapshot back into the view's document.
void RestoreSnapshot(TFenceView& view, const TXSectionBackup& backup);
// The view's document holds what the snapshot holds: restoring it would
// change nothing of the document (the page rectangle and the line being
// edited are the window's, and are not compared).
bool SameAsSnapshot(TFenceView& view, const TXSectionBackup& backup);
