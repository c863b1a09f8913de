/*
 * Paints the template layer of a page onto a canvas: the section frame with its axes, the title
 * block, legend, scale bar and key map, then the template's own lines, bitmaps and paragraphs.
 * DrawTemplate fixes the order, and later pieces paint over earlier ones. Positions go through
 * view.Geo, which turns page units or real-world units into pixels. The block fonts sit in the
 * document's template and are rescaled in place while DrawTemplate runs, so a block painter called
 * by itself uses the stored heights. The painters share one canvas and its pen, brush, font and
 * text alignment. The scale bar and the key map can also write values back into the document.
 */
#include "drawing/TemplatePainter.h"

#include "Canvas.h"
#include "CanvasHelpers.h"
#include "PixelOnce.h"
#include "FontRec.h"
#include "MapRecords.h"
#include "Units.h"
#include "drawing/FenceView.h"
#include "drawing/StyledLines.h"
#include "pageobjects/PageObjectPaint.h"

#include <algorithm>
#include <climits>
#include <array>
#include <cmath>
#include <limits>

namespace {

// Marks a section map extent that has no value yet; it is compared with ==, so only exactly this
// number counts as unset.
constexpr double kExtentNotSet = 99999.0;
constexpr TColor kTemplateOutlineBlue = 16711680;

// The seven block fonts scaled for one call; the heights go back afterwards.
class ScaledBlockFonts {
public:
  // Each font's height is saved before it is overwritten, at the same index in both arrays. The
  // heights change in the document's template itself, so code that reads these fonts during the
  // call sees the scaled values.
  ScaledBlockFonts(STemplate& t, double factor)
      : fonts_{&t.Fence.AxisFont,   &t.ScaleBar.Font,    &t.TitleBar.TitleFont, &t.TitleBar.HeadingFont,
               &t.Legend.TitleFont, &t.Legend.NameFont, &t.KeyMap.TitleFont} {
    for (std::size_t i = 0; i < fonts_.size(); ++i) {
      saved_[i] = fonts_[i]->lfHeight;
      fonts_[i]->lfHeight = RoundToInt(fonts_[i]->lfHeight * factor);
    }
  }
  // Puts the saved integers back instead of dividing by the factor, because rounding cannot be
  // undone: a height of -11 at factor 0.3 becomes -3, and dividing would return -10. As a
  // destructor it also runs when a painter throws.
  ~ScaledBlockFonts() {
    for (std::size_t i = 0; i < fonts_.size(); ++i) fonts_[i]->lfHeight = saved_[i];
  }
  // Not copyable: a copy would restore the heights a second time, at the end of its own life.
  ScaledBlockFonts(const ScaledBlockFonts&) = delete;
  ScaledBlockFonts& operator=(const ScaledBlockFonts&) = delete;

private:
  // Points into the template given to the constructor and owns nothing, so the template must
  // outlive this object.
  std::array<LOGFONTA*, 7> fonts_;
  std::array<std::int32_t, 7> saved_{};
};

bool TemplateMode(const TFenceView& view) { return view.Geo.Mode == strata::TStrataGeometry::TemplatePage; }

// The decimal text of an axis or bar value: shortest general form, up to 15
// significant digits.
QString ValueText(double v) { return QString::number(v, 'g', 15); }

plat::TRect Px(const TRect& r) { return {r.Left, r.Top, r.Right, r.Bottom}; }

// Cuts toward zero (7.9 gives 7, -7.9 gives -7). Converting a double outside the int range is
// undefined, so NaN and infinities become 0 and larger values stop at the int limits.
int Trunc(double v) {
  if (!std::isfinite(v)) return 0;
  v = std::clamp(v, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max()));
  return int(std::trunc(v));
}

// The move has to come first, because StyledLineTo starts from the canvas's current position.
// Colour and width are those of the pen the caller has set.
void Line(plat::Canvas& c, int x1, int y1, int x2, int y2) {
  c.MoveTo(x1, y1);
  StyledLineTo(c, x2, y2, psSolid);
}

// Fills before framing so that the frame lies on top of the fill. It leaves a solid white brush
// behind, which is why callers that want their text over the fill choose the clear brush after
// this call.
void FramedBlock(TFenceView& view, plat::Canvas& c, const TVornPen& frame, TColor fill, const TRect& pageRect) {
  SetPen(c, frame.Color, Trunc(frame.Width * view.LineScale), frame.Style);
  c.Brush().Color = fill;
  c.Brush().Style = plat::bsSolid;
  const TRect r = view.Geo.FromPageToPixRect(pageRect);
  c.FillRect(Px(r));
  DrawRectFrame(c, r.Left, r.Top, r.Right, r.Bottom, frame.Style, StyledLineTo);
  c.Brush().Color = clWhite;
}

} // namespace

