/*
 * Draws one well of a borehole along a deviated trace: seals, casing or screen, cover, caps,
 * joints and water levels. Each painter turns depths into pixel rows and diameters into shares of
 * the column's width, giving an upright rectangle, which is then shifted and turned to the trace
 * and drawn by symbol number. Components are drawn before water levels, and among the components
 * the seals come first, so later shapes lie over earlier ones. The canvas's pen and brush are
 * shared state that each step sets for itself and leaves changed, so a new step must not rely on
 * what the last one left.
 */
#include "drawing/DeviatedWell.h"

#include "Canvas.h"
#include "CanvasHelpers.h"
#include "HoleRecords.h"
#include "TemplateRecords.h"
#include "drawing/DeviatedColumns.h"
#include "drawing/DeviatedRotateRect.h"
#include "drawing/FenceView.h"
#include "strata/Numbers.h"

#include <QPolygon>
#include <QRegion>
#include <algorithm>
#include <cmath>

using strata::TruncToInt;

namespace {

const TRect& Fence(const TFenceView& view) { return view.Doc.Template.Fence.FenceRect; }

// Pixel rows of a component from its depths (measured or vertical) as
// shares of `total` over the column; false when it is to be skipped.
bool ComponentRows(double start, double end, double total, const TRect& k, const TRect& fence, int& y1, int& y2) {
  // A depth maps linearly onto the column: with rows 100 to 500 and a total of 100, a start of 25
  // gives 25 / 100 * 400 + 100 = row 200. The division is unguarded, so callers refuse a zero
  // total first.
  const int H = k.Bottom - k.Top;
  y1 = TruncToInt(start / total * H + k.Top);
  // The top row is only ever pushed down and the bottom row only pulled up, first to the column
  // and then to the fence. An element wholly outside thus keeps one row beyond the limit, which
  // the test at the end detects.
  if (y1 < k.Top)
    y1 = k.Top;
  y2 = TruncToInt(end / total * H + k.Top);
  if (y2 > k.Bottom)
    y2 = k.Bottom;
  if (y2 > fence.Bottom)
    y2 = fence.Bottom;
  if (y1 < fence.Top)
    y1 = fence.Top;
  // The comparisons are strict, so an element that merely touches an edge is skipped. Equal rows
  // inside the limits still pass, so an element of no height reaches the drawing code. A start at
  // row 540 in a column ending at 500 fails the first test.
  return y1 < k.Bottom && y2 > k.Top && y1 < fence.Bottom && y2 > fence.Top;
}

// Centred element (casing, cover, cap, joint): left and right columns.
void CentredColumns(const SWell3Components& c, double wd, const TRect& k, int& x1, int& x2) {
  // Sizes are fractions of the well diameter wd, which must not be zero; WellAt ensures that for
  // the callers. With a column 0 to 100, wd 200, an outer diameter of 100 and an offset of 20, the
  // width is 50 pixels and the columns are 35 and 85.
  const double xm = (k.Left + k.Right) * 0.5;
  const double W = k.Right - k.Left;
  const double wOD = c.OuterDiameter / wd * W;
  x1 = TruncToInt(xm - 0.5 * wOD + c.Offset / wd * W);
  // The right edge is counted from the already truncated left edge, so the pixel width does not
  // vary with the fractional position of the element.
  x2 = TruncToInt(x1 + wOD);
}

// Gives null for an index out of range and for a well without a positive diameter, since the
// component painters divide by the diameter. The pointer refers into borehole.LogWells and holds
// only while that list is unchanged.
const SLogWell3* WellAt(const hole& borehole, int well) {
  if (well < 0 || well >= int(borehole.LogWells.size()))
    return nullptr;
  const SLogWell3* w = &borehole.LogWells[std::size_t(well)];
  return w->WellDiameter > 0.0 ? w : nullptr;
}

void SetCanvasPen(plat::Canvas& canvas, TColor color, int width, int style) {
  canvas.Pen().SetColor(color);
  canvas.Pen().SetWidth(width);
  canvas.Pen().SetStyle(style);
}

// A seal rectangle: its turned pattern fill and its border lines, within
// the borehole's column and the gaps beside it. A seal whose diameter is
// given in other units than the well's (metres against millimetres) is a
// thousand times wider than the column: its part in the column is drawn as a
// seal of that width, and an edge that lies beyond the column is not drawn.
void DrawSealRect(TFenceView& view, plat::Canvas& canvas, const SWell3Components& c, const TRect& r,
                  const TRect& column, const TDevTrace& trace) {
  // The seal may reach a fifth of the column's width to either side: a column from 100 to 200
  // shows columns 80 to 220. A seal from 50 to 150000 is therefore cut to 80 to 220 before any
  // pixels are made.
  const double gap = (column.Right - column.Left) * 0.2;
  const int left = TruncToInt(column.Left - gap), right = TruncToInt(column.Right + gap);
  const TRect shown{std::max(r.Left, left), r.Top, std::min(r.Right, right), r.Bottom};
  // The cut range is inverted when the seal lies entirely to one side of the permitted strip, and
  // nothing of it is drawn then.
  if (shown.Right < shown.Left)
    return;
  SRotateRect rr;
  // Cutting changes the columns only, so the trace offset and angle, which depend on the rows, are
  // the same as for the uncut seal.
  PlaceRotateRectOnPath(rr, shown, trace);
  const QString file = PatternBitmapFile(view.BitmapFolder, c.Library, c.Symbol);
  // Without a pattern file the fill is left out, but the border lines below are still drawn.
  if (!file.isEmpty()) {
    TRotatedPatternFill fill;
    fill.Foreground = c.FGColor;
    fill.Background = c.BGColor;
    // For a seal FillSize is the stretch of the pattern; for casing, covers, caps and joints the
    // same field gives the pen width.
    fill.Stretch = double(c.FillSize);
    fill.ScaleX = view.DeviceScaleX;
    fill.ScaleY = view.DeviceScaleY;
    DrawRotatedPatternRect(rr, canvas, file, shown, fill);
  }
  // The lines use the pen the caller set from the well's seal border before its loop; nothing here
  // sets it again.
  const auto line = [&](int ax, int ay, int bx, int by) {
    MoveToRotated(rr, canvas, ax, ay);
    LineToRotated(rr, canvas, bx, by);
  };
  // The codes select edges: for HorzLines 7 is both, 3 the top and 5 the bottom; for VertLines 7
  // is both, 6 the left and 2 the right. Other values draw no edge.
  if (c.HorzLines == 7 || c.HorzLines == 3)
    line(shown.Left, shown.Top, shown.Right, shown.Top);
  if (c.HorzLines == 7 || c.HorzLines == 5)
    line(shown.Left, shown.Bottom, shown.Right, shown.Bottom);
  // Equality with the uncut rectangle shows that this side was not moved by the cut. Without the
  // test a false border would appear where the seal merely leaves the strip.
  if ((c.VertLines == 7 || c.VertLines == 6) && shown.Left == r.Left)
    line(shown.Left, shown.Top, shown.Left, shown.Bottom);
  if ((c.VertLines == 7 || c.VertLines == 2) && shown.Right == r.Right)
    line(shown.Right, shown.Top, shown.Right, shown.Bottom);
}

} // namespace

