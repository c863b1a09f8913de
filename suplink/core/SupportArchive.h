#pragma once
// The archive of a support request: the chosen files, stored by their names
// only, packed into a new zip file.
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace suplink {

struct ArchiveResult {
  bool ok = false;
  QString Message;
};

// Makes the archive `zipPath`, which must not exist yet (an older archive is
// never added to). A file that cannot be read fails the whole archive, and
// no archive is left behind.
ArchiveResult MakeArchive(const QStringList& files, const QString& zipPath);

// The mail program returns as soon as it has handed the message to the
// composer, which reads the attachment later (often only when the message
// is sent). The archive of a message is therefore kept in a folder of its
// own below the user's cache folder ("SupportMail") and removed once it is
// a day old.

// The folder that keeps the archives of earlier messages.
QString MailArchivesFolder();

// A new, empty folder below MailArchivesFolder() for one message's archive;
// empty when none can be made.
QString NewMailArchiveFolder();

// Removes the message folders below MailArchivesFolder() that were last
// changed at least `maxAgeSeconds` before `now` (by default a day before the
// current time); younger ones stay, their mail program may not have read
// them yet.
void RemoveOldMailArchives(qint64 maxAgeSeconds = 24 * 60 * 60, const QDateTime& now = QDateTime());

} // namespace suplink
