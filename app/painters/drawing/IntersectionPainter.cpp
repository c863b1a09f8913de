#include "drawing/IntersectionPainter.h"

#include "Canvas.h"
#include "CanvasHelpers.h"
#include "drawing/FenceView.h"
#include "drawing/StrataPainter.h"
#include "drawing/StyledLines.h"
#include "intersections/IntersectingCrossSectionClass.h"
#include "strata/Numbers.h"
#include "UnscaledRaster.h"

#include <QImage>
#include <QPaintDevice>
#include <QRegion>
#include <algorithm>
#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

using strata::TruncToInt;

namespace {

// Pen widths of the crossing lines, at least one pixel.
int LineWidth(const TIntersectingCrossSectionClass& x, int width) {
  return std::max(1, TruncToInt(x.LineFactor * width));
}

void DrawBandLine(const TIntersectingCrossSectionClass& x, plat::Canvas& canvas, const TRect& column, int y) {
  const TVornPen& pen = x.Fence.XSectionLinePen;
  DrawStyledLine(canvas, column.Left, column.Right, y, y, LineWidth(x, pen.Width), pen.Style, pen.Color);
}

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
// is drawn.
void PaintColumnRectangle(const TIntersectingCrossSectionClass& x, plat::Canvas& canvas, const ColumnPlace& c,
                          const QRegion* shown = nullptr) {
  canvas.Pen().SetColor(x.Fence.XSectionLinePen.Color);
  canvas.Pen().SetStyle(plat::psSolidPen);
  canvas.Pen().SetWidth(1);
  canvas.Brush().Style = plat::bsSolid;
  canvas.Brush().Color = clWhite;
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
// zones, each limited to the column and to `limit`; with `fills` false only
// the band lines are drawn.
void PaintColumnStrata(const TIntersectingCrossSectionClass& x, plat::Canvas& canvas, const SInterSectingXSection& cr,
                       const TRect& column, const QRegion& limit, bool fills) {
  const QRegion clip = plat::CreateRectRgn(column.Left, column.Top, column.Right, column.Bottom).intersected(limit);
  for (std::size_t k = 0; k < cr.Strata.size(); ++k) {
    if (cr.Strata[k].StrataName == QLatin1String("Ground Surface")) continue;
    canvas.SelectClipRgn(clip);
    DrawIntersectedStrata(x, canvas, column, cr.Strata[k], int(k), limit, fills);
  }
  for (std::size_t k = 0; k < cr.AlterationZones.size(); ++k) {
    canvas.SelectClipRgn(clip);
    DrawIntersectedStrata(x, canvas, column, cr.AlterationZones[k], int(k), limit, fills);
  }
  canvas.ClearClipRgn();
}

// An image of the page's pixels on which the columns of a picture, a
// metafile or a printer are put together before they are drawn: each column
// there is one image instead of one per pattern tile of every band. The
// part of the page it holds is painted as the target would paint it.
class ColumnScratch {
public:
  // The scratch for columns within `bounds` (the target's pixels); null
  // image when they lie off the page or are too many pixels.
  explicit ColumnScratch(const QRect& bounds) {
    constexpr qint64 kMostPixels = qint64(1) << 26;
    if (bounds.isEmpty() || bounds.left() < 0 || bounds.top() < 0) return;
    const QSize size(bounds.right() + 1, bounds.bottom() + 1);
    if (qint64(size.width()) * size.height() > kMostPixels) return;
    image_ = QImage(size, QImage::Format_RGB32);
    if (image_.isNull()) return;
    canvas_ = std::make_unique<plat::Canvas>(&image_);
    if (!canvas_->IsActive()) {
      canvas_.reset();
      image_ = QImage();
    }
  }
  bool Usable() const { return canvas_ != nullptr; }
  // The column's strata within `visible` (a part of its rectangle) put
  // together on the scratch and drawn on `target` as one image.
  void Draw(const TIntersectingCrossSectionClass& x, plat::Canvas& target, const SInterSectingXSection& cr,
            const ColumnPlace& c, const TRect& column, const QRegion& visible) {
    const QRect part = visible.boundingRect();
    if (part.isEmpty()) return;
    canvas_->ClearClipRgn();
    canvas_->Pen().SetMode(plat::pmCopy);
    const QRegion within(part);
    PaintColumnRectangle(x, *canvas_, c, &within);
    PaintColumnStrata(x, *canvas_, cr, column, visible, true);
    target.ClearClipRgn();
    target.Draw(part.left(), part.top(), image_.copy(part));
  }

private:
  QImage image_;
  std::unique_ptr<plat::Canvas> canvas_;
};

} // namespace

void PlotIntersectingCrossSections(const TIntersectingCrossSectionClass& x, plat::Canvas& canvas,
                                   TColumnDrawing drawing) {
  const SFence& fence = x.Fence;
  const TRect& frame = fence.FenceRect;
  const bool thinLines = LineWidth(x, fence.XSectionLinePen.Width) == 1;
  std::vector<ColumnPlace> places;
  places.reserve(x.Crossings.size());
  for (const SInterSectingXSection& cr : x.Crossings) places.push_back(PlaceOf(x, cr, thinLines));
  const bool copying = drawing == TColumnDrawing::InView && canvas.Pen().Mode() == plat::pmCopy;
  // A frame line of one pixel covers its pixels where pixels are drawn as
  // they are (a raster, or the page's recorded picture played back as it
  // was recorded); a metafile or a printer may draw it thinner.
  const QPaintDevice* device = canvas.Device();
  const bool pixelTarget = plat::IsUnscaledRaster(canvas.Painter()) || (device && device->devType() == QInternal::Picture);
  const std::vector<ColumnView> views =
      ColumnViews(places, copying, copying && pixelTarget && thinLines && fence.XSectionLinePen.Style == 0);

  // On a picture, a metafile or a printer each column's strata are put
  // together as one image (a plain raster takes them straight).
  std::unique_ptr<ColumnScratch> scratch;
  if (drawing == TColumnDrawing::InView && !plat::IsUnscaledRaster(canvas.Painter())) {
    QRect bounds;
    for (std::size_t i = 0; i < places.size(); ++i)
      if (places[i].drawn && !places[i].paints.isEmpty())
        bounds |= views[i].strata.intersected(places[i].paints).boundingRect();
    scratch = std::make_unique<ColumnScratch>(bounds);
  }

  for (std::size_t i = 0; i < x.Crossings.size(); ++i) {
    const SInterSectingXSection& cr = x.Crossings[i];
    const ColumnPlace& c = places[i];
    if (!c.drawn) continue;
    const int left = c.left, right = c.right;
    int top = c.top;
    const int bottom = c.bottom;
    const int x0 = c.x0;
    const TRect column{left, top, right, bottom};

    const ColumnView& view = views[i];
    // 3. The column on the page's background, then drawing limited to it.
    PaintColumnRectangle(x, canvas, c, &view.rectangle);
    // 4, 5. The strata and the alteration zones, where they can be seen.
    if (!view.strata.isEmpty()) {
      const QRegion inside = c.paints.isEmpty() ? QRegion() : view.strata.intersected(c.paints);
      if (scratch && scratch->Usable() && !inside.isEmpty()) {
        scratch->Draw(x, canvas, cr, c, column, inside);
        // The band lines reaching past the rectangle's right and bottom edge.
        const QRegion edge = view.strata.subtracted(inside);
        if (!edge.isEmpty()) PaintColumnStrata(x, canvas, cr, column, edge, false);
      } else {
        PaintColumnStrata(x, canvas, cr, column, view.strata, true);
      }
    }
    // 6. No more clipping.
    canvas.ClearClipRgn();
    // 7. The frame.
    const TVornPen& pen = fence.XSectionLinePen;
    const int width = LineWidth(x, pen.Width);
    PaintFrameLine(canvas, view.frame[0], left, left, top, bottom, width, pen.Style, pen.Color);
    PaintFrameLine(canvas, view.frame[1], right, right, top, bottom, width, pen.Style, pen.Color);
    PaintFrameLine(canvas, view.frame[2], left, right, top, top, width, pen.Style, pen.Color);
    PaintFrameLine(canvas, view.frame[3], left, right, bottom, bottom, width, pen.Style, pen.Color);

    // 8. Label and marker anchors.
    if (top < frame.Top) top = frame.Top;
    int a = TruncToInt(top - 5.0 * x.Zoom);
    int b = bottom;
    const int g = TruncToInt(3.0 * x.Zoom);
    int m = TruncToInt(fence.XSectionSymbolSize * x.Zoom * x.PrintScale);
    if (m < 1) m = 10;
    const std::uint8_t label = fence.XSectionLabelPosition;
    const std::uint8_t marker = fence.XSectionSymbolPosition;
    if (label != 2 && label != 3) continue;  // no label, no marker

    const int brushStyle = canvas.Brush().Style;
    canvas.Brush().Style = plat::bsClear;
    canvas.SetTextAlign(plat::TA_LEFT | plat::TA_TOP);
    const auto useFont = [&] {
      SetFontFromLogFont(canvas, fence.XSectionFont);
      canvas.Font().Color = fence.XSectionFontColor;
    };
    if (label == 2) {
      // 9. Above the column, the marker above the label or below the column.
      if (marker == 2) {
        DrawXSectionSymbol(x, canvas, x0, a - g - m, m);
        a = a - g - m;
      } else if (marker == 3) {
        DrawXSectionSymbol(x, canvas, x0, b + g, m);
      }
      useFont();
      const int hw = TruncToInt(canvas.TextWidth(cr.IntXSection) * 0.5);
      const int h = TruncToInt(canvas.TextHeight(cr.IntXSection) * 1.2);
      canvas.TextOut(x0 - hw, a - h, cr.IntXSection);
    } else {
      // 10. Below the column, the marker above the column or below the label.
      useFont();
      const int hw = TruncToInt(canvas.TextWidth(cr.IntXSection) * 0.5);
      const int th = canvas.TextHeight(cr.IntXSection);
      const int ty = b + TruncToInt(th * 0.4);
      canvas.TextOut(x0 - hw, ty, cr.IntXSection);
      b = ty + th;
      if (marker == 2)
        DrawXSectionSymbol(x, canvas, x0, a - g - m, m);
      else if (marker == 3)
        DrawXSectionSymbol(x, canvas, x0, b + g, m);
    }
    canvas.Brush().Style = brushStyle;
  }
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
  // 1-3. The stratum's band, limited to the column where its slots are set;
  // the first stratum reaches the column's top.
  int y1 = x.FromRealToPixY(s.TopPoint1.Y);
  int y2 = x.FromRealToPixY(s.BottomPoint1.Y);
  if (s.TopPoint1.Found) y1 = std::clamp(y1, std::min(column.Top, column.Bottom), std::max(column.Top, column.Bottom));
  if (s.BottomPoint1.Found)
    y2 = std::clamp(y2, std::min(column.Top, column.Bottom), std::max(column.Top, column.Bottom));
  if (index == 0 && y1 > column.Top) y1 = column.Top;

  // 6. By kind.
  if (s.StrataType == StrataStruct::Fault) {
    // One line inside the column (the caller's clip).
    if (!fills) return;
    const TVornPen& pen = x.Fence.XSectionLinePen;
    DrawStyledLine(canvas, column.Left, column.Right, y1, y1, std::max(1, TruncToInt(3 * x.LineFactor)), pen.Style,
                   pen.Color);
    return;
  }
  // 4. The pattern bitmap (matched without regard to case on disk, found
  // once a paint); a stratum whose bitmap is missing leaves its band empty.
  const QString file = PatternBitmapFile(x.BitmapDirectory, s.Library, s.Pattern);
  if (file.isEmpty()) return;
  unsigned rop = SRCCOPY;
  if (s.StrataType == StrataStruct::AlterationZone) {
    if (!s.TopPoint1.Found || !s.TopPoint2.Found) return;
    y1 = x.FromRealToPixY(std::max(s.TopPoint1.Y, s.TopPoint2.Y));
    y2 = x.FromRealToPixY(std::min(s.TopPoint1.Y, s.TopPoint2.Y));
    rop = SRCAND;
  }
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
  DrawBandLine(x, canvas, column, y1);
  DrawBandLine(x, canvas, column, y2);
}
