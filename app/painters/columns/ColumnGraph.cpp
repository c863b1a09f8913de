// Graph records drawn inside their column, and the upright graph column.
#include "columns/ColumnGraph.h"

#include "CanvasHelpers.h"
#include "PixelOnce.h"
#include "Units.h"
#include "drawing/FenceView.h"
#include "drawing/StyledLines.h"
#include "columns/ColumnPaintUtil.h"

#include <QPainter>
#include <QPolygon>
#include <cmath>

using columns::Trunc;

namespace {

// The label positions of a logarithmic axis run over the decades from
// trunc(minimum - 1) to trunc(maximum + 1) - 1.
int FirstDecade(double minimum) { return Trunc(minimum - 1.0); }
// The limits are log10 values here: a maximum of 2.5 gives trunc(3.5) - 1 = 2, the decade that
// starts at 100. The callers drop positions that fall outside the graph.
int LastDecade(double maximum) { return Trunc(maximum + 1.0) - 1; }

// At most this many ticks or grid lines in one direction of a graph, as on
// the section's axes: a damaged step or spacing (tiny against the range)
// would otherwise ask for millions of lines at every paint.
constexpr double kMaxGraphLines = 100000.0;

// Intervals of `step` in `range`, rounded; a step of 0 gives 100 intervals.
// A range that would need more than kMaxGraphLines lines, or that is no
// number, gives none.
int GraphIntervals(double range, double step) {
  if (step == 0.0) return 100;
  // A range of 10 with a step of 2.5 gives floor(4.5) = 4 intervals.
  const double n = std::floor(range / step + 0.5);
  // Written as a negated comparison because a comparison with NaN is false: NaN and infinity both
  // end here, before the conversion to int.
  if (!(std::fabs(n) <= kMaxGraphLines)) return 0;
  return int(n);
}

// Whether the decades of a logarithmic axis from minimum to maximum are few
// enough to draw their nine ticks each.
bool DecadesBounded(double minimum, double maximum) {
  // The 2.0 allows for the partial decades that FirstDecade and LastDecade add at the ends.
  // Infinite or NaN limits are refused, as they cannot become loop bounds.
  return std::isfinite(minimum) && std::isfinite(maximum) &&
         (std::fabs(maximum - minimum) + 2.0) * 9.0 <= kMaxGraphLines;
}

} // namespace

// Seven digits also hide the noise of repeated adding: 0.30000000000000004 reads "0.3".
QString GraphNumberText(double value) {
  // %g with 7 digits: fixed notation without trailing zeros, exponent form
  // below 1e-4 and from 1e7; "." as the decimal separator under every locale
  // (Qt's formatting follows neither Qt's nor the C library's locale).
  return QString::asprintf("%.7g", value);
}

// Widens the range of the values to multiples of a round step, aiming at about four intervals.
// Values from 3 to 47 give q = 11, rounded up to 20, and so a scale from 0 to 60. Without points
// the result is 0 to 0 with step 1.
void SetGraphScale(SGraph& g) {
  long double minimum = 0.0L;
  long double maximum = 0.0L;
  // The count is held to the list's real length, as nPoints is a field of its own and may differ.
  const int n = std::min<int>(g.nPoints, int(g.Points.size()));
  if (n >= 1) {
    minimum = maximum = g.Points[0].Value;
    for (int i = 1; i < n; ++i) {
      const long double v = g.Points[i].Value;
      if (v < minimum) minimum = v;
      if (v > maximum) maximum = v;
    }
  }
  long double q = (maximum - minimum) * 0.25L;
  // Equal values would give a step of 0. With 1 a value of 2.5 gets the range 2 to 3, while a
  // whole value such as 5 keeps minimum and maximum equal.
  if (maximum == minimum) q = 1.0L;
  if (q > 0.0L) {
    // The power of ten at or below q: 11 gives 10, 0.3 gives 0.1. Rounding q up to a multiple of
    // it leaves one leading digit, or the next power of ten.
    const long double p = std::pow(10.0L, static_cast<long double>(int(std::floor(std::log10(q)))));
    q = std::ceil(q / p) * p;
    minimum = std::floor(minimum / q) * q;
    maximum = std::ceil(maximum / q) * q;
  }
  g.Minimum = double(minimum);
  g.Maximum = double(maximum);
  g.Step = double(q);
}

// The curve is drawn last and so lies over the grid. It needs a value range and a depth range that
// are not 0; scale and grid cope without them.
void DrawGraph(SGraph& g, plat::Canvas& canvas, double penScale) {
  if (g.ShowTitles) DrawGraphScale(g, canvas, penScale);
  if (g.Grid) DrawGraphGrid(g, canvas, penScale);
  if (g.nPoints > 0 && g.Maximum != g.Minimum && g.BottomDepth != g.TopDepth) DrawGraphCurve(g, canvas, penScale);
}

