// Scenes through the exported interface: handle checks, errors, the log,
// bound box, finalizing, cameras, lights, fonts, groups, grid, sliders,
// entities and picking.
#include "RenderTestSupport.h"
#include "render_internal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace rendertest;

namespace {
// Returned as a copy, so a text kept in a test, as `before` is, stays the same while later calls
// record new errors.
std::string LastError() { return GetVerboseErrorString(); }
// Plants a known text with code 257, which is 0x101, the low part of the 0x20000101 that refused
// handles give. A test that still finds the marker afterwards knows that the calls in between
// recorded no error.
void RecordErrorMarker() { render::RecordError("render_base", "marker", 1, 257); }
// The size check comes first because the sizes are unsigned: for a tail longer than s the
// subtraction would wrap round and compare would throw.
bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}
std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}
} // namespace

TEST(RenderScene, NotAWindowIsRefusedWithItsText) {
  tagGLWINDOW bad{};
  bad.kind = 77;
  tagGLSCENEINFO info{};
  info.renderWindow = &bad;
  EXPECT_EQ(CreateSceneEx(&info), nullptr);
  const std::string text = LastError();
  // Searched from the first colon on, as the source line in front of it moves whenever the library
  // is edited.
  EXPECT_NE(text.find(":render_base:CreateSceneEx:one or more handles are invalid"), std::string::npos) << text;
  // atoi stops at the first colon and gives 0 when no digits lead the text, so a text without its
  // number fails here.
  EXPECT_GT(std::atoi(text.c_str()), 0); // starts with the source line
  EXPECT_EQ(GetGLLastError(), 0x20000101u);
  EXPECT_EQ(CreateScene(nullptr), nullptr);
  EXPECT_EQ(CreateSceneEx(nullptr), nullptr);
}

TEST(RenderScene, BadSceneHandlesAreRefusedEverywhere) {
  REQUIRE_GL();
  // Keeps the address of a scene that is deleted when the inner block ends, so the loop below puts
  // a null handle and a stale one through the same refusals.
  GLScene* gone;
  {
    OffscreenScene os;
    ASSERT_NE(os.scene, nullptr);
    gone = os.scene;
  }
  for (GLScene* s : {static_cast<GLScene*>(nullptr), gone}) {
    // Updating and querying refuse the same handle with different codes, 0x20000104 here and
    // 0x20000101 for the two queries below.
    EXPECT_EQ(UpdateScene(s), 0);
    EXPECT_EQ(GetGLLastError(), 0x20000104u);
    EXPECT_TRUE(EndsWith(LastError(), "the specified scene handle is invalid"));
    float f[3];
    EXPECT_EQ(GetSceneOrigin(s, f), 0);
    EXPECT_EQ(GetGLLastError(), 0x20000101u);
    tagGLBOUNDBOX box;
    EXPECT_EQ(GetSceneBoundBox(s, &box), 0);
    EXPECT_EQ(GetGLLastError(), 0x20000101u);
    EXPECT_EQ(DeleteScene(s), 0);
    EXPECT_EQ(FinalizeScene(s), 0);
    EXPECT_EQ(SetGLClearColour(s, 1, 0, 0), 0);
    EXPECT_EQ(CreateGLObject(s, nullptr), nullptr);
    // 5 is the answer for an entity the scene does not know; other tests here meet 0 for an object
    // and 4 for a grid post.
    EXPECT_EQ(GetGLEntityType(s, nullptr), 5);
    EXPECT_EQ(GetGLGroupWidth(s, nullptr), 0.0f);
    // pausing a bad scene records nothing
    RenderGLBitmap(nullptr, nullptr, nullptr);
    // A recorded text names the function that failed, so an error from PauseGLScene would differ
    // from the text kept here even if the code were the same.
    const std::string before = LastError();
    EXPECT_EQ(PauseGLScene(s, 1), 0);
    EXPECT_EQ(LastError(), before);
  }
  tagGLWINDOW w{};
  EXPECT_EQ(GetSceneHandle(&w), nullptr);
}

