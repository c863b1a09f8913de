/*
 * Registers the symbol font with Qt and remembers its id, so that later calls return at once while
 * the face is still registered.
 */
#include "SymbolFont.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>

namespace plat {

namespace {
int& loadedId() {
  // -1 stands for no font, as Qt's own failure value is.
  static int id = -1;
  return id;
}
} // namespace

QString SymbolFontFace() { return QStringLiteral("Vorn Symbols"); }

QString SymbolFontFile() {
  return QDir(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("fonts")))
      .filePath(QStringLiteral("VornSymbols.ttf"));
}

bool LoadSymbolFont(const QString& file) {
  int& id = loadedId();
  // Removing the application's fonts (as a test may) forgets the face.
  if (id >= 0 && QFontDatabase::applicationFontFamilies(id).contains(SymbolFontFace())) return true;
  id = -1;
  if (file.isEmpty() || !QFile::exists(file)) return false;
  const int added = QFontDatabase::addApplicationFont(file);
  if (added < 0) return false;
  if (!QFontDatabase::applicationFontFamilies(added).contains(SymbolFontFace())) {
    // A file without the expected face is unregistered again, so a failed call adds no font.
    QFontDatabase::removeApplicationFont(added);
    return false;
  }
  id = added;
  return true;
}

} // namespace plat
