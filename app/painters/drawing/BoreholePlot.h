#pragma once
// One borehole of the section with its three data columns: the upright
// column and the painters of the slots' kinds, or, for a borehole whose
// survey has readings, the drawing along its trace.
class TFenceView;
namespace plat {
class Canvas;
}

void PlotBars(TFenceView& view, plat::Canvas& canvas, int holeIndex, bool printing);
