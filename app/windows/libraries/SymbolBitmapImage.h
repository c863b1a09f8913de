#pragma once
// The symbol editor's drawing area: the symbol bitmap stretched to 240 by
// 240 pixels with tick marks around it; the mouse is handed to the owner in
// bitmap points (6 screen pixels a bitmap pixel).
#include <QImage>
#include <QWidget>
#include <functional>

class TSymbolBitmapImage : public QWidget {
  Q_OBJECT
public:
  static constexpr int kSide = 240;
  explicit TSymbolBitmapImage(QWidget* parent = nullptr);
  const QImage* Bitmap = nullptr;
  // The bitmap point of a widget point.
  QPoint BitmapPoint(QPoint widgetPoint) const;
  std::function<void(Qt::MouseButton, QPoint)> OnPress, OnMove, OnRelease;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
};
