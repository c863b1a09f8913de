// The map's dialogs and window services in place before any test of the map
// window suite runs, as the package puts them in place when its window class
// is first used: the tests there that drive a map document without opening
// its window get the same dialogs the program shows.
#include "MapWindowParts.h"

namespace {
const bool installed = (mapwerk::InstallMapWindowParts(), true);
} // namespace
