#pragma once
// The template layer of a page: the template's rectangles, the section
// area's frame and axes, the title bar, the legend, the scale bar and the
// location-map block, then the template's lines, pictures and paragraphs.
// Drawn on every section page after the section itself, and as the whole
// page while a template is designed.
#include <vector>

class TFenceView;
namespace plat {
class Canvas;
}

// The whole template layer. The block fonts are scaled by the view's text
// factor and zoom for the call only.
void DrawTemplate(TFenceView& view, plat::Canvas& canvas);
void DrawTemplateHeader(TFenceView& view, plat::Canvas& canvas);
void DrawTemplateLegend(TFenceView& view, plat::Canvas& canvas);
void DrawHorizontalAxis(TFenceView& view, plat::Canvas& canvas);
void DrawVerticalAxis(TFenceView& view, plat::Canvas& canvas);
// Records where the bar was drawn (ScaleBar.DrawnRect) and replaces a zero
// length by 25. A section page draws the bar with the section's own length
// when it has one; a template page with the template's.
void DrawScaleBar(TFenceView& view, plat::Canvas& canvas);
// Frame and title of the location-map block; on a section page the plan
// itself is asked of the location map through the view's RequestKeyMap.
void DrawKeyMap(TFenceView& view, plat::Canvas& canvas);

// The tick values of an axis: from the largest multiple of interval not
// above hi, downward, while not below lo. None when interval is not above 0
// (an axis read from a damaged file must not hang the drawing).
std::vector<double> AxisTickValues(double lo, double hi, double interval);
