/*
 * Builds a complete log database through the schema module, then opens it again to drop the
 * unwanted tables or to rebuild Lithology from its column list without the Name2 entry.
 */
#include "LogFixture.h"

#include <QByteArray>

namespace logfixture {

void CreateLogDatabase(const QString& path, const QStringList& without, bool withoutName2) {
  schema::CreateLogDatabase(path);
  plat::Database db(path);
  db.Open();
  for (const QString& table : without) db.Execute(QStringLiteral("DROP TABLE %1").arg(plat::QuoteIdent(table)));
  if (withoutName2) {
    for (const schema::TableDef& def : schema::LogDatabaseTables()) {
      if (QLatin1String(def.name) != QLatin1String("Lithology")) continue;
      QStringList words = QString::fromLatin1(def.columns).split(QLatin1Char(' '), Qt::SkipEmptyParts);
      words.removeIf([](const QString& w) { return w.startsWith(QLatin1String("Name2:")); });
      const QByteArray columns = words.join(QLatin1Char(' ')).toLatin1();
      // The copied definition points into `columns`, so that array must live until CreateTableSql
      // has run.
      schema::TableDef older = def;
      older.columns = columns.constData();
      db.Execute(QStringLiteral("DROP TABLE Lithology"));
      db.Execute(schema::CreateTableSql(older));
    }
  }
  db.Close();
}

} // namespace logfixture
