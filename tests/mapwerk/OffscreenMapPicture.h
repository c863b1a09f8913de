#pragma once
// A map picture without a widget, for the suites of the map core: it keeps
// the shown bitmap and the cursor id and makes its canvas on the bitmap just
// as the map window's picture control does. Its size is set by resize (an
// unshown top-level widget's 640 x 480 until then).
#include "Canvas.h"
#include "MapPicture.h"

#include <QImage>
#include <QPainter>
#include <QRect>
#include <memory>

namespace mapedit_test {

class TOffscreenMapPicture : public mapwerk::TMapPicture {
public:
  TOffscreenMapPicture() = default;
  TOffscreenMapPicture(const TOffscreenMapPicture&) = delete;
  TOffscreenMapPicture& operator=(const TOffscreenMapPicture&) = delete;
  ~TOffscreenMapPicture() override { ReleaseCanvas(); }

  void resize(int width, int height) { geometry_.setSize(QSize(width, height)); }

  QRect PictureGeometry() const override { return geometry_; }
  const QImage& Picture() const override { return picture_; }
  void SetPicture(const QImage& image) override {
    ReleaseCanvas();
    picture_ = image.convertToFormat(QImage::Format_RGB32);
  }
  // The canvas is made at the picture's size; what was shown before is kept.
  plat::Canvas& PictureCanvas() override {
    if (!canvas_) {
      if (picture_.isNull() || picture_.size() != geometry_.size()) {
        QImage fresh(qMax(1, geometry_.width()), qMax(1, geometry_.height()), QImage::Format_RGB32);
        fresh.fill(Qt::white);
        if (!picture_.isNull()) {
          QPainter p(&fresh);
          p.drawImage(0, 0, picture_);
        }
        picture_ = fresh;
      }
      canvas_ = std::make_unique<plat::Canvas>(&picture_);
    }
    return *canvas_;
  }
  void ReleaseCanvas() override { canvas_.reset(); }
  void SetCursorId(int id) override { cursorId_ = id; }
  int CursorId() const override { return cursorId_; }
  void RefreshPicture() override {}

private:
  QRect geometry_{0, 0, 640, 480};
  QImage picture_;
  std::unique_ptr<plat::Canvas> canvas_;
  int cursorId_ = 0;
};

} // namespace mapedit_test
