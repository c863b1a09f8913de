/*
 * Checks the fixed header, then walks the records from offset 0 in one loop that keeps the drawing
 * state in local variables: objects by handle, the selected ones, position, clip and path. Drawing
 * records copy the state they need into the result, so its entries stay true after later records
 * change the state. The replay happens in the same loop, through a painter that is active only
 * when a size was given. Look at EmfFile::valid first: a failed read returns early with an error
 * and whatever was gathered until then.
 */
#pragma once
// A small reader of enhanced metafiles for the tests: it checks the file's
// frame (header, record sizes, end record), follows the selected pens,
// brushes, fonts and clip, and collects what was drawn: texts, lines,
// filled shapes and bitmaps. It can also replay the drawing onto an image,
// so that a test can set the picture beside another.
#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QMap>
#include <QPainter>
#include <QPainterPath>
#include <QPoint>
#include <QPolygon>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <QString>
#include <QtEndian>
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace cwtest {

// The defaults are also the pen in force before any is selected and the one the stock handle
// 0x80000007 brings back.
struct EmfPen {
  bool null = false;
  std::uint32_t style = 0;
  int width = 1;
  QColor color = Qt::black;
};
struct EmfBrush {
  bool null = false;
  std::uint32_t style = 0;  // 0 solid, 1 none, 2 hatched
  std::uint32_t hatch = 0;
  QColor color = Qt::white;
};
// The height keeps the sign it has in the file; the escapement is in tenths of a degree,
// counterclockwise.
struct EmfFont {
  QString face;
  int height = 0;
  int weight = 400;
  int escapement = 0;
  bool italic = false;
};
struct EmfText {
  QString text;
  QPoint reference;  // on the base line
  EmfFont font;
  QColor color;
  // One entry per character of the record, or empty when the record gives no offset for them.
  std::vector<int> advances;
};
struct EmfLine {  // a line or polyline with the pen it was drawn with
  QPolygon points;
  EmfPen pen;
};
struct EmfShape {  // polygon, rectangle or ellipse (as its box)
  enum Kind { Polygon, Rectangle, Ellipse } kind = Polygon;
  QPolygon points;  // the polygon's points, or the box's corners
  QRect box;        // rectangles and ellipses: the call's box (right, bottom outside)
  EmfPen pen;
  EmfBrush brush;
};
struct EmfBitmap {
  QRect dest;
  QImage image;
  int bitsPerPixel = 0;
  bool clipped = false;
  // Empty while clipped is false. With clipped true an empty region means that nothing of the
  // bitmap shows.
  QRegion clip;
};

// The lists can hold entries although valid is false, namely those read before the fault was met.
struct EmfFile {
  bool valid = false;
  QString error;
  // Header.
  QRect bounds;
  QRect frame;  // hundredths of a millimetre
  QSize device;
  QSize millimetres;
  QSize micrometres;
  std::uint32_t bytes = 0;
  std::uint32_t recordCount = 0;
  int handles = 0;
  QString description;
  // Records in order (type).
  std::vector<std::uint32_t> types;
  // What was drawn.
  std::vector<EmfText> texts;
  std::vector<EmfLine> lines;
  std::vector<EmfShape> shapes;
  std::vector<EmfBitmap> bitmaps;
  int clipSelections = 0;   // clip records of any kind
  // Clip regions given as region data that replaces the clip: some readers
  // skip the data and draw unclipped.
  int clipsReadersMayIgnore = 0;
  // The replay, when asked for.
  QImage picture;

  // The comparison adds 1 for a match and 0 otherwise.
  int Count(std::uint32_t type) const {
    int n = 0;
    for (std::uint32_t t : types) n += t == type;
    return n;
  }
  QStringList TextStrings() const {
    QStringList out;
    for (const EmfText& t : texts) out << t.text;
    return out;
  }
};

namespace emfdetail {
// A field past the end reads as zero, so a record that is too short gives zeros instead of bytes
// from outside the array.
inline std::uint32_t U32(const QByteArray& b, int at) {
  return at + 4 <= b.size() ? qFromLittleEndian<quint32>(b.constData() + at) : 0u;
}
inline std::int32_t I32(const QByteArray& b, int at) { return std::int32_t(U32(b, at)); }
inline std::int16_t I16(const QByteArray& b, int at) {
  return at + 2 <= b.size() ? qFromLittleEndian<qint16>(b.constData() + at) : std::int16_t(0);
}
inline std::uint16_t U16(const QByteArray& b, int at) { return std::uint16_t(I16(b, at)); }
// Red lies in the lowest byte: 0x0000FF is pure red, 0xFF0000 pure blue.
inline QColor Color(std::uint32_t ref) { return QColor(int(ref & 0xFF), int((ref >> 8) & 0xFF), int((ref >> 16) & 0xFF)); }
// Stops at the first null, so a fixed-width field such as a font's face name comes out without its
// padding.
inline QString Utf16(const QByteArray& b, int at, int chars) {
  QString s;
  for (int i = 0; i < chars; ++i) {
    const std::uint16_t c = U16(b, at + 2 * i);
    if (c == 0) break;
    s += QChar(c);
  }
  return s;
}
// The box of a drawing call: right and bottom lie outside.
inline QRect Box(const QByteArray& r, int at) {
  // QRect counts both corners as inside, hence the subtraction: a call from 10 to 20 gives the
  // pixels 10 to 19, a width of 10.
  return QRect(QPoint(I32(r, at), I32(r, at + 4)), QPoint(I32(r, at + 8) - 1, I32(r, at + 12) - 1));
}
} // namespace emfdetail

// Reads the file; with `replaySize` the drawing is replayed onto a white
// image of that size in EmfFile::picture (text in the named face at its
// height, from its base line, turned by its angle; not antialiased).
inline EmfFile ReadEmf(const QByteArray& data, QSize replaySize = QSize()) {
  using namespace emfdetail;
  EmfFile f;
  // With 108 bytes present, every fixed header field read below lies within the data.
  if (data.size() < 108 || U32(data, 0) != 1) {
    f.error = QStringLiteral("no header record");
    return f;
  }
  if (U32(data, 40) != 0x464D4520u) {
    f.error = QStringLiteral("no EMF signature");
    return f;
  }
  // The header's bounds and frame include their right and bottom edges, so unlike in Box nothing
  // is subtracted.
  f.bounds = QRect(QPoint(I32(data, 8), I32(data, 12)), QPoint(I32(data, 16), I32(data, 20)));
  f.frame = QRect(QPoint(I32(data, 24), I32(data, 28)), QPoint(I32(data, 32), I32(data, 36)));
  f.bytes = U32(data, 48);
  f.recordCount = U32(data, 52);
  f.handles = U16(data, 56);
  const int descriptionChars = int(U32(data, 60));
  const int descriptionAt = int(U32(data, 64));
  f.device = QSize(I32(data, 72), I32(data, 76));
  f.millimetres = QSize(I32(data, 80), I32(data, 84));
  // The size in micrometres belongs to the longest form of the header; a shorter header record
  // leaves it unset.
  if (U32(data, 4) >= 108) f.micrometres = QSize(I32(data, 100), I32(data, 104));
  if (descriptionChars > 0) f.description = Utf16(data, descriptionAt, descriptionChars);
  if (f.bytes != std::uint32_t(data.size())) {
    f.error = QStringLiteral("header gives %1 bytes, the file has %2").arg(f.bytes).arg(data.size());
    return f;
  }

  QPainter painter;
  if (replaySize.isValid()) {
    f.picture = QImage(replaySize, QImage::Format_RGB32);
    f.picture.fill(Qt::white);
    painter.begin(&f.picture);
  }
  // Selecting copies an object out of these maps, so deleting or reusing its handle afterwards
  // does not change the current pen, brush or font.
  QMap<std::uint32_t, EmfPen> pens;
  QMap<std::uint32_t, EmfBrush> brushes;
  QMap<std::uint32_t, EmfFont> fonts;
  EmfPen pen;
  EmfBrush brush;
  EmfFont font;
  QColor textColor = Qt::black;
  QPoint position;
  // Kept apart from the region, because an empty clip hides everything while no clip hides
  // nothing.
  bool clipped = false;
  QRegion clip;
  bool winding = false;
  bool inPath = false;  // between BEGINPATH and ENDPATH: shapes make the path
  QList<QPolygon> path;

  // Only pens of at most one pixel get dashes; a wider pen is drawn solid with round ends and
  // joins, whatever its style.
  const auto qtPen = [](const EmfPen& p) {
    if (p.null) return QPen(Qt::NoPen);
    QPen q(p.color);
    q.setWidth(p.width);
    q.setCapStyle(p.width > 1 ? Qt::RoundCap : Qt::FlatCap);
    q.setJoinStyle(p.width > 1 ? Qt::RoundJoin : Qt::MiterJoin);
    // The dashes of one-pixel pens as the program's canvas draws them.
    if (p.width <= 1) {
      // The pattern counts in pen widths, so for a one-pixel pen {18, 6} is 18 pixels drawn and 6
      // left out.
      switch (p.style) {
      case 1: q.setDashPattern({18, 6}); break;
      case 2: q.setDashPattern({3, 3}); break;
      case 3: q.setDashPattern({9, 6, 3, 6}); break;
      case 4: q.setDashPattern({9, 3, 3, 3, 3, 3}); break;
      default: break;
      }
    }
    return q;
  };
  const auto qtBrush = [](const EmfBrush& b) {
    if (b.null || b.style == 1) return QBrush(Qt::NoBrush);
    if (b.style == 2) {
      static const Qt::BrushStyle hatches[] = {Qt::HorPattern, Qt::VerPattern, Qt::FDiagPattern,
                                               Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
      // A hatch number outside the table falls back to horizontal lines.
      return QBrush(b.color, hatches[b.hatch < 6 ? b.hatch : 0]);
    }
    return QBrush(b.color);
  };
  // Each point takes 4 bytes here, two signed 16-bit values, against 8 bytes in points32.
  const auto points16 = [](const QByteArray& r, int at, int count) {
    QPolygon p(count);
    for (int i = 0; i < count; ++i) p[i] = QPoint(I16(r, at + 4 * i), I16(r, at + 4 * i + 2));
    return p;
  };
  const auto points32 = [](const QByteArray& r, int at, int count) {
    QPolygon p(count);
    for (int i = 0; i < count; ++i) p[i] = QPoint(I32(r, at + 8 * i), I32(r, at + 8 * i + 4));
    return p;
  };
  // Does nothing without a replay; the clip state itself is kept either way, since the bitmaps
  // record it.
  const auto applyClip = [&] {
    if (!painter.isActive()) return;
    if (clipped) {
      // Qt 6.4's raster engine keeps the old clip when a region follows
      // setClipping(false) directly; switching clipping on first avoids that.
      painter.setClipping(true);
      painter.setClipRegion(clip);
    } else {
      painter.setClipping(false);
    }
  };
  // The clip combined with a region by a region mode (1 and, 2 or, 3 xor,
  // 4 diff, 5 copy); no clip stands for the whole page.
  const auto combineClip = [&](const QRegion& region, std::uint32_t mode) {
    // Union, exclusive or and difference need a finite region to start from. Taking a rectangle
    // away while nothing is clipped leaves this page with a hole in it. The page starts at 0,0, so
    // parts at negative coordinates lie outside it.
    const QRegion page(0, 0, 1 << 24, 1 << 24);
    const QRegion current = clipped ? clip : page;
    switch (mode) {
    case 1: clip = current.intersected(region); break;
    case 2: clip = current.united(region); break;
    case 3: clip = current.xored(region); break;
    case 4: clip = current.subtracted(region); break;
    default: clip = region; break;
    }
    clipped = true;
    ++f.clipSelections;
    applyClip();
  };
  // The pixels a polygon of the path covers: an upright rectangle exactly
  // (right and bottom edges outside), any other shape by the fill rule.
  const auto polygonRegion = [&](const QPolygon& p) {
    // The corners (0,0), (10,0), (10,10), (0,10) give the pixels 0 to 9 both ways. The first edge
    // must be the horizontal one; a rectangle that starts with a vertical edge goes by the fill
    // rule below.
    if (p.size() == 4 && p[0].y() == p[1].y() && p[1].x() == p[2].x() && p[2].y() == p[3].y() &&
        p[3].x() == p[0].x())
      return QRegion(QRect(p[0], p[2]).normalized().adjusted(0, 0, -1, -1));
    return QRegion(p, winding ? Qt::WindingFill : Qt::OddEvenFill);
  };

  // Reading starts at the header itself, which is a record like the others and counts in the
  // header's record total.
  int at = 0;
  bool ended = false;
  while (at < data.size()) {
    const std::uint32_t type = U32(data, at);
    const int size = int(U32(data, at + 4));
    // A record holds at least its type and size, 8 bytes. A smaller size could keep the loop from
    // moving on, and one past the end would reach outside the file.
    if (size < 8 || size % 4 != 0 || at + size > data.size()) {
      f.error = QStringLiteral("record %1 at %2 has the size %3").arg(type).arg(at).arg(size);
      return f;
    }
    // The offsets in the cases below count from the start of this record, so its own fields begin
    // at 8.
    const QByteArray r = data.mid(at, size);
    f.types.push_back(type);
    at += size;
    switch (type) {
    case 14: ended = true; break;  // EOF
    case 19: winding = U32(r, 8) == 2; break;
    case 24: textColor = Color(U32(r, 8)); break;
    case 27: position = QPoint(I32(r, 8), I32(r, 12)); break;
    case 54: {  // LINETO
      const QPoint to(I32(r, 8), I32(r, 12));
      f.lines.push_back({QPolygon({position, to}), pen});
      if (painter.isActive()) {
        painter.setPen(qtPen(pen));
        painter.drawLine(position, to);
      }
      // The end becomes the next start, so a run of these records draws a connected line.
      position = to;
      break;
    }
    case 38: {  // CREATEPEN
      EmfPen p;
      p.style = U32(r, 12);
      p.null = p.style == 5;
      // The width is stored as a point; its x counts and its y, at offset 20, is not read.
      p.width = I32(r, 16);
      p.color = Color(U32(r, 24));
      pens[U32(r, 8)] = p;
      break;
    }
    case 39: {  // CREATEBRUSHINDIRECT
      EmfBrush b;
      b.style = U32(r, 12);
      b.null = b.style == 1;
      b.color = Color(U32(r, 16));
      b.hatch = U32(r, 20);
      brushes[U32(r, 8)] = b;
      break;
    }
    // The font description starts at offset 12, which puts the face name, 32 UTF-16 units, at
    // offset 40.
    case 82: {  // EXTCREATEFONTINDIRECTW
      EmfFont ft;
      ft.height = I32(r, 12);
      ft.escapement = I32(r, 20);
      ft.weight = I32(r, 28);
      ft.italic = r.at(32) != 0;
      ft.face = Utf16(r, 40, 32);
      fonts[U32(r, 8)] = ft;
      break;
    }
    case 37: {  // SELECTOBJECT
      // Handles with the top bit set are stock objects. Other handles are looked up among pens,
      // then brushes, then fonts, and an unknown one leaves the selection as it is.
      const std::uint32_t h = U32(r, 8);
      if (h == 0x80000008u) pen = EmfPen{true, 5, 0, Qt::black};
      else if (h == 0x80000007u) pen = EmfPen{};
      else if (h == 0x80000005u) brush = EmfBrush{true, 1, 0, Qt::white};
      else if (h == 0x80000000u) brush = EmfBrush{};
      else if (pens.contains(h)) pen = pens[h];
      else if (brushes.contains(h)) brush = brushes[h];
      else if (fonts.contains(h)) font = fonts[h];
      break;
    }
    case 40: {  // DELETEOBJECT
      // The handle's kind is not known here, so it is removed from all three maps. Otherwise an
      // old pen would hide a brush made later under the same number.
      const std::uint32_t h = U32(r, 8);
      pens.remove(h);
      brushes.remove(h);
      fonts.remove(h);
      break;
    }
    case 42:
    case 43: {  // ELLIPSE, RECTANGLE
      EmfShape s;
      s.kind = type == 42 ? EmfShape::Ellipse : EmfShape::Rectangle;
      s.box = Box(r, 8);
      // QPolygon places the far corners at x plus width, which brings back the call's own
      // coordinates: 10 and 20 for a box over the pixels 10 to 19.
      s.points = QPolygon(QRect(s.box));
      s.pen = pen;
      s.brush = brush;
      f.shapes.push_back(s);
      if (painter.isActive()) {
        painter.setPen(qtPen(pen));
        painter.setBrush(qtBrush(brush));
        // Drawn with the pen, the outline runs on the box's last pixels; without,
        // the fill leaves them out.
        const QRect inner(s.box.topLeft(), QSize(s.box.width() - 1, s.box.height() - 1));
        // Qt's one-pixel outline reaches one pixel beyond the given size: a box 10 wide from x 10
        // is passed as 9 wide, and its outline touches the pixels 10 and 19.
        if (type == 42) painter.drawEllipse(inner);
        else painter.drawRect(inner);
      }
      break;
    }
    case 3:
    case 4:
    case 86:
    case 87: {  // POLYGON, POLYLINE, POLYGON16, POLYLINE16
      // The count follows the 16 bytes of bounds at offset 8, and the points follow the count.
      const int count = int(U32(r, 24));
      const QPolygon p = type == 86 || type == 87 ? points16(r, 28, count) : points32(r, 28, count);
      // Inside a path the points are only stored for the clip: they are neither listed as drawn
      // nor painted.
      if (inPath) {
        path << p;
      } else if (type == 4 || type == 87) {
        f.lines.push_back({p, pen});
        if (painter.isActive()) {
          painter.setPen(qtPen(pen));
          painter.drawPolyline(p);
        }
      } else {
        EmfShape s;
        s.points = p;
        s.pen = pen;
        s.brush = brush;
        f.shapes.push_back(s);
        if (painter.isActive()) {
          painter.setPen(qtPen(pen));
          painter.setBrush(qtBrush(brush));
          painter.drawPolygon(p, winding ? Qt::WindingFill : Qt::OddEvenFill);
        }
      }
      break;
    }
    case 7:
    case 8:
    case 90:
    case 91: {  // POLYPOLYLINE, POLYPOLYGON (and the 16-bit ones)
      const int polygons = int(U32(r, 24));
      // The points of all polygons follow the list of counts. Two polygons of 4 and 3 small points
      // have their counts at 32 and 36 and their points at 40 and 56.
      int pointAt = 32 + 4 * polygons;
      QList<QPolygon> list;
      for (int i = 0; i < polygons; ++i) {
        const int count = int(U32(r, 32 + 4 * i));
        const bool small = type == 90 || type == 91;
        list << (small ? points16(r, pointAt, count) : points32(r, pointAt, count));
        pointAt += count * (small ? 4 : 8);
      }
      const bool lines = type == 7 || type == 90;
      if (inPath) {
        path << list;
        break;
      }
      if (lines) {
        for (const QPolygon& p : list) f.lines.push_back({p, pen});
      } else {
        // Each polygon becomes a shape of its own, so one record can add several entries.
        for (const QPolygon& p : list) {
          EmfShape s;
          s.points = p;
          s.pen = pen;
          s.brush = brush;
          f.shapes.push_back(s);
        }
      }
      if (painter.isActive()) {
        painter.setPen(qtPen(pen));
        if (lines) {
          for (const QPolygon& p : list) painter.drawPolyline(p);
        } else {
          // The replay fills all polygons as one path, so that the fill rule works between them
          // and an inner polygon can cut a hole.
          QPainterPath path;
          for (const QPolygon& p : list) path.addPolygon(QPolygonF(p));
          path.setFillRule(winding ? Qt::WindingFill : Qt::OddEvenFill);
          painter.setBrush(qtBrush(brush));
          painter.drawPath(path);
        }
      }
      break;
    }
    case 75: {  // EXTSELECTCLIPRGN
      const std::uint32_t bytes = U32(r, 8);
      const std::uint32_t mode = U32(r, 12);
      // A record without region data removes the clip whatever its mode, and still counts as a
      // selection.
      if (bytes == 0) {  // back to no clip
        ++f.clipSelections;
        clipped = false;
        clip = QRegion();
        applyClip();
      } else {
        // The region data starts at 16 with a header of 32 bytes, whose count lies 8 bytes in. The
        // rectangles follow from 48, 16 bytes each, with right and bottom outside.
        const int n = int(U32(r, 16 + 8));
        QRegion region;
        for (int i = 0; i < n; ++i) {
          const int p = 16 + 32 + 16 * i;
          region += QRect(QPoint(I32(r, p), I32(r, p + 4)), QPoint(I32(r, p + 8) - 1, I32(r, p + 12) - 1));
        }
        if (mode == 5) ++f.clipsReadersMayIgnore;
        combineClip(region, mode);
      }
      break;
    }
    case 30:  // INTERSECTCLIPRECT
      combineClip(QRegion(Box(r, 8)), 1);
      break;
    case 59:  // BEGINPATH
      inPath = true;
      path.clear();
      break;
    case 60:  // ENDPATH
      // The polygons are kept here, because the record that turns them into a clip comes after the
      // path has ended.
      inPath = false;
      break;
    case 67: {  // SELECTCLIPPATH
      QRegion region;
      for (const QPolygon& p : path) region += polygonRegion(p);
      // The path is used up by the selection; another one needs a new path first.
      path.clear();
      combineClip(region, U32(r, 8));
      break;
    }
    case 81: {  // STRETCHDIBITS
      EmfBitmap b;
      b.dest = QRect(I32(r, 24), I32(r, 28), I32(r, 72), I32(r, 76));
      // Both offsets count from the start of the record: the bitmap's header with its colour
      // table, and the pixel rows.
      const int bmi = int(U32(r, 48));
      const int bits = int(U32(r, 56));
      const int w = I32(r, bmi + 4), h = I32(r, bmi + 8);
      const int bpp = U16(r, bmi + 14);
      const int colours = int(U32(r, bmi + 32));
      b.bitsPerPixel = bpp;
      // For other depths the image stays null, but the bitmap is still listed with its place and
      // depth.
      if ((bpp == 1 || bpp == 4 || bpp == 8 || bpp == 24) && w > 0 && h != 0) {
        std::vector<QRgb> table;
        // A count of zero stands for the full table, 256 entries at 8 bits; 24-bit pixels carry
        // their colour themselves. Entries are stored blue, green, red and one byte that is not
        // read.
        for (int i = 0; i < (bpp == 24 ? 0 : colours ? colours : 1 << bpp); ++i) {
          const int at = bmi + 40 + 4 * i;
          table.push_back(qRgb(std::uint8_t(r[at + 2]), std::uint8_t(r[at + 1]), std::uint8_t(r[at])));
        }
        const int rows = std::abs(h);
        // Rows are padded to whole groups of 4 bytes: 10 pixels of 24 bits need 30 bytes and take
        // 32.
        const int stride = ((w * bpp + 31) / 32) * 4;
        b.image = QImage(w, rows, QImage::Format_RGB32);
        for (int y = 0; y < rows; ++y) {
          // A positive height means the bottom row is stored first: with 3 rows, the top one is
          // read from row 2.
          const int source = h > 0 ? rows - 1 - y : y;
          const auto* row = reinterpret_cast<const std::uint8_t*>(r.constData() + bits + source * stride);
          for (int x = 0; x < w; ++x) {
            QRgb c;
            if (bpp == 24) {
              c = qRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
            } else {
              // The leftmost pixel sits in the highest bits: at 4 bits pixel 0 is the upper half
              // of the first byte, at 1 bit it is bit 7.
              const int index = bpp == 8 ? row[x] : bpp == 4 ? (row[x >> 1] >> ((x & 1) ? 0 : 4)) & 15
                                                             : (row[x >> 3] >> (7 - (x & 7))) & 1;
              // An index beyond the table is drawn black instead of reading past its end.
              c = index < int(table.size()) ? table[std::size_t(index)] : qRgb(0, 0, 0);
            }
            b.image.setPixel(x, y, c);
          }
        }
      }
      b.clipped = clipped;
      b.clip = clip;
      f.bitmaps.push_back(b);
      if (painter.isActive() && !b.image.isNull()) painter.drawImage(b.dest, b.image);
      break;
    }
    case 84: {  // EXTTEXTOUTW
      EmfText t;
      t.reference = QPoint(I32(r, 36), I32(r, 40));
      const int chars = int(U32(r, 44));
      const int offString = int(U32(r, 48));
      const int offDx = int(U32(r, 72));
      t.text = Utf16(r, offString, chars);
      // The advances are only recorded for the tests; the replay below spaces the letters by the
      // font itself.
      for (int i = 0; i < chars && offDx > 0; ++i) t.advances.push_back(I32(r, offDx + 4 * i));
      t.font = font;
      t.color = textColor;
      f.texts.push_back(t);
      if (painter.isActive()) {
        QFont q(t.font.face);
        // The sign of the height is dropped, and at least 1 is passed because Qt does not accept a
        // pixel size of zero.
        q.setPixelSize(std::max(1, std::abs(t.font.height)));
        q.setWeight(QFont::Weight(t.font.weight));
        q.setItalic(t.font.italic);
        q.setStyleStrategy(QFont::NoAntialias);
        painter.save();
        painter.setFont(q);
        painter.setPen(t.color);
        painter.translate(t.reference);
        // Qt turns clockwise for positive angles, so the sign changes: an escapement of 900
        // becomes -90 degrees, text that reads upwards.
        painter.rotate(-t.font.escapement / 10.0);
        painter.drawText(QPoint(0, 0), t.text);
        painter.restore();
      }
      break;
    }
    // Other record types draw nothing here but are already in the list of types, so Count finds
    // them and the total stays right.
    default: break;
    }
    if (ended) break;
  }
  if (painter.isActive()) painter.end();
  if (!ended) {
    f.error = QStringLiteral("no end record");
    return f;
  }
  // The loop stops at the end record, so anything behind it shows up as an offset short of the
  // file's size.
  if (at != data.size()) {
    f.error = QStringLiteral("data after the end record");
    return f;
  }
  if (f.recordCount != f.types.size()) {
    f.error = QStringLiteral("header gives %1 records, the file has %2").arg(f.recordCount).arg(f.types.size());
    return f;
  }
  // Reached only when the sizes, the end record and the record count all agree.
  f.valid = true;
  return f;
}

} // namespace cwtest
