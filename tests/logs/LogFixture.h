#pragma once
// Fixture log databases for the reader tests: the log program's tables as
// this program reads them, filled row by row.
#include "Database.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace logfixture {

// Creates a log database at `path` with every log table, leaving out the
// tables named in `without`; `withoutName2` makes a Lithology table of an
// older log program (no Name2 column).
void CreateLogDatabase(const QString& path, const QStringList& without = {}, bool withoutName2 = false);

// Inserts one row; the values are bound as parameters.
void AddRow(plat::Database& db, const QString& table, const QVariantMap& values);

} // namespace logfixture
