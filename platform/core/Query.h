#pragma once
// A statement with named parameters and its result rows (see Database.h for
// the behaviours of the layer).
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <algorithm>
#include <memory>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace plat {

class Database;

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
// The statement is prepared once and kept while the SQL text and the
// database stay the same: running it again (the next row of a loop) resets
// it and binds the current values afresh. The parameter names are read from
// the SQL text once per text (the database remembers them for the texts it
// ran lately). A writer that runs one statement for many rows keeps one
// Query for it and sets its values row by row.
//
// Field names: a name asked for is looked up once per set of columns; the
// same name asked again (row after row, or after the same statement ran
// again with the same columns) costs no search. Readers of many rows may
// still look a column up once with FieldIndex and read by index.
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
  void ClearParams();

  void Open();
  void Close();
  bool Active() const { return m_active; }
  int ExecSQL();
  int RowsAffected() const { return m_rowsAffected; }
  qint64 LastInsertRowId() const { return m_lastRowId; }

  // Walking the rows.
  int RecordCount() const { return int(m_rowCount); }
  void First() { m_row = 0; }
  void Next();
  bool Eof() const { return m_row >= m_rowCount; }
  // The current row's place (0 for the first row; RecordCount() past the
  // last) and a move to a place taken from it.
  int RecNo() const { return int(m_row); }
  void MoveTo(int recNo) { m_row = size_t(std::clamp(recNo, 0, int(m_rowCount))); }
  bool IsEmpty() const { return m_rowCount == 0; }

  // The result's columns.
  int FieldCount() const { return m_fieldsShown ? int(m_fields.size()) : 0; }
  QStringList FieldNames() const;
  int FieldIndex(const QString& name) const;  // -1 when missing
  bool HasField(const QString& name) const { return FieldIndex(name) >= 0; }

  // The current row's values; a NULL reads as the default. A field named
  // by a plain (UTF-8) C string is found without making a QString of it.
  QVariant Value(const QString& field) const;
  QVariant Value(const char* field) const;
  QVariant Value(int index) const;
  bool IsNull(const QString& field) const;
  bool IsNull(const char* field) const;
  bool IsNull(int index) const;
  QString AsString(const QString& field, const QString& def = QString()) const;
  QString AsString(const char* field, const QString& def = QString()) const;
  QString AsString(int index, const QString& def = QString()) const;
  int AsInteger(const QString& field, int def = 0) const;
  int AsInteger(const char* field, int def = 0) const;
  int AsInteger(int index, int def = 0) const;
  qint64 AsInt64(const QString& field, qint64 def = 0) const;
  qint64 AsInt64(const char* field, qint64 def = 0) const;
  qint64 AsInt64(int index, qint64 def = 0) const;
  double AsFloat(const QString& field, double def = 0.0) const;
  double AsFloat(const char* field, double def = 0.0) const;
  double AsFloat(int index, double def = 0.0) const;
  bool AsBoolean(const QString& field, bool def = false) const;
  bool AsBoolean(const char* field, bool def = false) const;
  bool AsBoolean(int index, bool def = false) const;
  QByteArray AsBlob(const QString& field) const;
  QByteArray AsBlob(const char* field) const;
  QByteArray AsBlob(int index) const;

 private:
  friend class Database;
  void Detached();
  // Prepares (or takes from the database's cache) the statement of m_sql.
  void Prepare(sqlite3* db);
  // Hands the statement back to the database's cache (SQL text or database
  // changing, the query going away).
  void ReleaseStatement();
  // Finalizes the statement (the database closing).
  void DropStatement();
  Database& Db() const;
  void Run_(bool keepRows);
  // Takes the statement's columns after its first step; keeps the names
  // (and the lookups made on them) when they are those of the last run.
  void ReadColumns(sqlite3_stmt* st);
  int IndexOf(const QString& field) const;  // raises when missing
  int IndexOf(const char* field) const;     // the same
  // The place of a parameter among ParamNames(), -1 when none has the name.
  int ParamSlot(QStringView bare) const;
  void ResetParamValues();

  Database* m_db = nullptr;
  QString m_sql;
  mutable QStringList m_paramNames;  // of m_sql, read once
  mutable std::vector<QString> m_paramKeys;  // the same in upper case
  mutable bool m_paramNamesRead = false;
  // The value of each parameter of m_paramNames, once set.
  mutable std::vector<QVariant> m_paramValues;
  mutable std::vector<char> m_paramSet;
  QVariantMap m_otherParams;  // values under any other upper-case key
  sqlite3_stmt* m_stmt = nullptr;
  std::vector<int> m_bindSlots;      // the parameter slot of each bound parameter, -1 when none
  std::vector<QString> m_bindKeys;   // upper-case name of each bound parameter
  std::vector<QString> m_bindNames;  // its name as written
  bool m_active = false;
  std::vector<QString> m_fields;
  bool m_fieldsShown = false;  // m_fields are the open result's (else kept from the last run)
  std::vector<QByteArray> m_columnNames;  // as the engine gave them, with
  std::vector<QByteArray> m_columnTypes;  // the declared types
  std::vector<unsigned char> m_affinity;
  // The statement whose columns these are, and its count of the engine's
  // preparing it again (schema changes) when they were read.
  sqlite3_stmt* m_columnsOf = nullptr;
  int m_columnsReprepared = 0;
  // Names asked for by the readers (mostly the same literals, row after
  // row) and their field index; cleared whenever the fields change.
  mutable std::vector<std::pair<QString, int>> m_fieldLookups;
  mutable std::vector<std::pair<QByteArray, int>> m_textLookups;  // the same for C strings
  mutable size_t m_nextFieldLookup = 0, m_nextTextLookup = 0;       // where the next search starts
  // One value of a result row: a number kept as it is, a text or blob as
  // its bytes in m_bytes, made into a QString or QByteArray only when read
  // (most rows carry columns no reader asks for).
  // Plain data, so that a block of them is not written before use.
  struct Cell {
    enum Kind : unsigned char { Null, Integer, Real, Text, Blob };
    Kind kind;
    unsigned short column;  // of the result (the engine has no more than 32767)
    unsigned size;          // of a text or blob, in bytes
    union {
      qint64 integer;
      double real;
      size_t at;  // of a text or blob, in m_bytes
    };
  };
  const Cell& CellAt(int index) const;
  QVariant VariantOf(const Cell& c) const;
  QString TextOf(const Cell& c) const;
  QString ToText(const Cell& c, const QString& def) const;
  qint64 ToInt64(const Cell& c, qint64 def) const;
  double ToDouble(const Cell& c, double def) const;
  bool ToBool(const Cell& c, bool def) const;
  QByteArray ToBlob(const Cell& c) const;
  // Reads column `i` of the statement's current row into a new cell; a text
  // or blob equal to that of the cell above (the same column of the row
  // before) shares its bytes.
  void ReadCell(sqlite3_stmt* st, int i, unsigned char affinity, const Cell* above);

  // The rows' values, row after row, FieldCount() of each, in blocks of a
  // fixed size: a long result grows block by block and is never moved; the
  // blocks stay for the next run.
  static constexpr unsigned kBlockShift = 12;
  static constexpr size_t kBlockCells = size_t(1) << kBlockShift;
  std::vector<std::unique_ptr<Cell[]>> m_blocks;
  size_t m_cellCount = 0;
  const Cell& CellNo(size_t i) const { return m_blocks[i >> kBlockShift][i & (kBlockCells - 1)]; }
  std::vector<char> m_bytes;
  // The string made last of each column's text (see TextOf).
  struct MadeText {
    Cell::Kind kind = Cell::Null;
    unsigned size = 0;
    size_t at = 0;
    QString text;
    // Short plain (ASCII) texts of the column made before, whatever their
    // place, each in the slot of its hash.
    std::vector<QString> kept;
  };
  static constexpr unsigned kKeptTextBytes = 64;
  static constexpr unsigned kKeptTexts = 64;
  mutable std::vector<MadeText> m_madeTexts;
  void ClearRows();
  size_t m_rowCount = 0;
  size_t m_row = 0;
  int m_rowsAffected = 0;
  qint64 m_lastRowId = 0;
};

} // namespace plat
