#pragma once
// Consecutive lines of the canvas pen, drawn together where the target
// gives the same pixels that way.
#include <QPoint>
#include <QtGlobal>

namespace plat {

class Canvas;

// LineTo each point in turn, from the canvas's pen position: the pixels of
// those LineTo calls. Solid one-pixel lines in the copy mode on a raster go
// to the painter in one batch. The pen position ends at the last point.
void PolylineTo(Canvas& canvas, const QPoint* points, qsizetype count);

} // namespace plat
