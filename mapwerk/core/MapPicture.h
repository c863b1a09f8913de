#pragma once
// What the map document needs of the picture it draws into and edits on: the
// shown bitmap, a canvas on it, the cursor and a repaint. The map window's
// picture control provides it; the document never sees a widget.
#include "Canvas.h"

#include <QImage>
#include <QRect>

namespace mapwerk {

enum class TMouseButton { Left, Right, Middle };

class TMapPicture {
public:
  virtual ~TMapPicture() = default;

  // Where the picture lies in its parent and its size.
  virtual QRect PictureGeometry() const = 0;
  // The bitmap shown. Setting it takes a copy and repaints.
  virtual const QImage& Picture() const = 0;
  virtual void SetPicture(const QImage& image) = 0;
  // A canvas on the shown bitmap, made on first use at the picture's size and
  // kept until the picture is replaced. Drawing on it shows at the next paint.
  virtual plat::Canvas& PictureCanvas() = 0;
  // Ends the canvas's painting so the bitmap can be copied or replaced.
  virtual void ReleaseCanvas() = 0;
  // A cursor id as the class library numbers them (0 default, -3 cross ...).
  virtual void SetCursorId(int id) = 0;
  virtual int CursorId() const = 0;
  // Asks for the picture to be shown again (what the canvas drew included).
  virtual void RefreshPicture() = 0;

  int PictureWidth() const { return PictureGeometry().width(); }
  int PictureHeight() const { return PictureGeometry().height(); }
};

} // namespace mapwerk
