// The section's location-map extents and printing the page.
#include "editor/FenceDiagramForm.h"

#include "Canvas.h"
#include "Units.h"
#include "drawing/PagePainter.h"

#include <QPageLayout>
#include <QPrinter>
#include <algorithm>

void TFenceDiagramForm::LocationMapItemClick(QObject*) {
  DataOptions working = Doc().DataOptions;
  if (!RunMapExtentsDialog(working)) return;
  DataOptions& o = Doc().DataOptions;
  o.Emin = working.Emin;
  o.Emax = working.Emax;
  o.Nmin = working.Nmin;
  o.Nmax = working.Nmax;
  MarkUnsaved();  // a change without an undo snapshot
  RepaintPage();
}

namespace {

// The view state a print job changes; put back however the job ends.
struct TPrintState {
  TFenceView& view;
  double deviceX, deviceY, pointScale, textScale, lineScale;
  double zoom, unitsX, unitsY, pageUnitsX, pageUnitsY, outX, outY, fontScale, richScale, penScale;
  TRect pageRect, fenceRect, lastPageRect;

  explicit TPrintState(TFenceView& v)
      : view(v), deviceX(v.DeviceScaleX), deviceY(v.DeviceScaleY), pointScale(v.PointScale), textScale(v.TextScale),
        lineScale(v.LineScale), zoom(v.Geo.Zoom), unitsX(v.Geo.UnitsPerPixelX), unitsY(v.Geo.UnitsPerPixelY),
        pageUnitsX(v.Geo.PageUnitsPerPixelX), pageUnitsY(v.Geo.PageUnitsPerPixelY), outX(v.Geo.OutputScaleX),
        outY(v.Geo.OutputScaleY), fontScale(v.Geo.FontScale), richScale(v.Geo.RichTextScale),
        penScale(v.Geo.PenScale), pageRect(v.Doc.Template.Page.PageRect), fenceRect(v.Doc.Template.Fence.FenceRect),
        lastPageRect(v.Geo.LastPageRect) {}

  ~TPrintState() {
    view.Printing = false;
    // The screen's output scales.
    view.DeviceScaleX = 1.0;
    view.DeviceScaleY = 1.0;
    view.PointScale = 0.0;
    view.TextScale = 0.0;
    view.LineScale = 1.0;
    (void)deviceX, (void)deviceY, (void)pointScale, (void)textScale, (void)lineScale;
    strata::TStrataGeometry& g = view.Geo;
    g.Zoom = zoom;
    g.UnitsPerPixelX = unitsX;
    g.UnitsPerPixelY = unitsY;
    g.PageUnitsPerPixelX = pageUnitsX;
    g.PageUnitsPerPixelY = pageUnitsY;
    g.OutputScaleX = outX;
    g.OutputScaleY = outY;
    g.FontScale = fontScale;
    g.RichTextScale = richScale;
    g.PenScale = penScale;
    g.LastPageRect = lastPageRect;
    view.Doc.Template.Page.PageRect = pageRect;
    view.Doc.Template.Fence.FenceRect = fenceRect;
  }
};

} // namespace

void TFenceDiagramForm::PrintStrata(QPrinter& printer) {
  printer.setDocName(windowTitle());
  const SPage page = Doc().Template.Page;
  printer.setPageOrientation(page.Direction == SPage::Portrait ? QPageLayout::Portrait : QPageLayout::Landscape);
  // Coordinates on the whole sheet, so the printable area lies at the
  // printer's own offsets.
  printer.setFullPage(true);

  const int dpiX = printer.logicalDpiX();
  const int dpiY = printer.logicalDpiY();
  const QPageLayout layout = printer.pageLayout();
  const QRect full = layout.fullRectPixels(printer.resolution());
  const QRect paint = layout.paintRectPixels(printer.resolution());
  const int offsetLeft = paint.left() - full.left();
  const int offsetTop = paint.top() - full.top();

  TPrintState restore(View);
  const TRect& screenPage = Doc().Template.Page.PageRect;
  const double widthInches = ConvertLength(page.Width, page.Units, 1);
  const double heightInches = ConvertLength(page.Height, page.Units, 1);
  // Printer dots per screen pixel of the page at 100 %: a zoomed screen page
  // is drawn with zoomed sizes, the printed one with those of 100 %.
  const double zoom = Zoom > 0.0 ? double(Zoom) : 1.0;
  View.DeviceScaleX = screenPage.Width() > 0 ? dpiX * widthInches * zoom / screenPage.Width() : 1.0;
  View.DeviceScaleY = screenPage.Height() > 0 ? dpiY * heightInches * zoom / screenPage.Height() : 1.0;
  View.PointScale = dpiY / 72.0;
  View.TextScale = 1.0;
  View.LineScale = View.DeviceScaleX;
  Zoom = 1.0;
  // The page's sizes in screen pixels (fonts, pens, pattern tiles, column
  // widths) grow by the ratio of the printed page to the screen page, so the
  // sheet looks like the screen page scaled to the paper.
  View.Geo.OutputScaleX = View.DeviceScaleX;
  View.Geo.OutputScaleY = View.DeviceScaleY;
  View.Geo.PenScale = View.LineScale;
  View.Geo.FontScale = View.DeviceScaleY;
  View.Geo.RichTextScale = View.TextScale;
  Doc().Template.Page.PageRect =
      TRect{offsetLeft, offsetTop, full.width() - offsetLeft, full.height() - offsetTop};
  View.Geo.SetRectSizes(true);
  if (EditMode == 1 || EditMode == 2) View.Geo.ResizeBitmapAndScale();
  View.Printing = true;
  {
    plat::Canvas canvas(&printer);  // begins the job; ends it when it goes
    // Point sizes turn into pixels as on the screen, scaled to the paper.
    canvas.Font().PixelsPerInch = std::max(1, RoundToInt(plat::TFont{}.PixelsPerInch * View.DeviceScaleY));
    // The line objects size their pens and symbols by the same ratio.
    PaintPage(View, &canvas, true, float(View.DeviceScaleX));
  }
}