TEST(RenderScene, NullOutputsAndBadValues) {
  REQUIRE_GL();
  OffscreenScene os;
  GLScene* s = os.scene;
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(GetSceneHandle(&os.window), s);
  EXPECT_EQ(GetSceneOrigin(s, nullptr), 0);
  EXPECT_EQ(GetGLLastError(), 0x20000102u);
  EXPECT_EQ(GetSceneBoundBox(s, nullptr), 0);
  EXPECT_EQ(GetRenderSubsystemInfo(s, nullptr), 0);
  EXPECT_EQ(GetGLCylinderScale(s, nullptr), 0);
  EXPECT_EQ(GetGLCylinderScalev(s, nullptr), 0);
  EXPECT_EQ(CreateGLObject(s, nullptr), nullptr);
  // A missing descriptor counts as a bad value, 0x20000103, while the missing output for
  // GetSceneOrigin gave 0x20000102.
  EXPECT_EQ(GetGLLastError(), 0x20000103u);
  // vertical scale above 0 only; cylinder scale not 0
  EXPECT_EQ(SetGLVerticalScale(s, 0), 0);
  EXPECT_EQ(GetGLLastError(), 0x20000103u);
  EXPECT_EQ(SetGLVerticalScale(s, -2), 0);
  EXPECT_EQ(SetGLCylinderScale(s, 0), 0);
  // Zero gives this code for the cylinder scale but 0x20000103 for the vertical scale, so the two
  // setters cannot share one expectation.
  EXPECT_EQ(GetGLLastError(), 0x20000102u);
  float scale = 0;
  // The sign is kept: -2 is accepted and read back as -2, not as 2.
  EXPECT_EQ(SetGLCylinderScale(s, -2), 1);
  EXPECT_EQ(GetGLCylinderScale(s, &scale), 1);
  EXPECT_EQ(scale, -2);
  // render modes 1 to 3 only, without an error text
  const std::string before = LastError();
  EXPECT_EQ(SetRenderMode(s, 4), 0);
  EXPECT_EQ(LastError(), before);
  EXPECT_EQ(SetRenderMode(s, 2), 1);
  // The return value is the previous state, not success: the outlines were off, so the first call
  // gives 0, and the second finds them on and gives 1.
  EXPECT_EQ(ShowGLObjectOutlines(s, 1), 0);
  EXPECT_EQ(ShowGLObjectOutlines(s, 1), 1);
  EXPECT_EQ(MoveCamera(s, 3, 10), 1);
  // a bitmap of no size
  tagGLBITMAPINFO req{};
  EXPECT_EQ(RenderGLBitmap(s, nullptr, &req), nullptr);
  EXPECT_EQ(RenderGLBitmap(s, nullptr, nullptr), nullptr);
}

TEST(RenderScene, EmptyBoundBoxAndFinalize) {
  REQUIRE_GL();
  OffscreenScene os;
  GLScene* s = os.scene;
  ASSERT_NE(s, nullptr);
  tagGLBOUNDBOX box;
  // An empty scene is no failure: the call returns 1 and the corners hold plus and minus FLT_MAX,
  // the limits of a box that no point has widened yet.
  ASSERT_EQ(GetSceneBoundBox(s, &box), 1);
  EXPECT_EQ(box.corner[6][0], 3.4028235e38f);
  EXPECT_EQ(box.corner[1][1], -3.4028235e38f);
  // a tube from (0, -10, 0) to (100, 30, 50) spans the example box
  ASSERT_NE(MakeTube(s, {0, 30, 0, 100, -10, 50}, 1e-6f), nullptr);
  // The origin and the camera checked below follow from the box of the objects, so the tube has to
  // exist before this call. Its tiny diameter keeps the tube's thickness out of the numbers.
  ASSERT_EQ(FinalizeScene(s), 1);
  float origin[3];
  ASSERT_EQ(GetSceneOrigin(s, origin), 1);
  // The origin is the middle of the box in x and z but the lowest point in y: (0 + 100) / 2 = 50,
  // then -10, then (0 + 50) / 2 = 25.
  EXPECT_NEAR(origin[0], 50, 1e-3);
  EXPECT_NEAR(origin[1], -10, 1e-3);
  EXPECT_NEAR(origin[2], 25, 1e-3);
  tagGLCAMERAINFO cam;
  ASSERT_EQ(GetGLCameraInfo(s, GetGLActiveCamera(s), &cam), 1);
  // The camera looks at x 50 and z 25, the middle of the box, from 200 back along x and 100
  // further along z, at half the box's height: 50 - 200 = -150, (-10 + 30) / 2 = 10 and 25 + 100 =
  // 125.
  EXPECT_NEAR(cam.position[0], -150, 1e-2);
  EXPECT_NEAR(cam.position[1], 10, 1e-2);
  EXPECT_NEAR(cam.position[2], 125, 1e-2);
  EXPECT_NEAR(cam.viewPoint[0], 50, 1e-2);
  EXPECT_NEAR(cam.viewPoint[2], 25, 1e-2);
  EXPECT_EQ(cam.active, 1);
}

