/*
 * Turns each borehole into a path of points, taken from its survey if it is deviated and otherwise
 * a vertical line.
 */
#include "Boreholeclass.h"

namespace mapwerk {

void TBoreholeClass::CalculateTraces() {
  for (SLog& b : Boreholes) {
    if (b.DevSurvey.Deviated) {
      for (const SReadingPoint& r : b.DevSurvey.Readings) b.Trace.push_back({r.X, r.Y, r.Z, r.TDepth});
    } else {
      b.Trace.push_back({b.X, b.Y, b.Elevation, 0.0});
      // An elevation of 100 and a depth of 30 put the bottom at 70.
      b.Trace.push_back({b.X, b.Y, b.Elevation - b.Depth, b.Depth});
    }
  }
}

} // namespace mapwerk
