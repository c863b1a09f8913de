#pragma once
// The pen record on a canvas: turning a stored pen into the canvas pen,
// drawing a sample line whose dashes stay visible at any width, and the
// small panel that shows such a sample on dialogs.
#include "Canvas.h"
#include "VornPen.h"

#include <QFrame>
#include <cstdint>

// Sets the canvas pen from the record: colour, width, and the style when the
// width is 1 (wider styled lines are drawn solid by the pen itself;
// DrawPenSample draws their dashes by hand).
void AssignVornPen(const TVornPen& pen, plat::TPen& target);

// Draws from the canvas pen position to (x, y) with the canvas pen in a
// stored pen style. With w the pen width, a dash is 5w, a dot w and the gap
// after every piece 4w. Solid (0) is one LineTo, which moves the pen
// position. Other styles are drawn only along a horizontal or vertical line
// walked left to right or top to bottom (anything else draws nothing), at
// most 1000 rounds of the pattern, and leave the pen position where it was.
// Styles 5 (none) and 6 draw nothing.
void DrawPenSample(plat::Canvas& canvas, int x, int y, std::uint8_t style);

enum DIRECTION { Horizontal, Vertical };

// A panel showing a sample line of a pen.
class TPenPreview : public QFrame {
  Q_OBJECT
public:
  explicit TPenPreview(QWidget* owner = nullptr);

  // Background colour (default the window colour).
  TColor Color() const { return color_; }
  void SetColor(TColor color);
  DIRECTION Direction() const { return direction_; }
  void SetDirection(DIRECTION direction);

  const TVornPen& Pen() const { return pen_; }
  // The canvas pen used for the sample (kept between paints).
  const plat::TPen& CanvasPen() const { return canvasPen_; }
  void SetPen(TVornPen pen);
  void SetPenColor(TColor color);
  void SetPenStyle(int style);
  void SetPenWidth(int width);

  void Change(QObject* sender);
  void Repaint();
  // Paints the background and the sample on a canvas of the panel's size.
  void Paint(plat::Canvas& canvas);

  QSize sizeHint() const override { return QSize(80, 30); }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  TVornPen pen_;
  plat::TPen canvasPen_;
  TColor color_ = clWindow;
  DIRECTION direction_ = Horizontal;
};
