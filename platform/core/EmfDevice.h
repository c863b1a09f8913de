#pragma once
// A picture painted into an enhanced metafile (EMF), the vector picture
// format that word processors and drawing programs take in and scale
// cleanly.
//
// The device has a size in pixels and stands for a size on paper; a painter
// (or a Canvas) on it records what is drawn as EMF records (TEmfPaintEngine):
// lines, polygons, rectangles and ellipses with their pens and brushes,
// text with its font, and pictures as bitmaps. When the painter ends, Data()
// holds the whole file.
#include <QByteArray>
#include <QPaintDevice>
#include <QSize>
#include <QSizeF>
#include <memory>

namespace plat {

class TEmfPaintEngine;

class TEmfDevice : public QPaintDevice {
public:
  // A picture of `pixels` device pixels that stands for `millimetres` of
  // paper (its resolution follows from the two).
  TEmfDevice(QSize pixels, QSizeF millimetres);
  ~TEmfDevice() override;
  TEmfDevice(const TEmfDevice&) = delete;
  TEmfDevice& operator=(const TEmfDevice&) = delete;

  QPaintEngine* paintEngine() const override;
  QSize Pixels() const { return pixels_; }
  QSizeF Millimetres() const { return millimetres_; }

  // The file of the last finished painting; empty before one ended.
  QByteArray Data() const;

protected:
  int metric(PaintDeviceMetric metric) const override;

private:
  QSize pixels_;
  QSizeF millimetres_;
  std::unique_ptr<TEmfPaintEngine> engine_;
};

} // namespace plat
