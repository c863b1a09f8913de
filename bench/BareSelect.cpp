/*
 * Prepares one SQL statement and runs it as often as asked, turning each result row into a list of
 * values. Run and Rows share Step and differ only in whether the rows are kept. The statement
 * lives as long as the object, and the database handle is borrowed, so the connection must outlive
 * it.
 */
#include "BareSelect.h"

#include "Database.h"

#include <sqlite3.h>

BareSelect::BareSelect(plat::Database& db, const QString& sql) : db_(db.Handle()) {
  const QByteArray text = sql.toUtf8();
  // On failure SQLite leaves the statement null, so throwing here, where the destructor will not
  // run, leaks nothing.
  if (sqlite3_prepare_v2(db_, text.constData(), int(text.size()), &stmt_, nullptr) != SQLITE_OK)
    throw plat::EDatabaseError(QString::fromUtf8(sqlite3_errmsg(db_)), sql);
}

BareSelect::~BareSelect() { sqlite3_finalize(stmt_); }

int BareSelect::Run(const QStringList& params) { return Step(params, nullptr); }

std::vector<QVariantList> BareSelect::Rows(const QStringList& params) {
  std::vector<QVariantList> rows;
  Step(params, &rows);
  return rows;
}

int BareSelect::Column(const QString& name) const {
  for (int c = 0; c < sqlite3_column_count(stmt_); ++c)
    if (name.compare(QString::fromUtf8(sqlite3_column_name(stmt_, c)), Qt::CaseInsensitive) == 0) return c;
  return -1;
}

int BareSelect::Step(const QStringList& params, std::vector<QVariantList>* keep) {
  // A stepped statement must be reset before it takes new bindings. Reset keeps the old ones, so a
  // shorter list leaves later parameters at their previous values.
  sqlite3_reset(stmt_);
  for (int i = 0; i < params.size(); ++i) {
    const QByteArray p = params[i].toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the text, since p is gone after this pass.
    sqlite3_bind_text(stmt_, i + 1, p.constData(), int(p.size()), SQLITE_TRANSIENT);
  }
  int rows = 0;
  const int columns = sqlite3_column_count(stmt_);
  int rc;
  while ((rc = sqlite3_step(stmt_)) == SQLITE_ROW) {
    QVariantList row;
    row.reserve(columns);
    for (int c = 0; c < columns; ++c) {
      switch (sqlite3_column_type(stmt_, c)) {
      case SQLITE_INTEGER: row << QVariant(qlonglong(sqlite3_column_int64(stmt_, c))); break;
      case SQLITE_FLOAT: row << QVariant(sqlite3_column_double(stmt_, c)); break;
      case SQLITE_NULL: row << QVariant(); break;
      default:
        row << QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt_, c)),
                                          sqlite3_column_bytes(stmt_, c)));
      }
    }
    if (keep) keep->push_back(std::move(row));
    ++rows;
  }
  if (rc != SQLITE_DONE)
    throw plat::EDatabaseError(QString::fromUtf8(sqlite3_errmsg(db_)), QString::fromUtf8(sqlite3_sql(stmt_)));
  return rows;
}
