// A deviated borehole: its trace, the three column strips along it with the
// painters of their kinds, the strip borders and the labels.
#include "drawing/DeviatedBorehole.h"

#include "Canvas.h"
#include "CanvasHelpers.h"
#include "HoleRecords.h"
#include "TemplateRecords.h"
#include "drawing/DeviatedColumns.h"
#include "drawing/DeviatedGeometry.h"
#include "drawing/DeviatedWell.h"
#include "drawing/FenceView.h"
#include "strata/Numbers.h"

#include <QRegion>
#include <algorithm>

using strata::TruncToInt;

namespace {

// Graph kinds by their kind text.
int GraphKind(const QString& kind) {
  if (kind == QLatin1String("Graph"))
    return 4;
  if (kind == QLatin1String("Bar Graph"))
    return 22;
  if (kind == QLatin1String("Double Graph"))
    return 15;
  if (kind == QLatin1String("SPT"))
    return 13;
  if (kind == QLatin1String("Water Content"))
    return 12;
  if (kind == QLatin1String("Geophysical Log"))
    return 17;
  if (kind == QLatin1String("Double Geophysical Log"))
    return 18;
  return 0;
}

void PaintSlot(TFenceView& view, plat::Canvas& canvas, const hole& borehole, const TDevTrace& trace, int slot,
               const QString& kind, const QRegion& strip, const TDevColumnRects& rects) {
  const SFence& f = view.Doc.Template.Fence;
  const TRect& middle = rects.Rects[1];
  if (kind == QLatin1String("Lithology"))
    PaintDeviatedLithology(view, canvas, borehole, trace, slot, strip);
  else if (kind == QLatin1String("Sample Type"))
    PaintDeviatedSample(view, canvas, borehole, trace, middle);
  else if (kind == QLatin1String("Well"))
    PaintDeviatedWell(view, canvas, borehole, trace, slot, middle, strip, false);
  else if (kind == QLatin1String("Water Levels"))
    PaintDeviatedWell(view, canvas, borehole, trace, slot, middle, strip, true);
  else if (const int code = GraphKind(kind))
    PaintDeviatedGraph(view, canvas, rects.Rects[slot], borehole, trace, slot, strip, code, 2 * slot);
  else if (kind == QLatin1String("Bar"))
    PaintDeviatedBar(canvas, strip, DevSlotPen(f, slot).Color);
  else if (kind == QLatin1String("Text"))
    PaintDeviatedRemark(view, canvas, borehole, trace, slot, strip);
  else if (kind == QLatin1String("N-Value"))
    PaintDeviatedNValue(view, canvas, borehole, trace, slot, &strip);
  else if (kind == QLatin1String("Sample Other"))
    PaintDeviatedSampleOther(view, canvas, borehole, trace, slot, &strip);
  else if (kind == QLatin1String("Sample Recovery"))
    PaintDeviatedSampleRecovery(view, canvas, borehole, trace, slot, &strip);
  else if (kind == QLatin1String("Sample Type(as Text)"))
    PaintDeviatedSampleTypeText(view, canvas, borehole, trace, slot, &strip);
}

// The two long edges of a slot's strip at a station.
void StripEdges(const DevBHPoint& p, int slot, QPoint& first, QPoint& second) {
  switch (slot) {
  case 0:
    first = p.OuterLeft, second = p.InnerLeft;
    break;
  case 1:
    first = p.HoleLeft, second = p.HoleRight;
    break;
  default:
    first = p.InnerRight, second = p.OuterRight;
    break;
  }
}

// A strip's border pen; its width is in screen pixels and grows with the
// output's pen scale (1 on the screen), as the upright columns' borders do.
void SetBorderPen(const TFenceView& view, plat::Canvas& canvas, const TVornPen& pen) {
  canvas.Pen().SetWidth(TruncToInt(pen.Width * view.Geo.PenScale));
  canvas.Pen().SetColor(pen.Color);
  canvas.Pen().SetStyle(pen.Style);
}

// The elevation in the general number format (up to 15 significant digits),
// "." as the decimal separator under every locale.
QString ElevationText(double v) { return QString::number(v, 'g', 15); }

} // namespace

