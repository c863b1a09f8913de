// Registers the package's window class while Mapwerk.so is loaded; the main
// program creates the map window by this name. The package's warm-up makes
// the window's fonts ready while the program has time to spare.
#include "LocationMapForm.h"
#include "ModuleVersion.h"
#include "Modules.h"

CW_MODULE_VERSION()

static plat::ClassRegistrar<mapwerk::TLocationMapForm> registerLocationMap("TLocationMapForm");
static plat::WarmUpRegistrar warmUpLocationMap(&mapwerk::TLocationMapForm::MakeReadyAhead);
