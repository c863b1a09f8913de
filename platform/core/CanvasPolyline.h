#pragma once
// Consecutive lines of the canvas pen, drawn together where the target
// gives the same pixels that way.
#include <QLine>
#include <QPoint>
#include <QtGlobal>

class QColor;
class QPainter;

namespace plat {

class Canvas;

// The raster engine draws a lone line from its lower end along its longer
// axis (x when both are as long) and leaves out its last pixel; a batch it
// draws as given. The line from `from` to `to` turned that way, so that in
// a batch it sets the pixels it sets alone.
QLine TurnedAsDrawnAlone(const QPoint& from, const QPoint& to);

// Lines turned so, in one opaque colour, drawn in one call with the pen the
// canvas makes for a solid one-pixel line.
void DrawSolidPixelLines(QPainter& painter, const QColor& colour, const QLine* lines, int count);

// LineTo each point in turn, from the canvas's pen position: the pixels of
// those LineTo calls. Solid one-pixel lines in the copy mode on a raster go
// to the painter in one batch. The pen position ends at the last point.
void PolylineTo(Canvas& canvas, const QPoint* points, qsizetype count);

} // namespace plat