// Ticks are multiples of the interval, in descending order: lo 0, hi 47 and interval 10 give q = 4
// and the values 40, 30, 20, 10, 0.
std::vector<double> AxisTickValues(double lo, double hi, double interval) {
  std::vector<double> out;
  // Written as a negated comparison so that a NaN interval is turned away together with zero and
  // negative ones.
  if (!(interval > 0.0) || !std::isfinite(lo) || !std::isfinite(hi)) return out;
  const double q = std::trunc(hi / interval);
  // Together with the limit on the tick count below, this keeps v / interval small enough for a
  // double to tell v from v - interval. Without it the subtraction could leave v unchanged and the
  // loop would not end.
  if (std::fabs(q) > 2147483647.0) return out;
  // At most one tick per pixel of a very large page; a range that would give
  // more is drawn without ticks.
  if ((hi - lo) / interval > 100000.0) return out;
  for (double v = q * interval; v >= lo; v -= interval) out.push_back(v);
  return out;
}

void DrawTemplate(TFenceView& view, plat::Canvas& canvas) {
  STemplate& t = view.Doc.Template;
  {
    // Lives only to the end of this inner block, so the lines, bitmaps and paragraphs after it run
    // with the stored heights; they do not use the seven block fonts.
    const ScaledBlockFonts scaled(t, view.Geo.FontScale * view.Geo.Zoom);
    // Axes and scale bar belong to the section drawing, which the 3D
    // view's page leaves to the rendered scene.
    const bool sectionArea = !view.Variant.EmptySectionArea;
    // The rectangles come first because they can be filled and would otherwise hide the axes and
    // blocks.
    PaintTemRectangles(view, canvas);
    if (sectionArea) {
      DrawHorizontalAxis(view, canvas);
      DrawVerticalAxis(view, canvas);
    }
    DrawTemplateHeader(view, canvas);
    DrawTemplateLegend(view, canvas);
    if (sectionArea) DrawScaleBar(view, canvas);
    DrawKeyMap(view, canvas);
  }
  // These come after all the blocks and so lie on top of them; a paragraph fills its whole
  // background and covers what is beneath it.
  PaintTemLines(view, canvas);
  PaintTemBitmap(view, canvas);
  PaintTemParagraph(view, canvas);
}

// The first header is the title, in the title font, and the rest are headings in the heading font.
// Each has its own page position, so nothing is stacked or wrapped here. Without headers the
// framed block is still drawn.
void DrawTemplateHeader(TFenceView& view, plat::Canvas& c) {
  STemplate& t = view.Doc.Template;
  const STitle& title = t.TitleBar;
  if (!title.Visible) return;
  FramedBlock(view, c, title.Frame, title.BKColor, title.Rect);
  if (t.Headers.empty()) return;
  c.Brush().Style = plat::bsClear;
  const int savedAlign = c.TextAlign();
  // Decides what a header's X means: the left end of its text, or with right alignment the right
  // end.
  c.SetTextAlign(title.HeaderAlignLeft ? (plat::TA_LEFT | plat::TA_TOP) : (plat::TA_RIGHT | plat::TA_TOP));
  SetFontFromLogFont(c, title.TitleFont);
  c.Font().Color = title.TitleFontColor;
  const STitleHeaders& first = t.Headers.front();
  c.TextOut(view.Geo.FromPageToPixX(first.X), view.Geo.FromPageToPixY(first.Y), first.Header);
  SetFontFromLogFont(c, title.HeadingFont);
  c.Font().Color = title.HeadingFontColor;
  for (std::size_t i = 1; i < t.Headers.size(); ++i) {
    const STitleHeaders& line = t.Headers[i];
    c.TextOut(view.Geo.FromPageToPixX(line.X), view.Geo.FromPageToPixY(line.Y), line.Header);
  }
  // The painters that follow work out the left edge of their text themselves, for example by
  // subtracting half its width, so the caller's alignment must be back in place.
  c.SetTextAlign(savedAlign);
  c.Font().Color = clBlack;
  c.Brush().Style = plat::bsSolid;
}

