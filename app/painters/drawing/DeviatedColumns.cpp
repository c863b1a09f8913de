/*
 * Paints the contents of a data column along the trace of a deviated borehole: layer patterns with
 * their contacts, sample patterns, remarks, a plain colour fill and one text per sample. The
 * accessors at the top pick the settings of one of three slots out of the template or the data
 * options. Apart from the fill and the sample patterns, the painters turn measured depths into
 * vertical ones, scale these to the pixel height between the first and last trace station, and
 * find the strip's x at that row. Output is then limited to the fence rectangle and mostly clipped
 * to the strip region. The sample patterns are instead laid out in a straight column rectangle and
 * turned onto the trace. Pen, brush and font changes stay on the shared canvas unless a painter
 * restores them.
 */
#include "drawing/DeviatedColumns.h"

#include "Canvas.h"
#include "CanvasHelpers.h"
#include "FontRec.h"
#include "HoleRecords.h"
#include "SectionRecords.h"
#include "TemplateRecords.h"
#include "drawing/DeviatedRotateRect.h"
#include "drawing/FenceView.h"
#include "drawing/StyledLines.h"
#include "columns/ColumnText.h"
#include "strata/Numbers.h"

#include <QRegion>
#include <algorithm>
#include <cmath>

using strata::TruncToInt;

// ---- slot settings -------------------------------------------------------------

QString DevSlotKind(const SFence& f, int slot) {
  return f.SlotKind(std::clamp(slot, 0, 2));
}
// Here and in the accessors below, slot 0 is the left strip, 1 the middle one, and every other
// value falls through to the third. The references point into the record passed in, so they last
// only as long as it does.
const QString& DevSlotName1(const SFence& f, int slot) {
  return slot == 0 ? f.FBoreholeName1 : slot == 1 ? f.FBoreholeName2 : f.FBoreholeName3;
}
const QString& DevSlotName2(const SFence& f, int slot) {
  return slot == 0 ? f.FBoreholeName12 : slot == 1 ? f.FBoreholeName22 : f.FBoreholeName32;
}
double DevSlotWidth(const SFence& f, int slot) {
  return slot == 0 ? f.FBoreholeWidth1 : slot == 1 ? f.FBoreholeWidth2 : f.FBoreholeWidth3;
}
const TVornPen& DevSlotPen(const SFence& f, int slot) {
  return slot == 0 ? f.BoreholeLinePen1 : slot == 1 ? f.BoreholeLinePen2 : f.BoreholeLinePen3;
}
const TVornFont& DevSlotFont(const SFence& f, int slot) {
  return slot == 0 ? f.ColumnFont1 : slot == 1 ? f.ColumnFont2 : f.ColumnFont3;
}
int DevSlotHAlign(const SFence& f, int slot) { return slot == 0 ? f.HAlign1 : slot == 1 ? f.HAlign2 : f.HAlign3; }
int DevSlotVAlign(const SFence& f, int slot) { return slot == 0 ? f.VAlign1 : slot == 1 ? f.VAlign2 : f.VAlign3; }
// The remark type whose entries this slot shows. Callers trim it and the stored type before
// comparing, so stray blanks do not prevent a match.
const QString& DevSlotRemarkType(const DataOptions& o, int slot) {
  return slot == 0 ? o.RemarkType1 : slot == 1 ? o.RemarkType2 : o.RemarkType3;
}
const QString& DevSlotRemarkType2(const DataOptions& o, int slot) {
  return slot == 0 ? o.RemarkType11 : slot == 1 ? o.RemarkType22 : o.RemarkType33;
}

