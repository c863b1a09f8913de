/*
 * Packs support files into a zip with libzip and manages the cache folders that hold such
 * archives. NewMailArchiveFolder makes one folder per message, which outlives the call, and
 * RemoveOldMailArchives later clears these folders by age.
 */
#include "SupportArchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <zip.h>

namespace suplink {

namespace {
QString ZipMessage(zip_t* archive) { return QString::fromUtf8(zip_strerror(archive)); }
} // namespace

ArchiveResult MakeArchive(const QStringList& files, const QString& zipPath) {
  int error = 0;
  // ZIP_EXCL makes the call fail when the file already exists. There is no archive object to ask
  // then, so the message is built from the error code.
  zip_t* archive = zip_open(QFile::encodeName(zipPath).constData(), ZIP_CREATE | ZIP_EXCL, &error);
  if (!archive) {
    zip_error_t e;
    zip_error_init_with_code(&e, error);
    const QString why = QString::fromUtf8(zip_error_strerror(&e));
    zip_error_fini(&e);
    return {false, QStringLiteral("The archive %1 cannot be made: %2").arg(QDir::toNativeSeparators(zipPath), why)};
  }
  for (const QString& file : files) {
    const QFileInfo info(file);
    const QString fail = QStringLiteral("%1 cannot be packed: ").arg(QDir::toNativeSeparators(file));
    if (!info.isFile() || !info.isReadable()) {
      zip_discard(archive);
      return {false, fail + QStringLiteral("it cannot be read.")};
    }
    zip_source_t* source = zip_source_file(archive, QFile::encodeName(file).constData(), 0, -1);
    // Folders are left out of the entry name, so "a/log.txt" and "b/log.txt" clash; the second add
    // fails and with it the whole archive.
    const zip_int64_t index =
        source ? zip_file_add(archive, info.fileName().toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) : -1;
    if (index < 0) {
      const QString why = ZipMessage(archive);
      // libzip owns the source only after a successful add, so it is freed here. The error text is
      // copied before the discard, which ends the archive it belongs to.
      if (source) zip_source_free(source);
      zip_discard(archive);
      return {false, fail + why};
    }
    zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_DEFLATE, 6);
  }
  // The files are read and compressed only here, so they must still exist at this point. A failed
  // close leaves the archive open, hence the discard.
  if (zip_close(archive) != 0) {
    const QString why = ZipMessage(archive);
    zip_discard(archive);
    QFile::remove(zipPath);
    return {false, QStringLiteral("The archive %1 cannot be written: %2").arg(QDir::toNativeSeparators(zipPath), why)};
  }
  return {true, QString()};
}

QString MailArchivesFolder() {
  const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
  return QDir(cache).filePath(QStringLiteral("Vorn/CordwaneV2/SupportMail"));
}

QString NewMailArchiveFolder() {
  const QString base = MailArchivesFolder();
  if (!QDir().mkpath(base)) return QString();
  QTemporaryDir folder(QDir(base).filePath(QStringLiteral("message-XXXXXX")));
  if (!folder.isValid()) return QString();
  // Otherwise the folder would be deleted when this function returns.
  folder.setAutoRemove(false);
  return folder.path();
}

void RemoveOldMailArchives(qint64 maxAgeSeconds, const QDateTime& now) {
  const QDateTime reference = now.isValid() ? now : QDateTime::currentDateTimeUtc();
  const QDir base(MailArchivesFolder());
  if (!base.exists()) return;
  for (const QFileInfo& entry : base.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
    // Following a link would empty the folder it points to.
    if (entry.isSymLink()) continue;
    // An age exactly equal to the limit is already old enough; a folder dated in the future has a
    // negative age and stays under the default limit.
    if (entry.lastModified().secsTo(reference) >= maxAgeSeconds) QDir(entry.filePath()).removeRecursively();
  }
}

} // namespace suplink
