// Stand-in for the "New Borehole" form until the form itself is part of the
// package: nothing is shown and the entry counts as cancelled.
#include "NewBoreholeForm.h"

namespace mapwerk {

bool RunNewBoreholeForm(SNewBorehole&, QWidget*) { return false; }

} // namespace mapwerk