namespace {

const TRect& Fence(const TFenceView& view) { return view.Doc.Template.Fence.FenceRect; }

// Least and greatest x of the slot's two strip lines over the whole trace.
void StripExtent(const TDevTrace& trace, int slot, int& minX, int& maxX) {
  // An empty trace leaves these start values, with the least above the greatest, so callers check
  // for stations first. The extent covers the whole trace, which makes it wider than the strip at
  // any one row when the hole leans; the strip region cuts away the rest.
  minX = 9999;
  maxX = -9999;
  for (const DevBHPoint& p : trace) {
    QPoint a, b;
    switch (slot) {
    case 0:
      a = p.OuterLeft, b = p.InnerLeft;
      break;
    case 1:
      a = p.HoleLeft, b = p.HoleRight;
      break;
    default:
      a = p.InnerRight, b = p.OuterRight;
      break;
    }
    minX = std::min({minX, a.x(), b.x()});
    maxX = std::max({maxX, a.x(), b.x()});
  }
}

// The two ends of a contact line at y0 sloped by angle (degrees) over width w.
void ContactEnds(int y0, double angle, int w, int& yLeft, int& yRight) {
  // Only one end leaves y0: the right one for angles up to 80 degrees, the left one above that.
  // Rows grow downward, so a positive slope raises the right end: 45 degrees over a width of 20
  // lifts it by about 20 pixels, if the bound leaves the slope of 1 alone.
  constexpr double pi = 3.141592653589;
  yLeft = yRight = y0;
  if (angle == 0.0)
    return;
  if (angle > 80.0) {
    // Taking off 180 degrees keeps the tangent but makes a left-hand dip negative: 135 becomes
    // -45, with a tangent of about -1, so the left end drops below y0 while the right end stays.
    angle -= 180.0;
    yLeft = TruncToInt(y0 - BoundedContactSlope(std::tan(pi * angle / 180.0)) * w);
  } else {
    yRight = TruncToInt(y0 - BoundedContactSlope(std::tan(pi * angle / 180.0)) * w);
  }
}

// Half the width of the slot's strip as the trace draws it (its template
// width at the zoom, and while printing or exporting at the output's
// column scale): the half width of the slot's text boxes.
int StripHalfWidth(const TDevTrace& trace, int slot) {
  // Only the first station is measured, so one width serves the whole strip. An odd width loses a
  // pixel (41 gives 20), and edges in reverse order give 0 instead of a negative half.
  if (trace.empty()) return 0;
  const DevBHPoint& p = trace.front();
  const int width = slot == 0 ? p.InnerLeft.x() - p.OuterLeft.x()
                    : slot == 1 ? p.HoleRight.x() - p.HoleLeft.x()
                                : p.OuterRight.x() - p.InnerRight.x();
  return std::max(0, width) / 2;
}

// Row of a vertical depth on the trace: depth / total of the trace's height.
int RowOf(float vertical, float total, int h, int traceTop) { return TruncToInt(float(vertical / total) * h + traceTop); }

} // namespace

// ---- lithology ---------------------------------------------------------------

