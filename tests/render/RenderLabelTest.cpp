// Labels as the user reads them: a borehole's name drawn in the scene, at
// the vertical scale of the sample project (5) and at 1, and the numbers of
// the grid on the scene map, each the same pixels as the text drawn alone
// from its font's glyphs.
#include "RenderTestSupport.h"
#include "RenderText.h"
#include "render_internal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

using namespace rendertest;

namespace {

GLFont* Arial(GLScene* s, int height) {
  tagGLLOGFONT lf{};
  lf.height = height;
  lf.weight = 700;
  std::strcpy(lf.faceName, "Arial");
  return CreateGLFont(s, &lf);
}

bool Blue(const Picture& p, int x, int y) {
  int c[3];
  p.Pixel(x, y, c);
  return c[0] < 60 && c[1] < 60 && c[2] > 200;
}

// A scene of one borehole named in blue bold Arial of 16 pixels, drawn at
// the vertical scale: the name stands at 1.02 times the tube's drawn top,
// well clear of it, and the camera looks at it level from the front. The
// name's pixels as drawn (empty when the scene could not be made).
struct NamedBorehole {
  OffscreenScene os{240, 160};
  GLFont* font = nullptr;
  TextMask drawn;

  NamedBorehole(const char* name, float scale) {
    GLScene* s = os.scene;
    if (!s || !(font = Arial(s, -16))) return;
    SetGLBoreholeFont(s, font);
    SetGLBoreholeFontColour(s, 0, 0, 1);
    SetGLCylinderColour(s, 1, 0, 0);
    tagGLBOUNDBOX box{};
    if (!MakeTube(s, {0, 1000, 0, 0, 990, 0}, 1, name, font) || FinalizeScene(s) != 1 ||
        GetSceneBoundBox(s, &box) != 1)
      return;
    const float lowest = box.corner[6][1];
    const float drawnName = 1.02f * (lowest + (1000 - lowest) * scale);
    const float eye = lowest + (drawnName - lowest) / scale;
    Look(s, 0, eye, 100, 0, eye, 0);
    SetGLVerticalScale(s, scale);
    const Picture p = Grab(s, 240, 160);
    if (p.Valid()) drawn = PictureMask(0, 0, 239, 159, [&](int x, int y) { return Blue(p, x, y); });
  }
};

} // namespace

TEST(RenderLabels, ABoreholeNameReadsAsTheTextDrawnAloneAtEveryVerticalScale) {
  REQUIRE_GL();
  // Texts of an odd and of an even width: a name centred on its borehole
  // then starts half a pixel off, or not.
  for (const char* name : {"512500.0", "BH-17", "W"}) {
    for (const float scale : {5.0f, 1.0f}) {
      const NamedBorehole b(name, scale);
      ASSERT_NE(b.font, nullptr);
      const TextMask alone = GlyphMask(b.font, name);
      ASSERT_GT(alone.width, 0);
      EXPECT_TRUE(b.drawn == alone) << name << " at vertical scale " << scale << ", drawn:\n"
                                    << b.drawn.Art() << "alone:\n"
                                    << alone.Art();
    }
  }
}

// Names in any character the font has, also beyond Latin-1 and beyond the
// Windows code page: a borehole's name drawn in the scene is its text drawn
// alone from the glyphs of its characters, not question marks or the
// glyphs of its UTF-8 bytes, one glyph for each character.
TEST(RenderLabels, ANameReadsAsWrittenInAnyCharacterTheFontHas) {
  REQUIRE_GL();
  struct Name {
    const char* text;          // UTF-8, as the view hands it on
    std::u32string characters; // what it says
    const char* asLatin1;      // the name cut down to Latin-1
  };
  const Name names[] = {
      {"Schnitt D\u2013D\u2019 \u20AC", U"Schnitt D\u2013D\u2019 \u20AC", "Schnitt D?D? ?"},
      {"\u0141\u00F3d\u017A", U"\u0141\u00F3d\u017A", "?\xF3" "d?"},
  };
  for (const Name& name : names) {
    SCOPED_TRACE(name.asLatin1);
    const NamedBorehole b(name.text, 1);
    GLFont* font = b.font;
    ASSERT_NE(font, nullptr);

    // One glyph for each character; each one not of ASCII has pixels and
    // is not the question mark's.
    std::vector<render::TextGlyph> glyphs, question;
    render::TextGlyphs(font, name.text, &glyphs);
    render::TextGlyphs(font, "?", &question);
    ASSERT_EQ(glyphs.size(), name.characters.size());
    float advances = 0;
    for (size_t i = 0; i < glyphs.size(); ++i) {
      const render::Glyph& g = *glyphs[i].glyph;
      advances += g.advance;
      if (name.characters[i] < 0x80) continue;
      EXPECT_GT(g.width * g.height, 0) << "character " << i;
      EXPECT_GT(g.advance, 0) << "character " << i;
      EXPECT_NE(g.bits, question[0].glyph->bits) << "character " << i;
    }
    int width = 0, height = 0;
    render::MeasureText(font, name.text, &width, &height);
    EXPECT_EQ(width, int(advances));

    const TextMask alone = GlyphMask(font, name.text);
    ASSERT_GT(alone.width, 0);
    EXPECT_TRUE(b.drawn == alone) << "drawn:\n" << b.drawn.Art() << "alone:\n" << alone.Art();
    const TextMask latin1 = GlyphMask(font, name.asLatin1);
    EXPECT_FALSE(b.drawn == latin1) << "drawn as " << name.asLatin1;
  }
}