// Draws the axis line at ScaleY, ticks and labels above it, and the unit and title above those.
// The vertical distances are multiples of the title font's height, so the font must be set before
// measuring.
void DrawGraphScale(SGraph& g, plat::Canvas& canvas, double penScale) {
  SetFontFromLogFont(canvas, g.TitleFont);
  canvas.Font().Color = g.TitleFontColor;
  QSize extent = canvas.TextExtent(QStringLiteral("s"));
  int cw = extent.width();
  int ch = extent.height();
  const double range = g.Maximum - g.Minimum;
  // Pixels between two ticks: a width of 200 over a range of 10 with step 2.5 gives 50.
  const double t = range != 0.0 ? g.Width / range * g.Step : 0.01 * g.Width;
  const double k = 0.3 * ch;
  canvas.SetTextAlign(plat::TA_CENTER | plat::TA_TOP);

  double a = g.ScaleY;
  // The second series' scale stands above the first one's. Its title block reaches 3.2 text
  // heights above its own axis, so a shift of 3.5 keeps the two blocks apart.
  if (g.SeriesNumber == 2) a = g.ScaleY - 3.5 * ch;

  columns::SolidPen(canvas, g.LinePen.Color, 1);
  // The axis takes the look of the curve's line. When that line is invisible, the grid's colour
  // keeps the axis in view.
  if (g.LinePen.Style != psClear)
    DrawStyledLine(canvas, g.Left, g.Left + g.Width, a, a, columns::ScaledWidth(g.LinePen.Width, penScale),
                   g.LinePen.Style, g.LinePen.Color);
  else
    DrawStyledLine(canvas, g.Left, g.Left + g.Width, a, a, Trunc(penScale), psSolid, g.GridPen.Color);

  const int n = GraphIntervals(range, g.Step);
  columns::SolidPen(canvas, clBlack, Trunc(penScale));
  const int ia = Trunc(a);
  const int labelTop = Trunc(a - k - ch);

  if (!g.LogScale) {
    double u = g.Minimum + g.Step;
    TPixelOnce ticks(g.Left, g.Left + g.Width);
    // The two ends get no tick: 4 intervals give ticks 1 to 3.
    for (int i = 1; i <= n - 1; ++i) {
      const double x = std::min(g.Left + i * t, g.Left + g.Width);
      if (ticks.Take(x)) {
        canvas.MoveTo(Trunc(x), ia);
        canvas.LineTo(Trunc(x), Trunc(a - k));
        const QString label = GraphNumberText(u);
        // Labels stand at all ticks when the text and one spare character fit the spacing,
        // otherwise at odd ticks. With characters 6 wide, "2.5" needs 24 pixels and fits a spacing
        // of 50.
        if ((label.size() + 1) * cw < Trunc(t) || i % 2 == 1) columns::TextOutClear(canvas, Trunc(x), labelTop, label);
      }
      u += g.Step;
      // Repeated adding can miss 0 by a tiny remainder, which would be labelled in exponent form;
      // anything below a hundredth of the step becomes 0.
      if (std::fabs(u) < 0.01 * g.Step) u = 0.0;
    }
  } else if (range != 0.0 && DecadesBounded(g.Minimum, g.Maximum)) {
    const double d = g.Width / range;
    TPixelOnce ticks(g.Left, g.Left + g.Width);
    TPixelOnce labels(g.Left, g.Left + g.Width);
    for (int e = FirstDecade(g.Minimum); e <= LastDecade(g.Maximum); ++e) {
      for (int j = 1; j <= 9; ++j) {
        // Nine ticks per decade at 1 to 9 times its power of ten. With Minimum 0 and 100 pixels
        // per decade, the tick for 2 stands 30.1 pixels from the left.
        const double x = (std::log10(j * std::pow(10.0, e)) - g.Minimum) * d + g.Left;
        if (x > g.Left && x < g.Left + g.Width && ticks.Take(x)) {
          canvas.MoveTo(Trunc(x), ia);
          canvas.LineTo(Trunc(x), Trunc(a - k));
        }
      }
      double x = (double(e) - g.Minimum) * d + g.Left;
      // Labels may lie one pixel outside, unlike the ticks, so that decades at the very edges are
      // still labelled in spite of rounding.
      if (x >= g.Left - 1 && x <= g.Left + g.Width + 1 && labels.Take(x)) {
        // The label shows the real value and not the exponent: decade 2 reads "100".
        const QString label = GraphNumberText(std::pow(10.0, e));
        const double b = label.size() * cw * 0.5;
        // The text is centred on x, so half its estimated width must fit on either side. The left
        // edge is tested last and wins when the label is wider than the graph.
        if (x + b > g.Left + g.Width) x = g.Left + g.Width - b;
        if (x - b < g.Left) x = g.Left + b;
        columns::TextOutClear(canvas, Trunc(x), labelTop, label);
      }
    }
  }

  // Titles stand above the section area's clip.
  const bool hadClip = canvas.HasClipRgn();
  const QRegion saved = canvas.ClipRgn();
  canvas.ClearClipRgn();
  // The unit starts 2.2 text heights above the axis and the title one height higher.
  const double y = a - 2.2 * ch;
  SetFontFromLogFont(canvas, g.TitleFont);
  canvas.Font().Color = g.TitleFontColor;
  extent = canvas.TextExtent(QStringLiteral("s"));
  cw = extent.width();
  ch = extent.height();
  columns::TextOutClear(canvas, Trunc(g.Left + g.Width / 2), Trunc(y), g.UnitTitle);
  // SeriesNumber is above 0 for graphs that can show two series. The point symbol on both sides of
  // the unit then tells which curve the scale belongs to.
  if (g.SeriesNumber > 0) {
    DrawGraphSymbol(Trunc(g.Left + 3 * cw), Trunc(y + 0.5 * ch), g.PointType, g.PointSize, g.PointColor, canvas,
                    penScale);
    DrawGraphSymbol(Trunc(g.Left + g.Width - 3 * cw), Trunc(y + 0.5 * ch), g.PointType, g.PointSize, g.PointColor,
                    canvas, penScale);
  }
  columns::TextOutClear(canvas, Trunc(g.Left + g.Width / 2), Trunc(y - ch), g.Title);
  if (hadClip) canvas.SelectClipRgn(saved);
  // The centred alignment set for the labels must not reach later drawing on this canvas.
  canvas.SetTextAlign(plat::TA_LEFT | plat::TA_TOP);
}

