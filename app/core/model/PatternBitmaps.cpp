#include "model/PatternBitmaps.h"

#include "model/DatabaseSchema.h"
#include "model/PatternMotifs.h"
#include "model/ShippedLibraryCatalogue.h"
#include "libraries/LibraryFile.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QSaveFile>
#include <QSet>
#include <functional>
#include <stdexcept>

namespace patterns {

namespace {

constexpr int N = kPatternSize;
static_assert(N == motifs::kTile, "the motifs draw tiles of the pattern size");

// Colours are 0x00BBGGRR.
constexpr int kBlack = 0x000000;
constexpr int kWhite = 0xFFFFFF;
using catalogue::Bgr;
using motifs::Wrapped;

void Dot(QPainter& p, double x, double y) { p.fillRect(QRectF(x, y, 2, 2), Qt::black); }
void Dash(QPainter& p, double x, double y, double len) { p.drawLine(QPointF(x, y), QPointF(x + len - 1, y)); }
void Circle(QPainter& p, double x, double y, double r) { p.drawEllipse(QPointF(x, y), r, r); }

// Scatter positions on a staggered grid.
template <typename F> void Staggered(int stepX, int stepY, F f) {
  int row = 0;
  for (int y = 0; y < N; y += stepY, ++row)
    for (int x = (row % 2) * stepX / 2; x < N; x += stepX)
      f(x, y);
}

void Gravel(QPainter& p) {
  Staggered(20, 10, [&](int x, int y) { Wrapped(p, x + 5, y + 5, [](QPainter& q, double a, double b) { Circle(q, a, b, 3.5); }); });
}
void SandyGravel(QPainter& p) {
  Staggered(20, 20, [&](int x, int y) { Wrapped(p, x + 5, y + 5, [](QPainter& q, double a, double b) { Circle(q, a, b, 4); }); });
  Staggered(10, 10, [&](int x, int y) { Wrapped(p, x + 8, y + 14, Dot); });
}
void Sand(QPainter& p) {
  Staggered(8, 5, [&](int x, int y) { Wrapped(p, x + 1, y + 1, Dot); });
}
void SiltySand(QPainter& p) {
  Staggered(10, 10, [&](int x, int y) { Wrapped(p, x + 1, y + 2, Dot); });
  Staggered(20, 10, [&](int x, int y) { Wrapped(p, x + 6, y + 7, [](QPainter& q, double a, double b) { Dash(q, a, b, 6); }); });
}
void Silt(QPainter& p) {
  Staggered(10, 8, [&](int x, int y) {
    Wrapped(p, x + 1, y + 3, [](QPainter& q, double a, double b) {
      q.drawLine(QPointF(a, b), QPointF(a, b + 3));
      Dot(q, a + 4, b + 1);
    });
  });
}
void Clay(QPainter& p) {
  Staggered(16, 5, [&](int x, int y) { Wrapped(p, x + 1, y + 2, [](QPainter& q, double a, double b) { Dash(q, a, b, 10); }); });
}
void SandyClay(QPainter& p) {
  Staggered(20, 10, [&](int x, int y) { Wrapped(p, x + 1, y + 2, [](QPainter& q, double a, double b) { Dash(q, a, b, 12); }); });
  Staggered(10, 10, [&](int x, int y) { Wrapped(p, x + 3, y + 7, Dot); });
}
void Peat(QPainter& p) {
  for (int y = 9; y < N; y += 20) Dash(p, 0, y, N);
  Staggered(20, 20, [&](int x, int y) {
    Wrapped(p, x + 10, y + 8, [](QPainter& q, double a, double b) {
      q.drawLine(QPointF(a, b), QPointF(a, b - 6));
      q.drawLine(QPointF(a, b), QPointF(a - 4, b - 5));
      q.drawLine(QPointF(a, b), QPointF(a + 4, b - 5));
    });
  });
}
void Fill(QPainter& p) {
  // Mixed debris: small squares, triangles and slashes.
  const struct { int x, y, kind; } items[] = {{3, 4, 0}, {22, 8, 1}, {12, 18, 2}, {31, 22, 0},
                                              {5, 29, 1}, {20, 33, 2}, {33, 2, 2}, {14, 3, 0}};
  for (const auto& it : items) {
    Wrapped(p, it.x, it.y, [&](QPainter& q, double a, double b) {
      if (it.kind == 0) {
        q.drawRect(QRectF(a, b, 4, 4));
      } else if (it.kind == 1) {
        QPolygonF tri;
        tri << QPointF(a, b + 5) << QPointF(a + 3, b) << QPointF(a + 6, b + 5);
        q.drawPolygon(tri);
      } else {
        q.drawLine(QPointF(a, b + 5), QPointF(a + 5, b));
      }
    });
  }
}
void Limestone(QPainter& p) {
  for (int row = 0; row < 4; ++row) {
    const int y = row * 10;
    Dash(p, 0, y, N);
    const int off = (row % 2) * 10;
    for (int x = off; x < N; x += 20) p.drawLine(QPointF(x, y), QPointF(x, y + 9));
  }
}
void Sandstone(QPainter& p) {
  for (int y = 0; y < N; y += 10) Dash(p, 0, y, N);
  Staggered(8, 5, [&](int x, int y) {
    if (y % 10 != 0) Wrapped(p, x + 2, y + 1, Dot);
  });
}
void Shale(QPainter& p) {
  for (int y = 2; y < N; y += 5) {
    const int off = (y / 5) % 2 ? 0 : 7;
    for (int x = off; x < N + 14; x += 14) Wrapped(p, x, y, [](QPainter& q, double a, double b) { Dash(q, a, b, 10); });
  }
}
void Granite(QPainter& p) {
  Staggered(14, 10, [&](int x, int y) {
    Wrapped(p, x + 4, y + 5, [](QPainter& q, double a, double b) {
      q.drawLine(QPointF(a - 3, b), QPointF(a + 3, b));
      q.drawLine(QPointF(a, b - 3), QPointF(a, b + 3));
    });
  });
}
void Dolomite(QPainter& p) {
  for (int row = 0; row < 4; ++row) {
    const int y = row * 10;
    Dash(p, 0, y, N);
    const int off = (row % 2) * 10;
    for (int x = off; x < N; x += 20)
      Wrapped(p, x, y, [](QPainter& q, double a, double b) { q.drawLine(QPointF(a, b + 9), QPointF(a + 5, b)); });
  }
}
void Coal(QPainter& p) {
  p.fillRect(QRect(0, 0, N, N), Qt::black);
  p.setPen(Qt::white);
  for (int y = 4; y < N; y += 10) Dash(p, 0, y, N);
  p.setPen(Qt::black);
}
void Bentonite(QPainter& p) {
  for (int k = -N; k < N; k += 5) p.drawLine(QPointF(k, N), QPointF(k + N, 0));
}
void Grout(QPainter& p) {
  Staggered(13, 10, [&](int x, int y) {
    Wrapped(p, x + 2, y + 2, [](QPainter& q, double a, double b) {
      QPolygonF tri;
      tri << QPointF(a, b + 5) << QPointF(a + 3, b) << QPointF(a + 6, b + 5);
      q.setBrush(Qt::black);
      q.drawPolygon(tri);
      q.setBrush(Qt::NoBrush);
    });
  });
}
void Boulders(QPainter& p) {
  Wrapped(p, 10, 10, [](QPainter& q, double a, double b) { q.drawEllipse(QPointF(a, b), 8, 6); });
  Wrapped(p, 30, 30, [](QPainter& q, double a, double b) { q.drawEllipse(QPointF(a, b), 7, 8); });
  Wrapped(p, 30, 8, [](QPainter& q, double a, double b) { Circle(q, a, b, 3); });
  Wrapped(p, 8, 30, [](QPainter& q, double a, double b) { Circle(q, a, b, 3); });
}

using Painter = void (*)(QPainter&);
const Painter kPainters[kSymbolCount] = {Gravel,  SandyGravel, Sand,  SiltySand, Silt,     Clay,
                                         SandyClay, Peat,      Fill,  Limestone, Sandstone, Shale,
                                         Granite, Dolomite,    Coal,  Bentonite, Grout,    Boulders};

// ---- the rock-type library ------------------------------------------------
void Chalk(QPainter& p) {
  Limestone(p);
  Staggered(20, 10, [&](int x, int y) { Wrapped(p, x + 5, y + 5, Dot); });
}
void Marl(QPainter& p) {
  Limestone(p);
  for (int y = 5; y < N; y += 10) {
    Dash(p, 3, y, 5);
    Dash(p, 23, y, 5);
  }
}
void Siltstone(QPainter& p) {
  for (int y = 0; y < N; y += 10) Dash(p, 0, y, N);
  Staggered(10, 5, [&](int x, int y) {
    if (y % 10 != 0) Wrapped(p, x + 2, y + 2, [](QPainter& q, double a, double b) { Dash(q, a, b, 4); });
  });
}
void Claystone(QPainter& p) {
  for (int y = 0; y < N; y += 10) Dash(p, 0, y, N);
  for (int y = 5; y < N; y += 10) {
    Dash(p, 0, y, 14);
    Dash(p, 20, y, 14);
  }
}
void Conglomerate(QPainter& p) {
  Staggered(20, 13, [&](int x, int y) { Wrapped(p, x + 6, y + 6, [](QPainter& q, double a, double b) { q.drawEllipse(QPointF(a, b), 5, 4); }); });
  Staggered(10, 13, [&](int x, int y) { Wrapped(p, x + 2, y + 11, Dot); });
}
void Breccia(QPainter& p) {
  Staggered(20, 13, [&](int x, int y) {
    Wrapped(p, x + 3, y + 2, [](QPainter& q, double a, double b) {
      QPolygonF tri;
      tri << QPointF(a, b + 8) << QPointF(a + 5, b) << QPointF(a + 10, b + 8);
      q.drawPolygon(tri);
    });
  });
}
void Basalt(QPainter& p) {
  Staggered(14, 10, [&](int x, int y) {
    Wrapped(p, x + 4, y + 3, [](QPainter& q, double a, double b) {
      q.drawLine(QPointF(a - 3, b), QPointF(a, b + 5));
      q.drawLine(QPointF(a, b + 5), QPointF(a + 3, b));
    });
  });
}
void Gneiss(QPainter& p) {
  for (int y = 4; y < N; y += 10) {
    QPainterPath path(QPointF(0, y));
    for (int x = 0; x < N; x += 20) path.cubicTo(QPointF(x + 5, y - 4), QPointF(x + 15, y + 4), QPointF(x + 20, y));
    p.drawPath(path);
  }
  Staggered(14, 10, [&](int x, int y) { Wrapped(p, x + 4, y + 8, Dot); });
}
void Schist(QPainter& p) {
  for (int y = 3; y < N; y += 6)
    for (int x = (y / 6) % 2 * 5; x < N; x += 10) p.drawLine(QPointF(x, y + 2), QPointF(x + 8, y - 1));
}
void Quartzite(QPainter& p) {
  Staggered(12, 10, [&](int x, int y) { Wrapped(p, x + 3, y + 3, [](QPainter& q, double a, double b) { q.drawRect(QRectF(a, b, 4, 4)); }); });
}
void Chert(QPainter& p) {
  Limestone(p);
  Staggered(20, 10, [&](int x, int y) {
    Wrapped(p, x + 4, y + 3, [](QPainter& q, double a, double b) {
      QPolygonF tri;
      tri << QPointF(a, b + 4) << QPointF(a + 2, b) << QPointF(a + 4, b + 4);
      q.setBrush(Qt::black);
      q.drawPolygon(tri);
      q.setBrush(Qt::NoBrush);
    });
  });
}
void Salt(QPainter& p) {
  for (int y = 0; y < N; y += 10) Dash(p, 0, y, N);
  for (int x = 0; x < N; x += 10) p.drawLine(QPointF(x, 0), QPointF(x, N - 1));
}
void Gypsum(QPainter& p) {
  Staggered(14, 10, [&](int x, int y) {
    Wrapped(p, x + 4, y + 4, [](QPainter& q, double a, double b) {
      q.drawLine(QPointF(a - 3, b - 3), QPointF(a + 3, b + 3));
      q.drawLine(QPointF(a - 3, b + 3), QPointF(a + 3, b - 3));
    });
  });
}
void Tuff(QPainter& p) {
  Staggered(14, 10, [&](int x, int y) {
    Wrapped(p, x + 4, y + 3, [](QPainter& q, double a, double b) {
      q.drawLine(QPointF(a - 3, b + 5), QPointF(a, b));
      q.drawLine(QPointF(a, b), QPointF(a + 3, b + 5));
    });
  });
  Staggered(10, 10, [&](int x, int y) { Wrapped(p, x + 8, y + 8, Dot); });
}
void Diorite(QPainter& p) {
  Granite(p);
  Staggered(14, 10, [&](int x, int y) { Wrapped(p, x + 11, y + 1, Dot); });
}
void Slate(QPainter& p) {
  for (int y = 2; y < N; y += 4) Dash(p, 0, y, N);
}
void Marble(QPainter& p) {
  Limestone(p);
  for (int k = -N; k < N; k += 20) p.drawLine(QPointF(k, N), QPointF(k + N, 0));
}
void Ironstone(QPainter& p) {
  Staggered(10, 10, [&](int x, int y) { Wrapped(p, x + 4, y + 4, [](QPainter& q, double a, double b) {
    q.setBrush(Qt::black);
    Circle(q, a, b, 2);
    q.setBrush(Qt::NoBrush);
  }); });
}

const Painter kRockPainters[kSymbolCount] = {Chalk,  Marl,    Siltstone, Claystone, Conglomerate, Breccia,
                                             Basalt, Gneiss,  Schist,    Quartzite, Chert,        Salt,
                                             Gypsum, Tuff,    Diorite,   Slate,     Marble,       Ironstone};

QImage WhiteImage(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(Qt::white);
  return img;
}

// Black-and-white: every pixel that is not white becomes black.
void Threshold(QImage& img) {
  for (int y = 0; y < img.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < img.width(); ++x)
      line[x] = (line[x] & 0xFFFFFF) == 0xFFFFFF ? 0xFFFFFFFF : 0xFF000000;
  }
}

// The files of a folder, their names in lower case: the shipped files are
// written only where no file of that name exists in any letter case.
class FolderNames {
public:
  explicit FolderNames(const QDir& dir) : dir_(dir) {
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) names_.insert(name.toLower());
  }
  bool Has(const QString& name) const { return names_.contains(name.toLower()); }
  QString Path(const QString& name) const { return dir_.filePath(name); }
  void Add(const QString& name) { names_.insert(name.toLower()); }

private:
  QDir dir_;
  QSet<QString> names_;
};

