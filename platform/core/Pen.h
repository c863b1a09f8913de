#pragma once
// The canvas's pen (Canvas.h) with its style and mode codes.
#include "Color.h"

#include <functional>
#include <utility>

namespace plat {

// Pen styles: the stored style codes 0..6.
enum TPenStyle : int {
  psSolidPen = 0,
  psDashPen = 1,
  psDotPen = 2,
  psDashDotPen = 3,
  psDashDotDotPen = 4,
  psClearPen = 5,
  psInsideFramePen = 6,
};
// How the pen (and the brush of filled shapes) meets the pixels already there;
// P is the pen colour, D the pixel below.
enum TPenMode : int {
  pmBlack,        // 0
  pmWhite,        // 1
  pmNop,          // D
  pmNot,          // ~D
  pmCopy,         // P
  pmNotCopy,      // ~P
  pmMergePenNot,  // P | ~D
  pmMaskPenNot,   // P & ~D
  pmMergeNotPen,  // ~P | D
  pmMaskNotPen,   // ~P & D
  pmMerge,        // P | D
  pmNotMerge,     // ~(P | D)
  pmMask,         // P & D
  pmNotMask,      // ~(P & D)
  pmXor,          // P ^ D
  pmNotXor,       // ~(P ^ D)
};

// The canvas's pen. Width 0 and 1 both give one-pixel lines. As with GDI, a
// dashed or dotted style wider than one pixel draws solid (DrawPenSample in
// the component package draws such dashes by hand). Lines wider than one
// pixel have round ends and joins.
class TPen {
public:
  TColor Color() const { return color_; }
  int Style() const { return style_; }
  int Width() const { return width_; }
  int Mode() const { return mode_; }
  void SetColor(TColor c);
  void SetStyle(int style);
  void SetWidth(int width);
  void SetMode(int mode);
  // Called after every change of a value (not copied with the pen).
  void SetOnChange(std::function<void()> onChange) { onChange_ = std::move(onChange); }
  // Takes the values of another pen.
  void Assign(const TPen& other);

  TPen() = default;
  TPen(const TPen& o) : color_(o.color_), style_(o.style_), width_(o.width_), mode_(o.mode_) {}
  TPen& operator=(const TPen& o) {
    Assign(o);
    return *this;
  }

private:
  void changed();
  TColor color_ = clBlack;
  int style_ = psSolidPen;
  int width_ = 1;
  int mode_ = pmCopy;
  std::function<void()> onChange_;
};

} // namespace plat
