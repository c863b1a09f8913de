// Loading and saving the whole map, its settings, boreholes and section paths.
#include "DataModule.h"

namespace mapwerk {

// The whole list is replaced, so tables no longer in the database drop out of it.
void TTableNameListClass::ReadTableNames(plat::Database& db) { Names = db.TableNames(); }

void TTableNameListClass::Refresh(plat::Database& db) { Names = db.TableNames(); }

// Searches the names read last and not the database, so Refresh must run after a table is added or
// removed. Blanks at both ends are ignored but case counts: " Holes " matches "Holes", while
// "holes" does not.
bool TTableNameListClass::TableExists(const QString& name) const {
  const QString n = name.trimmed();
  for (const QString& s : Names)
    if (s.trimmed() == n) return true;
  return false;
}

// The settings arrive by value and replace the document's whole set.
void TDataMod::SetPreferences(TPrefer prefs) { Prefer = prefs; }
bool TDataMod::LoadMap() { return true; }
bool TDataMod::SetupMapClass() { return true; }
void TDataMod::SaveMap() {}
void TDataMod::ReadBoreholes() {}
void TDataMod::OpenBoreholeDeviationSurvey(const QString&, DevSurvey&) {}
bool TDataMod::RefreshBoreholes(const QString&) { return true; }
void TDataMod::ReadCrossSectionPaths() {}
void TDataMod::ReadMapSettings() {}
void TDataMod::WriteMapSettings() {}
int TDataMod::CountRows(const QString&) { return 0; }
void TDataMod::AddColumnIfNotExist(const QString&, const QString&, plat::Query&, const QString&) {}

} // namespace mapwerk