void WriteIfMissing(const QImage& img, const QString& name, FolderNames& folder, QStringList& written) {
  if (folder.Has(name) || !img.save(folder.Path(name), "BMP")) return;
  folder.Add(name);
  written << folder.Path(name);
}

void WriteIfMissing(const QByteArray& bytes, const QString& name, FolderNames& folder, QStringList& written) {
  if (folder.Has(name)) return;
  QSaveFile out(folder.Path(name));
  if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) return;
  folder.Add(name);
  written << folder.Path(name);
}

// Text for a line of rich text: the characters that mean something to the
// format escaped, and those outside ASCII as their code.
QString RtfText(const QString& text) {
  QString out;
  for (const QChar c : text) {
    if (c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}')) {
      out += QLatin1Char('\\');
      out += c;
    } else if (c.unicode() > 127) {
      out += QStringLiteral("\\u%1?").arg(qint16(c.unicode()));
    } else {
      out += c;
    }
  }
  return out;
}

} // namespace

const std::vector<ShippedSymbol>& ShippedSymbols() {
  static const std::vector<ShippedSymbol> symbols = {
      {1, "Gravel", "GW/GP: gravel, well or poorly graded", kBlack, Bgr(255, 220, 150)},
      {2, "Sandy Gravel", "GW-SW: sandy gravel", kBlack, Bgr(255, 230, 170)},
      {3, "Sand", "SW/SP: sand, fine to coarse", kBlack, Bgr(255, 255, 160)},
      {4, "Silty Sand", "SM: silty sand", kBlack, Bgr(240, 240, 170)},
      {5, "Silt", "ML: silt, low plasticity", kBlack, Bgr(210, 230, 180)},
      {6, "Clay", "CL/CH: clay, low to high plasticity", kBlack, Bgr(180, 210, 140)},
      {7, "Sandy Clay", "CL: sandy clay", kBlack, Bgr(200, 220, 150)},
      {8, "Peat", "PT: peat and organic soil", kBlack, Bgr(190, 150, 110)},
      {9, "Fill", "Fill: made ground, mixed debris", kBlack, Bgr(220, 220, 220)},
      {10, "Limestone", "Limestone", kBlack, Bgr(170, 220, 255)},
      {11, "Sandstone", "Sandstone", kBlack, Bgr(255, 200, 130)},
      {12, "Shale", "Shale", kBlack, Bgr(170, 170, 170)},
      {13, "Granite", "Granite", Bgr(150, 0, 0), Bgr(255, 190, 190)},
      {14, "Dolomite", "Dolomite", kBlack, Bgr(190, 230, 255)},
      {15, "Coal", "Coal", kBlack, kWhite},
      {16, "Bentonite", "Bentonite seal", kBlack, Bgr(200, 170, 120)},
      {17, "Grout", "Cement grout", kBlack, Bgr(230, 230, 230)},
      {18, "Cobbles and Boulders", "Cobbles and boulders", kBlack, Bgr(230, 210, 170)},
  };
  return symbols;
}

