#pragma once
// One text of a data column drawn into its box: "/" starts a new line,
// horizontal code 6 left, 1 centre, 2 right (word-wrapped), vertical code
// 3 top, 4 middle, 5 bottom; the font size is scaled by the view's zoom;
// clipped to clip (and extraClip when given). The canvas has no clip
// region afterwards; its font stays the one given.
#include "PageRect.h"

#include <QString>

class QRegion;
class TFenceView;
struct TVornFont;
namespace plat {
class Canvas;
}

void DrawFormatedText(TFenceView& view, plat::Canvas& canvas, TRect box, const QString& text, int vertical,
                      int horizontal, const TVornFont& font, const TRect& clip, const QRegion* extraClip);

// The rules the remark columns of upright and deviated boreholes share:
//   RemarkTextAsDrawn   a remark text without its alignment tag: "[LEFT]",
//                       "[CENTER]" or "[RIGHT]" anywhere in it drops that
//                       many characters from its start;
//   FormatedTextHeight  the height DrawFormatedText gives the text in a box
//                       of the width, in the font it draws with (the slot's
//                       font at the view's zoom); the canvas keeps that font;
//   MemoPercent         the size at which rich-text memos are drawn: their
//                       own font sizes, following the view's zoom.
QString RemarkTextAsDrawn(const QString& text);
int FormatedTextHeight(TFenceView& view, plat::Canvas& canvas, const QString& text, const TVornFont& font, int width);
int MemoPercent(const TFenceView& view);

// Text columns of an upright borehole in slot `slot` (1..3): the slot's
// series (DataOptions RemarkType1..3), font (ColumnFont1..3) and alignment
// codes (HAlign1..3, VAlign1..3) come from the section and its template;
// the two names are the slot's template names and are not used.
//   PaintRemark          kind "Text": texts, separator lines and rich-text
//                        memos of the slot's remark type at their depths;
//   PaintNValue          kind "N-Value": each sample's NValue in its interval;
//   PaintSampleRecovery  kind "Sample Recovery": each sample's Recovery;
//   PaintSampleTypeText  kind "Sample Type(as Text)": each sample's Type;
//   PaintSampleOther     kind "Sample Other": the sample text of the slot's
//                        sample-text type (the first type when none matches).
void PaintRemark(TFenceView& view, plat::Canvas& canvas, TRect column, int holeIndex, const QString& firstName,
                 const QString& secondName, int slot);
void PaintNValue(TFenceView& view, plat::Canvas& canvas, TRect column, int holeIndex, const QString& firstName,
                 const QString& secondName, int slot);
void PaintSampleRecovery(TFenceView& view, plat::Canvas& canvas, TRect column, int holeIndex,
                         const QString& firstName, const QString& secondName, int slot);
void PaintSampleTypeText(TFenceView& view, plat::Canvas& canvas, TRect column, int holeIndex,
                         const QString& firstName, const QString& secondName, int slot);
void PaintSampleOther(TFenceView& view, plat::Canvas& canvas, TRect column, int holeIndex, const QString& firstName,
                      const QString& secondName, int slot);
