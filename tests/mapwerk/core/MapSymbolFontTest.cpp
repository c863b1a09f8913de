// The program's symbol font "Vorn Symbols": built with the program into
// "fonts" beside it, loaded at start, and the face in which the map draws its
// well symbols and north arrows. Without the file the map draws in a
// substitute face and goes on.
#include "DataMod.h"
#include "MapDocFixture.h"
#include "ScopedAnswerers.h"
#include "SymbolFont.h"
#include "TestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QPainterPath>
#include <QRawFont>
#include <QSet>
#include <gtest/gtest.h>

using namespace mapwerk;

namespace {

// Puts the program's font back when a test has taken it away.
struct FontBack {
  ~FontBack() { plat::LoadSymbolFont(); }
};

// The test program has the font from its start, as the program has.
bool FontLoaded() { return QFontInfo(QFont(plat::SymbolFontFace())).family() == plat::SymbolFontFace(); }

void TakeFontAway() {
  QFontDatabase::removeAllApplicationFonts();
  ASSERT_FALSE(FontLoaded());
}

// A 240 x 240 picture, one map unit per pixel, map (0, 0) at its bottom
// left; no grid, no axes. The collar or anchor stands at map (120, 120).
// The map draws nothing without boreholes: it always has one, at first
// with a blank symbol (a space) and no label.
struct SymbolMap {
  TDataMod doc;
  mapedit_test::TOffscreenMapPicture panel;
  static constexpr int kAt = 120;
  SymbolMap() {
    panel.resize(240, 240);
    TMapClass& m = doc.Map;
    mapedit_test::SetTransform(m, {{0, 0, 240, 240}, 0, 240, 0, 240, 1.0, 1.0, 1.0});
    mapedit_test::SetSavedExtent(m, 0, 240, 0, 240);
    m.Grid = 0;
    m.HorAxis = 0;
    m.VertAxis = 0;
    doc.MapGrid.ShowAxisLabels = false;
    for (int kind = 0; kind <= 9; ++kind) doc.CollectionOfKind(kind)->MapClass = &m;
    doc.Boreholes().clear();
    mapedit_test::AddBorehole(doc, QString(), kAt, kAt).WellSymbol = ' ';
    doc.BoreholeObjects.SymbolFont.Size = 20; // 40-point symbols
  }
  void SetWell(int code) { doc.Boreholes().back().WellSymbol = code; }
  void AddArrow(int design) {
    SArrow a;
    a.X = kAt;
    a.Y = kAt;
    a.Size = 60;
    a.Code = design;
    doc.NorthArrowObjects.Items.push_back(a);
  }
  QImage Draw() {
    QImage white(240, 240, QImage::Format_RGB32);
    white.fill(Qt::white);
    panel.SetPicture(white);
    doc.DrawMap(panel, IdentityOutputScale());
    panel.ReleaseCanvas();
    return panel.Picture();
  }
};

bool Ink(const QImage& image, int x, int y) {
  return image.rect().contains(x, y) && (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
}

// The pixels that differ between the drawings with and without the symbol.
QImage InkOf(const QImage& drawn, const QImage& blank) {
  QImage ink(drawn.size(), QImage::Format_RGB32);
  ink.fill(Qt::white);
  for (int y = 0; y < drawn.height(); ++y)
    for (int x = 0; x < drawn.width(); ++x)
      if (drawn.pixel(x, y) != blank.pixel(x, y)) ink.setPixel(x, y, 0);
  return ink;
}

QRect InkBox(const QImage& ink) {
  QRect box;
  for (int y = 0; y < ink.height(); ++y)
    for (int x = 0; x < ink.width(); ++x)
      if (Ink(ink, x, y)) box |= QRect(x, y, 1, 1);
  return box;
}

int Differences(const QImage& a, const QImage& b) {
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) n += Ink(a, x, y) != Ink(b, x, y);
  return n;
}

QImage BlankMap() {
  SymbolMap map;
  return map.Draw();
}

QImage WellInk(int code) {
  SymbolMap map;
  map.SetWell(code);
  return InkOf(map.Draw(), BlankMap());
}

QImage ArrowInk(int design) {
  SymbolMap map;
  map.AddArrow(design);
  return InkOf(map.Draw(), BlankMap());
}

} // namespace

TEST(SymbolFont, IsBuiltBesideTheProgramWithADesignForEveryCodeInUse) {
  const QString file = plat::SymbolFontFile();
  ASSERT_TRUE(QFileInfo(file).isFile()) << qPrintable(file);
  EXPECT_TRUE(FontLoaded());
  EXPECT_TRUE(plat::LoadSymbolFont()) << "loaded already";

  const QRawFont raw(file, 40);
  ASSERT_TRUE(raw.isValid());
  EXPECT_EQ(raw.familyName(), plat::SymbolFontFace());
  // 36 is the symbol of a borehole that names none; 37 to 43 the north
  // arrows; 43 to 122 the well symbols. Each has a design of its own.
  QSet<QString> designs;
  for (int code = 36; code <= 122; ++code) {
    SCOPED_TRACE(code);
    ASSERT_TRUE(raw.supportsCharacter(QChar(code)));
    const QList<quint32> glyphs = raw.glyphIndexesForString(QString(QChar(code)));
    ASSERT_EQ(glyphs.size(), 1);
    const QPainterPath path = raw.pathForGlyph(glyphs[0]);
    EXPECT_FALSE(path.isEmpty());
    QString key;
    for (int i = 0; i < path.elementCount(); ++i)
      key += QStringLiteral("%1,%2;").arg(path.elementAt(i).x, 0, 'f', 1).arg(path.elementAt(i).y, 0, 'f', 1);
    designs.insert(key);
  }
  EXPECT_EQ(designs.size(), 122 - 36 + 1);
}

