#include "model/PatternMotifs.h"

#include <QPainter>
#include <QPolygonF>
#include <cmath>
#include <vector>

namespace patterns::motifs {

namespace {

constexpr int N = kTile;
constexpr double kPi = 3.14159265358979323846;

// Sets the brush for a shape that is filled or open.
struct BrushFor {
  QPainter& p;
  BrushFor(QPainter& painter, bool filled) : p(painter) { p.setBrush(filled ? QBrush(Qt::black) : QBrush(Qt::NoBrush)); }
  ~BrushFor() { p.setBrush(Qt::NoBrush); }
};

void Polygon(QPainter& p, const QPolygonF& shape, bool filled) {
  BrushFor b(p, filled);
  p.drawPolygon(shape);
}

int Modulo(int v, int m) { return ((v % m) + m) % m; }

// A line across the tile through the points of `y(x)`, at its place and one
// tile above and below.
template <typename F> void AcrossLine(QPainter& p, double y0, F y) {
  for (int wrap = -N; wrap <= N; wrap += N) {
    QPolygonF line;
    for (int x = -2; x <= N + 2; ++x) line << QPointF(x, y0 + wrap + y(x));
    p.drawPolyline(line);
  }
}

template <typename F> void DownLine(QPainter& p, double x0, F x) {
  for (int wrap = -N; wrap <= N; wrap += N) {
    QPolygonF line;
    for (int y = -2; y <= N + 2; ++y) line << QPointF(x0 + wrap + x(y), y);
    p.drawPolyline(line);
  }
}

} // namespace

void Wrapped(QPainter& p, double x, double y, const Element& e) {
  for (int dx = -N; dx <= N; dx += N)
    for (int dy = -N; dy <= N; dy += N) e(p, x + dx, y + dy);
}

void Grid(QPainter& p, int stepX, int stepY, bool staggered, double x0, double y0, const Element& e) {
  if (stepX <= 0 || stepY <= 0) return;
  for (int row = 0; row * stepY < N; ++row) {
    const double shift = staggered && row % 2 ? stepX / 2.0 : 0.0;
    for (int col = 0; col * stepX < N; ++col) {
      const double x = std::fmod(x0 + shift + col * stepX, double(N));
      const double y = std::fmod(y0 + row * stepY, double(N));
      Wrapped(p, x, y, e);
    }
  }
}

void At(QPainter& p, std::initializer_list<QPointF> points, const Element& e) {
  for (const QPointF& q : points) Wrapped(p, q.x(), q.y(), e);
}

void Strewn(QPainter& p, int count, unsigned seed, const Element& e) {
  // A fixed sequence of numbers; a place too near one taken already is
  // passed over, so that the copies spread evenly.
  unsigned state = seed * 2654435761u + 12345u;
  auto next = [&state] {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) % unsigned(N * 8);
  };
  const double spacing = 0.7 * std::sqrt(double(N * N) / std::max(1, count));
  std::vector<QPointF> taken;
  for (int tries = 0; int(taken.size()) < count && tries < count * 200; ++tries) {
    const QPointF q(next() / 8.0, next() / 8.0);
    bool free = true;
    for (const QPointF& t : taken) {
      double dx = std::abs(q.x() - t.x()), dy = std::abs(q.y() - t.y());
      dx = std::min(dx, N - dx);
      dy = std::min(dy, N - dy);
      if (dx * dx + dy * dy < spacing * spacing) free = false;
    }
    if (free) taken.push_back(q);
  }
  for (const QPointF& q : taken) Wrapped(p, std::round(q.x()), std::round(q.y()), e);
}

void HLines(QPainter& p, int step, int offset) {
  if (step <= 0) return;
  for (int y = Modulo(offset, step); y < N; y += step) p.drawLine(QPointF(-1, y), QPointF(N, y));
}

void VLines(QPainter& p, int step, int offset) {
  if (step <= 0) return;
  for (int x = Modulo(offset, step); x < N; x += step) p.drawLine(QPointF(x, -1), QPointF(x, N));
}

void Rising(QPainter& p, int step, int offset) {
  if (step <= 0) return;
  for (int k = -2 * N + Modulo(offset, step); k <= N; k += step) p.drawLine(QPointF(k, N), QPointF(k + N, 0));
}

void Falling(QPainter& p, int step, int offset) {
  if (step <= 0) return;
  for (int k = -2 * N + Modulo(offset, step); k <= N; k += step) p.drawLine(QPointF(k, 0), QPointF(k + N, N));
}

