/*
 * Changes the pen's values and reports through the change callback only when a stored value really
 * differs.
 */
#include "Pen.h"

namespace plat {

void TPen::changed() {
  if (onChange_) onChange_();
}
void TPen::SetColor(TColor c) {
  if (color_ == c) return;
  color_ = c;
  changed();
}
void TPen::SetStyle(int style) {
  if (style_ == style) return;
  style_ = style;
  changed();
}
void TPen::SetWidth(int width) {
  if (width < 0) width = 0;
  if (width_ == width) return;
  width_ = width;
  changed();
}
void TPen::SetMode(int mode) {
  if (mode_ == mode) return;
  mode_ = mode;
  changed();
}
void TPen::Assign(const TPen& o) {
  if (this == &o) return;
  // Compared before the copying, so even four changed values give one callback, made when the
  // whole pen is in place.
  const bool same = color_ == o.color_ && style_ == o.style_ && width_ == o.width_ && mode_ == o.mode_;
  color_ = o.color_;
  style_ = o.style_;
  width_ = o.width_;
  mode_ = o.mode_;
  if (!same) changed();
}

} // namespace plat
