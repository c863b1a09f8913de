/*
 * Draws a bitmap stretched into a square with tick marks around it, and reports mouse events to
 * the owner's handlers in bitmap points through BitmapPoint.
 */
#include "libraries/SymbolBitmapImage.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr int kMargin = 6;  // room for the tick marks
}

TSymbolBitmapImage::TSymbolBitmapImage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("SymbolImage"));
  setFixedSize(kSide + 2 * kMargin, kSide + 2 * kMargin);
}

// With a 40-pixel bitmap, widget x 66 gives (66 - 6) * 40 / 240 = 10. Points left of or above the
// square give -1, since integer division would round small negatives to 0. Points past the far
// edges give the width or height or more, so handlers must check the range.
QPoint TSymbolBitmapImage::BitmapPoint(QPoint w) const {
  const int x = w.x() - kMargin, y = w.y() - kMargin;
  const int bw = Bitmap && Bitmap->width() > 0 ? Bitmap->width() : 40;
  const int bh = Bitmap && Bitmap->height() > 0 ? Bitmap->height() : 40;
  return {x < 0 ? -1 : x * bw / kSide, y < 0 ? -1 : y * bh / kSide};
}

void TSymbolBitmapImage::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().window());
  const QRect area(kMargin, kMargin, kSide, kSide);
  if (Bitmap && !Bitmap->isNull()) p.drawImage(area, *Bitmap);
  p.setPen(Qt::black);
  const int n = Bitmap && Bitmap->width() > 0 ? Bitmap->width() : 40;
  // A mark stands at every fifth bitmap pixel: for 40 pixels, nine marks 30 screen pixels apart,
  // from 6 to 246.
  for (int i = 0; i <= n; i += 5) {
    const int t = kMargin + i * kSide / n;
    p.drawLine(t, 0, t, kMargin - 2);
    p.drawLine(t, height() - kMargin + 1, t, height() - 1);
    p.drawLine(0, t, kMargin - 2, t);
    p.drawLine(width() - kMargin + 1, t, width() - 1, t);
  }
}

void TSymbolBitmapImage::mousePressEvent(QMouseEvent* e) {
  if (OnPress) OnPress(e->button(), BitmapPoint(e->position().toPoint()));
}

void TSymbolBitmapImage::mouseMoveEvent(QMouseEvent* e) {
  if (OnMove) OnMove(Qt::NoButton, BitmapPoint(e->position().toPoint()));
}

void TSymbolBitmapImage::mouseReleaseEvent(QMouseEvent* e) {
  if (OnRelease) OnRelease(e->button(), BitmapPoint(e->position().toPoint()));
}
