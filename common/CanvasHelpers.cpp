#include "CanvasHelpers.h"

#include "FileLookupScope.h"

#include "FontRec.h"
#include "PatternCache.h"
#include "Rtf.h"
#include "UnscaledRaster.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPolygon>
#include <QRegion>
#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <vector>

namespace {

constexpr unsigned kWhite = 0xFFFFFFu;

// x + d truncated toward zero, kept inside the integer range.
int TruncSum(int x, double d) {
  const double v = double(x) + d;
  if (v >= double(INT_MAX)) return INT_MAX;
  if (v <= double(INT_MIN)) return INT_MIN;
  return int(v);
}

// A tile size of at least one pixel (a zero or broken scale must not stall a fill).
double TileSize(double bitmapSize, double stretch, double scale) {
  const double v = bitmapSize * stretch * scale;
  return v >= 1.0 ? v : 1.0;
}

bool HasParentComponent(const QString& path) {
  const QString separated = QDir::fromNativeSeparators(path);
  qsizetype start = 0;
  for (qsizetype i = 0; i <= separated.size(); ++i) {
    if (i < separated.size() && separated[i] != QLatin1Char('/')) continue;
    if (i - start == 2 && separated[start] == QLatin1Char('.') && separated[start + 1] == QLatin1Char('.'))
      return true;
    start = i + 1;
  }
  return false;
}

// The file a fill's pattern name finds ("" when none); asked once per name
// while a paint lasts.
QString FoundPatternFile(const QString& file) {
  if (const std::optional<QString> known = TFileLookupScope::PatternFile(file)) return *known;
  QString found;
  if (!file.isEmpty() && !HasParentComponent(file)) {
    const QFileInfo info(QDir::fromNativeSeparators(file));
    found = FindBitmapFile(info.absolutePath(), info.fileName());
  }
  TFileLookupScope::RememberPatternFile(file, found);
  return found;
}

// The pattern as 32-bit RGB, recoloured when asked; a null image when it
// cannot be read. Decoded bitmaps come from the pattern cache.
QImage LoadPattern(const QString& file, bool recolour, TColor foreground, TColor background) {
  // A page fills many areas from a few patterns: each is loaded once a paint.
  const TFileLookupScope::PatternKey key{file, recolour, recolour ? foreground : 0, recolour ? background : 0};
  if (const std::optional<QImage> known = TFileLookupScope::LoadedPattern(key)) return *known;
  const QString found = FoundPatternFile(file);
  QImage pattern;
  if (!found.isEmpty())
    pattern = recolour ? TPatternCache::Recoloured(found, foreground, background) : TPatternCache::Pattern(found);
  TFileLookupScope::RememberLoadedPattern(key, pattern);
  return pattern;
}

// The operation on 24-bit values.
unsigned ApplyRop(unsigned rop, unsigned src, unsigned dst) {
  switch (rop) {
  case NOTSRCCOPY: return ~src & kWhite;
  case SRCAND: return src & dst;
  case SRCPAINT: return (src | dst) & kWhite;
  case SRCINVERT: return (src ^ dst) & kWhite;
  case MERGEPAINT: return (~src | dst) & kWhite;
  default: return src & kWhite;
  }
}

bool NeedsDestination(unsigned rop) {
  return rop == SRCAND || rop == SRCPAINT || rop == SRCINVERT || rop == MERGEPAINT;
}

// The source as drawn where the destination is not known: each pixel whose
// result does not depend on the destination is drawn in that result; one that
// leaves the destination unchanged is left out; any other is composed over
// white.
QImage ComposedOverPaper(const QImage& src, unsigned rop) {
  QImage out(src.size(), QImage::Format_ARGB32);
  for (int y = 0; y < src.height(); ++y) {
    const QRgb* s = reinterpret_cast<const QRgb*>(src.constScanLine(y));
    QRgb* d = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < src.width(); ++x) {
      const unsigned v = s[x] & kWhite;
      const unsigned onBlack = ApplyRop(rop, v, 0), onWhite = ApplyRop(rop, v, kWhite);
      if (onBlack == onWhite) d[x] = 0xFF000000u | onBlack;
      else if (onBlack == 0 && onWhite == kWhite) d[x] = 0;  // destination shows through
      else d[x] = 0xFF000000u | onWhite;
    }
  }
  return out;
}

