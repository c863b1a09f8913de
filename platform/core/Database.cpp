#include "Database.h"

#include "ProgramTextCache.h"
#include "RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

namespace plat {

// ---------------------------------------------------------------------------
// Database

QString Database::EngineMessage(sqlite3* db) { return QString::fromUtf8(sqlite3_errmsg(db)); }

Database::Database() = default;

Database::Database(const QString& fileName) : m_fileName(fileName) {}

Database::~Database() {
  Close();
  const std::set<Query*> queries = m_queries;
  for (Query* q : queries) q->Detached();
}

void Database::SetFileName(const QString& fileName) {
  if (fileName == m_fileName) return;
  Close();
  m_fileName = fileName;
}

void Database::Open(const QString& fileName, OpenMode mode) {
  SetFileName(fileName);
  Open(mode);
}

void Database::Open(OpenMode mode) {
  if (m_db) return;
  if (m_fileName.isEmpty()) throw EDatabaseError(QStringLiteral("No database file has been named."));
  // A folder, a pipe or a device is refused before the engine touches it:
  // reading a pipe would block, a device would stream without end.
  if (const QString kind = NonRegularFileKind(m_fileName); !kind.isEmpty())
    throw EDatabaseError(NonRegularFileMessage(m_fileName, kind, QStringLiteral("database file")), QString(),
                         SQLITE_CANTOPEN);
  // Every database is opened for writing, and the engine follows a link to
  // its target and keeps its journal there: a link is refused.
  if (IsSymbolicLink(m_fileName))
    throw EDatabaseError(SymbolicLinkMessage(m_fileName, QStringLiteral("database file")), QString(),
                         SQLITE_CANTOPEN);
  // A connection serves one thread at a time (this class keeps its
  // statements and transaction depth unguarded), so the engine's own lock
  // around every call on it would only cost time.
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
  if (mode == OpenMode::CreateIfMissing) flags |= SQLITE_OPEN_CREATE;
  sqlite3* db = nullptr;
  // An absolute path is never taken for a URI or for ":memory:".
  const QByteArray path = QFile::encodeName(QFileInfo(m_fileName).absoluteFilePath());
  int rc = sqlite3_open_v2(path.constData(), &db, flags, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_busy_timeout(db, 5000);
    // A double-quoted name is always a name: a misspelt or missing column
    // must fail, not be read as a text value that quietly matches nothing.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, static_cast<int*>(nullptr));
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, static_cast<int*>(nullptr));
    // The engine reads the file first here, so a file that is not a database
    // is found now rather than at some later statement.
    rc = sqlite3_exec(db, "PRAGMA foreign_keys = OFF; SELECT count(*) FROM sqlite_master;", nullptr,
                      nullptr, nullptr);
  }
  if (rc != SQLITE_OK) {
    QString message = db ? EngineMessage(db) : QStringLiteral("out of memory");
    sqlite3_close(db);
    throw EDatabaseError(message + QLatin1String(": ") + QDir::toNativeSeparators(m_fileName), QString(), rc);
  }
  m_db = db;
  m_depth = 0;
}

void Database::Close() {
  for (Query* q : m_queries) {
    q->Close();
    q->DropStatement();
  }
  ClearStatements();
  if (!m_db) return;
  // An open transaction is rolled back by the engine as the file is let go.
  sqlite3_close_v2(m_db);
  m_db = nullptr;
  m_depth = 0;
}

namespace {

// Reading and writing statements are worth keeping; statements that change
// the schema or the connection run once.
bool Keepable(const QString& sql) {
  int i = 0;
  const int n = int(sql.size());
  while (i < n && (sql[i].isSpace() || sql[i] == QLatin1Char('('))) ++i;
  int j = i;
  while (j < n && sql[j].isLetter()) ++j;
  const QString word = sql.mid(i, j - i);
  for (const char* w : {"SELECT", "INSERT", "UPDATE", "DELETE", "REPLACE", "WITH"})
    if (word.compare(QLatin1String(w), Qt::CaseInsensitive) == 0) return true;
  return false;
}

} // namespace

sqlite3_stmt* Database::TakeStatement(const QString& sql) {
  for (auto it = m_kept.rbegin(); it != m_kept.rend(); ++it) {
    if (it->sql != sql) continue;
    sqlite3_stmt* st = it->stmt;
    m_kept.erase(std::next(it).base());
    return st;
  }
  return nullptr;
}

