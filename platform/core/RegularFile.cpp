/*
 * Tells what kind of thing sits at a path from its file-type bits, without opening it, and words
 * the matching refusals; one check follows links, the other examines the link itself.
 */
#include "RegularFile.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

namespace plat {

QString NonRegularFileKind(const QString& path) {
  if (path.isEmpty()) return QString();
  const QByteArray native = QFile::encodeName(path);
  struct stat st {};
  // Any other failure, such as a folder that may not be searched, also gives the empty result, so
  // empty does not prove the file can be opened.
  if (::stat(native.constData(), &st) != 0) return QString(); // nothing there (or a dangling link)
  if (S_ISREG(st.st_mode)) return QString();
  if (S_ISDIR(st.st_mode)) return QStringLiteral("a folder");
  if (S_ISFIFO(st.st_mode)) return QStringLiteral("a named pipe");
  if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return QStringLiteral("a device");
  if (S_ISSOCK(st.st_mode)) return QStringLiteral("a socket");
  return QStringLiteral("a special file");
}

// `use` comes without an article, as "database", because "not a " is fixed here.
QString NonRegularFileMessage(const QString& path, const QString& kind, const QString& use) {
  return QDir::toNativeSeparators(path) + QStringLiteral(" is ") + kind + QStringLiteral(", not a ") + use +
         QLatin1Char('.');
}

bool IsSymbolicLink(const QString& path) {
  if (path.isEmpty()) return false;
  struct stat st {};
  // A failed lstat, as for a missing path, gives false before the mode is looked at.
  return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

QString SymbolicLinkMessage(const QString& path, const QString& use) {
  return QDir::toNativeSeparators(path) + QStringLiteral(" is a symbolic link, not a ") + use +
         QStringLiteral(". The program does not write through links; put the ") + use +
         QStringLiteral(" itself in its place.");
}

} // namespace plat
