// One borehole of the section: the upright column with the two data columns
// beside it, their borders and labels, or the deviated drawing.
#include "drawing/BoreholePlot.h"

#include "Canvas.h"
#include "CanvasHelpers.h"
#include "Dialogs.h"
#include "drawing/DeviatedBorehole.h"
#include "drawing/FenceView.h"
#include "columns/ColumnGraph.h"
#include "columns/ColumnLithology.h"
#include "columns/ColumnPaintUtil.h"
#include "columns/ColumnText.h"
#include "columns/ColumnWell.h"


using columns::Trunc;

namespace {

struct TSlotSpec {
  QString Kind;
  const QString& Name1;
  const QString& Name2;
  const TVornPen& Border;
  int GraphIndex;
};

// The painter of one slot's kind; an unknown kind paints nothing.
void PaintSlot(TFenceView& view, plat::Canvas& canvas, const TSlotSpec& slot, int number, const TRect& r, int i) {
  const QString& k = slot.Kind;
  auto graph = [&](int code) {
    PaintBoreholeGraph(view, canvas, r, i, slot.Name1, slot.Name2, code, slot.GraphIndex, number);
  };
  if (k == QLatin1String("Lithology")) PaintBoreholeLithology(view, canvas, r, i);
  else if (k == QLatin1String("Sample Type")) PaintBoreholeSample(view, canvas, r, i);
  else if (k == QLatin1String("Well")) PaintBoreholeWell(view, canvas, r, i, slot.Name1, false);
  else if (k == QLatin1String("Water Levels")) PaintBoreholeWell(view, canvas, r, i, slot.Name1, true);
  else if (k == QLatin1String("Graph")) graph(4);
  else if (k == QLatin1String("Bar Graph")) graph(22);
  else if (k == QLatin1String("Double Graph")) graph(15);
  else if (k == QLatin1String("SPT")) graph(13);
  else if (k == QLatin1String("Water Content")) graph(12);
  else if (k == QLatin1String("Bar")) PaintBoreholeBar(view, canvas, r, slot.Border.Color);
  else if (k == QLatin1String("Geophysical Log")) graph(17);
  else if (k == QLatin1String("Double Geophysical Log")) graph(18);
  else if (k == QLatin1String("Text")) PaintRemark(view, canvas, r, i, slot.Name1, slot.Name2, number);
  else if (k == QLatin1String("N-Value")) PaintNValue(view, canvas, r, i, slot.Name1, slot.Name2, number);
  else if (k == QLatin1String("Sample Other")) PaintSampleOther(view, canvas, r, i, slot.Name1, slot.Name2, number);
  else if (k == QLatin1String("Sample Recovery"))
    PaintSampleRecovery(view, canvas, r, i, slot.Name1, slot.Name2, number);
  else if (k == QLatin1String("Sample Type(as Text)"))
    PaintSampleTypeText(view, canvas, r, i, slot.Name1, slot.Name2, number);
}

} // namespace

