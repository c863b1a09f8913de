#pragma once
// Measures of marked ink in a page picture, for tests that set two pictures
// of one page side by side (screen and paper, two export sizes): the boxes
// of connected marks, the height of letters, the thickness of a line.
#include <QImage>
#include <QPoint>
#include <QRect>
#include <algorithm>
#include <functional>
#include <vector>

namespace cwtest {

// Connected runs of pixels that pass the test: the bounding box of each.
inline std::vector<QRect> Blobs(const QImage& image, const std::function<bool(QRgb)>& test) {
  const int w = image.width(), h = image.height();
  std::vector<char> seen(std::size_t(w) * h, 0);
  std::vector<QRect> blobs;
  std::vector<QPoint> stack;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (seen[std::size_t(y) * w + x] || !test(image.pixel(x, y))) continue;
      QRect box(x, y, 1, 1);
      stack = {QPoint(x, y)};
      seen[std::size_t(y) * w + x] = 1;
      while (!stack.empty()) {
        const QPoint p = stack.back();
        stack.pop_back();
        box |= QRect(p, QSize(1, 1));
        for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
          const QPoint q = p + d;
          if (q.x() < 0 || q.y() < 0 || q.x() >= w || q.y() >= h) continue;
          char& s = seen[std::size_t(q.y()) * w + q.x()];
          if (s || !test(image.pixel(q))) continue;
          s = 1;
          stack.push_back(q);
        }
      }
      blobs.push_back(box);
    }
  return blobs;
}

// The height of the upright letters (taller than wide): the middle one.
inline int GlyphHeight(const QImage& image, const std::function<bool(QRgb)>& test) {
  std::vector<int> heights;
  for (const QRect& b : Blobs(image, test))
    if (b.height() > b.width() && b.height() >= 3) heights.push_back(b.height());
  if (heights.empty()) return 0;
  std::nth_element(heights.begin(), heights.begin() + heights.size() / 2, heights.end());
  return heights[heights.size() / 2];
}

// The thickness of a horizontal line: the run of marked pixels in the
// column x around row y.
inline int Thickness(const QImage& image, int x, int y, const std::function<bool(QRgb)>& test) {
  int best = 0;
  for (int dy = -12; dy <= 12; ++dy) {
    if (!test(image.pixel(x, std::clamp(y + dy, 0, image.height() - 1)))) continue;
    int top = y + dy, bottom = y + dy;
    while (top > 0 && test(image.pixel(x, top - 1))) --top;
    while (bottom + 1 < image.height() && test(image.pixel(x, bottom + 1))) ++bottom;
    best = std::max(best, bottom - top + 1);
  }
  return best;
}

} // namespace cwtest
