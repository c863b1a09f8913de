/*
 * Takes a snapshot of a database's table names and answers lookups from it, so a table created
 * afterwards is not found until the names are read again.
 */
#include "TableNameListClass.h"

#include "Database.h"

namespace mapwerk {

void TTableNameListClass::ReadTableNames(plat::Database& db) {
  Names.clear();
  Names = db.TableNames();
}

void TTableNameListClass::Refresh(plat::Database& db) {
  Names.clear();
  Names = db.TableNames();
}

bool TTableNameListClass::TableExists(const QString& name) const {
  const QString wanted = name.trimmed();
  for (const QString& entry : Names)
    if (entry.trimmed().compare(wanted, Qt::CaseInsensitive) == 0) return true;
  return false;
}

} // namespace mapwerk
