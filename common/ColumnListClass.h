#pragma once
// Optional columns of older databases.
//
// Project and program databases made by older versions lack columns that
// the current readers and savers use. Before touching such a column a
// reader or saver asks a TColumnListClass made of its open dataset: a
// reader then either reads the value or, when the column is missing, adds
// it to the table on the spot and takes its default (ReadDatabaseValue,
// ReadDatabaseString); a saver skips the column or adds it first
// (AddColumn).
//
// In an optional column a stored number 0 and a stored text "0" mean "not
// set" and give the reader's default.
//
// Column names compare without regard to letter case (the engine treats
// "nmin" and "Nmin" as the same column), after leading and trailing blanks
// are removed.

#include <QString>
#include <QStringList>

namespace plat {
class Query;
}

class TColumnListClass {
 public:
  // A snapshot of the dataset's column names in the order the dataset gives
  // them. The dataset is opened for this when it is closed and then put back
  // into its previous state. Columns added later are not added to the list,
  // so ask for each optional column once per list.
  explicit TColumnListClass(plat::Query& dataset);

  bool ColumnExists(const QString& name) const;
  const QStringList& Columns() const { return m_list; }

  // The text, except exactly "0", which gives the default (an empty text
  // stays empty).
  static QString StringOrDefault(const QString& text, const QString& def);
  // The value unchanged (the default is there for the callers' symmetry).
  static float FloatOrDefault(float value, float def);
  // The same two under the names the map's storage and the template store
  // use for them.
  static QString FieldOrDefault(const QString& text, const QString& def) { return StringOrDefault(text, def); }
  static float IntToFloat(float value, float def) { return FloatOrDefault(value, def); }

 private:
  QStringList m_list;
};

// The reading and adding below work on the open dataset positioned on the
// row being read or written; `table` is the table that dataset reads. A
// column is added with "ALTER TABLE <table> ADD <column> <type>" on the
// dataset's database while the dataset is closed; after a successful
// alteration the dataset is open again on its first row. Table and column
// names are quoted as names; a type that is not a plain type word (letters,
// digits, blanks, one pair of parentheses around a number) is refused with
// std::invalid_argument.

// The column's value narrowed to single precision; the default when the
// value is 0, NULL or cannot be read. When the column is missing it is
// added as NUMBER (unless addMissing is off: the 3D view changes no
// database) and the default is returned. A failing alteration is not
// caught: the error reaches the caller and the dataset stays closed.
float ReadDatabaseValue(const QString& column, float def, const TColumnListClass& list, plat::Query& dataset,
                        const QString& table, bool addMissing = true);

// The column's text as stored (blanks kept); the default when it is exactly
// "0", empty or blank, NULL, or cannot be read. When the column is missing it
// is added as TEXT (unless addMissing is off) and the default is returned.
// When the alteration fails an
// error box says "Error adding column: <column> to table: <table> MESSAGE: "
// followed by the error's class name and message, the dataset is put back
// into its previous open or closed state, and the default is returned.
QString ReadDatabaseString(const QString& column, const QString& def, const TColumnListClass& list,
                           plat::Query& dataset, const QString& table, bool addMissing = true);

// Adds the column with the given type word ("NUMBER", "TEXT", "YESNO" ...)
// without asking whether it exists (callers ask ColumnExists first). A
// database error is swallowed and the dataset opened again; other errors
// reach the caller.
void AddColumn(const QString& column, const QString& table, const QString& type, plat::Query& dataset);
