#pragma once
// Names of backup files: the stamp, reading a name back, the listing of the
// backup folder, the backups of one database and which of them the rotation
// deletes.
#include "BackupFile.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace savekeep {

// Each database keeps this many of its newest backups.
inline constexpr int kBackupsKept = 11;

// The day number of a local date and time, written with "." and at most 15
// significant digits, trailing zeros dropped ("38523.5432175926").
QString StampText(const QDateTime& when);
// The local date and time of a day number.
QDateTime StampDateTime(double stamp);
// "<stamp>_<key>.bak".
QString BackupFileName(const QDateTime& when, const QString& key);

// A listed name read as a backup: the stamp before the first underscore must
// be a number and the rest must end in ".bak"; anything else (a foreign file
// of the folder) is no backup.
std::optional<SBackupFile> ParseBackupName(const QString& fileName);

// The names of the files in a folder (no sub-folders), sorted by name; empty
// when the folder cannot be read.
QStringList ListDirectory(const QString& folder);

// The backups of one database in a listing: the names "<stamp>_<key>.bak"
// with exactly that key (so the key "cordwane2" does not take the backups of
// "cordwane2Blank"), in listing order.
std::vector<SBackupFile> ListBackUpFiles(const QString& key, const QStringList& listing);

// The file names the rotation deletes from a listing: of every database with
// more than kBackupsKept backups, the oldest beyond that number. Names that
// are no backups are left alone.
QStringList BackupsToDelete(const QStringList& listing);

} // namespace savekeep