// Places items in a grid of columns, either row by row at a fixed pitch or, with LegendByColumns,
// down each column with heights that follow the text.
void DrawTemplateLegend(TFenceView& view, plat::Canvas& c) {
  const SLegend& legend = view.Doc.Template.Legend;
  if (!legend.Visible) return;
  const strata::TStrataGeometry& geo = view.Geo;
  FramedBlock(view, c, legend.Frame, legend.BKColor, legend.Rect);
  c.Brush().Style = plat::bsClear;

  SetFontFromLogFont(c, legend.TitleFont);
  c.Font().Color = legend.TitleFontColor;
  int y0 = 0;
  if (!legend.Title.isEmpty()) {
    c.TextOut(geo.FromPageToPixX(legend.TitleX), geo.FromPageToPixY(legend.TitleY), legend.Title);
    // The first row starts 1.4 letter heights below the top of the title: a title at pixel 100
    // with letters 20 high gives 128. Without a title it starts one name-font letter height below
    // the top of the block.
    y0 = Trunc(geo.FromPageToPixY(legend.TitleY) + 1.4 * c.TextHeight(QStringLiteral("S")));
  } else {
    SetFontFromLogFont(c, legend.NameFont);
    y0 = geo.FromPageToPixY(legend.Rect.Top) + c.TextHeight(QStringLiteral("S"));
  }

  // A legend without columns draws its frame and title only.
  // More columns than a page has pixels draw as many (the count may come
  // from an exchange file); the gap is worked out without overflow.
  const int n = std::min(legend.NumberOfColumns, 100000);
  if (n < 1) return;
  // Stands in for a zero scale, since the gap and the column width are divided by it.
  const double pageX = geo.PageUnitsPerPixelX != 0.0 ? geo.PageUnitsPerPixelX : 1.0;
  // Shares the width left over by the columns equally among the n + 1 gaps: before, between and
  // after them. A block 1000 wide with three columns of 300 gives (1000 - 900) / 4 = 25 page
  // units.
  const int g = int(std::clamp<long long>(
      (static_cast<long long>(legend.Rect.Right) - legend.Rect.Left - static_cast<long long>(n) * legend.ColumnWidth) /
          (n + 1),
      INT_MIN, INT_MAX));
  // Columns wider in total than the block give a negative gap; it is held at 0, so the first
  // column starts at the block's left edge instead of outside it.
  const int gp = std::max(0, Trunc(g / pageX));
  const int x0 = geo.FromPageToPixX(legend.Rect.Left) + gp;
  const double cw = legend.ColumnWidth / pageX;

  SetFontFromLogFont(c, legend.NameFont);
  c.Font().Color = legend.NameFontColor;
  SetPen(c, clBlack, Trunc(1 * view.LineScale), psSolid);
  // Measured only now that the name font is selected; sw is the space between symbol and text, and
  // sh is the height of a name line.
  const int sw = c.TextWidth(QStringLiteral("S"));
  const int sh = c.TextHeight(QStringLiteral("S"));

  // A copy, because the filtering and sorting below must not change the document's own list.
  std::vector<StrataStruct> items = view.Doc.LegendStrata;
  if (view.Variant.LegendByColumns) {
    // The 3D view's legend list holds every stratum it knows; the legend
    // shows those with a place, in the order of their places.
    std::erase_if(items, [](const StrataStruct& s) { return s.IndexForLegend < 0; });
    // Stable, so strata with the same place keep the order they have in the document.
    std::stable_sort(items.begin(), items.end(),
                     [](const StrataStruct& a, const StrataStruct& b) { return a.IndexForLegend < b.IndexForLegend; });
  }
  const int m = int(items.size());
  // An empty legend draws its frame and title only (no rows to share the height).
  if (m == 0) return;
  // Rounded up so that a partly filled last row counts: 7 items in 3 columns make 3 rows, and 300
  // pixels of height give each row 100.
  const double rows = std::ceil(double(m) / n);
  const int rh = Trunc((geo.FromPageToPixY(legend.Rect.Bottom) - y0) / rows);
  const double zoom = geo.Zoom;
  const TRect page = geo.Template.Page.PageRect;
  // One item at (x, y): symbol, name and description; returns the y below it.
  const auto drawItem = [&](const StrataStruct& item, int x, int y, int columnRight) {
    const TRect b{x, y, Trunc(x + legend.SymbolWidth * view.DeviceScaleX * zoom),
                  Trunc(y + legend.SymbolHeight * view.DeviceScaleY * zoom)};
    // A stretch factor that is zero, negative, above 100 or NaN is replaced by 1.
    const double stretch = (item.StretchFactor > 0.0 && item.StretchFactor <= 100.0) ? item.StretchFactor : 1.0;
    const QString file = PatternBitmapFile(view.BitmapFolder, item.Library, item.Pattern);
    if (!file.isEmpty())
      FillPatternArea(c, file, Px(b), item.Color1, item.Color2, stretch, view.DeviceScaleX * zoom,
                      view.DeviceScaleY * zoom, true, true, true, 0.0, 0.0);
    c.ClearClipRgn();
    SetPen(c, clBlack, Trunc(1 * view.LineScale), psSolid);
    DrawRectFrame(c, b.Left, b.Top, b.Right, b.Bottom, psSolid, StyledLineTo);
    const int tx = Trunc(x + legend.SymbolWidth * view.DeviceScaleX * zoom + sw);
    int ty = y;
    if (legend.ShowName) {
      SetFontFromLogFont(c, legend.NameFont);
      c.Font().Color = legend.NameFontColor;
      c.Brush().Style = plat::bsClear;
      c.TextOut(tx, ty, item.StrataName);
      ty += sh;
    }
    if (!item.Description.isEmpty()) {
      // The text may run down to the bottom of the page, not just of its row. Where the item
      // already starts at or below that bottom, the rectangle still gets a height of one pixel.
      const TRect target{tx, ty, columnRight, page.Bottom > ty ? page.Bottom : ty + 1};
      ty += DrawRichTextScaled(c, Px(target), item.Description, true, Trunc(geo.RichTextScale * zoom * 100.0));
    }
    // Counts the name and the description but not the symbol's height; the column layout adds its
    // own minimum per item.
    return ty;
  };
  // Item k goes to column k % n and row k / n: with 3 columns, item 4 lands in column 1 of row 1,
  // both counted from 0. The y that drawItem returns is ignored, so a long description does not
  // push later rows down.
  if (!view.Variant.LegendByColumns) {
    for (int k = 0; k < m; ++k) {
      const int x = Trunc(x0 + (k % n) * (cw + gp));
      drawItem(items[std::size_t(k)], x, y0 + (k / n) * rh, Trunc(x + cw));
    }
    return;
  }
  // Down the first column, then the next: the first (m mod n) columns hold
  // one item more than the others. Each item takes at least a row's share.
  int columnX = x0;
  // Also the number of columns already filled, which the perColumn test below relies on.
  int column = 0;
  int inColumn = 0;
  int y = y0;
  for (int k = 0; k < m; ++k) {
    const int itemTop = y;
    y = drawItem(items[std::size_t(k)], columnX, y, Trunc(columnX + cw));
    y += Trunc(0.2 * sh);
    ++inColumn;
    // A short item still takes a full row's share; a longer one pushes down what follows it in the
    // same column.
    y = std::max(y, itemTop + rh);
    // For 7 items in 3 columns, m / n is 2 and m % n is 1, so column 0 takes 3 items and columns 1
    // and 2 take 2 each.
    const int perColumn = m / n + ((m % n) - column > 0 ? 1 : 0);
    if (inColumn >= perColumn) {
      inColumn = 0;
      ++column;
      columnX = Trunc(columnX + cw + gp);
      y = y0;
    }
  }
}