// ---- the well and its water levels ------------------------------------------------

void PaintDeviatedWell(TFenceView& view, plat::Canvas& canvas, const hole& borehole, const TDevTrace& trace,
                       int slot, const TRect& column, const QRegion&, bool waterLevelsOnly) {
  // An empty slot name selects the first well. Otherwise the name is compared with blanks trimmed
  // and case ignored.
  const QString& name = DevSlotName1(view.Doc.Template.Fence, slot);
  int index = -1;
  if (name.isEmpty()) {
    index = 0;
  } else {
    const QString wanted = name.trimmed().toUpper();
    // The search runs on after a match, so of several wells with the same number the last one is
    // taken.
    for (std::size_t i = 0; i < borehole.LogWells.size(); ++i)
      if (borehole.LogWells[i].WellNumber.trimmed().toUpper() == wanted)
        index = int(i);
  }
  // The index is still -1 when no name matched, and 0 is out of range when the borehole has no
  // wells; both end here.
  if (index < 0 || index >= int(borehole.LogWells.size()))
    return;
  if (!waterLevelsOnly)
    PaintDeviatedWellComponents(view, canvas, borehole, trace, column, index);
  PaintDeviatedWaterLevels(view, canvas, borehole, trace, column, index, waterLevelsOnly);
}

// Checks the index itself instead of using WellAt, because in the water-levels-only mode a well
// without a diameter can still be drawn: the symbol size then comes from the column's width alone.
void PaintDeviatedWaterLevels(TFenceView& view, plat::Canvas& canvas, const hole& borehole, const TDevTrace& trace,
                              const TRect& column, int well, bool waterLevelsOnly) {
  if (well < 0 || well >= int(borehole.LogWells.size()) || trace.empty())
    return;
  const SLogWell3& w = borehole.LogWells[std::size_t(well)];
  const TRect& fence = Fence(view);
  const TRect& k = column;
  const double W = k.Right - k.Left;
  const double H = k.Bottom - k.Top;
  const double centreX = (k.Left + k.Right) * 0.5;
  canvas.Pen().SetStyle(plat::psSolidPen);
  canvas.Pen().SetWidth(TruncToInt(view.LineScale));
  // Rows are measured against the vertical depth of the hole's end, not its measured length, so
  // level.Depth is taken as a vertical depth. With a vertical total of 120 over rows 100 to 500, a
  // level at 30 lies at row 200.
  const float total = MeasuredToVerticalDepth(borehole.DevSurvey, float(borehole.Depth));
  if (!(total != 0.0f))
    return;
  const double wd = w.WellDiameter;
  for (const SWell3WaterLevels& level : w.WaterLevels) {
    const double yC = k.Top + level.Depth / total * H;
    // Half the width of the triangle and also its height. In the water-levels-only mode it is
    // fixed at 0.4 of the column; otherwise it follows the level's size: a 100 pixel column, size
    // 50 and diameter 200 give 100 * (50 * 0.4 / 200) = 10.
    double h = W * 0.4;
    if (!waterLevelsOnly) {
      if (!(wd > 0.0))
        continue;  // sizes are shares of the well's diameter
      h = W * (level.Size * 0.4 / wd);
    }
    // A symbol that would cross the column's top or bottom is left out whole rather than cut.
    // Against the fence only the level's own row is tested.
    if (!(yC + h < k.Bottom && yC - h > k.Top && yC < fence.Bottom && yC > fence.Top))
      continue;
    // The diameter can be zero here in the water-levels-only mode, and the symbol then stays on
    // the trace's centre.
    const double xo = wd > 0.0 ? W * (level.Offset / wd) : 0.0;
    const int row = TruncToInt(yC);
    const QPoint p0(TruncToInt(centreX + xo + PathCentreXAtY(row, trace)), row);
    const double a = PathSlopeAtY(row, trace);
    const double ca = std::cos(a), sa = std::sin(a);
    // Turns an offset from the tip onto the page by the header's rotation rule, with Y growing
    // downwards. At angle 0, at(h, -h) is simply h to the right of the tip and h above it.
    const auto at = [&](double X, double Y) {
      return QPoint(TruncToInt(p0.x() + X * ca + Y * sa), TruncToInt(p0.y() - X * sa + Y * ca));
    };
    canvas.Brush().Style = plat::bsSolid;
    // Symbol 1 is a solid triangle in the level's colour; other symbols are white inside with a
    // coloured outline.
    canvas.Brush().Color = level.Symbol == 1 ? level.FGColor : clWhite;
    canvas.Pen().SetColor(level.FGColor);
    QPolygon triangle;
    // The triangle stands on its point: p0 marks the water level itself, and the flat side lies
    // above it.
    triangle << p0 << at(h, -h) << at(-h, -h) << p0;
    canvas.Polygon(triangle);
    const auto line = [&](double half, double dy) {
      const QPoint a1 = at(-half, dy), a2 = at(half, dy);
      canvas.MoveTo(a1.x(), a1.y());
      canvas.LineTo(a2.x(), a2.y());
    };
    // Three shortening strokes under the tip. Their spacing of 3 pixels is fixed, while their
    // lengths scale with the symbol.
    line(0.8 * h, 0);
    line(0.5 * h, 3);
    line(0.2 * h, 6);
  }
}

// ---- components ------------------------------------------------------------------------

void PaintDeviatedWellComponents(TFenceView& view, plat::Canvas& canvas, const hole& borehole,
                                 const TDevTrace& trace, const TRect& column, int well) {
  // The order decides what covers what: the seals lie underneath, and casing, cover, cap and joint
  // are drawn over them in turn.
  PaintDeviatedWellBottomSeal(view, canvas, borehole, trace, column, well);
  PaintDeviatedWellSeal(view, canvas, borehole, trace, column, well);
  PaintDeviatedWellCasing(view, canvas, borehole, trace, column, well);
  PaintDeviatedWellCover(view, canvas, borehole, trace, column, well);
  PaintDeviatedWellCap(view, canvas, borehole, trace, column, well);
  PaintDeviatedWellJoint(view, canvas, borehole, trace, column, well);
}