// The last tile edge at or before `target` that stepping from `edge` by
// TruncSum(edge, size) reaches, found without visiting every tile between:
// the steps are all ceil(size) while edge + size stays below zero (the sum is
// truncated toward zero there) and all floor(size) from then on.
int EdgeAtOrBefore(int edge, double size, int target) {
  while (edge < target) {
    const int next = TruncSum(edge, size);
    if (next > target || next <= edge) break;
    const long long step = next - edge;
    long long n = (static_cast<long long>(target) - edge) / step;
    if (double(edge) + size < 0.0) {
      // Only as far as the run of equal steps goes.
      const long long run = static_cast<long long>(std::ceil((-size - edge) / double(step)));
      n = std::min(n, std::max(run, 1LL));
    }
    edge = int(edge + n * step);
  }
  return edge;
}

// A stretch of tile edges from `from` on with equal steps, the last tile
// starting before `to`.
struct TileRun {
  long long from, to, step;
  long long Count() const { return (to - from + step - 1) / step; }
};

// At most two runs, kept in place (a fill makes two lists of them).
class TileRunList {
public:
  const TileRun* begin() const { return runs_; }
  const TileRun* end() const { return runs_ + count_; }
  std::size_t size() const { return count_; }
  const TileRun& back() const { return runs_[count_ - 1]; }
  void push_back(const TileRun& run) { runs_[count_++] = run; }

private:
  TileRun runs_[2] = {};
  std::size_t count_ = 0;
};

// The tiles that stepping from `from` by TruncSum covers up to `to`, as at
// most two runs of equal steps: ceil(size) while edge + size is below zero,
// floor(size) from then on.
TileRunList TileRuns(int from, int to, double size) {
  TileRunList runs;
  int edge = from;
  while (edge < to && runs.size() < 2) {
    const int next = TruncSum(edge, size);
    if (next <= edge) break;
    int end = to;
    if (double(edge) + size < 0.0) {
      // The last edge of the first run and the one that follows it.
      const int last = EdgeAtOrBefore(edge, size, std::min(to - 1, int(std::ceil(-size)) - 1));
      end = std::min(to, TruncSum(last, size));
    }
    runs.push_back({edge, end, next - edge});
    edge = int(std::min<long long>(INT_MAX, edge + runs.back().Count() * runs.back().step));
  }
  return runs;
}

// The tiles one fill may draw one by one; more (tiles of a pixel or two over
// a large area) are drawn as one texture of the same tile.
constexpr long long kMaxSingleTiles = 65536;

