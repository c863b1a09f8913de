#pragma once
// The paint engine of TEmfDevice: turns what a QPainter draws into the
// records of an enhanced metafile.
//
//  - lines and polylines: EMR_MOVETOEX / EMR_LINETO, EMR_POLYLINE16;
//  - polygons, rectangles, ellipses and paths: EMR_POLYGON16,
//    EMR_RECTANGLE, EMR_ELLIPSE, EMR_POLYPOLYGON16 with the pen and brush
//    selected before (solid and hatched brushes; pens by colour, width and
//    dash style);
//  - text: EMR_EXTTEXTOUTW at its base line with the font
//    (EMR_EXTCREATEFONTINDIRECTW: face, height, weight, slant, angle) and the
//    advance of every character, so that another reader sets it as wide as
//    it was drawn here;
//  - pictures, and fills that are not a plain colour or hatch (pattern
//    bitmaps, gradients): EMR_STRETCHDIBITS with a bitmap of 1, 4, 8 or 24
//    bits a pixel (by its number of colours), clipped to the filled shape
//    where it is not a rectangle;
//  - the painter's clip: reset by EMR_EXTSELECTCLIPRGN without region data,
//    then EMR_INTERSECTCLIPRECT for a rectangle at least two pixels wide
//    and high, or a clip path of the region's rectangles (EMR_BEGINPATH,
//    EMR_POLYPOLYGON16, EMR_ENDPATH, EMR_SELECTCLIPPATH) for any other
//    region; so readers that skip region data or a thin clip rectangle clip
//    as the others do;
//  - text in the program's own symbol font, which other machines lack: the
//    glyphs' outlines filled (EMR_POLYPOLYGON16).
// Coordinates are the device's pixels (the default mapping, one logical
// unit per pixel); the painter's transformation is applied here. The header
// (EMR_HEADER) gives the picture's size in pixels and on paper, and the
// file ends with EMR_EOF.
#include <QBrush>
#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QImage>
#include <QFont>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPen>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <QSizeF>
#include <QTransform>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class QPainter;

namespace plat {

class TEmfPaintEngine : public QPaintEngine {
public:
  TEmfPaintEngine(QSize pixels, QSizeF millimetres);

  bool begin(QPaintDevice* device) override;
  bool end() override;
  void updateState(const QPaintEngineState& state) override;
  Type type() const override { return User; }

  void drawRects(const QRect* rects, int count) override;
  void drawRects(const QRectF* rects, int count) override;
  void drawLines(const QLine* lines, int count) override;
  void drawLines(const QLineF* lines, int count) override;
  void drawEllipse(const QRectF& r) override;
  void drawEllipse(const QRect& r) override;
  void drawPath(const QPainterPath& path) override;
  void drawPoints(const QPointF* points, int count) override;
  void drawPoints(const QPoint* points, int count) override;
  void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override;
  void drawPolygon(const QPoint* points, int count, PolygonDrawMode mode) override;
  void drawPixmap(const QRectF& r, const QPixmap& pixmap, const QRectF& sr) override;
  void drawImage(const QRectF& r, const QImage& image, const QRectF& sr, Qt::ImageConversionFlags flags) override;
  void drawTiledPixmap(const QRectF& r, const QPixmap& pixmap, const QPointF& s) override;
  void drawTextItem(const QPointF& p, const QTextItem& textItem) override;

  // The file of the last painting that ended; empty before.
  const QByteArray& Data() const { return data_; }

private:
  // A selected GDI object as its defining values, to leave out repeats.
  struct PenKey {
    std::uint32_t style = 0, width = 0, color = 0;
    bool null = true;
    bool operator==(const PenKey&) const = default;
  };
  struct BrushKey {
    std::uint32_t style = 0, color = 0, hatch = 0;
    bool operator==(const BrushKey&) const = default;
  };
  struct FontKey {
    QString face;
    int height = 0, weight = 0, escapement = 0;
    bool italic = false;
    bool operator==(const FontKey&) const = default;
  };
  enum class Fill { None, Vector, Raster };

  class Record;
  // A record, and for a bitmap its header and rows after its fields.
  void append(std::string_view record);
  void append(std::string_view record, QByteArrayView tail, QByteArrayView tail2 = {});
  void write(const char* bytes, std::size_t n);
  // The file's buffer grown to hold `needed` bytes.
  void makeRoom(std::size_t needed);
  void touch(const QRect& deviceBounds);
  // Brings the file's clip in line with the painter's; false when the
  // painter's clip shows nothing.
  bool syncClip();
  void emitClip(const QRegion* region);
  PenKey penKey(const QPen& pen) const;
  void selectPen(const QPen& pen);
  void selectNullPen();
  void selectBrush(const BrushKey& key);
  void selectNullBrush();
  void selectFont(const FontKey& key);
  void setTextColor(std::uint32_t color);
  void setFillMode(Qt::FillRule rule);
  Fill fillKind() const;
  BrushKey brushKey() const;
  bool simpleTransform() const { return transform_.type() <= QTransform::TxTranslate; }

