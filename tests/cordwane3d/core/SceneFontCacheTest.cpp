// Fonts of a scene by request: the panels and cylinders of a view share
// their label fonts, and a font asked for again is not made again (the
// library keeps every font until the scene goes).
#include "BoreholeCylinders.h"
#include "FencePanels.h"
#include "FenceSceneTestSupport.h"
#include "SceneFontCache.h"

#include <cstring>
#include <gtest/gtest.h>

using namespace fence3d;
using namespace fence3dtest;

namespace {

tagGLLOGFONT Request(int height, const char* face, bool italic = false) {
  tagGLLOGFONT r{};
  r.height = height;
  r.weight = 400;
  r.italic = italic ? 1 : 0;
  std::strncpy(r.faceName, face, sizeof r.faceName - 1);
  return r;
}

PanelRequest Panel(const char* name, SceneFontCache* fonts) {
  PanelRequest p;
  p.Name = QLatin1String(name);
  p.Path = {{0, 0}, {100, 0}};
  p.Fonts = fonts;
  return p;
}

} // namespace

TEST(SceneFontCache, AFontAskedForAgainIsTheOneMadeBeforeAndOtherRequestsGetTheirOwn) {
  REQUIRE_3D_GL();
  OffscreenView view;
  ASSERT_TRUE(view.made);
  GLScene* scene = view.Scene();
  const int before = FontCount(scene);
  SceneFontCache cache;
  GLFont* arial = cache.Font(scene, Request(-12, "Arial"));
  ASSERT_NE(arial, nullptr);
  EXPECT_EQ(cache.Font(scene, Request(-12, "Arial")), arial);
  EXPECT_EQ(FontCount(scene), before + 1);
  EXPECT_NE(cache.Font(scene, Request(-14, "Arial")), arial);
  EXPECT_NE(cache.Font(scene, Request(-12, "Arial", true)), arial);
  EXPECT_NE(cache.Font(scene, Request(-12, "Courier New")), arial);
  EXPECT_EQ(FontCount(scene), before + 4);

  // Panels and cylinders on one cache share the label fonts of their requests.
  const int beforeObjects = FontCount(scene);
  for (const char* name : {"A-A'", "B-B'", "C-C'"})
    FencePanels::Create3DCrossSection(scene, Panel(name, &cache), view.options);
  BoreholeCylinderStyle style;
  style.Fonts = &cache;
  for (int i = 0; i < 2; ++i) BoreholeCylinders::Create3DBoreholes(scene, {}, {}, view.options, style);
  EXPECT_LE(FontCount(scene), beforeObjects + 2);
}

TEST(SceneFontCache, AnotherSceneGetsFontsOfItsOwn) {
  REQUIRE_3D_GL();
  OffscreenView first;
  OffscreenView second;
  ASSERT_TRUE(first.made && second.made);
  SceneFontCache cache;
  GLFont* a = cache.Font(first.Scene(), Request(-12, "Arial"));
  const int before = FontCount(second.Scene());
  GLFont* b = cache.Font(second.Scene(), Request(-12, "Arial"));
  ASSERT_NE(b, nullptr);
  EXPECT_NE(b, a);
  EXPECT_EQ(FontCount(second.Scene()), before + 1);
  cache.Clear();
  EXPECT_NE(cache.Font(second.Scene(), Request(-12, "Arial")), nullptr);
  EXPECT_EQ(FontCount(second.Scene()), before + 2) << "a cleared cache makes the font anew";
}
