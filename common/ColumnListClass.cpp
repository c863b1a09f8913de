/*
 * Lets readers and savers cope with tables that lack a column: a list of names taken from the
 * dataset decides between reading a value and altering the table. The two readers consult that
 * list, while AddColumn leaves the question to its caller. All three hand the change to
 * AlterTable, closing the dataset before it runs. The list is never refreshed, so it goes on
 * reporting a column added here as missing.
 */
#include "ColumnListClass.h"

#include "Database.h"
#include "Dialogs.h"

#include <QRegularExpression>
#include <stdexcept>

namespace {

// A plain type word of the desktop DDL: "NUMBER", "TEXT", "TEXT (50)",
// "YESNO". Anything else never reaches the statement.
void CheckTypeWord(const QString& type) {
  // The type goes into the statement unquoted, so the whole string has to match. "TEXT (50)"
  // passes; "TEXT NOT NULL" and "NUMBER(5,2)" throw, because only one word and one number in
  // parentheses are allowed.
  static const QRegularExpression word(QStringLiteral("^\\s*[A-Za-z][A-Za-z0-9_]*(\\s*\\(\\s*[0-9]+\\s*\\))?\\s*$"));
  if (!word.match(type).hasMatch())
    throw std::invalid_argument("column type is not a type word: " + type.toStdString());
}

// Runs the alteration on the dataset's database through a query of its own.
void AlterTable(const QString& table, const QString& column, const QString& type, plat::Query& dataset) {
  // Checked before the query is made, so a refused type throws with the table untouched.
  CheckTypeWord(type);
  plat::Query addColQuery(dataset.GetDatabase());
  addColQuery.SetSQL(QStringLiteral("ALTER TABLE ") + plat::QuoteIdent(table) + QStringLiteral(" ADD ") +
                     plat::QuoteIdent(column) + QLatin1Char(' ') + type.trimmed());
  addColQuery.ExecSQL();
}

} // namespace

TColumnListClass::TColumnListClass(plat::Query& dataset) {
  // A closed dataset is opened just long enough to read its names; one that was already open is
  // neither reopened nor closed here.
  const bool wasOpen = dataset.Active();
  if (!wasOpen) dataset.Open();
  m_list = dataset.FieldNames();
  if (!wasOpen) dataset.Close();
}

bool TColumnListClass::ColumnExists(const QString& name) const {
  // Both sides are trimmed, so " nmin" finds "Nmin ".
  const QString wanted = name.trimmed();
  for (const QString& entry : m_list)
    if (entry.trimmed().compare(wanted, Qt::CaseInsensitive) == 0) return true;
  return false;
}

QString TColumnListClass::StringOrDefault(const QString& text, const QString& def) {
  // The match is exact: "0.0" and " 0" come back unchanged.
  return text == QLatin1String("0") ? def : text;
}

float TColumnListClass::FloatOrDefault(float value, float) { return value; }

float ReadDatabaseValue(const QString& column, float def, const TColumnListClass& list, plat::Query& dataset,
                        const QString& table, bool addMissing) {
  if (list.ColumnExists(column)) {
    try {
      const float value = float(dataset.AsFloat(column.trimmed(), 0.0));
      // The test follows the narrowing to float, so a stored value too small for single precision,
      // such as 1e-60, has become 0 and gives the default too.
      return value == 0.0f ? def : value;
    } catch (...) {
      return def;
    }
  }
  if (!addMissing) return def;
  dataset.Close();
  AlterTable(table, column, QStringLiteral("NUMBER"), dataset);
  dataset.Open();
  return def;
}

QString ReadDatabaseString(const QString& column, const QString& def, const TColumnListClass& list,
                           plat::Query& dataset, const QString& table, bool addMissing) {
  if (list.ColumnExists(column)) {
    try {
      const QString text = dataset.AsString(column.trimmed());
      // Stricter than StringOrDefault, since blank text also gives the default. The "0" test sees
      // the untrimmed text, so " 0 " is returned as stored.
      if (text == QLatin1String("0") || text.trimmed().isEmpty()) return def;
      return text;
    } catch (...) {
      return def;
    }
  }
  if (!addMissing) return def;
  // Noted before Close because the failure path restores this state; the success path opens the
  // dataset whatever it was.
  const bool wasOpen = dataset.Active();
  dataset.Close();
  QString failure;
  try {
    AlterTable(table, column, QStringLiteral("TEXT"), dataset);
  } catch (const plat::EDatabaseError& e) {
    failure = QLatin1String(plat::EDatabaseError::ClassName()) + e.Message();
  } catch (const std::exception& e) {
    failure = QStringLiteral("Exception") + QString::fromLocal8Bit(e.what());
  }
  // The text doubles as the failure flag. A std::exception with an empty message still sets it,
  // through the "Exception" prefix.
  if (!failure.isEmpty()) {
    plat::MessageBox(QStringLiteral("Error adding column: ") + column + QStringLiteral(" to table: ") + table +
                         QStringLiteral(" MESSAGE: ") + failure,
                     QStringLiteral("Error"), plat::MB_OK | plat::MB_ICONERROR);
    if (wasOpen) dataset.Open();
    return def;
  }
  dataset.Open();
  return def;
}

void AddColumn(const QString& column, const QString& table, const QString& type, plat::Query& dataset) {
  dataset.Close();
  try {
    AlterTable(table, column, type, dataset);
  } catch (const plat::EDatabaseError&) {
    // An older engine error (for example a column that is there after all)
    // leaves the table as it was; the dataset goes on.
  }
  // Reached after a success and after a swallowed database error alike, so in both cases the
  // caller gets an open dataset, even if it passed a closed one.
  dataset.Open();
}
