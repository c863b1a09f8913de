#pragma once
// A page with one section area and a few boreholes set up in code, painted
// onto an image through the canvas.
#include "Canvas.h"
#include "drawing/FenceView.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <memory>

namespace coltest {

class Page {
public:
  // A 400 x 400 image, section area (0, 0)-(400, 400), one world unit per
  // pixel, elevation 100 at the top; bitmaps in a fresh folder.
  Page();
  ~Page();

  TFenceView view;
  QImage image;
  QString folder;

  // A canvas on the image (made on first use, ended by Finish).
  plat::Canvas& Canvas();
  // Ends painting so that the image can be read.
  void Finish();
  void Clear();

  QColor At(int x, int y);
  // Whether any pixel of the rectangle (right/bottom excluded) differs from white.
  bool Inked(int left, int top, int right, int bottom);
  // First and last rows (inclusive) holding non-white pixels in the columns
  // left..right-1; -1 when none.
  int FirstInkRow(int left, int right);
  int LastInkRow(int left, int right);
  // Pixels of exactly this colour in the rectangle (right/bottom excluded).
  int Count(const QColor& colour, int left = 0, int top = 0, int right = 400, int bottom = 400);

  // A borehole at distance x along the section with its top at elevation
  // `elevation` and total depth `depth`.
  hole& AddHole(double x, double elevation, double depth, const QString& number = QStringLiteral("BH1"));
  // A bitmap file of one colour (size w x h) in the bitmap folder.
  void WriteBitmap(const QString& name, QColor color, int w = 8, int h = 8);

private:
  std::unique_ptr<plat::Canvas> canvas_;
};

// TColor of a QColor.
TColor C(const QColor& c);

} // namespace coltest
