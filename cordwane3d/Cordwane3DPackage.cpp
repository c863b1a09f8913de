// Registers the package's two form classes while Cordwane3D.so is loaded;
// the main program creates the 3D view and the 3D preferences page by these
// names.
#include "ModuleVersion.h"
#include "Modules.h"
#include "TCordwane3DPreferencesForm.h"
#include "TFenceDiagram3DForm.h"

CW_MODULE_VERSION()

static plat::ClassRegistrar<TFenceDiagram3DForm> registerFenceDiagram3D("TFenceDiagram3DForm");
static plat::ClassRegistrar<TCordwane3DPreferencesForm> registerPreferences3D("TCordwane3DPreferencesForm");