const std::vector<ShippedSymbol>& RockSymbols() {
  static const std::vector<ShippedSymbol> symbols = {
      {1, "Chalk", "Chalk", kBlack, Bgr(250, 250, 235)},
      {2, "Marl", "Marl: calcareous clay", kBlack, Bgr(215, 230, 200)},
      {3, "Siltstone", "Siltstone", kBlack, Bgr(220, 225, 190)},
      {4, "Claystone", "Claystone and mudstone", kBlack, Bgr(190, 200, 160)},
      {5, "Conglomerate", "Conglomerate: rounded clasts", kBlack, Bgr(245, 210, 150)},
      {6, "Breccia", "Breccia: angular clasts", kBlack, Bgr(235, 195, 150)},
      {7, "Basalt", "Basalt and other volcanic rock", kBlack, Bgr(150, 150, 170)},
      {8, "Gneiss", "Gneiss", kBlack, Bgr(230, 200, 210)},
      {9, "Schist", "Schist", kBlack, Bgr(200, 210, 200)},
      {10, "Quartzite", "Quartzite", kBlack, Bgr(250, 240, 220)},
      {11, "Chert", "Chert and cherty limestone", kBlack, Bgr(200, 220, 240)},
      {12, "Rock Salt", "Rock salt", kBlack, Bgr(240, 240, 255)},
      {13, "Gypsum", "Gypsum and anhydrite", kBlack, Bgr(245, 235, 245)},
      {14, "Tuff", "Tuff: volcanic ash", kBlack, Bgr(230, 215, 190)},
      {15, "Diorite", "Diorite and gabbro", Bgr(0, 90, 0), Bgr(200, 230, 200)},
      {16, "Slate", "Slate", kBlack, Bgr(160, 170, 180)},
      {17, "Marble", "Marble", kBlack, Bgr(235, 235, 245)},
      {18, "Ironstone", "Ironstone", Bgr(120, 40, 0), Bgr(240, 200, 170)},
  };
  return symbols;
}

