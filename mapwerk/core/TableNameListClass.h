#pragma once
// The table names of one of the map's databases, asked before a table is
// created or read.
#include <QString>
#include <QStringList>

namespace plat {
class Database;
}

namespace mapwerk {

class TTableNameListClass {
public:
  // Empties the list and takes the table names of the database, which must
  // be usable (a closed database opens its existing file).
  void ReadTableNames(plat::Database& db);
  // The same, for a database that is connected for the call if need be.
  void Refresh(plat::Database& db);
  // True when a stored name, trimmed, equals the name, trimmed. Letter case
  // is ignored, as the database engine ignores it in table names.
  bool TableExists(const QString& name) const;
  void Clear() { Names.clear(); }
  QStringList Names;
};

} // namespace mapwerk
