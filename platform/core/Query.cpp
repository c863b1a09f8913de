/*
 * Runs one SQL statement on a SQLite connection and answers reads from a copy of its result held
 * in memory. A run takes a statement from the database's cache or prepares one, binds the values
 * by parameter slot, steps it to the end and resets it, so reading rows needs no further call on
 * the engine. Named readers pass through IndexOf to a column number, then CellAt to a cell, then a
 * converter that applies the default. The cells, their bytes and the strings made from them belong
 * to one result and are cleared together, while column names and lookups outlive it if the next
 * run has the same columns.
 */
#include "Query.h"

#include "Database.h"
#include "ProgramTextCache.h"

#include <QDate>
#include <QDateTime>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <sqlite3.h>

namespace plat {

// ---------------------------------------------------------------------------
// Query

namespace {

// Kept per column as an unsigned char in m_affinity. ReadCell uses it to decide whether a number
// is held as integer or real and whether a text should have been a number.
enum class Affinity { Integer, Text, Blob, Real, Numeric };

// The column affinity of a declared type, by the engine's own rules.
Affinity AffinityOf(const char* declared) {
  // An expression has no declared type. Blob here means that its values are kept in the kind the
  // engine gives them.
  if (!declared || !*declared) return Affinity::Blob;
  // Finds the part anywhere in the declared type, in any ASCII letter case.
  const auto has = [declared](const char* part) {
    const size_t n = std::strlen(part);
    for (const char* p = declared; *p; ++p)
      if (qstrnicmp(p, part, n) == 0) return true;
    return false;
  };
  // The order of the tests decides when several parts occur: "FLOATING POINT" holds "INT" inside
  // "POINT" and so is Integer, not Real. A type that matches none, such as "DATE", ends as
  // Numeric.
  if (has("INT")) return Affinity::Integer;
  if (has("CHAR") || has("CLOB") || has("TEXT")) return Affinity::Text;
  if (has("BLOB")) return Affinity::Blob;
  if (has("REAL") || has("FLOA") || has("DOUB")) return Affinity::Real;
  return Affinity::Numeric;
}

// Rounds to the nearest whole number, 2.5 to 2 and 3.5 to 4, and holds values out of range at the
// nearer end.
qint64 RoundToInt64(double v) {
  const double r = std::nearbyint(v);  // halves to even, as the stored data expects
  // Written as a negated comparison so that a NaN, which fails every comparison, is caught here
  // too and never reaches the cast.
  if (!(r >= double(std::numeric_limits<qint64>::min()))) return std::numeric_limits<qint64>::min();
  // The largest qint64 has no exact double and becomes 2^63, one too many. The test therefore
  // needs >=, or 2^63 itself would reach the cast, which is undefined for it.
  if (r >= double(std::numeric_limits<qint64>::max())) return std::numeric_limits<qint64>::max();
  return qint64(r);
}

// Binds one value at the engine's parameter number, which counts from 1, and returns the engine's
// result code for the caller to check. Types without a case of their own are bound as their text.
int Bind(sqlite3_stmt* st, int i, const QVariant& v) {
  if (!v.isValid() || v.isNull()) return sqlite3_bind_null(st, i);
  switch (v.typeId()) {
    case QMetaType::Bool:
      return sqlite3_bind_int64(st, i, v.toBool() ? -1 : 0);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
      return sqlite3_bind_int64(st, i, v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
      return sqlite3_bind_double(st, i, v.toDouble());
    case QMetaType::QByteArray: {
      const QByteArray b = v.toByteArray();
      // A blob of length zero is bound explicitly, so an empty array stays distinct from NULL.
      if (b.isEmpty()) return sqlite3_bind_zeroblob(st, i, 0);
      // SQLITE_TRANSIENT makes the engine copy the bytes during the call. The local array is gone
      // before the statement is stepped.
      return sqlite3_bind_blob64(st, i, b.constData(), sqlite3_uint64(b.size()), SQLITE_TRANSIENT);
    }
    case QMetaType::QDate:
      return sqlite3_bind_text(st, i, v.toDate().toString(Qt::ISODate).toUtf8().constData(), -1,
                               SQLITE_TRANSIENT);
    case QMetaType::QDateTime:
      // Qt::ISODate writes whole seconds, so milliseconds are not stored.
      return sqlite3_bind_text(st, i, v.toDateTime().toString(Qt::ISODate).toUtf8().constData(), -1,
                               SQLITE_TRANSIENT);
    default: {
      const QByteArray text = v.toString().toUtf8();
      return sqlite3_bind_text64(st, i, text.constData(), sqlite3_uint64(text.size()), SQLITE_TRANSIENT,
                                 SQLITE_UTF8);
    }
  }
}

// The engine's text of an SQL text, translated once for the whole program;
// a text that cannot be translated fails again the same way.
QByteArray EngineText(const QString& sql) {
  // The lambda captures nothing and so converts to the plain function pointer the cache takes. Two
  // threads that meet a new text together may both translate it; the later insert then replaces an
  // equal value.
  static ProgramTextCache<QByteArray> known([](const QString& text) { return TranslateSql(text).toUtf8(); });
  return known.Get(sql);
}



} // namespace

Query::Query(Database* db, const QString& sql) : m_sql(sql) { SetDatabase(db); }

// The statement goes back first, because ReleaseStatement needs m_db to reach the cache.
Query::~Query() {
  ReleaseStatement();
  if (m_db) m_db->Detach(this);
}

// The old statement is released while m_db still names the database it was prepared on; after the
// assignment it would land in the wrong cache. The SQL text and the parameter values stay.
void Query::SetDatabase(Database* db) {
  Close();
  ReleaseStatement();
  if (m_db) m_db->Detach(this);
  m_db = db;
  if (m_db) m_db->Attach(this);
}

// Finalizes the statement instead of handing it back, and clears m_db so that the destructor does
// not call Detach on a database that has gone.
void Query::Detached() {
  Close();
  DropStatement();
  m_db = nullptr;
}

// The cache files the statement under m_sql, so this must run before the text is changed. The
// field names are left in place for ReadColumns to compare with the next statement's.
void Query::ReleaseStatement() {
  if (!m_stmt) return;
  sqlite3_stmt* st = m_stmt;
  m_stmt = nullptr;
  // A later statement may be allocated at the same address, so a remembered pointer must not
  // outlive the statement it came from.
  m_columnsOf = nullptr;
  m_bindSlots.clear();
  m_bindKeys.clear();
  m_bindNames.clear();
  if (m_db)
    m_db->KeepStatement(m_sql, st);
  else
    sqlite3_finalize(st);
}

void Query::DropStatement() {
  if (m_stmt) sqlite3_finalize(m_stmt);
  m_stmt = nullptr;
  m_columnsOf = nullptr;
  m_bindSlots.clear();
  m_bindKeys.clear();
  m_bindNames.clear();
}

Database& Query::Db() const {
  if (!m_db) throw EDatabaseError(QStringLiteral("The query has no database."), m_sql);
  return *m_db;
}

// Setting the same text again keeps the prepared statement and the parameter names, and drops only
// the values and the result.
void Query::SetSQL(const QString& sql) {
  Close();
  if (sql != m_sql) {
    ReleaseStatement();
    m_paramNamesRead = false;
  }
  m_sql = sql;
  ResetParamValues();
}

void Query::ClearSQL() { SetSQL(QString()); }

void Query::AddSQL(const QString& line) {
  Close();
  ReleaseStatement();
  m_paramNamesRead = false;
  if (!m_sql.isEmpty()) m_sql += QLatin1Char('\n');
  m_sql += line;
  ResetParamValues();
}

// Fills the names, keys, values and set marks together, so one slot number is valid in all four.
// Reading a new text's names empties the values; until then the vectors may still have the size of
// the old text.
QStringList Query::ParamNames() const {
  if (!m_paramNamesRead) {
    m_paramNames = m_db ? m_db->ParameterNamesOf(m_sql) : SqlParameterNames(m_sql);
    m_paramKeys.clear();
    for (const QString& n : m_paramNames) m_paramKeys.push_back(n.toUpper());
    m_paramValues.assign(size_t(m_paramNames.size()), QVariant());
    m_paramSet.assign(size_t(m_paramNames.size()), 0);
    m_paramNamesRead = true;
  }
  return m_paramNames;
}

// The marks are separate from the values because a parameter set to a null QVariant is bound as
// NULL, while one never set makes Run_ raise. The slots themselves stay.
void Query::ResetParamValues() {
  for (QVariant& v : m_paramValues) v = QVariant();
  std::fill(m_paramSet.begin(), m_paramSet.end(), char(0));
  m_otherParams.clear();
}

void Query::ClearParams() { ResetParamValues(); }

// Calls ParamNames first, so that the keys belong to the current text. For ":Id", the name "Id"
// matches in the first loop and "ID" only in the second.
int Query::ParamSlot(QStringView bare) const {
  ParamNames();
  // Mostly written as in the SQL text; else by its upper-case form, as the
  // bound names are matched.
  for (qsizetype i = 0; i < m_paramNames.size(); ++i)
    if (m_paramNames[i] == bare) return int(i);
  const QString key = bare.toString().toUpper();
  for (size_t i = 0; i < m_paramKeys.size(); ++i)
    if (m_paramKeys[i] == key) return int(i);
  return -1;
}

void Query::SetParam(const QString& name, const QVariant& value) {
  const QStringView bare = name.startsWith(QLatin1Char(':')) ? QStringView(name).mid(1) : QStringView(name);
  const int slot = ParamSlot(bare);
  if (slot >= 0) {
    m_paramValues[size_t(slot)] = value;
    m_paramSet[size_t(slot)] = 1;
    return;
  }
  if (!m_paramNames.contains(bare, Qt::CaseInsensitive))
    throw EDatabaseError(QStringLiteral("Parameter '%1' not found.").arg(bare), m_sql);
  m_otherParams.insert(bare.toString().toUpper(), value);
}

// Unlike SetParam this does not raise: an unknown name and a parameter not yet set both give an
// invalid QVariant.
QVariant Query::Param(const QString& name) const {
  const QStringView bare = name.startsWith(QLatin1Char(':')) ? QStringView(name).mid(1) : QStringView(name);
  const int slot = ParamSlot(bare);
  if (slot >= 0) return m_paramSet[size_t(slot)] ? m_paramValues[size_t(slot)] : QVariant();
  return m_otherParams.value(bare.toString().toUpper());
}

// The query becomes active only after the run has succeeded, so an error leaves it closed.
void Query::Open() {
  Close();
  Run_(true);
  m_active = true;
}

// Drops the rows but keeps the prepared statement and the parameter values, so the query can be
// run again as it is.
void Query::Close() {
  m_active = false;
  // The names stay for the next run, which shows them again when its
  // columns are the same.
  m_fieldsShown = false;
  ClearRows();
  m_row = 0;
}

// The statement is stepped to its end even if it yields rows, which are not kept. ReadColumns has
// marked the fields as shown by then, so the mark is taken back.
int Query::ExecSQL() {
  Close();
  Run_(false);
  m_fieldsShown = false;
  return m_rowsAffected;
}

// Expects m_stmt to be null. Fills the three bind vectors in the order of the engine's parameter
// numbers, so entry 0 is parameter 1. A name that occurs twice in the text has one number and is
// bound once.
void Query::Prepare(sqlite3* db) {
  m_columnsOf = nullptr;
  m_stmt = Db().TakeStatement(m_sql);
  if (!m_stmt) {
    const QByteArray text = EngineText(m_sql);
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v2(db, text.constData(), int(text.size()), &raw, nullptr);
    if (rc != SQLITE_OK) {
      const QString message = Database::EngineMessage(db);
      sqlite3_finalize(raw);
      throw EDatabaseError(message, m_sql, rc);
    }
    // The engine reports success with a null statement for a text that is empty or only a comment.
    if (!raw) throw EDatabaseError(QStringLiteral("The SQL text holds no statement."), m_sql);
    m_stmt = raw;
  }
  const int params = sqlite3_bind_parameter_count(m_stmt);
  m_bindSlots.clear();
  m_bindKeys.clear();
  m_bindNames.clear();
  ParamNames();
  for (int i = 1; i <= params; ++i) {
    const char* bound = sqlite3_bind_parameter_name(m_stmt, i);
    const QString name = bound ? QString::fromUtf8(bound) : QString();
    // A bare "?" has no name and gives an empty string here; "@Name" and "$Name" fail the same
    // test.
    if (!name.startsWith(QLatin1Char(':'))) {
      DropStatement();
      throw EDatabaseError(QStringLiteral("Parameters are named as :Name."), m_sql);
    }
    m_bindNames.push_back(name.mid(1));
    m_bindKeys.push_back(name.mid(1).toUpper());
    const auto slot = std::find(m_paramKeys.begin(), m_paramKeys.end(), m_bindKeys.back());
    // A slot of -1 sends Run_ to m_otherParams for the value.
    m_bindSlots.push_back(slot == m_paramKeys.end() ? -1 : int(slot - m_paramKeys.begin()));
  }
}

// Works in three stages: an unchanged statement costs two comparisons, a different one with equal
// names and declared types keeps the fields and lookups, and otherwise everything is rebuilt.
void Query::ReadColumns(sqlite3_stmt* st) {
  // The same statement, not prepared again by the engine since its columns
  // were read, has the same columns.
  const int reprepared = sqlite3_stmt_status(st, SQLITE_STMTSTATUS_REPREPARE, 0);
  if (st == m_columnsOf && reprepared == m_columnsReprepared) {
    m_fieldsShown = true;
    return;
  }
  m_columnsOf = st;
  m_columnsReprepared = reprepared;
  const int columns = sqlite3_column_count(st);
  bool same = size_t(columns) == m_fields.size();
  for (int c = 0; same && c < columns; ++c) {
    const char* name = sqlite3_column_name(st, c);
    const char* type = sqlite3_column_decltype(st, c);
    // The vectors are indexed only while `same` holds, which also means that the counts agree. A
    // column without a declared type is compared as an empty string.
    same = name && m_columnNames[size_t(c)] == name && m_columnTypes[size_t(c)] == (type ? type : "");
  }
  m_fieldsShown = true;
  if (same) return;
  m_fields.clear();
  m_columnNames.clear();
  m_columnTypes.clear();
  m_affinity.clear();
  // The lookups hold column numbers of the old fields and would point at wrong columns if kept.
  m_fieldLookups.clear();
  m_textLookups.clear();
  m_nextFieldLookup = m_nextTextLookup = 0;
  for (int c = 0; c < columns; ++c) {
    const char* name = sqlite3_column_name(st, c);
    const char* type = sqlite3_column_decltype(st, c);
    m_columnNames.emplace_back(name ? name : "");
    m_columnTypes.emplace_back(type ? type : "");
    m_fields.push_back(QString::fromUtf8(m_columnNames.back()));
    m_affinity.push_back((unsigned char)AffinityOf(type));
  }
}

// Binds, steps to the end and resets. Errors are raised as EDatabaseError, and no rows are left
// behind by a run that failed while stepping.
void Query::Run_(bool keepRows) {
  sqlite3* db = Db().Handle();
  // A statement works only on the connection it was prepared on. One from another handle is
  // finalized rather than put in this database's cache.
  if (m_stmt && sqlite3_db_handle(m_stmt) != db) DropStatement();
  if (!m_stmt) Prepare(db);
  sqlite3_stmt* st = m_stmt;
  // The engine refuses to bind to a statement that is still running, so the reset comes before the
  // binding. Clearing the bindings also removes what an earlier user of a cached statement, or a
  // run that stopped half way through binding, left there.
  sqlite3_reset(st);
  sqlite3_clear_bindings(st);
  for (size_t i = 0; i < m_bindKeys.size(); ++i) {
    const int slot = m_bindSlots[i];
    const QVariant* value = nullptr;
    if (slot >= 0) {
      if (m_paramSet[size_t(slot)]) value = &m_paramValues[size_t(slot)];
    } else if (const auto other = m_otherParams.constFind(m_bindKeys[i]); other != m_otherParams.constEnd()) {
      value = &*other;
    }
    if (!value) throw EDatabaseError(QStringLiteral("Parameter '%1' has no value.").arg(m_bindNames[i]), m_sql);
    const int rc = Bind(st, int(i) + 1, *value);
    if (rc != SQLITE_OK) throw EDatabaseError(Database::EngineMessage(db), m_sql, rc);
  }

  // Taken before the first step, for the comparison after the last one.
  const sqlite3_int64 changesBefore = sqlite3_total_changes64(db);
  ClearRows();
  // The columns are read after the first step: a kept statement is prepared
  // again by the engine when the schema changed, and only then shows the
  // columns the statement has now.
  int rc = sqlite3_step(st);
  ReadColumns(st);
  const size_t columns = m_fields.size();
  try {
    for (; rc == SQLITE_ROW; rc = sqlite3_step(st)) {
      if (!keepRows) continue;
      // The place where the previous row's cells start, worked out before this row adds its own:
      // with 3 columns and 2 rows stored, m_cellCount is 6 and the row above starts at cell 3.
      // Pointers to those cells stay good while reading, because blocks are not moved.
      const size_t above = m_rowCount > 0 ? m_cellCount - columns : 0;
      for (size_t c = 0; c < columns; ++c)
        ReadCell(st, int(c), m_affinity[c], m_rowCount > 0 ? &CellNo(above + c) : nullptr);
      ++m_rowCount;
    }
  } catch (...) {
    // Out of memory between two rows: the statement is not left half way,
    // holding the file's read lock while the query lives on.
    sqlite3_reset(st);
    ClearRows();
    throw;
  }
  if (rc != SQLITE_DONE) {
    ClearRows();
    // The message belongs to the connection's latest error, so it is copied before finalizing the
    // statement can change it.
    const QString message = Database::EngineMessage(db);
    DropStatement();
    throw EDatabaseError(message, m_sql, rc);
  }
  // The engine's count of changes stays from the last INSERT, UPDATE or DELETE. After an UPDATE of
  // 5 rows, a CREATE TABLE would still report 5, but the total has not moved and so the answer is
  // 0.
  m_rowsAffected = sqlite3_total_changes64(db) != changesBefore ? sqlite3_changes(db) : 0;
  // This is a value of the connection: a statement that inserts nothing leaves the row id of an
  // earlier insert here.
  m_lastRowId = sqlite3_last_insert_rowid(db);
  // Reset at once: a finished statement holds no lock.
  sqlite3_reset(st);
  m_row = 0;
}

void Query::Next() {
  if (m_row < m_rowCount) ++m_row;
}

QStringList Query::FieldNames() const {
  QStringList names;
  if (m_fieldsShown)
    for (const QString& f : m_fields) names << f;
  return names;
}

// Outer spaces in the name are ignored, and of two columns with the same name the first is found.
// With no result shown the answer is -1.
int Query::FieldIndex(const QString& name) const {
  if (!m_fieldsShown) return -1;
  const QString bare = name.trimmed();
  // Letter case is folded character by character: names of other lengths
  // never match, and most are passed over by their length alone.
  for (int i = 0; i < int(m_fields.size()); ++i)
    if (m_fields[i].size() == bare.size() && m_fields[i].compare(bare, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

// Tries the kept names by the address of their characters, then by the characters themselves, and
// only then searches the columns.
int Query::IndexOf(const QString& field) const {
  if (!m_active) throw EDatabaseError(QStringLiteral("The query is not open."), m_sql);
  // The same text asked for again: a kept name shares its characters with
  // the caller's string (which therefore cannot have been freed and reused),
  // or at least has the same characters.
  // Readers ask for the fields of a row in the same order row after row: the
  // search starts after the name found last.
  const size_t n = m_fieldLookups.size();
  // Goes once round the list from the remembered place: with 3 names and a start at 2 it visits 2,
  // 0, 1. A reader that takes the fields in the same order finds each at its first comparison.
  for (size_t k = 0, at = m_nextFieldLookup; k < n; ++k, at = at + 1 < n ? at + 1 : 0) {
    const auto& [name, index] = m_fieldLookups[at];
    if (name.constData() == field.constData() && name.size() == field.size()) {
      m_nextFieldLookup = at + 1 < n ? at + 1 : 0;
      return index;
    }
  }
  for (const auto& [name, index] : m_fieldLookups)
    if (name == field) return index;
  const int i = FieldIndex(field);
  // The limit bounds the list for callers that build many different names. Names beyond it are
  // still found, by a column search each time, and a missing name is not kept.
  if (i >= 0 && m_fieldLookups.size() < 128) m_fieldLookups.emplace_back(field, i);
  if (i < 0) throw EDatabaseError(QStringLiteral("Field '%1' not found.").arg(field), m_sql);
  return i;
}

// Compares the bytes and not the pointer, since a caller may write another name into the same
// buffer. The kept name is a copy for the same reason. A null pointer counts as an empty name.
int Query::IndexOf(const char* field) const {
  if (!m_active) throw EDatabaseError(QStringLiteral("The query is not open."), m_sql);
  const char* text = field ? field : "";
  const size_t n = m_textLookups.size();
  for (size_t k = 0, at = m_nextTextLookup; k < n; ++k, at = at + 1 < n ? at + 1 : 0) {
    const auto& [name, index] = m_textLookups[at];
    if (name.constData()[0] == text[0] && qstrcmp(name.constData(), text) == 0) {
      m_nextTextLookup = at + 1 < n ? at + 1 : 0;
      return index;
    }
  }
  const QString asked = QString::fromUtf8(text);
  const int i = FieldIndex(asked);
  if (i >= 0 && m_textLookups.size() < 128) m_textLookups.emplace_back(QByteArray(text), i);
  if (i < 0) throw EDatabaseError(QStringLiteral("Field '%1' not found.").arg(asked), m_sql);
  return i;
}

void Query::ReadCell(sqlite3_stmt* st, int i, unsigned char affinity, const Cell* above) {
  // Starts as a NULL cell, so the branches that leave without setting a kind store NULL.
  Cell c{};
  c.column = (unsigned short)i;
  // The value read through one call on the statement: the value functions
  // do not go through the connection each time.
  sqlite3_value* const v = sqlite3_column_value(st, i);
  const int type = sqlite3_value_type(v);
  switch (type) {
    case SQLITE_INTEGER:
      // A whole number in a Real column is kept as a double, so readers of the column meet one
      // kind of number.
      if (Affinity(affinity) == Affinity::Real) {
        c.kind = Cell::Real;
        c.real = double(sqlite3_value_int64(v));
      } else {
        c.kind = Cell::Integer;
        c.integer = sqlite3_value_int64(v);
      }
      break;
    case SQLITE_FLOAT: {
      // An infinity (a NaN is stored as NULL already) is no value any
      // reader could use: it reads as missing, like NULL.
      const double d = sqlite3_value_double(v);
      if (!std::isfinite(d)) break;
      // A fraction in an Integer column is rounded here, once: 2.5 is stored as 2 and every reader
      // sees 2.
      if (Affinity(affinity) == Affinity::Integer) {
        c.kind = Cell::Integer;
        c.integer = RoundToInt64(d);
      } else {
        c.kind = Cell::Real;
        c.real = d;
      }
      break;
    }
    case SQLITE_TEXT:
    case SQLITE_BLOB: {
      const bool text = type == SQLITE_TEXT;
      // The text is asked for before its length, because the call may convert the value to UTF-8
      // and the length must be that of the converted bytes. A zero-length blob gives a null
      // pointer, hence the check below.
      const char* bytes = text ? reinterpret_cast<const char*>(sqlite3_value_text(v))
                               : static_cast<const char*>(sqlite3_value_blob(v));
      const int n = bytes ? sqlite3_value_bytes(v) : 0;
      c.kind = text ? Cell::Text : Cell::Blob;
      c.size = unsigned(n);
      // "NaN" or "inf" kept as text in a number column reads as missing too.
      if (text && Affinity(affinity) != Affinity::Text && Affinity(affinity) != Affinity::Blob) {
        bool ok = false;
        const double d = QString::fromUtf8(bytes, n).trimmed().toDouble(&ok);
        // Ordinary words in a number column fail the conversion and stay text; only a parsed
        // infinity or NaN becomes NULL.
        if (ok && !std::isfinite(d)) {
          c.kind = Cell::Null;
          c.size = 0;
          break;
        }
      }
      // Keys and names repeat row after row: the same bytes as the row
      // above are kept once.
      if (above && above->kind == c.kind && above->size == c.size &&
          (n == 0 || std::memcmp(m_bytes.data() + above->at, bytes, size_t(n)) == 0)) {
        // Offsets pass down a run of equal values: rows "AB", "AB", "CD" get 0, 0 and 2, with
        // "ABCD" stored. Only the row directly above is compared.
        c.at = above->at;
        break;
      }
      c.at = m_bytes.size();
      m_bytes.insert(m_bytes.end(), bytes, bytes + n);
      break;
    }
    default:
      break;
  }
  // A block is added only when the cell falls past the last one, so blocks from an earlier run are
  // filled again first. With 4096 cells to a block, cell 5000 is place 904 of block 1.
  if ((m_cellCount >> kBlockShift) == m_blocks.size()) m_blocks.push_back(std::unique_ptr<Cell[]>(new Cell[kBlockCells]));
  m_blocks[m_cellCount >> kBlockShift][m_cellCount & (kBlockCells - 1)] = c;
  ++m_cellCount;
}

// A closed query and a bad index raise even when there are no rows; only then does the end of the
// rows give NULL. With 3 columns, index 1 of row 2 is cell 7.
const Query::Cell& Query::CellAt(int index) const {
  static const Cell null{};
  if (!m_active) throw EDatabaseError(QStringLiteral("The query is not open."), m_sql);
  if (index < 0 || index >= FieldCount())
    throw EDatabaseError(QStringLiteral("Field index %1 out of range.").arg(index), m_sql);
  if (Eof()) return null;
  return CellNo(m_row * m_fields.size() + size_t(index));
}

// Serves texts and blobs alike, reading the bytes as UTF-8. Two levels save work: the column's
// last string, known by its offset and size, and a small table of short ASCII strings, known by
// their characters.
QString Query::TextOf(const Cell& c) const {
  // The string made last for the cell's column is made again only for other
  // bytes: rows that repeat a text share one string, as they share its bytes.
  if (m_madeTexts.size() != m_fields.size()) m_madeTexts.assign(m_fields.size(), MadeText());
  MadeText& made = m_madeTexts[c.column];
  // Equal offset and size mean equal bytes within one result. A kind of Null marks that nothing
  // has been made yet, which no text or blob cell can match.
  if (made.kind == c.kind && made.at == c.at && made.size == c.size) return made.text;
  const char* const bytes = c.size ? m_bytes.data() + c.at : "";
  made.kind = c.kind;
  made.at = c.at;
  made.size = c.size;
  // Short plain texts that come back in other rows (names, types, codes)
  // share the string made the first time, run after run: each is kept in
  // the column's slot of its characters' hash, looked up by its characters.
  const bool plain = c.size <= kKeptTextBytes &&
                     std::all_of(bytes, bytes + c.size, [](char b) { return static_cast<unsigned char>(b) < 0x80; });
  if (!plain) {
    // An empty text is an empty string, not a null one.
    made.text = QString::fromUtf8(bytes, qsizetype(c.size));
    return made.text;
  }
  unsigned hash = 2166136261u;
  for (unsigned i = 0; i < c.size; ++i) hash = (hash ^ static_cast<unsigned char>(bytes[i])) * 16777619u;
  // The table is made on the first short plain text read from the column, so columns that are not
  // read as text take no room for it.
  if (made.kept.empty()) made.kept.resize(kKeptTexts);
  QString& kept = made.kept[hash % kKeptTexts];
  const auto same = [bytes, &c](const QString& known) {
    // A null string is an unused slot. An empty text is stored as a non-null empty string and so
    // can be found again.
    if (known.isNull() || known.size() != qsizetype(c.size)) return false;
    const QChar* k = known.constData();
    for (unsigned i = 0; i < c.size; ++i)
      if (k[i].unicode() != char16_t(static_cast<unsigned char>(bytes[i]))) return false;
    return true;
  };
  // Two texts that share a slot replace each other, which costs only a new string. Copies already
  // handed out keep their own characters through Qt's implicit sharing.
  if (!same(kept)) kept = QString::fromUtf8(bytes, qsizetype(c.size));
  made.text = kept;
  return made.text;
}

// Keeps the blocks and the capacity of m_bytes for the next run. The made strings must be marked
// as unknown, or a new text at offset 0 with the same size would return the old result's string.
// The tables of short texts stay valid, as they are searched by characters.
void Query::ClearRows() {
  m_cellCount = 0;
  m_bytes.clear();
  // The offsets of the next rows' texts start again from 0.
  for (MadeText& made : m_madeTexts) made.kind = Cell::Null;
  m_rowCount = 0;
}

QVariant Query::VariantOf(const Cell& c) const {
  switch (c.kind) {
    case Cell::Integer:
      return QVariant(c.integer);
    case Cell::Real:
      return QVariant(c.real);
    case Cell::Text:
      return QVariant(TextOf(c));
    case Cell::Blob:
      // An empty blob gives an empty array that is not null, which keeps it apart from NULL.
      return QVariant(c.size ? QByteArray(m_bytes.data() + c.at, qsizetype(c.size)) : QByteArray(""));
    default:
      return QVariant();
  }
}

// The name is resolved before the row is looked at, so a missing field raises even on an empty
// result.
QVariant Query::Value(const QString& field) const { return VariantOf(CellAt(IndexOf(field))); }
QVariant Query::Value(const char* field) const { return VariantOf(CellAt(IndexOf(field))); }
QVariant Query::Value(int index) const { return VariantOf(CellAt(index)); }
bool Query::IsNull(const QString& field) const { return CellAt(IndexOf(field)).kind == Cell::Null; }
bool Query::IsNull(const char* field) const { return CellAt(IndexOf(field)).kind == Cell::Null; }
bool Query::IsNull(int index) const { return CellAt(index).kind == Cell::Null; }

namespace {

// Takes a decimal comma when there is no point: "3,5" is 3.5 and "1,234" is 1.234, while "1,234.5"
// keeps its comma and fails. "inf" and "nan" may parse, so callers test the result for being
// finite.
bool ParseNumber(const QString& text, double& out) {
  QString t = text.trimmed();
  if (!t.contains(QLatin1Char('.'))) t.replace(QLatin1Char(','), QLatin1Char('.'));
  bool ok = false;
  out = t.toDouble(&ok);
  return ok;
}

// A stored integer beyond the range of int is held at its nearer end rather
// than wrapped round to an unrelated value.
int ToInt(qint64 n) {
  // So 3000000000 becomes 2147483647.
  return int(std::clamp<qint64>(n, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

QString Query::ToText(const Cell& c, const QString& def) const {
  switch (c.kind) {
    case Cell::Null:
      return def;
    case Cell::Integer:
      return QString::number(c.integer);
    case Cell::Real:
      // Fifteen digits hide the noise of binary fractions: the sum of 0.1 and 0.2 reads "0.3".
      return QString::number(c.real, 'g', 15);
    default:
      return TextOf(c);
  }
}

// Only NULL and values that are not finite give the default. A text that is no number raises, and
// so does an empty one.
qint64 Query::ToInt64(const Cell& c, qint64 def) const {
  switch (c.kind) {
    case Cell::Null:
      return def;
    case Cell::Integer:
      return c.integer;
    case Cell::Real:
      return std::isfinite(c.real) ? RoundToInt64(c.real) : def;
    default: {
      const QString text = TextOf(c);
      bool ok = false;
      // Whole numbers are tried first because a double cannot hold them all: "9007199254740993"
      // would lose its last digit. Texts such as "2,5" go on to ParseNumber and are rounded, here
      // to 2.
      const qint64 n = text.trimmed().toLongLong(&ok);
      if (ok) return n;
      double d = 0;
      if (ParseNumber(text, d)) return std::isfinite(d) ? RoundToInt64(d) : def;
      throw EDatabaseError(QStringLiteral("'%1' is not a valid integer value.").arg(text), m_sql);
    }
  }
}

// Follows ToInt64 in its defaults and errors. Integers beyond 2^53 may be rounded to the nearest
// double.
double Query::ToDouble(const Cell& c, double def) const {
  switch (c.kind) {
    case Cell::Null:
      return def;
    case Cell::Integer:
      return double(c.integer);
    case Cell::Real:
      return std::isfinite(c.real) ? c.real : def;
    default: {
      const QString text = TextOf(c);
      double d = 0;
      if (ParseNumber(text, d)) return std::isfinite(d) ? d : def;
      throw EDatabaseError(QStringLiteral("'%1' is not a valid floating point value.").arg(text), m_sql);
    }
  }
}

// Any number other than zero is true, which fits the -1 that Bind writes for true. Words are tried
// before numbers.
bool Query::ToBool(const Cell& c, bool def) const {
  switch (c.kind) {
    case Cell::Null:
      return def;
    case Cell::Integer:
      return c.integer != 0;
    case Cell::Real:
      return c.real != 0.0;
    default: {
      const QString text = TextOf(c).trimmed();
      for (const char* yes : {"TRUE", "YES", "ON"})
        if (text.compare(QLatin1String(yes), Qt::CaseInsensitive) == 0) return true;
      // An empty or blank text is false here, although the number readers raise on it.
      for (const char* no : {"FALSE", "NO", "OFF", ""})
        if (text.compare(QLatin1String(no), Qt::CaseInsensitive) == 0) return false;
      double d = 0;
      if (ParseNumber(text, d)) return std::isfinite(d) ? d != 0.0 : def;
      throw EDatabaseError(QStringLiteral("'%1' is not a valid boolean value.").arg(text), m_sql);
    }
  }
}

// A value that is not a blob gives the UTF-8 bytes of its text, so the integer 42 becomes the two
// bytes "42". NULL gives a null array.
QByteArray Query::ToBlob(const Cell& c) const {
  switch (c.kind) {
    case Cell::Null:
      return QByteArray();
    case Cell::Blob:
      return c.size ? QByteArray(m_bytes.data() + c.at, qsizetype(c.size)) : QByteArray("");
    default:
      return ToText(c, QString()).toUtf8();
  }
}

QString Query::AsString(const QString& field, const QString& def) const { return ToText(CellAt(IndexOf(field)), def); }
QString Query::AsString(const char* field, const QString& def) const { return ToText(CellAt(IndexOf(field)), def); }
QString Query::AsString(int index, const QString& def) const { return ToText(CellAt(index), def); }
qint64 Query::AsInt64(const QString& field, qint64 def) const { return ToInt64(CellAt(IndexOf(field)), def); }
qint64 Query::AsInt64(const char* field, qint64 def) const { return ToInt64(CellAt(IndexOf(field)), def); }
qint64 Query::AsInt64(int index, qint64 def) const { return ToInt64(CellAt(index), def); }
// The clamp comes after the conversion and leaves the default as it is, since that is already an
// int.
int Query::AsInteger(const QString& field, int def) const { return ToInt(ToInt64(CellAt(IndexOf(field)), def)); }
int Query::AsInteger(const char* field, int def) const { return ToInt(ToInt64(CellAt(IndexOf(field)), def)); }
int Query::AsInteger(int index, int def) const { return ToInt(ToInt64(CellAt(index), def)); }
double Query::AsFloat(const QString& field, double def) const { return ToDouble(CellAt(IndexOf(field)), def); }
double Query::AsFloat(const char* field, double def) const { return ToDouble(CellAt(IndexOf(field)), def); }
double Query::AsFloat(int index, double def) const { return ToDouble(CellAt(index), def); }
bool Query::AsBoolean(const QString& field, bool def) const { return ToBool(CellAt(IndexOf(field)), def); }
bool Query::AsBoolean(const char* field, bool def) const { return ToBool(CellAt(IndexOf(field)), def); }
bool Query::AsBoolean(int index, bool def) const { return ToBool(CellAt(index), def); }
QByteArray Query::AsBlob(const QString& field) const { return ToBlob(CellAt(IndexOf(field))); }
QByteArray Query::AsBlob(const char* field) const { return ToBlob(CellAt(IndexOf(field))); }
QByteArray Query::AsBlob(int index) const { return ToBlob(CellAt(index)); }

} // namespace plat
