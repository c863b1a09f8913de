#pragma once
// What the map document asks of the map's windows: the table dialogs of the
// point collections, the "New Borehole" entry, the host's main window, the
// cursor of the active window and the printing of the map. The windows layer
// installs them when it starts (InstallMapWindowParts); the document itself
// uses no widget. An empty slot does nothing: no dialog, no change, no handle.
#include "BoreholeClass.h"
#include "LineClass.h"
#include "Messages.h"
#include "PolyLineClass.h"
#include "PolygonClass.h"
#include "Prefer.h"

#include <functional>
#include <vector>

namespace mapwerk {

class TDataMod;
class TMapPicture;

struct TMapWindowServices {
  std::function<bool(std::vector<SLocLine>&, int)> Lines;
  std::function<bool(std::vector<SRealPolyline>&, int)> Polylines;
  std::function<bool(std::vector<SRealPolygon>&, int, TPrefer&)> Polygons;
  // Shows the entry form on the entry; true after OK.
  std::function<bool(SNewBorehole&)> NewBorehole;
  // The handle of the application's main window; 0 when there is none.
  std::function<plat::HWND()> MainForm;
  // Puts the active top-level window's cursor back to the default.
  std::function<void()> ResetActiveWindowCursor;
  // Asks for a printer and prints the map as the picture shows it.
  std::function<void(TDataMod&, TMapPicture&)> Print;
};
TMapWindowServices& MapWindowServices();

} // namespace mapwerk