  void emitPolyline(const QPolygon& points);
  void emitPolygon(const QPolygon& points);
  void emitPolyPoly(std::uint32_t type16, std::uint32_t type32, const QList<QPolygon>& polygons);
  // A polypolygon or polypolyline record (none when no polygon has two
  // points); `drawn`: it shows on the picture (not so in a path).
  void writePolyPoly(std::uint32_t type16, std::uint32_t type32, const QList<QPolygon>& polygons, bool drawn);
  void emitBox(std::uint32_t type, const QRect& box);
  // Rectangle or ellipse in device pixels by the painter's pixel rules.
  void drawBox(std::uint32_t type, const QRectF& r, const QPainterPath& shape);
  // A fill that is not a colour or hatch: painted here into a bitmap of the
  // shape's extent and recorded clipped to the shape (`rectangular`: the
  // shape fills its extent and needs no clip of its own).
  void rasterize(const QPainterPath& logicalShape, bool rectangular, const std::function<void(QPainter&)>& paint);
  // The shape filled with the brush as a bitmap (patterns and brushes a
  // metafile cannot hold).
  void rasterizeFill(const QPainterPath& shape, bool rectangular);
  // Selects the pen and the brush (none after a raster fill) for the
  // shape's outline and vector fill; false when nothing is left to draw.
  bool selectShapeTools(Fill fill);
  // A bitmap drawn over `dest` (device pixels) from the part `source` of `image`.
  void emitBitmap(const QRect& dest, const QImage& image, const QRect& source);
  // The header and rows of a part of a picture, as recorded.
  struct EncodedBitmap {
    qint64 key = 0;
    QRect source;
    QByteArray info, bits;
    quint64 used = 0;
    QImage picture;  // a small picture, to know it again by its pixels
  };
  const EncodedBitmap& encoded(const QImage& image, const QRect& source);
  // A text in the symbol font as the filled outlines of its glyphs;
  // `layoutKey`: its font and text.
  void drawOutlines(const QPointF& p, const QTextItem& item, const QString& layoutKey);

  QSize pixels_;
  QSizeF millimetres_;
  QByteArray data_;
  QByteArray building_;  // the file being written: its first used_ bytes
  char* out_ = nullptr;   // building_'s bytes, room_ of them
  std::size_t room_ = 0;
  std::size_t used_ = 0;
  std::uint32_t records_ = 0;
  QRect bounds_;

  // The painter's state.
  QPen pen_;
  QBrush brush_;
  QPointF brushOrigin_;
  QTransform transform_;
  bool clipDirty_ = true;
  bool clipSynced_ = false;  // the file's clip is the painter's, nothing changed since
  bool clipOn_ = false;
  QRegion clip_;

  // What the records have selected.
  bool fileClipOn_ = false;
  QRegion fileClip_;
  bool penKnown_ = false, brushKnown_ = false, fontKnown_ = false, textColorKnown_ = false, fillModeKnown_ = false;
  PenKey penSelected_;
  bool painterPenKeyKnown_ = false;
  PenKey painterPenKey_;  // of pen_ under transform_
  BrushKey brushSelected_;
  bool brushNull_ = false;
  FontKey fontSelected_;
  std::uint32_t textColor_ = 0;
  Qt::FillRule fillMode_ = Qt::OddEvenFill;
  int penSlot_ = 0, brushSlot_ = 0, fontSlot_ = 0;  // 0: a stock object is selected

  // The bitmaps recorded in this painting, kept for the tiles of patterns
  // and the symbols that come again.
  std::vector<EncodedBitmap> bitmaps_;
  quint64 useClock_ = 0;
  // The outlines of the symbols drawn, by font, text and flags (placed from
  // 0, 0); while one is taken from the font, where drawPath puts it.
  QHash<QString, QPainterPath> outlines_;
  QPainterPath* caughtOutline_ = nullptr;
  // The fonts of the texts drawn last, each with its key, its face, whether
  // it is the symbol font, and the kept advances of its texts (valid while
  // the kept advances are of generation `generation`).
  struct KeyedFont {
    QFont font;
    QString key, family;
    bool symbol = false;
    QHash<QString, std::vector<qreal>>* advances = nullptr;
    quint64 generation = 0;
  };
  std::vector<KeyedFont> keyedFonts_;
};

} // namespace plat
