// The user's choice of shown crossings, kept per section in the project's
// table InterSectingXSections: one row per crossing, in the order of the
// crossings; a section crossed twice by the same other section has two rows
// of that name, and the n-th crossing by a section takes the n-th row of its
// name. Names are stored without surrounding blanks and compared so.
#include "intersections/IntersectingCrossSectionClass.h"

#include "Database.h"
#include "model/SchemaUpgrade.h"
#include "model/SectionTableHelpers.h"

#include <map>
#include <vector>

namespace {

constexpr const char* kShownTable = "InterSectingXSections";

QString Key(const QString& name) { return name.trimmed().toCaseFolded(); }

} // namespace

void TIntersectingCrossSectionClass::ReadShowXSections() {
  plat::Database& db = *DataDB;
  const bool made = !schema::TableExists(QString::fromLatin1(kShownTable), db);
  // An older project's table gets the columns it lacks before it is read.
  schema::UpgradeShownCrossingsTable(db);
  if (made) return;
  // The flags stored for each crossing section, in stored order.
  std::map<QString, std::vector<QString>> stored;
  plat::Query rows(&db,
                   "SELECT IntXSection, ShowXSection FROM InterSectingXSections WHERE NameID = :NameParam "
                   "ORDER BY rowid");
  rows.SetParam("NameParam", NameID.trimmed());
  rows.Open();
  for (rows.First(); !rows.Eof(); rows.Next())
    stored[Key(rows.AsString("IntXSection"))].push_back(rows.AsString("ShowXSection").trimmed());
  rows.Close();
  std::map<QString, std::size_t> seen;
  for (SInterSectingXSection& r : Crossings) {
    const QString key = Key(r.IntXSection);
    const std::size_t n = seen[key]++;
    const auto it = stored.find(key);
    // No row, or an empty value, reads as shown; only "FALSE" hides.
    const QString flag = it != stored.end() && n < it->second.size() ? it->second[n] : QString();
    r.ShowXSection = flag != QLatin1String("FALSE");
  }
}

bool TIntersectingCrossSectionClass::SaveIntersectingXSections(plat::Database& db) {
  try {
    schema::UpgradeShownCrossingsTable(db);
    const QString name = NameID.trimmed();
    db.Execute("DELETE FROM InterSectingXSections WHERE NameID = :NameParam", {{"NameParam", name}});
    // One statement for every row: a section may be crossed thousands of times.
    plat::Query row(&db, "INSERT INTO InterSectingXSections (ProjectID, NameID, IntXSection, ShowXSection) "
                         "VALUES (:P, :N, :I, :S)");
    row.SetParam(QStringLiteral("P"), ProjectID);
    row.SetParam(QStringLiteral("N"), name);
    for (const SInterSectingXSection& r : Crossings) {
      row.SetParam(QStringLiteral("I"), r.IntXSection.trimmed());
      row.SetParam(QStringLiteral("S"), r.ShowXSection ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
      row.ExecSQL();
    }
    return true;
  } catch (const std::exception& e) {
    sectiontables::ShowError(sectiontables::ErrorText(QStringLiteral("Error saving XSectionTable. "), e));
    return false;
  }
}
