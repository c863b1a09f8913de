/*
 * Reads and rewrites one project's rows of a state table with SQL built from quoted names and
 * bound values. Ensure has to come before reading or rewriting, since both need the table to
 * exist. The readers take one column of the query's current row and fall back to the value the
 * caller passes, so the defaults live with the caller.
 */
#include "StateTable.h"

#include "model/ColumnList.h"
#include "Database.h"
#include "model/SchemaUpgrade.h"
#include "SqlText.h"

#include <cmath>

namespace fence3d {

StateTable::StateTable(plat::Database& db, QString table, QString createSql)
    : db_(db), table_(std::move(table)), createSql_(std::move(createSql)) {}

void StateTable::Ensure() {
  if (!schema::TableExists(table_, db_)) db_.Execute(createSql_);
}

// Rewrite inserts rows in the order of its list, and sorting by rowid gives that order back. The
// query is returned already open; for a project without rows it has no current row.
std::unique_ptr<plat::Query> StateTable::ProjectRows(const QString& projectId) {
  auto q = std::make_unique<plat::Query>(
      &db_, QStringLiteral("SELECT * FROM %1 WHERE ProjectID = :ProjectParam ORDER BY rowid").arg(plat::QuoteIdent(table_)));
  q->SetParam(QStringLiteral("ProjectParam"), projectId);
  q->Open();
  q->First();
  return q;
}

void StateTable::Rewrite(const QString& projectId, const std::vector<QVariantMap>& rows) {
  const schema::ColumnList columns(db_, table_);
  db_.Execute(QStringLiteral("DELETE FROM %1 WHERE ProjectID = :ProjectParam").arg(plat::QuoteIdent(table_)),
              {{QStringLiteral("ProjectParam"), projectId}});
  for (const QVariantMap& row : rows) {
    QVariantMap values = row;
    // This replaces a ProjectID the row may already carry, so the rows land in the project that
    // was just cleared.
    values.insert(QStringLiteral("ProjectID"), projectId);
    QStringList names, marks;
    QVariantMap params;
    int n = 0;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
      if (!columns.ColumnExists(it.key())) continue;
      // Values are bound under numbered names, so a column name need not be fit for a parameter.
      // If the table has A and ProjectID but no B, a row of A and B is written as (A, ProjectID)
      // with the values (:v0, :v1).
      const QString mark = QStringLiteral("v%1").arg(n++);
      names << plat::QuoteIdent(it.key());
      marks << QLatin1Char(':') + mark;
      params.insert(mark, it.value());
    }
    if (names.isEmpty()) continue;
    // The three texts go into one arg call, so a percent sign inside a name is not taken for a
    // place marker.
    db_.Execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                    .arg(plat::QuoteIdent(table_), names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                params);
  }
}

bool StateTable::Has(const plat::Query& q, const QString& column) {
  return q.HasField(column) && !q.IsNull(column);
}

int StateTable::Integer(const plat::Query& q, const QString& column, int current) {
  return Has(q, column) ? q.AsInteger(column, current) : current;
}

double StateTable::Number(const plat::Query& q, const QString& column, double current) {
  return Has(q, column) ? q.AsFloat(column, current) : current;
}

bool StateTable::Boolean(const plat::Query& q, const QString& column, bool current) {
  return Has(q, column) ? q.AsBoolean(column, current) : current;
}

namespace {
void Note(QStringList& ignored, const QString& what) {
  if (!ignored.contains(what)) ignored << what;
}
} // namespace

double StateTable::Number(const plat::Query& q, const QString& column, double current, double low, double high,
                          QStringList& ignored) const {
  if (!Has(q, column)) return current;
  const double v = q.AsFloat(column, current);
  // Both limits are allowed values: with 0 to 1, a stored 1 is taken, while 1.5 leaves the current
  // value and notes the column.
  if (std::isfinite(v) && v >= low && v <= high) return v;
  Note(ignored, table_ + QLatin1Char('.') + column);
  return current;
}

int StateTable::Integer(const plat::Query& q, const QString& column, int current, int low, int high,
                        QStringList& ignored) const {
  if (!Has(q, column)) return current;
  // Read wide, so that a value beyond the integers is not taken for the
  // nearest one that lies in range.
  const double v = q.AsFloat(column, double(current));
  if (std::isfinite(v) && v >= low && v <= high) return q.AsInteger(column, current);
  Note(ignored, table_ + QLatin1Char('.') + column);
  return current;
}

void StateTable::NoteRowsBeyond(int kept, QStringList& ignored) const {
  Note(ignored, QStringLiteral("%1 rows beyond %2").arg(table_).arg(kept));
}

QString StateTable::Text(const plat::Query& q, const QString& column, const QString& current) {
  if (!Has(q, column)) return current;
  const QString text = q.AsString(column);
  // Blank text counts as missing, but text that is taken keeps its outer spaces.
  return text.trimmed().isEmpty() ? current : text;
}

} // namespace fence3d
