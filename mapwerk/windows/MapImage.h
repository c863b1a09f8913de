#pragma once
// The map's picture control: a widget that shows one bitmap, lets code draw
// into that bitmap through a Canvas (rubber bands drawn there in a raster
// mode land in the bitmap, not on the screen), and hands its mouse events on.
#include "Canvas.h"
#include "MapPicture.h"

#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>

namespace mapwerk {

class TMapImage : public QWidget, public TMapPicture {
  Q_OBJECT
public:
  explicit TMapImage(QWidget* parent = nullptr);
  ~TMapImage() override;

  QRect PictureGeometry() const override { return geometry(); }
  const QImage& Picture() const override { return picture_; }
  void SetPicture(const QImage& image) override;
  // The canvas is made at the widget's size.
  plat::Canvas& PictureCanvas() override;
  void ReleaseCanvas() override;
  void SetCursorId(int id) override;
  int CursorId() const override { return cursorId_; }
  void RefreshPicture() override { update(); }

  std::function<void(TMouseButton, int x, int y)> OnMouseDown;
  std::function<void(int x, int y)> OnMouseMove;
  std::function<void(TMouseButton, int x, int y)> OnMouseUp;
  std::function<void()> OnDblClick;
  std::function<void()> OnResize;

protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void mouseDoubleClickEvent(QMouseEvent*) override;
  void resizeEvent(QResizeEvent*) override;

private:
  QImage picture_;
  std::unique_ptr<plat::Canvas> canvas_;
  int cursorId_ = 0;
};

// The Qt cursor for a class-library cursor id.
Qt::CursorShape CursorShapeForId(int id);

} // namespace mapwerk
