/*
 * Copies, replaces, compacts and checks SQLite files, reporting failure as a CopyResult with a
 * message for the user. Database work goes through Connection, which closes itself, and
 * OpenSource, which proves the source readable before a target is touched. The two copy functions
 * build a ".part" file, sync it and rename it over the target, so the target is either the old
 * file or the complete new one. ReplaceDatabaseContent instead writes inside the existing
 * database, and turns to a file copy only when that database is unreadable.
 */
#include "DatabaseCopy.h"

#include "RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <sqlite3.h>

namespace savekeep {

namespace {

// Waits this long for a lock held by another connection.
constexpr int kBusyMs = 1000;

CopyResult Fail(const QString& message) { return {false, message}; }
CopyResult Ok() { return {true, QString()}; }

// The text belongs to the latest call on the connection, so it must be fetched before another call
// replaces it. A null handle means the open could not even allocate one.
QString Engine(sqlite3* db) { return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory"); }

// A connection that is closed when it goes.
struct Connection {
  sqlite3* db = nullptr;
  int rc = SQLITE_OK;
  Connection(const QString& path, int flags) {
    // A failed open usually still yields a handle. It is kept for its error message, and the
    // destructor closes it too.
    rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr);
    if (db) sqlite3_busy_timeout(db, kBusyMs);
  }
  ~Connection() { sqlite3_close_v2(db); }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  bool Open() const { return rc == SQLITE_OK; }
};

// Reads the first page, so that a file that is no database fails here.
int Probe(sqlite3* db) { return sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr); }

CopyResult OpenSource(const QString& from, Connection& src) {
  if (!QFileInfo(from).isFile()) return Fail(QStringLiteral("The file %1 does not exist.").arg(QDir::toNativeSeparators(from)));
  // A successful open proves little, since the engine reads the file only when first asked for
  // something; hence the probe that follows.
  if (!src.Open()) return Fail(QStringLiteral("%1 cannot be opened: %2").arg(QDir::toNativeSeparators(from), Engine(src.db)));
  if (Probe(src.db) != SQLITE_OK)
    return Fail(QStringLiteral("%1 cannot be read: %2").arg(QDir::toNativeSeparators(from), Engine(src.db)));
  return Ok();
}

// Runs a whole online backup from src into dst.
CopyResult RunBackup(sqlite3* src, sqlite3* dst, const QString& to) {
  sqlite3_backup* backup = sqlite3_backup_init(dst, "main", src, "main");
  if (!backup) return Fail(QStringLiteral("%1 cannot be written: %2").arg(QDir::toNativeSeparators(to), Engine(dst)));
  // -1 copies all pages in one step. Finish must run even after a failed step, because it frees
  // the backup and rolls back an incomplete target. Both codes count: a step stopped by a lock can
  // still be followed by a finish that reports OK.
  const int step = sqlite3_backup_step(backup, -1);
  const int finish = sqlite3_backup_finish(backup);
  if (step != SQLITE_DONE || finish != SQLITE_OK)
    return Fail(QStringLiteral("%1 cannot be written: %2").arg(QDir::toNativeSeparators(to), Engine(dst)));
  return Ok();
}

// Puts the file's bytes on the disk before it takes the target's name.
bool SyncFile(const QString& path) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

} // namespace