namespace {

void AxisPenAndFont(TFenceView& view, plat::Canvas& c) {
  const SFence& f = view.Doc.Template.Fence;
  SetPen(c, f.FramePen.Color, Trunc(f.FramePen.Width * view.Geo.Zoom * view.LineScale), f.FramePen.Style);
  SetFontFromLogFont(c, f.AxisFont);
  c.Font().Color = f.FAxisFontColor;
  c.Brush().Color = clWhite;
  c.Brush().Style = plat::bsSolid;
}

} // namespace

// Draws the top and bottom edges of the section frame, then ticks, labels and title on the chosen
// sides, then the grid.
void DrawHorizontalAxis(TFenceView& view, plat::Canvas& c) {
  const SFence& f = view.Doc.Template.Fence;
  const strata::TStrataGeometry& geo = view.Geo;
  const TRect a = f.FenceRect;
  AxisPenAndFont(view, c);
  Line(c, a.Left, a.Bottom, a.Right, a.Bottom);
  Line(c, a.Left, a.Top, a.Right, a.Top);
  const SFence::Axis& axis = f.HorzAxis;
  // Position 4 means no axis: the frame edges above are already drawn, but ticks, labels, title
  // and grid are all left out.
  if (axis.Position == 4) return;
  const double lo = geo.Options.MMXmin;
  // The right end follows from the frame's width in pixels: 800 pixels at 0.5 units each reach 400
  // beyond lo.
  const double hi = lo + (a.Right - a.Left) * geo.UnitsPerPixelX;
  const std::vector<double> majors = AxisTickValues(lo, hi, axis.Major);
  const std::vector<double> minors = axis.Minor != 0.0 ? AxisTickValues(lo, hi, axis.Minor) : std::vector<double>{};
  const double lf = view.LineScale;
  const auto side = [&](bool bottom) {
    const int edge = bottom ? a.Bottom : a.Top;
    const int dir = bottom ? 1 : -1;
    // Minor and major ticks have separate filters, so a minor tick on a pixel column does not keep
    // a major tick and its label from being drawn there.
    TPixelOnce minorPixels, majorPixels;
    for (double d : minors) {
      const int x = geo.FromRealToPixX(d);
      if (!minorPixels.Take(x)) continue;
      Line(c, x, edge, x, Trunc(edge + dir * 5 * lf));
    }
    // Holds the top of the last label drawn, from which the title is placed; with no major ticks
    // it stays at the frame edge.
    int yl = edge;
    for (double d : majors) {
      const int x = geo.FromRealToPixX(d);
      if (!majorPixels.Take(x)) continue;
      const int yt = Trunc(edge + dir * 8 * lf);
      Line(c, x, edge, x, yt);
      const QString label = ValueText(d);
      // Text is placed by its top, so above the frame the label is raised by its own height to end
      // where the tick ends. With the edge at 100, line scale 1 and labels 14 high, the tick ends
      // at 92 and the label starts at 78.
      yl = bottom ? yt : yt - c.TextHeight(label);
      c.TextOut(x - c.TextWidth(label) / 2, yl, label);
    }
    if (!axis.Title.isEmpty()) {
      const int x = a.Left + (a.Right - a.Left) / 2 - c.TextWidth(axis.Title) / 2;
      const int y = bottom ? yl + c.TextHeight(axis.Title) : yl - c.TextHeight(axis.Title);
      c.TextOut(x, y, axis.Title);
    }
  };
  // Position 3 is the bottom, 2 the top and 5 both. The grid below does not depend on the side.
  if (axis.Position == 3 || axis.Position == 5) side(true);
  if (axis.Position == 2 || axis.Position == 5) side(false);
  if (axis.ShowGrid) {
    TPixelOnce gridPixels;
    for (double d : majors) {
      const int x = geo.FromRealToPixX(d);
      if (gridPixels.Take(x)) Line(c, x, a.Top, x, a.Bottom);
    }
  }
}

