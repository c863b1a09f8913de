#pragma once
// The pen record every stored line carries (strata boundaries, frames,
// page-object borders, map objects, axes). Copied by value.
#include "Color.h"

#include <algorithm>
#include <cstdint>

// Pen styles as stored: 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot,
// 5 none (clear), 6 inside-frame.
enum TPenStyleCode : std::uint8_t {
  psSolid = 0,
  psDash = 1,
  psDot = 2,
  psDashDot = 3,
  psDashDotDot = 4,
  psClear = 5,
  psInsideFrame = 6,
};

struct TVornPen {
  TColor Color = clBlack;
  std::uint8_t Style = psSolid;
  int Width = 1;
  friend bool operator==(const TVornPen&, const TVornPen&) = default;
};

// The widest pen a stored line may have, in pixels at 100 %. Widths read
// from files and databases are brought into 0..this when read: damaged or
// edited data may hold any number, and the drawing takes none outside.
inline constexpr int kMaxPenWidth = 100;
constexpr int PenWidthFromData(int width) { return std::clamp(width, 0, kMaxPenWidth); }
