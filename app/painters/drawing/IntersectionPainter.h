#pragma once
// The columns of the intersecting sections: at each shown crossing a narrow
// column, as wide as the boreholes' middle column, carrying the crossing
// section's strata at the crossing, framed with the template's crossing
// pen, with the crossing section's name above or below it and an optional
// I-shaped marker.
#include "PageRect.h"

class TFenceView;
class TIntersectingCrossSectionClass;
struct StrataStruct;
namespace plat {
class Canvas;
}

// Writes the view's current drawing inputs into the object: the section
// area (frame, column width, the crossing look), the output and line
// factors, the world extents, scales and zoom, the print scale and the
// pattern folder.
void SetIntersectionDrawingInputs(TFenceView& view, TIntersectingCrossSectionClass& crossings, bool printing,
                                  float scale);

// Draws every shown crossing, in list order, from the object's drawing inputs.
void PlotIntersectingCrossSections(const TIntersectingCrossSectionClass& crossings, plat::Canvas& canvas);

// One stratum in one column (`column` in pixels); `index` is its place in
// its list.
void DrawIntersectedStrata(const TIntersectingCrossSectionClass& crossings, plat::Canvas& canvas,
                           const TRect& column, const StrataStruct& stratum, int index);

// The I-shaped marker of a column, `size` pixels tall, from (x, y) down.
void DrawXSectionSymbol(const TIntersectingCrossSectionClass& crossings, plat::Canvas& canvas, int x, int y,
                        int size);
