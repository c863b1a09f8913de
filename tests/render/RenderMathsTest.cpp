// GL-free tables: rounding helpers, error texts, tube rings, picking maths,
// slider values and bounded text formatting.
#include "render_internal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

using namespace render;

// Calls the renderer's maths and text helpers directly and compares what they return with
// written-out values, so a failure points at a helper and not at a drawing. Many of the tests walk
// a table and stream the row's name or input into the failure message. The error tests share the
// library's record of the last error: RecordError writes it and the two getters read it back, so
// each check has to follow its own RecordError. The ring tests pass what BuildTubeRings returns
// through one shared check of finiteness and radius.
struct StepCase {
  const char* name;
  float (*fn)(float, float);
  float v, s, expected;
};

TEST(RenderMaths, RoundingHelpers) {
  // RoundToStep goes to the nearest multiple: 1.74 / 0.5 is 3.48, so 3 steps or 1.5, while 1.76 /
  // 0.5 is 3.52 and gives 2. The halves 2.5 and -2.5 are expected at 2 and -2, where adding 0.5
  // and taking the floor would give 3 for the first. StepBelow and StepAbove are strict: a value
  // already on a step moves on a whole one, as 0 does to -100 and 1000 to 1100.
  const StepCase cases[] = {
      {"RoundToStep 2.5", RoundToStep, 2.5f, 1, 2},     {"RoundToStep 2.6", RoundToStep, 2.6f, 1, 3},
      {"RoundToStep -2.6", RoundToStep, -2.6f, 1, -3},  {"RoundToStep -2.5", RoundToStep, -2.5f, 1, -2},
      {"RoundToStep 1.74/0.5", RoundToStep, 1.74f, 0.5f, 1.5f}, {"RoundToStep 1.76/0.5", RoundToStep, 1.76f, 0.5f, 2},
      {"StepBelow -2", StepBelow, -2, 1, -3},           {"StepBelow 2.5", StepBelow, 2.5f, 1, 2},
      {"StepBelow 0", StepBelow, 0, 100, -100},          {"StepAbove 2", StepAbove, 2, 1, 3},
      {"StepAbove -2.5", StepAbove, -2.5f, 1, -2},      {"StepAbove 1000/100", StepAbove, 1000, 100, 1100},
  };
  for (const StepCase& c : cases) EXPECT_FLOAT_EQ(c.fn(c.v, c.s), c.expected) << c.name;
}

TEST(RenderMaths, StepCountRefusesStepsThatNeverEnd) {
  EXPECT_EQ(StepCount(1200, 100), 12);
  EXPECT_EQ(StepCount(1200, 0), -1);
  EXPECT_EQ(StepCount(1200, -5), -1);
  // NaN compares false with everything, so a plain test for a step <= 0 would not catch it.
  EXPECT_EQ(StepCount(1200, NAN), -1);
  EXPECT_EQ(StepCount(INFINITY, 1), -1);
  // The quotient is about 1e12, more than a 32-bit int can hold, so the limit has to apply before
  // any conversion to one.
  EXPECT_EQ(StepCount(1e9f, 1e-3f), -1); // far too many lines
}

TEST(RenderMaths, VectorHelpers) {
  const Vec3 c = Cross3({1, 0, 0}, {0, 1, 0});
  EXPECT_FLOAT_EQ(c.z, 1);
  EXPECT_FLOAT_EQ(Dot3({1, 2, 3}, {4, 5, 6}), 32);
  // a quarter turn of +x about +y gives -z
  const Vec3 r = RotateAboutAxis({0, 1, 0}, {1, 0, 0}, 90);
  // Near and not equal, because the cosine of a quarter turn in floating point is a tiny number
  // and not exactly 0.
  EXPECT_NEAR(r.x, 0, 1e-6);
  EXPECT_NEAR(r.z, -1, 1e-6);
  // This one takes radians, RotateAboutAxis above takes degrees; both calls are the same quarter
  // turn.
  const Vec3 y = RotateAboutY({1, 0, 0}, float(M_PI / 2));
  EXPECT_NEAR(y.z, -1, 1e-6);
  EXPECT_FLOAT_EQ(Larger(2, 3), 3);
}

