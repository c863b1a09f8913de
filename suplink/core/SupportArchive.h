#pragma once
// The archive of a support request: the chosen files, stored by their names
// only, packed into a new zip file.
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

} // namespace suplink