void PaintDeviatedWellBottomSeal(TFenceView& view, plat::Canvas& canvas, const hole& borehole,
                                 const TDevTrace& trace, const TRect& column, int well) {
  const SLogWell3* w = WellAt(borehole, well);
  if (!w || trace.empty() || !(borehole.Depth > 0.0))
    return;
  SetCanvasPen(canvas, w->SealBorderPen.Color, TruncToInt(w->SealBorderPen.Width * view.LineScale),
               w->SealBorderPen.Style);
  const double xm = (column.Left + column.Right) * 0.5;
  const double W = column.Right - column.Left;
  for (const SWell3Components& c : w->Components) {
    // A packing with an inner diameter of exactly zero has no bore and is drawn as one solid block
    // here. PaintDeviatedWellSeal takes those with a positive inner diameter, so no packing is
    // drawn by both.
    const bool plug = c.Component == QLatin1String("Bottom Seal") ||
                      (c.Component == QLatin1String("Seal/Packing") && c.InnerDiameter == 0.0);
    if (!plug)
      continue;
    int y1 = 0, y2 = 0;
    if (!ComponentRows(c.StartDepth, c.EndDepth, borehole.Depth, column, Fence(view), y1, y2))
      continue;
    const int x1 = TruncToInt(xm - (0.5 * c.OuterDiameter + c.Offset) / w->WellDiameter * W);
    // As in CentredColumns, the right edge follows from the truncated left one, which keeps the
    // block's pixel width steady.
    const int x2 = TruncToInt(x1 + c.OuterDiameter / w->WellDiameter * W);
    DrawSealRect(view, canvas, c, TRect{x1, y1, x2, y2}, column, trace);
  }
}

void PaintDeviatedWellSeal(TFenceView& view, plat::Canvas& canvas, const hole& borehole, const TDevTrace& trace,
                           const TRect& column, int well) {
  const SLogWell3* w = WellAt(borehole, well);
  if (!w || trace.empty() || !(borehole.Depth > 0.0))
    return;
  SetCanvasPen(canvas, w->SealBorderPen.Color, TruncToInt(w->SealBorderPen.Width * view.LineScale),
               w->SealBorderPen.Style);
  const double xm = (column.Left + column.Right) * 0.5;
  const double W = column.Right - column.Left;
  const double wd = w->WellDiameter;
  for (const SWell3Components& c : w->Components) {
    if (c.Component != QLatin1String("Seal/Packing") || !(c.InnerDiameter > 0.0))
      continue;
    int y1 = 0, y2 = 0;
    if (!ComponentRows(c.StartDepth, c.EndDepth, borehole.Depth, column, Fence(view), y1, y2))
      continue;
    // A seal with a bore appears as two strips, one on each side. With outer diameter 200, inner
    // 100, well diameter 200, no offset and a 100 pixel column centred at 50, the width is 25 and
    // the reach 50, giving strips 0 to 25 and 75 to 100.
    const double width = (c.OuterDiameter - c.InnerDiameter) * 0.5 / wd * W;
    const double reach = (0.5 * c.OuterDiameter + c.Offset) / wd * W;
    const int lx1 = TruncToInt(xm - reach);
    const int lx2 = TruncToInt(lx1 + width);
    DrawSealRect(view, canvas, c, TRect{lx1, y1, lx2, y2}, column, trace);
    // This strip is measured inwards from its outer edge, mirroring the left one, so rounding
    // falls on the side of the bore.
    const int rx2 = TruncToInt(xm + reach);
    const int rx1 = TruncToInt(rx2 - width);
    DrawSealRect(view, canvas, c, TRect{rx1, y1, rx2, y2}, column, trace);
  }
}

// ---- casing and screen -------------------------------------------------------------------

void PaintDeviatedWellCasing(TFenceView& view, plat::Canvas& canvas, const hole& borehole, const TDevTrace& trace,
                             const TRect& column, int well) {
  const SLogWell3* w = WellAt(borehole, well);
  if (!w || trace.empty() || !(borehole.Depth > 0.0))
    return;
  // The seal painters leave the pen in the seal border's style, which may be broken; without this
  // the casing lines would inherit it.
  canvas.Pen().SetStyle(plat::psSolidPen);
  const double W = column.Right - column.Left;
  for (const SWell3Components& c : w->Components) {
    if (c.Component != QLatin1String("Casing/Screen"))
      continue;
    int y1 = 0, y2 = 0, x1 = 0, x2 = 0;
    if (!ComponentRows(c.StartDepth, c.EndDepth, borehole.Depth, column, Fence(view), y1, y2))
      continue;
    CentredColumns(c, w->WellDiameter, column, x1, x2);
    // Rounding down to whole pixels lets DrawDeviatedCasing compare with exactly zero: a bore of
    // 0.6 pixels becomes 0 and the casing is drawn as having none.
    const double inner = std::floor(c.InnerDiameter / w->WellDiameter * W);
    // A line width wider than any column fills it all the same; a stored one
    // near the integer limit would overflow the symbols' steps.
    const int pw = std::min(TruncToInt(c.FillSize * view.LineScale), 10000);
    DrawDeviatedCasing(canvas, c.Symbol, TRect{x1, y1, x2, y2}, inner, c.FGColor, c.BGColor, pw, trace);
  }
}

