#pragma once
// Dashed and dotted lines drawn piece by piece with the canvas pen, so that
// the pattern grows with the pen width (and so with the zoom and the printer
// resolution). The grid and axes use these; the map objects use the
// transform's own line members, which add the double and triple lines.
#include "Canvas.h"

#include <cstdint>

namespace mapwerk {

// Moves to (x1, y1), sets the pen's width and colour and draws to (x2, y2)
// in the style of the code (0 the pen's own style, 1 to 4 dash patterns,
// any other code nothing). Note the argument order x1, x2, y1, y2.
void DrawLocationMapLine(plat::Canvas& canvas, double x1, double x2, double y1, double y2, int width,
                         std::uint8_t code, TColor color);
// Draws from the pen position to (x, y) in the style of the code.
void LocationMapLineTo(plat::Canvas& canvas, double x, double y, std::uint8_t code);

namespace linedetail {
// The shared drawing: multiLines draws codes 7 and 8 as double and triple
// lines; solidCode0 sets the pen solid before a code-0 line.
void StyledLineTo(plat::Canvas& canvas, double x, double y, std::uint8_t code, bool multiLines, bool solidCode0);
} // namespace linedetail

} // namespace mapwerk
