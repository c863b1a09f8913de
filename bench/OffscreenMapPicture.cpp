/*
 * Keeps one canvas, made on demand over the picture, and drops it before the picture is replaced
 * or destroyed.
 */
#include "OffscreenMapPicture.h"

OffscreenMapPicture::OffscreenMapPicture(int width, int height)
    : width_(width), height_(height), picture_(width, height, QImage::Format_RGB32) {
  picture_.fill(Qt::white);
}

OffscreenMapPicture::~OffscreenMapPicture() { ReleaseCanvas(); }

void OffscreenMapPicture::SetPicture(const QImage& image) {
  ReleaseCanvas();
  picture_ = image;
}

plat::Canvas& OffscreenMapPicture::PictureCanvas() {
  if (!canvas_) canvas_ = std::make_unique<plat::Canvas>(&picture_);
  return *canvas_;
}

void OffscreenMapPicture::ReleaseCanvas() {
  // A repeated call finds no canvas and does nothing.
  if (canvas_) canvas_->End();
  canvas_.reset();
}