// Works in two stages: first the body or its walls over the full rows of r, with a pen in the
// background colour, then the symbol for the style in the line colour over rows shortened for the
// pen width. All positions are in the upright frame and are turned through one of the three
// records.
void DrawDeviatedCasing(plat::Canvas& canvas, int style, const TRect& r, double innerWidth, TColor line,
                        TColor background, int penWidth, const TDevTrace& trace) {
  const int x1 = r.Left, y1 = r.Top, x2 = r.Right, y2 = r.Bottom;
  const int W = x2 - x1;
  const int pw = penWidth;
  SRotateRect casing, wallRect, screen;
  PlaceRotateRectOnPath(casing, r, trace);
  canvas.Brush().Style = plat::bsSolid;
  canvas.Brush().Color = background;
  canvas.Pen().SetColor(background);
  canvas.Pen().SetWidth(1);
  // Thickness of one wall, half of what the bore leaves over: 50 pixels outside and 30 inside give
  // 10.
  const double wall = (W - innerWidth) * 0.5;
  // Without a bore the whole body is whitened. With one, only the two walls are filled, and
  // whatever was drawn earlier still shows between them.
  if (innerWidth == 0.0) {
    canvas.Brush().Color = clWhite;
    FillPolygonWithBrush(canvas, QPolygon({casing.Polygon[0], casing.Polygon[1], casing.Polygon[2], casing.Polygon[3]}));
    canvas.Brush().Color = clBlack;
    PlaceRotateRectOnPath(wallRect, TRect{x1, y1, x2, y2 + 2 * pw}, trace);
    DrawRotateRectFrame(wallRect, canvas, false);
    DrawRotateRectFrame(casing, canvas, false);
  } else {
    canvas.Brush().Color = clBlack;
    // The left wall gets one extra pixel on its inner side: for columns 100 to 150 and a wall of
    // 10 the walls are 100 to 111 and 140 to 150.
    PlaceRotateRectOnPath(wallRect, TRect{x1, y1, TruncToInt(wall + x1 + 1.0), y2}, trace);
    DrawRotateRectFrame(wallRect, canvas, true);
    PlaceRotateRectOnPath(wallRect, TRect{TruncToInt(x2 - wall), y1, x2, y2}, trace);
    DrawRotateRectFrame(wallRect, canvas, true);
  }

  canvas.Pen().SetColor(line);
  canvas.Pen().SetWidth(pw);
  // The end rows are moved in by about half the pen width so that a thick stroke stays within r. A
  // pen of 4 gives y1 + 2 and y2 - 1; a pen of 1 leaves both rows as they are.
  const int yT = TruncToInt(y1 + pw * 0.5);
  const int yB = TruncToInt(y2 - (pw * 0.5 - 1.0));
  // The record is placed anew for the shortened rows, and the symbols below draw through it. Using
  // the earlier placement would turn them about the wrong top row.
  PlaceRotateRectOnPath(casing, TRect{x1, yT, x2, yB}, trace);

  // Draws the two long sides only; the ends stay open so that casing pieces above and below join
  // without a cross line.
  const auto walls = [&](const SRotateRect& rr) {
    MoveToRotateRectCorner(rr, canvas, QStringLiteral("TL"));
    LineToRotateRectCorner(rr, canvas, QStringLiteral("BL"));
    MoveToRotateRectCorner(rr, canvas, QStringLiteral("TR"));
    LineToRotateRectCorner(rr, canvas, QStringLiteral("BR"));
  };
  // The walls keep their full width while the slots are drawn inset pixels inside them, through a
  // second record when inset is not zero. The zeros passed to DrawScreenLines are its unused
  // columns.
  const auto screenSlots = [&](int inset, int step, int gap) {
    walls(casing);
    const SRotateRect* target = &casing;
    if (inset != 0) {
      PlaceRotateRectOnPath(screen, TRect{x1 + inset, yT, x2 - inset, yB}, trace);
      target = &screen;
    }
    DrawScreenLines(*target, canvas, 0, yT, 0, yB, step, gap);
  };
  const auto lines = [&](std::initializer_list<QPoint> points) {
    bool first = true;
    for (const QPoint& p : points) {
      if (first)
        MoveToRotated(casing, canvas, p.x(), p.y());
      else
        LineToRotated(casing, canvas, p.x(), p.y());
      first = false;
    }
  };
  // A thin line at a small scale can truncate to a width of 0. The lower limit of one pixel keeps
  // the loops that add these steps from running forever.
  const int step6 = std::max(6 * pw, 1);
  const int step8 = std::max(8 * pw, 1);

  switch (style) {
  case 1:
    walls(casing);
    break;
  case 2:
    walls(casing);
    // The second pair of lines lies a fixed 4 pixels outside each wall, whatever the pen width.
    PlaceRotateRectOnPath(screen, TRect{x1 - 4, yT, x2 + 4, yB}, trace);
    walls(screen);
    break;
  case 3:
    canvas.Brush().Color = line;
    PlaceRotateRectOnPath(wallRect, TRect{x1, yT, TruncToInt(wall + x1 + 1.0), yB}, trace);
    DrawRotateRectFrame(wallRect, canvas, true);
    PlaceRotateRectOnPath(wallRect, TRect{TruncToInt(x2 - wall), yT, x2, yB}, trace);
    DrawRotateRectFrame(wallRect, canvas, true);
    break;
  case 4:
    canvas.Brush().Color = line;
    DrawRotateRectFrame(casing, canvas, true);
    break;
  case 5:
    // The pen has to go back to solid afterwards, because PaintDeviatedWellCasing sets the style
    // once before its loop and the next casing would otherwise be dashed too.
    canvas.Pen().SetStyle(plat::psDashPen);
    walls(casing);
    canvas.Pen().SetStyle(plat::psSolidPen);
    break;
  case 6:
    canvas.Pen().SetStyle(plat::psDashDotPen);
    walls(casing);
    canvas.Pen().SetStyle(plat::psSolidPen);
    break;
  // Styles 7 to 18 combine three settings: the inset cycles through 0, 4 and 7 pen widths, the
  // step is 4 pen widths up to style 12 and 7 after it, and the last three of each six add a gap
  // of 3. Style 12 with a pen of 2 has inset 14, step 8 and gap 6.
  case 7: screenSlots(0, 4 * pw, 0); break;
  case 8: screenSlots(4 * pw, 4 * pw, 0); break;
  case 9: screenSlots(7 * pw, 4 * pw, 0); break;
  case 10: screenSlots(0, 4 * pw, 3 * pw); break;
  case 11: screenSlots(4 * pw, 4 * pw, 3 * pw); break;
  case 12: screenSlots(7 * pw, 4 * pw, 3 * pw); break;
  case 13: screenSlots(0, 7 * pw, 0); break;
  case 14: screenSlots(4 * pw, 7 * pw, 0); break;
  case 15: screenSlots(7 * pw, 7 * pw, 0); break;
  case 16: screenSlots(0, 7 * pw, 3 * pw); break;
  case 17: screenSlots(4 * pw, 7 * pw, 3 * pw); break;
  case 18: screenSlots(7 * pw, 7 * pw, 3 * pw); break;
  case 19:
    walls(casing);
    // The bound leaves out the last figure unless its full height of 5 pen widths ends above yB.
    // The loops of styles 20 to 23 bound their own figures in the same way.
    for (int y = yT; y < yB - 5 * pw; y += step6) {
      lines({{x1 + 7 * pw, y + 2 * pw}, {x2 - 7 * pw, y + 2 * pw}});
      lines({{x1 + 7 * pw, y}, {x1 + 7 * pw, y + 5 * pw}});
      lines({{x2 - 7 * pw, y}, {x2 - 7 * pw, y + 5 * pw}});
    }
    break;
  case 20:
  case 21: {
    const int in = (style == 20 ? 4 : 7) * pw;
    walls(casing);
    for (int y = yT; y < yB - 2 * pw; y += step6)
      lines({{x1 + in, y}, {x2 - in, y}, {x2 - in, y + 2 * pw}, {x1 + in, y + 2 * pw}, {x1 + in, y}});
    break;
  }
  case 22:
    walls(casing);
    // Each chevron is 6 pen widths high, the same as the step, so successive ones join into an
    // unbroken zigzag along each wall.
    for (int y = yT; y < yB - 6 * pw; y += step6) {
      lines({{x1, y}, {x1 + 6 * pw, y + 3 * pw}, {x1, y + 6 * pw}});
      lines({{x2, y}, {x2 - 6 * pw, y + 3 * pw}, {x2, y + 6 * pw}});
    }
    break;
  case 23:
    walls(casing);
    for (int y = yT; y < yB - 8 * pw; y += step8) lines({{x1, y}, {x2, y + 4 * pw}, {x1, y + 8 * pw}});
    break;
  case 24: {
    const int e = TruncToInt(W * 0.2);
    walls(casing);
    // In a casing narrower than 5 pixels e truncates to 0, and the limit keeps the loop advancing.
    // At a width of 50, e is 10 and the pairs of ellipses lie 30 rows apart.
    const int step = std::max(3 * e, 1);
    for (int y = yT; yB - 10 * pw > y; y += step) {
      // Each ellipse gets its own placement, so it follows the trace at its own rows instead of
      // the casing's single angle. The right one starts 3 pen widths lower, which staggers the
      // pair.
      PlaceRotateRectOnPath(screen, TRect{x1 + e, y + 2 * pw, x1 + 2 * e, y + 2 * pw + e}, trace);
      DrawRotateRectEllipse(screen, canvas);
      PlaceRotateRectOnPath(screen, TRect{x2 - e, y + 5 * pw, x2 - 2 * e, y + 5 * pw + e}, trace);
      DrawRotateRectEllipse(screen, canvas);
    }
    break;
  }
  // An unknown style keeps just the body or walls drawn in the first stage.
  default:
    break;
  }
  canvas.Brush().Color = background;
}

