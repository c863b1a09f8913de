#include "Canvas.h"

#include <QImage>
#include <QList>
#include <QLine>
#include <QPolygon>
#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace plat;

namespace {

QImage White(int w, int h) {
  QImage im(w, h, QImage::Format_RGB32);
  im.fill(Qt::white);
  return im;
}

// The same lines drawn on a 200 x 150 raster with DrawLines and with
// DrawLine one by one, in the same pen and clip.
struct Drawn {
  QImage together, single;
};

Drawn Draw(const QList<QLine>& lines, const TPen& pen, const QRegion* clip) {
  Drawn d{White(200, 150), White(200, 150)};
  for (QImage* image : {&d.together, &d.single}) {
    Canvas c(image);
    c.SetPen(pen);
    if (clip) c.SelectClipRgn(*clip);
    c.MoveTo(7, 9);
    if (image == &d.together) {
      c.DrawLines(lines);
    } else {
      for (const QLine& l : lines) c.DrawLine(l.x1(), l.y1(), l.x2(), l.y2());
    }
    EXPECT_EQ(c.PenPos(), QPoint(7, 9));
  }
  return d;
}

} // namespace

// Short and long pieces in every direction (the dots and dashes of the
// map's patterned lines, and lines doubling back over them), flat, steep and
// diagonal, of no length, leaving the raster, under a clip region and
// without one, in every patterned pen (drawn together) and in pens that are
// drawn one by one (solid, wide, XOR, clear).
TEST(CanvasDrawLines, SetsThePixelsOfItsLinesDrawnOneByOne) {
  QRandomGenerator random(20261216);
  const QRegion clip(QPolygon({QPoint(20, 10), QPoint(180, 30), QPoint(150, 140), QPoint(10, 100)}));
  const int ranges[] = {1, 2, 5, 12, 60, 400};
  const int styles[] = {psDotPen, psDashPen, psDashDotPen, psDashDotDotPen, psSolidPen, psClearPen};
  int failures = 0;
  for (int t = 0; t < 4000 && failures < 5; ++t) {
    const int range = ranges[t % 6];
    QList<QLine> lines;
    const int n = 1 + random.bounded(40);
    QPoint p = t % 2 ? QPoint(random.bounded(200), random.bounded(150))
                     : QPoint(random.bounded(600) - 200, random.bounded(550) - 200);
    for (int i = 0; i < n; ++i) {
      QPoint q = p + QPoint(random.bounded(2 * range + 1) - range, random.bounded(2 * range + 1) - range);
      switch (random.bounded(6)) {
      case 0: q.setY(p.y()); break;
      case 1: q.setX(p.x()); break;
      case 2: q = p + QPoint(q.x() - p.x(), q.x() - p.x()); break; // a diagonal
      case 3: q = p; break;
      default: break;
      }
      lines.append(random.bounded(2) ? QLine(p, q) : QLine(q, p));
      p = random.bounded(3) ? q : q + QPoint(random.bounded(9) - 4, random.bounded(9) - 4);
    }
    TPen pen;
    pen.SetColor(RGB(10, 20, 200));
    pen.SetStyle(styles[(t / 6) % 6]);
    switch (t % 11) {
    case 7: pen.SetWidth(3); break;
    case 9: pen.SetMode(pmXor); break;
    default: break;
    }
    const Drawn d = Draw(lines, pen, t % 3 == 1 ? &clip : nullptr);
    if (d.together != d.single) {
      ++failures;
      ADD_FAILURE() << "batch " << t << " of " << lines.size() << " lines, style " << pen.Style() << ", width "
                    << pen.Width() << ", mode " << pen.Mode();
    }
  }
}
