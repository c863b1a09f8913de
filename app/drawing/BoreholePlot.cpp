// Placeholder until the borehole columns land.
#include "drawing/BoreholePlot.h"

void PlotBars(TFenceView&, plat::Canvas&, int, bool) {}
