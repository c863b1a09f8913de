#pragma once
// A print job's state of the view. The page's sizes in screen pixels (fonts,
// pens, pattern tiles, column widths) grow by the ratio of the printed page
// to the screen page, so the sheet looks like the screen page at 100 %
// scaled to the paper. Whatever the job changes is put back when the setup
// goes, however the job ends.
#include "PageRect.h"

class TFenceView;

class TPrintSetup {
public:
  explicit TPrintSetup(TFenceView& view);
  ~TPrintSetup();
  TPrintSetup(const TPrintSetup&) = delete;
  TPrintSetup& operator=(const TPrintSetup&) = delete;

  // Scales the view for a sheet of `dpiX` x `dpiY` dots per inch whose
  // printable part is `printable` (sheet coordinates) and lays the page out
  // on it; `resize` also fits the drawing's scale to the printed page.
  void Apply(double dpiX, double dpiY, const TRect& printable, bool resize);

private:
  TFenceView& view_;
  double zoom_, unitsX_, unitsY_, pageUnitsX_, pageUnitsY_, outX_, outY_, fontScale_, richScale_, penScale_;
  TRect pageRect_, fenceRect_, lastPageRect_;
};
