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

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <set>
#include <stdexcept>
#include <vector>

struct sqlite3;

namespace plat {

class Query;

// A database error: the engine's message (what()), the statement it came
// from (empty when none) and the engine's result code (0 when the error was
// found by this layer).
class EDatabaseError : public std::runtime_error {
 public:
  explicit EDatabaseError(const QString& message, const QString& sql = QString(), int code = 0);
  QString Message() const { return m_message; }
  QString Sql() const { return m_sql; }
  int Code() const { return m_code; }
  // The name messages show before the text ("Error saving ... " + name + text).
  static const char* ClassName() { return "EDatabaseError"; }

 private:
  QString m_message;
  QString m_sql;
  int m_code;
};

// Quotes a table or column name for SQL text: X-Coord -> "X-Coord" (an
// embedded double quote is doubled). Only for names, never for values.
QString QuoteIdent(const QString& name);

// Appended to a SELECT that reads rows in stored (insertion) order.
inline constexpr const char* TableOrderClause = " ORDER BY rowid";

// Translates one statement of the desktop engine's dialect to SQLite (see
// above). Throws EDatabaseError when the text holds more than one statement.
// Every statement run through Database or Query passes through it.
QString TranslateSql(const QString& sql);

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

 private:
  friend class Query;
  void ExecPlain(const char* sql);
  void Attach(Query* q) { m_queries.insert(q); }
  void Detach(Query* q) { m_queries.erase(q); }

  QString m_fileName;
  sqlite3* m_db = nullptr;
  int m_depth = 0;
  std::set<Query*> m_queries;
};

// Rolls back unless Commit() was called. Nested guards use savepoints.
class Transaction {
 public:
  explicit Transaction(Database& db);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  void Commit();
  void Rollback();
  bool Active() const { return m_active; }

 private:
  Database& m_db;
  int m_level;
  bool m_active = true;
};

// A statement on a database with its named parameters and, after Open(),
// its result rows.
//
// Reading: Open() runs the statement and takes all its rows; First(), Next()
// and Eof() walk them. Fields are read by name (any letter case) or by index.
// On an empty result, or past the last row, every field reads as NULL and so
// yields the reader's default. A name that is not a column of the result
// raises EDatabaseError; so does a text that is not a number read as one.
//
// Writing: ExecSQL() runs an action statement with the bound values;
// RowsAffected() and LastInsertRowId() tell the outcome.
//
// Parameters: SetParam("Name", value) for ":Name" in the SQL text (the name
// without the colon, any letter case). Changing the SQL text drops all
// values; running a statement with a parameter that has no value raises
// EDatabaseError. Values: QString text, integers, double, bool (-1/0),
// QByteArray as a blob, a null QVariant as NULL.
//
// A Query belongs to one Database at a time (SetDatabase rebinds it); when
// the Database goes away first, the Query is left without one and raises
// EDatabaseError when used.
class Query {
 public:
  explicit Query(Database* db = nullptr, const QString& sql = QString());
  ~Query();
  Query(const Query&) = delete;
  Query& operator=(const Query&) = delete;

  void SetDatabase(Database* db);
  Database* GetDatabase() const { return m_db; }

  // SQL text. Each call drops the parameter values and closes the query.
  void SetSQL(const QString& sql);
  void ClearSQL();
  void AddSQL(const QString& line);  // appends one line
  QString SQL() const { return m_sql; }

  // Names of the :Name parameters of the SQL text, in order of appearance.
  QStringList ParamNames() const;
  // Raises EDatabaseError when the SQL text has no such parameter.
  void SetParam(const QString& name, const QVariant& value);
  QVariant Param(const QString& name) const;
  void ClearParams() { m_params.clear(); }

  void Open();
  void Close();
  bool Active() const { return m_active; }
  int ExecSQL();
  int RowsAffected() const { return m_rowsAffected; }
  qint64 LastInsertRowId() const { return m_lastRowId; }

  // Walking the rows.
  int RecordCount() const { return int(m_rows.size()); }
  void First() { m_row = 0; }
  void Next();
  bool Eof() const { return m_row >= m_rows.size(); }
  bool IsEmpty() const { return m_rows.empty(); }

  // The result's columns.
  int FieldCount() const { return int(m_fields.size()); }
  QStringList FieldNames() const;
  int FieldIndex(const QString& name) const;  // -1 when missing
  bool HasField(const QString& name) const { return FieldIndex(name) >= 0; }

  // The current row's values; a NULL reads as the default.
  QVariant Value(const QString& field) const;
  QVariant Value(int index) const;
  bool IsNull(const QString& field) const;
  bool IsNull(int index) const;
  QString AsString(const QString& field, const QString& def = QString()) const;
  QString AsString(int index, const QString& def = QString()) const;
  int AsInteger(const QString& field, int def = 0) const;
  int AsInteger(int index, int def = 0) const;
  qint64 AsInt64(const QString& field, qint64 def = 0) const;
  qint64 AsInt64(int index, qint64 def = 0) const;
  double AsFloat(const QString& field, double def = 0.0) const;
  double AsFloat(int index, double def = 0.0) const;
  bool AsBoolean(const QString& field, bool def = false) const;
  bool AsBoolean(int index, bool def = false) const;
  QByteArray AsBlob(const QString& field) const;
  QByteArray AsBlob(int index) const;

 private:
  friend class Database;
  void Detached();
  Database& Db() const;
  void Run_(bool keepRows);
  int IndexOf(const QString& field) const;  // raises when missing
  const QVariant& Cell(int index) const;

  Database* m_db = nullptr;
  QString m_sql;
  QVariantMap m_params;  // keys in upper case
  bool m_active = false;
  std::vector<QString> m_fields;
  std::vector<std::vector<QVariant>> m_rows;
  size_t m_row = 0;
  int m_rowsAffected = 0;
  qint64 m_lastRowId = 0;
};

} // namespace plat