// What a symbol looks like, probed in its ink box of half width r around
// its middle (cx, cy): the points 0.55 r left and right of the middle, and
// the middle itself (-1: on an edge of the design, not probed).
struct WellCase {
  int code;
  const char* design;
  bool left, right;
  int middle;
};

void PrintTo(const WellCase& c, std::ostream* os) { *os << c.code << " (" << c.design << ")"; }

class MapWellSymbol : public ::testing::TestWithParam<WellCase> {};

TEST_P(MapWellSymbol, IsDrawnInTheProgramsFontCentredOnTheCollarRow) {
  const WellCase& c = GetParam();
  ASSERT_TRUE(FontLoaded());
  const QImage ink = WellInk(c.code);
  const QRect box = InkBox(ink);
  ASSERT_FALSE(box.isEmpty());
  // A round symbol of 40-point type, its middle on the collar's row.
  EXPECT_GE(box.width(), 12);
  EXPECT_LE(std::abs(box.width() - box.height()), 2) << box.width() << " x " << box.height();
  const int cx = box.center().x(), cy = box.center().y();
  EXPECT_LE(std::abs(cy - SymbolMap::kAt), 1);
  const int d = int(0.55 * box.width() / 2);
  if (c.middle >= 0) {
    EXPECT_EQ(Ink(ink, cx, cy), c.middle == 1);
  }
  EXPECT_EQ(Ink(ink, cx - d, cy), c.left);
  EXPECT_EQ(Ink(ink, cx + d, cy), c.right);

  // In a substitute face the same code looks otherwise.
  FontBack back;
  TakeFontAway();
  const QImage substitute = WellInk(c.code);
  EXPECT_FALSE(InkBox(substitute).isEmpty());
  EXPECT_GT(Differences(ink, substitute), 20);
}

INSTANTIATE_TEST_SUITE_P(Designs, MapWellSymbol,
                         ::testing::Values(WellCase{44, "oil well: a filled circle", true, true, 1},
                                           WellCase{36, "borehole: a circle with a dot", false, false, 1},
                                           WellCase{52, "core hole: a circle filled on the left", true, false, -1}),
                         [](const auto& info) { return "Code" + std::to_string(info.param.code); });

TEST(MapNorthArrow, IsDrawnInTheProgramsFontAsATallArrow) {
  ASSERT_TRUE(FontLoaded());
  const QImage ink = ArrowInk(1); // character 37
  const QRect box = InkBox(ink);
  ASSERT_FALSE(box.isEmpty());
  // Design 1: an upright arrow under an N, far taller than wide.
  EXPECT_GT(box.height(), 40);
  EXPECT_GT(box.height(), 2 * box.width()) << box.width() << " x " << box.height();
  // It stands on its anchor: the map puts the character cell 0.6 of its
  // width left of and half its height above the anchor.
  EXPECT_LE(std::abs(box.center().x() - SymbolMap::kAt), box.height() / 8);
  EXPECT_LE(std::abs(box.center().y() - SymbolMap::kAt), box.height() / 8);

  FontBack back;
  TakeFontAway();
  const QImage substitute = ArrowInk(1);
  EXPECT_FALSE(InkBox(substitute).isEmpty());
  EXPECT_GT(Differences(ink, substitute), 20);
}

TEST(SymbolFont, MissingOrBadFileLeavesTheSubstituteFaceQuietly) {
  FontBack back;
  const QString garbage = cwtest::TempDir("symfont") + QStringLiteral("/VornSymbols.ttf");
  {
    QFile f(garbage);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a font at all\n");
  }
  const QString files[] = {cwtest::TempDir("symfont") + QStringLiteral("/VornSymbols.ttf"), garbage, QString()};
  for (const QString& file : files) {
    SCOPED_TRACE(qPrintable(file));
    TakeFontAway();
    int messages = 0;
    plat::ScopedAnswerers answer([&](const plat::MessageRequest&) {
      ++messages;
      return int(plat::IDOK);
    });
    EXPECT_FALSE(plat::LoadSymbolFont(file));
    EXPECT_FALSE(FontLoaded());
    // The map still draws its symbols, in the substitute face.
    EXPECT_FALSE(InkBox(WellInk(44)).isEmpty());
    EXPECT_FALSE(InkBox(ArrowInk(1)).isEmpty());
    EXPECT_EQ(messages, 0);
  }
}
