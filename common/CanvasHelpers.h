#pragma once
// Drawing helpers every painter shares: lithologic pattern fills, rich text
// at a scaled size, and small canvas conveniences. All coordinates are the
// canvas's device pixels.

#include "Canvas.h"
#include "Color.h"
#include "LogFont.h"

#include <QByteArray>
#include <QRegion>
#include <QString>
#include <algorithm>
#include <cmath>

// Raster operations of the pattern fills (the classic codes). The result is
// composed in an image and drawn on the target, so printers and PDF get the
// same picture as the screen.
enum TRasterOp : unsigned {
  SRCCOPY = 0x00CC0020u,     // source
  NOTSRCCOPY = 0x00330008u,  // ~source
  SRCAND = 0x008800C6u,      // source & destination
  SRCPAINT = 0x00EE0086u,    // source | destination
  SRCINVERT = 0x00660046u,   // source ^ destination
  MERGEPAINT = 0x00BB0226u,  // ~source | destination
};
// How the operations that need the destination are composed: exactly on an
// image target; on other targets (pictures, printers) over white paper, where
// pattern pixels that leave the destination unchanged are left out, so white
// pixels of a SRCAND fill and black pixels of a MERGEPAINT fill let the page
// show through. Unknown codes draw as SRCCOPY.

// ---- bitmap files ------------------------------------------------------
// Bitmap names come from databases written on a file system that ignores
// letter case, so they are matched on disk without regard to case.
//
// True when the name is one plain file-name component: not empty, no path
// separator ('/' or '\'), no "..", no NUL.
bool IsPlainFileName(const QString& name);
// The regular file `name` in `folder`, matched without regard to case
// ("Blank.bmp" finds "blank.bmp"); empty when the name is not a plain
// component or no regular file matches.
QString FindBitmapFile(const QString& folder, const QString& name);
// The pattern bitmap of a library symbol: <folder>/<library><symbol>.bmp,
// found as FindBitmapFile does; empty when the library value is not part of
// a plain file name or no such file exists (the caller then leaves the area
// unfilled).
QString PatternBitmapFile(const QString& folder, const QString& library, int symbol);

// ---- pattern fills -----------------------------------------------------
// Fills an area with a pattern bitmap:
//  - recolour: every exactly white pixel of the pattern takes the background
//    colour, every other pixel the foreground colour; otherwise the pattern
//    keeps its own colours.
//  - topAngle/bottomAngle (degrees, 0 = horizontal) slope the top and bottom
//    edges: the left corner stays and the right one moves by tan(angle) x
//    width; an angle beyond +-80 is taken as angle - 180 and then the right
//    corner stays. The fill is clipped to that polygon.
//  - tileX/tileY repeat the pattern across/down in tiles of the bitmap's size
//    x stretch x scaleX (scaleY), at least one pixel; without tiling in a
//    direction the pattern is stretched over the area in that direction.
//  - rop: the raster operation (SRCCOPY, NOTSRCCOPY ...).
// Afterwards the canvas has no clip region, whatever it had before.
//
// The file must be a regular file (matched without regard to case in its
// folder); a path with a ".." component is refused. Returns false, drawing
// nothing, when the pattern is refused, missing or cannot be decoded.
// The slope (a tangent) of a contact line held within that of 89 degrees, and
// 0 for a slope that is not a number: a stored angle at or near 90 degrees,
// or a huge one, stays steep but cannot throw an edge, and with it the area a
// pattern fills, millions of pixels away.
inline double BoundedContactSlope(double tangent) {
  constexpr double kSteepest = 57.28996163075943;  // tan 89 degrees
  if (std::isnan(tangent)) return 0.0;
  return std::clamp(tangent, -kSteepest, kSteepest);
}

bool FillPatternArea(plat::Canvas& canvas, const QString& file, const plat::TRect& area, TColor foreground,
                     TColor background, double stretch, double scaleX, double scaleY, bool tileX, bool tileY,
                     bool recolour, double topAngle, double bottomAngle, unsigned rop = SRCCOPY);
// The same, filling only where the fill region meets `clip`; when they do not
// meet, inside `clip` alone.
bool FillPatternAreaEx(plat::Canvas& canvas, const QString& file, const plat::TRect& area, TColor foreground,
                       TColor background, double stretch, double scaleX, double scaleY, bool tileX, bool tileY,
                       bool recolour, double topAngle, double bottomAngle, const QRegion& clip,
                       unsigned rop = SRCCOPY);

// ---- rich text ---------------------------------------------------------
// Draws (render set) or only measures stored rich text (RTF, or plain text)
// in `target`, with its font sizes scaled by percent. Returns the height of
// the formatted text in hundredths of an inch at 100 %, or 0 when nothing
// was formatted.
int DrawRichTextScaled(plat::Canvas& canvas, const plat::TRect& target, const QByteArray& richText, bool render,
                       int percent);
// Rich text held as a string: characters up to U+00FF are passed on as the
// bytes they stand for (as the text was stored), anything beyond as UTF-8.
int DrawRichTextScaled(plat::Canvas& canvas, const plat::TRect& target, const QString& richText, bool render,
                       int percent);

// ---- small helpers -----------------------------------------------------
// Sets the canvas pen's colour, width and style, in that order.
void SetPen(plat::Canvas& canvas, TColor color, int width, int style);
// Gives the canvas font the face, height and styles of the logical-font
// block; the colour stays for the caller to set.
void SetFontFromLogFont(plat::Canvas& canvas, const LOGFONTA& logFont);
// Draws a rectangle's outline from the top-left corner to (right, top),
// (right, bottom), (left, bottom) and back to (left, top), each side with
// the styled-line routine the painters use (passed in as `styledLineTo`, so
// dashed frames share the dash pattern of other styled lines).
using TStyledLineTo = void (*)(plat::Canvas& canvas, double x, double y, int lineStyle);
void DrawRectFrame(plat::Canvas& canvas, int left, int top, int right, int bottom, int lineStyle,
                   TStyledLineTo styledLineTo);
