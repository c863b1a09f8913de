#pragma once
// The rectangle of a page or template element stored as Left, Top, Right,
// Bottom, read and written as one TRect, and a rectangle put in order.
#include "PageRect.h"

#include <utility>

namespace pageobjectrect {

template <class O>
::TRect RectOf(const O& o) {
  return ::TRect{o.Left, o.Top, o.Right, o.Bottom};
}

template <class O>
void SetRect(O& o, const ::TRect& r) {
  o.Left = r.Left;
  o.Top = r.Top;
  o.Right = r.Right;
  o.Bottom = r.Bottom;
}

// The rectangle with its edges in order (top above bottom, left of right).
inline ::TRect Ordered(::TRect r) {
  if (r.Bottom < r.Top) std::swap(r.Top, r.Bottom);
  if (r.Right < r.Left) std::swap(r.Left, r.Right);
  return r;
}

} // namespace pageobjectrect