// ---- cover ---------------------------------------------------------------------------------

void PaintDeviatedWellCover(TFenceView& view, plat::Canvas& canvas, const hole& borehole, const TDevTrace& trace,
                            const TRect& column, int well) {
  const SLogWell3* w = WellAt(borehole, well);
  if (!w || trace.empty())
    return;
  canvas.Pen().SetStyle(plat::psSolidPen);
  const DevSurvey& survey = borehole.DevSurvey;
  // Covers are placed by vertical depth, with the hole's vertical end as the total, whereas the
  // other component painters pass measured depths straight to ComponentRows.
  const float dv = MeasuredToVerticalDepth(survey, float(borehole.Depth));
  if (!(dv != 0.0f))
    return;  // no vertical extent to place the cover in
  const double xm = (column.Left + column.Right) * 0.5;
  const double W = column.Right - column.Left;
  const double wd = w->WellDiameter;
  for (const SWell3Components& c : w->Components) {
    if (c.Component != QLatin1String("Cover"))
      continue;
    const float vS = MeasuredToVerticalDepth(survey, float(c.StartDepth));
    const float vE = MeasuredToVerticalDepth(survey, float(c.EndDepth));
    int y1 = 0, y2 = 0;
    if (!ComponentRows(vS, vE, dv, column, Fence(view), y1, y2))
      continue;
    // The width stays unrounded here because the corners are computed from it and truncated only
    // once, after turning.
    const double wOD = c.OuterDiameter / wd * W;
    const int x1 = TruncToInt(xm - 0.5 * wOD + c.Offset / wd * W);
    const int dx = PathCentreXAtY(y1, trace);
    const int ymid = (y1 + y2) / 2;
    const double angle = PathSlopeAtY(ymid, trace);
    const int h = std::abs(y2 - y1);
    const QPoint tl(x1 + dx, y1);
    const double cs = std::cos(angle), sn = std::sin(angle);
    // The corners follow the header's rotation rule about tl. With tl at (200, 100), a width of
    // 100, a height of 50 and an angle of 30 degrees, tr is (286, 50), bl is (225, 143) and br is
    // (311, 93).
    const QPoint tr(TruncToInt(tl.x() + wOD * cs), TruncToInt(tl.y() - wOD * sn));
    const QPoint bl(TruncToInt(tl.x() + h * sn), TruncToInt(tl.y() + h * cs));
    const QPoint br(TruncToInt(tl.x() + wOD * cs + h * sn), TruncToInt(tl.y() - wOD * sn + h * cs));
    const int pw = TruncToInt(c.FillSize * view.LineScale);
    DrawDeviatedCover(canvas, c.Symbol, tl, tr, bl, br, c.FGColor, c.BGColor, pw, angle);
  }
}

// The points must go round the quadrilateral in order, since each is joined to the next and the
// last back to the first. The fill comes first so that it does not cover the outline.
void DrawQuadFrame(plat::Canvas& canvas, QPoint p0, QPoint p1, QPoint p2, QPoint p3, bool fill) {
  if (fill)
    FillPolygonWithBrush(canvas, QPolygon({p0, p1, p2, p3}));
  canvas.MoveTo(p0.x(), p0.y());
  canvas.LineTo(p1.x(), p1.y());
  canvas.LineTo(p2.x(), p2.y());
  canvas.LineTo(p3.x(), p3.y());
  canvas.LineTo(p0.x(), p0.y());
}