void PaintDeviatedLithology(TFenceView& view, plat::Canvas& canvas, const hole& borehole, const TDevTrace& trace,
                            int slot, const QRegion& strip) {
  // trace.front() and trace.back() below need at least one station.
  if (trace.empty())
    return;
  const TRect& fence = Fence(view);
  const SFence& f = view.Doc.Template.Fence;
  const int traceTop = trace.front().Centre.y();
  const int traceBottom = trace.back().Centre.y();
  const int h = traceBottom - traceTop;
  int minX = 0, maxX = 0;
  StripExtent(trace, slot, minX, maxX);
  const DevSurvey& survey = borehole.DevSurvey;
  // Vertical depth of the hole's full measured depth. Every layer row is a fraction of it, so the
  // end of the hole falls on the last station.
  const float total = MeasuredToVerticalDepth(survey, float(borehole.Depth));
  if (!(total != 0.0f))
    return;  // no vertical extent to place the layers in
  const auto& layers = borehole.LogLayers;
  for (std::size_t i = 0; i < layers.size(); ++i) {
    const SLogLayer& layer = layers[i];
    const float t = MeasuredToVerticalDepth(survey, float(layer.TopDepth));
    const float b = MeasuredToVerticalDepth(survey, float(layer.BottomDepth));
    int topY = RowOf(t, total, h, traceTop);
    if (topY >= traceBottom)
      continue;
    // The layer's own bottom counts only when it lies below its top vertically. Otherwise the
    // layer reaches to the top of the next one, and the last layer to the end of the trace.
    int bottomY = traceBottom;
    if (b > t)
      bottomY = TruncToInt(b / total * h + traceTop);
    else if (i + 1 < layers.size())
      bottomY = RowOf(MeasuredToVerticalDepth(survey, float(layers[i + 1].TopDepth)), total, h, traceTop);
    // Cut to the fence only after both rows are known, as the row scale refers to the whole trace
    // and not to its visible part.
    bottomY = std::min(bottomY, fence.Bottom);
    topY = std::max(topY, fence.Top);
    if (bottomY <= traceTop || layer.StratumCode <= 0)
      continue;

    plat::TRect r1 = plat::Rect(minX + 1, topY, maxX, bottomY);
    plat::TRect r2 = r1;
    // A second stratum splits the box down the middle: from 101 to 141 the halves meet at 121. The
    // first stratum keeps the left half.
    if (layer.StratumCode2 > 0) {
      const int mid = TruncToInt((r1.Left + r1.Right) * 0.5);
      r1.Right = mid;
      r2.Left = mid;
    }
    double topAngle = layer.ContactAngle;
    // The bottom edge takes the angle of the next layer's top contact, so both layers slope alike
    // where they meet. The last layer ends level.
    double bottomAngle = i + 1 < layers.size() ? layers[i + 1].ContactAngle : 0.0;
    // Angles under a tenth of a degree count as level, which makes ContactEnds take its exact zero
    // case.
    if (std::fabs(topAngle) < 0.1)
      topAngle = 0.0;
    if (std::fabs(bottomAngle) < 0.1)
      bottomAngle = 0.0;

    const QString file1 = PatternBitmapFile(view.BitmapFolder, layer.StratumLibrary, layer.StratumCode);
    // With no bitmap the fill is left out, but the divider and the contact lines are still drawn.
    if (!file1.isEmpty())
      FillPatternAreaEx(canvas, file1, r1, layer.StratumFGColor, layer.StratumBGColor, layer.FillSize,
                        view.DeviceScaleX, view.DeviceScaleY, true, true, true, topAngle, bottomAngle, strip, SRCCOPY);
    if (layer.StratumCode2 > 0) {
      const QString file2 = PatternBitmapFile(view.BitmapFolder, layer.StratumLibrary2, layer.StratumCode2);
      // The right half is filled with both contact angles at zero; only the left half's fill
      // receives the layer's angles.
      if (!file2.isEmpty())
        FillPatternAreaEx(canvas, file2, r2, layer.StratumFGColor2, layer.StratumBGColor2, layer.FillSize2,
                          view.DeviceScaleX, view.DeviceScaleY, false, true, true, 0.0, 0.0, strip, SRCCOPY);
      // The divider always takes the left column's border pen.
      const TVornPen& pen = f.BoreholeLinePen1;
      DrawStyledLineClipped(canvas, r2.Left, r2.Left, r2.Top, r2.Bottom, TruncToInt(pen.Width * view.LineScale),
                            pen.Style, pen.Color, strip);
    }

    // A layer that starts above the trace top gets no contact lines, not even its bottom one.
    if (topY >= traceTop) {
      // A stratum pen with the psInsideFrame style hands over to the layer's general line pen.
      const TVornPen& pen = layer.StratumLinePen.Style == psInsideFrame ? layer.LinePen : layer.StratumLinePen;
      const int width = TruncToInt(pen.Width * view.LineScale);
      const int w = r1.Right - r1.Left;
      const auto contact = [&](int y0, double angle) {
        int yLeft = 0, yRight = 0;
        ContactEnds(y0, angle, w, yLeft, yRight);
        const auto inside = [&](int y) { return y >= fence.Top && y <= fence.Bottom; };
        // A contact is dropped whole when either end leaves the fence, since moving one end alone
        // would change its slope.
        if (inside(yLeft) && inside(yRight))
          DrawStyledLineClipped(canvas, minX, maxX, yLeft, yRight, width, pen.Style, pen.Color, strip);
      };
      contact(topY, topAngle);
      // Without a bottom depth of its own, the layer leaves this line to the next layer's top
      // contact.
      if (layer.BottomDepth > layer.TopDepth)
        contact(bottomY, bottomAngle);
    }
  }
}

