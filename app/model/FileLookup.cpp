/*
 * Tries the path as given, then compares the names in its directory one by one.
 */
#include "model/FileLookup.h"

#include <QDir>
#include <QFileInfo>

bool FileExistsNoCase(const QString& path) {
  const QFileInfo fi(path);
  if (fi.exists()) return true;
  for (const QString& n : fi.absoluteDir().entryList(QDir::Files))
    if (n.compare(fi.fileName(), Qt::CaseInsensitive) == 0) return true;
  return false;
}
