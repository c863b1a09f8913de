#include "PatternCache.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QMutex>
#include <QMutexLocker>
#include <tuple>

namespace {

constexpr unsigned kWhite = 0xFFFFFFu;
// More files than a project's libraries hold: beyond it the cache starts over.
constexpr qsizetype kMaxEntries = 512;

// What identifies the file's contents without reading it.
struct FileStamp {
  qint64 modified = 0, changed = 0, size = -1;
  friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

FileStamp StampOf(const QString& path) {
  const QFileInfo info(path);
  if (!info.isFile()) return {};
  return {info.lastModified().toMSecsSinceEpoch(), info.metadataChangeTime().toMSecsSinceEpoch(), info.size()};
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
  reader.setDecideFormatFromContent(true);
  QImage image = reader.read();
  if (image.isNull()) return QImage();
  return image.convertToFormat(QImage::Format_RGB32);
}

QImage RecolourImage(const QImage& pattern, TColor foreground, TColor background) {
  const QRgb fg = plat::ToQColor(foreground).rgb();
  const QRgb bg = plat::ToQColor(background).rgb();
  QImage out(pattern.size(), QImage::Format_RGB32);
  for (int y = 0; y < pattern.height(); ++y) {
    const QRgb* src = reinterpret_cast<const QRgb*>(pattern.constScanLine(y));
    QRgb* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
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
    s.decoded.remove(path);
    return image;
  }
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
