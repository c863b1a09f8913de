// The window's "Well Data" dialog of the borehole positions.
#include "LocationMapForm.h"

#include "WellDataForm.h"

namespace mapwerk {

// The dialog gets the document's project and settings records; it ends
// with OK only after its rows were saved.
int TLocationMapForm::RunWellDataForm() { return RunWellDataDialog(Document->CurrentDb, Document->Prefer, this); }

} // namespace mapwerk