// ---- samples -------------------------------------------------------------------

void PaintDeviatedSample(TFenceView& view, plat::Canvas& canvas, const hole& borehole, const TDevTrace& trace,
                         const TRect& column) {
  // The depth divides below, so zero, negative and NaN depths all stop here.
  if (trace.empty() || !(borehole.Depth > 0.0))
    return;
  const TRect& fence = Fence(view);
  const TRect& k = column;
  const int H = k.Bottom - k.Top;
  SRotateRect rr;
  for (const SLogSample& s : borehole.LogSamples) {
    // Measured depths are used without conversion, because the rows belong to the straight column
    // and the bending comes later. In a 20 deep hole with a column from 0 to 400, a sample at 5
    // with length 2 takes rows 100 to 140.
    int top = TruncToInt(s.Depth / borehole.Depth * H + k.Top);
    int bottom = TruncToInt(s.Length / borehole.Depth * H + top);
    // Skips samples below the column, those less than a pixel high, and those wholly outside the
    // fence. The fence is compared with the straight rows, before they are turned onto the trace.
    if (!(top < k.Bottom && top < bottom && top < fence.Bottom && bottom > fence.Top))
      continue;
    top = std::max(top, k.Top);
    bottom = std::min(bottom, k.Bottom);
    // Records a cut by the fence only; a cut by the column's own ends does not count. It later
    // decides whether the pattern tiles vertically.
    bool clipped = false;
    if (bottom > fence.Bottom) {
      clipped = true;
      bottom = fence.Bottom;
    }
    if (top < fence.Top) {
      clipped = true;
      top = fence.Top;
    }
    const TRect r{k.Left, top, k.Right, bottom};
    // Must come before the drawing calls below, which all take straight column coordinates and
    // rely on rr to carry them onto the trace.
    PlaceRotateRectOnPath(rr, r, trace);
    if (s.TypeCode > 0) {
      const QString file = FindBitmapFile(view.BitmapFolder, QStringLiteral("Sample%1.bmp").arg(s.TypeCode));
      if (!file.isEmpty()) {
        TRotatedPatternFill fill;
        fill.Foreground = s.FGColor;
        fill.Background = s.BGColor;
        fill.Stretch = 1.0;
        fill.ScaleX = view.DeviceScaleX;
        fill.ScaleY = view.DeviceScaleY;
        fill.TileX = false;
        fill.TileY = clipped;
        fill.Recolour = true;
        DrawRotatedPatternRect(rr, canvas, file, r, fill);
      }
    }
    if (s.LinePen.Style != psClear) {
      const int style = s.LinePen.Style;
      // The outline is one path: up the left side, across the top, down the right side and back
      // along the bottom. Each later call gives only its end point, so the order matters.
      DrawRotatedStyledLine(rr, canvas, k.Left, k.Left, bottom, top, TruncToInt(s.LinePen.Width * view.LineScale),
                            style, s.LinePen.Color);
      StyledLineToRotated(rr, canvas, k.Right, top, style);
      StyledLineToRotated(rr, canvas, k.Right, bottom, style);
      StyledLineToRotated(rr, canvas, k.Left, bottom, style);
    }
  }
}

// ---- remarks ---------------------------------------------------------------------

