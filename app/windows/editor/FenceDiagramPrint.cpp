// The section's location-map extents and printing the page.
#include "editor/FenceDiagramForm.h"

#include "Canvas.h"
#include "Units.h"
#include "drawing/PagePainter.h"
#include "drawing/PrintSetup.h"

#include <QPageLayout>
#include <QPrinter>
#include <algorithm>

void TFenceDiagramForm::LocationMapItemClick(QObject*) {
  DataOptions working = Doc().DataOptions;
  if (!RunMapExtentsDialog(working)) return;
  SaveUndoState();
  DataOptions& o = Doc().DataOptions;
  o.Emin = working.Emin;
  o.Emax = working.Emax;
  o.Nmin = working.Nmin;
  o.Nmax = working.Nmax;
  DropUnchangedUndoStep();
  RepaintPage();
}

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

  TPrintSetup setup(View);
  setup.ApplyForPrinter(dpiX, dpiY,
                        TRect{offsetLeft, offsetTop, full.width() - offsetLeft, full.height() - offsetTop},
                        EditMode == 1 || EditMode == 2);
  {
    plat::Canvas canvas(&printer);  // begins the job; ends it when it goes
    // Point sizes turn into pixels as on the screen, scaled by the
    // printer's dots per screen pixel.
    canvas.Font().PixelsPerInch = std::max(1, RoundToInt(plat::TFont{}.PixelsPerInch * View.DeviceScaleY));
    // The line objects size their pens and symbols by the same ratio.
    PaintPage(View, &canvas, true, float(View.DeviceScaleX));
  }
}
