// A font request of the rendering library made from a stored font: the
// height scaled, the face name as the library takes texts (UTF-8), cut to
// whole characters where its field ends.
#include "GLLogFont.h"

#include <gtest/gtest.h>

#include <string>

TEST(GLLogFont, TheFaceNameGoesAsUtf8CutToWholeCharacters) {
  struct Case {
    QString stored;
    std::string requested;
  };
  const QString thirty(30, QLatin1Char('F'));
  const Case cases[] = {
      {QStringLiteral("Arial"), "Arial"},
      {QStringLiteral("Caf\u00E9 Sans"), "Caf\u00E9 Sans"},
      {thirty + QStringLiteral("\u00E9"), thirty.toStdString()}, // two bytes where one is left
      {QString(31, QLatin1Char('G')), std::string(31, 'G')},
  };
  for (const Case& c : cases) {
    LOGFONT font;
    SetLogFontFaceName(font, c.stored);
    font.lfHeight = -10;
    font.lfWeight = 700;
    font.lfItalic = 1;
    const tagGLLOGFONT request = GLLogFont(font, 1.5);
    EXPECT_EQ(std::string(request.faceName), c.requested) << c.stored.toStdString();
    EXPECT_EQ(request.height, -15);
    EXPECT_EQ(request.weight, 700);
    EXPECT_EQ(request.italic, 1);
  }
}