TEST(RenderMaths, ErrorTextsAndCodes) {
  const struct {
    int code;
    const char* text;
  } cases[] = {{257, "one or more handles are invalid"},
               {258, "one or more pointers refer to an invalid memory location"},
               {259, "one or more parameters are invalid"},
               {260, "the specified scene handle is invalid"},
               {261, "the specified object handle is invalid or does not exist in the specified scene"},
               {262, "the specified light handle is invalid or does not exist in the specified scene"},
               {263, "the vertices denoting the object are invalid"},
               {264, "the specified region is not a valid windows region"},
               {265, "a memory allocation error has occurred"},
               {266, "the specified texture could not be generated"},
               {267, "the maximum number of supportable lights has been reached in the current scene"},
               {512, "unable to set the pixel format on the specified device context"},
               {513, "unable to choose an appropriate pixel format from the specified device context"}};
  for (const auto& c : cases) {
    // The line number is passed third but leads the text, as in "184:render_base:CreateSceneEx:".
    RecordError("render_base", "CreateSceneEx", 184, c.code);
    EXPECT_EQ(std::string(GetVerboseErrorString()), std::string("184:render_base:CreateSceneEx:") + c.text);
    EXPECT_EQ(GetGLLastError(), 0x20000000u + unsigned(c.code));
  }
  RecordError("render_base", "GetSceneOrigin", 1, 260);
  // 260 is 0x104, so the sum tested in the loop is spelled out here once as a literal.
  EXPECT_EQ(GetGLLastError(), 0x20000104u);
}

TEST(RenderMaths, ErrorTextIsCutToItsBuffer) {
  const std::string longName(400, 'f');
  RecordError("render_base", longName.c_str(), 12, 257);
  // 255 characters and the terminator fill 256 bytes; the 400-letter name alone would overrun
  // them.
  EXPECT_EQ(std::strlen(GetVerboseErrorString()), 255u);
}

TEST(RenderMaths, NumberTextsAreCutToTheirBuffer) {
  char text[20];
  // The size counts the terminator: "1234.6 metres above" is 19 characters, which just fills the
  // 20 bytes.
  FormatNumber(text, sizeof text, 1234.56f, "metres above the sea");
  EXPECT_EQ(std::string(text), "1234.6 metres above");
  // Written out, this number has a sign and 31 digits before its point, so the cut falls among the
  // digits.
  FormatNumber(text, sizeof text, -1e30f, nullptr);
  EXPECT_EQ(std::strlen(text), 19u);
  // Units are UTF-8: a character the buffer cuts in two is left out whole.
  struct Cut {
    size_t size;
    const char* units;
    const char* text;
  };
  // "105.0 " takes 6 bytes and the terminator 1. The two-byte sign therefore needs a size of 9,
  // and at 8 it is dropped. Each three-byte sign needs 3 more: one fits from 10, both from 13, and
  // at 12 the second would lack its last byte.
  for (const Cut& c : {Cut{8, "\u00BA", "105.0 "}, Cut{9, "\u00BA", "105.0 \u00BA"}, Cut{9, "\u20AC\u20AC", "105.0 "},
                       Cut{10, "\u20AC\u20AC", "105.0 \u20AC"}, Cut{12, "\u20AC\u20AC", "105.0 \u20AC"}, Cut{13, "\u20AC\u20AC", "105.0 \u20AC\u20AC"}}) {
    FormatNumber(text, c.size, 105.0f, c.units);
    EXPECT_EQ(std::string(text), c.text) << c.size;
  }
}

