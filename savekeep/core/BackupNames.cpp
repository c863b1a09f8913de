/*
 * Turns a date and a key into a backup's file name and back, and picks the files the rotation
 * drops. ParseBackupName is the one gate: both the listing for one key and the rotation ignore
 * names it refuses. Both work on a list of names alone; nothing here deletes a file.
 */
#include "BackupNames.h"

#include <QDir>
#include <QHash>
#include <algorithm>
#include <cmath>

namespace savekeep {

namespace {
const QString kBakSuffix = QStringLiteral(".bak");
// The day number 0: 30 December 1899, local midnight.
const QDate kDayZero(1899, 12, 30);
constexpr double kMsPerDay = 86400000.0;
} // namespace

QString StampText(const QDateTime& when) {
  const qint64 days = kDayZero.daysTo(when.date());
  // Noon on 31 December 1899 gives 1 + 43200000 / 86400000 = 1.5. With five digits before the
  // point, fifteen digits leave ten after it, finer than a millisecond.
  const double fraction = when.time().msecsSinceStartOfDay() / kMsPerDay;
  return QString::number(double(days) + fraction, 'g', 15);
}

QDateTime StampDateTime(double stamp) {
  const double whole = std::floor(stamp);
  // Rounding undoes the small error of the decimal text. It can reach a full 86400000, which
  // addMSecs carries into the next day.
  const qint64 ms = std::llround((stamp - whole) * kMsPerDay);
  return QDateTime(kDayZero.addDays(qint64(whole)), QTime(0, 0)).addMSecs(ms);
}

QString BackupFileName(const QDateTime& when, const QString& key) {
  return StampText(when) + QLatin1Char('_') + key + kBakSuffix;
}

std::optional<SBackupFile> ParseBackupName(const QString& fileName) {
  const qsizetype bar = fileName.indexOf(QLatin1Char('_'));
  // Refuses a missing underscore (-1) and an empty stamp (0). Later underscores belong to the key:
  // "1.5_a_b.bak" gives the name "a_b.bak".
  if (bar <= 0) return std::nullopt;
  const QString rest = fileName.mid(bar + 1);
  if (rest.size() <= kBakSuffix.size() || !rest.endsWith(kBakSuffix)) return std::nullopt;
  bool ok = false;
  const double stamp = fileName.left(bar).toDouble(&ok); // "." whatever the locale
  if (!ok || !std::isfinite(stamp) || stamp < 0 || stamp > 2958465.0) return std::nullopt;
  SBackupFile f;
  f.Time = stamp;
  f.Name = rest;
  f.DateText = QLocale().toString(StampDateTime(stamp), QLocale::ShortFormat);
  f.FileName = fileName;
  return f;
}

QStringList ListDirectory(const QString& folder) {
  if (folder.isEmpty()) return {};
  return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

std::vector<SBackupFile> ListBackUpFiles(const QString& key, const QStringList& listing) {
  std::vector<SBackupFile> found;
  if (key.isEmpty()) return found;
  const QString wanted = key + kBakSuffix;
  for (const QString& name : listing) {
    const auto f = ParseBackupName(name);
    if (f && f->Name == wanted) found.push_back(*f);
  }
  return found;
}

QStringList BackupsToDelete(const QStringList& listing) {
  QHash<QString, std::vector<SBackupFile>> groups;
  QStringList order;
  for (const QString& name : listing) {
    const auto f = ParseBackupName(name);
    if (!f) continue;
    // The hash has no order of its own, so this list keeps the databases in the order they were
    // first seen.
    if (!groups.contains(f->Name)) order << f->Name;
    groups[f->Name].push_back(*f);
  }
  QStringList doomed;
  for (const QString& key : order) {
    auto& group = groups[key];
    if (int(group.size()) <= kBackupsKept) continue;
    // Oldest first; equal stamps by name so every pass deletes the same files.
    std::sort(group.begin(), group.end(), [](const SBackupFile& a, const SBackupFile& b) {
      return a.Time != b.Time ? a.Time < b.Time : a.FileName < b.FileName;
    });
    // With 13 backups and 11 kept, i takes 0 and 1: the two oldest go.
    for (size_t i = 0; i + kBackupsKept < group.size(); ++i) doomed << group[i].FileName;
  }
  return doomed;
}

} // namespace savekeep