// Draws the depth lines across and the value lines down. The value lines use the same spacing and
// decades as DrawGraphScale, so they continue its ticks.
void DrawGraphGrid(SGraph& g, plat::Canvas& canvas, double penScale) {
  const double range = g.Maximum - g.Minimum;
  const double depthRange = g.BottomDepth - g.TopDepth;
  const int nx = GraphIntervals(range, g.Step);
  const int ny = GraphIntervals(depthRange, g.DepthSpacing);
  const double dx = range != 0.0 ? g.Width / range * g.Step : 0.01 * g.Width;
  // With no depth range the lines would all fall on the top.
  const double dy = depthRange != 0.0 ? g.Height / depthRange * g.DepthSpacing : 0.0;
  const int width = columns::ScaledWidth(g.GridPen.Width, penScale);
  const int style = g.GridPen.Style;
  const TColor color = g.GridPen.Color;
  columns::SolidPen(canvas, color, width);

  TPixelOnce rows(g.Top, g.Top + g.Height);
  for (int i = 0; i <= ny; ++i) {
    // Held to the bottom edge, since the rounded interval count may carry the last line past it: a
    // depth of 10 with spacing 4 gives 3 intervals, ending at 12.
    const double y = std::min(g.Top + i * dy, g.Top + g.Height);
    // A line at the height of the axis or above it is left out, so the axis is not painted over.
    if (g.ScaleY < y && rows.Take(y)) DrawStyledLine(canvas, g.Left, g.Left + g.Width, y, y, width, style, color);
  }
  // Vertical lines start at the axis or the graph's top, whichever is lower on the screen.
  const double y0 = std::max(double(g.ScaleY), g.Top);
  const double y1 = g.Top + g.Height;
  TPixelOnce columnsDrawn(g.Left, g.Left + g.Width);
  if (!g.LogScale) {
    for (int i = 1; i <= nx - 1; ++i) {
      const double x = std::min(g.Left + i * dx, g.Left + g.Width);
      if (columnsDrawn.Take(x)) DrawStyledLine(canvas, x, x, y0, y1, width, style, color);
    }
  } else if (range != 0.0 && DecadesBounded(g.Minimum, g.Maximum)) {
    for (int e = FirstDecade(g.Minimum); e <= LastDecade(g.Maximum); ++e)
      for (int j = 1; j <= 9; ++j) {
        const double x = (std::log10(j * std::pow(10.0, e)) - g.Minimum) * g.Width / range + g.Left;
        if (x > g.Left && x < g.Left + g.Width && columnsDrawn.Take(x))
          DrawStyledLine(canvas, x, x, y0, y1, width, style, color);
      }
  }
}

