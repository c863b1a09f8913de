#include "EmfPaintEngine.h"

#include "SymbolFont.h"

#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QTextItem>
#include <QTextLayout>
#include <QGuiApplication>
#include <QThread>
#include <QtEndian>
#include <QVarLengthArray>
#include <algorithm>
#include <climits>
#include <memory>
#include <new>
#include <string_view>
#include <cmath>
#include <cstring>
#include <cstdint>
#include <sys/mman.h>
#include <numbers>
#include <utility>
#include <vector>

namespace plat {

namespace {

// Record types.
enum : std::uint32_t {
  EMR_HEADER = 1,
  EMR_POLYGON = 3,
  EMR_POLYLINE = 4,
  EMR_POLYPOLYLINE = 7,
  EMR_POLYPOLYGON = 8,
  EMR_EOF = 14,
  EMR_SETPIXELV = 15,
  EMR_SETMAPMODE = 17,
  EMR_SETBKMODE = 18,
  EMR_SETPOLYFILLMODE = 19,
  EMR_SETSTRETCHBLTMODE = 21,
  EMR_SETTEXTALIGN = 22,
  EMR_SETTEXTCOLOR = 24,
  EMR_MOVETOEX = 27,
  EMR_INTERSECTCLIPRECT = 30,
  EMR_SELECTOBJECT = 37,
  EMR_CREATEPEN = 38,
  EMR_CREATEBRUSHINDIRECT = 39,
  EMR_DELETEOBJECT = 40,
  EMR_ELLIPSE = 42,
  EMR_RECTANGLE = 43,
  EMR_LINETO = 54,
  EMR_BEGINPATH = 59,
  EMR_ENDPATH = 60,
  EMR_SELECTCLIPPATH = 67,
  EMR_EXTSELECTCLIPRGN = 75,
  EMR_STRETCHDIBITS = 81,
  EMR_EXTCREATEFONTINDIRECTW = 82,
  EMR_EXTTEXTOUTW = 84,
  EMR_POLYGON16 = 86,
  EMR_POLYLINE16 = 87,
  EMR_POLYPOLYLINE16 = 90,
  EMR_POLYPOLYGON16 = 91,
};

// Stock objects.
constexpr std::uint32_t kWhiteBrush = 0x80000000u;
constexpr std::uint32_t kNullBrush = 0x80000005u;
constexpr std::uint32_t kBlackPen = 0x80000007u;
constexpr std::uint32_t kNullPen = 0x80000008u;
constexpr std::uint32_t kSystemFont = 0x8000000Du;

// Object slots: two for pens, brushes and fonts each, so that a new one is
// selected before the old one is deleted.
constexpr int kPenSlots[2] = {1, 2};
constexpr int kBrushSlots[2] = {3, 4};
constexpr int kFontSlots[2] = {5, 6};
constexpr std::uint16_t kHandles = 7;

constexpr std::uint32_t PS_SOLID = 0, PS_DASH = 1, PS_DOT = 2, PS_DASHDOT = 3, PS_DASHDOTDOT = 4;
constexpr std::uint32_t BS_SOLID = 0, BS_NULL = 1, BS_HATCHED = 2;
constexpr std::uint32_t HS_HORIZONTAL = 0, HS_VERTICAL = 1, HS_FDIAGONAL = 2, HS_BDIAGONAL = 3, HS_CROSS = 4,
                        HS_DIAGCROSS = 5;
constexpr std::uint32_t TRANSPARENT_MODE = 1, ALTERNATE = 1, WINDING = 2, RGN_AND = 1, RGN_COPY = 5, MM_TEXT = 1,
                        COLORONCOLOR = 3, TA_BASELINE = 24, GM_COMPATIBLE = 1, SRCCOPY = 0x00CC0020u,
                        DEFAULT_CHARSET = 1;
constexpr int kHeaderSize = 108;

std::uint32_t ColorRef(const QColor& c) {
  const QColor rgb = c.toRgb();
  return std::uint32_t(rgb.red()) | (std::uint32_t(rgb.green()) << 8) | (std::uint32_t(rgb.blue()) << 16);
}

std::uint32_t PenStyle(const QPen& pen) {
  switch (pen.style()) {
  case Qt::DashLine: return PS_DASH;
  case Qt::DotLine: return PS_DOT;
  case Qt::DashDotLine: return PS_DASHDOT;
  case Qt::DashDotDotLine: return PS_DASHDOTDOT;
  case Qt::CustomDashLine: {
    const QList<qreal> d = pen.dashPattern();
    if (d.size() >= 6) return PS_DASHDOTDOT;
    if (d.size() >= 4) return PS_DASHDOT;
    if (d.size() >= 2) return d[0] > d[1] ? PS_DASH : PS_DOT;
    return PS_SOLID;
  }
  default: return PS_SOLID;
  }
}

double LinearScale(const QTransform& t) { return std::sqrt(std::fabs(t.determinant())); }

bool Fits16(const QRect& r) { return r.left() >= SHRT_MIN && r.top() >= SHRT_MIN && r.right() <= SHRT_MAX && r.bottom() <= SHRT_MAX; }

QPoint Rounded(const QPointF& p) { return QPoint(qRound(p.x()), qRound(p.y())); }

QPolygon Mapped(const QTransform& t, const QPointF* points, int count) {
  QPolygon out(count);
  for (int i = 0; i < count; ++i) out[i] = Rounded(t.map(points[i]));
  return out;
}

// The pixels a layer has painted (alpha not 0), row by row.
QRegion PaintedPixels(const QImage& layer) {
  std::vector<QRect> runs;
  for (int y = 0; y < layer.height(); ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(layer.constScanLine(y));
    int x = 0;
    while (x < layer.width()) {
      while (x < layer.width() && qAlpha(row[x]) == 0) ++x;
      const int start = x;
      while (x < layer.width() && qAlpha(row[x]) != 0) ++x;
      if (x > start) runs.emplace_back(start, y, x - start, 1);
    }
  }
  QRegion region;
  if (!runs.empty()) region.setRects(runs.data(), int(runs.size()));
  return region;
}

bool HasSeeThroughPixels(const QImage& image, const QRect& part) {
  if (!image.hasAlphaChannel()) return false;
  const QImage argb = image.format() == QImage::Format_ARGB32 || image.format() == QImage::Format_ARGB32_Premultiplied
                          ? image
                          : image.convertToFormat(QImage::Format_ARGB32);
  for (int y = part.top(); y <= part.bottom(); ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
    for (int x = part.left(); x <= part.right(); ++x)
      if (qAlpha(row[x]) != 255) return true;
  }
  return false;
}

// The opaque pixels of a bitmap (see-through ones over white).
QImage OpaqueRgb(const QImage& image) {
  if (!image.hasAlphaChannel()) return image.convertToFormat(QImage::Format_RGB32);
  QImage rgb(image.size(), QImage::Format_RGB32);
  rgb.fill(Qt::white);
  QPainter p(&rgb);
  p.drawImage(0, 0, image);
  return rgb;
}

// A bitmap's header (BITMAPINFOHEADER with its colour table) and rows,
// bottom row first. A picture of at most 2, 16 or 256 colours (a pattern of
// two colours, most of all) is stored with 1, 4 or 8 bits a pixel and its
// colour table, any other with 24 bits.
struct DeviceBitmap {
  QByteArray info;  // header and colour table
  QByteArray bits;
};

DeviceBitmap EncodeBitmap(const QImage& image) {
  const QImage rgb = OpaqueRgb(image);
  const int w = rgb.width(), h = rgb.height();
  // The colours, while there are at most 256.
  std::vector<QRgb> colours;
  bool many = false;
  for (int y = 0; y < h && !many; ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    QRgb last = 0;
    bool any = false;
    for (int x = 0; x < w; ++x) {
      const QRgb c = row[x] | 0xFF000000u;
      if (any && c == last) continue;
      any = true;
      last = c;
      if (std::find(colours.begin(), colours.end(), c) != colours.end()) continue;
      if (colours.size() == 256) {
        many = true;
        break;
      }
      colours.push_back(c);
    }
  }
  const int bpp = many ? 24 : colours.size() <= 2 ? 1 : colours.size() <= 16 ? 4 : 8;
  const int stride = ((w * bpp + 31) / 32) * 4;
  const int tableSize = bpp == 24 ? 0 : int(colours.size());

  DeviceBitmap out;
  const auto u32 = [&out](std::uint32_t v) {
    char b[4];
    qToLittleEndian<quint32>(v, b);
    out.info.append(b, 4);
  };
  const auto u16 = [&out](std::uint16_t v) {
    char b[2];
    qToLittleEndian<quint16>(v, b);
    out.info.append(b, 2);
  };
  u32(40);
  u32(std::uint32_t(w));
  u32(std::uint32_t(h));  // positive: the rows run from the bottom up
  u16(1);
  u16(std::uint16_t(bpp));
  u32(0);  // BI_RGB
  u32(std::uint32_t(stride) * std::uint32_t(h));
  u32(0);
  u32(0);
  u32(std::uint32_t(tableSize));
  u32(0);
  for (int i = 0; i < tableSize; ++i) {
    const QRgb c = colours[std::size_t(i)];
    out.info.append(char(qBlue(c)));
    out.info.append(char(qGreen(c)));
    out.info.append(char(qRed(c)));
    out.info.append('\0');
  }

  out.bits = QByteArray(qsizetype(stride) * h, '\0');
  if (bpp == 24) {
    const QImage bgr = rgb.convertToFormat(QImage::Format_BGR888);
    for (int y = 0; y < h; ++y)
      std::memcpy(out.bits.data() + qsizetype(h - 1 - y) * stride, bgr.constScanLine(y), std::size_t(w) * 3);
    return out;
  }
  for (int y = 0; y < h; ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    auto* dst = reinterpret_cast<unsigned char*>(out.bits.data() + qsizetype(h - 1 - y) * stride);
    QRgb last = 0;
    int index = -1;
    for (int x = 0; x < w; ++x) {
      const QRgb c = row[x] | 0xFF000000u;
      if (index < 0 || c != last) {
        index = int(std::find(colours.begin(), colours.end(), c) - colours.begin());
        last = c;
      }
      switch (bpp) {
      case 1: dst[x >> 3] |= (index & 1) << (7 - (x & 7)); break;
      case 4: dst[x >> 1] |= (index & 15) << ((x & 1) ? 0 : 4); break;
      default: dst[x] = (unsigned char)index; break;
      }
    }
  }
  return out;
}

} // namespace

// One record, built field by field (little-endian) where it goes: at the
// end of the file, in the room beyond what is written; its size is filled
// in at the end and append() then takes it as it lies, without a copy. One
// record is built at a time.
class TEmfPaintEngine::Record {
public:
  Q_ALWAYS_INLINE Record(TEmfPaintEngine& engine, std::uint32_t type)
      : engine_(engine), start_(engine.used_), at_(engine.out_ + start_), end_(engine.out_ + engine.room_) {
    U32(type);
    U32(0);
  }
  Record(const Record&) = delete;
  Record& operator=(const Record&) = delete;
  Q_ALWAYS_INLINE Record& U32(std::uint32_t v) {
    qToLittleEndian<quint32>(v, put(4));
    return *this;
  }
  Q_ALWAYS_INLINE Record& I32(std::int32_t v) { return U32(std::uint32_t(v)); }
  Q_ALWAYS_INLINE Record& U16(std::uint16_t v) {
    qToLittleEndian<quint16>(v, put(2));
    return *this;
  }
  Q_ALWAYS_INLINE Record& U8(std::uint8_t v) {
    *put(1) = char(v);
    return *this;
  }
  Q_ALWAYS_INLINE Record& F32(float v) {
    std::uint32_t u;
    std::memcpy(&u, &v, 4);
    return U32(u);
  }
  // Two short coordinates.
  Q_ALWAYS_INLINE Record& Point16(int x, int y) {
    char* p = put(4);
    qToLittleEndian<quint16>(std::uint16_t(std::int16_t(x)), p);
    qToLittleEndian<quint16>(std::uint16_t(std::int16_t(y)), p + 2);
    return *this;
  }
  // Room for `bytes` more, made at once (a record of many points).
  Record& Reserve(std::size_t bytes) {
    if (std::size_t(end_ - at_) < bytes) grow(bytes);
    return *this;
  }
  // A rectangle with its right and bottom edges inside it.
  Q_ALWAYS_INLINE Record& Inclusive(const QRect& r) { return I32(r.left()).I32(r.top()).I32(r.right()).I32(r.bottom()); }
  Record& Text(const QString& text, int chars) {
    Reserve(2 * std::size_t(std::max(chars, 0)));
    for (int i = 0; i < chars; ++i) U16(i < text.size() ? text.at(i).unicode() : 0);
    return *this;
  }
  Q_ALWAYS_INLINE Record& Pad() {
    while (size() % 4) *put(1) = 0;
    return *this;
  }
  // The record, its size counting `total` bytes (its fields and whatever
  // the caller writes after them; 0: the fields only). Valid until the next
  // record is begun or the file grows.
  Q_ALWAYS_INLINE std::string_view Finish(std::size_t total = 0) {
    Pad();
    char* first = engine_.out_ + start_;
    qToLittleEndian<quint32>(quint32(total ? total : size()), first + 4);
    return std::string_view(first, size());
  }

private:
  Q_ALWAYS_INLINE std::size_t size() const { return std::size_t(at_ - (engine_.out_ + start_)); }
  Q_ALWAYS_INLINE char* put(std::size_t n) {
    if (std::size_t(end_ - at_) < n) [[unlikely]]
      grow(n);
    char* at = at_;
    at_ += n;
    return at;
  }
  // The file's room grows (and may move).
  void grow(std::size_t n) {
    const std::size_t written = size();
    engine_.makeRoom(start_ + written + n);
    at_ = engine_.out_ + start_ + written;
    end_ = engine_.out_ + engine_.room_;
  }

