#pragma once
// Fixture log databases for the reader tests, made by the schema module that
// makes the shipped databases; older or damaged variants leave out a table or
// a column.
#include "Database.h"
#include "model/DatabaseSchema.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace logfixture {

// Creates a log database at `path`, leaving out the tables named in
// `without`; `withoutName2` gives it the Lithology table of an older log
// program (no Name2 column).
void CreateLogDatabase(const QString& path, const QStringList& without = {}, bool withoutName2 = false);

// Inserts one row; the values are bound as parameters.
inline void AddRow(plat::Database& db, const QString& table, const QVariantMap& values) {
  schema::InsertRow(db, table, values);
}

} // namespace logfixture
