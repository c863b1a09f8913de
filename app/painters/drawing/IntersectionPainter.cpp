#include "drawing/IntersectionPainter.h"

#include "Canvas.h"
#include "CanvasHelpers.h"
#include "drawing/FenceView.h"
#include "drawing/StrataPainter.h"
#include "drawing/StyledLines.h"
#include "intersections/IntersectingCrossSectionClass.h"
#include "strata/Numbers.h"
#include "UnscaledRaster.h"

#include <QHash>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTransform>
#include <QRegion>
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

using strata::TruncToInt;

namespace {

// Pen widths of the crossing lines, at least one pixel.
int LineWidth(const TIntersectingCrossSectionClass& x, int width) {
  return std::max(1, TruncToInt(x.LineFactor * width));
}

// Wide solid lines across the columns, drawn once for each width, length
// and colour on a small image and laid where each goes: on a raster (the
// page's, or the images the columns are put together on) the pixels of
// drawing each line, at the cost of one image drawn. Drawing a wide line
// costs far more, and a column mostly covered by later ones still shows
// each of its strata's lines within a sliver of it.
class LineStamps {
public:
  // The line from (x1, y) to (x2, y) as DrawStyledLine draws it with a
  // solid pen of `width`, the canvas left as it leaves it; false (nothing
  // done) where a stamp does not give the same pixels: a line one pixel
  // wide, or a canvas that is not a raster moved by whole pixels at most.
  bool Draw(plat::Canvas& canvas, int x1, int x2, int y, int width, TColor colour) {
    if (width <= 1 || x2 <= x1 || qint64(x2) - x1 > 4096 || canvas.Pen().Mode() != plat::pmCopy) return false;
    const QPaintDevice* device = canvas.Device();
    const QPainter& p = canvas.Painter();
    const QTransform& t = p.deviceTransform();
    if (!device || device->devType() != QInternal::Image || p.paintEngine()->type() != QPaintEngine::Raster ||
        t.type() > QTransform::TxTranslate || t.dx() != std::trunc(t.dx()) || t.dy() != std::trunc(t.dy()) ||
        p.compositionMode() != QPainter::CompositionMode_SourceOver || p.opacity() != 1.0)
      return false;
    const QImage& stamp = Stamp(width, x2 - x1, colour);
    if (stamp.isNull()) return false;
    canvas.Draw(x1 - Margin(width), y - Margin(width), stamp);
    canvas.Pen().SetWidth(width);
    canvas.Pen().SetColor(colour);
    canvas.MoveTo(x2, y);
    return true;
  }

private:
  static int Margin(int width) { return width + 2; }
  const QImage& Stamp(int width, int length, TColor colour) {
    for (const Kept& k : kept_)
      if (k.width == width && k.length == length && k.colour == colour) return k.image;
    const int m = Margin(width);
    QImage image(length + 2 * m + 1, 2 * m + 1, QImage::Format_ARGB32_Premultiplied);
    if (!image.isNull()) {
      image.fill(Qt::transparent);
      plat::Canvas on(&image);
      if (on.IsActive()) DrawStyledLine(on, m, m + length, m, m, width, 0, colour);
      else image = QImage();
    }
    if (kept_.size() >= 8) kept_.erase(kept_.begin());
    kept_.push_back({width, length, colour, image});
    return kept_.back().image;
  }
  struct Kept {
    int width, length;
    TColor colour;
    QImage image;
  };
  std::vector<Kept> kept_;
};

// A line across the column at y: stamped where it can be, else drawn.
void DrawAcross(plat::Canvas& canvas, LineStamps* stamps, const TRect& column, int y, int width, const TVornPen& pen) {
  if (pen.Style == 0 && stamps && stamps->Draw(canvas, column.Left, column.Right, y, width, pen.Color)) return;
  DrawStyledLine(canvas, column.Left, column.Right, y, y, width, pen.Style, pen.Color);
}

// The stratum's band in a column (DrawIntersectedStrata), its lines stamped
// where `stamps` are given.
void DrawColumnStratum(const TIntersectingCrossSectionClass& x, plat::Canvas& canvas, const TRect& column,
                       const StrataStruct& s, int index, const QRegion& limit, bool fills, LineStamps* stamps);

} // namespace

void SetIntersectionDrawingInputs(TFenceView& view, TIntersectingCrossSectionClass& crossings, bool /*printing*/,
                                  float scale) {
  const strata::TStrataGeometry& geo = view.Geo;
  const DataOptions& o = view.Doc.DataOptions;
  crossings.Fence = view.Doc.Template.Fence;
  crossings.OutputFactorX = geo.OutputScaleX;
  crossings.OutputFactorY = geo.OutputScaleY;
  crossings.LineFactor = view.LineScale;
  crossings.WorldExtents = {o.MMXmin, o.MMXmax, o.BottomElevation, o.TopElevation};
  crossings.SX = float(geo.UnitsPerPixelX);
  crossings.SY = float(geo.UnitsPerPixelY);
  crossings.Zoom = float(geo.Zoom);
  crossings.PrintScale = scale;
  crossings.BitmapDirectory = PatternFolder(view);
}

