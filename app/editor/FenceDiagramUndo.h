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

#include <any>
#include <array>
#include <vector>

class TFenceView;

// A line-object layer (polylines, water levels) whose state can be kept in
// a snapshot and put back. The layers of the page take part in undo when
// they offer this beside TPageObjectLayer.
class IUndoableLayer {
public:
  virtual ~IUndoableLayer() = default;
  virtual std::any Backup() const = 0;
  virtual void Restore(std::any backup) = 0;
};

struct TXSectionBackup {
  STemplate PageTemplate;
  std::vector<MyPoint> PathPoints;
  DataOptions SectionOptions;
  std::vector<StrataStruct> StrataList;
  std::vector<StrataStruct> LegendStrataList;
  std::vector<StrataStruct> ProjectStrataList;
  std::vector<hole> HoleList;
  std::any PolylineData;     // empty when the layer takes no part in undo
  std::any WaterLevelData;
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

// A snapshot of the view's document (strata regions are not copied).
TXSectionBackup TakeSnapshot(const TFenceView& view);
// Copies a snapshot back into the view's document.
void RestoreSnapshot(TFenceView& view, const TXSectionBackup& backup);
