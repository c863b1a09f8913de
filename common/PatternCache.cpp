/*
 * Serves fill-pattern bitmaps, as decoded or recoloured to two colours, from one process-wide
 * store guarded by a mutex. A request first gets the file's stamp, from the lookup scope if that
 * knows it, otherwise from the disk, and an entry counts only while its stamp equals this one. A
 * recoloured image that is absent or stale is rebuilt from the decoded one, which is itself
 * decoded again only when needed.
 */
#include "PatternCache.h"

#include "FileLookupScope.h"

#include <QFile>
#include <QHash>
#include <QImageReader>
#include <QMutex>
#include <QMutexLocker>
#include <sys/stat.h>
#include <tuple>

namespace {

constexpr unsigned kWhite = 0xFFFFFFu;
// More files than a project's libraries hold: beyond it the cache starts over.
constexpr qsizetype kMaxEntries = 512;

// What identifies the file's contents without reading it.
struct FileStamp {
  // A size of -1 marks a path without a usable file; both lookups then return a null image before
  // taking the lock.
  qint64 modified = 0, changed = 0, size = -1;
  friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// Taken from the file system's own record: a fill asks for it every time,
// and times turned into dates cost more than the fill.
FileStamp StampOnDisk(const QString& path) {
  struct stat info {};
  if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode)) return {};
  const auto nanos = [](const timespec& t) { return qint64(t.tv_sec) * 1000000000 + t.tv_nsec; };
  return {nanos(info.st_mtim), nanos(info.st_ctim), qint64(info.st_size)};
}

FileStamp StampOf(const QString& path) {
  if (const auto known = TFileLookupScope::FileStamp(path)) return {(*known)[0], (*known)[1], (*known)[2]};
  const FileStamp stamp = StampOnDisk(path);
  // The stamp of an unusable path is handed over as well, with its size of -1.
  TFileLookupScope::RememberFileStamp(path, {stamp.modified, stamp.changed, stamp.size});
  return stamp;
}

struct Entry {
  FileStamp stamp;
  QImage image;
};

struct ColouredKey {
  QString path;
  TColor foreground, background;
  friend bool operator==(const ColouredKey&, const ColouredKey&) = default;
};
size_t qHash(const ColouredKey& k, size_t seed = 0) {
  return qHashMulti(seed, k.path, quint32(k.foreground), quint32(k.background));
}

struct Store {
  QMutex mutex;
  QHash<QString, Entry> decoded;
  QHash<ColouredKey, Entry> coloured;
};

Store& TheStore() {
  static Store store;
  return store;
}

QImage Decode(const QString& path) {
  QImageReader reader(path);
  // The bytes decide the format, so a misleading file extension does no harm.
  reader.setDecideFormatFromContent(true);
  QImage image = reader.read();
  if (image.isNull()) return QImage();
  // RecolourImage reads scan lines as QRgb, which needs this 32-bit layout.
  return image.convertToFormat(QImage::Format_RGB32);
}

QImage RecolourImage(const QImage& pattern, TColor foreground, TColor background) {
  const QRgb fg = plat::ToQColor(foreground).rgb();
  const QRgb bg = plat::ToQColor(background).rgb();
  QImage out(pattern.size(), QImage::Format_RGB32);
  for (int y = 0; y < pattern.height(); ++y) {
    const QRgb* src = reinterpret_cast<const QRgb*>(pattern.constScanLine(y));
    QRgb* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
    // The mask ignores the alpha byte. Only exact white becomes background: 0xFFFFFFFF gives bg,
    // while 0xFFFFFFFE already gives fg.
    for (int x = 0; x < pattern.width(); ++x) dst[x] = (src[x] & kWhite) == kWhite ? bg : fg;
  }
  return out;
}

// The decoded bitmap for a file whose stamp is `stamp`; the store is locked.
QImage DecodedLocked(Store& s, const QString& path, const FileStamp& stamp) {
  const auto it = s.decoded.constFind(path);
  if (it != s.decoded.constEnd() && it->stamp == stamp) return it->image;
  QImage image = Decode(path);
  if (image.isNull()) {
    // Drops the outdated image. The failure itself is not stored, so the next request tries to
    // decode again.
    s.decoded.remove(path);
    return image;
  }
  // With 512 entries held, the next insertion empties the table and leaves one. Images already
  // handed out stay valid, because QImage shares its pixels by reference count.
  if (s.decoded.size() >= kMaxEntries) s.decoded.clear();
  s.decoded.insert(path, Entry{stamp, image});
  return image;
}

} // namespace

QImage TPatternCache::Pattern(const QString& path) {
  const FileStamp stamp = StampOf(path);
  if (stamp.size < 0) return QImage();
  Store& s = TheStore();
  const QMutexLocker lock(&s.mutex);
  return DecodedLocked(s, path, stamp);
}

QImage TPatternCache::Recoloured(const QString& path, TColor foreground, TColor background) {
  const FileStamp stamp = StampOf(path);
  if (stamp.size < 0) return QImage();
  Store& s = TheStore();
  const QMutexLocker lock(&s.mutex);
  const ColouredKey key{path, foreground, background};
  const auto it = s.coloured.constFind(key);
  if (it != s.coloured.constEnd() && it->stamp == stamp) return it->image;
  // Runs under the lock taken above; QMutex is not recursive, so calling Pattern here would
  // deadlock.
  const QImage pattern = DecodedLocked(s, path, stamp);
  if (pattern.isNull()) return pattern;
  QImage image = RecolourImage(pattern, foreground, background);
  if (s.coloured.size() >= kMaxEntries) s.coloured.clear();
  s.coloured.insert(key, Entry{stamp, image});
  return image;
}

void TPatternCache::Clear() {
  Store& s = TheStore();
  const QMutexLocker lock(&s.mutex);
  s.decoded.clear();
  s.coloured.clear();
}
