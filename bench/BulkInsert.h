#pragma once
// One INSERT statement prepared once and run for many rows, on the engine
// handle of an open database: how the generator fills its tables quickly and
// how the save benchmark's floor writes rows.
#include <QString>
#include <QStringList>
#include <QVariantList>

struct sqlite3;
struct sqlite3_stmt;

namespace plat {
class Database;
}

class BulkInsert {
public:
  // INSERT INTO table (columns) VALUES (?, ...); the table must exist.
  BulkInsert(plat::Database& db, const QString& table, const QStringList& columns);
  ~BulkInsert();
  BulkInsert(const BulkInsert&) = delete;
  BulkInsert& operator=(const BulkInsert&) = delete;

  // Binds the values in column order and inserts one row. Texts bind as
  // text, whole numbers and booleans (-1/0, as the database layer stores
  // them) as integers, other numbers as reals, invalid values as NULL.
  void Row(const QVariantList& values);

private:
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
  int columns_;
};