// Takes page points that are already turned, so it draws straight on the canvas without a rotation
// record. The corners come as top pair, then bottom pair, not in the order round the shape that
// DrawQuadFrame needs.
void DrawDeviatedCover(plat::Canvas& canvas, int style, QPoint TL, QPoint TR, QPoint BL, QPoint BR, TColor line,
                       TColor background, int penWidth, double angle) {
  const int pw = penWidth;
  canvas.Brush().Style = plat::bsSolid;
  canvas.Brush().Color = background;
  canvas.Pen().SetColor(line);
  canvas.Pen().SetWidth(pw);
  TL.setY(TruncToInt(TL.y() + pw * 0.5));
  // The attachments are sized from the top edge's horizontal extent: for 100 pixels k is 30 and k2
  // is 15. The pairs ax, ay and bx, by are these lengths laid along the turned edge.
  const double k = (TR.x() - TL.x()) * 0.3;
  const double k2 = 0.5 * k;
  const int ax = TruncToInt(k * std::cos(angle)), ay = TruncToInt(-k * std::sin(angle));
  const int bx = TruncToInt(k2 * std::cos(angle)), by = TruncToInt(-k2 * std::sin(angle));
  // Rows three tenths of the way down the left and right sides, taken separately because the sides
  // of a turned cover start at different heights. From 100 to 200 the row is 130.
  const double L = (BL.y() - TL.y()) * 0.3 + TL.y();
  const double R = (BR.y() - TR.y()) * 0.3 + TR.y();

  const auto lines = [&](std::initializer_list<QPoint> points) {
    bool first = true;
    for (const QPoint& p : points) {
      if (first)
        canvas.MoveTo(p.x(), p.y());
      else
        canvas.LineTo(p.x(), p.y());
      first = false;
    }
  };
  const auto outline = [&] { lines({TL, BL, BR, TR, TL}); };
  // Starts and ends at the bottom corners, so the lower edge stays undrawn.
  const auto openOutline = [&] { lines({BL, TL, TR, BR}); };
  const auto hinge = [&] {
    DrawQuadFrame(canvas, {TR.x() + bx, TR.y()}, {TR.x() + ax, TR.y()}, {TR.x() + ax, TR.y() + ay},
                  {TR.x() + bx, TR.y() + ay}, true);
  };
  const auto topBand = [&] { DrawQuadFrame(canvas, TL, TR, {TR.x(), TruncToInt(R)}, {TL.x(), TruncToInt(L)}, true); };
  const auto flange = [&] {
    outline();
    lines({{TL.x() - ax, TruncToInt(L)}, {TR.x() + ax, TruncToInt(R)}, {TR.x() + ax, TruncToInt(R + ay)}});
    lines({{TL.x() - bx, TruncToInt(L - by)}, {TL.x() - bx, TruncToInt(L + by)}});
  };
  const auto shortLines = [&] {
    lines({BL, {BL.x(), BL.y() - ay - 1}});
    lines({BR, {BR.x(), BR.y() - ay - 1}});
  };

  switch (style) {
  case 1:
    outline();
    break;
  case 2:
    // The fill colour is the brush's, so it must be switched to the line colour for a solid cover;
    // the pen draws nothing in this style.
    canvas.Brush().Color = line;
    FillPolygonWithBrush(canvas, QPolygon({TL, TR, BR, BL}));
    canvas.Brush().Color = background;
    break;
  case 3:
    openOutline();
    break;
  case 4:
    flange();
    break;
  case 5:
    flange();
    canvas.Brush().Color = line;
    topBand();
    canvas.Brush().Color = background;
    break;
  case 6:
    outline();
    lines({TR, {TR.x() + bx, TR.y()}});
    canvas.Brush().Color = line;
    hinge();
    break;
  case 7:
    openOutline();
    lines({TR, {TR.x() + bx, TR.y()}});
    hinge();
    break;
  case 8:
    openOutline();
    lines({TR, {TR.x() + bx, TR.y()}});
    canvas.Brush().Color = line;
    hinge();
    topBand();
    break;
  case 9:
    DrawQuadFrame(canvas, TL, TR, BR, BL, true);
    break;
  case 11:
    lines({{TL.x() - bx, TL.y()}, {BL.x() - bx, BL.y() - ay}, {BR.x() + bx, BR.y() - ay}, {TR.x() + bx, TR.y()},
           {TL.x() - bx, TL.y()}});
    shortLines();
    break;
  case 12:
    canvas.Brush().Color = line;
    DrawQuadFrame(canvas, {TL.x() - bx, TL.y()}, {TR.x() + bx, TR.y()}, {BR.x() + bx, BR.y() - ay},
                  {BL.x() - bx, BL.y() - ay}, true);
    shortLines();
    break;
  // A number without a case, 10 among them, draws nothing.
  default:
    break;
  }
  canvas.Brush().Color = background;
}

// ---- caps and joints ---------------------------------------------------------------------------

namespace {


// The shared loop for caps and joints, which differ in the component name and in the drawing
// routine. Only joints receive the bore's width, which stays unrounded here, unlike the casing's.
void PaintCentred(TFenceView& view, plat::Canvas& canvas, const hole& borehole, const TDevTrace& trace,
                  const TRect& column, int well, const char* kind, bool joint) {
  const SLogWell3* w = WellAt(borehole, well);
  if (!w || trace.empty() || !(borehole.Depth > 0.0))
    return;
  canvas.Pen().SetStyle(plat::psSolidPen);
  const double W = column.Right - column.Left;
  for (const SWell3Components& c : w->Components) {
    if (c.Component != QLatin1String(kind))
      continue;
    int y1 = 0, y2 = 0, x1 = 0, x2 = 0;
    if (!ComponentRows(c.StartDepth, c.EndDepth, borehole.Depth, column, Fence(view), y1, y2))
      continue;
    CentredColumns(c, w->WellDiameter, column, x1, x2);
    const int pw = TruncToInt(c.FillSize * view.LineScale);
    if (joint)
      DrawDeviatedJointMisc(canvas, c.Symbol, TRect{x1, y1, x2, y2}, c.InnerDiameter / w->WellDiameter * W,
                            c.FGColor, c.BGColor, pw, trace);
    else
      DrawDeviatedCap(canvas, c.Symbol, TRect{x1, y1, x2, y2}, c.FGColor, c.BGColor, pw, trace);
  }
}

// Drawing through one turned record: lines, boxes and polygons of the upright frame.
struct TurnedPen {
  // Both members are references, so the canvas and the record must outlive the pen, and placing
  // the record again would redirect later strokes.
  plat::Canvas& canvas;
  const SRotateRect& rr;
  void Line(std::initializer_list<QPoint> points) const {
    bool first = true;
    for (const QPoint& p : points) {
      if (first)
        MoveToRotated(rr, canvas, p.x(), p.y());
      else
        LineToRotated(rr, canvas, p.x(), p.y());
      first = false;
    }
  }
  // The polygon is drawn with pen and brush, so the interior takes the current brush colour even
  // when fill is false. Boxes drawn later therefore hide earlier ones, which several joint symbols
  // depend on.
  void Box(int l, int t, int r, int b, bool fill = false) const { DrawRotatedRectangle(rr, canvas, l, t, r, b, fill); }
  void FillBox(int l, int t, int r, int b) const { FillRotatedRectangle(rr, canvas, l, t, r, b); }
  void Poly(std::initializer_list<QPoint> points) const {
    QPolygon p;
    // The canvas takes page points, so each one is turned before the polygon is handed over.
    for (const QPoint& q : points) p << RotatePoint(rr, q.x(), q.y());
    canvas.Polygon(p);
  }
};

} // namespace

