#pragma once
// The database layer: a database file, queries with named parameters, one
// error type, and the behaviours the stored data expects of its engine.
//
// The program's databases (".mdb", ".izo" and the rest keep their names) are
// SQLite files. Everything that makes them behave like the desktop database
// engine the stored data was written for lives here, in one place:
//
// - Text compares without regard to case. Every text column of a table made
//   through this layer is declared COLLATE NOCASE, so "=", ORDER BY, PRIMARY
//   KEY and UNIQUE ignore letter case (ASCII letters). Table and column names
//   ignore case in SQL anyway; FieldIndex() does too.
// - Yes/no values are written as -1 (true) and 0 (false); any non-zero value
//   reads as true (AsBoolean). A bool bound as a parameter is stored as -1/0.
// - "Table order" is insertion order: readers that want rows in stored order
//   add ORDER BY rowid (TableOrderClause), or order by the table's own order
//   column (Index, PIndex, LineIndex) where it has one.
// - Identifiers that are keywords or carry a hyphen (Index, Left, Right, Top,
//   Bottom, Text, Type, Value, Name, Number, Size, Percent, X-Coord, Y-Coord)
//   are quoted: QuoteIdent() gives "X-Coord"; the bracketed form [X-Coord]
//   is accepted in any statement as well. In SELECT, INSERT, UPDATE and
//   DELETE a bare Index is taken as the column name.
// - Statements are written in the desktop engine's DDL dialect and translated
//   (TranslateSql) before they run: TEXT (n), TEXT, MEMO, LONG, SHORT, BYTE,
//   DOUBLE, NUMBER, SINGLE, CURRENCY, YESNO, BIT, COUNTER/AUTOINCREMENT,
//   DATETIME, LONGBINARY/OLEOBJECT; "CONSTRAINT PrimaryKey PRIMARY KEY (a, b)";
//   "ALTER TABLE t ADD [COLUMN] c type"; "DELETE * FROM t". Unknown types pass
//   through unchanged. A COUNTER becomes the table's auto-numbered key when
//   the table has no other primary key; beside another key it is a plain
//   integer that the writer fills.
// - Integer-typed columns read back as integers, real-typed columns as reals.
// - A number that is not finite (an infinity, or "NaN"/"inf" kept as text in
//   a number column) reads as NULL: it counts as missing, and the reader's
//   default applies. AsInteger holds a value beyond the range of int at the
//   nearer end of that range.
//
// Values are never pasted into SQL text: a statement names its values as
// :Name parameters and they are bound by name (SetParam). One statement per
// call; text after the first statement is refused.
//
// Errors of the engine, of a statement or of a read are thrown as
// EDatabaseError, carrying the engine's message and the statement.
//
// All of it is meant for one thread (the user-interface thread).

#include "EDatabaseError.h"
#include "Query.h"
#include "SqlText.h"
#include "Transaction.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <set>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace plat {

// A database file.
//
// Opening: Open() opens an existing file; Open(OpenMode::CreateIfMissing)
// also creates a new empty database. A file that is missing, or is not a
// database, raises EDatabaseError. A database that has a file name but is
// closed opens itself (existing file only) when it is next used, as the
// dataset components did; Close() therefore is a plain "let go of the file".
//
// Transactions: BeginTransaction/Commit/Rollback nest. The outermost level
// is a real transaction; an inner level is a savepoint, whose Rollback undoes
// only the work since its own Begin, while the outer level goes on. Use the
// Transaction guard where possible: it rolls back unless committed. When the
// engine itself has abandoned the transaction (a disk or lock failure), the
// following Commit raises EDatabaseError; nothing is reported as saved.
// Closing the database rolls back what is not committed.
//
// Prepared statements: a Query keeps its statement while it lives; when it
// goes away, the statement of a reading or writing text (SELECT, WITH, INSERT,
// UPDATE, DELETE, REPLACE) is kept in a small cache, so that the next Query
// or Execute with the same text uses it again. Kept statements are reset and
// hold no lock; the engine prepares them again by itself after a change of
// the schema. Closing the database finalizes them all.
class Database {
 public:
  enum class OpenMode { Existing, CreateIfMissing };

  Database();
  explicit Database(const QString& fileName);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // Setting another name closes the database first.
  void SetFileName(const QString& fileName);
  QString FileName() const { return m_fileName; }

  void Open(OpenMode mode = OpenMode::Existing);
  void Open(const QString& fileName, OpenMode mode = OpenMode::Existing);
  void Close();
  bool Connected() const { return m_db != nullptr; }

  // Names of the tables in creation order (the engine's own tables left out).
  QStringList TableNames();
  // Column names of a table in table order. A missing table raises
  // EDatabaseError with the engine's message.
  QStringList ColumnNames(const QString& table);

  // Runs one action statement (DDL, INSERT, UPDATE, DELETE) with values bound
  // by name; returns the number of rows it changed.
  int Execute(const QString& sql, const QVariantMap& params = QVariantMap());
  qint64 LastInsertRowId();

  void BeginTransaction();
  void Commit();
  void Rollback();
  int TransactionDepth() const { return m_depth; }
  bool InTransaction() const { return m_depth > 0; }

  // The open engine handle; opens the database when it is closed.
  sqlite3* Handle();
  // The engine's message for its last error on that handle.
  static QString EngineMessage(sqlite3* db);

 private:
  friend class Query;
  void ExecPlain(const char* sql);
  void Attach(Query* q) { m_queries.insert(q); }
  void Detach(Query* q) { m_queries.erase(q); }
  // The cache of prepared statements, keyed by the SQL text as written.
  sqlite3_stmt* TakeStatement(const QString& sql);
  void KeepStatement(const QString& sql, sqlite3_stmt* st);
  void ClearStatements();
  // The :Name parameters of an SQL text (SqlParameterNames), remembered for
  // the texts run lately.
  QStringList ParameterNamesOf(const QString& sql);
  struct KnownParameters {
    QString sql;
    QStringList names;
  };
  static constexpr size_t kKnownParameterTexts = 64;
  std::vector<KnownParameters> m_knownParameters;  // most recently used last
  struct KeptStatement {
    QString sql;
    sqlite3_stmt* stmt;
  };
  static constexpr size_t kKeptStatements = 32;
  std::vector<KeptStatement> m_kept;  // most recently kept last

  QString m_fileName;
  sqlite3* m_db = nullptr;
  int m_depth = 0;
  std::set<Query*> m_queries;
};

} // namespace plat