// Visits the destination rectangle of every tile that reaches into `visible`
// (all tiles of the area when `visible` is not given). `texture`, when given,
// may take over a grid of many equal tiles at once: it gets the grid's
// rectangle and the tile's size and returns whether it drew them. With
// `copiesAsTexture` it takes over any grid of two or more tiles of the
// bitmap's own size as well (where a texture of the bitmap lays the very
// pixels its copies lay).
template <class F, class T>
void ForEachTile(const plat::TRect& area, const QSize& bitmap, double stretch, double scaleX, double scaleY,
                 bool tileX, bool tileY, const std::optional<QRect>& visible, bool copiesAsTexture, F&& draw,
                 T&& texture) {
  const double tw = TileSize(bitmap.width(), stretch, scaleX);
  const double th = TileSize(bitmap.height(), stretch, scaleY);
  if (visible && visible->isEmpty()) return;
  // The range of tile edges to visit in each direction.
  int x0 = area.Left, x1 = area.Right, y0 = area.Top, y1 = area.Bottom;
  if (visible) {
    if (tileX) {
      x0 = EdgeAtOrBefore(area.Left, tw, std::max(area.Left, visible->left()));
      x1 = std::min(area.Right, visible->right() + 1);
    }
    if (tileY) {
      y0 = EdgeAtOrBefore(area.Top, th, std::max(area.Top, visible->top()));
      y1 = std::min(area.Bottom, visible->bottom() + 1);
    }
  }
  if (tileX && tileY && x0 < x1 && y0 < y1) {
    // No device shows pixels further than 2^29 from the origin.
    constexpr int kFar = 1 << 29;
    const TileRunList columns = TileRuns(EdgeAtOrBefore(x0, tw, -kFar), std::min(x1, kFar), tw);
    const TileRunList rows = TileRuns(EdgeAtOrBefore(y0, th, -kFar), std::min(y1, kFar), th);
    long long tiles = 0;
    for (const TileRun& c : columns)
      for (const TileRun& r : rows) tiles += c.Count() * r.Count();
    const auto small = [](const TileRun& run) { return run.step <= 4096; };
    const auto copies = [&] {
      const auto wide = [&](const TileRun& run) { return run.step == bitmap.width(); };
      const auto high = [&](const TileRun& run) { return run.step == bitmap.height(); };
      return std::all_of(columns.begin(), columns.end(), wide) && std::all_of(rows.begin(), rows.end(), high);
    };
    const bool many = tiles > kMaxSingleTiles && std::all_of(columns.begin(), columns.end(), small) &&
                      std::all_of(rows.begin(), rows.end(), small);
    if (many || (copiesAsTexture && tiles > 1 && copies())) {
      bool drawn = true;
      for (const TileRun& c : columns)
        for (const TileRun& r : rows)
          drawn = texture(QRect(int(c.from), int(r.from), int(c.Count() * c.step), int(r.Count() * r.step)),
                          QSize(int(c.step), int(r.step))) && drawn;
      if (drawn) return;
    }
  }
  if (!tileX && !tileY) {
    draw(area);
  } else if (tileX && tileY) {
    for (int x = x0; x < x1;) {
      const int right = TruncSum(x, tw);
      for (int y = y0; y < y1;) {
        const int bottom = TruncSum(y, th);
        draw(plat::Rect(x, y, right, bottom));
        y = bottom;
      }
      x = right;
    }
  } else if (tileX) {
    for (int x = x0; x < x1;) {
      const int right = TruncSum(x, tw);
      draw(plat::Rect(x, area.Top, right, area.Bottom));
      x = right;
    }
  } else {
    for (int y = y0; y < y1;) {
      const int bottom = TruncSum(y, th);
      draw(plat::Rect(area.Left, y, area.Right, bottom));
      y = bottom;
    }
  }
}

// The part of the canvas that a fill can show, in the canvas's coordinates:
// its device's pixels (a picture being recorded: the page it stands for)
// within the clip. Not given when nothing bounds it.
std::optional<QRect> VisiblePart(plat::Canvas& canvas) {
  QPainter& p = canvas.Painter();
  std::optional<QRectF> r;
  if (const std::optional<QRect> shown = canvas.ShownArea()) r = QRectF(*shown);
  if (p.hasClipping()) {
    const QRectF c = p.clipBoundingRect();
    r = r ? r->intersected(c) : c;
  }
  if (!r) return std::nullopt;
  return r->isEmpty() ? QRect() : r->toAlignedRect();
}

// Qt's raster engine hands a blend of about a hundred spans or more (the
// rows of a fill, or the pieces of rows within a clip region) to its thread
// pool. For the fills of a page the wake-ups cost more than the fill, so a
// texture is laid in bands of rows that each give it at most this many
// spans and stay on the painting thread.
constexpr int kSpansPerBand = 64;

// Calls fill(band) for bands of rows that together cover `grid`. Without a
// clip each band is kSpansPerBand rows; within a clip region (on the
// painter's own coordinates) a band ends before its rows' pieces inside the
// region exceed kSpansPerBand. Rows outside the region join a neighbouring
// band: they give no spans.
template <class F>
void ForEachFillBand(const QRect& grid, const QRegion* clip, F&& fill) {
  const int top = grid.top(), bottom = grid.bottom() + 1;
  if (!clip || clip->rectCount() <= 1) {
    for (int y = top; y < bottom; y += kSpansPerBand)
      fill(QRect(grid.left(), y, grid.width(), std::min(kSpansPerBand, bottom - y)));
    return;
  }
  int start = top, spans = 0;
  const auto endBand = [&](int row) {
    if (row > start) fill(QRect(grid.left(), start, grid.width(), row - start));
    start = row;
    spans = 0;
  };
  // A region's rectangles come in horizontal bands of equal top and height,
  // left to right, the bands top to bottom: each rectangle that meets the
  // grid gives one span on every row of its band.
  const QRect* r = clip->cbegin();
  const QRect* const end = clip->cend();
  while (r != end) {
    const int bandTop = r->top(), bandBottom = r->bottom() + 1;
    int pieces = 0;
    for (; r != end && r->top() == bandTop; ++r)
      if (r->right() >= grid.left() && r->left() <= grid.right()) ++pieces;
    const int from = std::max(bandTop, top), to = std::min(bandBottom, bottom);
    if (pieces == 0 || from >= to) continue;
    for (int row = from; row < to;) {
      if (spans > 0 && spans + pieces > kSpansPerBand) endBand(row);
      const int rows = std::min(std::max(1, (kSpansPerBand - spans) / pieces), to - row);
      spans += rows * pieces;
      row += rows;
    }
  }
  endBand(bottom);
}