TEST(RenderScene, RenderInfoAndLogInTheCallersFolder) {
  REQUIRE_GL();
  const std::string folder = TempFolder();
  // Set up by hand instead of through OffscreenScene, which does not keep the path of its log
  // folder; this test needs the path to read the log back.
  tagGLWINDOW w{GLWINDOW_OFFSCREEN, nullptr, 0, 32, 32};
  tagGLSCENEINFO info{};
  info.renderWindow = &w;
  info.logFolder = folder.c_str();
  GLScene* s = CreateSceneEx(&info);
  ASSERT_NE(s, nullptr);
  tagGLRENDERINFO ri{};
  ASSERT_EQ(GetRenderSubsystemInfo(s, &ri), 1);
  ASSERT_NE(ri.extensions, nullptr);
  EXPECT_NE(std::strstr(ri.extensions, "GL_ARB_multitexture"), nullptr);
  EXPECT_GT(ri.maxTextureSize, 0);
  // Recorded just before the delete, so the text found after it shows whether DeleteScene replaced
  // it.
  RecordErrorMarker();
  ASSERT_EQ(DeleteScene(s), 1);
  EXPECT_EQ(LastError(), "1:render_base:marker:one or more handles are invalid"); // a good delete records nothing
  // Read only after the delete, because the last line checked below is the one written when the
  // scene ends.
  const std::string log = ReadFile(folder + "/Cordwane3DOpenGL.log");
  // rfind with position 0 can match only at the very start, so this is a test for a prefix. The
  // title line is as wide as the line of stars above it: 27 + 25 + 28 = 80.
  EXPECT_EQ(log.rfind(std::string(80, '*') + "\n" + std::string(27, '*') + " Starting Render Library " +
                          std::string(28, '*') + "\n",
                      0),
            0u);
  EXPECT_NE(log.find("...checking compiled vertex arrays support: GL_EXT_compiled_vertex_array available"),
            std::string::npos);
  EXPECT_NE(log.find("...entering the render loop\n"), std::string::npos);
  EXPECT_TRUE(EndsWith(log, "...signalling termination: Terminated.\n")) << log;
}

// The log is never written through a link planted in its place.
TEST(RenderScene, LogDoesNotFollowALink) {
  REQUIRE_GL();
  const std::string folder = TempFolder();
  const std::string victim = folder + "/victim.txt";
  { std::ofstream(victim) << "keep me"; }
  // The link has to be in place before the scene opens its log, and without it the test would
  // prove nothing, hence the assertion.
  ASSERT_EQ(symlink(victim.c_str(), (folder + "/Cordwane3DOpenGL.log").c_str()), 0);
  tagGLWINDOW w{GLWINDOW_OFFSCREEN, nullptr, 0, 16, 16};
  tagGLSCENEINFO info{};
  info.renderWindow = &w;
  info.logFolder = folder.c_str();
  GLScene* s = CreateSceneEx(&info);
  ASSERT_NE(s, nullptr);
  DeleteScene(s);
  // The victim is read by its own path, so log text that had gone through the link would show up
  // here in place of, or after, the two words.
  EXPECT_EQ(ReadFile(victim), "keep me");
}

TEST(RenderScene, DefaultLogGoesToThePerUserStateFolder) {
  REQUIRE_GL();
  tagGLWINDOW w{GLWINDOW_OFFSCREEN, nullptr, 0, 16, 16};
  // CreateScene takes no log folder, so the library falls back on its default one.
  GLScene* s = CreateScene(&w);
  ASSERT_NE(s, nullptr);
  DeleteScene(s);
  struct stat st;
  // XDG_STATE_HOME is set by the first TempFolder call, which REQUIRE_GL has made through
  // GLAvailable. Without that, getenv could return null, from which no std::string may be built.
  EXPECT_EQ(stat((std::string(getenv("XDG_STATE_HOME")) + "/cordwane/Cordwane3DOpenGL.log").c_str(), &st), 0);
  EXPECT_NE(stat("Cordwane3DOpenGL.log", &st), 0); // never in the current folder
}

