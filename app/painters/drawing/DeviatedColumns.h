#pragma once
// The painters of a deviated borehole's column slots (0 left column, 1 the
// borehole, 2 right column). Each draws on the canvas it is given, follows
// the borehole's trace and clips to the slot's strip region where said; none
// frees or keeps what it is given. The borehole's survey and map position
// come from the borehole record itself.
#include "Color.h"
#include "PageRect.h"
#include "drawing/DeviatedGeometry.h"

#include <QString>

class QRegion;
class TFenceView;
struct hole;
struct SFence;
struct DataOptions;
struct TVornFont;
struct TVornPen;
namespace plat {
class Canvas;
}

// ---- the template's settings of a slot (0, 1, 2) -------------------------
QString DevSlotKind(const SFence& f, int slot);               // FBoreholeType1..3, trimmed
const QString& DevSlotName1(const SFence& f, int slot);       // FBoreholeName1, 2, 3
const QString& DevSlotName2(const SFence& f, int slot);       // FBoreholeName12, 22, 32
double DevSlotWidth(const SFence& f, int slot);               // FBoreholeWidth1..3
const TVornPen& DevSlotPen(const SFence& f, int slot);        // BoreholeLinePen1..3
const TVornFont& DevSlotFont(const SFence& f, int slot);      // ColumnFont1..3
int DevSlotHAlign(const SFence& f, int slot);
int DevSlotVAlign(const SFence& f, int slot);
const QString& DevSlotRemarkType(const DataOptions& o, int slot);   // RemarkType1..3
const QString& DevSlotRemarkType2(const DataOptions& o, int slot);  // RemarkType11, 22, 33

// ---- lithology and samples --------------------------------------------------
// Each layer's patterns between the vertical depths of its top and bottom,
// with its contact lines at their angles, clipped to the strip.
void PaintDeviatedLithology(TFenceView& view, plat::Canvas& canvas, const hole& borehole, const TDevTrace& trace,
                            int slot, const QRegion& strip);
// The sample symbols, each in a rectangle of the upright borehole column
// turned to follow the trace, with its outline.
void PaintDeviatedSample(TFenceView& view, plat::Canvas& canvas, const hole& borehole, const TDevTrace& trace,
                         const TRect& column);

// ---- remarks and bar --------------------------------------------------------
// The remarks of the slot's remark type: texts, separator lines and memos.
void PaintDeviatedRemark(TFenceView& view, plat::Canvas& canvas, const hole& borehole, const TDevTrace& trace,
                         int slot, const QRegion& strip);
// The whole strip in one colour; the brush ends white.
void PaintDeviatedBar(plat::Canvas& canvas, const QRegion& strip, TColor color);

// ---- one text per sample ---------------------------------------------------
// strip may be null (no strip region).
void PaintDeviatedNValue(TFenceView& view, plat::Canvas& canvas, const hole& borehole, const TDevTrace& trace,
                         int slot, const QRegion* strip);
void PaintDeviatedSampleOther(TFenceView& view, plat::Canvas& canvas, const hole& borehole, const TDevTrace& trace,
                              int slot, const QRegion* strip);
void PaintDeviatedSampleRecovery(TFenceView& view, plat::Canvas& canvas, const hole& borehole,
                                 const TDevTrace& trace, int slot, const QRegion* strip);
void PaintDeviatedSampleTypeText(TFenceView& view, plat::Canvas& canvas, const hole& borehole,
                                 const TDevTrace& trace, int slot, const QRegion* strip);

// ---- graphs ------------------------------------------------------------------
// Graph kinds: 4 graph, 22 bar graph, 15 double graph, 13 SPT, 12 water
// content, 17 geophysical log, 18 double geophysical log. Fills the strip
// with the slot's graph background when asked for, then builds the record of
// each graph of the slot and hands it to the deviated graph routine.
void PaintDeviatedGraph(TFenceView& view, plat::Canvas& canvas, const TRect& column, const hole& borehole,
                        const TDevTrace& trace, int slot, const QRegion& strip, int kind, int firstSetting);
// The graph records PaintDeviatedGraph hands on: one per graph of the slot
// (two for a double kind whose second series is found, none when the first
// series is not), in vertical depths over the column rectangle.
std::vector<SGraph> BuildDeviatedGraphs(const TFenceView& view, const TRect& column, const hole& borehole, int slot,
                                        int kind, int firstSetting);
