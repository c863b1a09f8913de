// The map's dialogs and window services in place before any test runs, as
// the package puts them in place when its window class is first used: the
// suites that work on a map document without a map window get the same
// dialogs the program shows.
#include "MapWindowParts.h"

namespace {
const bool installed = (mapwerk::InstallMapWindowParts(), true);
} // namespace
