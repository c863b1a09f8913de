#pragma once
// The section area of a page: the strata as pattern-filled polygons with
// their boundary lines, the faults, the boreholes with their columns, the
// crossing sections and, on the screen, the boundary line being edited.
//
// Painting keeps the strata model tidy as it goes: borrowed lines get fresh
// copies of their owners' lines, lenses, intrusions and alteration zones
// lose any bottom line, an out-of-range pattern scale becomes 1.0, and each
// drawn stratum's Region holds the polygon of its last drawn segment.
#include "StrataRecords.h"

#include <QString>

class TFenceView;
namespace plat {
class Canvas;
}

// The whole section area; nothing for a section without boreholes.
void DrawFenceDiagram(TFenceView& view, plat::Canvas& canvas, bool printing, float scale);
// The passes for Layer, Intrusion, Lense, Alteration Zone and Ground
// Surface, in that order, then the faults.
void DrawStrata(TFenceView& view, plat::Canvas& canvas);
// One pass over the strata list for one kind; the ground surface takes part
// in every pass (its lines only). The stratum selected in the strata-name
// list gets its outline drawn again in the selection pen.
void DrawStrataType(TFenceView& view, plat::Canvas& canvas, StrataKind kind);
// The fault lines, their free ends carried to the frame of the section area
// and their snapped ends joined to the lines they lie on.
void DrawFaults(TFenceView& view, plat::Canvas& canvas);

// Folder of the pattern bitmaps: the view's own, else the setting "Bitmap".
QString PatternFolder(const TFenceView& view);
