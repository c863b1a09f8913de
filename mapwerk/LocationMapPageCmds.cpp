// The window's page-setup, map-options and save commands.
#include "LocationMap.h"

namespace mapwerk {

void TLocationMapForm::PageSetupBtnClick() {}
void TLocationMapForm::LocGridClick() {}
void TLocationMapForm::SaveProjectBtnClick() {}

} // namespace mapwerk
