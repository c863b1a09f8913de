#include "Canvas.h"

#include "CanvasPolyline.h"
#include "EmfPaintEngine.h"
#include "UnscaledRaster.h"

#include <QFont>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QPaintEngine>
#include <QTextLayout>
#include <QtMath>
#include <QThread>
#include <QHash>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPicture>
#include <QPixmap>
#include <QPagedPaintDevice>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <vector>

namespace plat {

// ---- font --------------------------------------------------------------
int MulDiv(int number, int numerator, int denominator) {
  if (denominator == 0) return -1;
  const long long p = static_cast<long long>(number) * numerator;
  const long long half = std::llabs(static_cast<long long>(denominator)) / 2;
  const bool negative = (p < 0) != (denominator < 0);
  const long long q = (std::llabs(p) + half) / std::llabs(static_cast<long long>(denominator));
  return static_cast<int>(negative ? -q : q);
}

int TFont::Size() const { return -MulDiv(Height, 72, PixelsPerInch); }
void TFont::SetSize(int points) { Height = -MulDiv(points, PixelsPerInch, 72); }

QFont TFont::ToQFont(QPaintDevice* device) const {
  // A font without a face name (an empty or NULL stored name) takes the
  // default face: Qt cannot record or print a font whose family list is
  // empty.
  QFont f = Name.trimmed().isEmpty() ? QFont() : QFont(Name);
  f.setBold(Bold());
  f.setItalic(Italic());
  f.setUnderline(Underline());
  f.setStrikeOut(StrikeOut());
  f.setStyleStrategy(QFont::NoAntialias);
  int pixels = Height < 0 ? -Height : Height;
  if (Height == 0) pixels = MulDiv(8, PixelsPerInch, 72);
  if (Height > 0) {
    // A positive height is the whole cell: scale the character height so
    // that ascent + descent come to it.
    QFont probe = f;
    probe.setPixelSize(100);
    const QFontMetrics fm = device ? QFontMetrics(probe, device) : QFontMetrics(probe);
    const int cell = fm.ascent() + fm.descent();
    if (cell > 0) pixels = std::max(1, int(std::lround(Height * 100.0 / cell)));
  }
  f.setPixelSize(std::max(1, pixels));
  return f;
}

// ---- regions -----------------------------------------------------------
QRegion CreateRectRgn(int left, int top, int right, int bottom) {
  if (right < left) std::swap(left, right);
  if (bottom < top) std::swap(top, bottom);
  return QRegion(left, top, right - left, bottom - top);
}

QRegion CreatePolygonRgn(const QPolygon& points, int fillMode) {
  return QRegion(points, fillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
}

int RegionKind(const QRegion& region) {
  if (region.isEmpty()) return NULLREGION;
  return region.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

int CombineRgn(QRegion& dest, const QRegion& a, const QRegion& b, int mode) {
  switch (mode) {
  case RGN_AND: dest = a.intersected(b); break;
  case RGN_OR: dest = a.united(b); break;
  case RGN_XOR: dest = a.xored(b); break;
  case RGN_DIFF: dest = a.subtracted(b); break;
  case RGN_COPY: dest = a; break;
  default: return RGN_ERROR;
  }
  return RegionKind(dest);
}

unsigned ApplyPenMode(int mode, unsigned p, unsigned d) {
  unsigned r = p;
  switch (mode) {
  case pmBlack: r = 0; break;
  case pmWhite: r = 0xFFFFFF; break;
  case pmNop: r = d; break;
  case pmNot: r = ~d; break;
  case pmCopy: r = p; break;
  case pmNotCopy: r = ~p; break;
  case pmMergePenNot: r = p | ~d; break;
  case pmMaskPenNot: r = p & ~d; break;
  case pmMergeNotPen: r = ~p | d; break;
  case pmMaskNotPen: r = ~p & d; break;
  case pmMerge: r = p | d; break;
  case pmNotMerge: r = ~(p | d); break;
  case pmMask: r = p & d; break;
  case pmNotMask: r = ~(p & d); break;
  case pmXor: r = p ^ d; break;
  case pmNotXor: r = ~(p ^ d); break;
  }
  return r & 0xFFFFFF;
}

// ---- canvas ------------------------------------------------------------
namespace {
// The box of corners given in any order, grown by `grow` on every side. A
// painter clamps a far coordinate to the integer range; the box is worked
// out in 64 bits and kept well inside that range so that nothing overflows.
QRect normalized(qint64 l, qint64 t, qint64 r, qint64 b, qint64 grow = 0) {
  static constexpr qint64 kFar = qint64(1) << 29;
  if (r < l) std::swap(l, r);
  if (b < t) std::swap(t, b);
  const auto in = [](qint64 v) { return std::clamp(v, -kFar, kFar); };
  l = in(l - grow);
  t = in(t - grow);
  r = in(r + grow);
  b = in(b + grow);
  return QRect(int(l), int(t), int(r - l), int(b - t));
}

// The box a stroke of width w through the points may touch.
QRect strokeBounds(const QPolygon& points, int w) {
  qint64 l = points.first().x(), t = points.first().y(), r = l, b = t;
  for (const QPoint& p : points) {
    l = std::min<qint64>(l, p.x());
    r = std::max<qint64>(r, p.x());
    t = std::min<qint64>(t, p.y());
    b = std::max<qint64>(b, p.y());
  }
  return normalized(l - w, t - w, r + w + 2, b + w + 2);
}
} // namespace

// A label loop switches between a few fonts (symbol, label, selected label)
// for every item it draws: each is made once and found again by its value
// and the resolution of the device it is made for.
struct Canvas::QtFontEntry {
  QtFontEntry(const TFont& k, int x, int y, const QFont& f, QPaintDevice* device)
      : key(k), dpiX(x), dpiY(y), font(f), metrics(f, device), ascent(metrics.ascent()),
        descent(metrics.descent()) {}

  TFont key;
  int dpiX = 0, dpiY = 0;
  QFont font;
  QFontMetrics metrics;
  int ascent = 0, descent = 0; // of metrics, asked once
  // A text measured or drawn in this font: its width and, once drawn, its
  // laid-out glyphs. A page measures and then draws the same text, a map
  // draws the same symbol for every borehole and a label for each, and a
  // window draws the same labels on every repaint. Shaping a text costs far
  // more than drawing its glyphs; one look-up serves both.
  struct Text {
    int width = 0;
    bool shaped = false;
    QList<QGlyphRun> glyphs;
  };
  mutable QHash<QString, Text> texts;
  mutable QHash<std::pair<QString, qint64>, int> wrapped; // (text, width << 32 | flags) -> height
  // A text laid out in a box of some width, line by line, as
  // QPainter::drawText lays it out; kept by (text, width << 32 | flags).
  struct BoxedText {
    std::unique_ptr<QTextLayout> layout;
    qreal emptyHeight = 0;      // the height with no line laid out
    std::vector<qreal> bottoms; // the height laid out once each line is in
    std::vector<qreal> widths;  // the natural width of each line
    std::vector<qreal> advances; // the advance of each line, as its alignment takes it
    // On rasters, the glyphs of each line placed as QTextLine::draw places
    // them about the box's corner; taken from the layout when first drawn.
    mutable bool shaped = false;
    mutable std::vector<QList<QGlyphRun>> runs;

    // On rasters, a text its box cuts off as the picture of its pixels in
    // the box, by the box's height and the text's colour; a null image
    // where the glyphs do not come out solid (they are drawn as glyphs).
    struct Cut {
      int height = 0;
      QRgb colour = 0;
      int hints = 0; // the painter's render hints
      QImage image;
    };
    mutable std::vector<Cut> cuts;
    static constexpr std::size_t kCuts = 4;

    // The least glyph position from a line's start (at most 0).
    mutable QPointF least;

    const std::vector<QList<QGlyphRun>>& Runs() const {
      if (!shaped) {
        runs.reserve(bottoms.size());
        for (int i = 0; i < int(bottoms.size()); ++i) {
          runs.push_back(layout->lineAt(i).glyphRuns());
          for (const QGlyphRun& run : runs.back())
            for (const QPointF& at : run.positions())
              least = QPointF(std::min(least.x(), at.x()), std::min(least.y(), at.y()));
        }
        shaped = true;
      }
      return runs;
    }
  };
  mutable QHash<std::pair<QString, qint64>, std::shared_ptr<const BoxedText>> boxed;
  // Boxed texts are few (sample values, remarks): room for many pages of them.
  static constexpr qsizetype kBoxedTexts = 16384;
  // Room for the labels of a regional map (some 100,000 boreholes).
  static constexpr qsizetype kTexts = 131072;
  // Texts of the current paint found kept, and not found once the store was
  // full. A full store is kept from paint to paint (a map with more labels
  // than it holds still finds the ones it holds) until a paint finds fewer
  // of its texts than it misses: then it holds an earlier document's texts
  // and starts over.
  mutable int hits = 0, missesWhenFull = 0;
  // Pixels of the kept cut pictures, and room for them in each font (4 MB).
  mutable qint64 cutPixels = 0;
  static constexpr qint64 kCutPixels = qint64(1) << 20;

  void StartPaint() const {
    if (missesWhenFull > hits) {
      texts.clear();
      wrapped.clear();
      boxed.clear();
      cutPixels = 0;
    }
    hits = missesWhenFull = 0;
  }

  int WrappedHeight(const QString& text, int width, int flags) const {
    const std::pair<QString, qint64> key{text, (qint64(width) << 32) | quint32(flags)};
    if (const auto it = wrapped.constFind(key); it != wrapped.cend()) return *it;
    const int h = metrics.boundingRect(QRect(0, 0, width, 1 << 20), flags, text).height();
    if (wrapped.size() < kTexts) wrapped.insert(key, h);
    return h;
  }

  // The kept layout of `text` for a box `width` wide with `flags`; null when
  // it is not laid out yet.
  const BoxedText* KeptBox(const QString& text, int width, int flags) const {
    const auto it = boxed.constFind(std::pair<QString, qint64>{text, (qint64(width) << 32) | quint32(flags)});
    if (it == boxed.cend()) return nullptr;
    ++hits;
    return it->get();
  }

  // `text` laid out for a box `width` wide with the Qt text `flags` in the
  // painter's font `font`, as QPainter::drawText(QRect, int, QString) lays it
  // out; null when it is not kept and there is no room to keep it. The text
  // has no mnemonics, tabs or length variants (DrawsKeptBox).
  const BoxedText* Boxed(const QString& text, int width, int flags, const QFont& font,
                         Qt::LayoutDirection direction) const {
    if (const BoxedText* kept = KeptBox(text, width, flags)) return kept;
    const std::pair<QString, qint64> key{text, (qint64(width) << 32) | quint32(flags)};
    if (boxed.size() >= kBoxedTexts) {
      ++missesWhenFull;
      return nullptr;
    }
    QString laidOut = text;
    for (QChar& c : laidOut) {
      if (c == u'\r') c = u' ';
      else if (c == u'\n') c = QChar::LineSeparator;
    }
    auto b = std::make_shared<BoxedText>();
    b->layout = std::make_unique<QTextLayout>(laidOut, font);
    QTextOption option;
    option.setTextDirection(direction);
    option.setAlignment(Qt::AlignLeft);
    b->layout->setTextOption(option);
    b->layout->setCacheEnabled(true);
    // Lines start on whole pixels, one leading apart; every line is laid
    // out here, the draw takes as many as the box's height lets it.
    const qreal leading = QFontMetricsF(font).leading();
    const qreal lineWidth = std::max<qreal>(0, width);
    qreal height = -leading;
    b->emptyHeight = height;
    b->layout->beginLayout();
    for (;;) {
      QTextLine line = b->layout->createLine();
      if (!line.isValid()) break;
      line.setLineWidth(lineWidth);
      height += leading;
      height = qCeil(height);
      line.setPosition(QPointF(0., height));
      height += line.ascent() + line.descent();
      b->bottoms.push_back(height);
      b->widths.push_back(line.naturalTextWidth());
    }
    b->layout->endLayout();
    for (int i = 0; i < int(b->bottoms.size()); ++i) b->advances.push_back(b->layout->lineAt(i).horizontalAdvance());
    const BoxedText* kept = b.get();
    boxed.insert(key, std::move(b));
    return kept;
  }

  // The kept text, measured when it is new; null when it is not kept and
  // there is no room to keep it.
  Text* Find(const QString& text) const {
    if (const auto it = texts.find(text); it != texts.end()) return &*it;
    if (texts.size() >= kTexts) return nullptr;
    return &*texts.insert(text, Text{metrics.horizontalAdvance(text), false, {}});
  }

  int Width(const QString& text) const {
    const Text* kept = Find(text);
    return kept ? kept->width : metrics.horizontalAdvance(text);
  }

  // The glyphs of a one-line text, placed about a baseline at 0 as
  // QPainter::drawText places them; null when the text is not kept (the
  // caller draws the text itself).
  const QList<QGlyphRun>* Runs(Text* kept, const QString& text, const QPaintDevice* device,
                               Qt::LayoutDirection direction) const {
    if (!kept) {
      ++missesWhenFull;
      return nullptr;
    }
    if (kept->shaped) {
      ++hits;
      return &kept->glyphs;
    }
    QTextLayout layout(text, font, device);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(direction);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    QList<QGlyphRun> glyphs;
    if (line.isValid()) {
      const qreal baseline = line.ascent();
      glyphs = line.glyphRuns();
      for (QGlyphRun& run : glyphs) {
        QList<QPointF> positions = run.positions();
        for (QPointF& pos : positions) pos.ry() -= baseline;
        run.setPositions(positions);
      }
    }
    kept->glyphs = std::move(glyphs);
    kept->shaped = true;
    return &kept->glyphs;
  }
};
struct Canvas::FontCache {
  static constexpr std::size_t kSize = 32;
  std::vector<std::unique_ptr<QtFontEntry>> entries;  // the most recently made last
  std::size_t lastFound = 0; // the entry found last: texts in a run mostly share one font
};

namespace {

// The fonts of the application's own thread live from paint to paint; a
// change of the installed fonts and the end of the application empty them.
Canvas::FontCache* sharedFonts = nullptr;

void ForgetSharedFonts() {
  if (sharedFonts) sharedFonts->entries.clear();
}

void EndSharedFonts() {
  delete sharedFonts;
  sharedFonts = nullptr;
}

} // namespace

Canvas::FontCache* Canvas::SharedFontCache() {
  auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  if (!app || QThread::currentThread() != app->thread()) return nullptr;
  if (!sharedFonts) {
    sharedFonts = new FontCache;
    qAddPostRoutine(EndSharedFonts);
    QObject::connect(app, &QGuiApplication::fontDatabaseChanged, app, ForgetSharedFonts);
  }
  return sharedFonts;
}

const Canvas::QtFontEntry& Canvas::qtFont() const {
  auto& entries = fonts_->entries;
  const int dpiX = device_ ? device_->logicalDpiX() : 0, dpiY = device_ ? device_->logicalDpiY() : 0;
  // The names last: the sizes and styles tell most fonts apart.
  const auto matches = [&](const QtFontEntry& e) {
    const TFont& k = e.key;
    return k.Height == font_.Height && k.Style == font_.Style && k.Color == font_.Color &&
           k.PixelsPerInch == font_.PixelsPerInch && k.Escapement == font_.Escapement && e.dpiX == dpiX &&
           e.dpiY == dpiY && k == font_;
  };
  std::size_t& last = fonts_->lastFound;
  if (last < entries.size() && matches(*entries[last])) return *entries[last];
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (matches(*entries[i])) {
      last = i;
      return *entries[i];
    }
  if (entries.size() >= FontCache::kSize) entries.erase(entries.begin());
  last = entries.size();
  const QFont f = font_.ToQFont(device_);
  entries.push_back(std::make_unique<QtFontEntry>(font_, dpiX, dpiY, f, device_));
  return *entries.back();
}

Canvas::Canvas(QPaintDevice* device) : device_(device) {
  ownPainter_ = std::make_unique<QPainter>(device);
  painter_ = ownPainter_.get();
  begin();
}

Canvas::Canvas(QPainter& painter) : device_(painter.device()), painter_(&painter) {
  painter_->save();
  begin();
}

void Canvas::begin() {
  fonts_ = SharedFontCache();
  if (fonts_) {
    for (const auto& e : fonts_->entries) e->StartPaint();
  } else {
    ownFonts_ = std::make_unique<FontCache>();
    fonts_ = ownFonts_.get();
  }
  if (device_ && device_->devType() == QInternal::Image) image_ = static_cast<QImage*>(device_);
  painter_->setRenderHint(QPainter::Antialiasing, false);
  painter_->setRenderHint(QPainter::TextAntialiasing, false);
  painter_->setRenderHint(QPainter::SmoothPixmapTransform, false);
  // Pictures keep their pixels in a PDF (patterns of two colours, symbols):
  // compressed without loss, not as JPEG.
  painter_->setRenderHint(QPainter::LosslessImageRendering, true);
  painter_->setBackgroundMode(Qt::TransparentMode);
  painter_->setClipping(false);
}

Canvas::~Canvas() { End(); }

void Canvas::End() {
  if (!painter_) return;
  if (ownPainter_) {
    if (ownPainter_->isActive()) ownPainter_->end();
  } else {
    painter_->restore();
  }
  painter_ = nullptr;
}

bool Canvas::IsActive() const { return painter_ && painter_->isActive(); }

bool Canvas::NewPage() {
  if (!device_ || device_->devType() != QInternal::Printer) return false;
  // A printer is a paged device (QPrinter derives from QPagedPaintDevice).
  return static_cast<QPagedPaintDevice*>(device_)->newPage();
}

int Canvas::PixelsPerInchX() const { return device_ ? device_->logicalDpiX() : 96; }
int Canvas::PixelsPerInchY() const { return device_ ? device_->logicalDpiY() : 96; }

std::optional<QRect> Canvas::ShownArea() const {
  if (!device_) return std::nullopt;
  QRectF area;
  if (device_->devType() == QInternal::Picture) {
    if (!pictureArea_) return std::nullopt;
    area = QRectF(*pictureArea_);
  } else {
    if (device_->width() <= 0 || device_->height() <= 0) return std::nullopt;
    area = QRectF(0, 0, device_->width(), device_->height());
  }
  if (!painter_) return area.toAlignedRect();
  // The device's pixels in the painter's coordinates. A widget's painter is
  // redirected into its window's backing store at the widget's offset there;
  // the widget's own pixels are those of its own coordinates, which the
  // combined transform (without that redirection) maps.
  bool invertible = false;
  const QTransform back = painter_->combinedTransform().inverted(&invertible);
  if (!invertible) return std::nullopt;
  return back.mapRect(area).toAlignedRect();
}

QRect Canvas::deviceRect() const {
  if (image_) return image_->rect();
  if (!device_) return QRect();
  // A picture grows as it is drawn on: no bound.
  if (device_->devType() == QInternal::Picture) return QRect(-1000000, -1000000, 2000000, 2000000);
  return QRect(0, 0, device_->width(), device_->height());
}

const QPen& Canvas::qtPen() const {
  const int style = pen_.Style();
  thread_local const QPen none(Qt::NoPen);
  if (style == psClearPen) return none;
  const int width = std::max(1, pen_.Width());
  // Most drawing goes on in one pen for many lines: the last pen made is
  // handed out again while colour, width and style stay the same (a colour
  // that is not the system's is known again by its value alone).
  struct Kept {
    QColor colour;
    int width = 0;
    int style = -1;
    QPen pen;
    TColor value = 0;
    bool byValue = false;
  };
  thread_local Kept kept;
  const TColor value = pen_.Color();
  if (kept.byValue && kept.value == value && kept.style == style && kept.width == width) return kept.pen;
  const QColor colour = ToQColor(value);
  if (kept.style == style && kept.width == width && kept.colour == colour) {
    kept.value = value;
    kept.byValue = !IsSystemColor(value);
    return kept.pen;
  }
  QPen p(colour);
  p.setWidth(width);
  if (width == 1) {
    // One-pixel lines leave out their last pixel, as GDI does.
    p.setCapStyle(Qt::FlatCap);
    p.setJoinStyle(Qt::MiterJoin);
    switch (style) {
    case psDashPen: p.setDashPattern({18, 6}); break;
    case psDotPen: p.setDashPattern({3, 3}); break;
    case psDashDotPen: p.setDashPattern({9, 6, 3, 6}); break;
    case psDashDotDotPen: p.setDashPattern({9, 3, 3, 3, 3, 3}); break;
    default: break;
    }
  } else {
    // Wide pens draw solid whatever their style, with round ends and joins.
    p.setCapStyle(Qt::RoundCap);
    p.setJoinStyle(Qt::RoundJoin);
  }
  kept = {colour, width, style, p, value, !IsSystemColor(value)};
  return kept.pen;
}

QBrush Canvas::qtBrush() const {
  if (brush_.Style == bsClear) return QBrush(Qt::NoBrush);
  const QColor c = ToQColor(brush_.Color);
  // As with the pen, the last brush made serves again.
  struct Kept {
    QColor colour;
    int style = -1;
    QBrush brush;
  };
  thread_local Kept kept;
  if (kept.style == int(brush_.Style) && kept.colour == c) return kept.brush;
  QBrush b;
  switch (brush_.Style) {
  case bsHorizontal: b = QBrush(c, Qt::HorPattern); break;
  case bsVertical: b = QBrush(c, Qt::VerPattern); break;
  case bsFDiagonal: b = QBrush(c, Qt::BDiagPattern); break; // GDI's forward diagonal rises to the right
  case bsBDiagonal: b = QBrush(c, Qt::FDiagPattern); break;
  case bsCross: b = QBrush(c, Qt::CrossPattern); break;
  case bsDiagCross: b = QBrush(c, Qt::DiagCrossPattern); break;
  default: b = QBrush(c); break;
  }
  kept = {c, int(brush_.Style), b};
  return b;
}

void Canvas::paint(const QRect& bounds, const DrawFn& draw) {
  if (!painter_) return;
  const int mode = pen_.Mode();
  if (mode == pmCopy) {
    draw(*painter_, qtPen(), qtBrush());
    return;
  }
  if (image_) {
    composeOnImage(bounds, draw);
    return;
  }
  // No pixels to read on this target: draw the colours that do not depend on them.
  QPen pen = qtPen();
  QBrush brush = qtBrush();
  auto recolour = [&](const QColor& c) {
    if (pen.style() != Qt::NoPen) pen.setColor(c);
    if (brush.style() != Qt::NoBrush) brush.setColor(c);
  };
  switch (mode) {
  case pmNop: return;
  case pmBlack: recolour(Qt::black); break;
  case pmWhite: recolour(Qt::white); break;
  case pmNotCopy: {
    auto inverted = [](TColor c) { return ToQColor(TColor(~unsigned(FromQColor(ToQColor(c))) & 0xFFFFFFu)); };
    if (pen.style() != Qt::NoPen) pen.setColor(inverted(pen_.Color()));
    if (brush.style() != Qt::NoBrush) brush.setColor(inverted(brush_.Color));
    break;
  }
  default: break;
  }
  draw(*painter_, pen, brush);
}

void Canvas::composeOnImage(const QRect& bounds, const DrawFn& draw) {
  QRect area = bounds.intersected(image_->rect());
  if (hasClip_) area = area.intersected(clip_.boundingRect());
  if (area.isEmpty()) return;

  // Draw the shape in its own colours on a clear layer, then combine each
  // covered pixel with the one below.
  QImage layer(area.size(), QImage::Format_ARGB32);
  layer.fill(Qt::transparent);
  {
    QPainter lp(&layer);
    lp.setRenderHint(QPainter::Antialiasing, false);
    lp.translate(-area.topLeft());
    if (hasClip_) lp.setClipRegion(clip_);
    draw(lp, qtPen(), qtBrush());
  }
  QImage below = image_->copy(area).convertToFormat(QImage::Format_ARGB32);
  const int mode = pen_.Mode();
  for (int y = 0; y < area.height(); ++y) {
    const QRgb* src = reinterpret_cast<const QRgb*>(layer.constScanLine(y));
    QRgb* dst = reinterpret_cast<QRgb*>(below.scanLine(y));
    for (int x = 0; x < area.width(); ++x) {
      if (qAlpha(src[x]) == 0) continue;
      // QRgb is 0xAARRGGBB; the raster modes work bit by bit, so the order of
      // the channels does not matter.
      dst[x] = 0xFF000000u | ApplyPenMode(mode, src[x] & 0xFFFFFFu, dst[x] & 0xFFFFFFu);
    }
  }
  painter_->save();
  painter_->setClipping(false);
  painter_->setCompositionMode(QPainter::CompositionMode_Source);
  painter_->drawImage(area.topLeft(), below);
  painter_->restore();
}

// ---- lines -------------------------------------------------------------
void Canvas::LineTo(int x, int y) {
  DrawLine(penPos_.x(), penPos_.y(), x, y);
  penPos_ = QPoint(x, y);
}

namespace {
// A solid one-pixel line along an axis on an unscaled raster: the raster
// engine sets the pixels from its lower end up to, and not including, its
// upper end, the pixels of a rectangle one pixel across, which it fills many
// times faster. Far ends are left to the line drawing.
bool FillsAsRectangle(const QPainter& p, const QPen& pen, int x1, int y1, int x2, int y2) {
  constexpr int kFar = 1 << 29;
  const auto near = [](int v) { return v > -kFar && v < kFar; };
  if ((x1 != x2 && y1 != y2) || !near(x1) || !near(y1) || !near(x2) || !near(y2)) return false;
  if (pen.style() != Qt::SolidLine || pen.width() != 1 || pen.color().alpha() != 255) return false;
  return IsUnscaledRaster(p) && p.compositionMode() == QPainter::CompositionMode_SourceOver && p.opacity() == 1.0;
}
} // namespace

void Canvas::DrawLine(int x1, int y1, int x2, int y2) {
  if (x1 == x2 && y1 == y2) return;
  if (painter_ && pen_.Mode() == pmCopy) {
    const QPen& pen = qtPen();
    if ((x1 == x2 || y1 == y2) && FillsAsRectangle(*painter_, pen, x1, y1, x2, y2)) {
      const QRect r = x1 == x2 ? QRect(x1, std::min(y1, y2), 1, std::abs(y2 - y1))
                               : QRect(std::min(x1, x2), y1, std::abs(x2 - x1), 1);
      painter_->fillRect(r, pen.color());
      return;
    }
    // As paint() draws in this mode, with the pen made once.
    painter_->setPen(pen);
    painter_->drawLine(x1, y1, x2, y2);
    return;
  }
  const int w = std::max(1, pen_.Width());
  const QRect bounds = normalized(x1, y1, qint64(x2) + 1, qint64(y2) + 1, w);
  paint(bounds, [&](QPainter& p, const QPen& pen, const QBrush&) {
    p.setPen(pen);
    p.drawLine(x1, y1, x2, y2);
  });
}

void Canvas::DrawLines(const QList<QLine>& lines) {
  // The dots and dashes of a patterned one-pixel line, copied onto a raster
  // without a transform: a piece no longer than the pen's first dash is set
  // whole, as a solid line sets it, and such pieces go to the painter in
  // one call. The raster engine draws a lone line from its lower end along
  // its longer axis, a batch as given: each piece is turned that way first.
  // A longer piece, or one that leaves the raster, is drawn on its own, as
  // are the lines of other pens, modes and targets.
  bool together = painter_ && device_ && pen_.Mode() == pmCopy && pen_.Width() <= 1;
  const QPen pen = together ? qtPen() : QPen();
  if (together)
    together = pen.style() == Qt::CustomDashLine && !pen.dashPattern().isEmpty() && pen.color().alpha() == 255 &&
               IsUnscaledRaster(*painter_);
  if (!together) {
    for (const QLine& l : lines) DrawLine(l.x1(), l.y1(), l.x2(), l.y2());
    return;
  }
  const qreal firstDash = pen.dashPattern().first() * pen.widthF();
  const int rasterWidth = device_->width(), rasterHeight = device_->height();
  const auto onRaster = [&](const QPoint& p) {
    return p.x() >= 0 && p.y() >= 0 && p.x() < rasterWidth && p.y() < rasterHeight;
  };
  // A piece along an axis sets the pixels from its lower end up to, and not
  // including, its upper end: a rectangle one pixel across, which the raster
  // engine fills without setting up a line for it (the grid's dotted lines
  // are thousands of such dots). Only where the painter fills plainly.
  const bool fills = !painter_->testRenderHint(QPainter::Antialiasing) &&
                     painter_->compositionMode() == QPainter::CompositionMode_SourceOver && painter_->opacity() == 1.0;
  thread_local QList<QLine> batch;
  thread_local QList<QRect> spans;
  batch.clear();
  spans.clear();
  for (const QLine& l : lines) {
    if (l.p1() == l.p2()) continue;
    const int dx = l.dx(), dy = l.dy();
    if (std::max(std::abs(dx), std::abs(dy)) > firstDash || !onRaster(l.p1()) || !onRaster(l.p2())) {
      DrawLine(l.x1(), l.y1(), l.x2(), l.y2());
      continue;
    }
    if (fills && dy == 0) {
      spans.append(QRect(std::min(l.x1(), l.x2()), l.y1(), std::abs(dx), 1));
    } else if (fills && dx == 0) {
      spans.append(QRect(l.x1(), std::min(l.y1(), l.y2()), 1, std::abs(dy)));
    } else {
      batch.append(TurnedAsDrawnAlone(l.p1(), l.p2()));
    }
  }
  if (!spans.isEmpty()) {
    const QPen heldPen = painter_->pen();
    const QBrush heldBrush = painter_->brush();
    painter_->setPen(Qt::NoPen);
    painter_->setBrush(pen.color());
    painter_->drawRects(spans.constData(), int(spans.size()));
    painter_->setBrush(heldBrush);
    painter_->setPen(heldPen);
  }
  if (batch.isEmpty()) return;
  DrawSolidPixelLines(*painter_, pen.color(), batch.constData(), int(batch.size()));
}

void Canvas::Polyline(const QPolygon& points) {
  if (points.size() < 2) return;
  const int w = std::max(1, pen_.Width());
  paint(strokeBounds(points, w), [&](QPainter& p, const QPen& pen, const QBrush&) {
    p.setPen(pen);
    p.drawPolyline(points);
  });
}

// ---- shapes ------------------------------------------------------------
void Canvas::Polygon(const QPolygon& points) {
  if (points.size() < 2) return;
  const int w = std::max(1, pen_.Width());
  const Qt::FillRule rule = polyFillMode_ == WINDING ? Qt::WindingFill : Qt::OddEvenFill;
  paint(strokeBounds(points, w), [&](QPainter& p, const QPen& pen, const QBrush& brush) {
    p.setPen(pen);
    p.setBrush(brush);
    p.drawPolygon(points, rule);
  });
}

namespace {
// The outline rectangle a GDI shape of bounds l, t, r, b strokes with a pen
// of width w (inside-frame pens stay inside the bounds).
QRect shapeRect(const QRect& box, int w, bool insideFrame) {
  // A one-pixel outline on QRect(x, y, W - 1, H - 1) covers exactly W x H pixels.
  QRect r(box.x(), box.y(), box.width() - 1, box.height() - 1);
  if (insideFrame && w > 1) r.adjust(w / 2, w / 2, -(w - 1) / 2, -(w - 1) / 2);
  return r;
}
} // namespace

void Canvas::FramedShape(int left, int top, int right, int bottom, void (*shape)(QPainter&, const QRect&)) {
  const QRect box = normalized(left, top, right, bottom);
  if (box.isEmpty()) return;
  const int w = std::max(1, pen_.Width());
  const QRect r = shapeRect(box, w, pen_.Style() == psInsideFramePen);
  paint(normalized(left, top, right, bottom, w), [&](QPainter& p, const QPen& pen, const QBrush& brush) {
    p.setPen(pen);
    p.setBrush(brush);
    shape(p, r);
  });
}

void Canvas::Rectangle(int left, int top, int right, int bottom) {
  FramedShape(left, top, right, bottom, [](QPainter& p, const QRect& r) { p.drawRect(r); });
}

void Canvas::Ellipse(int left, int top, int right, int bottom) {
  FramedShape(left, top, right, bottom, [](QPainter& p, const QRect& r) { p.drawEllipse(r); });
}

void Canvas::RoundRect(int left, int top, int right, int bottom, int ew, int eh) {
  const QRect box = normalized(left, top, right, bottom);
  if (box.isEmpty()) return;
  const int w = std::max(1, pen_.Width());
  const QRect r = shapeRect(box, w, pen_.Style() == psInsideFramePen);
  paint(normalized(left, top, right, bottom, w), [&](QPainter& p, const QPen& pen, const QBrush& brush) {
    p.setPen(pen);
    p.setBrush(brush);
    p.drawRoundedRect(r, ew / 2.0, eh / 2.0);
  });
}

void Canvas::FillRect(const TRect& r) {
  if (!painter_ || r.IsEmpty() || brush_.Style == bsClear) return;
  painter_->fillRect(r.ToQRect(), qtBrush());
}

void Canvas::FrameRect(const TRect& r) {
  if (!painter_ || r.IsEmpty() || brush_.Style == bsClear) return;
  const QColor c = ToQColor(brush_.Color);
  const QRect q = r.ToQRect();
  painter_->fillRect(QRect(q.left(), q.top(), q.width(), 1), c);
  painter_->fillRect(QRect(q.left(), q.bottom(), q.width(), 1), c);
  painter_->fillRect(QRect(q.left(), q.top(), 1, q.height()), c);
  painter_->fillRect(QRect(q.right(), q.top(), 1, q.height()), c);
}

void Canvas::FillSolid(const TRect& r, TColor color) {
  if (!painter_ || r.IsEmpty()) return;
  painter_->fillRect(r.ToQRect(), ToQColor(color));
}

// ---- text --------------------------------------------------------------
int Canvas::TextWidth(const QString& text) const { return TextExtent(text).width(); }
int Canvas::TextHeight(const QString&) const {
  const QtFontEntry& entry = qtFont();
  return entry.ascent + entry.descent;
}

QSize Canvas::TextExtent(const QString& text) const {
  const QtFontEntry& entry = qtFont();
  return QSize(entry.Width(text), entry.ascent + entry.descent);
}

const QFont& Canvas::QtFont() const { return qtFont().font; }

int Canvas::WrappedTextHeight(const QString& text, int width, int flags) const {
  return qtFont().WrappedHeight(text, width, flags);
}

int Canvas::TextAscent() const { return qtFont().ascent; }

void Canvas::TextOut(int x, int y, const QString& text) {
  if (!painter_) return;
  const QtFontEntry& entry = qtFont();
  const QFont& f = entry.font;
  QtFontEntry::Text* const keptText = entry.Find(text);
  const int width = keptText ? keptText->width : entry.metrics.horizontalAdvance(text);
  const int height = entry.ascent + entry.descent;
  int left = x, top = y;
  if ((textAlign_ & TA_CENTER) == TA_CENTER) left -= width / 2;
  else if (textAlign_ & TA_RIGHT) left -= width;
  if ((textAlign_ & TA_BASELINE) == TA_BASELINE) top -= entry.ascent;
  else if (textAlign_ & TA_BOTTOM) top -= height;
  if (font_.Escapement != 0) {
    // Turned text: laid out as if unturned about the reference point, then
    // turned about it.
    painter_->save();
    painter_->translate(x, y);
    painter_->rotate(-font_.Escapement / 10.0);
    painter_->translate(-x, -y);
  }
  if (brush_.Style == bsSolid) painter_->fillRect(QRect(left, top, width, height), ToQColor(brush_.Color));
  const QColor colour = ToQColor(font_.Color);
  if (painter_->pen().style() != Qt::SolidLine || painter_->pen().color() != colour) painter_->setPen(colour);
  const QPoint baseline(left, top + entry.ascent);
  const QList<QGlyphRun>* kept =
      DrawsKeptGlyphs(text) ? entry.Runs(keptText, text, device_, painter_->layoutDirection()) : nullptr;
  if (kept) {
    // A kept run carries its own font.
    for (const QGlyphRun& run : *kept) painter_->drawGlyphRun(baseline, run);
  } else {
    painter_->setFont(f);
    painter_->drawText(baseline, text);
  }
  if (font_.Escapement != 0) painter_->restore();
  penPos_ = QPoint(x + width, y);
}

namespace {

// Where a line of this advance starts in a box this wide, by the alignment.
qreal LineOffset(qreal boxWidth, qreal advance, int flags) {
  if (flags & Qt::AlignRight) return boxWidth - advance;
  if (flags & Qt::AlignHCenter) return (boxWidth - advance) / 2;
  return 0;
}

// The steps of QPainter::drawText after its layout, for kept lines: as many
// lines as the box's height takes (the first that reaches its bottom is the
// last), placed by the alignment, clipped to the box when they overflow it.
// `drawLine(i, origin)` draws line i with the box's corner at `origin`.
// `clipTo(true)` clips to the box, `clipTo(false)` puts the clip back.
// `drawCut(lines, yoff)` may draw a text the box cuts off in one go (true).
// Lines that would start before `first` (a pixel position) are not drawn:
// false.
template <class ClipTo, class DrawLine, class DrawCut>
bool DrawBoxedLines(const QRect& box, int flags, const std::vector<qreal>& bottoms, const std::vector<qreal>& widths,
                    const std::vector<qreal>& advances, qreal emptyHeight, const QPointF& first,
                    const ClipTo& clipTo, const DrawLine& drawLine, const DrawCut& drawCut) {
  const QRectF r(box);
  const std::size_t count = bottoms.size();
  std::size_t lines = 0;
  qreal height = emptyHeight, width = 0;
  while (lines < count) {
    height = bottoms[lines];
    width = std::max(width, widths[lines]);
    ++lines;
    if (height >= r.height()) break;
  }
  qreal yoff = 0, xoff = 0;
  if (flags & Qt::AlignBottom) yoff = r.height() - height;
  else if (flags & Qt::AlignVCenter) yoff = (r.height() - height) / 2;
  if (flags & Qt::AlignRight) xoff = r.width() - width;
  else if (flags & Qt::AlignHCenter) xoff = (r.width() - width) / 2;
  if (r.y() + yoff < first.y()) return false;
  for (std::size_t i = 0; i < lines; ++i)
    if (r.x() + LineOffset(r.width(), advances[i], flags) < first.x()) return false;
  const bool clipped = !r.contains(QRectF(r.x() + xoff, r.y() + yoff, width, height));
  if (clipped && drawCut(lines, yoff)) return true;
  if (clipped) clipTo(true);
  for (std::size_t i = 0; i < lines; ++i)
    drawLine(i, QPointF(r.x() + LineOffset(r.width(), advances[i], flags), r.y() + yoff));
  if (clipped) clipTo(false);
  return true;
}

// A raster whose pixels a solid, opaque source sets to its very colour when
// drawn over them as a picture: one of the 32-bit formats.
bool TakesPicturesExactly(QPainter& p) {
  const QPaintDevice* device = p.device();
  if (!device || p.compositionMode() != QPainter::CompositionMode_SourceOver || p.opacity() != 1.0) return false;
  if (device->devType() == QInternal::Image) {
    const QImage::Format f = static_cast<const QImage*>(device)->format();
    return f == QImage::Format_RGB32 || f == QImage::Format_ARGB32_Premultiplied;
  }
  return device->devType() == QInternal::Pixmap && static_cast<const QPixmap*>(device)->depth() == 32;
}

} // namespace

void Canvas::TextInBox(const QRect& box, int flags, const QString& text) {
  if (!painter_) return;
  QPainter& p = *painter_;
  const QtFontEntry& entry = qtFont();
  const QColor colour = ToQColor(font_.Color);
  const bool keeps = DrawsKeptBox(flags, text);
  // Drawn again on a raster, a kept text's glyphs go straight to the painter
  // (they carry their font) in the text's colour: the pixels of its lines.
  if (const QtFontEntry::BoxedText* laid = keeps ? entry.KeptBox(text, box.width(), flags) : nullptr;
      laid && IsUnscaledRaster(p)) {
    const QPen pen = p.pen();
    const bool recolour = pen.style() != Qt::SolidLine || pen.brush().style() != Qt::SolidPattern ||
                          pen.color() != colour;
    if (recolour) p.setPen(colour);
    const std::vector<QList<QGlyphRun>>& runs = laid->Runs();
    // The canvas's clip is the painter's. Where it is one rectangle around
    // the box (a column around its texts), the box alone is what clipping to
    // both leaves.
    const bool within = hasClip_ && clip_.rectCount() == 1 && clip_.boundingRect().contains(box);
    const auto clipTo = [&](bool toBox) {
      if (within || !hasClip_) {
        if (toBox) {
          p.setClipping(true); // as SelectClipRgn: no clip is left over from before
          p.setClipRect(box, Qt::ReplaceClip);
        } else if (hasClip_) {
          p.setClipRegion(clip_);
        } else {
          p.setClipping(false);
        }
      } else if (toBox) {
        p.save();
        p.setClipRect(QRectF(box), Qt::IntersectClip);
      } else {
        p.restore();
      }
    };
    // A text its box cuts off comes out as the same pixels from the picture
    // of its glyphs within the box, made once: its glyph positions keep their
    // fractions of a pixel, on a raster of their own shifted by whole pixels
    // so that no position is negative (glyphs are placed by rounding down).
    const auto drawCut = [&](std::size_t lines, qreal yoff) {
      if (!TakesPicturesExactly(p)) return false;
      const QRgb rgb = colour.rgba();
      const QtFontEntry::BoxedText::Cut* cut = nullptr;
      const int hints = int(p.renderHints());
      for (const auto& c : laid->cuts)
        if (c.height == box.height() && c.colour == rgb && c.hints == hints) cut = &c;
      if (!cut) {
        const qint64 pixels = qint64(box.width()) * box.height();
        if (laid->cuts.size() >= laid->kCuts || entry.cutPixels + pixels > entry.kCutPixels) return false;
        entry.cutPixels += pixels;
        QtFontEntry::BoxedText::Cut made{box.height(), rgb, hints, QImage()};
        qreal start = 0;
        for (std::size_t i = 0; i < lines; ++i)
          start = std::min(start, LineOffset(box.width(), laid->advances[i], flags));
        const int shiftX = 1 - qFloor(std::min<qreal>(0, laid->least.x() + start));
        const int shiftY = 1 - qFloor(std::min<qreal>(0, laid->least.y() + yoff));
        QImage glyphs(box.width() + shiftX, box.height() + shiftY, QImage::Format_ARGB32_Premultiplied);
        glyphs.fill(Qt::transparent);
        {
          QPainter g(&glyphs);
          g.setRenderHints(p.renderHints());
          g.setPen(colour);
          for (std::size_t i = 0; i < lines; ++i)
            for (const QGlyphRun& run : runs[i])
              g.drawGlyphRun(QPointF(shiftX + LineOffset(box.width(), laid->advances[i], flags), shiftY + yoff), run);
        }
        made.image = glyphs.copy(shiftX, shiftY, box.width(), box.height());
        for (int y = 0; y < made.image.height() && !made.image.isNull(); ++y) {
          const QRgb* line = reinterpret_cast<const QRgb*>(made.image.constScanLine(y));
          for (int x = 0; x < made.image.width(); ++x)
            if (qAlpha(line[x]) != 0 && qAlpha(line[x]) != 255) {
              made.image = QImage();
              break;
            }
        }
        laid->cuts.push_back(std::move(made));
        cut = &laid->cuts.back();
      }
      if (cut->image.isNull()) return false;
      p.drawImage(box.topLeft(), cut->image);
      return true;
    };
    // Glyphs are placed by rounding their positions down: Qt's own lines
    // place those left of or above the raster's corner otherwise, and are
    // drawn instead.
    const bool drawn = DrawBoxedLines(
        box, flags, laid->bottoms, laid->widths, laid->advances, laid->emptyHeight, -laid->least, clipTo,
        [&](std::size_t i, const QPointF& origin) {
          for (const QGlyphRun& run : runs[i]) p.drawGlyphRun(origin, run);
        },
        drawCut);
    if (recolour) p.setPen(pen);
    if (drawn) return;
  }
  p.save();
  p.setFont(entry.font);
  p.setPen(colour);
  const QtFontEntry::BoxedText* laid =
      keeps ? entry.Boxed(text, box.width(), flags, p.font(), p.layoutDirection()) : nullptr;
  if (!laid) {
    p.drawText(box, flags, text);
  } else {
    const auto clipTo = [&](bool toBox) {
      if (toBox) p.setClipRect(QRectF(box), Qt::IntersectClip);
    };
    constexpr qreal kAnywhere = -std::numeric_limits<qreal>::infinity();
    DrawBoxedLines(
        box, flags, laid->bottoms, laid->widths, laid->advances, laid->emptyHeight, QPointF(kAnywhere, kAnywhere),
        clipTo,
        [&](std::size_t i, const QPointF& origin) { laid->layout->lineAt(int(i)).draw(&p, origin); },
        [](std::size_t, qreal) { return false; });
  }
  p.restore();
}

// A boxed text is kept in painters that are not right-to-left, for the
// flags the column texts use and texts that need none of drawText's
// special handling (mnemonics, tabs, length variants, decorations). On
// rasters and metafiles: drawText draws its lines one by one through
// QTextLine::draw as the kept lines are drawn here, so a raster gets the same
// pixels and a metafile the same records (a raster, once a text is laid out,
// gets the glyphs of those lines, which set the same pixels without going
// through the lines again). A PDF file would get the same texts
// but its graphics state written at other places, so printers are left to
// drawText, and so are recorded pictures, replayed later on other targets.
bool Canvas::DrawsKeptBox(int flags, const QString& text) const {
  constexpr int kKept = Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter | Qt::AlignTop | Qt::AlignBottom |
                        Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;
  if ((flags & ~kKept) != 0 || !(flags & Qt::TextWordWrap)) return false;
  if (font_.Escapement != 0 || font_.Underline() || font_.StrikeOut() || text.isEmpty()) return false;
  // Right-aligned lines of right-to-left text are placed by their trailing
  // spaces as well: such texts are left to drawText.
  const Qt::LayoutDirection direction = painter_->layoutDirection();
  if (direction == Qt::RightToLeft) return false;
  const bool latin1Only = direction == Qt::LayoutDirectionAuto && (flags & Qt::AlignRight);
  const QPaintEngine* engine = painter_->paintEngine();
  if (!engine || (engine->type() != QPaintEngine::Raster && !dynamic_cast<const TEmfPaintEngine*>(engine)))
    return false;
  for (const QChar c : text)
    if (c == u'&' || c == u'\t' || c == QChar(0x9c) || (latin1Only && c.unicode() > 0xFF)) return false;
  return true;
}

// Kept glyphs are drawn on rasters only, where they give the very pixels
// drawText gives; a picture or a printer records the text itself. Turned and
// decorated text and text with control characters are drawn as before.
bool Canvas::DrawsKeptGlyphs(const QString& text) const {
  if (font_.Escapement != 0 || font_.Underline() || font_.StrikeOut()) return false;
  const QPaintEngine* engine = painter_->paintEngine();
  if (!engine || engine->type() != QPaintEngine::Raster) return false;
  for (const QChar c : text)
    if (c.unicode() < 0x20 || c.category() == QChar::Separator_Line || c.category() == QChar::Separator_Paragraph)
      return false;
  return !text.isEmpty();
}

void Canvas::TextRect(const TRect& r, int x, int y, const QString& text) {
  if (!painter_) return;
  painter_->save();
  painter_->setClipRect(r.ToQRect(), hasClip_ ? Qt::IntersectClip : Qt::ReplaceClip);
  const QtFontEntry& entry = qtFont();
  const QFont& f = entry.font;
  const QFontMetrics& fm = entry.metrics;
  if (brush_.Style == bsSolid) painter_->fillRect(r.ToQRect(), ToQColor(brush_.Color));
  painter_->setFont(f);
  painter_->setPen(ToQColor(font_.Color));
  painter_->drawText(QPoint(x, y + fm.ascent()), text);
  painter_->restore();
}

// ---- pictures ----------------------------------------------------------
void Canvas::Draw(int x, int y, const QImage& image) {
  if (!painter_ || image.isNull()) return;
  painter_->drawImage(QPoint(x, y), image);
}

void Canvas::StretchDraw(const TRect& r, const QImage& image) {
  if (!painter_ || image.isNull() || r.IsEmpty()) return;
  painter_->drawImage(r.ToQRect(), image);
}

// ---- clipping ----------------------------------------------------------
void Canvas::SelectClipRgn(const QRegion& region) {
  clip_ = region;
  hasClip_ = true;
  if (!painter_) return;
  // Qt 6.4's raster engine keeps the old clip when a region follows
  // setClipping(false) directly; switching clipping on first avoids that.
  painter_->setClipping(true);
  painter_->setClipRegion(clip_);
}

void Canvas::ClearClipRgn() {
  clip_ = QRegion();
  hasClip_ = false;
  if (painter_) painter_->setClipping(false);
}

void Canvas::ExtSelectClipRgn(const QRegion& region, int mode) {
  const QRegion current = hasClip_ ? clip_ : QRegion(deviceRect());
  QRegion result;
  if (mode == RGN_COPY) result = region;
  else if (CombineRgn(result, current, region, mode) == RGN_ERROR) return;
  SelectClipRgn(result);
}

} // namespace plat