// Turns the points into pixels, then draws the filled area, the line and the marks in that order.
// Points outside the depth range are dropped, while values outside the value range are moved to
// its edge. Afterwards nPoints holds the number of points kept, though Points itself is unchanged.
void DrawGraphCurve(SGraph& g, plat::Canvas& canvas, double penScale) {
  struct Kept {
    QPoint p;
    int index;  // entry of Points (and of the limit lists)
  };
  std::vector<Kept> kept;
  const int n = std::min<int>(g.nPoints, int(g.Points.size()));
  // The pixel positions of value 0 and depth 0. With Left 100, 20 pixels per unit and Minimum 5,
  // x0 is 0 and a value of 7 lands at 140, two units from the left edge.
  const int x0 = Trunc(g.Left - g.ValueScale * g.Minimum);
  const int y0 = Trunc(g.Top - g.DepthScale * g.TopDepth);
  for (int i = 0; i < n; ++i) {
    const DepthArray& pt = g.Points[i];
    double v = pt.Value;
    // Zero and negative values have no logarithm and are plotted as 0, the place of the value 1.
    if (g.LogScale) v = pt.Value > 0.0 ? std::log10(pt.Value) : 0.0;
    if (pt.Depth < g.TopDepth || pt.Depth > g.BottomDepth) continue;
    // The limits are sorted first because std::clamp needs the lower one before the upper, and a
    // range may run backwards.
    v = std::clamp(v, std::min(g.Minimum, g.Maximum), std::max(g.Minimum, g.Maximum));
    // The original index goes along because the limit lists match Points and not the shortened
    // list.
    kept.push_back({QPoint(Trunc(g.ValueScale * v + x0), Trunc(g.DepthScale * pt.Depth + y0)), i});
  }
  g.nPoints = int(kept.size());
  if (kept.empty()) {
    canvas.Brush().Color = clWhite;
    return;
  }

  const int lineWidth = columns::ScaledWidth(g.LinePen.Width, penScale);
  const int lineStyle = g.LinePen.Style;
  // Symbols change the pen, so this is called again after the marks. A patterned line also gets a
  // solid pen; its pattern is passed to StyledLineTo.
  auto setLinePen = [&] {
    canvas.Pen().SetColor(g.LinePen.Color);
    canvas.Pen().SetWidth(lineWidth);
    canvas.Pen().SetStyle(lineStyle == psClear ? plat::psClearPen : plat::psSolidPen);
  };

  if (g.Fill) {
    canvas.Brush().Color = g.FillColor;
    canvas.Brush().Style = plat::bsSolid;
    setLinePen();
    QPolygon poly;
    for (const Kept& k : kept) poly << k.p;
    // Closes the area along the left edge: from the last point across to the edge, up to the first
    // point's height and back to the first point.
    poly << QPoint(Trunc(g.Left), kept.back().p.y()) << QPoint(Trunc(g.Left), kept.front().p.y()) << kept.front().p;
    canvas.Polygon(poly);
  }

  // Limits are cut to whole numbers before scaling, so 23.7 is drawn at 23. A limit outside the
  // range goes to the nearer end, which is cut in the same way.
  auto limitX = [&](double limit) {
    double v = double(Trunc(limit));
    if (v < g.Minimum) v = double(Trunc(g.Minimum));
    else if (v > g.Maximum) v = double(Trunc(g.Maximum));
    return Trunc(g.ValueScale * v + x0);
  };
  auto marks = [&](const Kept& k) {
    // Type 0 draws no symbol. The limit bar needs an entry in both lists at the point's original
    // index.
    if (g.PointType != 0)
      DrawGraphSymbol(k.p.x(), k.p.y(), g.PointType, g.PointSize, g.PointColor, canvas, penScale);
    if (g.ShowLimits == 1 && k.index < int(g.PlasticLimits.size()) && k.index < int(g.LiquidLimits.size()))
      DrawLimitBar(k.p.x(), limitX(g.PlasticLimits[k.index]), limitX(g.LiquidLimits[k.index]), k.p.y(), g.PointSize,
                   canvas);
  };

  // A filled graph without symbols already has its outline from the polygon's pen, so the line is
  // not drawn again.
  if (!(g.Fill && g.PointType == 0)) {
    if (lineStyle != psClear) setLinePen();
    // Leading points at pixel row 0 are passed over; the first point below that row starts the
    // line without a segment to it.
    bool lifted = kept.front().p.y() == 0;
    canvas.MoveTo(kept.front().p.x(), kept.front().p.y());
    for (size_t i = 0; i < kept.size(); ++i) {
      const QPoint p = kept[i].p;
      if (lineStyle != psClear && p.y() != 0 && !lifted) {
        if (i > 0) {
          // The marks of the previous point may have moved the canvas position, so the segment
          // starts with its own MoveTo.
          canvas.MoveTo(kept[i - 1].p.x(), kept[i - 1].p.y());
          StyledLineTo(canvas, p.x(), p.y(), lineStyle);
        }
        marks(kept[i]);
        setLinePen();
      } else if (p.y() != 0) {
        // Reached by the point that starts the line and, with an invisible line, by the points
        // that get marks alone.
        lifted = false;
        canvas.MoveTo(p.x(), p.y());
        marks(kept[i]);
        if (lineStyle != psClear) setLinePen();
      }
    }
  }
  // Filling and symbols change the brush colour; it is put back to white as on the early return.
  canvas.Brush().Color = clWhite;
}

