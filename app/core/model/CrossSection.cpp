#include "model/CrossSection.h"
#include "model/SectionTableHelpers.h"
#include "model/SchemaUpgrade.h"

#include "Database.h"

plat::Database& CrossSection::ProjectDb() const {
  if (!Project.DataDB) throw plat::EDatabaseError(QStringLiteral("No project database is open."));
  return *Project.DataDB;
}

plat::Database& CrossSection::ProgramDb() const {
  if (!Project.CordwaneDB) throw plat::EDatabaseError(QStringLiteral("No program database is open."));
  return *Project.CordwaneDB;
}

bool DeleteCrossSectionRows(plat::Database& db, const QString& name) {
  struct Owned {
    const char* table;
    const char* column;
  };
  static const Owned kTables[] = {
      {"XFence", "NameID"},         {"XPath", "NameID"},          {"XWell", "NameID"},
      {"StrataUsed", "NameID"},     {"StrataUseThis", "NameID"},  {"StrataPoints", "NameID"},
      {"Paragraphs", "NameID"},     {"Bitmaps", "NameID"},        {"Lines", "NameID"},
      {"Rectangles", "NameID"},     {"Headers", "NameID"},        {"LegendStrata", "XSectName"},
      {"Polylines", "FenceName"},   {"PolylinePoints", "FenceName"}, {"WaterLevel", "FenceName"},
      {"WaterLevelPoints", "FenceName"}, {"InterSectingXSections", "NameID"},
  };
  try {
    plat::Transaction transaction(db);
    for (const Owned& t : kTables) {
      if (!schema::TableExists(t.table, db)) continue;
      db.Execute(QStringLiteral("DELETE FROM %1 WHERE %2 = :NameParam")
                     .arg(plat::QuoteIdent(t.table), plat::QuoteIdent(t.column)),
                 {{"NameParam", name}});
    }
    transaction.Commit();
    return true;
  } catch (const std::exception& e) {
    sectiontables::ShowError(sectiontables::ErrorText(QStringLiteral("Error deleting the cross section. "), e));
    return false;
  }
}