// Texts are UTF-8; a byte that begins no well-formed sequence stands for its
// Latin-1 character, so 8-bit texts read as before.
TEST(RenderMaths, TextsAreReadAsUtf8AndStrayBytesAsLatin1) {
  struct Case {
    const char* text;
    std::u32string characters;
  };
  // In the malformed rows each byte yields a character of its own. ED A0 80 would decode to D800
  // and F4 90 80 80 to 110000, neither a valid character, so they read as three and four Latin-1
  // characters.
  const Case cases[] = {
      {"A-1", U"A-1"},
      {"Schnitt D\u2013D\u2019 \u20AC", U"Schnitt D\u2013D\u2019 \u20AC"},
      {"\u0141\u00F3d\u017A", U"\u0141\u00F3d\u017A"},
      {"\U0001F600", U"\U0001F600"},
      {"Caf\xE9 \xB0", U"Caf\u00E9 \u00B0"},                  // 8-bit text
      {"\xE2\x80", U"\u00E2\u0080"},                          // a sequence cut short
      {"\xC0\xAF", U"\u00C0\u00AF"},                          // an overlong form
      {"\xED\xA0\x80", U"\u00ED\u00A0\u0080"},              // a surrogate
      {"\xF4\x90\x80\x80", U"\u00F4\u0090\u0080\u0080"}, // beyond U+10FFFF
  };
  for (const Case& c : cases) {
    std::u32string read;
    // NextCharacter moves p past what it read, so it must advance by at least one byte and never
    // step over the terminator, or this loop would not end properly.
    for (const char* p = c.text; *p;) read += NextCharacter(p);
    EXPECT_TRUE(read == c.characters) << c.text;
  }
}

// Rings of tubes: vertex k of every ring lies on the circle of radius 0.5
// perpendicular to the axis there.
static void ExpectRingsFinite(const std::vector<Vec3>& rings) {
  for (const Vec3& v : rings) {
    // A failed ASSERT leaves only this helper; the calling test carries on with its own checks.
    ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
    // Ring vertices are offsets from their trace point, not positions in the scene, so their
    // length is the radius wherever the trace runs.
    EXPECT_NEAR(std::sqrt(Dot3(v, v)), 0.5f, 1e-4);
  }
}

TEST(RenderRings, VerticalTwoPointTraceStartsAlongMinusZ) {
  const std::vector<Vec3> rings = BuildTubeRings({{0, 0, 0}, {0, -10, 0}});
  ASSERT_EQ(rings.size(), 60u);
  ExpectRingsFinite(rings);
  EXPECT_NEAR(rings[0].z, -0.5f, 1e-5);
  EXPECT_NEAR(rings[0].x, 0, 1e-5);
}

