#pragma once
// Tests that need a stored section without strata take one of the sample's
// sections and delete its strata rows in their own copy of the project.
#include "Database.h"
#include "Transaction.h"

#include <QString>

namespace cwtest {

// Deletes the strata rows of section `name` (the project's strata
// definitions stay).
inline void DeleteSectionStrata(plat::Database& projectDb, const QString& name) {
  plat::Transaction t(projectDb);
  for (const char* table : {"StrataUsed", "StrataPoints", "StrataUseThis"})
    projectDb.Execute(QStringLiteral("DELETE FROM %1 WHERE NameID = :N").arg(QLatin1String(table)), {{"N", name}});
  t.Commit();
}

inline void DeleteSectionStrata(const QString& projectDbPath, const QString& name) {
  plat::Database db;
  db.Open(projectDbPath);
  DeleteSectionStrata(db, name);
  db.Close();
}

} // namespace cwtest
