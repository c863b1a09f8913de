/*
 * Paints a stored picture at its own size with an optional dotted outline on top, and passes mouse
 * events to whichever handlers are set.
 */
#include "libraries/SheetImage.h"

#include <QMouseEvent>
#include <QPainter>

TSheetImage::TSheetImage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("LegendImage"));
  setMouseTracking(true);
}

void TSheetImage::SetPicture(const QImage& picture) {
  picture_ = picture;
  // One widget pixel stays one picture pixel, so mouse positions need no scaling.
  setFixedSize(picture_.size());
  update();
}

void TSheetImage::SetRubberBand(const QRect& band) {
  band_ = band;
  update();
}

void TSheetImage::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, picture_);
  if (!band_.isEmpty()) {
    QPen pen(Qt::black, 1, Qt::DotLine);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // A one-pixel pen draws one pixel beyond the rectangle's size, so a band 100 wide is drawn as
    // 99 to cover exactly 100 columns.
    p.drawRect(band_.adjusted(0, 0, -1, -1));
  }
}

void TSheetImage::mousePressEvent(QMouseEvent* event) {
  if (OnMouseDown) OnMouseDown(event);
}

void TSheetImage::mouseMoveEvent(QMouseEvent* event) {
  if (OnMouseMove) OnMouseMove(event);
}

void TSheetImage::mouseReleaseEvent(QMouseEvent* event) {
  if (OnMouseUp) OnMouseUp(event);
}