void PlotBars(TFenceView& view, plat::Canvas& canvas, int holeIndex, bool printing) {
  if (holeIndex < 0 || holeIndex >= int(view.Doc.Boreholes.size())) return;
  hole& h = view.Doc.Boreholes[holeIndex];
  const SFence& fence = view.Doc.Template.Fence;
  const strata::TStrataGeometry& geo = view.Geo;
  const TRect fenceRect = geo.FenceRect();

  // The load gives a borehole without depth 20 and says so; a paint only
  // keeps to that and never asks anything.
  if (h.Depth == 0.0) h.Depth = 20.0;

  // The map's record of the borehole tells whether it is drawn along its trace.
  if (view.Doc.Seams.GetBoreholeFromMap) view.Doc.Seams.GetBoreholeFromMap(view.Doc, h);
  if (!h.DevSurvey.Readings.empty()) {
    PlotDeviatedBoreholeBars(view, canvas, holeIndex, printing);
    return;
  }

  // The borehole column (slot 2) at the borehole's place, slot 1 left of it
  // and slot 3 right of it, one pixel further away.
  const int x = geo.FromRealToPixX(h.HorzCoor);
  h.ScreenX = x;
  const double s = geo.OutputScaleX;
  const float w2 = float(fence.FBoreholeWidth2 * geo.Zoom);
  TRect c2;
  c2.Left = Trunc(x - w2 * s * 0.5);
  c2.Top = geo.FromRealToPixY(h.Elevation);
  c2.Bottom = Trunc(c2.Top + h.Depth / geo.UnitsPerPixelY);
  c2.Right = Trunc(c2.Left + w2 * s);
  const double gap = (c2.Right - c2.Left) * 0.2;
  const float w1 = float(fence.FBoreholeWidth1 * geo.Zoom);
  TRect c1{0, c2.Top, 0, c2.Bottom};
  c1.Right = Trunc(c2.Left - gap);
  c1.Left = Trunc(c1.Right - w1 * s);
  const float w3 = float(fence.FBoreholeWidth3 * geo.Zoom);
  TRect c3{0, c2.Top, 0, c2.Bottom};
  c3.Left = Trunc(c2.Right + gap + 1.0);
  c3.Right = Trunc(c3.Left + w3 * s);

  if (!printing) view.SetBoreholeHitRegion(holeIndex, plat::CreateRectRgn(c2.Left, c2.Top, c2.Right, c2.Bottom));

  const TSlotSpec slotSpecs[3] = {
      {fence.SlotKind(0), fence.FBoreholeName1, fence.FBoreholeName12, fence.BoreholeLinePen1, 0},
      {fence.SlotKind(1), fence.FBoreholeName2, fence.FBoreholeName22, fence.BoreholeLinePen2, 2},
      {fence.SlotKind(2), fence.FBoreholeName3, fence.FBoreholeName32, fence.BoreholeLinePen3, 4},
  };
  const TRect rects[3] = {c1, c2, c3};
  const QRegion area = plat::CreateRectRgn(fenceRect.Left, fenceRect.Top, fenceRect.Right, fenceRect.Bottom);

  // Pattern fills and texts clear the clip when they are done, so the
  // section area is selected again for each slot.
  for (int k = 0; k < 3; ++k) {
    canvas.SelectClipRgn(area);
    PaintSlot(view, canvas, slotSpecs[k], k + 1, rects[k], holeIndex);
  }
  canvas.ClearClipRgn();
  canvas.SelectClipRgn(area);
  for (int k = 0; k < 3; ++k)
    if (slotSpecs[k].Kind != QLatin1String("None") && slotSpecs[k].Border.Style != psClear)
      PaintBoreholeBorder(view, canvas, rects[k], slotSpecs[k].Border);
  canvas.ClearClipRgn();

  // Labels: top labels stack upward from the column's top (within the
  // section area), bottom labels share the column's bottom line.
  int topLine = std::max(c2.Top, fenceRect.Top);
  const int bottomLine = c2.Bottom;
  const QString symbol = h.WellSymbol != 0 ? QString(QChar(uchar(h.WellSymbol))) : QString();
  const int xc = Trunc(x + 0.3 * canvas.TextWidth(symbol));
  auto place = [&](int position, const QString& text) {
    if (position != 2 && position != 3) return;
    const QSize size = canvas.TextExtent(text);
    const int left = Trunc(xc - size.width() * 0.5);
    if (position == 2) {
      const int top = topLine - size.height();
      columns::TextOutClear(canvas, left, top, text);
      topLine = top;
    } else {
      columns::TextOutClear(canvas, left, bottomLine, text);
    }
  };
  canvas.SetTextAlign(plat::TA_LEFT | plat::TA_TOP);

  if (fence.FElevLabelPosition == 2 || fence.FElevLabelPosition == 3) {
    SetFontFromLogFont(canvas, fence.ElevationFont);
    canvas.Font().Color = fence.FElevationFontColor;
    // "." as the decimal separator under every locale.
    place(fence.FElevLabelPosition, QString::number(h.Elevation, 'g', 15));
  }
  if (fence.FWellSymbolPosition == 2 || fence.FWellSymbolPosition == 3) {
    plat::TFont symbolFont = canvas.Font();
    symbolFont.Name = QStringLiteral("Vorn Symbols");
    symbolFont.Style = 0;
    // A cell of twice the symbol size in points, whatever the zoom.
    symbolFont.Height = plat::MulDiv(2 * fence.FWellSymbolSize, symbolFont.PixelsPerInch, 72);
    symbolFont.Color = fence.FWellSymbolColor;
    canvas.SetFont(symbolFont);
    place(fence.FWellSymbolPosition, symbol);
  }
  if (fence.FHoleLabelPosition == 2 || fence.FHoleLabelPosition == 3) {
    SetFontFromLogFont(canvas, fence.BoreholeFont);
    canvas.Font().Color = fence.FBoreHoleFontColor;
    place(fence.FHoleLabelPosition, h.BoreholeNumber);
  }
}