CopyResult CopyDatabaseToFile(const QString& from, const QString& to) {
  Connection src(from, SQLITE_OPEN_READONLY);
  if (CopyResult r = OpenSource(from, src); !r) return r;
  // The passing file lies in the target's folder, so the rename stays within one file system and
  // swaps the name in one go.
  const QString passing = to + QStringLiteral(".part");
  // A leftover from an interrupted run would otherwise be opened as the destination.
  QFile::remove(passing);
  CopyResult result;
  {
    // The inner block closes the destination before its file is synced and renamed.
    Connection dst(passing, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (!dst.Open())
      result = Fail(QStringLiteral("%1 cannot be created: %2").arg(QDir::toNativeSeparators(to), Engine(dst.db)));
    else
      result = RunBackup(src.db, dst.db, to);
  }
  if (result && !SyncFile(passing))
    result = Fail(QStringLiteral("%1 cannot be written.").arg(QDir::toNativeSeparators(to)));
  if (result && std::rename(QFile::encodeName(passing).constData(), QFile::encodeName(to).constData()) != 0)
    result = Fail(QStringLiteral("%1 cannot be replaced.").arg(QDir::toNativeSeparators(to)));
  if (!result) QFile::remove(passing);
  return result;
}

CopyResult CopyPlainFile(const QString& from, const QString& to) {
  const QString passing = to + QStringLiteral(".part");
  // QFile::copy refuses to overwrite, so a leftover here would make the copy fail.
  QFile::remove(passing);
  CopyResult result = Ok();
  if (!QFile::copy(from, passing) || !SyncFile(passing))
    result = Fail(QStringLiteral("%1 cannot be copied to %2.").arg(QDir::toNativeSeparators(from), QDir::toNativeSeparators(to)));
  else if (std::rename(QFile::encodeName(passing).constData(), QFile::encodeName(to).constData()) != 0)
    result = Fail(QStringLiteral("%1 cannot be replaced.").arg(QDir::toNativeSeparators(to)));
  if (!result) QFile::remove(passing);
  return result;
}

CopyResult ReplaceDatabaseContent(const QString& from, const QString& to) {
  // The engine would write through a link into its target.
  if (plat::IsSymbolicLink(to)) return Fail(plat::SymbolicLinkMessage(to, QStringLiteral("database file")));
  Connection src(from, SQLITE_OPEN_READONLY);
  if (CopyResult r = OpenSource(from, src); !r) return r;
  {
    // Without the create flag a missing target is an error, not a new empty database.
    Connection dst(to, SQLITE_OPEN_READWRITE);
    if (!dst.Open())
      return Fail(QStringLiteral("%1 cannot be opened for writing: %2").arg(QDir::toNativeSeparators(to), Engine(dst.db)));
    // Three ways on: a readable target is overwritten in a transaction; one that is damaged or no
    // database falls through to the file copy, after this block has closed it; any other error,
    // such as a lock, returns with the target untouched.
    const int probe = Probe(dst.db);
    if (probe == SQLITE_OK) return RunBackup(src.db, dst.db, to);
    if (probe != SQLITE_NOTADB && probe != SQLITE_CORRUPT)
      return Fail(QStringLiteral("%1 cannot be written: %2").arg(QDir::toNativeSeparators(to), Engine(dst.db)));
  }
  // Damaged beyond reading: nothing of it can be kept by a transaction.
  return CopyDatabaseToFile(from, to);
}

// The target must not exist yet or must be empty, or the engine refuses. On failure whatever lies
// at that path is removed, so pass only a path whose file may be lost.
CopyResult VacuumInto(const QString& from, const QString& to) {
  Connection src(from, SQLITE_OPEN_READONLY);
  if (CopyResult r = OpenSource(from, src); !r) return r;
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(src.db, "VACUUM INTO ?1", -1, &st, nullptr);
  if (rc == SQLITE_OK) {
    // The engine takes the name as UTF-8. Binding it spares quoting a path that holds an
    // apostrophe.
    const QByteArray path = to.toUtf8();
    sqlite3_bind_text(st, 1, path.constData(), int(path.size()), SQLITE_TRANSIENT);
    rc = sqlite3_step(st);
  }
  // Fetched before finalize and used only on failure. If prepare failed, st is null, which
  // finalize accepts.
  const QString message = Engine(src.db);
  sqlite3_finalize(st);
  if (rc != SQLITE_DONE) {
    QFile::remove(to);
    return Fail(QStringLiteral("%1 cannot be compacted: %2").arg(QDir::toNativeSeparators(from), message));
  }
  return Ok();
}

CopyResult CheckDatabase(const QString& path) {
  Connection db(path, SQLITE_OPEN_READONLY);
  if (CopyResult r = OpenSource(path, db); !r) return r;
  sqlite3_stmt* st = nullptr;
  QString verdict;
  // A sound database answers with the single row "ok"; otherwise the first row names a problem,
  // and that is enough for the message. If the check cannot run, the engine's error becomes the
  // verdict, so it counts as a failure too.
  if (sqlite3_prepare_v2(db.db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK &&
      sqlite3_step(st) == SQLITE_ROW)
    verdict = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
  else
    verdict = Engine(db.db);
  sqlite3_finalize(st);
  if (verdict != QLatin1String("ok"))
    return Fail(QStringLiteral("%1 is damaged: %2").arg(QDir::toNativeSeparators(path), verdict));
  return Ok();
}

CopyResult CheckHoldsTables(const QString& path, const QStringList& tables) {
  Connection db(path, SQLITE_OPEN_READONLY);
  if (CopyResult r = OpenSource(path, db); !r) return r;
  // Names are compared in lower case, as the engine ignores case in table names; the message keeps
  // the caller's spelling.
  QSet<QString> held;
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db.db, "SELECT name FROM sqlite_master WHERE type = 'table'", -1, &st, nullptr);
  if (rc == SQLITE_OK)
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
      held.insert(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))).toLower());
  sqlite3_finalize(st);
  // A read that broke off leaves another code in rc, so a partial list is not reported as missing
  // tables.
  if (rc != SQLITE_DONE)
    return Fail(QStringLiteral("%1 cannot be read: %2").arg(QDir::toNativeSeparators(path), Engine(db.db)));
  QStringList missing;
  for (const QString& t : tables)
    if (!held.contains(t.toLower())) missing << t;
  if (missing.isEmpty()) return Ok();
  // A few names say enough; a file of another kind lacks them all.
  constexpr int kNamed = 4;
  QString named = missing.mid(0, kNamed).join(QStringLiteral(", "));
  // Six missing tables give four names and "and 2 more".
  if (missing.size() > kNamed) named += QStringLiteral(" and %1 more").arg(missing.size() - kNamed);
  return Fail(QStringLiteral("%1 lacks the tables %2.").arg(QDir::toNativeSeparators(path), named));
}

} // namespace savekeep
