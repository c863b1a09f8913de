/*
 * Checks the scene's plain lookups, which turn pen styles, unit codes and font settings into the
 * values used for drawing, and then the creation and deletion of a scene. The lookups are static
 * and need no graphics context. The creation test uses the offscreen view and is skipped without
 * one, while the refused window is tried everywhere.
 */
#include "FenceScene.h"
#include "FenceSceneTestSupport.h"

#include <gtest/gtest.h>

using namespace fence3dtest;

TEST(FenceScene, PenStylesGiveTheMapLineStipples) {
  // Each value is a 16-bit on/off pattern: 0x3333 repeats two bits on and two off, 0x0000 draws
  // nothing. The unknown style -1 falls back to the solid line of style 0.
  const std::pair<int, int> cases[] = {{0, 0xFFFF}, {1, 0x0FF0}, {2, 0x3333}, {3, 0xFF18},
                                       {4, 0xFCCC}, {5, 0x0000}, {6, 0xFFFF}, {-1, 0xFFFF}};
  for (const auto& [style, stipple] : cases) EXPECT_EQ(FenceScene::LineStipple(style), stipple) << style;
}

TEST(FenceScene, UnitCodesHaveShortNames) {
  const std::pair<int, const char*> cases[] = {{0, "mm"}, {1, "in"}, {2, "m"}, {3, "ft"}, {4, "cm"}};
  for (const auto& [unit, name] : cases) {
    QString text;
    EXPECT_TRUE(FenceScene::GetUnitsString(unit, text));
    EXPECT_EQ(text, QLatin1String(name));
  }
  // The text starts filled, so the check below proves that an unknown unit clears it.
  QString text = QStringLiteral("x");
  EXPECT_FALSE(FenceScene::GetUnitsString(7, text));
  EXPECT_TRUE(text.isEmpty());
}

TEST(FenceScene, MapAndSymbolFontsFollowTheSettings) {
  FenceSceneSettings settings;
  LOGFONTA map = FenceScene::MapFont(settings);
  // 8 * 96 / 72 * 0.8 is about 8.53, and the result is 8 and not 9.
  EXPECT_EQ(map.lfHeight, -8) << "8 points at 96 pixels per inch, times 0.8";
  EXPECT_EQ(map.lfWeight, 400);
  EXPECT_EQ(LogFontFaceName(map), QStringLiteral("Arial"));
  EXPECT_EQ(map.lfOutPrecision, 4);
  EXPECT_EQ(map.lfQuality, 4);
  // The face name field holds 32 bytes with its terminator, so 31 letters fit. A name of 32 is
  // replaced by Arial as a whole, not cut.
  settings.FenceFontName = QString(31, QLatin1Char('F'));
  EXPECT_EQ(LogFontFaceName(FenceScene::MapFont(settings)), settings.FenceFontName);
  settings.FenceFontName = QString(32, QLatin1Char('F'));
  EXPECT_EQ(LogFontFaceName(FenceScene::MapFont(settings)), QStringLiteral("Arial"));

  // The stored height is doubled and its sign reversed, while 0 gives the same height as 16.
  const std::pair<int, int> heights[] = {{0, -32}, {-16, 32}, {16, -32}};
  for (const auto& [stored, made] : heights) {
    const LOGFONTA symbol = FenceScene::SymbolFontRecord(stored);
    EXPECT_EQ(symbol.lfHeight, made) << stored;
    EXPECT_EQ(symbol.lfWeight, 700);
    EXPECT_EQ(LogFontFaceName(symbol), QStringLiteral("Vorn Symbols"));
  }
}

TEST(FenceScene, ANewSceneHasItsFirstLightAndKeepsTheSymbolFont) {
  REQUIRE_3D_GL();
  OffscreenView view;
  ASSERT_TRUE(view.made);
  EXPECT_NE(view.scene.SymbolFont(), nullptr);
  EXPECT_EQ(view.options.BoreholeSymbolFont.lfHeight, -32);
  EXPECT_EQ(LogFontFaceName(view.options.BoreholeSymbolFont), QStringLiteral("Vorn Symbols"));
  EXPECT_GT(view.scene.RenderInfo().maxTextureSize, 0);
  GLLight* light = GetFirstGLLight(view.Scene());
  ASSERT_NE(light, nullptr);
  EXPECT_EQ(GetNextGLLight(view.Scene(), light), nullptr);
  tagGLLIGHTINFO info{};
  ASSERT_EQ(GetGLLightInfo(view.Scene(), light, &info), 1);
  EXPECT_FLOAT_EQ(info.position[0], 1);
  EXPECT_FLOAT_EQ(info.position[2], 2);
  EXPECT_FLOAT_EQ(info.diffuse[1], 1);
  EXPECT_TRUE(view.scene.DeleteScene());
  EXPECT_EQ(view.Scene(), nullptr);
}

TEST(FenceScene, AWindowTheLibraryCannotDrawOnGivesNoScene) {
  tagGLWINDOW none{};  // neither offscreen nor a display window
  tagDisplayOptions options;
  FenceScene scene;
  EXPECT_FALSE(scene.Create3DScene(&none, nullptr, FenceSceneSettings{}, options));
  EXPECT_EQ(scene.Scene(), nullptr);
  EXPECT_EQ(options.BoreholeSymbolFont.lfHeight, 0) << "nothing is made";
}
