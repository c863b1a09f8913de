/*
 * Runs one prepared SQLite INSERT for many rows: the constructor builds and prepares it with
 * quoted names, Row binds and executes it, and the destructor finalizes it. The connection is
 * borrowed, so the database must stay open for the object's lifetime.
 */
#include "BulkInsert.h"

#include "Database.h"

#include <sqlite3.h>

BulkInsert::BulkInsert(plat::Database& db, const QString& table, const QStringList& columns)
    : db_(db.Handle()), columns_(int(columns.size())) {
  QStringList names, marks;
  for (const QString& c : columns) {
    names << plat::QuoteIdent(c);
    marks << QStringLiteral("?");
  }
  const QByteArray sql = ("INSERT INTO " + plat::QuoteIdent(table) + " (" + names.join(", ") + ") VALUES (" +
                          marks.join(", ") + ")")
                             .toUtf8();
  if (sqlite3_prepare_v2(db_, sql.constData(), int(sql.size()), &stmt_, nullptr) != SQLITE_OK)
    throw plat::EDatabaseError(QString::fromUtf8(sqlite3_errmsg(db_)), QString::fromUtf8(sql));
}

BulkInsert::~BulkInsert() { sqlite3_finalize(stmt_); }

void BulkInsert::Row(const QVariantList& values) {
  if (values.size() != columns_) throw plat::EDatabaseError(QStringLiteral("Wrong number of values for an insert."));
  // SQLite refuses new bindings on a statement that has been stepped and not reset. Resetting here
  // also clears the way after a failed row.
  sqlite3_reset(stmt_);
  for (int i = 0; i < columns_; ++i) {
    const QVariant& v = values[i];
    // SQLite numbers parameters from 1.
    const int at = i + 1;
    switch (v.typeId()) {
    case QMetaType::Bool: sqlite3_bind_int(stmt_, at, v.toBool() ? -1 : 0); break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: sqlite3_bind_int64(stmt_, at, v.toLongLong()); break;
    case QMetaType::Double:
    case QMetaType::Float: sqlite3_bind_double(stmt_, at, v.toDouble()); break;
    case QMetaType::QString: {
      const QByteArray text = v.toString().toUtf8();
      // SQLITE_TRANSIENT makes SQLite copy the bytes, which it needs because text is destroyed
      // before the step below.
      sqlite3_bind_text(stmt_, at, text.constData(), int(text.size()), SQLITE_TRANSIENT);
      break;
    }
    default:
      if (v.isNull()) sqlite3_bind_null(stmt_, at);
      else {
        const QByteArray text = v.toString().toUtf8();
        sqlite3_bind_text(stmt_, at, text.constData(), int(text.size()), SQLITE_TRANSIENT);
      }
    }
  }
  if (sqlite3_step(stmt_) != SQLITE_DONE)
    throw plat::EDatabaseError(QString::fromUtf8(sqlite3_errmsg(db_)), QString::fromUtf8(sqlite3_sql(stmt_)));
}