namespace {

// Where one shown column stands: its rectangle as the column's own fill
// paints it (left and top in, right and bottom out), the box its strata can
// reach (the band lines reach one pixel further down, and right unless they
// are one pixel wide), and the box of its frame lines.
struct ColumnPlace {
  bool drawn = false;
  int x0 = 0, left = 0, right = 0, top = 0, bottom = 0;
  QRect paints;  // empty when the column paints no rectangle
  QRect reach;
  QRect outline;
};

ColumnPlace PlaceOf(const TIntersectingCrossSectionClass& x, const SInterSectingXSection& cr, bool thinLines) {
  ColumnPlace c;
  if (!cr.ShowXSection) return c;
  const SFence& fence = x.Fence;
  const TRect& frame = fence.FenceRect;
  c.drawn = true;
  // 1. The column's width and place.
  const int w = TruncToInt(TruncToInt(fence.FBoreholeWidth2 * x.Zoom) * x.OutputFactorX);
  c.x0 = x.FromRealToPixX(cr.XCoord);
  c.left = c.x0 - w / 2;
  c.right = c.left + w;
  // 2. Its top and bottom; a bottom outside the frame (or none) is the
  // frame's bottom.
  c.top = x.FromRealToPixY(cr.TopElevation);
  c.bottom = x.FromRealToPixY(cr.BottomElevation);
  if (c.bottom > frame.Bottom || c.bottom < frame.Top || c.bottom == c.top) c.bottom = frame.Bottom;
  const int l = std::min(c.left, c.right), r = std::max(c.left, c.right);
  const int t = std::min(c.top, c.bottom), b = std::max(c.top, c.bottom);
  if (l < r && t < b) c.paints = QRect(QPoint(l, t), QPoint(r - 1, b - 1));
  c.reach = QRect(QPoint(l, t), QPoint(thinLines ? r - 1 : r, b));
  c.outline = QRect(QPoint(l, t), QPoint(r, b));
  return c;
}

// What of a column can be seen once every later column is drawn: a later
// column paints its rectangle opaque (white inside its frame colour) over
// whatever an earlier one drew there. Only what stays in view is drawn:
// where a section is crossed thousands of times the columns stand on top of
// each other, and each shows a sliver at most.
struct ColumnView {
  QRegion strata;     // the part of the reach its strata show in
  QRegion rectangle;  // the part of its rectangle in view
  // Its frame lines (left, right, top, bottom) in view, or drawn whatever
  // covers them (a thick or broken frame).
  std::array<bool, 4> frame{true, true, true, true};
};

// Without the canvas's plain copy mode (the rectangles would not cover)
// every column is drawn whole. With a frame of one solid pixel, drawn after
// the strata, the rectangle's edges are the frame's: each line from its
// first pixel up to its last one, which it leaves out.
std::vector<ColumnView> ColumnViews(const std::vector<ColumnPlace>& places, bool covering, bool thinFrame) {
  std::vector<ColumnView> views(places.size());
  if (!covering) {
    for (std::size_t i = 0; i < places.size(); ++i) {
      if (!places[i].drawn) continue;
      views[i].strata = QRegion(places[i].reach);
      views[i].rectangle = QRegion(places[i].paints);
    }
    return views;
  }
  // What the later columns paint, as one region per strip of x as wide as
  // the widest column: a column looks only at the strips it stands in.
  int width = 1;
  for (const ColumnPlace& c : places)
    if (c.drawn) width = std::max(width, c.outline.width());
  const auto strip = [width](int v) { return v >= 0 ? v / width : -((-v - 1) / width) - 1; };
  std::unordered_map<int, QRegion> later;
  for (std::size_t i = places.size(); i-- > 0;) {
    const ColumnPlace& c = places[i];
    if (!c.drawn) continue;
    QRegion covered;
    for (int s = strip(c.outline.left()); s <= strip(c.outline.right()); ++s)
      if (const auto it = later.find(s); it != later.end()) covered += it->second.intersected(c.outline);
    ColumnView& v = views[i];
    v.rectangle = QRegion(c.paints).subtracted(covered);
    QRegion hidden = covered;
    if (thinFrame && c.left < c.right && c.top < c.bottom) {
      const QRect lines[4] = {QRect(c.left, c.top, 1, c.bottom - c.top), QRect(c.right, c.top, 1, c.bottom - c.top),
                              QRect(c.left, c.top, c.right - c.left, 1),
                              QRect(c.left, c.bottom, c.right - c.left, 1)};
      for (int k = 0; k < 4; ++k) {
        v.frame[std::size_t(k)] = !QRegion(lines[k]).subtracted(covered).isEmpty();
        hidden += lines[k];
      }
    }
    v.strata = QRegion(c.reach).subtracted(hidden);
    if (!c.paints.isEmpty())
      for (int s = strip(c.paints.left()); s <= strip(c.paints.right()); ++s) {
        const QRect part = c.paints.intersected(QRect(s * width, c.paints.top(), width, c.paints.height()));
        if (!part.isEmpty()) later[s] += part;
      }
  }
  return views;
}

// The column's rectangle as step 3 draws it; of it only `shown` (when given)
// is drawn, nothing with `draw` false (the canvas is left as drawing it
// leaves it).
void PaintColumnRectangle(const TIntersectingCrossSectionClass& x, plat::Canvas& canvas, const ColumnPlace& c,
                          const QRegion* shown = nullptr, bool draw = true) {
  canvas.Pen().SetColor(x.Fence.XSectionLinePen.Color);
  canvas.Pen().SetStyle(plat::psSolidPen);
  canvas.Pen().SetWidth(1);
  canvas.Brush().Style = plat::bsSolid;
  canvas.Brush().Color = clWhite;
  if (!draw) return;
  if (!shown || c.paints.isEmpty() || *shown == QRegion(c.paints)) {
    canvas.Rectangle(c.left, c.top, c.right, c.bottom);
    return;
  }
  if (shown->isEmpty()) return;
  canvas.SelectClipRgn(*shown);
  canvas.Rectangle(c.left, c.top, c.right, c.bottom);
  canvas.ClearClipRgn();
}

// One frame line as step 7 draws it; one out of view leaves the canvas as
// drawing it would (pen width, colour and position).
void PaintFrameLine(plat::Canvas& canvas, bool inView, int x1, int x2, int y1, int y2, int width, int style,
                    TColor color) {
  if (inView) {
    DrawStyledLine(canvas, x1, x2, y1, y2, width, style, color);
    return;
  }
  canvas.Pen().SetWidth(width);
  canvas.Pen().SetColor(color);
  canvas.MoveTo(x2, y2);
}

// Steps 4 and 5: the strata (not the ground surface), then the alteration
// zones, each limited to the column and to `limit`, their lines stamped
// where `stamps` are given.
void PaintColumnStrata(const TIntersectingCrossSectionClass& x, plat::Canvas& canvas, const SInterSectingXSection& cr,
                       const TRect& column, const QRegion& limit, LineStamps* stamps) {
  const QRegion clip = plat::CreateRectRgn(column.Left, column.Top, column.Right, column.Bottom).intersected(limit);
  for (std::size_t k = 0; k < cr.Strata.size(); ++k) {
    if (cr.Strata[k].StrataName == QLatin1String("Ground Surface")) continue;
    canvas.SelectClipRgn(clip);
    DrawColumnStratum(x, canvas, column, cr.Strata[k], int(k), limit, true, stamps);
  }
  for (std::size_t k = 0; k < cr.AlterationZones.size(); ++k) {
    canvas.SelectClipRgn(clip);
    DrawColumnStratum(x, canvas, column, cr.AlterationZones[k], int(k), limit, true, stamps);
  }
  canvas.ClearClipRgn();
}

// The pieces of a column drawn after its rectangle and strata: the four
// frame lines (step 7), then its label and marker in the order steps 9 and
// 10 draw them.
struct ColumnPiece {
  enum Kind : std::uint8_t { Frame, Label, Marker };
  Kind kind = Frame;
  bool inView = true;  // a frame line a later column covers leaves only the canvas's state
  // A frame line from (x1, y1) to (x2, y2); a label's top-left corner at
  // (x1, y1); a marker from (x1, y1) down, x2 pixels tall.
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  const QString* text = nullptr;  // the label's
  QRect box;                      // the pixels it can set lie within
};

// Pieces that set the same pixels: a piece drawn again later by a later
// column (nothing drawn is see-through) need not be drawn the first time.
struct SamePiece {
  const ColumnPiece* piece;
  friend bool operator==(const SamePiece& a, const SamePiece& b) {
    const ColumnPiece &p = *a.piece, &q = *b.piece;
    return p.kind == q.kind && p.x1 == q.x1 && p.y1 == q.y1 && p.x2 == q.x2 && p.y2 == q.y2 &&
           (p.kind != ColumnPiece::Label || *p.text == *q.text);
  }
};
struct SamePieceHash {
  std::size_t operator()(const SamePiece& s) const {
    const ColumnPiece& p = *s.piece;
    std::size_t h = qHashMulti(0, int(p.kind), p.x1, p.y1, p.x2, p.y2);
    return p.kind == ColumnPiece::Label ? qHashMulti(h, *p.text) : h;
  }
};

// How a piece reaches the target: not at all (a later column draws it
// again), straight, or with the columns put together on an image.
enum class Route : std::uint8_t { Skip, Straight, Layer };

// Rectangles met so far, kept as regions in strips of x as wide as the
// widest column, so that a test looks only at the few strips it stands in.
class BoxIndex {
public:
  explicit BoxIndex(int width) : width_(std::max(1, width)) {}
  bool Meets(const QRect& box) const {
    for (int s = strip(box.left()); s <= strip(box.right()); ++s)
      if (const auto it = strips_.find(s); it != strips_.end() && it->second.intersects(box)) return true;
    return false;
  }
  void Add(const QRect& box) {
    for (int s = strip(box.left()); s <= strip(box.right()); ++s)
      strips_[s] += box.intersected(QRect(s * width_, box.top(), width_, box.height()));
  }

private:
  int strip(int v) const { return v >= 0 ? v / width_ : -((-v - 1) / width_) - 1; }
  int width_;
  std::unordered_map<int, QRegion> strips_;
};

// What lines within the box of (x1, y1) and (x2, y2), `width` pixels wide,
// can set: half the width (round ends included) to every side, and a pixel
// more.
QRect LineBox(int x1, int y1, int x2, int y2, int width) {
  const int reach = width / 2 + 2;
  return QRect(QPoint(std::min(x1, x2) - reach, std::min(y1, y2) - reach),
               QPoint(std::max(x1, x2) + reach, std::max(y1, y2) + reach));
}

// The canvas's font for the labels.
void UseLabelFont(const SFence& fence, plat::Canvas& canvas) {
  SetFontFromLogFont(canvas, fence.XSectionFont);
  canvas.Font().Color = fence.XSectionFontColor;
}

// The marker's serif half-width and pen width.
int MarkerSerif(int size) { return TruncToInt(size * 0.2); }
int MarkerPen(const TIntersectingCrossSectionClass& x) { return std::max(1, TruncToInt(2.0 * x.Zoom * x.PrintScale)); }

// Steps 7 to 11 of a column: where its frame lines, label and marker go,
// appended to `pieces`; text sizes measured on `canvas` in the label font
// (kept per text in `sizes`).
void AddColumnPieces(const TIntersectingCrossSectionClass& x, plat::Canvas& canvas, const SInterSectingXSection& cr,
                     const ColumnPlace& c, const ColumnView& view, QHash<QString, QSize>& sizes,
                     std::vector<ColumnPiece>& pieces) {
  const SFence& fence = x.Fence;
  const int width = LineWidth(x, fence.XSectionLinePen.Width);
  const auto frame = [&](int k, int x1, int x2, int y1, int y2) {
    ColumnPiece p;
    p.kind = ColumnPiece::Frame;
    p.inView = view.frame[std::size_t(k)];
    p.x1 = x1, p.y1 = y1, p.x2 = x2, p.y2 = y2;
    p.box = LineBox(x1, y1, x2, y2, width);
    pieces.push_back(p);
  };
  frame(0, c.left, c.left, c.top, c.bottom);
  frame(1, c.right, c.right, c.top, c.bottom);
  frame(2, c.left, c.right, c.top, c.top);
  frame(3, c.left, c.right, c.bottom, c.bottom);

  const std::uint8_t label = fence.XSectionLabelPosition;
  const std::uint8_t marker = fence.XSectionSymbolPosition;
  if (label != 2 && label != 3) return;  // no label, no marker
  // 8. The anchors.
  const int top = std::max(c.top, fence.FenceRect.Top);
  int a = TruncToInt(top - 5.0 * x.Zoom);
  int b = c.bottom;
  const int g = TruncToInt(3.0 * x.Zoom);
  int m = TruncToInt(fence.XSectionSymbolSize * x.Zoom * x.PrintScale);
  if (m < 1) m = 10;
  const auto symbol = [&](int px, int py) {
    ColumnPiece p;
    p.kind = ColumnPiece::Marker;
    p.x1 = px, p.y1 = py, p.x2 = m;
    const int e = MarkerSerif(m);
    p.box = LineBox(px - e, py, px + e, py + m, MarkerPen(x));
    pieces.push_back(p);
  };
  auto found = sizes.constFind(cr.IntXSection);
  if (found == sizes.cend())
    found = sizes.insert(cr.IntXSection, QSize(canvas.TextWidth(cr.IntXSection), canvas.TextHeight(cr.IntXSection)));
  const QSize text = *found;
  const auto name = [&](int tx, int ty) {
    ColumnPiece p;
    p.kind = ColumnPiece::Label;
    p.x1 = tx, p.y1 = ty;
    p.text = &cr.IntXSection;
    const int h = std::max(1, text.height());
    if (canvas.Font().Escapement == 0) {
      // Room for glyphs reaching past their cell (italics).
      p.box = QRect(tx, ty, std::max(1, text.width()), h).adjusted(-h / 2 - 2, -2, h / 2 + 2, 2);
    } else {
      // Turned about its corner.
      const int reach = std::abs(text.width()) + 2 * h;
      p.box = QRect(tx - reach, ty - reach, 2 * reach + 1, 2 * reach + 1);
    }
    pieces.push_back(p);
  };
  const int hw = TruncToInt(text.width() * 0.5);
  if (label == 2) {
    // 9. Above the column, the marker above the label or below the column.
    if (marker == 2) {
      symbol(c.x0, a - g - m);
      a = a - g - m;
    } else if (marker == 3) {
      symbol(c.x0, b + g);
    }
    name(c.x0 - hw, a - TruncToInt(text.height() * 1.2));
  } else {
    // 10. Below the column, the marker above the column or below the label.
    const int ty = b + TruncToInt(text.height() * 0.4);
    name(c.x0 - hw, ty);
    b = ty + text.height();
    if (marker == 2)
      symbol(c.x0, a - g - m);
    else if (marker == 3)
      symbol(c.x0, b + g);
  }
}

// One piece on the canvas; with `draw` false the canvas is only left as
// drawing it would leave it (pen, brush, font and position).
void PaintPiece(const TIntersectingCrossSectionClass& x, plat::Canvas& canvas, const ColumnPiece& p, bool draw) {
  const SFence& fence = x.Fence;
  switch (p.kind) {
  case ColumnPiece::Frame: {
    const TVornPen& pen = fence.XSectionLinePen;
    PaintFrameLine(canvas, draw && p.inView, p.x1, p.x2, p.y1, p.y2, LineWidth(x, pen.Width), pen.Style, pen.Color);
    return;
  }
  case ColumnPiece::Label: {
    const int brushStyle = canvas.Brush().Style;
    canvas.Brush().Style = plat::bsClear;
    canvas.SetTextAlign(plat::TA_LEFT | plat::TA_TOP);
    UseLabelFont(fence, canvas);
    if (draw)
      canvas.TextOut(p.x1, p.y1, *p.text);
    else
      canvas.MoveTo(p.x1 + canvas.TextWidth(*p.text), p.y1);
    canvas.Brush().Style = brushStyle;
    return;
  }
  case ColumnPiece::Marker:
    if (draw) {
      DrawXSectionSymbol(x, canvas, p.x1, p.y1, p.x2);
    } else {
      canvas.Pen().SetColor(fence.XSectionSymbolColor);
      canvas.Pen().SetStyle(plat::psSolidPen);
      canvas.Pen().SetWidth(MarkerPen(x));
      canvas.MoveTo(p.x1 + MarkerSerif(p.x2), p.y1 + p.x2);
    }
    return;
  }
}

// The column's rectangle and strata (steps 3 to 6) where they stay in view,
// within `within` (the whole page when not given).
void PaintColumnBody(const TIntersectingCrossSectionClass& x, plat::Canvas& canvas, const SInterSectingXSection& cr,
                     const ColumnPlace& c, const ColumnView& view, LineStamps* stamps, const QRect* within = nullptr) {
  const TRect column{c.left, c.top, c.right, c.bottom};
  if (!within) {
    PaintColumnRectangle(x, canvas, c, &view.rectangle);
    if (!view.strata.isEmpty()) PaintColumnStrata(x, canvas, cr, column, view.strata, stamps);
    canvas.ClearClipRgn();
    return;
  }
  const QRegion rectangle = view.rectangle.intersected(*within);
  PaintColumnRectangle(x, canvas, c, &rectangle);
  const QRegion strata = view.strata.intersected(*within);
  if (!strata.isEmpty()) PaintColumnStrata(x, canvas, cr, column, strata, stamps);
  canvas.ClearClipRgn();
}

// Columns put together on images of the target's pixels, each drawn on the
// target as one image: on a picture, a metafile or a printer the columns'
// rectangles, strata and frames, and the labels and markers that later
// columns draw over, cost a few images instead of a picture for every
// crossing. The images' pixels are those the columns would set drawn
// straight onto a raster; what no column sets stays see-through. They are
// strips of the target's pixels where the columns stand, each at most
// kLayerPixels.
class ColumnLayer {
public:
  static constexpr qint64 kLayerPixels = qint64(1) << 22;
  // Columns closer than this share a strip.
  static constexpr int kGap = 32;

