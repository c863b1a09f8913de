// Placeholder until the deviated drawing lands.
#include "drawing/DeviatedBorehole.h"

void PlotDeviatedBoreholeBars(TFenceView&, plat::Canvas&, int, bool) {}