// Fills `grid` with copies of one tile: the pattern drawn into a tile of
// `tile` pixels, as every single tile would show it, laid from the grid's
// top left corner. On a raster (`raster`) the grid is laid in bands of rows
// (ForEachFillBand); a picture, a metafile or a printer records the grid as
// one fill, not one record for every band. `clip`, when given, is the
// painter's clip region in its own coordinates; `crop`, when given, the part
// of the grid to fill.
bool FillWithTexture(QPainter& p, const QImage& pattern, const QRect& grid, const QSize& tile, bool raster,
                     const QRegion* clip = nullptr, const QRect* crop = nullptr) {
  if (tile.width() > 4096 || tile.height() > 4096) return false;
  // A pattern with see-through pixels keeps them in the tile. A tile of the
  // pattern's own size in the tile's format is the pattern itself.
  const QImage::Format format =
      pattern.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
  QImage one = pattern;
  if (tile != pattern.size() || pattern.format() != format) {
    one = QImage(tile, format);
    if (pattern.hasAlphaChannel()) one.fill(Qt::transparent);
    QPainter t(&one);
    t.drawImage(one.rect(), pattern);
  }
  QBrush brush(one);
  brush.setTransform(QTransform::fromTranslate(grid.left(), grid.top()));
  // The same pixels in bands: the brush is anchored to the grid, not to the band.
  const QRect filled = crop ? grid.intersected(*crop) : grid;
  if (filled.isEmpty()) return true;
  if (raster)
    ForEachFillBand(filled, clip, [&](const QRect& band) { p.fillRect(band, brush); });
  else
    p.fillRect(filled, brush);
  return true;
}

// The fill polygon of sloped edges, and the area grown to cover it.
QRegion FillRegion(plat::TRect& area, double topAngle, double bottomAngle) {
  if (topAngle == 0.0 && bottomAngle == 0.0) return plat::CreateRectRgnIndirect(area);
  const double w = area.Right - area.Left;
  const auto t = [](double a) { return BoundedContactSlope(std::tan(a * 3.141592653589 / 180.0)); };
  const auto shifted = [](int y, double d) { return TruncSum(y, -d); };
  QPoint p1, p2, p3, p4;
  if (std::fabs(topAngle) > 80.0) {
    topAngle -= 180.0;
    p1 = QPoint(area.Left, shifted(area.Top, t(topAngle) * w));
    p2 = QPoint(area.Right, area.Top);
  } else {
    p1 = QPoint(area.Left, area.Top);
    p2 = QPoint(area.Right, shifted(area.Top, t(topAngle) * w));
  }
  if (std::fabs(bottomAngle) > 80.0) {
    bottomAngle -= 180.0;
    p3 = QPoint(area.Right, area.Bottom);
    p4 = QPoint(area.Left, shifted(area.Bottom, t(bottomAngle) * w));
  } else {
    p3 = QPoint(area.Right, shifted(area.Bottom, t(bottomAngle) * w));
    p4 = QPoint(area.Left, area.Bottom);
  }
  area.Top = std::min(p1.y(), p2.y());
  area.Bottom = std::max(p3.y(), p4.y());
  return plat::CreatePolygonRgn(QPolygon{p1, p2, p3, p4, p1}, plat::WINDING);
}

