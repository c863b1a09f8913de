/*
 * Paints a view's page onto a device of a given pixel size, reusing the printing path of
 * PaintPage. PaintPageForExport works out the resolution at which the page fills the device,
 * applies it through TPrintSetup, draws the white sheet and lets PaintPage add the contents.
 * PaintPage returns nothing, so PaintFaultCatcher listens on the view's failure hook to learn the
 * outcome. PaintPageMetafile runs the same steps on a metafile device, and NewPageImage supplies a
 * white raster.
 */
#include "drawing/PageExport.h"

#include "Canvas.h"
#include "EmfDevice.h"
#include "TemplateRecords.h"
#include "Units.h"
#include "drawing/FenceView.h"
#include "drawing/PagePainter.h"
#include "drawing/PrintSetup.h"

#include <QPaintDevice>
#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

namespace {

// The view's hooks and fault as they were before the export's paint.
class PaintFaultCatcher {
public:
  // The old fault is taken out of the view first, so any fault text found when the hook fires
  // comes from this paint.
  explicit PaintFaultCatcher(TFenceView& view)
      : view_(view), fault_(std::exchange(view.PaintFault, QString())), hook_(view.PaintFailed) {
    view.PaintFailed = [this] {
      if (!view_.PaintFault.isEmpty()) failed_ = true;
      else if (hook_) hook_();  // read errors: reported as after any paint
    };
  }
  // Runs on early returns too. A fault from the export is dropped here in favour of the earlier
  // one; the caller learns of it through Failed.
  ~PaintFaultCatcher() {
    view_.PaintFailed = hook_;
    view_.PaintFault = fault_;
  }
  // The hook holds `this`, so a copy would restore the view while the hook still pointed at the
  // original.
  PaintFaultCatcher(const PaintFaultCatcher&) = delete;
  PaintFaultCatcher& operator=(const PaintFaultCatcher&) = delete;
  bool Failed() const { return failed_; }

private:
  TFenceView& view_;
  QString fault_;
  std::function<void()> hook_;
  bool failed_ = false;
};

double Inches(double length, int unit) { return ConvertLength(length, unit, 1); }

} // namespace

QSize DefaultPagePixels(const SPage& page) {
  const int unit = IsMetricUnit(page.Units) ? 4 : 1;  // centimetres or inches
  const auto side = [unit, &page](double length) {
    const double pixels = ConvertLength(length, page.Units, unit) * 100.0;
    // Converting an infinite or too large double to int is undefined. Such a side becomes 0, which
    // PageRasterFits and PaintPageForExport refuse.
    return std::isfinite(pixels) && std::fabs(pixels) < 2147483647.0 ? int(pixels) : 0;
  };
  return QSize(side(page.Width), side(page.Height));
}

QSizeF PageMillimetres(const SPage& page) {
  return QSizeF(ConvertLength(page.Width, page.Units, 0), ConvertLength(page.Height, page.Units, 0));
}

QImage NewPageImage(const SPage& page, QSize pixels) {
  if (!PageRasterFits(pixels.width(), pixels.height())) return QImage();
  QImage image(pixels, QImage::Format_RGB32);
  if (image.isNull()) return image;
  const QSizeF mm = PageMillimetres(page);
  if (mm.width() > 0.0 && mm.height() > 0.0) {
    // A Letter page 850 pixels wide gives 850 * 1000 / 215.9, or 3937 dots per metre. The lower
    // bound of 1 keeps the resolution positive for very large pages.
    image.setDotsPerMeterX(std::max(1, int(std::lround(pixels.width() * 1000.0 / mm.width()))));
    image.setDotsPerMeterY(std::max(1, int(std::lround(pixels.height() * 1000.0 / mm.height()))));
  }
  // A new QImage has undefined contents until it is filled.
  image.fill(Qt::white);
  return image;
}

bool PaintPageForExport(TFenceView& view, QPaintDevice& device) {
  const int w = device.width(), h = device.height();
  if (w <= 0 || h <= 0) return false;
  const SPage page = view.Doc.Template.Page;
  const double inchesX = Inches(page.Width, page.Units), inchesY = Inches(page.Height, page.Units);
  // 850 pixels across 8.5 inches make 100 dpi. A page without a positive side falls back on the
  // device's own resolution.
  const double dpiX = inchesX > 0.0 ? w / inchesX : device.logicalDpiX();
  const double dpiY = inchesY > 0.0 ? h / inchesY : device.logicalDpiY();

  PaintFaultCatcher faults(view);
  TPrintSetup setup(view);
  setup.Apply(dpiX, dpiY, TRect{0, 0, w, h}, view.Doc.EditMode == 1 || view.Doc.EditMode == 2);
  plat::Canvas canvas(&device);
  if (!canvas.IsActive()) return false;
  // The white page with a one-pixel frame in the canvas's first pen.
  canvas.Rectangle(0, 0, w, h);
  // Point sizes turn into pixels as on the screen, scaled to the sheet.
  canvas.Font().PixelsPerInch = std::max(1, RoundToInt(plat::TFont{}.PixelsPerInch * view.DeviceScaleY));
  // With a canvas and printing set, PaintPage lays out no screen page and paints no background,
  // which is why the sheet is drawn above. The scale is read after Apply.
  PaintPage(view, &canvas, true, float(view.DeviceScaleX));
  canvas.End();
  // Read errors do not make the export fail; only a paint fault does.
  return !faults.Failed();
}

bool PaintPageMetafile(TFenceView& view, QSize pixels, QByteArray& file) {
  // Cleared before the first check, so that no failing return leaves old data in it.
  file.clear();
  if (pixels.width() <= 0 || pixels.height() <= 0) return false;
  plat::TEmfDevice device(pixels, PageMillimetres(view.Doc.Template.Page));
  if (!PaintPageForExport(view, device)) return false;
  file = device.Data();
  return !file.isEmpty();
}
