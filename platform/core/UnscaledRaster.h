#pragma once
// Whether a painter draws straight onto pixels: Qt's raster engine with no
// transform to the device. Drawing that is known to set the same pixels by
// a quicker way takes that way only there; other targets (metafiles,
// printers, pictures, scaled output) record or scale what they are given.
#include <QPaintEngine>
#include <QPainter>

namespace plat {

inline bool IsUnscaledRaster(const QPainter& p) {
  const QPaintEngine* engine = p.paintEngine();
  return engine && engine->type() == QPaintEngine::Raster && p.deviceTransform().type() == QTransform::TxNone;
}

} // namespace plat