// The image a canvas paints on directly, when it is one and nothing but a
// shift by whole pixels moves its coordinates (`shift`: the image's pixel
// of the canvas's point 0, 0); otherwise null.
QImage* TargetImage(plat::Canvas& canvas, QPoint& shift) {
  QPaintDevice* device = canvas.Device();
  if (!device || device->devType() != QInternal::Image) return nullptr;
  const QTransform& t = canvas.Painter().transform();
  if (t.type() > QTransform::TxTranslate || t.dx() != std::trunc(t.dx()) || t.dy() != std::trunc(t.dy()) ||
      std::fabs(t.dx()) > 1e9 || std::fabs(t.dy()) > 1e9)
    return nullptr;
  shift = QPoint(int(t.dx()), int(t.dy()));
  return static_cast<QImage*>(device);
}

// Tiles of one pixel in a direction all show the same squeezed bitmap: the
// bitmap is squeezed once and stretched over the area in that direction, so
// a zero scale costs no more than any other fill.
void SqueezeOnePixelTiles(QImage& pattern, double stretch, double scaleX, double scaleY, bool& tileX,
                          bool& tileY) {
  const bool squeezeX = tileX && TileSize(pattern.width(), stretch, scaleX) <= 1.0 && pattern.width() > 1;
  const bool squeezeY = tileY && TileSize(pattern.height(), stretch, scaleY) <= 1.0 && pattern.height() > 1;
  if (!squeezeX && !squeezeY) return;
  QImage squeezed(squeezeX ? 1 : pattern.width(), squeezeY ? 1 : pattern.height(), QImage::Format_RGB32);
  {
    QPainter p(&squeezed);
    p.drawImage(squeezed.rect(), pattern);
  }
  pattern = squeezed;
  if (squeezeX) tileX = false;
  if (squeezeY) tileY = false;
}

// The pattern with its colours inverted; the same pattern (a wall cleared
// in every well) is inverted once.
QImage Inverted(const QImage& pattern) {
  thread_local qint64 key = 0;
  thread_local QImage inverted;
  if (inverted.isNull() || key != pattern.cacheKey()) {
    inverted = pattern;
    inverted.invertPixels();
    key = pattern.cacheKey();
  }
  return inverted;
}

// A rectangle filled on an unscaled raster with copies of the bitmap at its
// own size (every tile in a tiled direction, the whole area in the other):
// each copy can be cut to the area instead of clipping the painter to it,
// and gives the same pixels.
bool CopiesOnRaster(plat::Canvas& canvas, const QSize& bitmap, const plat::TRect& area, double stretch,
                    double scaleX, double scaleY, bool tileX, bool tileY, unsigned rop) {
  if (NeedsDestination(rop) || !canvas.IsActive()) return false;
  const auto ownSize = [&](bool tiled, int size, double scale, int areaSize) {
    return tiled ? TileSize(size, stretch, scale) == double(size) : areaSize == size;
  };
  if (!ownSize(tileX, bitmap.width(), scaleX, area.Width()) || !ownSize(tileY, bitmap.height(), scaleY, area.Height()))
    return false;
  return plat::IsUnscaledRaster(canvas.Painter());
}

// The copies of such a fill laid with no clip, each cut to the area.
void DrawCutCopies(plat::Canvas& canvas, const QImage& pattern, const plat::TRect& area, bool tileX, bool tileY,
                   unsigned rop) {
  canvas.ClearClipRgn();
  const QRect crop = area.ToQRect();
  // Nothing moves the painter's coordinates: the device's pixels bound the copies.
  const QPaintDevice* device = canvas.Device();
  const bool sized = device && device->width() > 0 && device->height() > 0;
  const QRect visible = sized ? crop.intersected(QRect(0, 0, device->width(), device->height())) : crop;
  if (visible.isEmpty()) return;
  const QImage source = rop == NOTSRCCOPY ? Inverted(pattern) : pattern;
  QPainter& p = canvas.Painter();
  ForEachTile(
      area, pattern.size(), 1.0, 1.0, 1.0, tileX, tileY, visible, true,
      [&](const plat::TRect& r) {
        const QRect tile = r.ToQRect();
        const QRect part = tile.intersected(crop);
        if (!part.isEmpty()) p.drawImage(part.topLeft(), source, part.translated(-tile.topLeft()));
      },
      [&](const QRect& grid, const QSize& tile) { return FillWithTexture(p, source, grid, tile, true, nullptr, &crop); });
}

