#include "GLBitmapImage.h"

GLBitmapImage::GLBitmapImage(const QImage& image) {
  if (image.isNull()) return;
  const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
  const int w = rgb.width(), h = rgb.height();
  const int stride = (w * 3 + 3) / 4 * 4;
  bits_.assign(size_t(stride) * size_t(h), 0);
  for (int y = 0; y < h; ++y) {
    const uchar* src = rgb.constScanLine(y);
    std::uint8_t* dst = bits_.data() + size_t(h - 1 - y) * size_t(stride);
    for (int x = 0; x < w; ++x) {
      dst[3 * x] = src[3 * x + 2];
      dst[3 * x + 1] = src[3 * x + 1];
      dst[3 * x + 2] = src[3 * x];
    }
  }
  bitmap_.width = w;
  bitmap_.height = h;
  bitmap_.bitsPerPixel = 24;
  bitmap_.stride = stride;
  bitmap_.bits = bits_.data();
}