  // The strips over `boxes` (what the layer holds, in the target's pixels).
  explicit ColumnLayer(std::vector<QRect> boxes) {
    std::sort(boxes.begin(), boxes.end(), [](const QRect& a, const QRect& b) { return a.left() < b.left(); });
    QRect run;
    const auto close = [this, &run] {
      if (run.isEmpty()) return;
      // Too tall for an image: drawn straight, within the run.
      const qint64 height = run.height();
      if (height > kLayerPixels) {
        strips_.push_back({run, false});
        return;
      }
      const int width = int(std::max<qint64>(1, kLayerPixels / height));
      for (qint64 left = run.left(); left <= run.right(); left += width)
        strips_.push_back(
            {QRect(int(left), run.top(), int(std::min<qint64>(width, qint64(run.right()) + 1 - left)), run.height()),
             true});
    };
    for (const QRect& box : boxes) {
      if (box.isEmpty()) continue;
      if (!run.isEmpty() && qint64(box.left()) <= qint64(run.right()) + kGap) {
        run |= box;
        continue;
      }
      close();
      run = box;
    }
    close();
  }

  // Draws every strip; `paint(canvas, strip)` draws what lies within the
  // strip on the canvas. A strip whose image cannot be made is drawn
  // straight on the target, within the strip.
  template <class Paint> void Draw(plat::Canvas& target, const Paint& paint) const {
    for (const auto& [strip, image] : strips_) {
      QImage layer = image ? QImage(strip.size(), QImage::Format_ARGB32_Premultiplied) : QImage();
      if (layer.isNull()) {
        paint(target, strip);
        continue;
      }
      layer.fill(Qt::transparent);
      {
        plat::Canvas canvas(&layer);
        if (!canvas.IsActive()) {
          paint(target, strip);
          continue;
        }
        canvas.Painter().translate(-strip.left(), -strip.top());
        canvas.SetFont(target.Font());  // texts drawn as on the target
        paint(canvas, strip);
      }
      target.ClearClipRgn();
      target.Draw(strip.left(), strip.top(), layer);
    }
  }

private:
  std::vector<std::pair<QRect, bool>> strips_;  // each with whether it is made as an image
};

} // namespace