  TEmfPaintEngine& engine_;
  std::size_t start_;
  char* at_;   // where the next field goes
  char* end_;  // the end of the file's room
};

TEmfPaintEngine::TEmfPaintEngine(QSize pixels, QSizeF millimetres)
    : QPaintEngine(AllFeatures), pixels_(pixels), millimetres_(millimetres) {}

namespace {

// Room for the file while it is written: reserved, not touched. A block this
// large the memory manager maps on its own, and the system hands out its
// pages only as they are written; asked for large pages, it hands them out
// in steps of 2 MB instead of 4 KB (every page comes with a fault of its own,
// which on the page of a section of many boreholes took most of the time
// spent on the file). A larger file grows the mapping in place, without
// copying what is written.
constexpr qsizetype kRoom = qsizetype(64) << 20;

// The room of the last file written on this thread, taken again by the next
// painting once no one holds that file any more: its pages are in place
// already. Kept up to this size.
constexpr qsizetype kKeptRoom = qsizetype(256) << 20;
thread_local QByteArray spareRoom;

// Where each character of a text ends, as laid out here, by font and text:
// the same texts come again and again, on a page and from page to page. Kept
// on each thread; the application's thread forgets them when the installed
// fonts change. An engine keeps its way to the texts of its current font
// while the generation stays (a new font or a new start moves them).
struct TKeptAdvances {
  QHash<QString, QHash<QString, std::vector<qreal>>> byFont;
  qsizetype texts = 0;
  quint64 generation = 1;
  void Clear() {
    byFont.clear();
    texts = 0;
    ++generation;
  }
};

TKeptAdvances& KeptAdvances() {
  thread_local TKeptAdvances kept;
  thread_local bool watched = false;
  if (!watched) {
    watched = true;
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (app && QThread::currentThread() == app->thread())
      QObject::connect(app, &QGuiApplication::fontDatabaseChanged, app, [] { KeptAdvances().Clear(); });
  }
  return kept;
}

} // namespace

void TEmfPaintEngine::makeRoom(std::size_t needed) {
  const qsizetype room = qsizetype(std::max<std::size_t>(needed, 2 * std::size_t(building_.size())));
  building_.resize(std::max(room, kRoom));
  out_ = building_.data();
  room_ = std::size_t(building_.size());
#ifdef MADV_HUGEPAGE
  const std::uintptr_t large = std::uintptr_t(2) << 20;
  const auto start = reinterpret_cast<std::uintptr_t>(building_.data());
  const std::uintptr_t first = (start + large - 1) & ~(large - 1);
  const std::uintptr_t last = (start + std::uintptr_t(building_.size())) & ~(large - 1);
  if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#endif
}

void TEmfPaintEngine::write(const char* bytes, std::size_t n) {
  if (n == 0) return;
  if (used_ + n > room_) makeRoom(used_ + n);
  std::memcpy(out_ + used_, bytes, n);
  used_ += n;
}

Q_ALWAYS_INLINE void TEmfPaintEngine::append(std::string_view record) {
  // A record built where it goes is only taken in.
  if (record.data() == out_ + used_) used_ += record.size();
  else write(record.data(), record.size());
  ++records_;
}

void TEmfPaintEngine::append(std::string_view record, QByteArrayView tail, QByteArrayView tail2) {
  append(record);
  write(tail.data(), std::size_t(tail.size()));
  write(tail2.data(), std::size_t(tail2.size()));
}

void TEmfPaintEngine::touch(const QRect& r) {
  if (r.isEmpty()) return;
  if (bounds_.isNull()) {
    bounds_ = r;
    return;
  }
  // Both are whole rectangles: their union is the outermost edges.
  bounds_.setCoords(std::min(bounds_.left(), r.left()), std::min(bounds_.top(), r.top()),
                    std::max(bounds_.right(), r.right()), std::max(bounds_.bottom(), r.bottom()));
}

bool TEmfPaintEngine::begin(QPaintDevice*) {
  building_.clear();
  records_ = 0;
  bounds_ = QRect();
  pen_ = QPen();
  brush_ = QBrush();
  brushOrigin_ = QPointF();
  transform_ = QTransform();
  clipDirty_ = true;
  clipSynced_ = false;
  clipOn_ = false;
  clip_ = QRegion();
  fileClipOn_ = false;
  fileClip_ = QRegion();
  penKnown_ = brushKnown_ = fontKnown_ = textColorKnown_ = fillModeKnown_ = false;
  painterPenKeyKnown_ = false;
  penSlot_ = brushSlot_ = fontSlot_ = 0;
  bitmaps_.clear();
  outlines_.clear();
  keyedFonts_.clear();

  // The header, completed at the end; a description of the program.
  building_ = QByteArray();
  out_ = nullptr;
  room_ = 0;
  used_ = 0;
  if (spareRoom.capacity() > 0 && spareRoom.isDetached()) {
    building_ = std::exchange(spareRoom, QByteArray());
    building_.resize(building_.capacity());
    out_ = building_.data();
    room_ = std::size_t(building_.size());
  } else {
    makeRoom(std::size_t(data_.size()));
  }
  static const char zeros[kHeaderSize] = {};
  write(zeros, kHeaderSize);
  static const QString description = QStringLiteral("Cordwane") + QChar(0) + QChar(0);
  for (QChar c : description) {
    char b[2];
    qToLittleEndian<quint16>(c.unicode(), b);
    write(b, 2);
  }
  while (used_ % 4) write(zeros, 1);
  records_ = 1;

  append(Record(*this, EMR_SETMAPMODE).U32(MM_TEXT).Finish());
  append(Record(*this, EMR_SETBKMODE).U32(TRANSPARENT_MODE).Finish());
  append(Record(*this, EMR_SETTEXTALIGN).U32(TA_BASELINE).Finish());
  append(Record(*this, EMR_SETSTRETCHBLTMODE).U32(COLORONCOLOR).Finish());
  setActive(true);
  return true;
}

bool TEmfPaintEngine::end() {
  // Stock objects back in, the program's own deleted.
  append(Record(*this, EMR_SELECTOBJECT).U32(kBlackPen).Finish());
  append(Record(*this, EMR_SELECTOBJECT).U32(kWhiteBrush).Finish());
  append(Record(*this, EMR_SELECTOBJECT).U32(kSystemFont).Finish());
  for (int slot : {penSlot_, brushSlot_, fontSlot_})
    if (slot != 0) append(Record(*this, EMR_DELETEOBJECT).U32(std::uint32_t(slot)).Finish());
  append(Record(*this, EMR_EOF).U32(0).U32(16).U32(20).Finish());

  // The header.
  const int descriptionChars = 10;
  Record h(*this, EMR_HEADER);
  if (bounds_.isNull())
    h.I32(0).I32(0).I32(-1).I32(-1);
  else
    h.Inclusive(bounds_);
  // The frame in hundredths of a millimetre.
  h.I32(0).I32(0).I32(qRound(millimetres_.width() * 100.0) - 1).I32(qRound(millimetres_.height() * 100.0) - 1);
  h.U32(0x464D4520u);  // " EMF"
  h.U32(0x00010000u);
  h.U32(std::uint32_t(used_));
  h.U32(records_);
  h.U16(kHandles);
  h.U16(0);
  h.U32(descriptionChars);
  h.U32(kHeaderSize);
  h.U32(0);  // no palette
  h.I32(pixels_.width()).I32(pixels_.height());
  h.I32(std::max(1, qRound(millimetres_.width()))).I32(std::max(1, qRound(millimetres_.height())));
  h.U32(0).U32(0).U32(0);  // no pixel format, no OpenGL
  h.I32(qRound(millimetres_.width() * 1000.0)).I32(qRound(millimetres_.height() * 1000.0));
  const std::string_view header = h.Finish();
  Q_ASSERT(header.size() == std::size_t(kHeaderSize));
  std::memcpy(building_.data(), header.data(), kHeaderSize);
  // The header's size counts the description that follows it.
  qToLittleEndian<quint32>(quint32(kHeaderSize + 20), building_.data() + 4);
  building_.truncate(qsizetype(used_));
  if (building_.capacity() <= kKeptRoom) {
    data_ = building_;
    spareRoom = std::move(building_);
  } else {
    // What is left of the room goes back (the mapping shrinks in place).
    building_.squeeze();
    data_ = std::move(building_);
  }
  building_ = QByteArray();
  out_ = nullptr;
  room_ = 0;
  used_ = 0;
  bitmaps_.clear();
  outlines_.clear();
  setActive(false);
  return true;
}

void TEmfPaintEngine::updateState(const QPaintEngineState& state) {
  const DirtyFlags f = state.state();
  if (f & DirtyPen) {
    pen_ = state.pen();
    painterPenKeyKnown_ = false;
  }
  if (f & DirtyBrush) brush_ = state.brush();
  if (f & DirtyBrushOrigin) brushOrigin_ = state.brushOrigin();
  if (f & DirtyTransform) {
    transform_ = state.transform();
    painterPenKeyKnown_ = false;
    clipDirty_ = true;
    clipSynced_ = false;
  }
  if (f & (DirtyClipRegion | DirtyClipPath | DirtyClipEnabled)) {
    clipDirty_ = true;
    clipSynced_ = false;
  }
}

// ---- clip and objects -----------------------------------------------------

bool TEmfPaintEngine::syncClip() {
  // Nothing has moved the painter's clip or the file's since they were last
  // found the same.
  if (clipSynced_) return true;
  if (clipDirty_) {
    clipDirty_ = false;
    QPainter* p = painter();
    clipOn_ = p && p->hasClipping();
    // In device pixels: the painter's transformation, as the engine was
    // given it, moves the clip (unless it moves nothing).
    if (!clipOn_) clip_ = QRegion();
    else if (transform_.type() == QTransform::TxNone) clip_ = p->clipRegion();
    else clip_ = transform_.map(p->clipRegion());
    // Only the part on the picture is written: a clip reaching far off the
    // page would be written rectangle by rectangle with every drawing.
    const QRect page(QPoint(0, 0), pixels_);
    if (clipOn_ && !page.contains(clip_.boundingRect())) clip_ = clip_.intersected(page);
  }
  if (clipOn_ && clip_.isEmpty()) return false;
  if (clipOn_ != fileClipOn_ || (clipOn_ && clip_ != fileClip_)) emitClip(clipOn_ ? &clip_ : nullptr);
  clipSynced_ = true;
  return true;
}

void TEmfPaintEngine::emitClip(const QRegion* region) {
  // The clip always starts again from none: the reset without region data,
  // which every reader takes. A clip region itself is never written as
  // region data, which some readers ignore when it replaces the clip, but
  // intersected with the whole page: a rectangle as such, any other region
  // as a clip path of its rectangles (they do not overlap, so either fill
  // rule gives the same pixels). A rectangle one pixel thin is written as a
  // clip path too: LibreOffice ignores such a clip rectangle (and fills
  // past it) but takes the path.
  clipSynced_ = false;
  append(Record(*this, EMR_EXTSELECTCLIPRGN).U32(0).U32(RGN_COPY).Finish());
  if (!region) {
    fileClipOn_ = false;
    fileClip_ = QRegion();
    return;
  }
  const QRect b = region->boundingRect();
  if (region->rectCount() == 1 && b.width() > 1 && b.height() > 1) {
    append(Record(*this, EMR_INTERSECTCLIPRECT).I32(b.left()).I32(b.top()).I32(b.right() + 1).I32(b.bottom() + 1).Finish());
  } else {
    // The path: one polygon of four corners for each rectangle.
    const bool small = Fits16(b.adjusted(0, 0, 1, 1));
    const int n = region->rectCount();
    append(Record(*this, EMR_BEGINPATH).Finish());
    Record r(*this, small ? EMR_POLYPOLYGON16 : EMR_POLYPOLYGON);
    r.Inclusive(b.adjusted(0, 0, 1, 1)).U32(std::uint32_t(n)).U32(std::uint32_t(4 * n));
    r.Reserve(std::size_t(n) * (4 + 4 * (small ? 4 : 8)));
    for (int i = 0; i < n; ++i) r.U32(4);
    for (const QRect& x : *region) {
      const int corners[4][2] = {{x.left(), x.top()},
                                 {x.right() + 1, x.top()},
                                 {x.right() + 1, x.bottom() + 1},
                                 {x.left(), x.bottom() + 1}};
      for (const auto& c : corners) {
        if (small)
          r.Point16(c[0], c[1]);
        else
          r.I32(c[0]).I32(c[1]);
      }
    }
    append(r.Finish());
    append(Record(*this, EMR_ENDPATH).Finish());
    append(Record(*this, EMR_SELECTCLIPPATH).U32(RGN_AND).Finish());
  }
  fileClipOn_ = true;
  fileClip_ = *region;
}

TEmfPaintEngine::PenKey TEmfPaintEngine::penKey(const QPen& pen) const {
  PenKey k;
  if (pen.style() != Qt::NoPen) {
    k.null = false;
    const double w = pen.widthF() * (pen.isCosmetic() ? 1.0 : LinearScale(transform_));
    k.width = std::uint32_t(std::max(1, int(std::lround(w))));
    k.style = k.width > 1 ? PS_SOLID : PenStyle(pen);
    k.color = ColorRef(pen.color());
  }
  return k;
}

void TEmfPaintEngine::selectPen(const QPen& pen) {
  // The painter's pen is drawn with line after line: its key is made again
  // only when the pen or the transformation changes.
  const bool painters = &pen == &pen_;
  if (painters && !painterPenKeyKnown_) {
    painterPenKey_ = penKey(pen_);
    painterPenKeyKnown_ = true;
  }
  const PenKey k = painters ? painterPenKey_ : penKey(pen);
  if (penKnown_ && k == penSelected_) return;
  if (k.null) {
    append(Record(*this, EMR_SELECTOBJECT).U32(kNullPen).Finish());
    if (penSlot_) append(Record(*this, EMR_DELETEOBJECT).U32(std::uint32_t(penSlot_)).Finish());
    penSlot_ = 0;
  } else {
    const int slot = penSlot_ == kPenSlots[0] ? kPenSlots[1] : kPenSlots[0];
    append(Record(*this, EMR_CREATEPEN).U32(std::uint32_t(slot)).U32(k.style).I32(int(k.width)).I32(0).U32(k.color).Finish());
    append(Record(*this, EMR_SELECTOBJECT).U32(std::uint32_t(slot)).Finish());
    if (penSlot_) append(Record(*this, EMR_DELETEOBJECT).U32(std::uint32_t(penSlot_)).Finish());
    penSlot_ = slot;
  }
  penSelected_ = k;
  penKnown_ = true;
}

void TEmfPaintEngine::selectNullPen() { selectPen(QPen(Qt::NoPen)); }

void TEmfPaintEngine::selectBrush(const BrushKey& k) {
  if (brushKnown_ && k == brushSelected_) return;
  if (k.style == BS_NULL) {
    append(Record(*this, EMR_SELECTOBJECT).U32(kNullBrush).Finish());
    if (brushSlot_) append(Record(*this, EMR_DELETEOBJECT).U32(std::uint32_t(brushSlot_)).Finish());
    brushSlot_ = 0;
  } else {
    const int slot = brushSlot_ == kBrushSlots[0] ? kBrushSlots[1] : kBrushSlots[0];
    append(Record(*this, EMR_CREATEBRUSHINDIRECT).U32(std::uint32_t(slot)).U32(k.style).U32(k.color).U32(k.hatch).Finish());
    append(Record(*this, EMR_SELECTOBJECT).U32(std::uint32_t(slot)).Finish());
    if (brushSlot_) append(Record(*this, EMR_DELETEOBJECT).U32(std::uint32_t(brushSlot_)).Finish());
    brushSlot_ = slot;
  }
  brushSelected_ = k;
  brushKnown_ = true;
}

void TEmfPaintEngine::selectNullBrush() {
  BrushKey k;
  k.style = BS_NULL;
  selectBrush(k);
}

void TEmfPaintEngine::selectFont(const FontKey& k) {
  if (fontKnown_ && k == fontSelected_) return;
  const int slot = fontSlot_ == kFontSlots[0] ? kFontSlots[1] : kFontSlots[0];
  Record r(*this, EMR_EXTCREATEFONTINDIRECTW);
  r.U32(std::uint32_t(slot));
  // LOGFONTW
  r.I32(k.height).I32(0).I32(k.escapement).I32(k.escapement).I32(k.weight);
  r.U8(k.italic ? 1 : 0).U8(0).U8(0).U8(DEFAULT_CHARSET).U8(0).U8(0).U8(0).U8(0);
  r.Text(k.face.left(31), 32);
  // The rest of the extended record: full name, style, version and the
  // rest left empty (the font is chosen by the part above).
  r.Text(k.face.left(63), 64);
  r.Text(QString(), 32);
  for (int i = 0; i < 6; ++i) r.U32(0);
  for (int i = 0; i < 12; ++i) r.U8(0);
  append(r.Finish());
  append(Record(*this, EMR_SELECTOBJECT).U32(std::uint32_t(slot)).Finish());
  if (fontSlot_) append(Record(*this, EMR_DELETEOBJECT).U32(std::uint32_t(fontSlot_)).Finish());
  fontSlot_ = slot;
  fontSelected_ = k;
  fontKnown_ = true;
}

void TEmfPaintEngine::setTextColor(std::uint32_t color) {
  if (textColorKnown_ && color == textColor_) return;
  append(Record(*this, EMR_SETTEXTCOLOR).U32(color).Finish());
  textColor_ = color;
  textColorKnown_ = true;
}

void TEmfPaintEngine::setFillMode(Qt::FillRule rule) {
  if (fillModeKnown_ && rule == fillMode_) return;
  append(Record(*this, EMR_SETPOLYFILLMODE).U32(rule == Qt::WindingFill ? WINDING : ALTERNATE).Finish());
  fillMode_ = rule;
  fillModeKnown_ = true;
}

TEmfPaintEngine::Fill TEmfPaintEngine::fillKind() const {
  switch (brush_.style()) {
  case Qt::NoBrush: return Fill::None;
  case Qt::SolidPattern:
  case Qt::HorPattern:
  case Qt::VerPattern:
  case Qt::CrossPattern:
  case Qt::BDiagPattern:
  case Qt::FDiagPattern:
  case Qt::DiagCrossPattern: return Fill::Vector;
  default: return Fill::Raster;
  }
}

TEmfPaintEngine::BrushKey TEmfPaintEngine::brushKey() const {
  BrushKey k;
  k.color = ColorRef(brush_.color());
  k.style = BS_HATCHED;
  switch (brush_.style()) {
  case Qt::NoBrush: k.style = BS_NULL; k.color = 0; break;
  case Qt::SolidPattern: k.style = BS_SOLID; break;
  case Qt::HorPattern: k.hatch = HS_HORIZONTAL; break;
  case Qt::VerPattern: k.hatch = HS_VERTICAL; break;
  case Qt::CrossPattern: k.hatch = HS_CROSS; break;
  // Qt's backward diagonal rises to the right, as the upward hatch does.
  case Qt::BDiagPattern: k.hatch = HS_BDIAGONAL; break;
  case Qt::FDiagPattern: k.hatch = HS_FDIAGONAL; break;
  case Qt::DiagCrossPattern: k.hatch = HS_DIAGCROSS; break;
  default: k.style = BS_SOLID; break;
  }
  return k;
}

// ---- records of shapes ------------------------------------------------------

void TEmfPaintEngine::emitPolyline(const QPolygon& points) {
  if (points.size() < 2) return;
  const QRect b = points.boundingRect();
  touch(b);
  if (Fits16(b)) {
    Record r(*this, EMR_POLYLINE16);
    r.Inclusive(b).U32(std::uint32_t(points.size())).Reserve(4 * std::size_t(points.size()));
    for (const QPoint& p : points) r.Point16(p.x(), p.y());
    append(r.Finish());
  } else {
    Record r(*this, EMR_POLYLINE);
    r.Inclusive(b).U32(std::uint32_t(points.size())).Reserve(8 * std::size_t(points.size()));
    for (const QPoint& p : points) r.I32(p.x()).I32(p.y());
    append(r.Finish());
  }
}

void TEmfPaintEngine::emitPolygon(const QPolygon& points) {
  if (points.size() < 2) return;
  const QRect b = points.boundingRect();
  touch(b);
  const bool small = Fits16(b);
  Record r(*this, small ? EMR_POLYGON16 : EMR_POLYGON);
  r.Inclusive(b).U32(std::uint32_t(points.size())).Reserve((small ? 4 : 8) * std::size_t(points.size()));
  for (const QPoint& p : points) {
    if (small)
      r.Point16(p.x(), p.y());
    else
      r.I32(p.x()).I32(p.y());
  }
  append(r.Finish());
}

void TEmfPaintEngine::writePolyPoly(std::uint32_t type16, std::uint32_t type32, const QList<QPolygon>& polygons,
                                    bool drawn) {
  QRect b;
  std::uint32_t total = 0, count = 0;
  for (const QPolygon& p : polygons) {
    if (p.size() < 2) continue;
    b = b.isNull() ? p.boundingRect() : b.united(p.boundingRect());
    total += std::uint32_t(p.size());
    ++count;
  }
  if (count == 0) return;
  if (drawn) touch(b);
  const bool small = Fits16(b);
  Record r(*this, small ? type16 : type32);
  r.Inclusive(b).U32(count).U32(total).Reserve(4 * std::size_t(count) + (small ? 4 : 8) * std::size_t(total));
  for (const QPolygon& p : polygons)
    if (p.size() >= 2) r.U32(std::uint32_t(p.size()));
  for (const QPolygon& p : polygons) {
    if (p.size() < 2) continue;
    for (const QPoint& q : p) {
      if (small)
        r.Point16(q.x(), q.y());
      else
        r.I32(q.x()).I32(q.y());
    }
  }
  append(r.Finish());
}

void TEmfPaintEngine::emitPolyPoly(std::uint32_t type16, std::uint32_t type32, const QList<QPolygon>& polygons) {
  writePolyPoly(type16, type32, polygons, true);
}

void TEmfPaintEngine::emitBox(std::uint32_t type, const QRect& box) {
  // Left, top, right, bottom as the drawing call takes them (right and
  // bottom just outside).
  touch(box);
  append(Record(*this, type).I32(box.left()).I32(box.top()).I32(box.right() + 1).I32(box.bottom() + 1).Finish());
}

void TEmfPaintEngine::drawBox(std::uint32_t type, const QRectF& r, const QPainterPath& shape) {
  if (!syncClip()) return;
  if (!simpleTransform()) {
    drawPath(shape);
    return;
  }
  const QRectF d = r.normalized().translated(transform_.dx(), transform_.dy());
  // A shape of w x h drawn with a pen covers w + 1 x h + 1 pixels and so does
  // the call's box; filled without a pen it covers w x h, and so does the
  // call with no pen.
  const QRect box(QPoint(qRound(d.left()), qRound(d.top())), QPoint(qRound(d.right()), qRound(d.bottom())));
  const Fill fill = fillKind();
  if (fill == Fill::Raster) rasterizeFill(shape, type == EMR_RECTANGLE);
  if (!selectShapeTools(fill)) return;
  emitBox(type, box);
}

void TEmfPaintEngine::rasterizeFill(const QPainterPath& shape, bool rectangular) {
  rasterize(shape, rectangular, [&](QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(brush_);
    p.setBrushOrigin(brushOrigin_);
    p.drawPath(shape);
  });
}

bool TEmfPaintEngine::selectShapeTools(Fill fill) {
  if (pen_.style() == Qt::NoPen && fill != Fill::Vector) return false;
  selectPen(pen_);
  if (fill == Fill::Raster) selectNullBrush();
  else selectBrush(brushKey());
  return true;
}

void TEmfPaintEngine::rasterize(const QPainterPath& shape, bool rectangular,
                                const std::function<void(QPainter&)>& paint) {
  QRect box = transform_.map(shape).boundingRect().toAlignedRect().intersected(QRect(QPoint(0, 0), pixels_));
  if (clipOn_) box = box.intersected(clip_.boundingRect());
  if (box.isEmpty()) return;
  QImage layer(box.size(), QImage::Format_ARGB32_Premultiplied);
  if (layer.isNull()) return;
  layer.fill(Qt::transparent);
  {
    QPainter p(&layer);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.translate(-box.topLeft());
    p.setTransform(transform_, true);
    paint(p);
  }
  if (!(rectangular && simpleTransform())) {
    QRegion covered = PaintedPixels(layer).translated(box.topLeft());
    if (clipOn_) covered = covered.intersected(clip_);
    if (covered.isEmpty()) return;
    // Clipped to the painted pixels; the painter's own clip comes back with
    // the next drawing.
    emitClip(&covered);
  }
  emitBitmap(box, layer, layer.rect());
}

const TEmfPaintEngine::EncodedBitmap& TEmfPaintEngine::encoded(const QImage& image, const QRect& source) {
  const qint64 key = image.cacheKey();
  for (EncodedBitmap& e : bitmaps_)
    if (e.key == key && e.source == source) {
      e.used = ++useClock_;
      return e;
    }
  // A small picture made again with the same pixels (a pattern's tile is
  // loaded anew for every area it fills) is the same bitmap: found by its
  // pixels, which takes less than encoding it.
  constexpr qsizetype kComparedPixels = 256 * 256;
  const bool small = qsizetype(image.width()) * image.height() <= kComparedPixels;
  if (small) {
    for (EncodedBitmap& e : bitmaps_)
      if (e.source == source && !e.picture.isNull() && e.picture.size() == image.size() &&
          e.picture.format() == image.format() && e.picture == image) {
        e.used = ++useClock_;
        return e;
      }
  }
  DeviceBitmap bitmap = EncodeBitmap(source == image.rect() ? image : image.copy(source));
  // The bitmaps of one painting are kept while they are few and small (the
  // pattern tiles and symbols that come again and again); the one used
  // longest ago goes first.
  constexpr std::size_t kKept = 64;
  constexpr qsizetype kKeptBytes = 16 << 20;
  qsizetype bytes = bitmap.info.size() + bitmap.bits.size();
  for (const EncodedBitmap& e : bitmaps_) bytes += e.info.size() + e.bits.size();
  while (!bitmaps_.empty() && (bitmaps_.size() >= kKept || bytes > kKeptBytes)) {
    auto oldest = std::min_element(bitmaps_.begin(), bitmaps_.end(),
                                   [](const EncodedBitmap& a, const EncodedBitmap& b) { return a.used < b.used; });
    bytes -= oldest->info.size() + oldest->bits.size();
    bitmaps_.erase(oldest);
  }
  bitmaps_.push_back({key, source, std::move(bitmap.info), std::move(bitmap.bits), ++useClock_,
                      small ? image : QImage()});
  return bitmaps_.back();
}

void TEmfPaintEngine::emitBitmap(const QRect& dest, const QImage& image, const QRect& source) {
  if (dest.isEmpty() || source.isEmpty()) return;
  const EncodedBitmap& bitmap = encoded(image, source);
  const int w = source.width(), h = source.height();
  const std::uint32_t info = std::uint32_t(bitmap.info.size());
  const std::uint32_t bits = std::uint32_t(bitmap.bits.size());
  Record r(*this, EMR_STRETCHDIBITS);
  r.Inclusive(dest).I32(dest.left()).I32(dest.top()).I32(0).I32(0).I32(w).I32(h);
  r.U32(80).U32(info).U32(80 + info).U32(bits).U32(0).U32(SRCCOPY).I32(dest.width()).I32(dest.height());
  // The header and the rows follow the record's fields (all of whole words).
  append(r.Finish(80 + info + bits), bitmap.info, bitmap.bits);
  touch(dest);
}

// ---- drawing ------------------------------------------------------------------

void TEmfPaintEngine::drawRects(const QRect* rects, int count) {
  for (int i = 0; i < count; ++i) {
    const QRectF r(rects[i]);
    QPainterPath shape;
    shape.addRect(r);
    drawBox(EMR_RECTANGLE, r, shape);
  }
}

void TEmfPaintEngine::drawRects(const QRectF* rects, int count) {
  for (int i = 0; i < count; ++i) {
    QPainterPath shape;
    shape.addRect(rects[i]);
    drawBox(EMR_RECTANGLE, rects[i], shape);
  }
}

void TEmfPaintEngine::drawEllipse(const QRectF& r) {
  QPainterPath shape;
  shape.addEllipse(r);
  drawBox(EMR_ELLIPSE, r, shape);
}

void TEmfPaintEngine::drawEllipse(const QRect& r) { drawEllipse(QRectF(r)); }

void TEmfPaintEngine::drawLines(const QLine* lines, int count) {
  if (count <= 0) {
    drawLines(static_cast<const QLineF*>(nullptr), count);
    return;
  }
  // In steps, without a copy of them all on the heap (most calls bring one
  // line: the room for a step is not filled in before).
  constexpr int kStep = 64;
  alignas(QLineF) unsigned char room[kStep * sizeof(QLineF)];
  QLineF* const step = reinterpret_cast<QLineF*>(room);
  for (int done = 0; done < count; done += kStep) {
    const int n = std::min(kStep, count - done);
    for (int i = 0; i < n; ++i) new (&step[i]) QLineF(lines[done + i]);
    drawLines(step, n);
  }
}

void TEmfPaintEngine::drawLines(const QLineF* lines, int count) {
  if (pen_.style() == Qt::NoPen || !syncClip()) return;
  selectPen(pen_);
  // Moved only (as good as always): the move added here, as the map adds it.
  const bool moved = simpleTransform();
  const qreal dx = transform_.dx(), dy = transform_.dy();
  for (int i = 0; i < count; ++i) {
    const QPointF& p1 = lines[i].p1();
    const QPointF& p2 = lines[i].p2();
    const QPoint a = moved ? QPoint(qRound(p1.x() + dx), qRound(p1.y() + dy)) : Rounded(transform_.map(p1));
    const QPoint b = moved ? QPoint(qRound(p2.x() + dx), qRound(p2.y() + dy)) : Rounded(transform_.map(p2));
    append(Record(*this, EMR_MOVETOEX).I32(a.x()).I32(a.y()).Finish());
    append(Record(*this, EMR_LINETO).I32(b.x()).I32(b.y()).Finish());
    touch(QRect(a, b).normalized());
  }
}

void TEmfPaintEngine::drawPoints(const QPoint* points, int count) {
  std::vector<QPointF> f(points, points + count);
  drawPoints(f.data(), count);
}

void TEmfPaintEngine::drawPoints(const QPointF* points, int count) {
  if (pen_.style() == Qt::NoPen || !syncClip()) return;
  const std::uint32_t color = ColorRef(pen_.color());
  for (int i = 0; i < count; ++i) {
    const QPoint p = Rounded(transform_.map(points[i]));
    append(Record(*this, EMR_SETPIXELV).I32(p.x()).I32(p.y()).U32(color).Finish());
    touch(QRect(p, QSize(1, 1)));
  }
}

void TEmfPaintEngine::drawPolygon(const QPoint* points, int count, PolygonDrawMode mode) {
  std::vector<QPointF> f(points, points + count);
  drawPolygon(f.data(), count, mode);
}

void TEmfPaintEngine::drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) {
  if (count < 2 || !syncClip()) return;
  const QPolygon device = Mapped(transform_, points, count);
  if (mode == PolylineMode) {
    if (pen_.style() == Qt::NoPen) return;
    selectPen(pen_);
    emitPolyline(device);
    return;
  }
  const Qt::FillRule rule = mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill;
  const Fill fill = fillKind();
  if (fill == Fill::Raster) {
    QPainterPath shape;
    QPolygonF polygon;
    polygon.reserve(count);
    for (int i = 0; i < count; ++i) polygon << points[i];
    shape.addPolygon(polygon);
    shape.closeSubpath();
    shape.setFillRule(rule);
    rasterizeFill(shape, false);
  }
  if (!selectShapeTools(fill)) return;
  if (fill != Fill::Raster) setFillMode(rule);
  emitPolygon(device);
}