// The counterpart of the horizontal axis for the left and right edges, with one difference: the
// widest label decides how far out the title stands.
void DrawVerticalAxis(TFenceView& view, plat::Canvas& c) {
  const SFence& f = view.Doc.Template.Fence;
  const strata::TStrataGeometry& geo = view.Geo;
  const TRect a = f.FenceRect;
  AxisPenAndFont(view, c);
  Line(c, a.Left, a.Top, a.Left, a.Bottom);
  Line(c, a.Right, a.Top, a.Right, a.Bottom);
  const SFence::Axis& axis = f.VertAxis;
  if (axis.Position == 4) return;
  const double hi = geo.Options.TopElevation;
  // Elevation falls down the page, so the range is counted from the top: a top of 100 with 400
  // pixels at 0.25 units each ends at 0.
  const double lo = hi - (a.Bottom - a.Top) * geo.UnitsPerPixelY;
  const std::vector<double> majors = AxisTickValues(lo, hi, axis.Major);
  const std::vector<double> minors = axis.Minor != 0.0 ? AxisTickValues(lo, hi, axis.Minor) : std::vector<double>{};
  const double lf = view.LineScale;
  const double gap = view.AxisLabelGap;
  // Two copies, so that the template's font keeps its own angle. Escapement is in tenths of a
  // degree: labels lie level at 0, and the title at 900 reads upward.
  LOGFONTA labelFont = f.AxisFont;
  labelFont.lfEscapement = 0;
  LOGFONTA titleFont = f.AxisFont;
  titleFont.lfEscapement = 900;
  const auto side = [&](bool left) {
    const int edge = left ? a.Left : a.Right;
    const int dir = left ? -1 : 1;
    TPixelOnce minorPixels, majorPixels;
    for (double e : minors) {
      const int y = geo.FromRealToPixY(e);
      if (minorPixels.Take(y)) Line(c, edge, y, Trunc(edge + dir * 5 * lf), y);
    }
    SetFontFromLogFont(c, labelFont);
    c.Font().Color = f.FAxisFontColor;
    int wmax = 0;
    for (double e : majors) {
      const int y = geo.FromRealToPixY(e);
      if (!majorPixels.Take(y)) continue;
      const QString label = ValueText(e);
      const int w = c.TextWidth(label);
      const int xt = Trunc(edge + dir * 8 * lf);
      Line(c, edge, y, xt, y);
      // Left labels end at a common distance from their ticks, so their own width is subtracted.
      // With the edge at 100, line scale 1, gap 4 and a label 30 wide, the tick ends at 92 and the
      // label starts at 58.
      const int x = left ? Trunc(xt - gap - w) : Trunc(xt + gap);
      c.TextOut(x, y - c.TextHeight(label) / 2, label);
      wmax = std::max(wmax, w);
    }
    if (!axis.Title.isEmpty()) {
      SetFontFromLogFont(c, titleFont);
      c.Font().Color = f.FAxisFontColor;
      // The turned title takes up its text height across the page. Continuing those numbers with a
      // height of 14, it starts at 100 - 4 - 30 - 8 - 14 = 44 and ends at 58, just where the
      // widest label begins.
      const int x = left ? Trunc(a.Left - gap - wmax - 8 * lf - c.TextHeight(axis.Title))
                         : Trunc(a.Right + gap + 8 * lf + wmax);
      // The title runs upward from this point, so it starts half its length below the middle: for
      // a frame from 100 to 500 and a title 80 long, from 340 up to 260.
      const int y = a.Top + (a.Bottom - a.Top) / 2 + c.TextWidth(axis.Title) / 2;
      c.TextOut(x, y, axis.Title);
      SetFontFromLogFont(c, labelFont);
      c.Font().Color = f.FAxisFontColor;
    }
  };
  // Position 0 is the left side, 1 the right and 5 both.
  if (axis.Position == 0 || axis.Position == 5) side(true);
  if (axis.Position == 1 || axis.Position == 5) side(false);
  if (axis.ShowGrid) {
    TPixelOnce gridPixels;
    for (double e : majors) {
      const int y = geo.FromRealToPixY(e);
      if (gridPixels.Take(y)) Line(c, a.Left, y, a.Right, y);
    }
  }
  // Leaves level text for whatever is drawn next with this canvas font.
  c.Font().Escapement = 0;
}