const std::vector<ShippedSample>& ShippedSamples() {
  static const std::vector<ShippedSample> samples = {
      {1, "Split Spoon"}, {2, "Shelby Tube"}, {3, "Rock Core"}, {4, "Grab"}, {5, "No Recovery"}, {6, "Bulk"},
  };
  return samples;
}

namespace {

QImage Drawn(Painter painter) {
  QImage img = WhiteImage(N, N);
  {
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    painter(p);
  }
  Threshold(img);
  return img;
}

} // namespace

QImage PatternImage(int number) {
  if (number < 1 || number > kSymbolCount) return QImage();
  return Drawn(kPainters[number - 1]);
}

QImage RockPatternImage(int number) {
  if (number < 1 || number > kSymbolCount) return QImage();
  return Drawn(kRockPainters[number - 1]);
}

const std::vector<ShippedLibrary>& ShippedLibraries() {
  static const std::vector<ShippedLibrary> libraries = [] {
    // The first two keep the symbols they always had.
    auto firstTwo = [](const char* file, const char* id, const char* name, const std::vector<ShippedSymbol>& symbols,
                       const Painter* painters) {
      ShippedLibrary l{file, id, name, {}, false};
      for (std::size_t i = 0; i < symbols.size(); ++i)
        l.symbols.push_back({symbols[i].name, symbols[i].description, symbols[i].fgColor, symbols[i].bgColor,
                             painters[i]});
      return l;
    };
    std::vector<ShippedLibrary> all;
    all.push_back(firstTwo("LogSymbol1.lib3", schema::kShippedLibrary, "USCS", ShippedSymbols(), kPainters));
    all.push_back(firstTwo("LogSymbol2.lib3", kRockLibrary, "Rock Types", RockSymbols(), kRockPainters));
    for (auto part : {catalogue::LithologyLibraries, catalogue::MaterialLibraries, catalogue::WellComponentLibraries})
      for (ShippedLibrary& l : part()) all.push_back(std::move(l));
    return all;
  }();
  return libraries;
}

