#pragma once
// A borehole whose deviation survey has readings, drawn along its trace with
// its three data columns in strips beside it.
class TFenceView;
namespace plat {
class Canvas;
}

void PlotDeviatedBoreholeBars(TFenceView& view, plat::Canvas& canvas, int holeIndex, bool printing);