void PaintDeviatedWellCap(TFenceView& view, plat::Canvas& canvas, const hole& borehole, const TDevTrace& trace,
                          const TRect& column, int well) {
  PaintCentred(view, canvas, borehole, trace, column, well, "Cap", false);
}

void PaintDeviatedWellJoint(TFenceView& view, plat::Canvas& canvas, const hole& borehole, const TDevTrace& trace,
                            const TRect& column, int well) {
  PaintCentred(view, canvas, borehole, trace, column, well, "Joint/Misc", true);
}

// Draws through one record placed for the shortened rows, and each style sets its colours before
// its shapes. The brush holds the background on entry to the switch and is put back to it at the
// end.
void DrawDeviatedCap(plat::Canvas& canvas, int style, const TRect& r, TColor line, TColor background, int penWidth,
                     const TDevTrace& trace) {
  const int x1 = r.Left, x2 = r.Right;
  const int pw = penWidth;
  canvas.Brush().Style = plat::bsSolid;
  canvas.Brush().Color = background;
  canvas.Pen().SetColor(line);
  canvas.Pen().SetWidth(pw);
  const int yT = TruncToInt(r.Top + pw * 0.5);
  const int yB = TruncToInt(r.Bottom - (pw * 0.5 - 1.0));
  SRotateRect rr;
  PlaceRotateRectOnPath(rr, TRect{x1, yT, x2, yB}, trace);
  // The fittings scale with the cap's width: at 50 pixels d is 20 and e is 10.
  const double d = (x2 - x1) * 0.4;
  const double e = 0.5 * d;
  const TurnedPen t{canvas, rr};
  // Covers the lowest three tenths of the cap: rows 100 to 200 give a band from 170 to 200. It
  // leaves the brush in the line colour, so it has to be the last filled shape of its style.
  const auto band = [&] {
    canvas.Brush().Color = line;
    t.Box(x1, TruncToInt(yB - (yB - yT) * 0.3), x2, yB);
  };
  // Runs down the left side, to a point at the bottom centre and up the right side. As a line it
  // is open at the top; as a polygon it also takes in the top edge.
  const QPoint shield[] = {{x1, yT}, {x1, TruncToInt(yT + d)}, {TruncToInt((x1 + x2) * 0.5), yB},
                           {x2, TruncToInt(yT + d)}, {x2, yT}};
  const auto shieldPoly = [&] { t.Poly({shield[0], shield[1], shield[2], shield[3], shield[4]}); };
  const auto shieldLine = [&] { t.Line({shield[0], shield[1], shield[2], shield[3], shield[4]}); };
  // One row below the top of the wide base in styles 11 and 12, so the neck overlaps that edge
  // instead of stopping short of it.
  const int neck = TruncToInt(yT + d + 1.0);

  switch (style) {
  case 1:
  case 2:
    canvas.Brush().Color = background;
    t.FillBox(x1, yT, x2, yB);
    t.Line({{x1, yT}, {x1, yB}, {x2, yB}, {x2, yT}, {x1, yT}});
    if (style == 2)
      band();
    break;
  case 3:
    canvas.Brush().Color = line;
    t.FillBox(x1, yT, x2, yB);
    break;
  case 4:
  case 5:
    t.FillBox(x1, yT, x2, yB);
    t.Line({{x1, yT}, {x1, yB}, {x2, yB}, {x2, yT}});
    if (style == 5)
      band();
    break;
  case 6:
  case 7:
    t.FillBox(x1, yT, x2, yB);
    // The top has a short lip at each side and is open between them: for columns 100 to 150 the
    // lips run from 100 to 110 and from 140 to 150.
    t.Line({{TruncToInt(x1 + e), yT}, {x1, yT}, {x1, yB}, {x2, yB}, {x2, yT}, {TruncToInt(x2 - e), yT}});
    if (style == 7)
      band();
    break;
  case 8:
    // The polygon is drawn with a background pen so that its top edge does not show, and the open
    // line then adds the visible sides. Style 9 keeps the line colour for both, which closes the
    // top.
    canvas.Pen().SetColor(background);
    shieldPoly();
    canvas.Pen().SetColor(line);
    shieldLine();
    break;
  case 9:
    shieldPoly();
    shieldLine();
    break;
  case 10:
    t.FillBox(x1, yT, x2, yB);
    // The box is d high and e is half of d, so both rays lie at its middle. Going
    // counter-clockwise from left to right draws the lower half of the ellipse, a rounded bottom
    // that the two side lines meet.
    DrawRotatedArc(rr, canvas, {x1, TruncToInt(yB - d)}, {x2, yB}, {x1, TruncToInt(yB - e)}, {x2, TruncToInt(yB - e)});
    t.Line({{x1, TruncToInt(yB - e - 1.0)}, {x1, yT}});
    t.Line({{x2, TruncToInt(yB - e - 1.0)}, {x2, yT}});
    break;
  case 11: {
    const int bl = TruncToInt(x1 - e), br = TruncToInt(x2 + e), bt = TruncToInt(yT + d);
    canvas.Pen().SetColor(background);
    t.Box(bl, bt, br, yB);
    canvas.Pen().SetColor(line);
    t.Line({{bl, bt}, {bl, yB}, {br, yB}, {br, bt}, {bl, bt}});
    // The neck is painted over the finished base with a background pen, which wipes out the base's
    // top line between x1 and x2. The sides are then drawn again, so neck and base read as one
    // hollow shape.
    canvas.Pen().SetColor(background);
    t.Box(x1, yT, x2, neck);
    canvas.Pen().SetColor(line);
    t.Line({{x1, yT}, {x1, neck}});
    t.Line({{x2, yT}, {x2, neck}});
    break;
  }
  case 12:
    t.FillBox(x1, yT, x2, yB);
    canvas.Brush().Color = line;
    t.Box(TruncToInt(x1 - e), TruncToInt(yT + d), TruncToInt(x2 + e), yB);
    t.Line({{x1, yT}, {x1, neck}});
    t.Line({{x2, yT}, {x2, neck}});
    break;
  default:
    break;
  }
  canvas.Brush().Color = background;
}

