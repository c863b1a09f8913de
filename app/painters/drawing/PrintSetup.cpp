/*
 * Switches the view from its screen scales and page rectangle to those of a sheet, and back again
 * when the setup object goes. The constructor copies the state first, then Apply or
 * ApplyForPrinter works out size and placement factors from the screen page and hands them to Set,
 * which writes them and has the page laid out anew. Both read the zoom and page rectangle that Set
 * overwrites, so a second call on the same setup would measure the sheet against itself instead of
 * the screen page.
 */
#include "drawing/PrintSetup.h"

#include "Units.h"
#include "drawing/FenceView.h"

TPrintSetup::TPrintSetup(TFenceView& v)
    : view_(v), zoom_(v.Geo.Zoom), unitsX_(v.Geo.UnitsPerPixelX), unitsY_(v.Geo.UnitsPerPixelY),
      pageUnitsX_(v.Geo.PageUnitsPerPixelX), pageUnitsY_(v.Geo.PageUnitsPerPixelY), outX_(v.Geo.OutputScaleX),
      outY_(v.Geo.OutputScaleY), placeX_(v.Geo.PlacementScaleX), placeY_(v.Geo.PlacementScaleY),
      fontScale_(v.Geo.FontScale), richScale_(v.Geo.RichTextScale), penScale_(v.Geo.PenScale),
      pageRect_(v.Doc.Template.Page.PageRect), fenceRect_(v.Doc.Template.Fence.FenceRect),
      lastPageRect_(v.Geo.LastPageRect) {}

// The view's own flag and scales return to fixed screen values, while the geometry gets back the
// constructor's copies. Setups must therefore not be nested: the end of an inner one clears
// Printing while the outer job still runs.
TPrintSetup::~TPrintSetup() {
  TFenceView& v = view_;
  v.Printing = false;
  // The screen's output scales.
  v.DeviceScaleX = 1.0;
  v.DeviceScaleY = 1.0;
  v.PointScale = 0.0;
  v.TextScale = 0.0;
  v.LineScale = 1.0;
  strata::TStrataGeometry& g = v.Geo;
  g.Zoom = zoom_;
  g.UnitsPerPixelX = unitsX_;
  g.UnitsPerPixelY = unitsY_;
  g.PageUnitsPerPixelX = pageUnitsX_;
  g.PageUnitsPerPixelY = pageUnitsY_;
  g.OutputScaleX = outX_;
  g.OutputScaleY = outY_;
  g.PlacementScaleX = placeX_;
  g.PlacementScaleY = placeY_;
  g.FontScale = fontScale_;
  g.RichTextScale = richScale_;
  g.PenScale = penScale_;
  g.LastPageRect = lastPageRect_;
  v.Doc.Template.Page.PageRect = pageRect_;
  v.Doc.Template.Fence.FenceRect = fenceRect_;
}

void TPrintSetup::Apply(double dpiX, double dpiY, const TRect& printable, bool resize) {
  const TFenceView& v = view_;
  const SPage page = v.Doc.Template.Page;
  const TRect& screenPage = v.Doc.Template.Page.PageRect;
  const double widthInches = ConvertLength(page.Width, page.Units, 1);
  const double heightInches = ConvertLength(page.Height, page.Units, 1);
  // Sheet pixels per screen pixel of the page at 100 %: a zoomed screen
  // page is drawn with zoomed sizes, the sheet with those of 100 %.
  const double zoom = v.Geo.Zoom > 0.0 ? v.Geo.Zoom : 1.0;
  // A page 10 inches wide at 300 dpi over a screen page of 960 pixels at zoom 1 gives 3000 / 960 =
  // 3.125. At zoom 2 the screen page is 1920 pixels and the result is the same.
  const double scaleX = screenPage.Width() > 0 ? dpiX * widthInches * zoom / screenPage.Width() : 1.0;
  const double scaleY = screenPage.Height() > 0 ? dpiY * heightInches * zoom / screenPage.Height() : 1.0;
  Set(scaleX, scaleY, scaleX, scaleY, scaleY, dpiY, printable, resize);
}

void TPrintSetup::ApplyForPrinter(double dpiX, double dpiY, const TRect& printable, bool resize) {
  // The screen's pixels, not the screen page's: the same whatever the
  // window's size and zoom.
  const double screenDpi = view_.Geo.ScreenDpi();
  // Where things stand: the printable part's dots per pixel of the screen
  // page at 100 %, the page being laid out on that part.
  const TRect& screenPage = view_.Doc.Template.Page.PageRect;
  const double zoom = view_.Geo.Zoom > 0.0 ? view_.Geo.Zoom : 1.0;
  const double placeX = screenPage.Width() > 0 ? printable.Width() * zoom / screenPage.Width() : dpiX / screenDpi;
  const double placeY = screenPage.Height() > 0 ? printable.Height() * zoom / screenPage.Height() : dpiY / screenDpi;
  // With a screen of 96 dpi and a printer of 600, sizes grow by 6.25 and fonts by 600 / 72 = 8.33,
  // whatever the placement factors are.
  Set(dpiX / screenDpi, dpiY / screenDpi, placeX, placeY, dpiY / 72.0, dpiY, printable, resize);
}

void TPrintSetup::Set(double sizeX, double sizeY, double placeX, double placeY, double fontScale, double dpiY,
                      const TRect& printable, bool resize) {
  TFenceView& v = view_;
  strata::TStrataGeometry& g = v.Geo;
  v.DeviceScaleX = sizeX;
  v.DeviceScaleY = sizeY;
  v.PointScale = dpiY / 72.0;
  v.TextScale = 1.0;
  v.LineScale = sizeX;
  // The callers have already multiplied the zoom into their ratios, so leaving it here would count
  // it twice.
  g.Zoom = 1.0;
  g.OutputScaleX = sizeX;
  g.OutputScaleY = sizeY;
  g.PlacementScaleX = placeX;
  g.PlacementScaleY = placeY;
  g.PenScale = sizeX;
  g.FontScale = fontScale;
  g.RichTextScale = v.TextScale;
  v.Doc.Template.Page.PageRect = printable;
  // The layout calls run once the new scales and PageRect are in place, and while Printing still
  // has its earlier value.
  g.SetRectSizes(true);
  if (resize) g.ResizeBitmapAndScale();
  v.Printing = true;
}
