#include "drawing/IntersectionPainter.h"

#include "Canvas.h"
#include "CanvasHelpers.h"
#include "drawing/FenceView.h"
#include "drawing/StrataPainter.h"
#include "drawing/StyledLines.h"
#include "intersections/IntersectingCrossSectionClass.h"
#include "strata/Numbers.h"

#include <QFileInfo>
#include <algorithm>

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

void PlotIntersectingCrossSections(const TIntersectingCrossSectionClass& x, plat::Canvas& canvas) {
  const SFence& fence = x.Fence;
  const TRect& frame = fence.FenceRect;
  for (const SInterSectingXSection& cr : x.Crossings) {
    if (!cr.ShowXSection) continue;
    // 1. The column's width and place.
    const int w = TruncToInt(TruncToInt(fence.FBoreholeWidth2 * x.Zoom) * x.OutputFactorX);
    const int x0 = x.FromRealToPixX(cr.XCoord);
    const int left = x0 - w / 2;
    const int right = left + w;
    // 2. Its top and bottom; a bottom outside the frame (or none) is the
    // frame's bottom.
    int top = x.FromRealToPixY(cr.TopElevation);
    int bottom = x.FromRealToPixY(cr.BottomElevation);
    if (bottom > frame.Bottom || bottom < frame.Top || bottom == top) bottom = frame.Bottom;
    const TRect column{left, top, right, bottom};

    // 3. The column on the page's background, then drawing limited to it.
    canvas.Pen().SetColor(fence.XSectionLinePen.Color);
    canvas.Pen().SetStyle(plat::psSolidPen);
    canvas.Pen().SetWidth(1);
    canvas.Brush().Style = plat::bsSolid;
    canvas.Brush().Color = clWhite;
    canvas.Rectangle(left, top, right, bottom);
    const QRegion clip = plat::CreateRectRgn(left, top, right, bottom);
    // 4, 5. The strata (not the ground surface), then the alteration zones.
    for (std::size_t k = 0; k < cr.Strata.size(); ++k) {
      if (cr.Strata[k].StrataName == QLatin1String("Ground Surface")) continue;
      canvas.SelectClipRgn(clip);
      DrawIntersectedStrata(x, canvas, column, cr.Strata[k], int(k));
    }
    for (std::size_t k = 0; k < cr.AlterationZones.size(); ++k) {
      canvas.SelectClipRgn(clip);
      DrawIntersectedStrata(x, canvas, column, cr.AlterationZones[k], int(k));
    }
    // 6. No more clipping.
    canvas.ClearClipRgn();

    // 7. The frame.
    const TVornPen& pen = fence.XSectionLinePen;
    const int width = LineWidth(x, pen.Width);
    DrawStyledLine(canvas, left, left, top, bottom, width, pen.Style, pen.Color);
    DrawStyledLine(canvas, right, right, top, bottom, width, pen.Style, pen.Color);
    DrawStyledLine(canvas, left, right, top, top, width, pen.Style, pen.Color);
    DrawStyledLine(canvas, left, right, bottom, bottom, width, pen.Style, pen.Color);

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
                           const StrataStruct& s, int index) {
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
    const TVornPen& pen = x.Fence.XSectionLinePen;
    DrawStyledLine(canvas, column.Left, column.Right, y1, y1, std::max(1, TruncToInt(3 * x.LineFactor)), pen.Style,
                   pen.Color);
    return;
  }
  // 4. The pattern bitmap (matched without regard to case on disk); a
  // stratum whose bitmap is missing leaves its band empty.
  const QString file = PatternBitmapFile(x.BitmapDirectory, s.Library, s.Pattern);
  if (file.isEmpty() || !QFileInfo(file).isFile()) return;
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
  // section's own strata are.
  const TRect& frame = x.Fence.FenceRect;
  const QRegion clip = plat::CreateRectRgn(frame.Left, frame.Top, frame.Right, frame.Bottom)
                           .intersected(plat::CreateRectRgn(column.Left, column.Top, column.Right, column.Bottom));
  const plat::TRect band{column.Left, std::min(y1, y2), column.Right, std::max(y1, y2)};
  FillPatternAreaEx(canvas, file, band, s.Color1, s.Color2, stretch, x.OutputFactorX * x.Zoom,
                    x.OutputFactorY * x.Zoom, true, true, true, 0.0, 0.0, clip, rop);
  // 8. The band's top and bottom lines, inside the column.
  canvas.SelectClipRgn(plat::CreateRectRgn(column.Left, column.Top, column.Right + 1, column.Bottom + 1));
  DrawBandLine(x, canvas, column, y1);
  DrawBandLine(x, canvas, column, y2);
}
