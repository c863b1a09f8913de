#pragma once
// A pixel region as the rendering library takes it: its rectangles as
// left, top, right, bottom with right and bottom excluded. The library reads
// the rectangles during the call only.
#include "render.h"

#include <QRegion>
#include <cstdint>
#include <vector>

class GLRegionRects {
public:
  explicit GLRegionRects(const QRegion& region);
  const tagGLREGION* Region() const { return &region_; }

private:
  std::vector<std::int32_t> rects_;
  tagGLREGION region_{};
};
