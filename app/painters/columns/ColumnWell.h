#pragma once
// The well column: a well's seals as pattern blocks, its casings, covers,
// caps and joints as line symbols drawn to scale across the column, and its
// water levels as triangles. The symbol routines draw one component symbol
// into a pixel rectangle and serve the deviated borehole painter as well.
//
// Column rectangles are (L, T, R, B) in page pixels; the well's diameter
// fills the column's width. Pixel coordinates are truncated toward zero.
#include "Color.h"
#include "PageRect.h"

#include <QString>

class TFenceView;
namespace plat {
class Canvas;
}

// The well `wellName` (the first well when empty; otherwise the last well
// whose number matches without surrounding blanks and letter case) of the
// borehole: components (unless waterLevelsOnly) and water levels.
void PaintBoreholeWell(TFenceView& view, plat::Canvas& canvas, TRect column, int holeIndex, const QString& wellName,
                       bool waterLevelsOnly);

// The components of well `well` by kind, in the fixed order bottom seals,
// seals, casings, covers, caps, joints.
void PaintWell3Components(TFenceView& view, plat::Canvas& canvas, int holeIndex, TRect column, int well);
void PaintWell3BottomSeal(TFenceView& view, plat::Canvas& canvas, int holeIndex, TRect column, int well);
void PaintWell3Seal(TFenceView& view, plat::Canvas& canvas, int holeIndex, TRect column, int well);
void PaintWell3Casing(TFenceView& view, plat::Canvas& canvas, int holeIndex, TRect column, int well);
void PaintWell3Cover(TFenceView& view, plat::Canvas& canvas, int holeIndex, TRect column, int well);
void PaintWell3Cap(TFenceView& view, plat::Canvas& canvas, int holeIndex, TRect column, int well);
void PaintWell3Joint(TFenceView& view, plat::Canvas& canvas, int holeIndex, TRect column, int well);
// Triangles pointing down at each water level; with waterLevelsOnly they
// span the whole column width.
void PaintWell3WaterLevels(TFenceView& view, plat::Canvas& canvas, int holeIndex, TRect column, int well,
                           bool waterLevelsOnly);

// Symbol routines: `symbol` is the component's symbol code, `rect` the
// component's pixel rectangle, lineWidth the pen width in pixels. The casing
// first clears its walls (with the bitmap folder's "Blank.bmp" when it is
// there) and then draws; innerWidth is the bore's width in pixels.
void DrawCasing(TFenceView& view, plat::Canvas& canvas, int symbol, TRect rect, double innerWidth, TColor foreground,
                TColor background, int lineWidth);
void DrawJointMisc(TFenceView& view, plat::Canvas& canvas, int symbol, TRect rect, double innerWidth,
                   TColor foreground, TColor background, int lineWidth);
void DrawCover(TFenceView& view, plat::Canvas& canvas, int symbol, TRect rect, TColor foreground, TColor background,
               int lineWidth);
void DrawCap(TFenceView& view, plat::Canvas& canvas, int symbol, TRect rect, TColor foreground, TColor background,
             int lineWidth);