void DrawScaleBar(TFenceView& view, plat::Canvas& c) {
  SScaleBar& bar = view.Doc.Template.ScaleBar;
  // Zero divisions must stop here, because the segment width below is divided by their number.
  if (!bar.Visible || bar.Divisions == 0) return;
  DataOptions& options = view.Doc.DataOptions;
  // A section's own bar length applies to the section's page; while the
  // template is designed the bar shows the template's length, which the
  // designer and the scale-bar dialog change.
  const bool ownLength = !TemplateMode(view);
  if (bar.Length == 0.0) bar.Length = 25.0;
  if (ownLength && options.ScaleBarLength == 0.0) options.ScaleBarLength = 25.0;
  const strata::TStrataGeometry& geo = view.Geo;
  SetFontFromLogFont(c, bar.Font);
  c.Font().Color = bar.FontColor;
  // A section length of 0.05 or less does not count as set, and the template's length is used.
  const double lb = ownLength && options.ScaleBarLength > 0.05 ? options.ScaleBarLength : bar.Length;
  const double worldX = geo.UnitsPerPixelX != 0.0 ? geo.UnitsPerPixelX : 1.0;
  const double pageX = geo.PageUnitsPerPixelX;
  const double pageY = geo.PageUnitsPerPixelY != 0.0 ? geo.PageUnitsPerPixelY : 1.0;
  // Half the bar in page units: a length of 50 at 0.5 units per pixel is 100 pixels, at 2 page
  // units per pixel that is 200, and half of it is 100.
  const double half = lb / (2.0 * worldX) * pageX;
  // Kept in page units, centred on (X, Y), and turned back into pixels below for the drawing.
  bar.DrawnRect = {Trunc(bar.X - half), bar.Y - bar.Height / 2, Trunc(bar.X + half), bar.Y + bar.Height / 2};
  c.Brush().Color = clWhite;
  c.Brush().Style = plat::bsSolid;
  if (!bar.Title.isEmpty())
    c.TextOut(geo.FromPageToPixX(bar.X) - c.TextWidth(bar.Title) / 2,
              Trunc(geo.FromPageToPixY(bar.Y) - bar.Height / (2.0 * pageY) - c.TextHeight(bar.Title)), bar.Title);
  const TRect p = geo.FromPageToPixRect(bar.DrawnRect);
  SetPen(c, bar.BarColor, Trunc(1 * view.LineScale), psSolid);
  // With the clear brush Rectangle draws the outline only; the segments are filled in afterwards.
  c.Brush().Style = plat::bsClear;
  c.Rectangle(p.Left, p.Top, p.Right, p.Bottom);
  c.Brush().Style = plat::bsSolid;
  c.Brush().Color = clWhite;
  c.TextOut(p.Left - c.TextWidth(QStringLiteral("0")) / 2, p.Bottom, QStringLiteral("0"));
  const QString end = ValueText(lb);
  c.TextOut(p.Right - c.TextWidth(end) / 2, p.Bottom, end);
  c.Brush().Color = bar.BarColor;
  // The width of one division in pixels: 50 units in 4 divisions at 0.5 units per pixel give 25.
  const int segment = Trunc(lb / (bar.Divisions * worldX));
  const int h = (p.Bottom - p.Top) / 2;
  // Odd divisions fill the upper half and even ones the lower half. With an odd height both halves
  // take in the middle row, so no gap shows between them. The cap of 10000 bounds the work for a
  // huge count.
  for (int i = 1; i <= bar.Divisions && i <= 10000; ++i) {
    const int left = p.Left + (i - 1) * segment, right = p.Left + i * segment;
    if (i % 2 == 1) c.FillRect({left, p.Top, right, p.Bottom - h});
    else c.FillRect({left, p.Top + h, right, p.Bottom});
  }
}

