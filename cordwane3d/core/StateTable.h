#pragma once
// One table of the 3D view's state in the project database (cameras,
// lights, scene values, legend, header values): made when the database
// lacks it, read as the project's rows in stored order, and rewritten whole
// for the project. The view never changes a table's columns: a column the
// table lacks is neither written nor read (the reader keeps its default).
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <memory>
#include <vector>

namespace plat {
class Database;
class Query;
} // namespace plat

namespace fence3d {

class StateTable {
public:
  // `createSql` is the statement that makes the table.
  StateTable(plat::Database& db, QString table, QString createSql);

  const QString& Name() const { return table_; }

  // Makes the table when the database has none of that name (names compare
  // trimmed, without regard to letter case).
  void Ensure();
  // The project's rows in the order they were written; the query stands on
  // the first row.
  std::unique_ptr<plat::Query> ProjectRows(const QString& projectId);
  // Replaces the project's rows by `rows` (column name to value; ProjectID
  // is added); rows of other projects stay. Columns the table lacks are
  // left out. Runs inside the caller's transaction; errors pass to it.
  void Rewrite(const QString& projectId, const std::vector<QVariantMap>& rows);

  // Reading one column of the current row: the stored value, or `current`
  // when the result has no such column or the value is NULL.
  static bool Has(const plat::Query& q, const QString& column);
  static int Integer(const plat::Query& q, const QString& column, int current);
  static double Number(const plat::Query& q, const QString& column, double current);
  static bool Boolean(const plat::Query& q, const QString& column, bool current);
  static QString Text(const plat::Query& q, const QString& column, const QString& current);

  // The same for a value with its range: a stored value outside [low, high]
  // (or not a finite number) is ignored, `current` is kept, and the column
  // is named in `ignored` ("Table.Column", each once), so that the view can
  // say once what of its stored state it did not take.
  double Number(const plat::Query& q, const QString& column, double current, double low, double high,
                QStringList& ignored) const;
  int Integer(const plat::Query& q, const QString& column, int current, int low, int high,
              QStringList& ignored) const;
  // Notes in `ignored` that rows of this table beyond `kept` were left out.
  void NoteRowsBeyond(int kept, QStringList& ignored) const;

private:
  plat::Database& db_;
  QString table_;
  QString createSql_;
};

} // namespace fence3d
