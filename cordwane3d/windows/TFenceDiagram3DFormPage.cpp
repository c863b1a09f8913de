// The 3D view's page: its template and the chooser, the page drawing with
// the legend and key map, printing with the scene's picture, and the legend
// and display-options dialogs.
#include "TFenceDiagram3DForm.h"

#include "Canvas.h"
#include "Dialogs.h"
#include "DisplayOptionsForm.h"
#include "LegendForm.h"
#include "MapRecords.h"
#include "MessageNumbers.h"
#include "SelectTemplateForm.h"
#include "ViewPage.h"
#include "drawing/PagePainter.h"
#include "drawing/TemplatePainter.h"

#include <QLabel>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>

namespace {

// The page painters draw the 3D view's page and ask the map for its key map.
void PreparePage(TFenceDiagram3DForm& form) {
  // Every entry point that opens, paints or prints the page calls this first. The hooks are filled
  // only where empty, so repeated calls keep those in place, while settings and bitmap folder are
  // refreshed each time.
  TFenceView& view = form.View;
  if (!view.Variant.EmptySectionArea) fence3d::UseViewPage(view);
  if (!view.DrawTemplate) view.DrawTemplate = [&view](plat::Canvas& canvas, bool) { ::DrawTemplate(view, canvas); };
  // The lambda holds a reference to the form, so it must not be called after the form is gone.
  if (!view.RequestKeyMap) view.RequestKeyMap = [&form](tagMAPINFO& request) { form.RequestKeyMap(request); };
  view.Settings = &Cordwane3DSettings();
  view.BitmapFolder = Cordwane3DSettings().BitmapDirectory;
}

} // namespace

void TFenceDiagram3DForm::OpenTemplate(const QString& name, bool, bool) {
  PreparePage(*this);
  fence3d::OpenViewTemplate(Fence3DCordwaneDB, name, View, DisplayOptions);
  Initialising = false;
}

void TFenceDiagram3DForm::CloseTemplate() { fence3d::CloseViewTemplate(View); }

void TFenceDiagram3DForm::ChangeTemplate(const QString& name) {
  // The old template is closed before the new one is opened into the same View; the repaint comes
  // last so that it shows the new page.
  CloseTemplate();
  OpenTemplate(name, false, false);
  Doc.DataOptions.Template = name;
  PaintPage(nullptr, false);
}

QString TFenceDiagram3DForm::SelectTemplate() {
  fence3d::TSelectTemplateForm chooser(Fence3DCordwaneDB, this);
  if (plat::ShowModal(chooser) != plat::mrOk) return QString();
  return chooser.ChosenTemplate();
}

void TFenceDiagram3DForm::PaintPage(plat::Canvas* canvas, bool printing) {
  PreparePage(*this);
  // Without a canvas the page is redrawn as a picture for the screen, and the Image control is
  // left alone if printing is set. With a canvas the page is painted on it directly.
  if (!canvas) {
    const QPicture picture = fence3d::RefreshViewPage(View);
    if (!printing && Image) Image->setPicture(picture);
    return;
  }
  ::PaintPage(View, canvas, printing, printing ? float(View.DeviceScaleX) : 1.0f);
}

void TFenceDiagram3DForm::RequestKeyMap(tagMAPINFO& request) {
  // The request travels as an address, so the map can fill in the caller's own record. Without a
  // map form it stays as it was.
  if (MapForm)
    plat::SendMessage(plat::WindowHandle(MapForm), WM_LOCMAP_DRAWKEYMAP, 0, reinterpret_cast<plat::LPARAM>(&request));
}

void TFenceDiagram3DForm::PrintToDC(plat::Canvas& canvas, int dpiX, int dpiY, const TRect& printable) {
  PreparePage(*this);
  fence3d::PrintViewPage(View, canvas, dpiX, dpiY, printable, Scene);
}

bool TFenceDiagram3DForm::PrintStrata(QPrinter& printer) {
  printer.setDocName(windowTitle());
  const SPage page = Doc.Template.Page;
  // Orientation is set before the layout is read below, because it swaps the page's width and
  // height.
  printer.setPageOrientation(page.Direction == SPage::Portrait ? QPageLayout::Portrait : QPageLayout::Landscape);
  printer.setFullPage(true);
  const QPageLayout layout = printer.pageLayout();
  const QRect full = layout.fullRectPixels(printer.resolution());
  const QRect paint = layout.paintRectPixels(printer.resolution());
  // In full-page mode the origin is the paper's corner, so the margins are passed on as offsets.
  // At 600 dots per inch a quarter-inch left margin gives 150; on paper 5100 wide the rectangle's
  // third value is then 4950.
  const int offsetLeft = paint.left() - full.left();
  const int offsetTop = paint.top() - full.top();
  bool printed = false;
  {
    plat::Canvas canvas(&printer);  // begins the job; ends it when it goes
    if (canvas.IsActive()) {
      PrintToDC(canvas, printer.logicalDpiX(), printer.logicalDpiY(),
                TRect{offsetLeft, offsetTop, full.width() - offsetLeft, full.height() - offsetTop});
      printed = true;
    }
  }
  // The printer's state is read after the canvas has gone, so an error while the job was being
  // ended counts too.
  if (printed && printer.printerState() != QPrinter::Error) return true;
  plat::MessageBox(QStringLiteral("The page could not be printed."), QStringLiteral("Error"),
                   plat::MB_OK | plat::MB_ICONERROR, this);
  return false;
}

void TFenceDiagram3DForm::PrintBtnClick() {
  QPrinter printer(QPrinter::HighResolution);
  QPrintDialog dialog(&printer, this);
  dialog.setObjectName(QStringLiteral("PrintDialog"));
  if (plat::ShowModal(dialog) != plat::mrOk) return;
  // The scene map is hidden for the time of printing.
  const bool mapShown = SceneMap && SceneMap->isVisible();
  // UpdateControls also turns off the map overlay in Scene, which is handed to the page printing.
  if (mapShown) UpdateControls(false);
  PrintStrata(printer);
  // The map comes back whether or not the printing worked.
  if (mapShown) UpdateControls(true);
}

bool TFenceDiagram3DForm::RunLegendDialog() {
  fence3d::TLegendForm form(&Fence3DDataDB, &Fence3DCordwaneDB, this);
  // The dialog edits its own copy of the list, which replaces the document's only on OK.
  form.LegendStrataList = Doc.LegendStrata;
  if (plat::ShowModal(form) != plat::mrOk) return false;
  Doc.LegendStrata = std::move(form.LegendStrataList);
  return true;
}

bool TFenceDiagram3DForm::RunDisplayOptionsDialog() {
  fence3d::TDisplayOptionsForm form(this);
  form.Options = DisplayOptions;
  if (plat::ShowModal(form) != plat::mrOk) return false;
  DisplayOptions = form.Options;
  // Set after the copy, which would otherwise overwrite it.
  DisplayOptions.InitialState = true;
  return true;
}
