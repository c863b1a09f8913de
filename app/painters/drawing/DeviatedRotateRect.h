#pragma once
// An element of a deviated column laid out as an upright rectangle, as if the
// borehole were vertical, and turned to follow the trace where it lies. The
// drawing routines take points of the upright frame and draw them turned.
//
// Rotation rule: a point (x, y) of the upright frame, taken relative to the
// rectangle's top-left (dx, dy), lands at
//   TopLeft + (trunc(cos a dx + sin a dy), trunc(-sin a dx + cos a dy)),
// which turns the rectangle counter-clockwise on the page for a positive a.
#include "Color.h"
#include "PageRect.h"
#include "drawing/DeviatedGeometry.h"

#include <QPoint>
#include <QString>
#include <array>

class QPolygon;
class QRegion;
namespace plat {
class Canvas;
}

struct SRotateRect {
  QPoint TopLeft;      // origin of the rotation: the rectangle's top-left moved onto the trace
  QPoint BottomLeft;
  QPoint TopRight;
  QPoint BottomRight;
  TRect Rect;          // the rectangle as laid out upright
  // The corners in drawing order: TopLeft, TopRight, BottomRight, BottomLeft.
  std::array<QPoint, 4> Polygon{};
  double Angle = 0.0;  // radians
};

// Places the record for the upright rectangle r (laid out relative to the
// collar) on the trace: shifted sideways by the trace offset at r's top and
// turned by the trace angle at r's middle row.
void PlaceRotateRectOnPath(SRotateRect& rr, const TRect& r, const TDevTrace& trace);
void CopyRotateRectPolygon(SRotateRect& rr);
// One point of the upright frame, turned.
QPoint RotatePoint(const SRotateRect& rr, double x, double y);
void RotatePoints(const SRotateRect& rr, const QPoint* in, QPoint* out, int n);

void MoveToRotated(const SRotateRect& rr, plat::Canvas& canvas, int x, int y);
void LineToRotated(const SRotateRect& rr, plat::Canvas& canvas, int x, int y);
// Corner names "TL", "TR", "BL", "BR" (exactly); any other name does nothing.
void MoveToRotateRectCorner(const SRotateRect& rr, plat::Canvas& canvas, const QString& corner);
void LineToRotateRectCorner(const SRotateRect& rr, plat::Canvas& canvas, const QString& corner);

// Fills (when fill is set) the turned rectangle with the canvas brush, then
// outlines it with the canvas pen.
void DrawRotateRectFrame(const SRotateRect& rr, plat::Canvas& canvas, bool fill);
// The upright rectangle (left, top, right, bottom) turned: filled first with
// the brush when fill is set, then drawn as a polygon with pen and brush.
void DrawRotatedRectangle(const SRotateRect& rr, plat::Canvas& canvas, int left, int top, int right, int bottom,
                          bool fill);
// The same turned rectangle filled with the brush only.
void FillRotatedRectangle(const SRotateRect& rr, plat::Canvas& canvas, int left, int top, int right, int bottom);
// An upright ellipse in the box from TopLeft to BottomRight.
void DrawRotateRectEllipse(const SRotateRect& rr, plat::Canvas& canvas);
// An arc as the classic device draws one (bounding corners p1, p2, counter-
// clockwise from the ray through p3 to the ray through p4), all four turned.
void DrawRotatedArc(const SRotateRect& rr, plat::Canvas& canvas, QPoint p1, QPoint p2, QPoint p3, QPoint p4);
// A styled line between two turned points (note: both x before both y).
void DrawRotatedStyledLine(const SRotateRect& rr, plat::Canvas& canvas, double x1, double x2, double y1, double y2,
                           int penWidth, int style, TColor color);
// A styled line from the pen position to a turned point, with the canvas pen.
void StyledLineToRotated(const SRotateRect& rr, plat::Canvas& canvas, double x, double y, int style);

// The pattern fill options (see FillPatternArea).
struct TRotatedPatternFill {
  TColor Foreground = 0;
  TColor Background = 0;
  double Stretch = 1.0;
  double ScaleX = 1.0;
  double ScaleY = 1.0;
  bool TileX = true;
  bool TileY = true;
  bool Recolour = true;
  double TopAngle = 0.0;
  double BottomAngle = 0.0;
  unsigned Rop = 0x00CC0020u;  // SRCCOPY
};
// Fills the area with the pattern as a work bitmap of the area's size would
// hold it and copies it, turned by the record's angle about TopLeft, onto the
// canvas; white pixels of the pattern leave the canvas as it is. The brush
// ends white.
//
// Only the pixels the canvas can show are made and copied: those within the
// canvas's clip region and the device. They are worked in pieces of at most
// kTurnedPiece x kTurnedPiece canvas pixels, each from the part of the area
// it shows, so a large element costs no more than the pixels it covers on
// the page, and no picture of the whole turned area is made.
inline constexpr int kTurnedPiece = 256;
void DrawRotatedPatternRect(const SRotateRect& rr, plat::Canvas& canvas, const QString& file, const TRect& area,
                            const TRotatedPatternFill& fill);
// What DrawRotatedPatternRect has done on the calling thread since the
// record was last reset: the pieces made, the canvas pixels walked, and the
// most pixels of one work bitmap and of one copied piece.
struct TTurnedPatternWork {
  qint64 Pieces = 0;
  qint64 PixelsWalked = 0;
  qint64 LargestWork = 0;
  qint64 LargestPiece = 0;
};
TTurnedPatternWork& TurnedPatternWork();
// Lines across the turned rectangle from row y1 to y2 (rows of the upright
// frame), step pixels apart with gap extra pixels after every line whose row
// is divisible by 3: the slots of a well screen. x1 and x2 are not used. A
// step below one pixel is taken as one.
void DrawScreenLines(const SRotateRect& rr, plat::Canvas& canvas, int x1, int y1, int x2, int y2, int step, int gap);

// Fills a region with the canvas brush, within the canvas's clip region and
// the device; the clip region is left as it was.
void FillRegionWithBrush(plat::Canvas& canvas, const QRegion& region);
// Fills the polygon's pixels (winding rule) with the canvas brush as
// FillRegionWithBrush does; a polygon reaching far beyond what the canvas
// can show is cut to it before its pixels are found.
void FillPolygonWithBrush(plat::Canvas& canvas, const QPolygon& polygon);
