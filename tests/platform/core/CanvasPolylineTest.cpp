#include "CanvasPolyline.h"

#include "Canvas.h"

#include <QImage>
#include <QLine>
#include <QList>
#include <QPixmap>
#include <QPolygon>
#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <vector>

using namespace plat;

namespace {

QImage White(int w, int h) {
  QImage im(w, h, QImage::Format_RGB32);
  im.fill(Qt::white);
  return im;
}

// A polyline drawn on a 200 x 150 raster with PolylineTo and with LineTo to
// each point, with the same pen and clip.
struct Drawn {
  QImage batched, single;
};

Drawn Draw(const std::vector<QPoint>& points, const TPen& pen, const QRegion* clip) {
  Drawn d{White(200, 150), White(200, 150)};
  for (QImage* image : {&d.batched, &d.single}) {
    Canvas c(image);
    c.SetPen(pen);
    if (clip) c.SelectClipRgn(*clip);
    c.MoveTo(points.front().x(), points.front().y());
    if (image == &d.batched) {
      PolylineTo(c, points.data() + 1, qsizetype(points.size()) - 1);
    } else {
      for (std::size_t i = 1; i < points.size(); ++i) c.LineTo(points[i].x(), points[i].y());
    }
    EXPECT_EQ(c.PenPos(), points.back());
  }
  return d;
}

// The same lines drawn with DrawLines and with DrawLine one by one.
Drawn DrawLinesOf(const QList<QLine>& lines, const TPen& pen, const QRegion* clip) {
  Drawn d{White(200, 150), White(200, 150)};
  for (QImage* image : {&d.batched, &d.single}) {
    Canvas c(image);
    c.SetPen(pen);
    if (clip) c.SelectClipRgn(*clip);
    c.MoveTo(7, 9);
    if (image == &d.batched) {
      c.DrawLines(lines);
    } else {
      for (const QLine& l : lines) c.DrawLine(l.x1(), l.y1(), l.x2(), l.y2());
    }
    EXPECT_EQ(c.PenPos(), QPoint(7, 9));
  }
  return d;
}

} // namespace

// Lines in every direction (a lone line is drawn from its lower end, a batch
// as given), steep and flat, diagonal, doubling back, repeated points, lines
// leaving the raster, under a clip region and without one, in solid pens
// (batched) and in pens that are not batched (dashed, wide, XOR).
TEST(CanvasPolyline, SetsThePixelsOfItsLineToCalls) {
  QRandomGenerator random(20261216);
  const QRegion clip(QPolygon({QPoint(20, 10), QPoint(180, 30), QPoint(150, 140), QPoint(10, 100)}));
  const int ranges[] = {3, 10, 60, 400, 3000};
  int failures = 0;
  for (int t = 0; t < 6000 && failures < 5; ++t) {
    const int range = ranges[t % 5];
    std::vector<QPoint> points;
    QPoint p = t % 2 ? QPoint(random.bounded(200), random.bounded(150))
                     : QPoint(random.bounded(800) - 300, random.bounded(750) - 300);
    points.push_back(p);
    const int n = 2 + random.bounded(16);
    for (int i = 1; i < n; ++i) {
      QPoint q = p + QPoint(random.bounded(2 * range + 1) - range, random.bounded(2 * range + 1) - range);
      switch (random.bounded(8)) {
      case 0: q.setY(p.y()); break;
      case 1: q.setX(p.x()); break;
      case 2: q = p + QPoint(q.x() - p.x(), q.x() - p.x()); break; // a diagonal
      case 3: q = p; break;
      case 4: q = points[std::size_t(random.bounded(int(points.size())))]; break;
      default: break;
      }
      points.push_back(q);
      p = q;
    }
    TPen pen;
    pen.SetColor(RGB(10, 20, 200));
    switch (t % 8) {
    case 5: pen.SetStyle(psDotPen); break;
    case 6: pen.SetWidth(3); break;
    case 7: pen.SetMode(pmXor); break;
    default: break;
    }
    const Drawn d = Draw(points, pen, t % 3 == 1 ? &clip : nullptr);
    if (d.batched != d.single) {
      ++failures;
      ADD_FAILURE() << "polyline " << t << " of " << points.size() << " points";
    }
  }
}

// A pen position already set is where the first line starts; a pen moved to
// the points only leaves the pen position at the last one.
TEST(CanvasPolyline, StartsAtThePenPositionAndEndsAtTheLastPoint) {
  QImage image = White(40, 30);
  Canvas c(&image);
  c.MoveTo(5, 5);
  const QPoint points[] = {QPoint(5, 5), QPoint(30, 5), QPoint(30, 20)};
  PolylineTo(c, points + 1, 2);
  EXPECT_EQ(c.PenPos(), QPoint(30, 20));
  EXPECT_EQ(image.pixel(5, 5) & 0xFFFFFFu, 0u);
  EXPECT_EQ(image.pixel(29, 5) & 0xFFFFFFu, 0u);
  EXPECT_EQ(image.pixel(30, 19) & 0xFFFFFFu, 0u);
  EXPECT_EQ(image.pixel(30, 20) & 0xFFFFFFu, 0xFFFFFFu); // the last pixel is left out
  PolylineTo(c, points, 0);
  EXPECT_EQ(c.PenPos(), QPoint(30, 20));
}


// Short and long pieces in every direction (the dots and dashes of the
// map's patterned lines, and lines doubling back over them), flat, steep and
// diagonal, of no length, leaving the raster, under a clip region, a clip
// rectangle and without one, in every patterned pen (drawn together) and in pens that are
// drawn one by one (solid, wide, XOR, clear).
TEST(CanvasDrawLines, SetsThePixelsOfItsLinesDrawnOneByOne) {
  QRandomGenerator random(20261216);
  const QRegion clip(QPolygon({QPoint(20, 10), QPoint(180, 30), QPoint(150, 140), QPoint(10, 100)}));
  const int ranges[] = {1, 2, 5, 12, 60, 400};
  const QRegion frame(QRect(15, 12, 150, 110)); // a frame as the map's grid is clipped to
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
    const Drawn d = DrawLinesOf(lines, pen, t % 3 == 1 ? &clip : (t % 6 == 2 ? &frame : nullptr));
    if (d.batched != d.single) {
      ++failures;
      ADD_FAILURE() << "batch " << t << " of " << lines.size() << " lines, style " << pen.Style() << ", width "
                    << pen.Width() << ", mode " << pen.Mode();
    }
  }
}
