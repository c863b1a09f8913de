/*
 * Turns a stored pen into a canvas pen and draws a sample line with it, placing the dashes by hand
 * so that they show at widths above 1. TPenPreview keeps the pen twice: pen_ holds the stored
 * style that picks the dash pattern, canvasPen_ the colour and width it is drawn with. The setters
 * update both and lead to a repaint, in which Paint reads them.
 */
#include "PenPreview.h"

#include <QPainter>
#include <algorithm>

void AssignVornPen(const TVornPen& pen, plat::TPen& target) {
  target.SetColor(pen.Color);
  target.SetWidth(pen.Width);
  target.SetStyle(pen.Width == 1 ? int(pen.Style) : int(plat::psSolidPen));
}

namespace {
// Pattern of one round: the lengths of the pieces, each followed by a gap.
std::vector<int> patternOf(std::uint8_t style, int w) {
  switch (style) {
  case psDash: return {5 * w};
  case psDot: return {w};
  case psDashDot: return {5 * w, w};
  case psDashDotDot: return {5 * w, w, w};
  default: return {};
  }
}
} // namespace

void DrawPenSample(plat::Canvas& canvas, int x, int y, std::uint8_t style) {
  if (style == psSolid) {
    canvas.LineTo(x, y);
    return;
  }
  const std::vector<int> pattern = patternOf(style, canvas.Pen().Width());
  if (pattern.empty()) return;
  const QPoint from = canvas.PenPos();
  const bool horizontal = y == from.y();
  if (!horizontal && x != from.x()) return;
  int pos = horizontal ? from.x() : from.y();
  const int end = horizontal ? x : y;
  const int gap = 4 * canvas.Pen().Width();
  auto line = [&](int a, int b) {
    if (horizontal) canvas.DrawLine(a, y, b, y);
    else canvas.DrawLine(x, a, x, b);
  };
  // With a pen width of 2, Dash from 0 to 25 draws 0 to 10, skips 8, then draws 18 to 25, cut off
  // at the end. The round limit also ends the loop at width 0, where pos would never advance.
  for (int round = 0; round < 1000 && pos < end; ++round) {
    for (int piece : pattern) {
      const int pieceEnd = std::min(pos + piece, end);
      line(pos, pieceEnd);
      pos = std::min(pieceEnd + gap, end);
    }
  }
}

TPenPreview::TPenPreview(QWidget* owner) : QFrame(owner) {
  setFrameStyle(QFrame::Box | QFrame::Plain);
  setLineWidth(1);
  resize(80, 30);
  canvasPen_.SetOnChange([this] { Change(this); });
}

void TPenPreview::SetColor(TColor color) {
  if (color_ == color) return;
  color_ = color;
  Repaint();
}

void TPenPreview::SetDirection(DIRECTION direction) {
  if (direction_ == direction) return;
  direction_ = direction;
  Repaint();
}

void TPenPreview::SetPen(TVornPen pen) {
  pen_ = pen;
  AssignVornPen(pen_, canvasPen_);
  Repaint(); // the sample may change even when the canvas pen does not (a wide dash becoming a wide dot)
}

// Needs no Repaint of its own: the callback the constructor puts on canvasPen_ asks for it.
void TPenPreview::SetPenColor(TColor color) {
  pen_.Color = color;
  canvasPen_.SetColor(color);
}

void TPenPreview::SetPenStyle(int style) {
  pen_.Style = std::uint8_t(style);
  canvasPen_.SetStyle(style);
  Repaint();
}

void TPenPreview::SetPenWidth(int width) {
  pen_.Width = width;
  canvasPen_.SetWidth(width);
  Repaint();
}

void TPenPreview::Change(QObject*) { Repaint(); }

void TPenPreview::Repaint() { update(); }

void TPenPreview::Paint(plat::Canvas& canvas) {
  const int w = width(), h = height();
  canvas.Brush().Color = color_;
  canvas.Brush().Style = plat::bsSolid;
  canvas.FillRect(plat::Rect(0, 0, w, h));
  canvas.SetPen(canvasPen_);
  if (direction_ == Horizontal) {
    // DrawPenSample starts at the pen position, so it is set first; in a panel 25 high the line
    // runs at 12 - 2 = 10.
    canvas.MoveTo(0, h / 2 - 2);
    DrawPenSample(canvas, w, h / 2 - 2, pen_.Style);
  } else {
    canvas.MoveTo(w / 2 - 2, 0);
    DrawPenSample(canvas, w / 2 - 2, h, pen_.Style);
  }
}

void TPenPreview::paintEvent(QPaintEvent* event) {
  {
    // The inner block ends the canvas before QFrame paints, since Qt allows one active painter on
    // a widget at a time.
    plat::Canvas canvas(static_cast<QPaintDevice*>(this));
    Paint(canvas);
  }
  QFrame::paintEvent(event); // the single border on top
}