void PlotIntersectingCrossSections(const TIntersectingCrossSectionClass& x, plat::Canvas& canvas,
                                   TColumnDrawing drawing) {
  const SFence& fence = x.Fence;
  const bool thinLines = LineWidth(x, fence.XSectionLinePen.Width) == 1;
  std::vector<ColumnPlace> places;
  places.reserve(x.Crossings.size());
  for (const SInterSectingXSection& cr : x.Crossings) places.push_back(PlaceOf(x, cr, thinLines));
  // Later columns cover earlier ones only where rectangles are painted as
  // they are (the canvas's plain copy mode); otherwise every column is
  // drawn whole.
  const bool covering = drawing == TColumnDrawing::InView && canvas.Pen().Mode() == plat::pmCopy;
  // A plain raster takes the columns straight; other targets get them put
  // together on images of their pixels (ColumnLayer).
  const bool raster = plat::IsUnscaledRaster(canvas.Painter());
  const bool layered = covering && !raster;
  // A frame line of one solid pixel covers its pixels where the columns are
  // drawn on pixels as they are (a raster or the layer's images).
  const std::vector<ColumnView> views =
      ColumnViews(places, covering, covering && thinLines && fence.XSectionLinePen.Style == 0);

  // Each column's frame lines, label and marker; the labels measured in
  // their font, which the canvas has once they are drawn.
  const bool labels = (fence.XSectionLabelPosition == 2 || fence.XSectionLabelPosition == 3) &&
                      std::any_of(places.begin(), places.end(), [](const ColumnPlace& c) { return c.drawn; });
  if (labels) UseLabelFont(fence, canvas);
  std::vector<ColumnPiece> pieces;
  std::vector<std::size_t> first(places.size() + 1, 0);
  {
    QHash<QString, QSize> sizes;
    pieces.reserve(places.size() * (labels ? 6 : 4));
    for (std::size_t i = 0; i < places.size(); ++i) {
      first[i] = pieces.size();
      if (places[i].drawn) AddColumnPieces(x, canvas, x.Crossings[i], places[i], views[i], sizes, pieces);
    }
    first[places.size()] = pieces.size();
  }

  // How each piece is drawn, from the last column back: not at all when a
  // later column draws the same piece again (columns many to a pixel share
  // their frames, labels and markers); where the columns are put together
  // on images, a frame line, and a label or marker that a later column
  // draws over, with the column's rectangle and strata on them, any other
  // label or marker straight on the target after them (texts stay texts).
  std::vector<Route> routes(pieces.size(), Route::Straight);
  LineStamps stamps;
  const int width = LineWidth(x, fence.XSectionLinePen.Width);
  // All that a column's rectangle, strata and frame can set.
  const auto bodyBox = [width](const ColumnPlace& c) {
    return LineBox(c.outline.left(), c.outline.top(), c.outline.right(), c.outline.bottom(), width);
  };
  std::vector<QRect> layerBoxes;
  if (covering) {
    int widest = 1;
    for (const ColumnPlace& c : places)
      if (c.drawn) widest = std::max(widest, bodyBox(c).width());
    BoxIndex laterLayer(widest);
    std::unordered_set<SamePiece, SamePieceHash> later;
    later.reserve(pieces.size());
    for (std::size_t i = places.size(); i-- > 0;) {
      if (!places[i].drawn) continue;
      for (std::size_t k = first[i + 1]; k-- > first[i];) {
        const ColumnPiece& p = pieces[k];
        if (p.kind == ColumnPiece::Frame && !p.inView) continue;  // drawn by no one
        if (!later.insert(SamePiece{&p}).second) {
          routes[k] = Route::Skip;
          continue;
        }
        if (!layered) continue;
        if (p.kind == ColumnPiece::Frame || laterLayer.Meets(p.box)) {
          routes[k] = Route::Layer;
          laterLayer.Add(p.box);
          layerBoxes.push_back(p.box);
        }
      }
      laterLayer.Add(bodyBox(places[i]));
      if (layered) layerBoxes.push_back(bodyBox(places[i]));
    }
  }

  if (!layered) {
    // Straight on the target, column by column.
    for (std::size_t i = 0; i < places.size(); ++i) {
      if (!places[i].drawn) continue;
      PaintColumnBody(x, canvas, x.Crossings[i], places[i], views[i], covering ? &stamps : nullptr);
      for (std::size_t k = first[i]; k < first[i + 1]; ++k)
        if (routes[k] != Route::Skip) PaintPiece(x, canvas, pieces[k], true);
    }
    return;
  }

  // The layer: the columns' rectangles, strata and frames, and the labels
  // and markers that later columns draw over, in their order.
  if (const std::optional<QRect> shown = canvas.ShownArea())
    for (QRect& box : layerBoxes) box &= *shown;
  ColumnLayer(std::move(layerBoxes)).Draw(canvas, [&](plat::Canvas& on, const QRect& strip) {
    const QRegion within(strip);
    for (std::size_t i = 0; i < places.size(); ++i) {
      if (!places[i].drawn || !bodyBox(places[i]).intersects(strip)) continue;
      PaintColumnBody(x, on, x.Crossings[i], places[i], views[i], &stamps, &strip);
      for (std::size_t k = first[i]; k < first[i + 1]; ++k) {
        if (routes[k] != Route::Layer || !pieces[k].box.intersects(strip)) continue;
        on.SelectClipRgn(within);
        PaintPiece(x, on, pieces[k], true);
        on.ClearClipRgn();
      }
    }
  });
  // The labels and markers no later column draws over, in their order.
  std::size_t last = places.size();
  for (std::size_t i = 0; i < places.size(); ++i) {
    if (!places[i].drawn) continue;
    last = i;
    for (std::size_t k = first[i]; k < first[i + 1]; ++k)
      if (routes[k] == Route::Straight && pieces[k].kind != ColumnPiece::Frame) PaintPiece(x, canvas, pieces[k], true);
  }
  // The canvas left as drawing the last column on it would leave it.
  if (last == places.size()) return;
  PaintColumnRectangle(x, canvas, places[last], &views[last].rectangle, false);
  canvas.ClearClipRgn();
  for (std::size_t k = first[last]; k < first[last + 1]; ++k) PaintPiece(x, canvas, pieces[k], false);
}