void PlotDeviatedBoreholeBars(TFenceView& view, plat::Canvas& canvas, int holeIndex, bool printing) {
  if (holeIndex < 0 || holeIndex >= int(view.Doc.Boreholes.size()))
    return;
  const hole& borehole = view.Doc.Boreholes[std::size_t(holeIndex)];
  // Drawn along its trace when the survey says so or has readings (the
  // borehole plotting sends a borehole here for its readings).
  if (!borehole.DevSurvey.Deviated && borehole.DevSurvey.Readings.empty())
    return;
  const SFence& f = view.Doc.Template.Fence;
  const double printScale = printing ? view.Geo.OutputScaleX : 1.0;

  int bottomY = 0;
  const TDevTrace trace = BuildDeviatedTrace(view, borehole, printScale, &bottomY);
  const TDevColumnRects rects = DeviatedColumnRects(view, borehole, printScale, bottomY);
  const int x = view.Geo.FromRealToPixX(borehole.HorzCoor);
  const int y0 = trace.front().Centre.y();

  // The three strips, each with the painter of its kind.
  bool used[3] = {false, false, false};
  for (int slot = 0; slot < 3; ++slot) {
    const QString kind = DevSlotKind(f, slot);
    used[slot] = !kind.isEmpty() && kind != QLatin1String("None");
    const QRegion strip = plat::CreatePolygonRgn(GetPolygonPts(slot, trace), plat::WINDING);
    // The borehole's own strip is where a double-click finds it.
    if (slot == 1 && !printing)
      view.SetBoreholeHitRegion(holeIndex, strip);
    canvas.Pen().SetColor(clBlack);
    canvas.Brush().Style = plat::bsSolid;
    canvas.Brush().Color = clRed;
    PaintSlot(view, canvas, borehole, trace, slot, kind, strip, rects);
    canvas.ClearClipRgn();
  }

  // Borders along both long edges of each used strip, and across its bottom.
  const std::size_t m = trace.size() - 1;
  for (std::size_t i = 0; i < m; ++i)
    for (int slot = 0; slot < 3; ++slot) {
      if (!used[slot])
        continue;
      SetBorderPen(view, canvas, DevSlotPen(f, slot));
      QPoint a1, a2, b1, b2;
      StripEdges(trace[i], slot, a1, a2);
      StripEdges(trace[i + 1], slot, b1, b2);
      canvas.MoveTo(a1.x(), a1.y());
      canvas.LineTo(b1.x(), b1.y());
      canvas.MoveTo(a2.x(), a2.y());
      canvas.LineTo(b2.x(), b2.y());
    }
  for (int slot = 0; slot < 3; ++slot) {
    if (!used[slot])
      continue;
    SetBorderPen(view, canvas, DevSlotPen(f, slot));
    QPoint first, second;
    StripEdges(trace[m], slot, first, second);
    canvas.MoveTo(second.x(), second.y());
    canvas.LineTo(first.x(), first.y());
  }

  // Labels: elevation, well symbol and number, stacked upward above the
  // collar (or the section area's top) or side by side on the bottom line.
  canvas.Brush().Style = plat::bsClear;
  int topCursor = std::max(y0, f.FenceRect.Top);
  const int bottomCursor = bottomY;
  plat::TFont symbolFont;
  symbolFont.Name = QStringLiteral("Vorn Symbols");
  // Points become pixels at the canvas's resolution (the printed page's
  // while printing).
  symbolFont.PixelsPerInch = canvas.Font().PixelsPerInch;
  symbolFont.SetSize(TruncToInt(-2.0 * f.FWellSymbolSize));
  symbolFont.Color = f.FWellSymbolColor;
  const QString symbol = QString(QChar(uchar(borehole.WellSymbol)));
  const int xc = TruncToInt(x + 0.3 * canvas.TextWidth(symbol));

  const auto place = [&](int position, const QString& text) {
    const int w = canvas.TextWidth(text);
    const int h = canvas.TextHeight(text);
    if (position == 2) {
      const int top = TruncToInt(topCursor - double(h));
      canvas.TextOut(TruncToInt(xc - w * 0.5), top, text);
      topCursor = top;
    } else if (position == 3) {
      canvas.TextOut(TruncToInt(xc - w * 0.5), bottomCursor, text);
    }
  };
  if (f.FElevLabelPosition == 2 || f.FElevLabelPosition == 3) {
    SetFontFromLogFont(canvas, f.ElevationFont);
    canvas.Font().Color = f.FElevationFontColor;
    place(f.FElevLabelPosition, ElevationText(borehole.Elevation));
  }
  if (f.FWellSymbolPosition == 2 || f.FWellSymbolPosition == 3) {
    canvas.SetFont(symbolFont);
    canvas.Font().Color = f.FWellSymbolColor;
    place(f.FWellSymbolPosition, symbol);
  }
  if (f.FHoleLabelPosition == 2 || f.FHoleLabelPosition == 3) {
    SetFontFromLogFont(canvas, f.BoreholeFont);
    canvas.Font().Color = f.FBoreHoleFontColor;
    place(f.FHoleLabelPosition, borehole.BoreholeNumber);
  }
}