const ShippedLibrary* FindShippedLibrary(const QString& id) {
  for (const ShippedLibrary& l : ShippedLibraries())
    if (id.compare(QLatin1String(l.id), Qt::CaseInsensitive) == 0) return &l;
  return nullptr;
}

int ShippedSymbolNumber(const QString& id, const char* name) {
  if (const ShippedLibrary* l = FindShippedLibrary(id))
    for (std::size_t i = 0; i < l->symbols.size(); ++i)
      if (qstrcmp(l->symbols[i].name, name) == 0) return int(i + 1);
  throw std::logic_error("no shipped symbol \"" + std::string(name) + "\" in library " + id.toStdString());
}

QImage LibraryPatternImage(const ShippedLibrary& library, int number) {
  if (number < 1 || number > int(library.symbols.size())) return QImage();
  return Drawn(library.symbols[std::size_t(number - 1)].paint);
}

QString LibrarySymbolRtf(const ShippedLibrary& library, const LibrarySymbol& symbol) {
  if (!library.titledDescriptions) return SymbolRtf(QString::fromUtf8(symbol.description));
  return QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs18 {\\b %1}\\par %2\\par}")
      .arg(RtfText(QString::fromUtf8(symbol.name)), RtfText(QString::fromUtf8(symbol.description)));
}

