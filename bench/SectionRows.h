#pragma once
// The rows a save of one section writes, read from the project database
// once: its header, path, wells, strata rows, page objects, header values,
// legend strata and the project's strata definitions. Write() is the save's
// floor: in one transaction, each table's rows of the section deleted and
// written again through one prepared INSERT per table.
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <vector>

namespace plat {
class Database;
}

class SectionRows {
public:
  SectionRows(plat::Database& db, const QString& section);

  void Write(plat::Database& db) const;
  int RowCount() const;

private:
  struct Table {
    QString name;
    QStringList columns;
    QString where;      // the rows of the section; empty: the whole table
    std::vector<QVariantList> rows;
  };
  QString section_;
  std::vector<Table> tables_;
};