// Draws the symbol centred on x, y; types without a case, 0 and 1 among them, draw nothing. Pen
// and brush stay changed afterwards. Types 2 and 3 are filled with the brush colour the caller has
// set.
void DrawGraphSymbol(int x, int y, int type, int size, TColor color, plat::Canvas& canvas, double penScale) {
  const QSize s = canvas.TextExtent(QStringLiteral("S"));
  const double cx = s.width();
  const double cy = s.height();
  columns::SolidPen(canvas, color, Trunc(penScale));
  // Half the symbol's size follows the canvas font and the size setting. For a letter 8 wide and
  // 16 high and size 10, hx is 2 + 2 + 1 = 5 and hy is trunc(2.4 + 2.4 + 1) = 5. The added 1 keeps
  // a small symbol visible.
  const int hx = Trunc(0.25 * cx + 0.025 * size * cx + 1.0);
  const int hy = Trunc(0.15 * cy + 0.015 * size * cy + 1.0);
  plat::TBrush& brush = canvas.Brush();
  brush.Style = plat::bsSolid;
  switch (type) {
    // Boxes and circles use hx in both directions to stay square and round; crosses and triangles
    // use hy for their height.
    case 2: canvas.Rectangle(x - hx, y - hx, x + hx, y + hx); break;
    case 3: canvas.Ellipse(x - hx, y - hx, x + hx, y + hx); break;
    case 4:
      canvas.MoveTo(x - hx, y - hy);
      canvas.LineTo(x + hx, y + hy);
      canvas.MoveTo(x + hx, y - hy);
      canvas.LineTo(x - hx, y + hy);
      canvas.MoveTo(x, y);
      break;
    case 5:
      brush.Color = color;
      canvas.Ellipse(x - hx, y - hx, x + hx, y + hx);
      break;
    case 6:
      brush.Color = color;
      canvas.Rectangle(x - hx, y - hx, x + hx, y + hx);
      break;
    case 7:
      brush.Color = clWhite;
      // Three lines draw the outline without filling it, unlike the Polygon of the filled
      // triangle.
      canvas.MoveTo(x, y - hy);
      canvas.LineTo(x + hx, y + hy);
      canvas.LineTo(x - hx, y + hy);
      canvas.LineTo(x, y - hy);
      break;
    case 8:
      brush.Color = color;
      canvas.Polygon(QPolygon({QPoint(x, y - hy), QPoint(x + hx, y + hy), QPoint(x - hx, y + hy)}));
      break;
    case 9:
      brush.Color = clWhite;
      canvas.MoveTo(x, y + hy);
      canvas.LineTo(x + hx, y - hy);
      canvas.LineTo(x - hx, y - hy);
      canvas.LineTo(x, y + hy);
      break;
    case 10:
      brush.Color = color;
      canvas.Polygon(QPolygon({QPoint(x, y + hy), QPoint(x + hx, y - hy), QPoint(x - hx, y - hy)}));
      break;
    default: break;
  }
}

// Draws a horizontal bar between the two limits with a short upright stroke at either end, in the
// pen that is current. The strokes use the height formula of DrawGraphSymbol, so bar and symbol
// grow together. The position ends on the point itself.
void DrawLimitBar(int x, int plasticX, int liquidX, int y, int size, plat::Canvas& canvas) {
  const double cy = canvas.TextHeight(QStringLiteral("S"));
  const int h = Trunc(0.15 * cy + 0.015 * size * cy + 1.0);
  canvas.MoveTo(plasticX, y - h);
  canvas.LineTo(plasticX, y + h);
  canvas.MoveTo(plasticX, y);
  canvas.LineTo(liquidX, y);
  canvas.MoveTo(liquidX, y - h);
  canvas.LineTo(liquidX, y + h);
  canvas.MoveTo(x, y);
}

namespace {
// The first segment of the trace whose ends span y (downward), or -1.
int SegmentAtY(int y, const std::vector<DevBHPoint>& trace) {
  // A y shared by two segments belongs to the upper one. Segments that run upward on the screen do
  // not match unless y lies on a level stretch, and a trace of fewer than two points gives -1.
  for (size_t i = 0; i + 1 < trace.size(); ++i)
    if (trace[i].Centre.y() <= y && y <= trace[i + 1].Centre.y()) return int(i);
  return -1;
}
} // namespace