// Prepares everything the location map needs and hands it over in one record; only the frame, the
// title and, in template mode, a placeholder outline are drawn here.
void DrawKeyMap(TFenceView& view, plat::Canvas& c) {
  const SKeyMap& key = view.Doc.Template.KeyMap;
  if (!key.Visible) return;
  const strata::TStrataGeometry& geo = view.Geo;
  FramedBlock(view, c, key.Border, key.FillColor, key.Rect);
  const TRect ri = geo.FromPageToPixRect(GrowRect(key.Rect, -key.Margin, -key.Margin));
  // A margin of half the block or more (a damaged row) leaves no room for the map.
  const bool roomInside = ri.Right > ri.Left && ri.Bottom > ri.Top;
  if (TemplateMode(view)) {
    if (!roomInside) return;
    c.Brush().Style = plat::bsClear;
    SetPen(c, kTemplateOutlineBlue, 1, psDashDot);
    c.Rectangle(ri.Left, ri.Top, ri.Right, ri.Bottom);
    SetPen(c, clBlack, 1, psSolid);
    c.Brush().Style = plat::bsSolid;
    return;
  }
  // A title position of zero or less in either direction means the title is not drawn.
  if (!key.Title.isEmpty() && key.TitleX > 0 && key.TitleY > 0) {
    SetFontFromLogFont(c, key.TitleFont);
    c.Font().Color = key.TitleFontColor;
    c.Brush().Style = plat::bsClear;
    c.TextOut(geo.FromPageToPixX(key.TitleX), geo.FromPageToPixY(key.TitleY), key.Title);
    c.Brush().Style = plat::bsSolid;
  }
  CrossSection& doc = view.Doc;
  // A section without boreholes keeps just the frame and the title.
  if (doc.Boreholes.empty() || !roomInside) return;

  DataOptions& o = doc.DataOptions;
  // The two flags serve different ends: one unset extent is enough to measure the boreholes below,
  // while the map is told to use its own extent only if all four are unset. Both are taken before
  // the extents can be written back, so UseMapExtent still tells how the section came in.
  const bool allUnset =
      o.Emin == kExtentNotSet && o.Emax == kExtentNotSet && o.Nmin == kExtentNotSet && o.Nmax == kExtentNotSet;
  const bool anyUnset = o.Emin == kExtentNotSet || o.Emax == kExtentNotSet || o.Nmin == kExtentNotSet ||
                        o.Nmax == kExtentNotSet;
  double west = o.Emin, east = o.Emax, south = o.Nmin, north = o.Nmax;
  if (anyUnset) {
    // Starts from reversed extremes so that the first borehole replaces all four. lowest() is
    // needed here, as min() is the smallest positive double. Extents that were set are replaced
    // too, but only in these local values.
    west = south = std::numeric_limits<double>::max();
    east = north = std::numeric_limits<double>::lowest();
    for (const holelocs& h : doc.KeyMapBoreholes) {
      west = std::min(west, h.X);
      east = std::max(east, h.X);
      south = std::min(south, h.Y);
      north = std::max(north, h.Y);
    }
    // Without boreholes the reversed extremes would remain; zeros lead to the fallback scale of 1
    // below.
    if (doc.KeyMapBoreholes.empty()) west = east = south = north = 0.0;
  }
  // The 3D view keeps the extents it drew with in the header's unset values,
  // so that a later key map of the section (the printed one) shows the same.
  if (view.Variant.KeyMapSetsExtents && anyUnset && !doc.KeyMapBoreholes.empty()) {
    if (o.Emin == kExtentNotSet) o.Emin = west;
    if (o.Emax == kExtentNotSet) o.Emax = east;
    if (o.Nmin == kExtentNotSet) o.Nmin = south;
    if (o.Nmax == kExtentNotSet) o.Nmax = north;
  }
  const double w = ri.Right - ri.Left, h = ri.Bottom - ri.Top;
  // Real units per pixel in each direction.
  const double sx = w != 0.0 ? (east - west) / w : 0.0;
  const double sy = h != 0.0 ? (north - south) / h : 0.0;

  tagMAPINFO info;
  info.Canvas = &c;
  // Read from the options and not from the local extents, so values written back just above are
  // included; otherwise an unset extent is passed on as it is.
  info.MinHor = o.Emin;
  info.MaxHor = o.Emax;
  info.MinVert = o.Nmin;
  info.MaxVert = o.Nmax;
  info.Target = ri;
  // The larger scale makes both directions fit: 1000 units over 200 pixels is 5, 600 over 100 is
  // 6, so 6 is used. If both are zero, as with a single borehole, the scale is 1.
  info.CallerScale = (sx == 0.0 && sy == 0.0) ? 1.0 : std::max(sx, sy);
  info.ShowGrid = key.ShowGrid;
  info.ShowAxis = key.ShowAxis;
  info.ShowAllPaths = key.ShowAllPaths;
  info.ShowCurrentPath = key.ShowPath;
  info.ShowAllBoreholes = key.ShowAllBoreholes;
  info.ShowSelectedBoreholes = key.ShowSelectedBoreholes;
  info.ShowRectangles = key.ShowRects;
  info.ShowLines = key.ShowLines;
  info.ShowPolylines = key.ShowPolylines;
  info.ShowPolygons = key.ShowPolygons;
  info.ShowEllipses = key.ShowEllipses;
  info.UseMapExtent = allUnset;
  info.CurrentSection = o.NameID;
  // The section's own boreholes are the selected ones; the extents above were measured from the
  // separate KeyMapBoreholes list.
  for (const hole& b : doc.Boreholes) info.SelectedIds.push_back(b.BoreholeNumber);
  FontRecFromLogFont(info.LabelFont, key.LabelFont);
  info.LabelFont.Color = key.LabelFontColor;
  FontRecFromLogFont(info.SelLabelFont, key.SelLabelFont);
  info.SelLabelFont.Color = key.SelLabelFontColor;
  FontRecFromValues(info.SymbolFont, key.SymbolColor, 10, QStringLiteral("Vorn Symbols"), key.SymbolSize, 0);
  FontRecFromValues(info.SelSymbolFont, key.SelSymbolColor, 10, QStringLiteral("Vorn Symbols"), key.SelSymbolSize, 0);
  info.PathLabelFont = key.AllXSectLabelFont;
  info.CurPathLabelFont = key.CurXSectLabelFont;
  info.CurPathPen = key.PathLine;
  info.PathPen = key.OtherPathLine;
  c.ClearClipRgn();
  // The 3D view's map draws clipped to the block's inner rectangle.
  if (view.Variant.KeyMapSetsExtents) c.SelectClipRgn(plat::CreateRectRgnIndirect(Px(ri)));
  // The request is optional: with none set, the block stays at its frame and title. The record is
  // a local that points to the caller's canvas, so it is valid only during this call.
  if (view.RequestKeyMap) view.RequestKeyMap(info);
  if (view.Variant.KeyMapSetsExtents) c.ClearClipRgn();
}