void PaintDeviatedRemark(TFenceView& view, plat::Canvas& canvas, const hole& borehole, const TDevTrace& trace,
                         int slot, const QRegion& strip) {
  const SFence& f = view.Doc.Template.Fence;
  const TRect& fence = Fence(view);
  const int half = StripHalfWidth(trace, slot);
  const TVornFont& columnFont = DevSlotFont(f, slot);
  // Changes a copy of the canvas font and sets it before the letter height is measured, so that
  // the height belongs to the column's font.
  plat::TFont font = canvas.Font();
  FontFromFontRec(columnFont, font);
  canvas.SetFont(font);
  const int letterHeight = canvas.TextHeight(QStringLiteral("s"));
  if (trace.empty())
    return;
  const int traceTop = trace.front().Centre.y();
  const int traceBottom = trace.back().Centre.y();
  const int h = traceBottom - traceTop;
  const DevSurvey& survey = borehole.DevSurvey;
  const float total = MeasuredToVerticalDepth(survey, float(borehole.Depth));
  if (!(total != 0.0f))
    return;
  canvas.Pen().SetColor(columnFont.Color);
  canvas.Brush().Color = clWhite;
  const int hAlign = DevSlotHAlign(f, slot);
  const QString type = DevSlotRemarkType(view.Doc.DataOptions, slot).trimmed();
  // Texts are measured as the upright column measures them: as drawn, in
  // the column's width.
  const int measureWidth = std::max(1, 2 * half);

  for (const SLogText& remarks : borehole.LogTexts) {
    if (remarks.RemarkType.trimmed() != type)
      continue;
    for (const RemarkArray& t : remarks.Texts) {
      const QString text = RemarkTextAsDrawn(t.Remark);
      int topY = RowOf(MeasuredToVerticalDepth(survey, float(t.Depth)), total, h, traceTop);
      // The stored remark has only a start depth; its bottom comes from the height of the wrapped
      // text at the strip's width.
      int bottomY = topY + FormatedTextHeight(view, canvas, text, columnFont, measureWidth);
      // Looked up with the uncut rows, so cutting the box to the fence later does not shift it
      // sideways.
      const int xTop = StripLineXAtY(topY, trace, slot);
      const int xBottom = StripLineXAtY(bottomY, trace, slot);
      // The box covers the strip at both rows: with centres at 200 and 230 and a half width of 20
      // it runs from 180 to 250. The strip region then trims the slanted sides.
      const int left = std::min(xTop, xBottom) - half;
      const int right = std::max(xTop, xBottom) + half;
      // Tested before the rows are limited below, while they still show whether the text reaches
      // the visible part at all.
      if (!(topY < traceBottom && topY < bottomY && topY < fence.Bottom && bottomY > fence.Top))
        continue;
      topY = std::max(topY, traceTop);
      bottomY = std::min({bottomY, traceBottom, fence.Bottom});
      topY = std::max(topY, fence.Top);
      // Texts with any other horizontal alignment are not drawn; the lines and memos below do not
      // depend on it.
      if (hAlign != 6 && hAlign != 2 && hAlign != 1)
        continue;
      // The second rectangle keeps the full trace height, while the first holds only the visible
      // part of this text.
      DrawFormatedText(view, canvas, TRect{left, topY, right, bottomY}, text, 3, hAlign, columnFont,
                       TRect{left, traceTop, right, traceBottom}, &strip);
    }
    for (const SLineArray& line : remarks.Lines) {
      int y = RowOf(MeasuredToVerticalDepth(survey, float(line.Depth)), total, h, traceTop);
      if (!(y < traceBottom && y < fence.Bottom))
        continue;
      // A line above the trace or the fence is moved to the upper limit and still drawn, whereas
      // one at or below the lower limit was skipped above.
      y = std::max({y, traceTop, fence.Top});
      const int x = StripLineXAtY(y, trace, slot);
      canvas.SelectClipRgn(strip);
      // The pen is put back after the line, so its colour and style do not carry over to the
      // remarks that follow.
      const plat::TPen saved = canvas.Pen();
      canvas.Pen().SetWidth(1);
      canvas.Pen().SetColor(line.Pen.Color);
      canvas.Pen().SetStyle(line.Pen.Style);
      canvas.DrawLine(x - half, y, x + half, y);
      canvas.SetPen(saved);
      canvas.ClearClipRgn();
    }
    for (const RemarkArray& memo : remarks.Memos) {
      // Raised by half a letter, so that the memo's first line is centred on its depth instead of
      // hanging below it.
      const int topY = TruncToInt(MeasuredToVerticalDepth(survey, float(memo.Depth)) / total * h + traceTop -
                                  0.5 * letterHeight);
      // The half letter can lift the row above the first station, so the lookup is held within the
      // trace; the box itself keeps the raised row.
      const int x = StripLineXAtY(std::clamp(topY, traceTop, traceBottom), trace, slot);
      // A memo has no known height, so its box runs to the end of the trace and the strip region
      // limits what shows.
      const plat::TRect box = plat::Rect(x - half, topY, x + half, traceBottom);
      if (!(topY < traceBottom && topY < fence.Bottom && topY < box.Bottom && box.Bottom > fence.Top))
        continue;
      canvas.SelectClipRgn(strip);
      DrawRichTextScaled(canvas, box, memo.Remark, true, MemoPercent(view));
      canvas.ClearClipRgn();
    }
  }
}

