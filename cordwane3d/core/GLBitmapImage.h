#pragma once
// A picture as the rendering library takes it: 24-bit pixels in blue,
// green, red order, rows bottom-up, each padded to a multiple of 4 bytes.
// The library copies the pixels during the call.
#include "render.h"

#include <QImage>
#include <cstdint>
#include <memory>

class GLBitmapImage {
public:
  // An empty (null) image gives a bitmap without pixels, which the library
  // refuses.
  explicit GLBitmapImage(const QImage& image);
  const tagGLBITMAP* Bitmap() const { return &bitmap_; }

private:
  std::unique_ptr<std::uint8_t[]> bits_;  // every byte written once, no zeroing first
  tagGLBITMAP bitmap_{};
};
