/*
 * Converts the edited line's real-world points to page pixels and draws them, along with the edit
 * handles, on one of two targets. The page versions draw at those pixels without a shift, and the
 * line there takes whatever pen the canvas already holds. The overlay versions set their own
 * colours, add the caller's offset, such as the one ScreenOffset gives, and clip to the client
 * rectangle for the length of the call.
 */
#include "drawing/EditedLine.h"

#include "Canvas.h"
#include "CanvasHelpers.h"
#include "Prefer.h"
#include "Units.h"
#include "drawing/FenceView.h"
#include "drawing/StyledLines.h"

namespace {

constexpr TColor kHandleColor = clBlue;

QPoint PixelOf(const TFenceView& view, const MyPoint& p) {
  return QPoint(view.Geo.FromRealToPixX(p.X), view.Geo.FromRealToPixY(p.Y));
}

plat::TRect Moved(const TRect& r, QPoint offset) {
  return plat::Rect(r.Left + offset.x(), r.Top + offset.y(), r.Right + offset.x(), r.Bottom + offset.y());
}

} // namespace

TVornPen SelectedLinePen(const TFenceView& view) {
  if (view.Settings)
    return view.Settings->SelectedLine;
  return TVornPen{clRed, psSolid, 3};
}

void DrawLine(TFenceView& view, plat::Canvas& canvas, const std::vector<MyPoint>& line, bool closed) {
  if (line.empty())
    return;
  const QPoint first = PixelOf(view, line.front());
  canvas.MoveTo(first.x(), first.y());
  for (std::size_t i = 1; i < line.size(); ++i) {
    const QPoint p = PixelOf(view, line[i]);
    StyledLineTo(canvas, p.x(), p.y(), psSolid);
  }
  if (closed)
    StyledLineTo(canvas, first.x(), first.y(), psSolid);
}

void DrawRects(TFenceView& view, plat::Canvas& canvas) {
  canvas.Brush().Color = kHandleColor;
  canvas.Brush().Style = plat::bsSolid;
  for (const TRect& r : view.Geo.EditHandles)
    canvas.FillRect(plat::Rect(r.Left, r.Top, r.Right, r.Bottom));
}

// With an origin of 10 and a scroll position of 30 the offset is 10 - 30 + 2 = -18, so page pixel
// 100 lands on overlay pixel 82.
QPoint ScreenOffset(const TFenceView& view, QPoint clientOrigin) {
  return QPoint(clientOrigin.x() - view.Geo.ScrollBox.HorzPosition + 2,
                clientOrigin.y() - view.Geo.ScrollBox.VertPosition + 2);
}

void DrawLineToScreen(TFenceView& view, plat::Canvas& overlay, const std::vector<MyPoint>& line, bool closed,
                      QPoint offset, const QRect& clientRect) {
  // Leaving before the clip is set means an empty line changes nothing on the overlay.
  if (line.empty())
    return;
  overlay.SelectClipRgn(QRegion(clientRect));
  const TVornPen pen = SelectedLinePen(view);
  overlay.Pen().SetStyle(pen.Style);
  overlay.Pen().SetColor(pen.Color);
  overlay.Pen().SetWidth(pen.Width);
  const QPoint first = PixelOf(view, line.front()) + offset;
  overlay.MoveTo(first.x(), first.y());
  for (std::size_t i = 1; i < line.size(); ++i) {
    const QPoint p = PixelOf(view, line[i]) + offset;
    overlay.LineTo(p.x(), p.y());
  }
  if (closed)
    overlay.LineTo(first.x(), first.y());
  overlay.ClearClipRgn();
}

void DrawRectsToScreen(TFenceView& view, plat::Canvas& overlay, QPoint offset, const QRect& clientRect) {
  overlay.SelectClipRgn(QRegion(clientRect));
  overlay.Brush().Style = plat::bsSolid;
  for (const TRect& r : view.Geo.EditHandles) {
    const plat::TRect moved = Moved(r, offset);
    // The frame takes its colour from the brush too, so the brush must turn blue again for each
    // handle after the black frame of the one before.
    overlay.Brush().Color = kHandleColor;
    overlay.FillRect(moved);
    overlay.Brush().Color = clBlack;
    overlay.FrameRect(moved);
  }
  overlay.ClearClipRgn();
}