// The path's horizontal offset at height y from its first point, or 0 where no segment spans y.
// From (100, 0) to (120, 40), y = 10 gives a quarter of 20, so 5.
int PathCentreXAtY(int y, std::vector<DevBHPoint> trace) {
  const int i = SegmentAtY(y, trace);
  if (i < 0) return 0;
  const int x0 = trace.front().Centre.x();
  const int xA = trace[i].Centre.x(), yA = trace[i].Centre.y();
  const int xB = trace[i + 1].Centre.x(), yB = trace[i + 1].Centre.y();
  // This also guards the division below: on a level segment yA equals yB, and a y found in it
  // equals yA.
  if (y == yA) return xA - x0;
  const float f = float(std::abs(y - yA)) / float(std::abs(yA - yB));
  return Trunc(double(xB - xA) * f) + xA - x0;
}

// The result is an angle in radians, 0 where the path is upright or no segment spans y, and
// positive where it drifts to the right going down.
double PathSlopeAtY(int y, std::vector<DevBHPoint> trace) {
  const int i = SegmentAtY(y, trace);
  if (i < 0) return 0.0;
  const double dy = trace[i].Centre.y() - trace[i + 1].Centre.y();
  const double dx = trace[i + 1].Centre.x() - trace[i].Centre.x();
  double m = 0.0;
  // As dy is not positive here, m has the sign of dx: 20 across and 40 down give dy = -40 and m =
  // 0.5.
  if (dy != 0.0 && dx != 0.0) m = -1.0 / (dy / dx);
  else if (dy == 0.0 && dx != 0.0) m = 1.0;
  // The ratio passes 1 when a segment goes further across than down, and asin has no value there;
  // 40 across and 20 down gives 2, held to 1.
  return std::asin(std::clamp(m, -1.0, 1.0));
}

void EmptyGraphColumnHook(SGraph&, plat::Canvas&, int, int, double, float) {}

// ---- the upright graph column ---------------------------------------------

namespace {

// An empty option and the word "EMPTY" both mean no choice, and the name passed by the caller
// stays.
bool IsChosen(const QString& series) { return !series.isEmpty() && series != QLatin1String("EMPTY"); }

// Finds a series by name and type; among duplicates the last one wins. An empty name or "0" counts
// as no name, and then the first series is taken if the caller allows it and its type fits. A name
// that is not found gives null, without that fallback.
const SLogGraph* FindSeries(const std::vector<SLogGraph>& graphs, const QString& name, int type, bool firstFallback) {
  if (!name.isEmpty() && name != QLatin1String("0")) {
    const SLogGraph* found = nullptr;
    for (const SLogGraph& s : graphs)
      if (s.GraphName == name && s.GraphType == type) found = &s;
    return found;
  }
  if (firstFallback && !graphs.empty() && graphs.front().GraphType == type) return &graphs.front();
  return nullptr;
}

// An empty name takes the first log; otherwise the last log of that name wins. Here "0" is a name
// like any other. The pointer refers into logs and holds while that list is unchanged.
const SGeophysicData* FindLog(const std::vector<SGeophysicData>& logs, const QString& name) {
  if (name.isEmpty()) return logs.empty() ? nullptr : &logs.front();
  const SGeophysicData* found = nullptr;
  for (const SGeophysicData& l : logs)
    if (l.LogName == name) found = &l;
  return found;
}

// An N-value that marks a point: not empty, not starting below "0" by
// character code (a blank, a sign or a full stop), no "na".
bool NValueDrawn(const QString& text) {
  // "12" passes, "-3" does not. Letters sort after "0", so "na" needs a test of its own.
  return !text.isEmpty() && QString::compare(text, QStringLiteral("0"), Qt::CaseSensitive) >= 0 &&
         !text.contains(QLatin1String("na"));
}

} // namespace

