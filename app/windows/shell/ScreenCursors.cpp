#include "ScreenCursors.h"

#include <QBitmap>
#include <QMap>
#include <QPainter>
#include <QPainterPath>
#include <functional>

namespace shell {

namespace {
QMap<int, QCursor>& Registry() {
  static QMap<int, QCursor> cursors;
  return cursors;
}

// Draws a cursor shape in black on a 32 x 32 bitmap; the mask is the shape
// widened by one pixel, so the cursor shows on dark and light ground.
QCursor FromShape(const std::function<void(QPainter&)>& draw, int hotX, int hotY) {
  QBitmap shape(32, 32);
  shape.fill(Qt::color0);
  {
    QPainter p(&shape);
    p.setPen(QPen(Qt::color1, 1));
    p.setBrush(Qt::NoBrush);
    draw(p);
  }
  QBitmap mask(32, 32);
  mask.fill(Qt::color0);
  {
    QPainter p(&mask);
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy) p.drawPixmap(dx, dy, shape);
  }
  return QCursor(shape, mask, hotX, hotY);
}
} // namespace

void SetScreenCursor(int number, const QCursor& cursor) { Registry().insert(number, cursor); }
QCursor ScreenCursor(int number) { return Registry().value(number, QCursor(Qt::ArrowCursor)); }
bool HasScreenCursor(int number) { return Registry().contains(number); }

QCursor MakeCursor(const QString& name) {
  if (name == QLatin1String("FILL")) // a tipped paint can pouring at its lower left
    return FromShape(
        [](QPainter& p) {
          p.drawPolygon(QPolygon({{10, 8}, {22, 4}, {28, 16}, {16, 20}}));
          p.drawLine(16, 20, 10, 8);
          p.drawLine(10, 8, 3, 22);
          p.drawLine(3, 22, 3, 28);
          p.drawLine(2, 28, 4, 28);
        },
        3, 28);
  if (name == QLatin1String("PLUS"))
    return FromShape(
        [](QPainter& p) {
          p.drawLine(15, 4, 15, 26);
          p.drawLine(4, 15, 26, 15);
        },
        15, 15);
  if (name == QLatin1String("DRAW")) // a pencil with its point at the lower left
    return FromShape(
        [](QPainter& p) {
          p.drawPolygon(QPolygon({{1, 30}, {4, 22}, {24, 2}, {29, 7}, {9, 27}}));
          p.drawLine(4, 22, 9, 27);
          p.drawLine(21, 5, 26, 10);
        },
        1, 30);
  if (name == QLatin1String("ERASE")) // a block eraser
    return FromShape(
        [](QPainter& p) {
          p.drawRect(4, 12, 20, 12);
          p.drawLine(10, 12, 10, 24);
        },
        4, 24);
  return QCursor(Qt::ArrowCursor);
}

void RegisterScreenCursors() {
  SetScreenCursor(crFill, MakeCursor(QStringLiteral("FILL")));
  SetScreenCursor(crPlus, MakeCursor(QStringLiteral("PLUS")));
  SetScreenCursor(crDraw, MakeCursor(QStringLiteral("DRAW")));
  SetScreenCursor(crErase, MakeCursor(QStringLiteral("ERASE")));
}

} // namespace shell
