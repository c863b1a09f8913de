#pragma once
// The map document's picture without a widget: a bitmap of a fixed size at
// the origin, a canvas on it, a cursor id and no screen to refresh.
#include "MapPicture.h"

#include <memory>

class OffscreenMapPicture : public mapwerk::TMapPicture {
public:
  OffscreenMapPicture(int width, int height);
  ~OffscreenMapPicture() override;

  QRect PictureGeometry() const override { return QRect(0, 0, width_, height_); }
  const QImage& Picture() const override { return picture_; }
  void SetPicture(const QImage& image) override;
  plat::Canvas& PictureCanvas() override;
  void ReleaseCanvas() override;
  void SetCursorId(int id) override { cursorId_ = id; }
  int CursorId() const override { return cursorId_; }
  void RefreshPicture() override {}

private:
  int width_, height_;
  QImage picture_;
  std::unique_ptr<plat::Canvas> canvas_;
  int cursorId_ = 0;
};
