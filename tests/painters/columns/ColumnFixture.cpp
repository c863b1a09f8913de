/*
 * Sets up a document whose world units equal pixels, lends out a canvas for painting, and reads
 * the result back from the image. Every reader ends the canvas first, so painting and checking can
 * alternate freely; the next Canvas() call then makes a new one. A canvas reference kept across a
 * reader is dangling.
 */
#include "ColumnFixture.h"

#include "TestSupport.h"

#include <QDir>

namespace coltest {

Page::Page() : image(400, 400, QImage::Format_RGB32) {
  image.fill(Qt::white);
  folder = cwtest::TempDir("columns");
  view.BitmapFolder = folder;
  view.Doc.EditMode = 1;
  view.Doc.DataOptions.MMXmin = 0.0;
  view.Doc.DataOptions.MMXmax = 400.0;
  view.Doc.DataOptions.TopElevation = 100.0;
  // From 100 down to -300 is 400 units over 400 rows, so y is 100 minus the elevation: elevation
  // 80 lies at y 20.
  view.Doc.DataOptions.BottomElevation = -300.0;
  view.Doc.Template.Fence.FenceRect = {0, 0, 400, 400};
  view.Doc.ScaleX = 1.0;
  view.Doc.ScaleY = 1.0;
  view.SyncSites();
  view.Geo.UnitsPerPixelX = 1.0;
  view.Geo.UnitsPerPixelY = 1.0;
  view.Geo.Zoom = 1.0;
}

Page::~Page() { Finish(); }

plat::Canvas& Page::Canvas() {
  if (!canvas_) canvas_ = std::make_unique<plat::Canvas>(&image);
  return *canvas_;
}

void Page::Finish() {
  // Without a canvas this does nothing, so readers may call it repeatedly.
  if (canvas_) canvas_->End();
  canvas_.reset();
}

void Page::Clear() {
  Finish();
  image.fill(Qt::white);
}

QColor Page::At(int x, int y) {
  Finish();
  return image.pixelColor(x, y);
}

bool Page::Inked(int left, int top, int right, int bottom) {
  Finish();
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x)
      if (image.pixel(x, y) != qRgb(255, 255, 255)) return true;
  return false;
}

int Page::FirstInkRow(int left, int right) {
  Finish();
  for (int y = 0; y < image.height(); ++y)
    for (int x = left; x < right; ++x)
      if (image.pixel(x, y) != qRgb(255, 255, 255)) return y;
  return -1;
}

int Page::LastInkRow(int left, int right) {
  Finish();
  for (int y = image.height() - 1; y >= 0; --y)
    for (int x = left; x < right; ++x)
      if (image.pixel(x, y) != qRgb(255, 255, 255)) return y;
  return -1;
}

int Page::Count(const QColor& colour, int left, int top, int right, int bottom) {
  Finish();
  int n = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x)
      if (image.pixelColor(x, y) == colour) ++n;
  return n;
}

// The reference is to the document's element, not to the local h; fetch it again after adding
// another borehole.
hole& Page::AddHole(double x, double elevation, double depth, const QString& number) {
  hole h;
  h.HorzCoor = x;
  h.Elevation = elevation;
  h.Depth = depth;
  h.BoreholeNumber = number;
  view.Doc.Boreholes.push_back(h);
  return view.Doc.Boreholes.back();
}

void Page::WriteBitmap(const QString& name, QColor color, int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(color);
  img.save(QDir(folder).filePath(name), "BMP");
}

// Red goes into the low byte, the reverse of QRgb: pure blue becomes 0xFF0000. Alpha is dropped.
TColor C(const QColor& c) { return TColor(c.red() | (c.green() << 8) | (c.blue() << 16)); }

} // namespace coltest