TEST(RenderScene, CamerasAndTheLastOne) {
  REQUIRE_GL();
  OffscreenScene os;
  GLScene* s = os.scene;
  ASSERT_NE(s, nullptr);
  GLCamera* first = GetGLActiveCamera(s);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(DeleteGLCamera(s, first), 0); // the only camera stays
  EXPECT_EQ(GetGLActiveCamera(s), first);
  EXPECT_NE(LastError().find("DeleteGLCamera"), std::string::npos);
  tagGLCAMERAINFO info{};
  info.position[0] = 1;
  info.viewPoint[0] = 2;
  GLCamera* second = CreateGLCamera(s, &info);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(GetNextGLCamera(s, first), second);
  // Being active passes from camera to camera: first reports 0 once second is active, and deleting
  // second while it is active makes first the active one again.
  ASSERT_EQ(SetActiveGLCamera(s, second), 1);
  tagGLCAMERAINFO got{};
  ASSERT_EQ(GetGLCameraInfo(s, first, &got), 1);
  EXPECT_EQ(got.active, 0);
  ASSERT_EQ(DeleteGLCamera(s, second), 1);
  EXPECT_EQ(GetGLActiveCamera(s), first);
  float* tilt = nullptr;
  // All start as null so that the checks can tell which were written: a count of 1 fills addr[0]
  // and leaves addr[1] alone.
  float* addr[3] = {nullptr, nullptr, nullptr};
  ASSERT_EQ(GetGLCameraInfov(s, first, &tilt, addr, 1), 1);
  EXPECT_NE(tilt, nullptr);
  EXPECT_NE(addr[0], nullptr);
  EXPECT_EQ(addr[1], nullptr);
  EXPECT_EQ(GetGLCameraInfov(s, second, &tilt, addr, 1), 0);
  EXPECT_EQ(GetGLLastError(), 0x20000101u);
}

TEST(RenderScene, LookCameraTurnsAQuarter) {
  REQUIRE_GL();
  OffscreenScene os;
  GLScene* s = os.scene;
  ASSERT_NE(s, nullptr);
  tagGLCAMERAINFO c{};
  c.viewPoint[0] = 10; // looks along +x
  c.up[1] = 1;
  ASSERT_EQ(SetGLCameraInfo(s, GetGLActiveCamera(s), &c), 1);
  // A positive angle turns the view from +x towards -z about the up axis. The distance of 10 to
  // the view point is kept, so (10, 0, 0) becomes (0, 0, -10) while the camera stays at the
  // origin.
  ASSERT_EQ(LookCamera(s, 1, 90), 1);
  tagGLCAMERAINFO got{};
  GetGLCameraInfo(s, GetGLActiveCamera(s), &got);
  EXPECT_NEAR(got.viewPoint[0], 0, 1e-4);
  EXPECT_NEAR(got.viewPoint[2], -10, 1e-4);
  // The move follows the turned view, not the old one: 5 units along -z put the camera at z = -5.
  ASSERT_EQ(MoveCamera(s, 1, 5), 1);
  GetGLCameraInfo(s, GetGLActiveCamera(s), &got);
  EXPECT_NEAR(got.position[2], -5, 1e-4);
}

TEST(RenderScene, LightsJoinAfterAPassAndNumberFromOne) {
  REQUIRE_GL();
  OffscreenScene os;
  GLScene* s = os.scene;
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(CreateGLLight(s, nullptr), nullptr);
  EXPECT_EQ(GetGLLastError(), 0x20000103u);
  tagGLLIGHTINFO li{};
  li.diffuse[0] = 1;
  // Paused before the light is made, so that no pass can take it up before the check that the
  // scene does not list it yet.
  PauseGLScene(s, 1);
  GLLight* l = CreateGLLight(s, &li);
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(GetFirstGLLight(s), nullptr); // not yet enabled by the thread
  PauseGLScene(s, 0);
  Grab(s, 8, 8); // one pass later
  EXPECT_EQ(GetFirstGLLight(s), l);
  tagGLLIGHTINFO got{};
  EXPECT_EQ(GetGLLightInfo(s, l, nullptr), 0);
  EXPECT_EQ(GetGLLastError(), 0x20000102u);
  ASSERT_EQ(GetGLLightInfo(s, l, &got), 1);
  EXPECT_EQ(got.diffuse[0], 1);
  // Returns the previous state, as ShowGLObjectOutlines does: light 1 was off for the object, then
  // on. Light 2 has a state of its own and still gives 0.
  EXPECT_EQ(EnableGLObjectLight(s, 1, 1), 0);
  EXPECT_EQ(EnableGLObjectLight(s, 1, 0), 1);
  EXPECT_EQ(EnableGLObjectLight(s, 2, 1), 0);
  // the implementation's lights run out, with their own code
  std::vector<GLLight*> made;
  GLLight* more;
  while ((more = CreateGLLight(s, &li)) != nullptr) made.push_back(more);
  EXPECT_EQ(GetGLLastError(), 0x2000010Bu);
  // OpenGL promises at least eight lights. One is held by l, so a bound of six more leaves one to
  // spare.
  EXPECT_GE(made.size(), 6u);
  // deleting lights frees their numbers for new ones
  ASSERT_EQ(DeleteGLLight(s, made.back()), 1);
  // The numbers had run out just before, so this light can only be made because the delete gave
  // one back.
  EXPECT_NE(CreateGLLight(s, &li), nullptr);
}