void Waves(QPainter& p, int step, double amplitude, int period, int offset) {
  if (step <= 0 || period <= 0) return;
  for (int y = Modulo(offset, step); y < N; y += step)
    AcrossLine(p, y, [&](int x) { return std::round(amplitude * std::sin(2 * kPi * x / period)); });
}

void VWaves(QPainter& p, int step, double amplitude, int period, int offset) {
  if (step <= 0 || period <= 0) return;
  for (int x = Modulo(offset, step); x < N; x += step)
    DownLine(p, x, [&](int y) { return std::round(amplitude * std::sin(2 * kPi * y / period)); });
}

void Zigzags(QPainter& p, int step, double amplitude, int period, int offset) {
  if (step <= 0 || period <= 0) return;
  for (int y = Modulo(offset, step); y < N; y += step)
    AcrossLine(p, y, [&](int x) {
      const double t = double(Modulo(x, period)) / period;  // 0..1 along one tooth
      return std::round(amplitude * (t < 0.5 ? 4 * t - 1 : 3 - 4 * t));
    });
}

namespace {

// Lines of dashes `step` apart, across the tile or (`down`) down it.
void DashedLines(QPainter& p, int step, int dash, int period, bool staggered, int offset, bool down) {
  if (step <= 0 || period <= 0) return;
  int line = 0;
  for (int across = Modulo(offset, step); across < N; across += step, ++line) {
    const int shift = staggered && line % 2 ? period / 2 : 0;
    for (int along = shift; along < N; along += period) {
      if (down)
        Wrapped(p, across, along, Tick(dash));
      else
        Wrapped(p, along, across, Dash(dash));
    }
  }
}

} // namespace

void DashedRows(QPainter& p, int step, int dash, int period, bool staggered, int offset) {
  DashedLines(p, step, dash, period, staggered, offset, false);
}

void DashedColumns(QPainter& p, int step, int dash, int period, bool staggered, int offset) {
  DashedLines(p, step, dash, period, staggered, offset, true);
}

void Bricks(QPainter& p, int rowHeight, int brickWidth, int slant, int offset) {
  if (rowHeight <= 0 || brickWidth <= 0) return;
  HLines(p, rowHeight, offset);
  int row = 0;
  for (int y = Modulo(offset, rowHeight); y < N; y += rowHeight, ++row) {
    for (int x = row % 2 ? brickWidth / 2 : 0; x < N; x += brickWidth)
      Wrapped(p, x, y, [rowHeight, slant](QPainter& q, double a, double b) {
        q.drawLine(QPointF(a, b + rowHeight), QPointF(a + slant, b));
      });
  }
}

void Bands(QPainter& p, int step, int height, int offset) {
  if (step <= 0) return;
  for (int y = Modulo(offset, step); y < N; y += step) {
    p.fillRect(QRectF(0, y, N, height), Qt::black);
    if (y + height > N) p.fillRect(QRectF(0, y - N, N, height), Qt::black);
  }
}

void VBands(QPainter& p, int step, int width, int offset) {
  if (step <= 0) return;
  for (int x = Modulo(offset, step); x < N; x += step) {
    p.fillRect(QRectF(x, 0, width, N), Qt::black);
    if (x + width > N) p.fillRect(QRectF(x - N, 0, width, N), Qt::black);
  }
}

void Solid(QPainter& p) { p.fillRect(QRect(0, 0, N, N), Qt::black); }

// ---- elements ----------------------------------------------------------------

Element Dot(double size) {
  return [size](QPainter& p, double x, double y) { p.fillRect(QRectF(x, y, size, size), Qt::black); };
}

Element Disc(double r) { return Oval(r, r, true); }

Element Ring(double r) { return Oval(r, r, false); }

Element Oval(double rx, double ry, bool filled) {
  return [rx, ry, filled](QPainter& p, double x, double y) {
    BrushFor b(p, filled);
    p.drawEllipse(QPointF(x, y), rx, ry);
  };
}

Element Plus(double h) {
  return [h](QPainter& p, double x, double y) {
    p.drawLine(QPointF(x - h, y), QPointF(x + h, y));
    p.drawLine(QPointF(x, y - h), QPointF(x, y + h));
  };
}

Element Cross(double h) {
  return [h](QPainter& p, double x, double y) {
    p.drawLine(QPointF(x - h, y - h), QPointF(x + h, y + h));
    p.drawLine(QPointF(x - h, y + h), QPointF(x + h, y - h));
  };
}

