// The window's "Well Data" dialog of the borehole positions.
#include "LocationMap.h"

#include "Dialogs.h"

namespace mapwerk {

// Hook for the borehole-position table: until the "Well Data" dialog
// (TWellDataForm) is built, nothing is shown and the map stays as it is.
int TLocationMapForm::RunWellDataForm() { return plat::mrCancel; }

} // namespace mapwerk
