#pragma once
// The map under the borehole-log program: that program's stored settings,
// read into its own settings record, and the conversion of that record into
// the map's settings.
#include "Prefer.h"
#include "SPref.h"

#include <QString>

namespace mapwerk {

// The registry key of the borehole-log program's settings.
inline constexpr const char* kLodrinSettingsKey = "Software\\Vorn\\Lodrin4";
// The file beside the running program whose [Directories] section, when the
// file exists, gives the folders instead of the registry.
inline constexpr const char* kLodrinIniFile = "Lodrin4.ini";

// Reads the borehole-log program's settings: section "Directories" from
// programFolder/Lodrin4.ini when that file exists, everything else (and the
// folders when it does not) from the settings key. Missing values take the
// defaults of their keys. Throws std::invalid_argument when "Line Scale" of
// section "Page" is not a number.
SPref ReadLodrinSettings(const QString& programFolder);

// The map's settings record made from the log program's record: folders,
// pick width, dictionary, custom colours, last project id, the show switches,
// pens, fonts and grid spacings; everything else keeps a new record's
// defaults, and the log program's path is empty.
TPrefer ConvertPreferences(const SPref& pref);

// folder/<id><suffix> for the log program's project files; empty when there
// is no folder or the id is not a plain file-name part.
QString LogHostProjectFile(const QString& folder, const QString& id, const char* suffix);

} // namespace mapwerk
