// Lithology, sample, bar and border columns.
#include "columns/ColumnLithology.h"

#include "CanvasHelpers.h"
#include "drawing/FenceView.h"
#include "drawing/StyledLines.h"
#include "columns/ColumnPaintUtil.h"

#include <cmath>
#include <numbers>

using columns::Trunc;

namespace {

// Angles within 0.1 degree of level count as exactly 0, so ContactEnds takes its early return and
// the pattern edges get a plain 0. An angle of -0.05 becomes 0, while 0.1 itself is kept.
double FlatBelow(double angle) { return std::fabs(angle) < 0.1 ? 0.0 : angle; }

// The two ends of a contact line at y0 sloped by angle (degrees) over w pixels.
void ContactEnds(int y0, double angle, double w, int& left, int& right) {
  // One end stays at y0 and the other moves by slope times width. Up to 80 degrees the right end
  // moves: at 45 degrees over 40 pixels it lies 40 higher, provided BoundedContactSlope leaves a
  // slope of 1 unchanged. Above 80 degrees the left end moves instead.
  left = right = y0;
  if (angle == 0.0) return;
  const double rise = BoundedContactSlope(std::tan(angle * std::numbers::pi / 180.0)) * w;
  if (angle > 80.0) left = Trunc(y0 - rise);
  else right = Trunc(y0 - rise);
}

} // namespace

void PaintBoreholeLithology(TFenceView& view, plat::Canvas& canvas, TRect column, int holeIndex) {
  if (holeIndex < 0 || holeIndex >= int(view.Doc.Boreholes.size())) return;
  hole& h = view.Doc.Boreholes[holeIndex];
  // The reference is not const, so the default of 20 is stored in the borehole and outlasts this
  // call. Without it the depth conversions below would divide by zero.
  if (h.Depth == 0.0) h.Depth = 20.0;
  const TRect& fence = view.Geo.FenceRect();
  const TVornPen& divider = view.Doc.Template.Fence.BoreholeLinePen1;
  const double penScale = view.Geo.PenScale;
  const int n = int(h.LogLayers.size());

  for (int i = 0; i < n; ++i) {
    const SLogLayer& layer = h.LogLayers[i];
    int yTop = columns::DepthToY(layer.TopDepth, h.Depth, column);
    if (yTop >= column.Bottom) continue;
    // A bottom not deeper than the top counts as not given. Such a layer runs to the next layer's
    // top, and the last one to the column's bottom.
    const bool hasBottom = layer.BottomDepth > layer.TopDepth;
    int yBot = column.Bottom;
    if (hasBottom) yBot = columns::DepthToY(layer.BottomDepth, h.Depth, column);
    else if (i + 1 < n) yBot = columns::DepthToY(h.LogLayers[i + 1].TopDepth, h.Depth, column);
    yBot = std::min(yBot, fence.Bottom);
    yTop = std::max(yTop, fence.Top);
    if (yBot <= column.Top) continue;
    if (layer.StratumCode <= 0) continue;

    plat::TRect f{column.Left + 1, yTop, column.Right, yBot};
    plat::TRect f2;
    int mid = 0;
    const bool split = layer.StratumCode2 > 0;
    if (split) {
      // With a column from 100 to 140, f starts at 101, mid is trunc(120.5) = 120, and the halves
      // are 101..120 and 120..140.
      mid = Trunc((f.Left + f.Right) * 0.5);
      f.Right = mid;
      f2 = {mid, yTop, column.Right, yBot};
    }
    const double a1 = FlatBelow(layer.ContactAngle);
    // The lower edge of a layer takes the slope of the next layer's contact, so neighbouring
    // patterns meet along one line. The last layer ends level.
    const double a2 = FlatBelow(i + 1 < n ? h.LogLayers[i + 1].ContactAngle : 0.0);

    const QString file = PatternBitmapFile(view.BitmapFolder, layer.StratumLibrary, layer.StratumCode);
    if (!file.isEmpty())
      FillPatternArea(canvas, file, f, layer.StratumFGColor, layer.StratumBGColor, layer.FillSize,
                      view.Geo.OutputScaleX, view.Geo.OutputScaleY, true, true, true, a1, a2);
    if (split) {
      const QString file2 = PatternBitmapFile(view.BitmapFolder, layer.StratumLibrary2, layer.StratumCode2);
      if (!file2.isEmpty())
        FillPatternArea(canvas, file2, f2, layer.StratumFGColor2, layer.StratumBGColor2, layer.FillSize2,
                        view.Geo.OutputScaleX, view.Geo.OutputScaleY, false, true, true, 0.0, 0.0);
      columns::SolidPen(canvas, divider.Color, columns::ScaledWidth(divider.Width, penScale));
      DrawStyledLine(canvas, mid, mid, yTop, yBot, columns::ScaledWidth(divider.Width, penScale), divider.Style,
                     divider.Color);
    }

    // yTop has been limited to the section area but not to the column, so a layer starting above
    // the column still gets its pattern, yet neither contact line.
    if (yTop < column.Top) continue;
    // psInsideFrame in the stratum pen serves as a marker that the layer's own LinePen applies,
    // not as a style to draw.
    const TVornPen& pen = layer.StratumLinePen.Style == psInsideFrame ? layer.LinePen : layer.StratumLinePen;
    const int width = columns::ScaledWidth(pen.Width, penScale);
    const double w = f.Right - f.Left;
    auto contact = [&](int y0, double angle) {
      int left = 0, right = 0;
      ContactEnds(y0, angle, w, left, right);
      // A contact with either end outside the section area is dropped whole, not shortened,
      // because shortening one end would change its slope.
      if (left < fence.Top || left > fence.Bottom || right < fence.Top || right > fence.Bottom) return;
      columns::SolidPen(canvas, pen.Color, width);
      DrawStyledLine(canvas, column.Left, column.Right, left, right, width, pen.Style, pen.Color);
    };
    contact(yTop, a1);
    // Without a given bottom, the boundary is left to the next layer's top contact at the same
    // depth.
    if (hasBottom) contact(yBot, a2);
  }
}