void DrawXSectionSymbol(const TIntersectingCrossSectionClass& x, plat::Canvas& canvas, int px, int py, int size) {
  const int e = TruncToInt(size * 0.2);
  canvas.Pen().SetColor(x.Fence.XSectionSymbolColor);
  canvas.Pen().SetStyle(plat::psSolidPen);
  // Two screen pixels at the page's zoom, scaled to the paper as the marker is.
  canvas.Pen().SetWidth(std::max(1, TruncToInt(2.0 * x.Zoom * x.PrintScale)));
  canvas.MoveTo(px, py);
  canvas.LineTo(px, py + size);
  canvas.MoveTo(px - e, py);
  canvas.LineTo(px + e, py);
  canvas.MoveTo(px - e, py + size);
  canvas.LineTo(px + e, py + size);
}

void DrawIntersectedStrata(const TIntersectingCrossSectionClass& x, plat::Canvas& canvas, const TRect& column,
                           const StrataStruct& s, int index, const QRegion& limit, bool fills) {
  DrawColumnStratum(x, canvas, column, s, index, limit, fills, nullptr);
}

namespace {

void DrawColumnStratum(const TIntersectingCrossSectionClass& x, plat::Canvas& canvas, const TRect& column,
                       const StrataStruct& s, int index, const QRegion& limit, bool fills, LineStamps* stamps) {
  // 1-3. The stratum's band, limited to the column where its slots are set;
  // the first stratum reaches the column's top.
  int y1 = x.FromRealToPixY(s.TopPoint1.Y);
  int y2 = x.FromRealToPixY(s.BottomPoint1.Y);
  if (s.TopPoint1.Found) y1 = std::clamp(y1, std::min(column.Top, column.Bottom), std::max(column.Top, column.Bottom));
  if (s.BottomPoint1.Found)
    y2 = std::clamp(y2, std::min(column.Top, column.Bottom), std::max(column.Top, column.Bottom));
  if (index == 0 && y1 > column.Top) y1 = column.Top;

  // Nothing of a stratum shows outside the rows of its band and its lines:
  // where `limit` keeps only a few rows of a column (most of it covered by
  // later columns), the other strata are left at once.
  const QRect rows = limit.boundingRect();
  const auto inRows = [&rows](int ya, int yb, int spread) {
    return std::max(ya, yb) + spread >= rows.top() && std::min(ya, yb) - spread <= rows.bottom();
  };

  // 6. By kind.
  if (s.StrataType == StrataStruct::Fault) {
    // One line inside the column (the caller's clip).
    const int width = std::max(1, TruncToInt(3 * x.LineFactor));
    if (!fills || !inRows(y1, y1, width)) return;
    DrawAcross(canvas, stamps, column, y1, width, x.Fence.XSectionLinePen);
    return;
  }
  unsigned rop = SRCCOPY;
  if (s.StrataType == StrataStruct::AlterationZone) {
    if (!s.TopPoint1.Found || !s.TopPoint2.Found) return;
    y1 = x.FromRealToPixY(std::max(s.TopPoint1.Y, s.TopPoint2.Y));
    y2 = x.FromRealToPixY(std::min(s.TopPoint1.Y, s.TopPoint2.Y));
    rop = SRCAND;
  }
  const TVornPen& pen = x.Fence.XSectionLinePen;
  const int width = LineWidth(x, pen.Width);
  if (!inRows(y1, y2, width)) return;
  // 4. The pattern bitmap (matched without regard to case on disk, found
  // once a paint); a stratum whose bitmap is missing leaves its band empty.
  const QString file = PatternBitmapFile(x.BitmapDirectory, s.Library, s.Pattern);
  if (file.isEmpty()) return;
  // 5. The pattern scale.
  double stretch = s.StretchFactor;
  if (!(stretch > 0.0 && stretch <= 100.0)) stretch = 1.0;
  // 7. The fill, within the column and the section area, scaled as the
  // section's own strata are. The fill covers the band within that clip,
  // or the whole clip when the band lies outside it; of that only the part
  // within `limit` is drawn.
  const plat::TRect band{column.Left, std::min(y1, y2), column.Right, std::max(y1, y2)};
  if (fills) {
    const TRect& frame = x.Fence.FenceRect;
    const QRegion clip = plat::CreateRectRgn(frame.Left, frame.Top, frame.Right, frame.Bottom)
                             .intersected(plat::CreateRectRgn(column.Left, column.Top, column.Right, column.Bottom));
    const QRegion meets = plat::CreateRectRgnIndirect(band).intersected(clip);
    const QRegion shown = (meets.isEmpty() ? clip : meets).intersected(limit);
    if (!shown.isEmpty())
      FillPatternAreaEx(canvas, file, band, s.Color1, s.Color2, stretch, x.OutputFactorX * x.Zoom,
                        x.OutputFactorY * x.Zoom, true, true, true, 0.0, 0.0, shown, rop);
  }
  // 8. The band's top and bottom lines, inside the column.
  const QRegion lines =
      plat::CreateRectRgn(column.Left, column.Top, column.Right + 1, column.Bottom + 1).intersected(limit);
  if (lines.isEmpty()) return;
  canvas.SelectClipRgn(lines);
  DrawAcross(canvas, stamps, column, y1, width, pen);
  DrawAcross(canvas, stamps, column, y2, width, pen);
}

} // namespace
