// Registers the package's window class while Mapwerk.so is loaded; the main
// program creates the map window by this name.
#include "LocationMapForm.h"
#include "Modules.h"

static plat::ClassRegistrar<mapwerk::TLocationMapForm> registerLocationMap("TLocationMapForm");
