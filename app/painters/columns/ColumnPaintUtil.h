#pragma once
// Small helpers the column painters share (not for use outside the painters).
#include "Canvas.h"
#include "PageRect.h"
#include "strata/Numbers.h"

#include <QString>
#include <algorithm>
#include <climits>
#include <cmath>

namespace columns {

// Truncation toward zero to a pixel, far values kept far off the page
// (NaN gives 0).
inline int Trunc(double v) { return strata::TruncToInt(v); }

// A pen width from a record at the view's pen scale.
inline int ScaledWidth(double width, double penScale) { return Trunc(width * penScale); }

// y of a depth in a column that runs from depth 0 at its top to totalDepth
// at its bottom.
inline int DepthToY(double depth, double totalDepth, const TRect& column) {
  return Trunc(depth / totalDepth * double(column.Bottom - column.Top) + column.Top);
}

inline plat::TRect ToPlat(const TRect& r) { return {r.Left, r.Top, r.Right, r.Bottom}; }

// Text at (x, y) by the canvas's text alignment without painting its background.
inline void TextOutClear(plat::Canvas& canvas, int x, int y, const QString& text) {
  const int style = canvas.Brush().Style;
  canvas.Brush().Style = plat::bsClear;
  canvas.TextOut(x, y, text);
  canvas.Brush().Style = style;
}

// Canvas pen: colour, width, solid (the styled-line routines draw the style
// piece by piece with it).
inline void SolidPen(plat::Canvas& canvas, TColor color, int width) {
  canvas.Pen().SetColor(color);
  canvas.Pen().SetWidth(width);
  canvas.Pen().SetStyle(plat::psSolidPen);
}

} // namespace columns
