#pragma once
// Types every part of the location map shares: the output scaling record,
// the box of the rectangle-like objects, the editing state's numbering and
// the cursor ids the collections hand to the mouse dispatcher.
#include <cstdint>

namespace mapwerk {

// How picture pixels become output pixels: an output pixel is
// trunc(pixel * ScaleX + OffsetX) across and trunc(pixel * ScaleY + OffsetY)
// down. Identity on screen and on key maps; while printing it lays the
// picture onto the printable area of the page.
struct SOutputScale {
  double ScaleX = 1.0;
  double ScaleY = 1.0;
  double PenScale = 1.0;
  std::int32_t OffsetX = 0;
  std::int32_t OffsetY = 0;
  double ScaleX2 = 1.0;        // read by nothing
  double ScaleY2 = 1.0;        // read by nothing
  double PercentScale = 100.0; // read by nothing
};

inline SOutputScale IdentityOutputScale() { return SOutputScale{}; }

// A box in map units; Top is the larger northing.
struct DoubleRect {
  float Top = 0.0f;
  float Bottom = 0.0f;
  float Left = 0.0f;
  float Right = 0.0f;
  friend bool operator==(const DoubleRect&, const DoubleRect&) = default;
};

// What the mouse does now (the document's EditMode).
namespace MapEditMode {
constexpr std::int8_t ZoomRect = 0;
constexpr std::int8_t ZoomingOut = 1; // only the window's copy, while a zoom-out runs
constexpr std::int8_t Adding = 2;
constexpr std::int8_t Sizing = 3;
constexpr std::int8_t Moving = 4;
constexpr std::int8_t Editing = 5;
constexpr std::int8_t Idle = 9;
} // namespace MapEditMode

// Which collection the mode applies to (the document's ObjectKind).
namespace MapObjectKind {
constexpr std::int8_t Lines = 0;
constexpr std::int8_t Rectangles = 1;
constexpr std::int8_t Ellipses = 2;
constexpr std::int8_t Paragraphs = 3;
constexpr std::int8_t Polylines = 4;
constexpr std::int8_t Polygons = 5;
constexpr std::int8_t Pictures = 6;
constexpr std::int8_t SectionPaths = 7;
constexpr std::int8_t Boreholes = 8;
constexpr std::int8_t NorthArrows = 9;
constexpr std::int8_t Zoom = 10;
constexpr std::int8_t None = 11;
} // namespace MapObjectKind

// Cursor ids as the class library numbers them.
namespace MapCursor {
constexpr int Default = 0;
constexpr int Arrow = -2;
constexpr int Cross = -3;
constexpr int IBeam = -4;
constexpr int SizeNESW = -6;
constexpr int SizeNS = -7;
constexpr int SizeNWSE = -8;
constexpr int SizeWE = -9;
constexpr int UpArrow = -10;
constexpr int HourGlass = -11;
constexpr int Drag = -12;
constexpr int HandPoint = -21;
constexpr int SizeAll = -22;
} // namespace MapCursor

// The hit test's "nothing here": below every index, so that no object of
// however large a collection shares it.
constexpr int kNoHit = -1;

} // namespace mapwerk
