// The tests draw text in the faces of fonts-liberation alone, whatever else
// the machine has installed (the font set-up of the tests' entry point):
// other faces, or another version of the same faces (fonts-liberation2
// beside fonts-liberation), would change the sizes the tests measure.
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QRawFont>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// The version of the face a font is drawn in: the font revision of its
// header table (a 16.16 fixed-point number).
double FaceVersion(const QFont& font) {
  const QByteArray head = QRawFont::fromFont(font).fontTable("head");
  if (head.size() < 8) return 0.0;
  return qFromBigEndian<qint32>(head.constData() + 4) / 65536.0;
}

} // namespace

TEST(TestFonts, TextIsDrawnInTheFacesOfFontsLiberationOnly) {
  QStringList families = QFontDatabase::families();
  // The program's own symbol font, loaded by the application object, and
  // the generic names the text drawing adds itself.
  for (const char* other : {"Vorn Symbols", "Sans Serif", "Serif", "Monospace"})
    families.removeAll(QString::fromLatin1(other));
  families.sort();
  EXPECT_EQ(families, (QStringList{"Liberation Mono", "Liberation Sans", "Liberation Sans Narrow", "Liberation Serif"}))
      << families.join(", ").toStdString();

  struct Case {
    const char* asked;
    const char* face;
  };
  const Case cases[] = {
      {"Arial", "Liberation Sans"},        {"Times New Roman", "Liberation Serif"},
      {"Courier New", "Liberation Mono"},  {"MS Sans Serif", "Liberation Sans"},
      {"Small Fonts", "Liberation Sans"},  {"DejaVu Sans", "Liberation Sans"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asked);
    const QFont font{QString::fromLatin1(c.asked)};
    EXPECT_EQ(QFontInfo(font).family().toStdString(), c.face);
    // fonts-liberation's version 1, not version 2 of fonts-liberation2.
    const double version = FaceVersion(font);
    EXPECT_GE(version, 1.0);
    EXPECT_LT(version, 2.0);
  }
  // The windows' own face.
  EXPECT_EQ(QFontInfo(QGuiApplication::font()).family().toStdString(), "Liberation Sans");
}