void TEmfPaintEngine::drawPath(const QPainterPath& path) {
  if (caughtOutline_) {
    *caughtOutline_ = path;
    caughtOutline_ = nullptr;
  }
  if (path.isEmpty() || !syncClip()) return;
  const QPainterPath device = transform_.map(path);
  QList<QPolygon> polygons;
  for (const QPolygonF& p : device.toSubpathPolygons()) polygons << p.toPolygon();
  const Fill fill = fillKind();
  if (fill == Fill::Raster) {
    rasterize(path, false, [&](QPainter& p) {
      p.setPen(Qt::NoPen);
      p.setBrush(brush_);
      p.setBrushOrigin(brushOrigin_);
      p.drawPath(path);
    });
  } else if (fill == Fill::Vector) {
    selectNullPen();
    selectBrush(brushKey());
    setFillMode(path.fillRule());
    emitPolyPoly(EMR_POLYPOLYGON16, EMR_POLYPOLYGON, polygons);
  }
  if (pen_.style() != Qt::NoPen) {
    selectPen(pen_);
    emitPolyPoly(EMR_POLYPOLYLINE16, EMR_POLYPOLYLINE, polygons);
  }
}

void TEmfPaintEngine::drawPixmap(const QRectF& r, const QPixmap& pixmap, const QRectF& sr) {
  drawImage(r, pixmap.toImage(), sr, Qt::AutoColor);
}

