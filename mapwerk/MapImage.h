#pragma once
// The map's picture control: a widget that shows one bitmap, lets code draw
// into that bitmap through a Canvas (rubber bands drawn there in a raster
// mode land in the bitmap, not on the screen), and hands its mouse events on.
#include "Canvas.h"

#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>

namespace mapwerk {

enum class TMouseButton { Left, Right, Middle };

class TMapImage : public QWidget {
  Q_OBJECT
public:
  explicit TMapImage(QWidget* parent = nullptr);
  ~TMapImage() override;

  // The bitmap shown. Setting it takes a copy and repaints.
  const QImage& Picture() const { return picture_; }
  void SetPicture(const QImage& image);
  // A canvas on the shown bitmap, made on first use at the widget's size and
  // kept until the picture is replaced. Drawing on it shows at the next paint.
  plat::Canvas& PictureCanvas();
  // Ends the canvas's painting so the bitmap can be copied or replaced.
  void ReleaseCanvas();

  // A cursor id as the class library numbers them (0 default, -3 cross ...).
  void SetCursorId(int id);
  int CursorId() const { return cursorId_; }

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