// Fills the whole strip without regard to depths or the fence. The canvas is left with no clip
// region and a white brush.
void PaintDeviatedBar(plat::Canvas& canvas, const QRegion& strip, TColor color) {
  canvas.Brush().Color = color;
  canvas.Brush().Style = plat::bsSolid;
  FillRegionWithBrush(canvas, strip);
  canvas.ClearClipRgn();
  canvas.Brush().Color = clWhite;
}

// ---- one text per sample ---------------------------------------------------------

namespace {

// Selects the sample field that PaintSampleTexts prints; Other also needs a lookup by the slot's
// remark type.
enum class SampleText { NValue, Other, Recovery, Type };

// Common body of the four painters below, so a change to placement or clipping affects them all. A
// null strip is allowed and means that texts and lines are drawn unclipped.
void PaintSampleTexts(TFenceView& view, plat::Canvas& canvas, const hole& borehole, const TDevTrace& trace, int slot,
                      const QRegion* strip, SampleText which) {
  const SFence& f = view.Doc.Template.Fence;
  const TRect& fence = Fence(view);
  const TVornFont& font = DevSlotFont(f, slot);
  const int half = StripHalfWidth(trace, slot);
  const int hAlign = DevSlotHAlign(f, slot);
  const int vAlign = DevSlotVAlign(f, slot);
  if (trace.empty())
    return;
  const int yTop = trace.front().Centre.y();
  const int yBottom = trace.back().Centre.y();
  const int H = yBottom - yTop;
  const DevSurvey& survey = borehole.DevSurvey;
  const float vTotal = MeasuredToVerticalDepth(survey, float(borehole.Depth));
  canvas.Brush().Color = clWhite;
  if (!(vTotal != 0.0f))
    return;  // no vertical extent to place the samples in

  // Position of the wanted type in the hole's list of sample text types, which is also the index
  // into each sample's Texts. The first match wins; without one it stays 0 and the first text is
  // used.
  std::size_t k = 0;
  if (which == SampleText::Other) {
    const QString wanted = DevSlotRemarkType(view.Doc.DataOptions, slot).trimmed();
    for (std::size_t i = 0; i < borehole.SampleTextTypes.size(); ++i)
      if (borehole.SampleTextTypes[i].trimmed() == wanted) {
        k = i;
        break;
      }
  }
  // Recovery texts may run past the strip's edges; their sample lines are still clipped when a
  // strip is given.
  const QRegion* textClip = which == SampleText::Recovery ? nullptr : strip;
  // Gives the reference below something lasting to bind to when strip is null. It is never used
  // for drawing, as that case takes the unclipped branch.
  static const QRegion noRegion;
  const QRegion& lineClip = strip ? *strip : noRegion;

  for (const SLogSample& s : borehole.LogSamples) {
    const float vTop = MeasuredToVerticalDepth(survey, float(s.Depth));
    // Takes the top already converted to vertical, but the bottom as a measured depth.
    const float vLength = MeasuredToVerticalLength(survey, vTop, float(s.Depth + s.Length));
    // With a vertical total of 16, a height of 320 and a trace top at 50, a vertical top of 4
    // gives row 130, and a vertical length of 2 adds 40 for a bottom at 170.
    int y1 = TruncToInt(vTop / vTotal * H + yTop);
    int y2 = TruncToInt(vLength / vTotal * H + y1);
    const int xA = StripLineXAtY(y1, trace, slot);
    const int xB = StripLineXAtY(y2, trace, slot);
    const int left = std::min(xA, xB) - half;
    const int right = std::max(xA, xB) + half;
    // Also drops samples whose two rows coincide, such as those of zero length, together with
    // their lines.
    if (!(y1 < yBottom && y1 < y2 && y1 < fence.Bottom && y2 > fence.Top))
      continue;
    y1 = std::max(y1, yTop);
    y2 = std::min(y2, yBottom);
    y2 = std::min(y2, fence.Bottom);
    y1 = std::max(y1, fence.Top);
    QString text;
    switch (which) {
    case SampleText::NValue:
      text = s.NValue;
      break;
    case SampleText::Other:
      // A sample may hold fewer texts than the hole has types; it then prints an empty text but
      // keeps its lines.
      text = k < s.Texts.size() ? s.Texts[k] : QString();
      break;
    case SampleText::Recovery:
      text = s.Recovery;
      break;
    case SampleText::Type:
      text = s.Type;
      break;
    }
    DrawFormatedText(view, canvas, TRect{left, y1, right, y2}, text, vAlign, hAlign, font,
                     TRect{left, yTop, right, yBottom}, textClip);
    // The lines use the limited rows, so a sample cut by the fence or the trace end gets its line
    // at the cut.
    if (s.LinePen.Style != psClear) {
      const int width = TruncToInt(s.LinePen.Width * view.LineScale);
      if (strip) {
        DrawStyledLineClipped(canvas, left, right, y1, y1, width, s.LinePen.Style, s.LinePen.Color, lineClip);
        DrawStyledLineClipped(canvas, left, right, y2, y2, width, s.LinePen.Style, s.LinePen.Color, lineClip);
      } else {
        DrawStyledLine(canvas, left, right, y1, y1, width, s.LinePen.Style, s.LinePen.Color);
        DrawStyledLine(canvas, left, right, y2, y2, width, s.LinePen.Style, s.LinePen.Color);
      }
    }
  }
}

} // namespace

