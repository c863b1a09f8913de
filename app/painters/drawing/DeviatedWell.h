#pragma once
// The well column of a deviated borehole: the well a slot shows, its
// construction (seals, casing and screen, cover, cap, joints), each element
// laid out upright in the borehole column at the collar and turned to follow
// the trace, and its water levels.
//
// Every component is placed in the column by its measured depth as a share of
// the borehole's total depth (the cover by its vertical depth) and by its
// diameters and offset as shares of the well's diameter. A well whose
// diameter is not above 0 draws no components.
#include "Color.h"
#include "PageRect.h"
#include "drawing/DeviatedGeometry.h"

#include <QPoint>

class QRegion;
class TFenceView;
struct hole;
namespace plat {
class Canvas;
}

// Picks the well of the slot (the slot's first series name, blanks and case
// ignored, the last match winning; no name: the first well) and draws it:
// its components unless waterLevelsOnly, then its water levels.
void PaintDeviatedWell(TFenceView& view, plat::Canvas& canvas, const hole& borehole, const TDevTrace& trace,
                       int slot, const TRect& column, const QRegion& strip, bool waterLevelsOnly);
// The water-level symbols of well `well`, turned with the trace.
void PaintDeviatedWaterLevels(TFenceView& view, plat::Canvas& canvas, const hole& borehole, const TDevTrace& trace,
                              const TRect& column, int well, bool waterLevelsOnly);

// All components of well `well`, kind after kind: bottom seals, seals,
// casing, cover, cap, joints.
void PaintDeviatedWellComponents(TFenceView& view, plat::Canvas& canvas, const hole& borehole,
                                 const TDevTrace& trace, const TRect& column, int well);
void PaintDeviatedWellBottomSeal(TFenceView& view, plat::Canvas& canvas, const hole& borehole,
                                 const TDevTrace& trace, const TRect& column, int well);
void PaintDeviatedWellSeal(TFenceView& view, plat::Canvas& canvas, const hole& borehole, const TDevTrace& trace,
                           const TRect& column, int well);
void PaintDeviatedWellCasing(TFenceView& view, plat::Canvas& canvas, const hole& borehole, const TDevTrace& trace,
                             const TRect& column, int well);
void PaintDeviatedWellCover(TFenceView& view, plat::Canvas& canvas, const hole& borehole, const TDevTrace& trace,
                            const TRect& column, int well);
void PaintDeviatedWellCap(TFenceView& view, plat::Canvas& canvas, const hole& borehole, const TDevTrace& trace,
                          const TRect& column, int well);
void PaintDeviatedWellJoint(TFenceView& view, plat::Canvas& canvas, const hole& borehole, const TDevTrace& trace,
                            const TRect& column, int well);

// One casing or screen (styles 0..24) in the upright rectangle r, turned.
void DrawDeviatedCasing(plat::Canvas& canvas, int style, const TRect& r, double innerWidth, TColor line,
                        TColor background, int penWidth, const TDevTrace& trace);
// One cover (styles 1..12) from its four turned corners.
void DrawDeviatedCover(plat::Canvas& canvas, int style, QPoint TL, QPoint TR, QPoint BL, QPoint BR, TColor line,
                       TColor background, int penWidth, double angle);
// The quadrilateral p0..p3: filled with the brush when fill is set, then
// outlined with the pen.
void DrawQuadFrame(plat::Canvas& canvas, QPoint p0, QPoint p1, QPoint p2, QPoint p3, bool fill);
// One cap (styles 1..12) in the upright rectangle r, turned.
void DrawDeviatedCap(plat::Canvas& canvas, int style, const TRect& r, TColor line, TColor background, int penWidth,
                     const TDevTrace& trace);
// One joint or fitting (styles 1..12) in the upright rectangle r, turned.
void DrawDeviatedJointMisc(plat::Canvas& canvas, int style, const TRect& r, double innerWidth, TColor line,
                           TColor background, int penWidth, const TDevTrace& trace);
