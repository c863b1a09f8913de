#pragma once
// A recorded page picture replayed on a white image, so tests can look at
// its pixels.
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QRect>
#include <algorithm>

namespace cwtest {

// The picture on a white image reaching to its bounding box's right and
// bottom edges.
inline QImage Replay(const QPicture& picture) {
  const QRect r = picture.boundingRect();
  QImage image(std::max(r.right() + 1, 1), std::max(r.bottom() + 1, 1), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  p.drawPicture(0, 0, picture);
  p.end();
  return image;
}

} // namespace cwtest
