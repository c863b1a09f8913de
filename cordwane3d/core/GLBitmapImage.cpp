#include "GLBitmapImage.h"

#include <cstring>

GLBitmapImage::GLBitmapImage(const QImage& image) {
  if (image.isNull()) return;
  // Blue, green, red bytes (the library's order); the rows are copied
  // whole, the last one first.
  const QImage bgr = image.convertToFormat(QImage::Format_BGR888);
  const int w = bgr.width(), h = bgr.height();
  const int stride = (w * 3 + 3) / 4 * 4;
  bits_.assign(size_t(stride) * size_t(h), 0);
  for (int y = 0; y < h; ++y)
    std::memcpy(bits_.data() + size_t(h - 1 - y) * size_t(stride), bgr.constScanLine(y), size_t(w) * 3);
  bitmap_.width = w;
  bitmap_.height = h;
  bitmap_.bitsPerPixel = 24;
  bitmap_.stride = stride;
  bitmap_.bits = bits_.data();
}
