#pragma once
// Copies of whole database files made with the engine's online backup: the
// copy is consistent even while the program has the database open, and a
// copy that fails leaves no half-written file under the target's name.
#include <QString>
#include <QStringList>

namespace savekeep {

// The outcome of a copy; Message says what went wrong, for the user.
struct CopyResult {
  bool ok = false;
  QString Message;
  explicit operator bool() const { return ok; }
};

// Copies a database into a new file `to` (replacing a file of that name):
// written beside it under a passing name first, synced, then renamed over
// `to`, so that `to` is either the old file or the whole new copy.
CopyResult CopyDatabaseToFile(const QString& from, const QString& to);

// Puts the content of database `from` into the existing database `to` in
// one write transaction of `to`: other connections to `to` see the new
// content, and a failure (a lock, a full disk) rolls `to` back unchanged.
// A `to` that is no database at all (damaged beyond reading) is replaced as
// by CopyDatabaseToFile. A `to` that is a symbolic link is refused.
CopyResult ReplaceDatabaseContent(const QString& from, const QString& to);

// Copies any file byte for byte into `to` the same way (passing name, sync,
// rename); for the safety copy of a file that may be too damaged to read as
// a database.
CopyResult CopyPlainFile(const QString& from, const QString& to);

// Compacts a database into the new file `to` (which must not exist).
CopyResult VacuumInto(const QString& from, const QString& to);

// The engine's full integrity check of a database file; ok when it is sound.
CopyResult CheckDatabase(const QString& path);

// Whether the database file holds a table of each of the given names
// (compared without regard to case); the message names what it lacks. A
// sound file of the wrong kind (an empty database, another program's, a
// database of another of ours) passes the integrity check but not this one.
CopyResult CheckHoldsTables(const QString& path, const QStringList& tables);

} // namespace savekeep
