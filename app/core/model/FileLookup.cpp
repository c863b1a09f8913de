/*
 * Resolves a stored picture name to a file, trying its own absolute folder first and then the
 * bitmap folder, both through FindBitmapFile; the separate existence test scans the directory
 * itself.
 */
#include "model/FileLookup.h"

#include "CanvasHelpers.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

bool FileExistsNoCase(const QString& path) {
  const QFileInfo fi(path);
  if (fi.exists()) return true;
  for (const QString& n : fi.absoluteDir().entryList(QDir::Files))
    if (n.compare(fi.fileName(), Qt::CaseInsensitive) == 0) return true;
  return false;
}

QString PageBitmapFile(const QString& storedName, const QString& bitmapFolder) {
  if (storedName.isEmpty()) return QString();
  // Stored names may carry either separator (they were written on Windows).
  const int cut = std::max(storedName.lastIndexOf(QLatin1Char('/')), storedName.lastIndexOf(QLatin1Char('\\')));
  // With no separator cut is -1, so mid(0) keeps the whole name; "a/b.bmp" gives cut 1 and leaves
  // "b.bmp".
  const QString name = storedName.mid(cut + 1);
  if (!IsPlainFileName(name)) return QString();
  if (cut >= 0 && !storedName.contains(QLatin1Char('\\')) && QDir::isAbsolutePath(storedName)) {
    const QString found = FindBitmapFile(storedName.left(cut + 1), name);
    if (!found.isEmpty()) return found;
  }
  if (bitmapFolder.isEmpty()) return QString();
  return FindBitmapFile(bitmapFolder, name);
}