void DrawPattern(plat::Canvas& canvas, QImage pattern, const plat::TRect& area, double stretch,
                 double scaleX, double scaleY, bool tileX, bool tileY, unsigned rop) {
  SqueezeOnePixelTiles(pattern, stretch, scaleX, scaleY, tileX, tileY);
  QPoint shift;
  QImage* target = NeedsDestination(rop) ? TargetImage(canvas, shift) : nullptr;
  if (target) {
    // Exact: tiles into a layer over the area, combined with the pixels below.
    const QRect bounds = area.ToQRect().intersected(target->rect().translated(-shift));
    if (bounds.isEmpty()) return;
    QImage layer(bounds.size(), QImage::Format_RGB32);
    {
      QPainter p(&layer);
      p.translate(-bounds.topLeft());
      ForEachTile(area, pattern.size(), stretch, scaleX, scaleY, tileX, tileY, bounds, false,
                  [&](const plat::TRect& r) { if (!r.IsEmpty()) p.drawImage(r.ToQRect(), pattern); },
                  [&](const QRect& grid, const QSize& tile) { return FillWithTexture(p, pattern, grid, tile, true); });
    }
    const QImage below = target->copy(bounds.translated(shift)).convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < layer.height(); ++y) {
      QRgb* l = reinterpret_cast<QRgb*>(layer.scanLine(y));
      const QRgb* d = reinterpret_cast<const QRgb*>(below.constScanLine(y));
      for (int x = 0; x < layer.width(); ++x) l[x] = 0xFF000000u | ApplyRop(rop, l[x] & kWhite, d[x] & kWhite);
    }
    canvas.Draw(bounds.left(), bounds.top(), layer);
    return;
  }
  if (!canvas.IsActive()) return;
  QImage source = pattern;
  if (rop == NOTSRCCOPY) source = Inverted(pattern);
  else if (NeedsDestination(rop)) source = ComposedOverPaper(pattern, rop);
  // On a raster a tile of the bitmap's own size is a plain copy of it, and
  // so is the same place of a texture of the bitmap: a fill lays its copies
  // at once. Other targets keep their one picture per tile.
  const bool raster = plat::IsUnscaledRaster(canvas.Painter());
  // On such a raster the canvas's clip is the painter's, in its coordinates.
  const QRegion clip = raster && canvas.HasClipRgn() ? canvas.ClipRgn() : QRegion();
  const QRegion* const rasterClip = raster && canvas.HasClipRgn() ? &clip : nullptr;
  ForEachTile(area, pattern.size(), stretch, scaleX, scaleY, tileX, tileY, VisiblePart(canvas), raster,
              [&](const plat::TRect& r) { canvas.StretchDraw(r, source); },
              [&](const QRect& grid, const QSize& tile) {
                return FillWithTexture(canvas.Painter(), source, grid, tile, raster, rasterClip);
              });
}

bool Fill(plat::Canvas& canvas, const QString& file, plat::TRect area, TColor foreground, TColor background,
          double stretch, double scaleX, double scaleY, bool tileX, bool tileY, bool recolour, double topAngle,
          double bottomAngle, const QRegion* clip, unsigned rop) {
  const QImage pattern = LoadPattern(file, recolour, foreground, background);
  if (pattern.isNull()) return false;
  if (pattern.width() == 0 || pattern.height() == 0) return false;

  if (!clip && topAngle == 0.0 && bottomAngle == 0.0 &&
      CopiesOnRaster(canvas, pattern.size(), area, stretch, scaleX, scaleY, tileX, tileY, rop)) {
    DrawCutCopies(canvas, pattern, area, tileX, tileY, rop);
    return true;
  }
  QRegion region = FillRegion(area, topAngle, bottomAngle);
  if (clip) {
    const QRegion both = region.intersected(*clip);
    region = both.isEmpty() ? *clip : both;
  }
  // Only the part the target can show is selected: a region reaching far off
  // the page (a stratum far below it) is not handed to a picture, a
  // metafile or a printer rectangle by rectangle.
  if (const std::optional<QRect> shown = canvas.ShownArea(); shown && !shown->contains(region.boundingRect()))
    region = region.intersected(*shown);
  canvas.SelectClipRgn(region);
  DrawPattern(canvas, pattern, area, stretch, scaleX, scaleY, tileX, tileY, rop);
  canvas.ClearClipRgn();
  return true;
}

} // namespace

