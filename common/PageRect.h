#pragma once
// A rectangle as the page records carry it: four 32-bit integers, declared
// left, top, right, bottom. Used for page positions (hundredths of the page
// unit) and for pixel rectangles set by the page layout. Right and bottom are
// the far edges, not the last pixel inside.

struct TRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;

  constexpr int Width() const { return Right - Left; }
  constexpr int Height() const { return Bottom - Top; }
  friend constexpr bool operator==(const TRect&, const TRect&) = default;
};
