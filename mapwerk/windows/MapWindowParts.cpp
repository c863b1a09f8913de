/*
 * Connects the map document to its windows by filling two tables of functions with the dialogs,
 * the main window lookup, the cursor reset and printing. InstallMapWindowParts has to run before
 * the document uses those entries. The remaining functions are the lookup and printing themselves,
 * and a writer for status bar texts.
 */
#include "MapWindowParts.h"

#include "BoxTableDialogs.h"
#include "Dialogs.h"
#include "MapTableDialogs.h"
#include "MapWindowServices.h"
#include "NewBoreholeForm.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QStatusBar>
#include <QWidget>

namespace mapwerk {

void InstallMapWindowParts() {
  static bool installed = false;
  if (installed) return;
  installed = true;

  TBoxTableDialogs& boxes = BoxTableDialogs();
  boxes.Rectangles = EditMapRectangles;
  boxes.Ellipses = EditMapEllipses;
  boxes.Bitmaps = EditMapBitmaps;
  boxes.Paragraphs = EditMapParagraphs;
  boxes.NorthArrows = EditMapNorthArrows;

  TMapWindowServices& services = MapWindowServices();
  services.Lines = EditMapLines;
  services.Polylines = EditMapPolylines;
  services.Polygons = EditMapPolygons;
  services.NewBorehole = [](SNewBorehole& entry) { return RunNewBoreholeForm(entry); };
  services.MainForm = FindApplicationMainForm;
  services.ResetActiveWindowCursor = [] {
    // Without an active window of this application there is no cursor to reset.
    if (QWidget* top = QApplication::activeWindow()) top->unsetCursor();
  };
  services.Print = PrintLocationMap;
}

// A window with the right name but no message handle is passed over and the search goes on.
plat::HWND FindApplicationMainForm() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == QLatin1String("MainForm"))
      if (const plat::HWND h = plat::WindowHandle(w)) return h;
  return 0;
}

void PrintLocationMap(TDataMod& document, TMapPicture& panel) {
  QPrinter printer(QPrinter::HighResolution);
  QPrintDialog dialog(&printer);
  if (plat::ShowModal(dialog) != plat::mrOk) return; // cancelled: nothing changes
  printer.setDocName(QStringLiteral("Location Map"));
  // The resolution is read after the dialog, because the user's choice of printer can change it.
  document.PrintMapOnPage(printer, printer.resolution(), panel);
}

// The returned function may outlive the bar: QPointer becomes null when the bar is destroyed, and
// the call then does nothing. The label is looked up on each call, so panel 2 writes to "Panel2",
// and a text for a missing label is dropped.
std::function<void(int panel, const QString& text)> StatusPanelWriter(QStatusBar* bar) {
  return [bar = QPointer<QStatusBar>(bar)](int panel, const QString& text) {
    if (!bar) return;
    const auto labels = bar->findChildren<QLabel*>(QStringLiteral("Panel%1").arg(panel));
    if (!labels.isEmpty()) labels.first()->setText(text);
  };
}

} // namespace mapwerk
