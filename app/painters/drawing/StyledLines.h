#pragma once
// Straight lines in the line styles of the pen record: 0 solid, 1 dash,
// 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 and above none. Dashes, dots and gaps
// are 5, 1 and 4 times the canvas pen's width and are drawn piece by piece
// with the canvas's current pen. Coordinates are truncated toward zero.
#include "Color.h"

#include <QPoint>
#include <vector>

class QRegion;
namespace plat {
class Canvas;
}

// From the canvas's current position to (x, y) in the style.
void StyledLineTo(plat::Canvas& canvas, double x, double y, int style);
// Moves to (x1, y1), sets the pen's width and colour, draws to (x2, y2).
void DrawStyledLine(plat::Canvas& canvas, double x1, double x2, double y1, double y2, int width, int style,
                    TColor color);
// The same inside a clip region; the canvas has no clip region afterwards.
void DrawStyledLineClipped(plat::Canvas& canvas, double x1, double x2, double y1, double y2, int width,
                           int style, TColor color, const QRegion& clip);
// Through every point in order, with the pen the caller set.
void DrawStyledPolyline(plat::Canvas& canvas, const std::vector<QPoint>& points, int style);
// A styled line with a filled arrowhead of size arrowSize at (x2, y2), or at
// (x1, y1) when atStart is non-zero.
void DrawArrowLine(plat::Canvas& canvas, double x1, double x2, double y1, double y2, int width, int style,
                   TColor color, int atStart, int arrowSize);
