#pragma once
// Geometry of a borehole drawn along its deviation survey: the stations of
// its drawn trace with the edges of the three column strips, the strip
// polygons, the projection of survey readings onto the section path, the
// conversion of measured to vertical depth, and look-ups of the trace at a
// pixel row. Everything is in page pixels, integers truncated toward zero.
#include "DevSurvey.h"
#include "PageRect.h"
#include "columns/ColumnGraph.h"

#include <QPoint>
#include <QPolygon>
#include <vector>

class TFenceView;
struct hole;

// One station of the drawn trace (DevBHPoint, shared with the graph
// routines): Centre, the outer and inner edges of the left column strip
// (OuterLeft, InnerLeft), the borehole strip's walls (HoleLeft, HoleRight)
// and the inner and outer edges of the right column strip (InnerRight,
// OuterRight), all at Centre's y. The trace: its stations from the collar
// down.
using TDevTrace = std::vector<DevBHPoint>;

// Fills the six side points from Centre: the borehole strip holeWidth wide
// around it, the data columns 20 % of that width clear of it on each side,
// leftWidth and rightWidth (times columnScale) wide.
void SetDevBHPointOffsets(DevBHPoint& p, int leftWidth, int holeWidth, int rightWidth, int columnScale);

// The outline of slot 0 (left column), 1 (borehole) or 2 (right column):
// the strip's first edge from the collar down, then its second edge from
// the bottom up (2n points); another slot gives no points.
QPolygon GetPolygonPts(int slot, const TDevTrace& trace);

// Distance along the section path of survey reading i of the borehole: the
// reading's map position projected onto the path segment that holds the
// borehole's own map position (XCoord, YCoord); 0 when none holds it.
double DetermineCurrentXCoord(const TFenceView& view, int i, const hole& borehole);

// Vertical depth of a measured depth, interpolated between the survey's
// readings; the measured depth itself when the survey has fewer than two
// readings or the depth lies outside them.
float MeasuredToVerticalDepth(const DevSurvey& survey, float measured);
// The vertical depth of measured depth `measured` minus `verticalTop`.
float MeasuredToVerticalLength(const DevSurvey& survey, float verticalTop, float measured);

// Pixel x at row y of line 0 (middle of the left strip), 1 (the trace's
// centre) or 2 (middle of the right strip), interpolated in the first
// segment whose end rows enclose y. Outside the trace: the x of the nearest
// end station.
int StripLineXAtY(int y, const TDevTrace& trace, int line);
// The trace centre's x at row y minus the collar's x.
int RotateRectTraceOffset(int y, const TDevTrace& trace);
// Angle in radians of the trace segment that holds row y: asin of the
// horizontal run over the vertical drop (pi/2 for a horizontal segment,
// 0 for a vertical one, positive running down to the right). A segment
// inclined more than 45 degrees is taken as pi/2 (or -pi/2). Outside the
// trace: 0.
double RotateRectTraceAngle(int y, const TDevTrace& trace);

// ---- the trace of one borehole on the page --------------------------------

// Pixel widths of the three column strips and the column scale they are
// given to SetDevBHPointOffsets with.
struct TDevStripWidths {
  int Left = 0;
  int Hole = 0;
  int Right = 0;
  int Scale = 1;
};
// The strip widths for the view's zoom and a print scale (1.0 on screen,
// the output's scale while printing or exporting): each template width
// times the zoom and the print scale, truncated, at least 1 pixel when the
// template gives the column a width; the column scale is then 1.
TDevStripWidths DeviatedStripWidths(const TFenceView& view, double printScale);

// Builds the drawn trace of the borehole: the collar, one station per
// reading whose row is not below the bottom, and a bottom station straight
// below the last one kept. bottomY receives the bottom row.
TDevTrace BuildDeviatedTrace(const TFenceView& view, const hole& borehole, double printScale, int* bottomY = nullptr);

// The upright rectangles of the three columns at the collar (slot 0, 1, 2),
// from the collar row down to bottomY, as the upright columns lay them out.
struct TDevColumnRects {
  TRect Rects[3];
};
TDevColumnRects DeviatedColumnRects(const TFenceView& view, const hole& borehole, double printScale, int bottomY);
