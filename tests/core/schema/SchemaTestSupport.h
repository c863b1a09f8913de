#pragma once
// Helpers of the schema tests: a whole-database snapshot for comparisons.
#include "Database.h"
#include "PrintQString.h"

#include <QString>
#include <QStringList>
#include <map>
#include <ostream>

namespace schematest {

// Every table with its columns and its rows (as text), in stored order.
struct Snapshot {
  QStringList tables;
  std::map<QString, QStringList> columns;
  std::map<QString, QStringList> rows;
  bool operator==(const Snapshot&) const = default;
};

inline Snapshot Take(plat::Database& db) {
  Snapshot s;
  s.tables = db.TableNames();
  for (const QString& t : s.tables) {
    s.columns[t] = db.ColumnNames(t);
    plat::Query q(&db, "SELECT * FROM " + plat::QuoteIdent(t) + plat::TableOrderClause);
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
      QStringList cells;
      for (int i = 0; i < q.FieldCount(); ++i) cells << (q.IsNull(i) ? "<null>" : q.AsString(i));
      s.rows[t] << cells.join('|');
    }
  }
  return s;
}

} // namespace schematest
