#pragma once
// One SELECT prepared once on the engine handle and stepped through without
// the program's query layer: every column of every row is read into a value
// as a reader must. What the database itself allows, for the floors of the
// load benchmarks.
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace plat {
class Database;
}

class BareSelect {
public:
  BareSelect(plat::Database& db, const QString& sql);
  ~BareSelect();
  BareSelect(const BareSelect&) = delete;
  BareSelect& operator=(const BareSelect&) = delete;

  // Binds the texts to ?1, ?2 ... and reads every row; returns their number.
  int Run(const QStringList& params = {});
  // The same, keeping the rows.
  std::vector<QVariantList> Rows(const QStringList& params = {});
  // The position of a result column by its name, -1 when there is none.
  int Column(const QString& name) const;

private:
  int Step(const QStringList& params, std::vector<QVariantList>* keep);
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};
