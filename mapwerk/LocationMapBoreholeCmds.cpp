// The window's commands for the boreholes' label and symbol fonts.
#include "LocationMap.h"

namespace mapwerk {

void TLocationMapForm::IDFontBtnClick() {}
void TLocationMapForm::SymbolFontBtnClick() {}

} // namespace mapwerk
