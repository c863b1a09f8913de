/*
 * Gives a painter the engine that records the metafile, and answers Qt's questions about the
 * surface from two sizes fixed at construction. The engine gets the same corrected sizes, so
 * metrics and file agree.
 */
#include "EmfDevice.h"

#include "EmfPaintEngine.h"

#include <QtMath>
#include <algorithm>

namespace plat {

// Initialisation follows declaration order: pixels_ must come first, since the fallback paper size
// and the engine read it. If either paper side is not positive, both are replaced at 96 dots per
// inch, so 96 pixels become 25.4 mm.
TEmfDevice::TEmfDevice(QSize pixels, QSizeF millimetres)
    : pixels_(pixels.expandedTo(QSize(1, 1))),
      millimetres_(millimetres.width() > 0.0 && millimetres.height() > 0.0
                       ? millimetres
                       : QSizeF(pixels_.width() * 25.4 / 96.0, pixels_.height() * 25.4 / 96.0)),
      engine_(std::make_unique<TEmfPaintEngine>(pixels_, millimetres_)) {}

TEmfDevice::~TEmfDevice() = default;

QPaintEngine* TEmfDevice::paintEngine() const { return engine_.get(); }

QByteArray TEmfDevice::Data() const { return engine_->Data(); }

int TEmfDevice::metric(PaintDeviceMetric m) const {
  // For example, 1000 pixels over 254 mm give 100 dots per inch.
  const double dpiX = pixels_.width() * 25.4 / millimetres_.width();
  const double dpiY = pixels_.height() * 25.4 / millimetres_.height();
  switch (m) {
  case PdmWidth: return pixels_.width();
  case PdmHeight: return pixels_.height();
  case PdmWidthMM: return std::max(1, qRound(millimetres_.width()));
  case PdmHeightMM: return std::max(1, qRound(millimetres_.height()));
  case PdmNumColors: return 0xFFFFFF;
  case PdmDepth: return 24;
  case PdmDpiX:
  case PdmPhysicalDpiX: return std::max(1, qRound(dpiX));
  case PdmDpiY:
  case PdmPhysicalDpiY: return std::max(1, qRound(dpiY));
  case PdmDevicePixelRatio: return 1;
  case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
  }
  return QPaintDevice::metric(m);
}

} // namespace plat
