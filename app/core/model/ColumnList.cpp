/*
 * Answers whether a table has a column from the names taken at construction; a column added later
 * shows only in a new list.
 */
#include "model/ColumnList.h"

#include "Database.h"

#include <utility>

namespace schema {

namespace {

// Trims blanks and control characters at both ends.
QString TrimName(const QString& s) {
  // The range [b, e) shrinks from both ends; an all-blank name ends with b equal to e, giving an
  // empty string.
  int b = 0, e = int(s.size());
  while (b < e && s[b].unicode() <= 0x20) ++b;
  while (e > b && s[e - 1].unicode() <= 0x20) --e;
  return s.mid(b, e - b);
}

} // namespace

ColumnList::ColumnList(plat::Database& db, const QString& table) : names_(db.ColumnNames(table)) {}

ColumnList::ColumnList(QStringList names) : names_(std::move(names)) {}

bool ColumnList::ColumnExists(const QString& name) const {
  const QString wanted = TrimName(name);
  for (const QString& n : names_)
    if (TrimName(n).compare(wanted, Qt::CaseInsensitive) == 0) return true;
  return false;
}

} // namespace schema