void PaintBoreholeSample(TFenceView& view, plat::Canvas& canvas, TRect column, int holeIndex) {
  if (holeIndex < 0 || holeIndex >= int(view.Doc.Boreholes.size())) return;
  const hole& h = view.Doc.Boreholes[holeIndex];
  const TRect& fence = view.Geo.FenceRect();
  const double H = column.Bottom - column.Top;
  for (const SLogSample& s : h.LogSamples) {
    int yTop = columns::DepthToY(s.Depth, h.Depth, column);
    // The bottom is counted from the truncated top. In a column from 100 to 500 for a depth of 20,
    // a sample at 5 with length 2 gives yTop 200 and yBot 240.
    int yBot = Trunc(s.Length / h.Depth * H + yTop);
    if (yTop >= column.Bottom || yTop >= yBot || yTop >= fence.Bottom || yBot <= fence.Top) continue;
    yTop = std::max(yTop, column.Top);
    yBot = std::min(yBot, column.Bottom);
    // Only the section area sets cut. Limiting the sample to the column just above does not, so
    // the symbol is then still fitted to the shortened interval.
    bool cut = false;
    if (yBot > fence.Bottom) {
      yBot = fence.Bottom;
      cut = true;
    }
    if (yTop < fence.Top) {
      yTop = fence.Top;
      cut = true;
    }
    if (s.TypeCode > 0) {
      const QString file =
          FindBitmapFile(view.BitmapFolder, QStringLiteral("Sample%1.bmp").arg(s.TypeCode));
      if (!file.isEmpty())
        FillPatternArea(canvas, file, {column.Left, yTop, column.Right, yBot}, s.FGColor, s.BGColor, 1.0,
                        view.Geo.OutputScaleX, view.Geo.OutputScaleY, false, cut, true, 0.0, 0.0);
    }
    if (s.LinePen.Style != psClear) {
      const int width = columns::ScaledWidth(s.LinePen.Width, view.Geo.PenScale);
      columns::SolidPen(canvas, s.LinePen.Color, width);
      // DrawStyledLine takes both x values first, then both y values. It starts at the bottom left
      // and goes up, and each StyledLineTo continues from the previous end, so the order of these
      // four calls forms the outline.
      DrawStyledLine(canvas, column.Left, column.Left, yBot, yTop, width, s.LinePen.Style, s.LinePen.Color);
      StyledLineTo(canvas, column.Right, yTop, s.LinePen.Style);
      StyledLineTo(canvas, column.Right, yBot, s.LinePen.Style);
      StyledLineTo(canvas, column.Left, yBot, s.LinePen.Style);
    }
  }
}

void PaintBoreholeBar(TFenceView&, plat::Canvas& canvas, TRect column, TColor color) {
  canvas.Brush().Color = color;
  canvas.Brush().Style = plat::bsSolid;
  canvas.FillRect(columns::ToPlat(column));
  // Only the colour is reset; the brush style stays solid for whatever paints next.
  canvas.Brush().Color = clWhite;
}

void PaintBoreholeBorder(TFenceView& view, plat::Canvas& canvas, TRect column, TVornPen pen) {
  const int width = columns::ScaledWidth(pen.Width, view.Geo.PenScale);
  columns::SolidPen(canvas, clBlack, width);
  // The frame runs clockwise from the top left corner and closes there, each side starting where
  // the last one ended.
  DrawStyledLine(canvas, column.Left, column.Right, column.Top, column.Top, width, pen.Style, clBlack);
  StyledLineTo(canvas, column.Right, column.Bottom, pen.Style);
  StyledLineTo(canvas, column.Left, column.Bottom, pen.Style);
  StyledLineTo(canvas, column.Left, column.Top, pen.Style);
}
