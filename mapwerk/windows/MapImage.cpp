/*
 * Shows a bitmap in a widget and lets other code paint into that same bitmap through a canvas made
 * on demand. The canvas holds a pointer to picture_, so it has to be released before the bitmap is
 * replaced or destroyed. Painting the widget copies the bitmap to the screen, and mouse and resize
 * events go to the callbacks that are set.
 */
#include "MapImage.h"

#include <QMouseEvent>
#include <QPainter>

namespace mapwerk {

// Mouse tracking delivers moves without a pressed button. The opaque attribute stops Qt from
// erasing the background, so paintEvent has to cover the whole widget itself.
TMapImage::TMapImage(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

TMapImage::~TMapImage() { ReleaseCanvas(); }

// The canvas goes first because it paints on the old bitmap. A null image leaves picture_ null,
// and PictureCanvas then starts from a white one.
void TMapImage::SetPicture(const QImage& image) {
  ReleaseCanvas();
  picture_ = image.convertToFormat(QImage::Format_RGB32);
  update();
}

// An existing canvas is returned unchanged, even after a resize; the size is compared only when a
// new one is made. A 300x200 picture in a 400x300 widget is then copied to the top left of a white
// 400x300 bitmap, and a larger picture is cropped.
plat::Canvas& TMapImage::PictureCanvas() {
  if (!canvas_) {
    if (picture_.isNull() || picture_.size() != size()) {
      // At least one pixel each way, since a QImage with a zero side is null and cannot be painted
      // on.
      QImage fresh(qMax(1, width()), qMax(1, height()), QImage::Format_RGB32);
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

void TMapImage::ReleaseCanvas() { canvas_.reset(); }

// The id is kept as given, so CursorId returns it even when it has no cursor of its own and the
// arrow is shown.
void TMapImage::SetCursorId(int id) {
  cursorId_ = id;
  setCursor(CursorShapeForId(id));
}

void TMapImage::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().color(QPalette::Window));
  if (canvas_) {
    // Show what was drawn so far without ending the canvas's painting.
    p.drawImage(0, 0, picture_.copy());
  } else {
    p.drawImage(0, 0, picture_);
  }
}

// Buttons other than right and middle are reported as Left.
static TMouseButton buttonOf(const QMouseEvent* e) {
  if (e->button() == Qt::RightButton) return TMouseButton::Right;
  if (e->button() == Qt::MiddleButton) return TMouseButton::Middle;
  return TMouseButton::Left;
}

void TMapImage::mousePressEvent(QMouseEvent* e) {
  if (OnMouseDown) OnMouseDown(buttonOf(e), int(e->position().x()), int(e->position().y()));
}

void TMapImage::mouseMoveEvent(QMouseEvent* e) {
  if (OnMouseMove) OnMouseMove(int(e->position().x()), int(e->position().y()));
}

void TMapImage::mouseReleaseEvent(QMouseEvent* e) {
  if (OnMouseUp) OnMouseUp(buttonOf(e), int(e->position().x()), int(e->position().y()));
}

void TMapImage::mouseDoubleClickEvent(QMouseEvent* e) {
  // The platform's order: press, release, double click, press, release.
  if (OnDblClick) OnDblClick();
  // Qt sends the double click in place of the second press, so that press is reported here; its
  // release arrives through mouseReleaseEvent.
  if (OnMouseDown) OnMouseDown(buttonOf(e), int(e->position().x()), int(e->position().y()));
}

// The bitmap keeps its size here; PictureCanvas adapts it when it next makes a canvas.
void TMapImage::resizeEvent(QResizeEvent*) {
  if (OnResize) OnResize();
}

Qt::CursorShape CursorShapeForId(int id) {
  switch (id) {
  case -2: return Qt::ArrowCursor;
  case -3: return Qt::CrossCursor;
  case -4: return Qt::IBeamCursor;
  case -6: return Qt::SizeBDiagCursor;
  case -7: return Qt::SizeVerCursor;
  case -8: return Qt::SizeFDiagCursor;
  case -9: return Qt::SizeHorCursor;
  case -10: return Qt::UpArrowCursor;
  case -11: return Qt::WaitCursor;
  case -12: return Qt::DragMoveCursor;
  case -21: return Qt::PointingHandCursor;
  case -22: return Qt::SizeAllCursor;
  default: return Qt::ArrowCursor;
  }
}

} // namespace mapwerk
