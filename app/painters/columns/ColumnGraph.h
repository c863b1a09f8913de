#pragma once
// Graphs of the graph-type data columns: the graph record and the routines
// that draw one graph inside its column rectangle (value scale with titles,
// grid, curve with point symbols, fill and water-content limit bars), the
// rounding of a value range to a readable step, two readers of a deviated
// borehole's drawn trace, and the painter of an upright borehole's graph
// column.
//
// Pixel coordinates are truncated toward zero. Every pen width taken from a
// record is drawn as trunc(width x penScale).
#include "Color.h"
#include "LogFont.h"
#include "LogRecords.h"
#include "PageRect.h"
#include "VornPen.h"

#include <QPoint>
#include <QString>
#include <vector>

class TFenceView;
namespace plat {
class Canvas;
}

// One station of a deviated borehole's drawn trace: seven pixel points at
// the same y (the centre line, the outer and inner column edges and the
// borehole's walls on either side).
struct DevBHPoint {
  QPoint Centre;
  QPoint OuterLeft;
  QPoint InnerLeft;
  QPoint HoleLeft;
  QPoint HoleRight;
  QPoint InnerRight;
  QPoint OuterRight;
};

// One graph being drawn. A value v lies at x = ValueScale * v + (Left -
// ValueScale * Minimum), a depth d at y = DepthScale * d + (Top - DepthScale *
// TopDepth).
struct SGraph {
  int nPoints = 0;                    // entries of Points to draw; DrawGraphCurve sets it to the number kept
  int ShowLimits = 0;                 // 1: a plastic-to-liquid limit bar at each point
  std::vector<DepthArray> Points;     // curve points (depth, value)
  std::vector<double> PlasticLimits;  // entry i belongs to point i
  std::vector<double> LiquidLimits;
  double Step = 0.0;                  // value between scale ticks and vertical grid lines
  double Minimum = 0.0;               // value at the left edge (log10 of it with LogScale)
  double Maximum = 0.0;               // value at the right edge (log10 of it with LogScale)
  double Left = 0.0;                  // column's left edge (pixels)
  double Width = 0.0;
  double ValueScale = 0.0;            // pixels per value unit
  double DepthSpacing = 0.0;          // depth between horizontal grid lines
  double TopDepth = 0.0;
  double BottomDepth = 0.0;
  double Top = 0.0;                   // column's top edge (pixels)
  double Height = 0.0;
  double DepthScale = 0.0;            // pixels per depth unit
  int ScaleY = 0;                     // y of the scale's axis line; grid lines at or above it are left out
  int TopPixel = 0;
  bool Grid = false;
  TVornPen GridPen;
  bool Fill = false;                  // fill between the curve and the left edge
  TColor PointColor = 0;
  TColor FillColor = 0;
  TVornPen LinePen;                   // curve and scale axis
  TColor BackgroundColor = 0;
  bool Background = false;
  int PointType = 0;                  // symbol code (DrawGraphSymbol), 0 none
  int PointSize = 0;
  bool LogScale = false;
  bool ShowTitles = false;            // value scale, title and unit title
  QString Title;
  QString UnitTitle;
  TColor TitleFontColor = 0;
  LOGFONTA TitleFont;
  int SeriesNumber = -1;              // 1 or 2 in a double column, -1 for a single graph
};

// Scale (with ShowTitles), grid (with Grid) and, when there are points and
// both ranges are not empty, the curve.
void DrawGraph(SGraph& graph, plat::Canvas& canvas, double penScale);
// Minimum, Maximum and Step from the values of the first nPoints points: the
// range divided by four, rounded up to one significant digit, and the range
// widened to whole steps (3..17 gives step 4 and 0..20; all values 7 give
// step 1 and 7..7). No points: 0..0, step 1.
void SetGraphScale(SGraph& graph);
// Axis line, ticks and labels above the column at ScaleY, the unit title
// and the title above them.
void DrawGraphScale(SGraph& graph, plat::Canvas& canvas, double penScale);
void DrawGraphGrid(SGraph& graph, plat::Canvas& canvas, double penScale);
// Fill, line, symbols and limit bars; nPoints becomes the number of points
// inside TopDepth..BottomDepth.
void DrawGraphCurve(SGraph& graph, plat::Canvas& canvas, double penScale);
// One point symbol centred on (x, y), sized from the canvas font's "S":
// 2 square, 3 circle, 4 cross, 5 filled circle, 6 filled square, 7 triangle,
// 8 filled triangle, 9 inverted triangle, 10 filled inverted triangle.
void DrawGraphSymbol(int x, int y, int type, int size, TColor color, plat::Canvas& canvas, double penScale);
// A limit bar from plasticX to liquidX at y with end ticks, in the current pen.
void DrawLimitBar(int x, int plasticX, int liquidX, int y, int size, plat::Canvas& canvas);
// Horizontal offset of the trace's centre line at y from its first station;
// 0 when no segment of the trace spans y.
int PathCentreXAtY(int y, std::vector<DevBHPoint> trace);
// Turning angle (radians) of the trace's segment at y; 0 when none spans y.
// A segment more horizontal than vertical gives +-pi/2.
double PathSlopeAtY(int y, std::vector<DevBHPoint> trace);
// Kept for the deviated graph painter's call sequence; draws nothing.
void EmptyGraphColumnHook(SGraph& graph, plat::Canvas& canvas, int a, int b, double penScale, float zoom);

// The number text of scale labels: at most 7 significant digits, no
// trailing zeros, exponent form below 1e-4 and from 1e7, "." as the decimal
// separator under every locale.
QString GraphNumberText(double value);

// The graph column of an upright borehole in slot `slot` (1..3): kind 4
// "Graph", 22 "Bar Graph", 15 "Double Graph", 13 "SPT", 12 "Water Content",
// 17 "Geophysical Log", 18 "Double Geophysical Log"; graphIndex is the
// slot's first graph setting of the template (0, 2 or 4).
void PaintBoreholeGraph(TFenceView& view, plat::Canvas& canvas, TRect column, int holeIndex,
                        const QString& firstName, const QString& secondName, int kind, int graphIndex, int slot);
