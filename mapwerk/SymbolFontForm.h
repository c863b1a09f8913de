#pragma once
// The "Symbol Font Properties" form as the map window's symbol-font command
// uses it: the two symbol fonts and a copy of the settings record (its
// custom colours) go in; on OK the form has written them back.
#include "Prefer.h"
#include "VornFont.h"

class QWidget;

namespace mapwerk {

// Shows the form modally; true after OK, with both fonts and the settings
// copy updated. After Cancel nothing is changed.
bool EditSymbolFonts(TVornFont& symbolFont, TVornFont& selSymbolFont, TPrefer& settings, QWidget* owner = nullptr);

} // namespace mapwerk
