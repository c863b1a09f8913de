/*
 * Makes a program database through the schema module and, for a legacy one, rebuilds the
 * TemplateFence table from the same definition with the later columns filtered out.
 */
#include "ProgramFixture.h"

#include "Database.h"
#include "model/DatabaseSchema.h"

#include <QByteArray>
#include <QStringList>

namespace programfixture {

namespace {

bool IsLaterFenceColumn(const QString& word) {
  for (const char* prefix : {"XSection", "ColumnFont", "Orientation", "HAlign", "VAlign", "Password:"})
    if (word.startsWith(QLatin1String(prefix))) return true;
  return false;
}

} // namespace

void CreateProgramDatabase(const QString& path, bool legacy) {
  schema::CreateProgramDatabase(path);
  if (!legacy) return;
  plat::Database db(path);
  db.Open();
  for (const schema::TableDef& def : schema::ProgramDatabaseTables()) {
    if (QLatin1String(def.name) != QLatin1String("TemplateFence")) continue;
    QStringList words = QString::fromLatin1(def.columns).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    words.removeIf(IsLaterFenceColumn);
    // The definition below points into this array, so it must live until the table is created.
    const QByteArray columns = words.join(QLatin1Char(' ')).toLatin1();
    schema::TableDef older = def;
    older.columns = columns.constData();
    // Dropping the table also drops its rows, so a legacy database has no fence row for "Default".
    db.Execute(QStringLiteral("DROP TABLE TemplateFence"));
    db.Execute(schema::CreateTableSql(older));
  }
  db.Close();
}

} // namespace programfixture