void Database::KeepStatement(const QString& sql, sqlite3_stmt* st) {
  if (!st) return;
  // Only a statement of the open connection, and one copy per text.
  if (!m_db || sqlite3_db_handle(st) != m_db || !Keepable(sql)) {
    sqlite3_finalize(st);
    return;
  }
  for (const KeptStatement& k : m_kept)
    if (k.sql == sql) {
      sqlite3_finalize(st);
      return;
    }
  sqlite3_reset(st);
  sqlite3_clear_bindings(st);
  if (m_kept.size() >= kKeptStatements) {
    sqlite3_finalize(m_kept.front().stmt);
    m_kept.erase(m_kept.begin());
  }
  m_kept.push_back({sql, st});
}

QStringList Database::ParameterNamesOf(const QString& sql) {
  for (auto it = m_knownParameters.rbegin(); it != m_knownParameters.rend(); ++it)
    if (it->sql == sql) return it->names;
  if (m_knownParameters.size() >= kKnownParameterTexts) m_knownParameters.erase(m_knownParameters.begin());
  static ProgramTextCache<QStringList> programNames(&SqlParameterNames);
  m_knownParameters.push_back({sql, programNames.Get(sql)});
  return m_knownParameters.back().names;
}

void Database::ClearStatements() {
  for (const KeptStatement& k : m_kept) sqlite3_finalize(k.stmt);
  m_kept.clear();
}

sqlite3* Database::Handle() {
  if (!m_db) Open(OpenMode::Existing);
  return m_db;
}

void Database::ExecPlain(const char* sql) {
  sqlite3* db = Handle();
  const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) throw EDatabaseError(EngineMessage(db), QString::fromLatin1(sql), rc);
}

QStringList Database::TableNames() {
  Query q(this, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE "
                               "'sqlite\\_%' ESCAPE '\\' ORDER BY rowid"));
  q.Open();
  QStringList names;
  for (; !q.Eof(); q.Next()) names << q.AsString(0);
  return names;
}

QStringList Database::ColumnNames(const QString& table) {
  Query q(this, QLatin1String("SELECT * FROM ") + QuoteIdent(table) + QLatin1String(" LIMIT 0"));
  q.Open();
  return q.FieldNames();
}

int Database::Execute(const QString& sql, const QVariantMap& params) {
  Query q(this, sql);
  for (auto it = params.begin(); it != params.end(); ++it) q.SetParam(it.key(), it.value());
  return q.ExecSQL();
}

qint64 Database::LastInsertRowId() { return sqlite3_last_insert_rowid(Handle()); }

namespace {
QByteArray SavepointName(int level) { return "cw_level_" + QByteArray::number(level); }
} // namespace

void Database::BeginTransaction() {
  Handle();
  if (m_depth > 0 && sqlite3_get_autocommit(m_db))
    throw EDatabaseError(QStringLiteral("The transaction was rolled back by the database engine."));
  if (m_depth == 0)
    ExecPlain("BEGIN IMMEDIATE");
  else
    ExecPlain(("SAVEPOINT " + SavepointName(m_depth)).constData());
  ++m_depth;
}

void Database::Commit() {
  if (m_depth == 0) throw EDatabaseError(QStringLiteral("No transaction is active."));
  if (!m_db || sqlite3_get_autocommit(m_db)) {
    m_depth = 0;
    throw EDatabaseError(QStringLiteral("The transaction was rolled back by the database engine."));
  }
  if (m_depth == 1) {
    ExecPlain("COMMIT");
  } else {
    ExecPlain(("RELEASE " + SavepointName(m_depth - 1)).constData());
  }
  --m_depth;
}

void Database::Rollback() {
  if (m_depth == 0) return;
  if (!m_db || sqlite3_get_autocommit(m_db)) {
    m_depth = 0;
    return;
  }
  if (m_depth == 1) {
    const int rc = sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    m_depth = 0;
    if (rc != SQLITE_OK) throw EDatabaseError(EngineMessage(m_db), QStringLiteral("ROLLBACK"), rc);
  } else {
    const QByteArray sp = SavepointName(m_depth - 1);
    ExecPlain(("ROLLBACK TO " + sp + "; RELEASE " + sp).constData());
    --m_depth;
  }
}

} // namespace plat