bool IsPlainFileName(const QString& name) {
  return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
         !name.contains(QStringLiteral("..")) && !name.contains(QChar(0)) && name != QLatin1String(".");
}

namespace {
QString FindBitmapFileOnDisk(const QString& folder, const QString& name) {
  const QDir dir(folder);
  const QFileInfo exact(dir.filePath(name));
  if (exact.isFile()) return exact.filePath();
  // Names in their stored letter case; the folder may hold another.
  QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
  for (const QString& entry : entries) {
    if (entry.compare(name, Qt::CaseInsensitive) != 0) continue;
    const QFileInfo info(dir.filePath(entry));
    if (info.isFile()) return info.filePath();
  }
  return QString();
}
} // namespace

QString FindBitmapFile(const QString& folder, const QString& name) {
  if (!IsPlainFileName(name)) return QString();
  if (const std::optional<QString> known = TFileLookupScope::FoundFile(folder, name)) return *known;
  const QString path = FindBitmapFileOnDisk(folder, name);
  TFileLookupScope::RememberFoundFile(folder, name, path);
  return path;
}

QString PatternBitmapFile(const QString& folder, const QString& library, int symbol) {
  // Every fill of a paint asks for its symbol's file: each is found once.
  const TFileLookupScope::SymbolKey key{folder, library, symbol};
  if (const std::optional<QString> known = TFileLookupScope::SymbolFile(key)) return *known;
  QString path;
  if (library.isEmpty() || IsPlainFileName(library))
    path = FindBitmapFile(folder, library + QString::number(symbol) + QStringLiteral(".bmp"));
  TFileLookupScope::RememberSymbolFile(key, path);
  return path;
}

bool FillPatternArea(plat::Canvas& canvas, const QString& file, const plat::TRect& area, TColor foreground,
                     TColor background, double stretch, double scaleX, double scaleY, bool tileX, bool tileY,
                     bool recolour, double topAngle, double bottomAngle, unsigned rop) {
  return Fill(canvas, file, area, foreground, background, stretch, scaleX, scaleY, tileX, tileY, recolour,
              topAngle, bottomAngle, nullptr, rop);
}

bool FillPatternAreaEx(plat::Canvas& canvas, const QString& file, const plat::TRect& area, TColor foreground,
                       TColor background, double stretch, double scaleX, double scaleY, bool tileX, bool tileY,
                       bool recolour, double topAngle, double bottomAngle, const QRegion& clip, unsigned rop) {
  return Fill(canvas, file, area, foreground, background, stretch, scaleX, scaleY, tileX, tileY, recolour,
              topAngle, bottomAngle, &clip, rop);
}

int DrawRichTextScaled(plat::Canvas& canvas, const plat::TRect& target, const QByteArray& richText, bool render,
                       int percent) {
  if (percent <= 0) return 0;
  const int pixels = plat::RenderRichText(canvas.Painter(), target.ToQRect(), richText, percent, render);
  if (pixels <= 0) return 0;
  const int dpi = std::max(1, canvas.PixelsPerInchY());
  // Hundredths of an inch at the scaled size, then back to 100 %.
  const double hundredths = double(pixels) * 100.0 / dpi;
  return int(percent == 100 ? hundredths : hundredths / (percent / 100.0));
}

int DrawRichTextScaled(plat::Canvas& canvas, const plat::TRect& target, const QString& richText, bool render,
                       int percent) {
  return DrawRichTextScaled(canvas, target, plat::RichTextBytes(richText), render, percent);
}

void SetPen(plat::Canvas& canvas, TColor color, int width, int style) {
  canvas.Pen().SetColor(color);
  canvas.Pen().SetWidth(width);
  canvas.Pen().SetStyle(style);
}

void SetFontFromLogFont(plat::Canvas& canvas, const LOGFONTA& logFont) { AssignLogFont(canvas.Font(), logFont); }

void DrawRectFrame(plat::Canvas& canvas, int left, int top, int right, int bottom, int lineStyle,
                   TStyledLineTo styledLineTo) {
  canvas.MoveTo(left, top);
  styledLineTo(canvas, right, top, lineStyle);
  styledLineTo(canvas, right, bottom, lineStyle);
  styledLineTo(canvas, left, bottom, lineStyle);
  styledLineTo(canvas, left, top, lineStyle);
}
