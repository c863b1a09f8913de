#pragma once
// The drawing steps the shipped symbol patterns are made of: small elements
// (a dot, a ring, a cross, a tuft of grass...) set on a grid, at given
// places or strewn about, and lines across the tile. Everything is drawn in
// black on a white tile of kTile by kTile pixels. An element near an edge
// is drawn at its wrapped places too, and the steps of lines divide the
// tile's size, so that tiles laid side by side join without seams.
#include <QPointF>
#include <functional>
#include <initializer_list>

class QPainter;

namespace patterns::motifs {

inline constexpr int kTile = 40;

// Draws something with its reference point at (x, y).
using Element = std::function<void(QPainter&, double x, double y)>;

// ---- placing elements ----------------------------------------------------

// The element at (x, y) and at its copies one tile away in every direction.
void Wrapped(QPainter& p, double x, double y, const Element& e);
// The element on a grid: every `stepX` pixels along rows `stepY` apart,
// the first at (x0, y0); when `staggered`, every other row is shifted by
// half a step.
void Grid(QPainter& p, int stepX, int stepY, bool staggered, double x0, double y0, const Element& e);
// The element at each of the points.
void At(QPainter& p, std::initializer_list<QPointF> points, const Element& e);
// `count` copies at places that look scattered but are the same on every
// run (`seed` chooses the scatter).
void Strewn(QPainter& p, int count, unsigned seed, const Element& e);

// ---- lines across the tile -------------------------------------------------

void HLines(QPainter& p, int step, int offset = 0);
void VLines(QPainter& p, int step, int offset = 0);
// Lines at 45 degrees: rising from bottom left to top right, or falling.
void Rising(QPainter& p, int step, int offset = 0);
void Falling(QPainter& p, int step, int offset = 0);
// Wavy and zigzag lines, horizontal or (VWaves) vertical; `period` divides
// the tile's size.
void Waves(QPainter& p, int step, double amplitude, int period = 20, int offset = 0);
void VWaves(QPainter& p, int step, double amplitude, int period = 20, int offset = 0);
void Zigzags(QPainter& p, int step, double amplitude, int period = 10, int offset = 0);
// Rows (or columns) of dashes: `dash` long, one every `period` pixels; with
// `staggered` every other row is shifted by half a period.
void DashedRows(QPainter& p, int step, int dash, int period, bool staggered, int offset = 0);
void DashedColumns(QPainter& p, int step, int dash, int period, bool staggered, int offset = 0);
// Beds `rowHeight` apart with joints every `brickWidth`, shifted by half a
// brick from bed to bed; a joint leans `slant` pixels to the right over its
// bed. The tile must hold an even number of beds.
void Bricks(QPainter& p, int rowHeight, int brickWidth, int slant = 0, int offset = 0);
// Full-width bands `height` pixels thick, one every `step` pixels, or
// full-height ones `width` pixels wide (VBands).
void Bands(QPainter& p, int step, int height, int offset = 0);
void VBands(QPainter& p, int step, int width, int offset = 0);
// The whole tile in black.
void Solid(QPainter& p);

// ---- elements ----------------------------------------------------------------

Element Dot(double size = 2);  // a square dot
Element Disc(double r);        // filled circle
Element Ring(double r);        // open circle
Element Oval(double rx, double ry, bool filled = false);
Element Plus(double half);
Element Cross(double half);    // an x
Element Star(double half);     // a plus and an x
Element Tick(double length);   // a short vertical stroke
Element Dash(double length);   // a short horizontal stroke
Element Slash(double half);    // a short rising stroke
Element Backslash(double half);
Element Vee(double half);
Element Caret(double half);
Element Triangle(double half, bool filled = false);      // pointing up
Element DownTriangle(double half, bool filled = false);  // pointing down
Element Square(double half, bool filled = false);
Element Diamond(double half, bool filled = false);
Element Box(double w, double h, bool filled = false);   // centred on the point
Element Tuft(double height);   // three blades of grass
Element Shell(double r);       // an arc open upwards
Element Cup(double half);      // a U
Element Cap(double half);      // an upside-down U
// Lines through points given relative to the element's place.
Element Path(std::initializer_list<QPointF> points, bool closed = false, bool filled = false);
// Two elements at the same place.
Element Both(Element a, Element b);
// An element drawn `dx`, `dy` pixels away from the place it is given.
Element Moved(Element e, double dx, double dy);

} // namespace patterns::motifs
