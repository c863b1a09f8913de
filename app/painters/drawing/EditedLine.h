#pragma once
// The boundary line being edited and the square handle on each of its
// points: drawn as part of the page by every screen paint, and straight onto
// the page widget's overlay for immediate feedback while the mouse moves
// (wiped by the next page paint).
#include "VornPen.h"

#include <QPoint>
#include <QRect>
#include <vector>

class TFenceView;
struct MyPoint;
namespace plat {
class Canvas;
}

// The pen of selected and edited lines: the settings "Selected Line Color",
// "Selected Line Style" and "Selected Line Width" (red, solid, 3 without
// settings).
TVornPen SelectedLinePen(const TFenceView& view);

// The line on a page canvas, solid, with the pen the canvas holds; closed
// lines return to their first point. Nothing for an empty line.
void DrawLine(TFenceView& view, plat::Canvas& canvas, const std::vector<MyPoint>& line, bool closed);
// The handles of the edited line (view.Geo.EditHandles) filled blue.
void DrawRects(TFenceView& view, plat::Canvas& canvas);

// Where page pixel (0, 0) lies on the overlay: the page widget's origin on
// the overlay, less the scroll positions, plus the scroll box's 2-pixel border.
QPoint ScreenOffset(const TFenceView& view, QPoint clientOrigin);
// The line on the overlay in the selection pen, with plain straight segments,
// each page pixel moved by offset and clipped to clientRect (overlay pixels).
void DrawLineToScreen(TFenceView& view, plat::Canvas& overlay, const std::vector<MyPoint>& line, bool closed,
                      QPoint offset, const QRect& clientRect);
// The handles on the overlay, moved by offset: filled blue, framed black.
void DrawRectsToScreen(TFenceView& view, plat::Canvas& overlay, QPoint offset, const QRect& clientRect);
