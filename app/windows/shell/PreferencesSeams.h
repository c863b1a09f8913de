#pragma once
// Stand-in for the shared font-record conversions, used by the preferences
// dialog until common/ offers FontFromFontRec and FontRecFromFont; then this
// file goes.
#include "VornFont.h"

#include <QFont>

namespace prefsui {

void FontFromFontRec(const TVornFont& rec, QFont& font);
void FontRecFromFont(TVornFont& rec, const QFont& font, TColor color);

} // namespace prefsui