void TEmfPaintEngine::drawImage(const QRectF& r, const QImage& image, const QRectF& sr, Qt::ImageConversionFlags) {
  if (image.isNull() || !syncClip()) return;
  const QRect source = sr.toAlignedRect().intersected(image.rect());
  if (source.isEmpty()) return;
  const bool upright = transform_.type() <= QTransform::TxScale && transform_.m11() > 0.0 && transform_.m22() > 0.0;
  if (upright && !HasSeeThroughPixels(image, source)) {
    const QRectF d = transform_.mapRect(r.normalized());
    const QRect dest(QPoint(qRound(d.left()), qRound(d.top())), QPoint(qRound(d.right()) - 1, qRound(d.bottom()) - 1));
    emitBitmap(dest, image, source);
    return;
  }
  QPainterPath shape;
  shape.addRect(r);
  rasterize(shape, false, [&](QPainter& p) { p.drawImage(r, image, sr); });
}

void TEmfPaintEngine::drawTiledPixmap(const QRectF& r, const QPixmap& pixmap, const QPointF& s) {
  if (pixmap.isNull() || !syncClip()) return;
  QPainterPath shape;
  shape.addRect(r);
  rasterize(shape, simpleTransform(), [&](QPainter& p) { p.drawTiledPixmap(r, pixmap, s); });
}