TEST(RenderScene, FontsAreMadeAndDeletedOnce) {
  REQUIRE_GL();
  OffscreenScene os;
  GLScene* s = os.scene;
  ASSERT_NE(s, nullptr);
  tagGLLOGFONT lf{};
  lf.height = -14;
  lf.weight = 400;
  std::strcpy(lf.faceName, "Arial");
  GLFont* f = CreateGLFont(s, &lf);
  ASSERT_NE(f, nullptr) << LastError();
  EXPECT_EQ(CreateGLFont(s, nullptr), nullptr);
  // The font is in use as the borehole font when it is deleted. The first delete succeeds all the
  // same, and the second is refused as a bad handle.
  ASSERT_EQ(SetGLBoreholeFont(s, f), 1);
  EXPECT_EQ(DeleteGLFont(s, f), 1);
  EXPECT_EQ(DeleteGLFont(s, f), 0);
  EXPECT_EQ(GetGLLastError(), 0x20000101u);
  EXPECT_EQ(SetGLBoreholeFont(s, f), 0); // a font that is gone is not taken
  EXPECT_EQ(SetGLMapFont(s, f), 0);
}

TEST(RenderScene, ObjectsAndBadDescriptors) {
  REQUIRE_GL();
  OffscreenScene os;
  GLScene* s = os.scene;
  ASSERT_NE(s, nullptr);
  // a tube of one vertex, of no or negative diameter
  EXPECT_EQ(MakeTube(s, {0, 0, 0}, 1), nullptr);
  // Too few vertices have a code of their own, 0x20000107, while the zero diameter below gives
  // 0x20000103.
  EXPECT_EQ(GetGLLastError(), 0x20000107u);
  EXPECT_EQ(MakeTube(s, {0, 0, 0, 0, -1, 0}, 0), nullptr);
  EXPECT_EQ(GetGLLastError(), 0x20000103u);
  EXPECT_EQ(MakeTube(s, {0, 0, 0, 0, -1, 0}, -3), nullptr);
  // a polygon from vertices is refused without a text
  tagGLOBJECTINFO poly{};
  const float v[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
  poly.kindFlags = GLOBJ_POLYGON;
  poly.cylinderVertices = v;
  poly.cylinderVertexCount = 3;
  EXPECT_EQ(CreateGLObject(s, &poly), nullptr);
  GLObject* tube = MakeTube(s, {0, 0, 0, 0, -5, 0}, 1);
  ASSERT_NE(tube, nullptr);
  // Returns the previous visibility: a new object is shown, so hiding it gives 1 and hiding it
  // again gives 0.
  EXPECT_EQ(ShowGLObject(s, tube, 0), 1);
  EXPECT_EQ(ShowGLObject(s, tube, 0), 0);
  tagGLVERTEX moved = MoveGLObject(s, tube, tagGLVERTEX{1, 2, 3});
  // The address of x stands for the whole vertex, like the plain array below. An all-zero vertex
  // counts as not valid, so this shows that the move returned something other than the origin.
  EXPECT_EQ(IsVertexValid(&moved.x), 1);
  const float zero[3] = {0, 0, 0};
  EXPECT_EQ(IsVertexValid(zero), 0);
  EXPECT_EQ(DeleteGLObject(s, tube), 1);
  EXPECT_EQ(DeleteGLObject(s, tube), 0);
  EXPECT_EQ(GetGLLastError(), 0x20000105u);
  // an object handle of another scene is unknown here
  OffscreenScene other;
  ASSERT_NE(other.scene, nullptr);
  // This handle is live, but in the other scene. Scene s has to refuse it just as it refuses a
  // deleted one.
  GLObject* foreign = MakeTube(other.scene, {0, 0, 0, 0, -5, 0}, 1);
  ASSERT_NE(foreign, nullptr);
  EXPECT_EQ(DeleteGLObject(s, foreign), 0);
  EXPECT_EQ(GetGLLastError(), 0x20000105u);
  EXPECT_EQ(GetGLEntityType(s, reinterpret_cast<GLEntity*>(foreign)), 5);
}

TEST(RenderScene, TexturesAndBadSources) {
  REQUIRE_GL();
  OffscreenScene os;
  GLScene* s = os.scene;
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(CreateGLTexture(s, nullptr, 1), nullptr);
  EXPECT_EQ(GetGLLastError(), 0x20000101u);
  Bitmap24 bm(16, 16, 200, 100, 50);
  GLTexture* t = CreateGLTexture(s, &bm.bitmap, GLTEX_MIPMAP);
  ASSERT_NE(t, nullptr) << LastError();
  // a source the thread cannot use leaves the texture unmade
  tagGLBITMAP odd = bm.bitmap;
  // The copy shares its pixels and size with the bitmap accepted above, so the changed depth alone
  // is what gets it refused.
  odd.bitsPerPixel = 8;
  EXPECT_EQ(CreateGLTexture(s, &odd, GLTEX_MIPMAP), nullptr);
  EXPECT_EQ(GetGLLastError(), 0x2000010Au);
  EXPECT_EQ(DeleteGLTexture(s, t), 1);
  EXPECT_EQ(DeleteGLTexture(s, t), 0);
  EXPECT_EQ(GetGLLastError(), 0x20000101u);
}

// Picking a borehole by the pixel of its symbol in the map window.
TEST(RenderScene, PickingAnObjectByAPixel) {
  REQUIRE_GL();
  OffscreenScene os(200, 200, true);
  GLScene* s = os.scene;
  ASSERT_NE(s, nullptr);
  GLObject* a = MakeTube(s, {0, 0, 0, 0, -10, 0}, 1);
  // The two tubes stand at opposite corners of the plan, (0, 0) and (100, 100), which keeps their
  // symbols well apart on the map.
  GLObject* b = MakeTube(s, {100, 0, 100, 100, -10, 100}, 1);
  ASSERT_TRUE(a && b);
  ASSERT_EQ(FinalizeScene(s), 1);
  Grab(s, 8, 8); // the map refit has run
  GLEntity* ea = reinterpret_cast<GLEntity*>(a);
  GLEntity* eb = reinterpret_cast<GLEntity*>(b);
  // The 200 pixels of the map span two normalized units, 100 pixels to the unit, so the symbol's
  // offset of 0.03 comes to 3 pixels.
  const tagGLPOINT pa = GetGLEntityPos2D(s, ea), pb = GetGLEntityPos2D(s, eb);
  // the symbol's top-left corner lies 0.03 up and left of the centre: 3 pixels
  const tagGLPOINT ca{pa.x + 3, pa.y + 3}, cb{pb.x + 3, pb.y + 3};
  EXPECT_EQ(GetGLEntityAtPt(s, &ca), ea);
  EXPECT_EQ(GetGLEntityAtPt(s, &cb), eb) << GetGLEntityType(s, GetGLEntityAtPt(s, &cb)) << " pa " << pa.x << "," << pa.y << " pb " << pb.x << "," << pb.y;
  // The middle of the map lies between the two boreholes, so neither symbol covers it and the pick
  // finds no entity.
  const tagGLPOINT nothing{100, 100};
  EXPECT_EQ(GetGLEntityAtPt(s, &nothing), nullptr);
  EXPECT_EQ(GetGLEntityAtPt(s, nullptr), nullptr);
  EXPECT_EQ(GetGLLastError(), 0x20000103u);
  EXPECT_EQ(GetGLEntityType(s, ea), 0);
  // selection wraps round
  ASSERT_EQ(SetGLEntitySel(s, eb), 1);
  EXPECT_EQ(GetSelGLEntity(s), eb);
  // With a single selected entity the one after it is that entity again, so a loop over the
  // selection has to stop at its first entity and not wait for null.
  EXPECT_EQ(GetNextSelGLEntity(s, eb), eb);
  // Only eb was selected, so taking the selection off ea changes nothing and gives 0.
  EXPECT_EQ(SetGLEntityUnSel(s, ea), 0);
  EXPECT_EQ(SetGLEntityUnSelAll(s), 1);
  EXPECT_EQ(GetSelGLEntity(s), nullptr);
  // objects do not follow a drag
  EXPECT_EQ(SetGLEntityPos2D(s, ea, 10, 10), 0);
  EXPECT_EQ(GetGLEntityPos2D(s, ea).x, pa.x);
  // zoom: accepted from 0.001 to 5
  EXPECT_EQ(SetGLMapZoom(s, 5.1f), 0);
  EXPECT_EQ(SetGLMapZoom(s, 0.0009f), 0);
  EXPECT_EQ(GetGLLastError(), 0x20000103u);
  float zoom = 0;
  GetGLMapZoom(s, &zoom);
  // The two refused values have left the zoom as it was, at 0.5. The upper limit itself, 5, is
  // accepted below.
  EXPECT_EQ(zoom, 0.5f);
  EXPECT_EQ(SetGLMapZoom(s, 5), 1);
}

TEST(RenderScene, GroupsOfPanels) {
  REQUIRE_GL();
  OffscreenScene os;
  GLScene* s = os.scene;
  ASSERT_NE(s, nullptr);
  GLGroup* g = CreateGLGroup(s, nullptr, 1, nullptr, "Section A");
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(GetGLGroupWidth(s, g), 0.0f);
  const float path[6] = {0, 0, 0, 100, 0, 0};
  EXPECT_EQ(SetGLGroupPath(s, g, nullptr, 2), 0);
  // A missing path gives 0x20000102 and a path of no points 0x20000103, the same split as between
  // missing outputs and bad values elsewhere.
  EXPECT_EQ(GetGLLastError(), 0x20000102u);
  EXPECT_EQ(SetGLGroupPath(s, g, path, 0), 0);
  EXPECT_EQ(GetGLLastError(), 0x20000103u);
  ASSERT_EQ(SetGLGroupPath(s, g, path, 2), 1);
  GLObject* o = MakePanel(s, {0, 0, 0, 100, 0, 0}, nullptr, nullptr, 100, 50, 0, 50);
  ASSERT_NE(o, nullptr) << LastError();
  ASSERT_EQ(AddGLGroupObject(s, g, o), 1);
  EXPECT_EQ(AddGLGroupObject(s, g, o), 0);
  // The width comes from the member: the panel runs from (0, 0) to (100, 0) on the plan and is 100
  // long. Before it joined, the group's width was 0.
  EXPECT_FLOAT_EQ(GetGLGroupWidth(s, g), 100);
  ASSERT_EQ(RemoveGLGroupObject(s, g, o), 1);
  EXPECT_EQ(RemoveGLGroupObject(s, g, o), 0);
  ASSERT_EQ(AddGLGroupObject(s, g, o), 1);
  EXPECT_EQ(DeleteGLGroup(s, g), 0);
  EXPECT_EQ(GetGLGroupWidth(s, g), 0.0f);
  // the member stays, free to join another group
  GLGroup* h = CreateGLGroup(s, nullptr, 0, nullptr, nullptr);
  EXPECT_EQ(AddGLGroupObject(s, h, o), 1);
}

TEST(RenderScene, GridPostsAndSliders) {
  REQUIRE_GL();
  OffscreenScene os(200, 200, true);
  GLScene* s = os.scene;
  ASSERT_NE(s, nullptr);
  ASSERT_NE(MakeTube(s, {0, 0, 0, 0, -10, 0}, 1), nullptr);
  ASSERT_NE(MakeTube(s, {1000, 0, 500, 1000, -10, 500}, 1), nullptr);
  FinalizeScene(s);
  tagGLGRIDINFO gi{};
  gi.lineSpacing = 50;
  gi.labelSpacing = 100;
  gi.minorTickSpacing = 1;
  gi.majorTickSpacing = 5;
  gi.showGrid = 1;
  gi.units = "m";
  GLGrid* grid = CreateGLGrid(s, &gi);
  ASSERT_NE(grid, nullptr);
  GLGrid* second = CreateGLGrid(s, &gi);
  ASSERT_NE(second, nullptr);
  // a post of another grid is not this grid's
  tagGLPOINT dummy{0, 0};
  (void)dummy;
  // A post is found by picking: the scan tries every second pixel of the map both ways, and both
  // loops end at the first entity of type 4.
  GLGridPost* foreignPost = nullptr;
  for (int y = 0; y < 200 && !foreignPost; y += 2)
    for (int x = 0; x < 200 && !foreignPost; x += 2) {
      tagGLPOINT p{x, y};
      GLEntity* e = GetGLEntityAtPt(s, &p);
      if (e && GetGLEntityType(s, e) == 4) foreignPost = reinterpret_cast<GLGridPost*>(e);
    }
  ASSERT_NE(foreignPost, nullptr);
  // The grids are made from the same description, so the scan cannot tell whose post it hit. Each
  // grid is asked in turn, and the sum of the answers shows that one accepts and the other
  // refuses.
  const int32_t r1 = SetActiveGLGridPost(s, grid, foreignPost);
  const int32_t r2 = SetActiveGLGridPost(s, second, foreignPost);
  EXPECT_EQ(r1 + r2, 1); // exactly one of the two grids owns it
  EXPECT_EQ(SetGLGridExpansion(s, grid, 0), 0);
  EXPECT_EQ(GetGLLastError(), 0x20000103u);
  EXPECT_EQ(GetGLGridExpansion(s, grid, nullptr), 0);
  EXPECT_EQ(GetGLLastError(), 0x20000102u);
  EXPECT_EQ(DeleteGLGrid(s, second), 1);
  EXPECT_EQ(DeleteGLGrid(s, second), 0);

  float value = 5;
  tagGLSLIDERINFO si{};
  si.minimum = 0;
  si.maximum = 10;
  si.x = -0.9f;
  si.y = -0.9f;
  si.length = 1;
  si.orientation = 0;
  si.value = &value;
  si.caption = "Scale";
  si.units = "x";
  GLSlider* sl = CreateGLSlider(s, &si);
  ASSERT_NE(sl, nullptr);
  // the knob of a vertical slider at its middle value stands halfway
  const tagGLPOINT knob = GetGLEntityPos2D(s, reinterpret_cast<GLEntity*>(sl));
  // normalized y of the knob's top is -0.9 + 0.5 + 0.025 without texts
  EXPECT_EQ(knob.y, int((1 - (-0.9f + 0.5f + 0.025f)) * 100));
  float outside = 42;
  ASSERT_EQ(SetGLSliderValue(s, sl, &outside), 1);
  EXPECT_EQ(outside, 10); // clamped, the caller's float with it
  EXPECT_EQ(SetGLSliderValue(s, sl, nullptr), 0);
  tagGLSLIDERINFO got{};
  ASSERT_EQ(GetGLSliderInfo(s, sl, &got), 1);
  // The slider holds the caller's float by address and has moved from value to outside. Both
  // locals go out of scope before os ends the scene, so the slider is deleted first.
  EXPECT_EQ(got.value, &outside);
  EXPECT_EQ(DeleteGLSlider(s, sl), 1);
  EXPECT_EQ(DeleteGLSlider(s, sl), 0);
  EXPECT_EQ(GetGLLastError(), 0x20000105u);
}

// The map window: boreholes as points, blue or red when selected, the active
// camera blue, the grid's outline black.
TEST(RenderScene, MapWindowShowsBoreholesAndSelection) {
  REQUIRE_GL();
  OffscreenScene os(200, 200, true);
  GLScene* s = os.scene;
  ASSERT_NE(s, nullptr);
  GLObject* a = MakeTube(s, {0, 0, 0, 0, -10, 0}, 1);
  GLObject* b = MakeTube(s, {100, 0, 100, 100, -10, 100}, 1);
  ASSERT_TRUE(a && b);
  FinalizeScene(s);
  // ReadSceneMap gets the map's pixels only while the overlay is shown. The selection too has to
  // be made before the read for b to come out red.
  ShowMapOverlay(s, 1);
  SetGLEntitySel(s, reinterpret_cast<GLEntity*>(b));
  const std::vector<unsigned char> pixels = ReadSceneMap(s);
  // A row is 200 * 3 = 600 bytes, already a multiple of four, so it has no padding.
  ASSERT_EQ(pixels.size(), size_t(600 * 200));
  // Gives the colour at a symbol's centre. Positions count from the top but the rows are stored
  // from the bottom: a corner.y of 10 reads row 200 - 1 - 13 = 186.
  auto rgb = [&](tagGLPOINT corner) {
    // the symbol's centre lies 3 pixels right of and below its top-left corner
    const int x = corner.x + 3, row = 200 - 1 - (corner.y + 3);
    const unsigned char* p = &pixels[size_t(row) * 600 + size_t(x) * 3];
    // The bytes lie in the order blue, green, red and are turned round here, so index 0 is red in
    // the checks below.
    return std::vector<int>{p[2], p[1], p[0]};
  };
  const std::vector<int> ca = rgb(GetGLEntityPos2D(s, reinterpret_cast<GLEntity*>(a)));
  const std::vector<int> cb = rgb(GetGLEntityPos2D(s, reinterpret_cast<GLEntity*>(b)));
  EXPECT_LT(ca[0], 80);
  EXPECT_GT(ca[2], 180); // blue
  EXPECT_GT(cb[0], 180);
  EXPECT_LT(cb[2], 80); // red: selected
  // away from everything the map keeps its clear colour
  const unsigned char* corner = &pixels[size_t(100) * 600 + size_t(190) * 3];
  // White adds up to 3 * 255 = 765, so a sum above 700 means nearly white whatever the order of
  // the channels.
  EXPECT_GT(corner[0] + corner[1] + corner[2], 700);
}