void PaintDeviatedNValue(TFenceView& view, plat::Canvas& canvas, const hole& borehole, const TDevTrace& trace,
                         int slot, const QRegion* strip) {
  PaintSampleTexts(view, canvas, borehole, trace, slot, strip, SampleText::NValue);
}
void PaintDeviatedSampleOther(TFenceView& view, plat::Canvas& canvas, const hole& borehole, const TDevTrace& trace,
                              int slot, const QRegion* strip) {
  PaintSampleTexts(view, canvas, borehole, trace, slot, strip, SampleText::Other);
}
// Unlike its three siblings, it passes the strip on for the sample lines only.
void PaintDeviatedSampleRecovery(TFenceView& view, plat::Canvas& canvas, const hole& borehole,
                                 const TDevTrace& trace, int slot, const QRegion* strip) {
  PaintSampleTexts(view, canvas, borehole, trace, slot, strip, SampleText::Recovery);
}
// Prints the sample's type as words, where PaintDeviatedSample draws the bitmap chosen by its type
// code.
void PaintDeviatedSampleTypeText(TFenceView& view, plat::Canvas& canvas, const hole& borehole,
                                 const TDevTrace& trace, int slot, const QRegion* strip) {
  PaintSampleTexts(view, canvas, borehole, trace, slot, strip, SampleText::Type);
}
