#pragma once
// The "New Borehole" entry form, as the add-borehole tool uses it: the caller
// fills the entry (ID, position, depth, elevation and well-symbol code), the
// form shows it and, on OK, writes the user's values back.
#include <QString>

class QWidget;

namespace mapwerk {

struct SNewBorehole {
  QString BoreholeID;
  double XCoord = 0.0;
  double YCoord = 0.0;
  double Depth = 0.0;
  double Elevation = 0.0;
  int SymbolCode = 43;
};

// Shows the form modally on the entry; true after OK (the entry then holds
// the trimmed ID and the values entered).
bool RunNewBoreholeForm(SNewBorehole& entry, QWidget* owner = nullptr);

} // namespace mapwerk
