// Stand-in for the "Symbol Font Properties" form until the form itself is
// part of the package: nothing is shown and nothing changes.
#include "SymbolFontForm.h"

namespace mapwerk {

bool EditSymbolFonts(TVornFont&, TVornFont&, TPrefer&, QWidget*) { return false; }

} // namespace mapwerk
