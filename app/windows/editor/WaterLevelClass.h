#pragma once
// The section's water-level lines: polylines in world coordinates with a
// triangle symbol set on them at a percentage of their horizontal extent,
// a filled triangle for a water level ("Static Level") or an outlined one for
// a water strike ("Dynamic Level").
//
// TWaterLevelClass reuses the polyline object's list, transforms, drawing,
// adding, sizing and moving. Water level i is the pair (Polylines[i],
// WaterLevels[i]); every operation that adds, removes or reorders water
// levels does so on both lists. It adds the symbols (drawing, hit test,
// dragging along the line), a line built from the wells' readings, its own
// dialog and tables (WaterLevelClassStorage.cpp) and its share of an undo
// snapshot.
#include "editor/PolyLineClass.h"

#include <utility>
#include <vector>

struct hole;

// The symbol and display settings of one water level.
struct SWaterLevel {
  std::int8_t Type = 0;      // 0 water level (filled), 1 water strike (outline)
  bool ShowSymbol = true;     // only when the line is shown
  bool ShowWaterLevel = true; // the line and, with ShowSymbol, its symbol
  float Percent = 5.0f;       // symbol position along the line's horizontal extent
  float SymSize = 20.0f;      // half width and height of the triangle, pixels at scale 1
  int SymLineWidth = 1;
  TColor SymColor = clBlue;

  friend bool operator==(const SWaterLevel&, const SWaterLevel&) = default;
};

// The object's share of an undo snapshot.
struct TWaterLevelBackUp {
  std::vector<SRealPolyline> Lines;
  std::vector<SWaterLevel> Levels;

  friend bool operator==(const TWaterLevelBackUp&, const TWaterLevelBackUp&) = default;
};

class TWaterLevelClass : public TPolyLineClass {
public:
  TWaterLevelClass();

  bool AutoBuildPending = true;  // the next water-level command tries BuildFromWells first
  int CurrentLevel = 0;          // the water level last hit
  bool SymbolDragging = false;
  float DragSymbolSize = 20.0f;
  TVornPen NewLinePen{clBlue, psSolid, 3};
  std::vector<SWaterLevel> WaterLevels;

  void DrawHandle(plat::Canvas& canvas, int x, int y, float scale) override;
  void FinishAdding() override;
  void MovingMouseDown(int x, int y) override;
  void MovingMouseUp(int x, int y) override;
  void MovingMouseMove(int x, int y) override;
  void EditMouseDown() override;
  void EditAll() override;
  // Tables WaterLevel and WaterLevelPoints; as the polyline storage, in one
  // transaction, reported as "Error saving Water Level. ".
  bool SaveToDatabase(const QString& sectionName, plat::Database& db) override;
  void LoadFromDatabase(const QString& sectionName, plat::Database& db) override;
  void DrawAll(plat::Canvas& canvas, float scale) override;
  bool HitTest(const QPoint& mouse) override;
  void UpdateCursor(const QPoint& mouse) override;
  void DrawFeedback(plat::Canvas& canvas) override;

  void DrawSymbol(int index, plat::Canvas& canvas, float scale);
  // The world point on line index at which the symbol's apex sits.
  SDoublePoints SymbolAnchor(int index) const;
  bool SymbolHit(const QPoint& mouse, int index) const;
  // Moves the current symbol to the mouse's X (Percent) and draws its
  // preview on the overlay canvas, when one is given.
  void DragSymbolPreview(plat::Canvas* canvas, int mouseX);
  // One water level through the wells' filled-symbol readings, spanning the
  // section's extents; replaces every water level. False when no reading
  // was found (both lists are then empty).
  bool BuildFromWells(const std::vector<hole>& boreholes);

  // The object's share of an undo snapshot: copies of both lists, and
  // both lists replaced by those of a snapshot. The editor window's undo
  // reaches them as GetWaterLevelBackUp and SetWaterLevelBackUp.
  TWaterLevelBackUp GetBackUp() const { return {Polylines, WaterLevels}; }
  void SetBackUp(TWaterLevelBackUp backUp);
  TWaterLevelBackUp GetWaterLevelBackUp() const { return GetBackUp(); }
  void SetWaterLevelBackUp(TWaterLevelBackUp backUp) { SetBackUp(std::move(backUp)); }

private:
  bool BothLists() const { return !Polylines.empty() && !WaterLevels.empty(); }
  // Opens the dialog on copies of both lists at `current`; true on OK (the
  // lists are then the dialog's).
  bool RunDialog(std::vector<SRealPolyline> lines, std::vector<SWaterLevel> levels, int current);
  // The symbol preview's position while a symbol is dragged.
  int previewX_ = 0;
  bool previewShown_ = false;
};