void TEmfPaintEngine::drawOutlines(const QPointF& p, const QTextItem& item, const QString& layoutKey) {
  // No other machine has the program's symbol font: its glyphs go into the
  // file as their outlines, filled in the pen's colour. Qt's own drawing of a
  // text item as outlines does that: it fills the outlines of the glyphs
  // (placed from 0, 0) through the painter, moved to the item's place. The
  // same symbols come again and again: their outlines are taken from the
  // font once a painting, caught as Qt fills them, and filled again the same
  // way.
  const QString key = layoutKey + QChar(0) + QString::number(int(item.renderFlags()));
  auto known = outlines_.constFind(key);
  if (known == outlines_.cend()) {
    // Kept only when it was filled as outlines (not a text without glyphs,
    // nor one of coloured glyphs, drawn as a picture).
    QPainterPath caught;
    caughtOutline_ = &caught;
    QPaintEngine::drawTextItem(p, item);
    caughtOutline_ = nullptr;
    if (caught.isEmpty()) return;
    if (outlines_.size() > 4096) outlines_.clear();
    outlines_.insert(key, caught);
    return;
  }
  QPainter* painter = this->painter();
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing, (painter->renderHints() & QPainter::TextAntialiasing) &&
                                                     !(painter->font().styleStrategy() & QFont::NoAntialias));
  painter->translate(p.x(), p.y());
  painter->fillPath(*known, painter->pen().brush());
  painter->restore();
}

