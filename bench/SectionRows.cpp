/*
 * The constructor copies the section's rows into memory, and Write() can then put the same rows
 * back any number of times, since it deletes before it inserts and leaves the copy unchanged. Each
 * table's condition is kept with its rows, so the delete covers just what was read.
 */
#include "SectionRows.h"

#include "BareSelect.h"
#include "BulkInsert.h"

#include "Database.h"

namespace {

// The section's tables, selected by the section's name; the strata
// definitions are the project's (the generated project holds only the
// section's).
const char* const kSectionTables[] = {"XFence",       "XPath",      "XWell",   "StrataUsed", "StrataUseThis",
                                      "StrataPoints", "Paragraphs", "Bitmaps", "Lines",      "Rectangles",
                                      "Headers"};

} // namespace

SectionRows::SectionRows(plat::Database& db, const QString& section) : section_(section) {
  const QStringList present = db.TableNames();
  const auto add = [&](const QString& name, const QString& where) {
    if (!present.contains(name, Qt::CaseInsensitive)) return;
    Table t{name, db.ColumnNames(name), where, {}};
    BareSelect select(db, "SELECT * FROM " + plat::QuoteIdent(name) + where + " ORDER BY rowid");
    // The parameter list must match the condition: one name for its placeholder, none where the
    // whole table is read.
    t.rows = select.Rows(where.isEmpty() ? QStringList() : QStringList{section});
    tables_.push_back(std::move(t));
  };
  for (const char* name : kSectionTables) add(QString::fromLatin1(name), QStringLiteral(" WHERE NameID = ?1"));
  add(QStringLiteral("LegendStrata"), QStringLiteral(" WHERE XSectName = ?1"));
  add(QStringLiteral("Strata"), QString());
}

void SectionRows::Write(plat::Database& db) const {
  plat::Transaction t(db);
  for (const Table& table : tables_) {
    // The delete has to come before the inserts, otherwise the section's old rows would still be
    // there beside the new ones.
    BareSelect remove(db, "DELETE FROM " + plat::QuoteIdent(table.name) + table.where);
    remove.Run(table.where.isEmpty() ? QStringList() : QStringList{section_});
    BulkInsert insert(db, table.name, table.columns);
    for (const QVariantList& row : table.rows) insert.Row(row);
  }
  t.Commit();
}

int SectionRows::RowCount() const {
  int n = 0;
  for (const Table& t : tables_) n += int(t.rows.size());
  return n;
}
