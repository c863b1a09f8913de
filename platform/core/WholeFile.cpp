/*
 * Checks the target, lets the caller's writer fill a QSaveFile and commits it only if neither the
 * writer nor the device reported an error; each failure returned here puts its reason into the
 * error text.
 */
#include "WholeFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace plat {

bool WriteWholeFile(const QString& path, const std::function<bool(QIODevice&)>& write, QString& error) {
  error.clear();
  const QFileInfo info(path);
  if (info.isDir()) {
    error = QStringLiteral("%1 is a folder.").arg(QDir::toNativeSeparators(path));
    return false;
  }
  if (!info.absoluteDir().exists()) {
    error = QStringLiteral("The folder %1 does not exist.").arg(QDir::toNativeSeparators(info.absolutePath()));
    return false;
  }
  QSaveFile file(path);
  // Never written in place: a failure must not leave half a file under the name.
  file.setDirectWriteFallback(false);
  if (!file.open(QIODevice::WriteOnly)) {
    error = file.errorString();
    return false;
  }
  const bool written = write(file);
  // The writer may return true although the device failed, so both are asked, and the device's own
  // text is preferred as the reason.
  if (!written || file.error() != QFileDevice::NoError) {
    error = file.error() != QFileDevice::NoError ? file.errorString() : QStringLiteral("The data could not be written.");
    file.cancelWriting();
    return false;
  }
  if (!file.commit()) {
    error = file.errorString();
    return false;
  }
  return true;
}

} // namespace plat
