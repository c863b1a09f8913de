#pragma once
// The map's coordinate transform: plan coordinates (map units) to picture
// pixels and back, one units-per-pixel factor for both axes, the vertical
// axis flipped. It also carries the map's stored view settings, fits the map
// to its data, keeps the zoom state, saves and restores a canvas's drawing
// state around each object's drawing and sends the undo notice before edits.
// Plain class: copies are member by member.
#include "Canvas.h"
#include "MapRecords.h"
#include "MapTypes.h"
#include "Messages.h"
#include "SPref.h"
#include "VornFont.h"
#include "VornPen.h"

#include <QSet>
#include <QString>
#include <cstdint>
#include <vector>

namespace mapwerk {

class TMapPicture;

// A box in map units, in the order top, bottom, left, right.
struct WorldRect {
  float Top = 0.0f;
  float Bottom = 0.0f;
  float Left = 0.0f;
  float Right = 0.0f;
};

struct SMapData;

class TMapClass {
public:
  TMapClass();

  // ---- saved canvas state (one per transform) ----
  int SavedPenStyle = 0;
  int SavedPenMode = 0;
  int SavedBrushStyle = 0;
  TColor SavedBrushColor = 0;
  TVornFont SavedFont;
  int SavedPenWidth = 1;
  TColor SavedPenColor = 0;

  plat::HWND WindowHandle = 0; // the document's window: target of the undo notice
  double MinHor = 0.0, MaxHor = 0.0, MinVert = 0.0, MaxVert = 0.0; // the extent in force
  plat::TRect DrawRect;        // picture pixels onto which the extent is mapped
  SPref LogPrefs;              // constructor values only; the pick width is read
  double UnitsPerPixel = 0.0;
  double ZoomFactor = 0.0;     // base units per pixel / units per pixel
  double BandPixels = 0.0;     // corridor band width in pixels
  bool FirstFit = true;
  double BaseUnitsPerPixel = 0.0;
  // The map scale is the one the map fitted to its picture itself (none was
  // stored or chosen): the full view then follows the picture's size. A
  // stored or chosen scale is kept in the full view as long as the whole
  // map fits the picture at it.
  bool ScaleFitted = false;

  // ---- stored view settings (the map's row of table Projects) ----
  std::uint8_t InputUnits = 0;   // 0 feet, otherwise metres
  std::uint8_t DisplayUnits = 0; // 0 feet, otherwise metres
  std::uint8_t ScaleType = 0;    // 0 ratio 1:S, otherwise S map units per paper unit
  std::uint8_t SHOWmap = 0;
  float MapScale = -9999.0f;     // -9999 or 0: not set
  float MaxHorValue = 0.0f, MinHorValue = 0.0f, MaxVertValue = 0.0f, MinVertValue = 0.0f; // saved extent
  std::uint8_t Grid = 0;
  float HorSpacing = 0.0f, VertSpacing = 0.0f;
  TVornPen GridPen;
  TVornPen AxisPen;
  TVornFont AxisFont;
  std::uint8_t VertAxis = 0;
  float VertAxisMajTic = 0.0f, VertAxisMinTic = 0.0f;
  std::uint8_t HorAxis = 0;
  float HorAxisMajTic = 0.0f, HorAxisMinTic = 0.0f;
  int LabelOffset = 0;           // edited by the map-options dialog; not stored
  int MarginLeft = 0, MarginTop = 0, MarginRight = 0, MarginBottom = 0; // percent of the picture
  bool PressActive = false;      // the press flag of the document's mouse editing
  // The conversion faults shown so far (each is shown once).
  mutable QSet<QString> ShownConversionFaults;

  double ScreenToWorld(int pixel, bool horizontal) const;
  int WorldToScreen(double value, bool horizontal) const;
  plat::TRect WorldRectToScreen(WorldRect r) const;
  WorldRect ScreenRectToWorld(plat::TRect r) const;
  void FitMapToData(const std::vector<SLog>& boreholes, const std::vector<SCrossSection>& paths);
  void ExtentFromData(const std::vector<SLog>& boreholes, const std::vector<SCrossSection>& paths);
  double ScaleFromExtent() const;
  double UnitsPerPixelFromScale(double scale) const;
  void DefaultGridSpacing();
  void FitScaleToRect();
  // The drawing rectangle becomes rect (the picture was resized). The area in
  // view and the full view are scaled with it, so that each fills the new
  // rectangle as it filled the old one; the extent in force stays. A resize
  // is no zoom: in the full view the zoom factor stays 1. Under a stored or
  // chosen scale the full view is the one FullViewUnits gives for rect in
  // the picture, whatever sizes the picture had before.
  void FollowRect(plat::TRect rect, const plat::TRect& picture);
  // Units per pixel of the full view under a stored or chosen scale: those
  // of the scale while the whole saved extent, laid from the plot rect's
  // lower left corner, stays in the picture at them; else those that fit the
  // saved extent into rect (0 when the scale gives none).
  double FullViewUnits(const plat::TRect& rect, const plat::TRect& picture) const;
  void ZoomOut();
  void ZoomFull();
  double ZoomToExtent();
  // The state an undo snapshot keeps, and its restore (DataModuleUndo.cpp).
  SMapData GetMapData() const;
  void SetMapData(SMapData data);
  bool SetRectFromMargins(const TMapPicture& control);
  // The plot rectangle inside a picture of the given size at (x0, y0): the
  // margins are whole percents of its width and height, cut to whole pixels.
  // Worked in whole numbers, so every caller gets the same pixels.
  plat::TRect MarginRect(int x0, int y0, int width, int height) const;
  void SaveCanvasState(plat::Canvas& canvas);
  void RestoreCanvasState(plat::Canvas& canvas);
  void NotifyUndo() const;

  // ---- styled lines (device pixels of the canvas; coordinates in the order x1, x2, y1, y2) ----
  // Style codes: 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 7 double
  // line, 8 triple line; any other code draws nothing. Pieces scale with the
  // pen width: dash 5w, dot w, gap 4w.
  void DrawStyledLine(plat::Canvas& canvas, double x1, double x2, double y1, double y2, int width,
                      std::uint8_t code, TColor color) const;
  void StyledLineTo(plat::Canvas& canvas, double x, double y, std::uint8_t code) const;
  // The styled line with a filled arrowhead of the given size (pixels) at the
  // second end (position 0) or at the first end (position 1).
  void DrawArrowLine(plat::Canvas& canvas, double x1, double x2, double y1, double y2, int width,
                     std::uint8_t code, TColor color, int position, int size) const;
};

// The screen's horizontal and vertical pixels per inch.
int ScreenPixelsPerInch();
int ScreenPixelsPerInchY();
// The pixels per inch at which map texts are sized on an output: the
// screen's on screen (where the map's bitmap has the screen's resolution);
// on paper they grow with the output record's vertical factor, so that the
// texts keep their size against the map.
int OutputFontResolution(const SOutputScale& s);

// The transform's settings and view state for an undo snapshot: every member
// but the saved canvas font and the window handle (left empty here).
struct SMapData {
  TMapClass State;
};

} // namespace mapwerk