QImage SampleImage(int typeCode) {
  if (typeCode < 1 || typeCode > kSampleCount) return QImage();
  const int w = 20, h = 40;
  QImage img = WhiteImage(w, h);
  {
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(Qt::black, 1));
    const QRect box(0, 0, w - 1, h - 1);
    switch (typeCode) {
    case 1: // split spoon: box with a cross
      p.drawRect(box);
      p.drawLine(box.topLeft(), box.bottomRight());
      p.drawLine(box.topRight(), box.bottomLeft());
      break;
    case 2: // thin-walled tube: solid
      p.fillRect(QRect(0, 0, w, h), Qt::black);
      break;
    case 3: // core: box with core breaks
      p.drawRect(box);
      for (int y = 8; y < h; y += 8) p.drawLine(0, y, w - 1, y);
      break;
    case 4: // grab: lower half filled
      p.drawRect(box);
      p.fillRect(QRect(0, h / 2, w, h - h / 2), Qt::black);
      break;
    case 5: // no recovery: empty box
      p.drawRect(box);
      break;
    case 6: // bulk: box with a diagonal hatch
      p.drawRect(box);
      for (int k = -h; k < w; k += 5) p.drawLine(QPointF(k, h), QPointF(k + h, 0));
      break;
    }
  }
  Threshold(img);
  return img;
}

QImage BlankImage() { return WhiteImage(N, N); }

QString SymbolRtf(const QString& description) {
  return QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs18 %1\\par}").arg(description);
}

QString PatternFileName(const QString& library, int number) { return library + QString::number(number) + ".bmp"; }
QString SampleFileName(int typeCode) { return "Sample" + QString::number(typeCode) + ".bmp"; }
QString BlankFileName() { return QStringLiteral("Blank.bmp"); }

QStringList WritePatternBitmaps(const QString& folder) {
  QStringList written;
  QDir dir(folder);
  if (!dir.exists() && !QDir().mkpath(folder)) return written;
  FolderNames names(dir);
  for (const ShippedLibrary& l : ShippedLibraries())
    for (int n = 1; n <= int(l.symbols.size()); ++n)
      WriteIfMissing(LibraryPatternImage(l, n), PatternFileName(QString::fromLatin1(l.id), n), names, written);
  for (const auto& s : ShippedSamples()) WriteIfMissing(SampleImage(s.typeCode), SampleFileName(s.typeCode), names, written);
  WriteIfMissing(BlankImage(), BlankFileName(), names, written);
  // The library files the first start imports.
  for (const ShippedLibrary& l : ShippedLibraries()) {
    libraries::TLibraryFileEntry entry;
    entry.ID = QString::fromLatin1(l.id);
    entry.Name = QString::fromUtf8(l.name);
    entry.HasGroup = true;
    for (const LibrarySymbol& s : l.symbols) entry.Descriptions.push_back({LibrarySymbolRtf(l, s), s.fgColor, s.bgColor});
    WriteIfMissing(libraries::LibraryFileText({entry}), QString::fromLatin1(l.file), names, written);
  }
  return written;
}

} // namespace patterns
