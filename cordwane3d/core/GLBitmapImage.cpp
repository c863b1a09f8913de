#include "GLBitmapImage.h"

#include <cstring>

GLBitmapImage::GLBitmapImage(const QImage& image) {
  if (image.isNull()) return;
  // Blue, green, red bytes (the library's order), the last row first. A
  // picture of red, green, blue bytes has each row turned round as it is
  // copied; others are converted first. The pixels are written once, into
  // memory nothing has touched before: for a section's picture of
  // 1024 x 1024 pixels every extra pass costs the opening of the view.
  const bool swap = image.format() == QImage::Format_RGB888;
  const QImage bgr = swap ? image : image.convertToFormat(QImage::Format_BGR888);
  const int w = bgr.width(), h = bgr.height();
  const int stride = (w * 3 + 3) / 4 * 4;
  const size_t row = size_t(w) * 3;
  bits_.reset(new std::uint8_t[size_t(stride) * size_t(h)]);
  for (int y = 0; y < h; ++y) {
    std::uint8_t* dst = bits_.get() + size_t(h - 1 - y) * size_t(stride);
    const std::uint8_t* src = bgr.constScanLine(y);
    if (swap) {
      for (size_t x = 0; x < row; x += 3) {
        dst[x] = src[x + 2];
        dst[x + 1] = src[x + 1];
        dst[x + 2] = src[x];
      }
    } else {
      std::memcpy(dst, src, row);
    }
    std::memset(dst + row, 0, size_t(stride) - row);
  }
  bitmap_.width = w;
  bitmap_.height = h;
  bitmap_.bitsPerPixel = 24;
  bitmap_.stride = stride;
  bitmap_.bits = bits_.get();
}