// Draws one borehole's graph into its column. The kind picks the source: 4, 22 and 15 read the log
// graphs, 17 and 18 the geophysical logs, 12 the water contents and 13 the samples' N-values.
// Kinds 15 and 18 may draw two series over each other. The data is gathered into an SGraph, which
// DrawGraph then paints.
void PaintBoreholeGraph(TFenceView& view, plat::Canvas& canvas, TRect column, int holeIndex,
                        const QString& firstName, const QString& secondName, int kind, int graphIndex, int slot) {
  if (holeIndex < 0 || holeIndex >= int(view.Doc.Boreholes.size())) return;
  if (graphIndex < 0 || graphIndex > 4) return;
  const hole& h = view.Doc.Boreholes[holeIndex];
  const SFence& fence = view.Doc.Template.Fence;
  const DataOptions& options = view.Doc.DataOptions;

  const STemGraph& first = fence.Graphs[graphIndex];
  // Painted before the data is looked up, so a column without data still gets its background.
  if (first.Background) {
    canvas.Brush().Color = first.BackgroundColor;
    canvas.Brush().Style = plat::bsSolid;
    canvas.FillRect(columns::ToPlat(column));
  }

  QString name1 = firstName;
  QString name2 = secondName;
  const QString* chosen1 = nullptr;
  const QString* chosen2 = nullptr;
  // The slot picks the pair of section-wide options that may replace the names; any other slot
  // keeps the names as passed.
  switch (slot) {
    case 1: chosen1 = &options.RemarkType1; chosen2 = &options.RemarkType11; break;
    case 2: chosen1 = &options.RemarkType2; chosen2 = &options.RemarkType22; break;
    case 3: chosen1 = &options.RemarkType3; chosen2 = &options.RemarkType33; break;
    default: break;
  }
  // Kinds 12 and 13 are absent because they look up nothing by name. The second name matters to
  // the two-series kinds alone.
  if (chosen1 && (kind == 4 || kind == 22 || kind == 17 || kind == 15 || kind == 18) && IsChosen(*chosen1))
    name1 = *chosen1;
  if (chosen2 && (kind == 15 || kind == 18) && IsChosen(*chosen2)) name2 = *chosen2;

  const SLogGraph* series[2] = {nullptr, nullptr};
  const SGeophysicData* logs[2] = {nullptr, nullptr};
  int count = 1;
  if (kind == 4 || kind == 22 || kind == 15) {
    series[0] = FindSeries(h.LogGraphs, name1, kind, true);
    // The second series has no fallback: without a match a single curve is drawn.
    if (kind == 15) series[1] = FindSeries(h.LogGraphs, name2, 15, false);
    // The first series is read below without another test, so a missing one must end the painting
    // here.
    if (!series[0]) {
      canvas.Brush().Color = clWhite;
      return;
    }
    if (kind == 15 && series[1]) count = 2;
  } else if (kind == 17 || kind == 18) {
    logs[0] = FindLog(h.LogGeophysics, name1);
    if (kind == 18) logs[1] = FindLog(h.LogGeophysics, name2);
    if (!logs[0]) {
      canvas.Brush().Color = clWhite;
      return;
    }
    if (kind == 18 && logs[1]) count = 2;
  } else if (kind != 12 && kind != 13) {
    canvas.Brush().Color = clWhite;
    return;
  }

  for (int s = 0; s < count; ++s) {
    // The second series takes its range and look from the template graph that follows the first
    // one's.
    const STemGraph& G = fence.Graphs[graphIndex + s];
    SGraph g;

    // Value range: the template's, or rounded from the data.
    if (G.Maximum == G.Minimum) {
      // Equal limits in the template ask for a range made from the data. The values come from the
      // source the kind names, before the filtering that the curve points get further down.
      std::vector<double> values;
      if (kind == 13)
        for (const SLogSample& smp : h.LogSamples) values.push_back(TextToDoubleOr(smp.NValue, 1.0));
      else if (kind == 12)
        for (const SWaterContent& w : h.LogWaterContents) values.push_back(w.WaterContent);
      else if (kind == 17 || kind == 18)
        for (const DepthArray& d : logs[s]->LogData) values.push_back(d.Value);
      else
        for (const SGraphArray& p : series[s]->Points) values.push_back(p.Value);
      if (values.empty()) {
        g.Minimum = 0.0;
        g.Maximum = 10.0;
      } else {
        // SetGraphScale reads its values from Points, so the list is lent to it with depths of 0
        // and emptied again before the curve's points go in.
        g.Points.clear();
        for (double v : values) g.Points.push_back({0.0, v});
        g.nPoints = int(values.size());
        SetGraphScale(g);
      }
    } else {
      g.Minimum = G.Minimum;
      g.Maximum = G.Maximum;
    }

    // Curve points.
    g.Points.clear();
    g.nPoints = 0;
    g.ShowLimits = 0;
    switch (kind) {
      case 13:
        // An N-value is placed at the middle of its sample: depth 3 and length 1 give 3.5.
        for (const SLogSample& smp : h.LogSamples)
          if (NValueDrawn(smp.NValue)) g.Points.push_back({smp.Depth + 0.5 * smp.Length, TextToDoubleOr(smp.NValue, 1.0)});
        g.nPoints = int(g.Points.size());
        break;
      case 12:
        // The three lists grow together, so a point's index also finds its limits in
        // DrawGraphCurve.
        for (const SWaterContent& w : h.LogWaterContents) {
          g.Points.push_back({w.Depth, w.WaterContent});
          g.PlasticLimits.push_back(w.PlasticLimit);
          g.LiquidLimits.push_back(w.LiquidLimit);
        }
        g.nPoints = int(g.Points.size());
        g.ShowLimits = 1;
        break;
      case 17:
      case 18:
        g.Points = logs[s]->LogData;
        // Never past the list, whatever the header row says.
        g.nPoints = std::clamp(logs[s]->nSample, 0, int(g.Points.size()));
        break;
      case 22: {
        // Builds the outline of bars from the minimum. Intervals 0 to 2 with value 5 and 3 to 4
        // with value 8 over a minimum of 0 give, as depth and value, (0,0) (0,5) (2,5) (2,0) (3,0)
        // (3,8) (4,8) (4,0).
        const double m = g.Minimum;
        const std::vector<SGraphArray>& pts = series[s]->Points;
        if (!pts.empty()) {
          g.Points.push_back({pts.front().Depth, m});
          for (size_t i = 0; i < pts.size(); ++i) {
            g.Points.push_back({pts[i].Depth, pts[i].Value});
            g.Points.push_back({pts[i].EndDepth, pts[i].Value});
            // The outline returns to the minimum where there is a gap; intervals that meet step
            // straight from one value to the next.
            if (i + 1 < pts.size() && pts[i].EndDepth != pts[i + 1].Depth) {
              g.Points.push_back({pts[i].EndDepth, m});
              g.Points.push_back({pts[i + 1].Depth, m});
            }
          }
          g.Points.push_back({g.Points.back().Depth, m});
        }
        g.nPoints = int(g.Points.size());
        break;
      }
      default:
        for (const SGraphArray& p : series[s]->Points) g.Points.push_back({p.Depth, p.Value});
        g.nPoints = int(g.Points.size());
        break;
    }

    // Geometry: depth 0 at the column's top, the total depth at its bottom.
    g.Left = column.Left;
    g.Width = column.Right - column.Left;
    g.Top = column.Top;
    g.Height = column.Bottom - column.Top;
    g.TopDepth = 0.0;
    g.BottomDepth = h.Depth;
    g.ScaleY = g.TopPixel = column.Top;

    // Look.
    g.DepthSpacing = G.GridHorzSpacing;
    g.Grid = G.Grid;
    g.GridPen = G.GridPen;
    g.Fill = G.Fill;
    g.FillColor = G.FillColor;
    g.PointColor = G.PointColor;
    g.LinePen = G.LinePen;
    g.BackgroundColor = G.BackgroundColor;
    g.Background = G.Background;
    g.PointSize = G.PointSize;
    g.LogScale = G.LogScale;
    g.ShowTitles = G.ShowTitles;
    g.Title = G.Title;
    g.UnitTitle = G.UnitTitle;
    g.TitleFontColor = G.TitleFontColor;
    g.TitleFont = G.TitleFont;
    // The corners of the bars in kind 22 are not measured points, so they get no symbols.
    g.PointType = kind == 22 ? 0 : G.PointType;
    // The number lifts the second scale above the first and puts symbols beside the unit; -1 turns
    // both off.
    g.SeriesNumber = (kind == 15 || kind == 18) ? s + 1 : -1;

    // This replaces a step left by SetGraphScale. Without a template spacing the range is split
    // into four, and an empty range gets 1 so that the step is not 0.
    if (G.GridVertSpacing != 0.0) g.Step = G.GridVertSpacing;
    else g.Step = g.Maximum != g.Minimum ? (g.Maximum - g.Minimum) * 0.25 : 1.0;

    // From here on the limits are exponents, while the points keep their plain values until
    // DrawGraphCurve takes their logarithm. A limit of 0 or less becomes 1, whose logarithm is 0.
    if (g.LogScale) {
      if (g.Minimum <= 0.0) g.Minimum = 1.0;
      if (g.Maximum <= 0.0) g.Maximum = 1.0;
      g.Minimum = std::log10(g.Minimum);
      g.Maximum = std::log10(g.Maximum);
    }

    // Must follow the logarithm, as the scale then means pixels per decade: 1 to 1000 becomes 0 to
    // 3, and a width of 300 gives 100. Empty ranges get 1.0 instead of a division by 0.
    g.ValueScale = g.Maximum != g.Minimum ? g.Width / (g.Maximum - g.Minimum) : 1.0;
    g.DepthScale = g.BottomDepth != g.TopDepth ? g.Height / (g.BottomDepth - g.TopDepth) : 1.0;

    DrawGraph(g, canvas, view.Geo.PenScale);
  }
  canvas.Brush().Color = clWhite;
}