TEST(RenderRings, TableOfTraces) {
  const struct {
    const char* name;
    std::vector<Vec3> points;
  } cases[] = {
      {"straight vertical, four points", {{0, 0, 0}, {0, -5, 0}, {0, -10, 0}, {0, -15, 0}}},
      {"straight slanted", {{0, 0, 0}, {1, -5, 1}, {2, -10, 2}, {3, -15, 3}}},
      {"bent", {{0, 0, 0}, {0, -5, 0}, {3, -9, 0}, {8, -11, 2}}},
      {"bent then straight", {{0, 0, 0}, {2, -5, 0}, {4, -10, 0}, {6, -15, 0}, {6, -20, 0}}},
      {"repeated point", {{0, 0, 0}, {0, -5, 0}, {0, -5, 0}, {0, -10, 0}}},
      {"horizontal", {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<Vec3> rings = BuildTubeRings(c.points);
    // Every point keeps its ring of 30, the repeated one too: its four points give 120 vertices,
    // although the stretch between the equal points has no direction.
    ASSERT_EQ(rings.size(), c.points.size() * 30);
    ExpectRingsFinite(rings);
  }
}

// An interior point on a straight stretch has no bend plane; its ring keeps
// the reference direction of the ring before, so the tube neither breaks nor
// twists there.
TEST(RenderRings, CollinearInteriorPointKeepsThePreviousReference) {
  const std::vector<Vec3> rings = BuildTubeRings({{0, 0, 0}, {0, -5, 0}, {0, -10, 0}});
  ExpectRingsFinite(rings);
  for (int k = 0; k < 30; ++k) {
    // Vertex k of the second ring is at 30 + k. A twist of one vertex is 12 degrees and would
    // shift it by about 0.1, far above the tolerance.
    EXPECT_NEAR(rings[size_t(30 + k)].x, rings[size_t(k)].x, 1e-4) << k;
    EXPECT_NEAR(rings[size_t(30 + k)].z, rings[size_t(k)].z, 1e-4) << k;
  }
}

TEST(RenderPicking, SymbolContainsTheCentreAndNotPointsOutside) {
  // The corners go row by row, upper left and right, then lower left and right, not around the
  // outline.
  const Vec2 sym[4] = {{-0.03f, 0.03f}, {0.03f, 0.03f}, {-0.03f, -0.03f}, {0.03f, -0.03f}};
  const struct {
    Vec2 q;
    bool in;
  } cases[] = {{{0, 0}, true},      {{0.02f, -0.02f}, true}, {{0.031f, 0}, false},
               {{0.5f, 0.5f}, false}, {{0, -0.04f}, false}};
  for (const auto& c : cases) EXPECT_EQ(SymbolContains(sym, c.q), c.in) << c.q.x << "," << c.q.y;
}

TEST(RenderSliderMaths, ValuesFromPoints) {
  // track of length 1 from 0 to 10 with steps of 0.5
  EXPECT_FLOAT_EQ(SliderValueFromPoint(0, 10, 0.5f, 1, 0.174f), 1.5f);
  // 0.176 of the track is 1.76, which rounds to 2.0 in steps of 0.5; 0.174 is 1.74 and falls back
  // to 1.5.
  EXPECT_FLOAT_EQ(SliderValueFromPoint(0, 10, 0.5f, 1, 0.176f), 2.0f);
  // A step of 0 means no rounding; the point lies at twice the track's length and is held at the
  // maximum.
  EXPECT_FLOAT_EQ(SliderValueFromPoint(0, 10, 0, 1, 2.0f), 10.0f);  // clamped
  EXPECT_FLOAT_EQ(SliderValueFromPoint(0, 10, 0, 1, -1.0f), 0.0f);
  // a range of one value and a track of no length give the minimum, not NaN
  EXPECT_FLOAT_EQ(SliderValueFromPoint(3, 3, 0, 1, 0.5f), 3.0f);
  // 0.5 / 0 is infinite and clamping it would give 10, so the length has to be tested before the
  // division.
  EXPECT_FLOAT_EQ(SliderValueFromPoint(0, 10, 0, 0, 0.5f), 0.0f);
}

TEST(RenderMaths, ProcessorSignature) {
  tagGLRENDERINFO info{};
  // The signature is split into its raw fields: the low hex digits 9, A and 6 are stepping, model
  // and family, and the 3 is the extended model. It is not merged into the model, which stays 10.
  DecodeProcessorSignature(0x000306A9u, (1u << 0) | (1u << 25), &info);
  EXPECT_EQ(info.stepping, 9);
  EXPECT_EQ(info.model, 10);
  EXPECT_EQ(info.family, 6);
  EXPECT_EQ(info.type, 0);
  EXPECT_EQ(info.extendedModel, 3);
  EXPECT_EQ(info.extendedFamily, 0);
  // Flags count as set when they are not zero, so a masked bit serves as well as a 1.
  EXPECT_NE(info.fpu, 0);
  EXPECT_NE(info.sse, 0);
  EXPECT_EQ(info.sse2, 0);
  EXPECT_EQ(info.mmx, 0);
}
