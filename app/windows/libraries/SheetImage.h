#pragma once
// The picture of a symbol sheet inside the sheet window: shows the painted
// sheet, draws the rubber band of a border drag on top of it, and hands the
// mouse to its owner.
#include <QImage>
#include <QRect>
#include <QWidget>
#include <functional>

class TSheetImage : public QWidget {
  Q_OBJECT
public:
  explicit TSheetImage(QWidget* parent = nullptr);
  void SetPicture(const QImage& picture);
  const QImage& Picture() const { return picture_; }
  // The outline drawn over the picture (device pixels); none when empty.
  void SetRubberBand(const QRect& band);
  QRect RubberBand() const { return band_; }
  std::function<void(QMouseEvent*)> OnMouseDown, OnMouseMove, OnMouseUp;
  QSize sizeHint() const override { return picture_.size(); }

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  QImage picture_;
  QRect band_;
};
