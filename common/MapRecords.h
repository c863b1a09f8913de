#pragma once
// The location map's borehole and section-path records and the records that
// travel between the map and the main program. One declaration serves the
// map package, the main program and the 3D package; all are built by one
// compiler in one tree, so passing them by address between modules is safe.
#include "CurrentDb.h"
#include "DevSurvey.h"
#include "HoleRecords.h"
#include "PageRect.h"
#include "Prefer.h"
#include "VornFont.h"
#include "VornPen.h"

#include <QString>
#include <cstdint>
#include <vector>

// One borehole of the map, as read from the log database's Borehole table,
// with its deviation survey and the trace computed from it.
struct SLog {
  double Depth = 0.0;          // total depth (column Depth)
  double Reserved1 = 0.0;      // carried with the record; the map does not fill it
  double Reserved2 = 20.0;
  double Reserved3 = 20.0;
  std::uint8_t Reserved4 = 0;
  std::int32_t Reserved5 = 0;
  double Elevation = 0.0;      // collar elevation (column Elevation)
  std::int32_t Reserved6 = 0;
  std::uint8_t Reserved7 = 1;
  std::int32_t Reserved8 = 4;
  QString BoreholeNumber;      // column BoreholeNumber
  double X = 0.0;              // easting (column X-Coord)
  double Y = 0.0;              // northing (column Y-Coord)
  double Reserved9 = 0.0;
  double Reserved10 = 0.0;
  double Reserved11 = 0.0;
  std::int32_t WellSymbol = 36; // character of the "Vorn Symbols" font (column WellSymbol)
  std::uint8_t Reserved12 = 0;
  std::uint8_t Reserved13 = 0;
  QString Text2;               // a second text, carried along
  struct DevSurvey DevSurvey;  // deviated flag and readings sorted by depth
  std::vector<Point_3D> Trace; // collar first
};

// One saved section path of the map (table XPath of the project database).
struct SCrossSection {
  std::uint8_t Selected = 0;
  QString Spare;
  QString NameID;               // the section's name
  std::vector<Point_2D> Path;   // map units, in the order the table yields them
};

using SBoreholeList = std::vector<SBorehole>;

// Payload of the map's new-section message to the main window (0x0A0E):
// the extent shown, the drawn path and the boreholes in its corridor.
struct tagNEWXSECTION {
  double MinHor = 0.0;
  double MaxHor = 0.0;
  double MinVert = 0.0;
  double MaxVert = 0.0;
  std::vector<Point_2D> Path;
  SBoreholeList Boreholes;
};

// Payload of the map's init message from the main window (0x0A0B). The map
// window takes nothing from it.
struct tagLOCMAPINIT {
  TPrefer Settings;
  TCurrentDb Project;
  bool FirstFlag = true;
  QString Text;
  bool SecondFlag = false;
};

namespace plat {
class Canvas;
}

// Payload of the key-map request to the map window (0x0A1E): the caller's
// canvas, the extent to show (map units) and where (canvas pixels), what to
// show and with which fonts and pens. Lives on the sender's stack for the
// call only. An extent whose four values are all 99999 is not set; the
// sender then sets UseMapExtent and the map keeps its own extent.
struct tagMAPINFO {
  plat::Canvas* Canvas = nullptr;
  double MinHor = 0.0;
  double MaxHor = 0.0;
  double MinVert = 0.0;
  double MaxVert = 0.0;
  TRect Target;              // Left, Top, Right, Bottom in canvas pixels
  double CallerScale = 1.0;  // the sender's own units per pixel; the map computes its own
  bool ShowGrid = false;
  bool ShowAxis = false;
  bool ShowAllPaths = false;
  bool ShowCurrentPath = true;
  bool ShowAllBoreholes = false;
  bool ShowSelectedBoreholes = true;
  bool ShowRectangles = false;
  bool ShowLines = false;
  bool ShowPolylines = false;
  bool ShowPolygons = false;
  bool ShowEllipses = false;
  bool UseMapExtent = false;
  QString CurrentSection;            // the sender's section name
  std::vector<QString> SelectedIds;  // borehole numbers of the sender's section
  TVornFont LabelFont{0, 10, QStringLiteral("Arial"), 10, 0};
  TVornFont SelLabelFont{0, 10, QStringLiteral("Arial"), 10, 0};
  TVornFont SymbolFont{0, 10, QStringLiteral("Arial"), 10, 0};
  TVornFont SelSymbolFont{0, 10, QStringLiteral("Arial"), 10, 0};
  TVornFont PathLabelFont{0, 10, QStringLiteral("Arial"), 10, 0};    // other sections' path labels
  TVornFont CurPathLabelFont{0, 10, QStringLiteral("Arial"), 10, 0}; // the sender's own path label
  TVornPen PathPen;     // other sections' paths
  TVornPen CurPathPen;  // the sender's own path
};
