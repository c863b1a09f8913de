#pragma once
// SQL text of the database layer: quoting names, the dialect translation and
// the :Name parameters a statement names (see Database.h).
#include <QString>
#include <QStringList>

namespace plat {

// Quotes a table or column name for SQL text: X-Coord -> "X-Coord" (an
// embedded double quote is doubled). Only for names, never for values.
QString QuoteIdent(const QString& name);

// Appended to a SELECT that reads rows in stored (insertion) order.
inline constexpr const char* TableOrderClause = " ORDER BY rowid";

// Translates one statement of the desktop engine's dialect to SQLite (see
// above). Throws EDatabaseError when the text holds more than one statement.
// Every statement run through Database or Query passes through it.
QString TranslateSql(const QString& sql);

// Names of the :Name parameters of a statement, in order of appearance, each
// once (letter case ignored); a ':' inside a text literal, a quoted name or a
// comment starts no parameter.
QStringList SqlParameterNames(const QString& sql);

} // namespace plat
