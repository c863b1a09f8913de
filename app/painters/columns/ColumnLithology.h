#pragma once
// Pattern and frame columns of an upright borehole: the lithology column
// (each layer filled with its symbol pattern, with contact lines), the
// sample column (a symbol and an outline per sample), a plain colour bar and
// the frame around a column. Depth d lies at y = trunc(d / total depth x
// column height + column top).
#include "Color.h"
#include "PageRect.h"
#include "VornPen.h"

class TFenceView;
namespace plat {
class Canvas;
}

// The lithology of borehole holeIndex. A total depth of 0 is taken as 20.
void PaintBoreholeLithology(TFenceView& view, plat::Canvas& canvas, TRect column, int holeIndex);
// The samples of borehole holeIndex: "Sample<TypeCode>.bmp" stretched over
// each sample's interval (repeated downward when the section area cuts it)
// and the sample's outline.
void PaintBoreholeSample(TFenceView& view, plat::Canvas& canvas, TRect column, int holeIndex);
// The column filled with the colour; the brush is white afterwards.
void PaintBoreholeBar(TFenceView& view, plat::Canvas& canvas, TRect column, TColor color);
// The column's frame in black with the pen's style and scaled width (the
// pen's colour is the fill of a "Bar" column, not the frame's).
void PaintBoreholeBorder(TFenceView& view, plat::Canvas& canvas, TRect column, TVornPen pen);