// Under every locale of the user: the program's application object takes the
// user's regional settings, and a decimal comma there must not change them.
TEST(RenderLabels, TheNumbersOfTheGridOnTheSceneMapReadAsDrawnAlone) {
  REQUIRE_GL();
  for (const char* locale : {"C", kCommaLocale}) {
    SCOPED_TRACE(locale);
    ScopedNumericLocale numbers(locale);
    ASSERT_EQ(numbers.DecimalPoint(), std::string(locale) == kCommaLocale ? "," : ".");
    OffscreenScene os(300, 300, true);
    GLScene* s = os.scene;
    ASSERT_NE(s, nullptr);
    GLFont* font = Arial(s, -13);
    ASSERT_NE(font, nullptr);
    ASSERT_NE(MakeTube(s, {512400, 0, 6000, 512400, -10, 6000}, 1), nullptr);
    ASSERT_NE(MakeTube(s, {512600, 0, 6300, 512600, -10, 6300}, 1), nullptr);
    ASSERT_EQ(FinalizeScene(s), 1);
    ASSERT_EQ(SetGLMapZoom(s, 1.0f), 1);
    tagGLGRIDINFO gi{};
    gi.lineSpacing = 100;
    gi.labelSpacing = 100;
    gi.showGrid = 1;
    gi.font = font;
    ASSERT_NE(CreateGLGrid(s, &gi), nullptr);
    ShowMapOverlay(s, 1);
    const std::vector<unsigned char> pixels = ReadSceneMap(s);
    ASSERT_EQ(pixels.size(), size_t(900 * 300));
    auto dark = [&](int x, int y) {
      const unsigned char* p = &pixels[size_t(299 - y) * 900 + size_t(x) * 3];
      return p[0] < 100 && p[1] < 100 && p[2] < 100;
    };
    // The grid's lowest edge is the lowest row with an unbroken dark line
    // across most of the map; the numbers along x hang below it.
    int edge = -1;
    for (int y = 299; y >= 0 && edge < 0; --y) {
      int run = 0, longest = 0;
      for (int x = 0; x < 300; ++x) {
        run = dark(x, y) ? run + 1 : 0;
        longest = std::max(longest, run);
      }
      if (longest > 150) edge = y;
    }
    ASSERT_GT(edge, 0);
    // Each number is a group of columns with dark pixels, apart from the next
    // by more than the gaps between its own letters.
    std::vector<std::pair<int, int>> groups;
    for (int x = 0; x < 300; ++x) {
      bool any = false;
      for (int y = edge + 1; y < 300; ++y) any = any || dark(x, y);
      if (!any) continue;
      if (!groups.empty() && x - groups.back().second <= 4)
        groups.back().second = x;
      else
        groups.emplace_back(x, x);
    }
    ASSERT_GE(groups.size(), 2u);
    // the texts the grid can write: its x lines lie on multiples of 100
    std::vector<TextMask> candidates;
    std::vector<std::string> texts;
    for (int v = 511000; v <= 514000; v += 100) {
      texts.push_back(std::to_string(v) + ".0");
      candidates.push_back(GlyphMask(font, texts.back().c_str()));
    }
    int read = 0;
    for (const auto& [x0, x1] : groups) {
      if (x0 == 0 || x1 == 299) continue; // cut by the window's edge
      ++read;
      const TextMask drawn = PictureMask(x0, edge + 1, x1, 299, dark);
      int matched = -1;
      for (size_t i = 0; i < candidates.size(); ++i)
        if (drawn == candidates[i]) matched = int(i);
      EXPECT_GE(matched, 0) << "a number at columns " << x0 << ".." << x1 << " reads as no text of the grid:\n"
                            << drawn.Art() << "for example " << texts[10] << " alone:\n"
                            << candidates[10].Art();
    }
    EXPECT_GE(read, 2);
  }
}

// The texts of the scene's grid and elevation axis and of the sliders on the
// scene map, under every locale of the user.
TEST(RenderLabels, NumberTextsHaveADecimalPointUnderEveryLocale) {
  REQUIRE_GL();
  for (const char* locale : {"C", kCommaLocale}) {
    SCOPED_TRACE(locale);
    ScopedNumericLocale numbers(locale);
    ASSERT_EQ(numbers.DecimalPoint(), std::string(locale) == kCommaLocale ? "," : ".");
    struct Number {
      float value;
      const char* units;
      const char* text;
    };
    for (const Number& n : {Number{105.0f, "m", "105.0 m"}, Number{-12.5f, "ft", "-12.5 ft"},
                            Number{512400.0f, nullptr, "512400.0"}}) {
      char text[40];
      render::FormatNumber(text, sizeof text, n.value, n.units);
      EXPECT_STREQ(text, n.text);
    }
    FinalizedScene os;
    GLScene* s = os.scene;
    ASSERT_NE(s, nullptr);
    GLFont* font = Arial(s, -10);
    ASSERT_NE(font, nullptr);
    ASSERT_EQ(SetGLMapFont(s, font), 1);
    struct Slider {
      int32_t flags;
      float value;
      const char* units;
      const char* text;
    };
    for (const Slider& c : {Slider{0, 1.5f, "m", "1.5m"}, Slider{1, 0.25f, "", "25.0%"}}) {
      float value = c.value;
      tagGLSLIDERINFO si{};
      si.maximum = 10;
      si.length = 1;
      si.flags = c.flags;
      si.value = &value;
      si.caption = "c";
      si.units = c.units;
      GLSlider* sl = CreateGLSlider(s, &si);
      ASSERT_NE(sl, nullptr);
      PauseGLScene(s, 1);
      const std::string shown = sl->valueText;
      PauseGLScene(s, 0);
      EXPECT_EQ(shown, c.text);
    }
  }
}
