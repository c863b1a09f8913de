#pragma once
// The columns of the intersecting sections: at each shown crossing a narrow
// column, as wide as the boreholes' middle column, carrying the crossing
// section's strata at the crossing, framed with the template's crossing
// pen, with the crossing section's name above or below it and an optional
// I-shaped marker.
#include "PageRect.h"

#include <QRegion>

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
// The page's way (InView) leaves out what a later column paints over or
// draws again, and on a picture, metafile or printer puts the columns
// together on a few images of the target's pixels, so that columns many to
// a pixel cost what the page shows; the result is the same as drawing every
// column whole (Whole), straight on the target.
enum class TColumnDrawing { InView, Whole };
void PlotIntersectingCrossSections(const TIntersectingCrossSectionClass& crossings, plat::Canvas& canvas,
                                   TColumnDrawing drawing = TColumnDrawing::InView);

// One stratum in one column (`column` in pixels); `index` is its place in
// its list. Draws only within `limit` (the part of the column that stays in
// view); with `fills` false only the band lines (no fill, no fault line).
void DrawIntersectedStrata(const TIntersectingCrossSectionClass& crossings, plat::Canvas& canvas,
                           const TRect& column, const StrataStruct& stratum, int index, const QRegion& limit,
                           bool fills);

// The I-shaped marker of a column, `size` pixels tall, from (x, y) down.
void DrawXSectionSymbol(const TIntersectingCrossSectionClass& crossings, plat::Canvas& canvas, int x, int y,
                        int size);
