#pragma once
// A print job's or a picture export's state of the view. Whatever the job
// changes is put back when the setup goes, however the job ends.
#include "PageRect.h"

class TFenceView;

class TPrintSetup {
public:
  explicit TPrintSetup(TFenceView& view);
  ~TPrintSetup();
  TPrintSetup(const TPrintSetup&) = delete;
  TPrintSetup& operator=(const TPrintSetup&) = delete;

  // A picture of the page (bitmap, metafile, clipboard, the 3D view's
  // print): the page's sizes in screen pixels (fonts, pens, pattern tiles,
  // column widths) grow by the ratio of the sheet to the screen page, so
  // the sheet looks like the screen page at 100 % scaled to it. `dpiX` x
  // `dpiY` are the sheet's dots per inch, `printable` its printable part
  // (sheet coordinates), on which the page is laid out; `resize` also fits
  // the drawing's scale to the sheet.
  void Apply(double dpiX, double dpiY, const TRect& printable, bool resize);

  // The page on a printer's sheet: only where things stand comes from the
  // page laid out on the printable part (and so which line ends reach the
  // section's frame, as on the screen page). Fonts take the printer's dots
  // per point, and whatever is sized in screen pixels (pens, column widths,
  // well symbols, pattern tiles) the printer's dots per screen pixel, so a
  // printed page is the same whatever the window's size and zoom.
  void ApplyForPrinter(double dpiX, double dpiY, const TRect& printable, bool resize);

private:
  // Sizes in screen pixels grow by `sizeX` x `sizeY`, positions by
  // `placeX` x `placeY` per pixel of the screen page at 100 %; fonts take
  // `fontScale` pixels per unit of their stored height.
  void Set(double sizeX, double sizeY, double placeX, double placeY, double fontScale, double dpiY,
           const TRect& printable, bool resize);

  TFenceView& view_;
  double zoom_, unitsX_, unitsY_, pageUnitsX_, pageUnitsY_, outX_, outY_, placeX_, placeY_, fontScale_, richScale_,
      penScale_;
  TRect pageRect_, fenceRect_, lastPageRect_;
};
