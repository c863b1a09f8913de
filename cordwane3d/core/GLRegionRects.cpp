/*
 * Flattens a Qt region into four integers per rectangle.
 */
#include "GLRegionRects.h"

GLRegionRects::GLRegionRects(const QRegion& region) {
  rects_.reserve(size_t(region.rectCount()) * 4);
  for (const QRect& r : region) {
    rects_.push_back(r.left());
    rects_.push_back(r.top());
    // QRect::right() is left + width - 1, so the excluded edge is computed.
    rects_.push_back(r.left() + r.width());
    rects_.push_back(r.top() + r.height());
  }
  region_.count = static_cast<std::uint32_t>(rects_.size() / 4);
  region_.rects = rects_.data();
}
