// The map's undo snapshots.
#include "MapUndo.h"

namespace mapwerk {

void TDataMod::SaveUndoSnapshot() {}
void TDataMod::Undo() {}

} // namespace mapwerk
