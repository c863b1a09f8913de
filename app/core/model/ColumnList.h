#pragma once
#include <QString>
#include <QStringList>

namespace plat {
class Database;
}

namespace schema {

// The column names of one table, with a presence test. Names compare after
// trimming, without regard to letter case.
class ColumnList {
public:
  // Reads the table's columns; a missing table raises plat::EDatabaseError.
  ColumnList(plat::Database& db, const QString& table);
  explicit ColumnList(QStringList names);
  bool ColumnExists(const QString& name) const;
  const QStringList& Names() const { return names_; }

private:
  QStringList names_;
};

} // namespace schema
