/*
 * A bold caption that paints its own text, upright or turned by a quarter, and reports clicks.
 * sizeHint caches the upright size and swaps its sides only on return, so SetVertical need not
 * discard it.
 */
#include "ToolbarLabel.h"

#include <QMouseEvent>
#include <QPainter>

namespace shell {

TToolbarLabel::TToolbarLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
  QFont f = font();
  f.setBold(true);
  setFont(f);
}

void TToolbarLabel::LoadFontAhead() {
  const TToolbarLabel label(QStringLiteral("PRJ"));
  (void)label.sizeHint();
}

void TToolbarLabel::SetVertical(bool vertical) {
  if (vertical_ == vertical) return;
  vertical_ = vertical;
  updateGeometry();
  update();
}

QSize TToolbarLabel::sizeHint() const {
  // Both resolutions in one number: 96 by 96 gives 960096.
  const int dpi = logicalDpiX() * 10000 + logicalDpiY();
  if (!hint_.isValid() || dpi != hintDpi_ || text() != hintText_ || font() != hintFont_) {
    hintText_ = text();
    hintFont_ = font();
    hintDpi_ = dpi;
    hint_ = fontMetrics().size(Qt::TextSingleLine, hintText_) + QSize(6, 4);
  }
  return vertical_ ? hint_.transposed() : hint_;
}

void TToolbarLabel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
  if (vertical_) {
    // Moving to the lower left corner first makes the turned text run upwards inside the label; a
    // 20 by 60 label draws into a rectangle of 60 by 20.
    p.translate(0, height());
    p.rotate(-90);
    p.drawText(QRect(0, 0, height(), width()), Qt::AlignCenter, text());
  } else {
    p.drawText(rect(), Qt::AlignCenter, text());
  }
}

void TToolbarLabel::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
  QLabel::mouseReleaseEvent(event);
}

} // namespace shell