void TEmfPaintEngine::drawTextItem(const QPointF& p, const QTextItem& item) {
  const QString text = item.text();
  if (text.isEmpty() || !syncClip()) return;
  const QFont font = item.font();
  // A font's key is long in the making; a page takes turns with a few fonts.
  KeyedFont* keyed = nullptr;
  for (KeyedFont& known : keyedFonts_)
    if (known.font == font) {
      keyed = &known;
      break;
    }
  if (!keyed) {
    constexpr std::size_t kKeyedFonts = 8;
    if (keyedFonts_.size() >= kKeyedFonts) keyedFonts_.erase(keyedFonts_.begin());
    KeyedFont made;
    made.font = font;
    // With the size in pixels the font has on this picture (a size in points
    // makes another size on a picture of another resolution).
    made.key = font.key() + QChar(0) + QString::number(QFontInfo(font).pixelSize());
    made.family = font.family();
    made.symbol = made.family.compare(SymbolFontFace(), Qt::CaseInsensitive) == 0;
    keyedFonts_.push_back(std::move(made));
    keyed = &keyedFonts_.back();
  }
  if (keyed->symbol) {
    drawOutlines(p, item, keyed->key + QChar(0) + text);
    return;
  }
  const double scale = LinearScale(transform_);
  const double dpiY = pixels_.height() * 25.4 / millimetres_.height();
  const double pixels = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * dpiY / 72.0;
  FontKey k;
  k.face = keyed->family;
  k.height = -std::max(1, int(std::lround(pixels * scale)));
  k.weight = font.weight();
  k.italic = font.italic();
  k.escapement = int(std::lround(-std::atan2(transform_.m12(), transform_.m11()) * 1800.0 / std::numbers::pi));
  selectFont(k);
  setTextColor(ColorRef(pen_.color()));

  // Where each character ends, as laid out here (texts come again and again:
  // laid out once a painting).
  const int n = int(text.size());
  TKeptAdvances& kept = KeptAdvances();
  if (kept.texts > 50000) kept.Clear();
  if (!keyed->advances || keyed->generation != kept.generation) {
    if (!kept.byFont.contains(keyed->key)) ++kept.generation;  // the others may move
    keyed->advances = &kept.byFont[keyed->key];
    keyed->generation = kept.generation;
  }
  QHash<QString, std::vector<qreal>>& advances = *keyed->advances;
  auto known = advances.find(text);
  if (known == advances.end()) {
    ++kept.texts;
    QTextLayout layout(text, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    std::vector<qreal> ends;
    if (line.isValid()) {
      ends.reserve(std::size_t(n));
      for (int i = 0; i < n; ++i) ends.push_back(line.cursorToX(i + 1));
    }
    known = advances.insert(text, std::move(ends));
  }
  QVarLengthArray<std::int32_t, 64> dx(n, 0);
  if (!known->empty()) {
    int before = 0;
    for (int i = 0; i < n; ++i) {
      const int next = int(std::lround((*known)[std::size_t(i)] * scale));
      dx[std::size_t(i)] = next - before;
      before = next;
    }
  }

  const QPoint ref = Rounded(transform_.map(p));
  const QRect bounds =
      transform_.mapRect(QRectF(p.x(), p.y() - item.ascent(), item.width(), item.ascent() + item.descent()))
          .toAlignedRect();
  touch(bounds);
  const double mmPerPixelX = millimetres_.width() / pixels_.width();
  const double mmPerPixelY = millimetres_.height() / pixels_.height();
  const std::uint32_t offString = 76;
  const std::uint32_t offDx = offString + ((std::uint32_t(n) * 2 + 3) & ~3u);
  Record r(*this, EMR_EXTTEXTOUTW);
  r.Inclusive(bounds).U32(GM_COMPATIBLE).F32(float(mmPerPixelX * 100.0)).F32(float(mmPerPixelY * 100.0));
  r.I32(ref.x()).I32(ref.y()).U32(std::uint32_t(n)).U32(offString).U32(0);
  r.I32(0).I32(0).I32(-1).I32(-1);
  r.U32(offDx);
  r.Text(text, n);
  r.Pad();
  for (std::int32_t d : dx) r.I32(d);
  append(r.Finish());
}

} // namespace plat