Element Star(double h) { return Both(Plus(h), Cross(h * 0.7)); }

Element Tick(double length) {
  return [length](QPainter& p, double x, double y) { p.drawLine(QPointF(x, y), QPointF(x, y + length - 1)); };
}

Element Dash(double length) {
  return [length](QPainter& p, double x, double y) { p.drawLine(QPointF(x, y), QPointF(x + length - 1, y)); };
}

Element Slash(double h) {
  return [h](QPainter& p, double x, double y) { p.drawLine(QPointF(x - h, y + h), QPointF(x + h, y - h)); };
}

Element Backslash(double h) {
  return [h](QPainter& p, double x, double y) { p.drawLine(QPointF(x - h, y - h), QPointF(x + h, y + h)); };
}

Element Vee(double h) {
  return [h](QPainter& p, double x, double y) {
    p.drawPolyline(QPolygonF({QPointF(x - h, y - h), QPointF(x, y + h), QPointF(x + h, y - h)}));
  };
}

Element Caret(double h) {
  return [h](QPainter& p, double x, double y) {
    p.drawPolyline(QPolygonF({QPointF(x - h, y + h), QPointF(x, y - h), QPointF(x + h, y + h)}));
  };
}

Element Triangle(double h, bool filled) {
  return [h, filled](QPainter& p, double x, double y) {
    Polygon(p, QPolygonF({QPointF(x - h, y + h), QPointF(x, y - h), QPointF(x + h, y + h)}), filled);
  };
}

Element DownTriangle(double h, bool filled) {
  return [h, filled](QPainter& p, double x, double y) {
    Polygon(p, QPolygonF({QPointF(x - h, y - h), QPointF(x + h, y - h), QPointF(x, y + h)}), filled);
  };
}

Element Square(double h, bool filled) { return Box(2 * h, 2 * h, filled); }

Element Diamond(double h, bool filled) {
  return [h, filled](QPainter& p, double x, double y) {
    Polygon(p, QPolygonF({QPointF(x, y - h), QPointF(x + h, y), QPointF(x, y + h), QPointF(x - h, y)}), filled);
  };
}

Element Box(double w, double h, bool filled) {
  return [w, h, filled](QPainter& p, double x, double y) {
    BrushFor b(p, filled);
    p.drawRect(QRectF(x - w / 2, y - h / 2, w, h));
  };
}

Element Tuft(double h) {
  return [h](QPainter& p, double x, double y) {
    p.drawLine(QPointF(x, y), QPointF(x, y - h));
    p.drawLine(QPointF(x, y), QPointF(x - 0.65 * h, y - 0.8 * h));
    p.drawLine(QPointF(x, y), QPointF(x + 0.65 * h, y - 0.8 * h));
  };
}

Element Shell(double r) {
  return [r](QPainter& p, double x, double y) { p.drawArc(QRectF(x - r, y - r, 2 * r, 2 * r), 180 * 16, 180 * 16); };
}

Element Cup(double h) {
  return [h](QPainter& p, double x, double y) {
    p.drawPolyline(QPolygonF({QPointF(x - h, y - h), QPointF(x - h, y + h), QPointF(x + h, y + h), QPointF(x + h, y - h)}));
  };
}

Element Cap(double h) {
  return [h](QPainter& p, double x, double y) {
    p.drawPolyline(QPolygonF({QPointF(x - h, y + h), QPointF(x - h, y - h), QPointF(x + h, y - h), QPointF(x + h, y + h)}));
  };
}

Element Path(std::initializer_list<QPointF> points, bool closed, bool filled) {
  const std::vector<QPointF> offsets(points);
  return [offsets, closed, filled](QPainter& p, double x, double y) {
    QPolygonF shape;
    for (const QPointF& o : offsets) shape << QPointF(x + o.x(), y + o.y());
    if (closed || filled)
      Polygon(p, shape, filled);
    else
      p.drawPolyline(shape);
  };
}

Element Both(Element a, Element b) {
  return [a = std::move(a), b = std::move(b)](QPainter& p, double x, double y) {
    a(p, x, y);
    b(p, x, y);
  };
}

Element Moved(Element e, double dx, double dy) {
  return [e = std::move(e), dx, dy](QPainter& p, double x, double y) { e(p, x + dx, y + dy); };
}

} // namespace patterns::motifs