void DrawDeviatedJointMisc(plat::Canvas& canvas, int style, const TRect& r, double innerWidth, TColor line,
                           TColor background, int penWidth, const TDevTrace& trace) {
  const int x1 = r.Left, x2 = r.Right;
  const int pw = penWidth;
  canvas.Brush().Style = plat::bsSolid;
  canvas.Brush().Color = background;
  canvas.Pen().SetColor(line);
  canvas.Pen().SetWidth(pw);
  const int yT = TruncToInt(r.Top + pw * 0.5);
  const int yB = TruncToInt(r.Bottom - (pw * 0.5 - 1.0));
  SRotateRect rr;
  PlaceRotateRectOnPath(rr, TRect{x1, yT, x2, yB}, trace);
  double d = (x2 - x1) * 0.4;
  double e = 0.5 * d;
  // In a short joint the height sets the sizes: 50 wide and 30 high turns e from 10 into 6 and d
  // into 12. As d is then at most two fifths of the height, sections of height d at both ends
  // cannot meet.
  if ((yB - yT) * 0.2 < e) {
    e = (yB - yT) * 0.2;
    d = 2.0 * e;
  }
  const double xm = (x1 + x2) * 0.5;
  // The columns of the bore, centred, with one extra pixel on the right: a bore of 30 between 100
  // and 150 gives 110 and 141.
  const double xs = xm - innerWidth * 0.5;
  const double xe = xs + innerWidth + 1.0;
  const double ym = (yT + yB) * 0.5;
  const auto T = [](double v) { return TruncToInt(v); };
  const TurnedPen t{canvas, rr};

  switch (style) {
  case 1: {
    const QPoint p0{x1, T(yT + d)}, p1{x2, T(yT + d)}, p2{T(xe), T(yB - d)}, p3{T(xs), T(yB - d)};
    // The tapered middle narrows from the full width to the bore's; the boxes for the wide upper
    // and narrow lower parts are drawn afterwards, over its ends.
    t.Poly({p0, p1, p2, p3});
    t.Line({p0, p1});
    t.Line({p2, p3});
    t.Box(x1, yT, x2 + 1, T(yT + d + 1.0));
    t.Box(T(xs), T(yB - d), T(xe + 1.0), yB);
    break;
  }
  case 2:
    // The boxes get borders in the background colour so that no line crosses the passage where
    // they meet. The stepped lines then trace the left and right profiles, leaving both ends open.
    canvas.Pen().SetColor(background);
    t.Box(x1, yT, x2, T(ym));
    t.Box(T(xs), T(ym), T(xe), yB);
    canvas.Pen().SetColor(line);
    t.Line({{x1, yT}, {x1, T(ym)}, {T(xs), T(ym)}, {T(xs), yB}});
    t.Line({{x2, yT}, {x2, T(ym)}, {T(xe), T(ym)}, {T(xe), yB}});
    break;
  case 3:
    t.Box(x1, yT, x2 + 1, T(ym));
    t.Box(T(xs), T(ym), T(xe + 1.0), yB);
    break;
  case 4:
    t.Box(x1, yT, x2, yB);
    break;
  case 5:
    // The widest box must come first, since the two sections drawn after it cover parts of its
    // interior.
    t.Box(T(x1 - e), yT, T(x2 + e), yB);
    t.Box(x1, yT, x2, T(yT + d));
    t.Box(T(xs), T(yB - d), T(xe), yB);
    break;
  case 6:
    t.Box(x1, yT, x2, T(yT + d));
    t.Box(T(xs), T(yT + d), T(xe), T(yB - d));
    t.Box(x1, T(yB - d), x2, yB);
    break;
  case 7:
    t.Box(x1, yT, x2, T(yT + 1.2 * e + 1.0));
    t.Box(x1, T(yB - 1.2 * e), x2, yB);
    t.Line({{T(xs), T(yT + 1.2 * e)}, {T(xs), T(yB - 1.2 * e)}});
    t.Line({{T(xe), T(yT + 1.2 * e)}, {T(xe), T(yB - 1.2 * e)}});
    canvas.Brush().Color = line;
    // Each solid wedge is taller at the bore than at the outer edge. With e 10, d 20 and rows 100
    // to 200, its inner side runs from 115 to 185 and its outer side from 124 to 176.
    t.Poly({{T(xs), T(yT + 1.5 * e)}, {x1, T(yT + 1.2 * d)}, {x1, T(yB - 1.2 * d)}, {T(xs - 1.0), T(yB - 1.5 * e)},
            {T(xs - 1.0), T(yT + 1.5 * e)}});
    t.Poly({{T(xe), T(yT + 1.5 * e)}, {x2, T(yT + 1.2 * d)}, {x2, T(yB - 1.2 * d)}, {T(xe), T(yB - 1.5 * e)},
            {T(xe), T(yT + 1.5 * e)}});
    break;
  case 8:
    t.Line({{x1, yT}, {x1, yB}});
    t.Line({{x2, yT}, {x2, yB}});
    // The two bent lines form a passage that comes down the middle and turns out through the left
    // wall between rows ym - e and ym, where the solid box outside the wall stands.
    t.Line({{T(xm - 0.5 * e - 1.0), yT}, {T(xm - 0.5 * e - 1.0), T(ym - e)}, {x1, T(ym - e)}});
    t.Line({{T(xm + 0.5 * e + 1.0), yT}, {T(xm + 0.5 * e + 1.0), T(ym)}, {x1, T(ym)}});
    canvas.Brush().Color = line;
    t.Box(T(x1 - e), T(ym - d), x1, T(ym + e));
    break;
  case 9:
    t.Line({{T(xm), yT}, {T(xm), yB}});
    break;
  case 10:
    t.Line({{T(xm - 0.5 * e), yT}, {T(xm - 0.5 * e), yB}});
    t.Line({{T(xm + 0.5 * e), yT}, {T(xm + 0.5 * e), yB}});
    break;
  case 11:
  case 12:
    t.Line({{T(xm - 0.5 * e), yT}, {T(xm - 0.5 * e), T(yT + e)}});
    t.Line({{T(xm + 0.5 * e), yT}, {T(xm + 0.5 * e), T(yT + e)}});
    // Style 12 differs from 11 only in its solid body; in style 11 the box takes the background
    // brush still set from the start.
    if (style == 12)
      canvas.Brush().Color = line;
    t.Box(x1, T(yT + e), x2, yB, style == 12);
    break;
  default:
    break;
  }
  // Leaves the brush in the background colour whichever style was drawn, since several of them
  // switch it to the line colour.
  canvas.Brush().Color = background;
}
