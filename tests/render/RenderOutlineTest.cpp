// The panel polygon builder without GL: outlines of pixel areas and the
// panels built from stratum regions of several shapes.
#include "render_internal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace render;

namespace {

// Builds a w × h mask stored row by row, so pixel (x, y) sits at y * w + x. Pixels not listed in
// on stay 0, and nothing checks that the listed ones lie inside the mask.
std::vector<uint8_t> Mask(int w, int h, const std::vector<std::pair<int, int>>& on) {
  std::vector<uint8_t> m(size_t(w) * size_t(h));
  for (auto [x, y] : on) m[size_t(y) * size_t(w) + size_t(x)] = 1;
  return m;
}

std::vector<uint8_t> Filled(int w, int h) { return std::vector<uint8_t>(size_t(w) * size_t(h), 1); }

// A scene record without a render thread, enough for the builder.
struct BareScene {
  BareScene() { ResetBoundBox(s.boundBox); }
  // The loop reads the list head again on each turn, so it ends only because FreeObject takes the
  // freed object off the scene's list.
  ~BareScene() {
    while (s.objects) FreeObject(&s, s.objects);
  }
  GLScene s;
};

// Input for one BuildPanelPolygon call. The defaults map a 100 × 50 pixel picture onto a straight
// path of 100 m and elevations 0 to 50, so one pixel is one metre both ways and expected values
// can be read off the pixel rectangles.
struct Panel {
  std::vector<int32_t> rects;
  std::vector<int32_t> section{0, 0, 100, 50};
  std::vector<float> path{0, 0, 0, 100, 0, 0};
  tagGLREGION stratum{}, whole{};
  tagGLOBJECTINFO info{};
  // Call this after rects, section and path have their final contents: the result points into
  // these vectors and into this Panel, so changing them or letting the Panel go leaves it stale.
  // Regions take four ints per rectangle and paths three floats per point, so six floats give
  // pathCount 2.
  const tagGLOBJECTINFO* Info() {
    stratum = {uint32_t(rects.size() / 4), rects.data()};
    whole = {uint32_t(section.size() / 4), section.data()};
    info.kindFlags = GLOBJ_PANEL;
    info.stratumRegion = &stratum;
    info.sectionRegion = &whole;
    info.path = path.data();
    info.pathCount = uint32_t(path.size() / 3);
    info.bottomElevation = 0;
    info.topElevation = 50;
    info.textureScale = 1;
    info.direction[0] = 1;
    return &info;
  }
};

// Sums the absolute areas of the triangles, so a gap lowers the result and an overlap raises it.
// Distance along is measured from the object's local origin, which holds only for a panel on one
// straight segment that runs from that origin to one side.
double TriangleArea(const GLObject* o) {
  // the panel lies in vertical planes: measure in (distance along, height)
  double area = 0;
  int at = 0;
  // primitiveCounts[0] holds the number of primitives and their vertex counts follow from index 1,
  // while primitiveTypes has no such leading entry, hence k - 1 below.
  for (int k = 1; k <= o->primitiveCounts[0]; ++k) {
    const int n = o->primitiveCounts[size_t(k)];
    auto P = [&](int i) {
      const float* v = &o->positions[size_t(at + i) * 3];
      return std::pair<double, double>(std::hypot(v[0], v[2]), v[1]);
    };
    auto tri = [&](int a, int b, int c) {
      auto [ax, ay] = P(a);
      auto [bx, by] = P(b);
      auto [cx, cy] = P(c);
      // Strips alternate their winding, so without fabs neighbouring triangles would cancel out.
      area += std::fabs((bx - ax) * (cy - ay) - (cx - ax) * (by - ay)) / 2;
    };
    const uint32_t type = o->primitiveTypes[size_t(k - 1)];
    if (type == 0x0004) // triangles
      for (int i = 0; i + 2 < n; i += 3) tri(i, i + 1, i + 2);
    else if (type == 0x0005) // strip
      for (int i = 0; i + 2 < n; ++i) tri(i, i + 1, i + 2);
    else if (type == 0x0006) // fan
      for (int i = 1; i + 1 < n; ++i) tri(0, i, i + 1);
    at += n;
  }
  return area;
}

} // namespace

TEST(RenderOutline, RectangleGivesFiveVerticesFromTheBottomLeftCorner) {
  const auto contours = TraceAreas(Filled(6, 3), 6, 3);
  ASSERT_EQ(contours.size(), 1u);
  // The walk closes on the left edge one pixel above its start, which gives the fifth vertex (0,
  // 1). In an area one pixel high that point is the top left corner itself, so such an area has
  // only four vertices.
  const std::vector<Vec2> want{{0, 0}, {6, 0}, {6, 3}, {0, 3}, {0, 1}};
  ASSERT_EQ(contours[0].size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_FLOAT_EQ(contours[0][i].x, want[i].x) << i;
    EXPECT_FLOAT_EQ(contours[0][i].y, want[i].y) << i;
  }
}

// Areas that touch only at a corner count as separate, and a hole adds no contour of its own. The
// L has six corners plus the closing point (0, 1), which makes seven.
TEST(RenderOutline, TableOfShapes) {
  const struct {
    const char* name;
    int w, h;
    std::vector<uint8_t> mask;
    size_t contours;
    size_t firstVertices;
  } cases[] = {
      {"one pixel", 1, 1, Filled(1, 1), 1, 4},
      {"two pixels touching at a corner", 2, 2, Mask(2, 2, {{0, 0}, {1, 1}}), 2, 4},
      {"two separate areas", 7, 2, Mask(7, 2, {{0, 0}, {1, 0}, {5, 1}, {6, 1}}), 2, 4},
      {"ring with a hole", 5, 5,
       Mask(5, 5, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {0, 1}, {4, 1}, {0, 2}, {4, 2}, {0, 3}, {4, 3},
                   {0, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4}}),
       1, 5},
      {"L shape", 3, 3, Mask(3, 3, {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {0, 2}}), 1, 7},
      {"nothing", 3, 3, Mask(3, 3, {}), 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto contours = TraceAreas(c.mask, c.w, c.h);
    ASSERT_EQ(contours.size(), c.contours);
    // The empty mask has no contours[0] to look at.
    if (c.contours) {
      EXPECT_EQ(contours[0].size(), c.firstVertices);
    }
  }
}

TEST(RenderPanel, RectangularStratumOnOneSegment) {
  BareScene b;
  Panel p;
  // Left, top, right, bottom with y counted downward: the bottom edge 30 lies 50 - 30 = 20 above
  // the picture's bottom and the top edge 10 lies at 50 - 10 = 40.
  p.rects = {20, 10, 60, 30}; // 40 × 20 pixels of a 100 × 50 picture
  GLObject* o = BuildPanelPolygon(&b.s, p.Info());
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->kind, 1);
  EXPECT_EQ(o->contourSizes[0], 1);
  // contourSizes starts with the number of contours, followed by the vertex count of the first
  // one.
  EXPECT_EQ(o->contourSizes[1], 5);
  EXPECT_GT(o->vertexCount, 0);
  EXPECT_EQ(o->segmentVertexCounts[0], o->vertexCount);
  // the stratum's bottom is 20 pixels above the picture's: 20 m
  EXPECT_FLOAT_EQ(o->head.position.y, 20);
  EXPECT_NEAR(TriangleArea(o), 40.0 * 20.0, 1e-2);
  EXPECT_FLOAT_EQ(o->alongMin, 20);
  EXPECT_FLOAT_EQ(o->alongMax, 60);
  EXPECT_FLOAT_EQ(o->topY, 40);
  EXPECT_FLOAT_EQ(o->bottomY, 20);
}

TEST(RenderPanel, StratumAcrossACornerGivesOnePiecePerSegment) {
  BareScene b;
  Panel p;
  p.rects = {0, 0, 100, 50};
  p.path = {0, 0, 0, 50, 0, 0, 50, 50, 0}; // two segments of 50, turning left
  GLObject* o = BuildPanelPolygon(&b.s, p.Info());
  ASSERT_NE(o, nullptr);
  ASSERT_EQ(o->segmentCount, 2);
  EXPECT_GT(o->segmentVertexCounts[0], 0);
  EXPECT_GT(o->segmentVertexCounts[1], 0);
  // The single rectangle is cut at the corner, so each segment gets its own contour.
  EXPECT_EQ(o->contourSizes[0], 2);
  // the second piece stands on the second segment: x = 50 along its whole
  for (int i = o->segmentVertexCounts[0]; i < o->vertexCount; ++i)
    EXPECT_NEAR(o->positions[size_t(i) * 3] + o->head.position.x, 50, 1e-3);
}

TEST(RenderPanel, RegionShapesGiveContoursAndNoCrash) {
  const struct {
    const char* name;
    std::vector<int32_t> rects;
    int contours;
  } cases[] = {
      {"one pixel", {10, 10, 11, 11}, 1},
      {"two pixels touching at a corner", {10, 10, 11, 11, 11, 11, 12, 12}, 2},
      {"ring with a hole", {10, 10, 30, 12, 10, 28, 30, 30, 10, 12, 12, 28, 28, 12, 30, 28}, 1},
      {"two areas", {5, 5, 10, 10, 50, 20, 60, 30}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BareScene b;
    Panel p;
    p.rects = c.rects;
    GLObject* o = BuildPanelPolygon(&b.s, p.Info());
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->contourSizes[0], c.contours);
    EXPECT_GT(o->vertexCount, 0);
    for (float v : o->positions) ASSERT_TRUE(std::isfinite(v));
  }
}

TEST(RenderPanel, RingWithAHoleIsFilled) {
  BareScene b;
  Panel p;
  // Four bars, each 2 pixels thick, frame a hole of 16 × 16 pixels.
  p.rects = {10, 10, 30, 12, 10, 28, 30, 30, 10, 12, 12, 28, 28, 12, 30, 28};
  GLObject* o = BuildPanelPolygon(&b.s, p.Info());
  ASSERT_NE(o, nullptr);
  // The full square is 400; the frame alone would give 400 - 256 = 144.
  EXPECT_NEAR(TriangleArea(o), 20.0 * 20.0, 1e-2);
}

TEST(RenderPanel, BadInputGetsACodeAndNoObject) {
  const struct {
    const char* name;
    std::vector<int32_t> rects;
    std::vector<float> path;
    int code;
  } cases[] = {
      {"one path point", {0, 0, 10, 10}, {0, 0, 0}, 263},
      {"path without length", {0, 0, 10, 10}, {5, 5, 0, 5, 5, 0, 5, 5, 0}, 263},
      {"path with NaN", {0, 0, 10, 10}, {0, 0, 0, NAN, 0, 0}, 263},
      {"rectangle turned inside out", {10, 10, 0, 0}, {0, 0, 0, 10, 0, 0}, 264},
      {"empty stratum", {}, {0, 0, 0, 10, 0, 0}, 264},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BareScene b;
    Panel p;
    p.rects = c.rects;
    p.path = c.path;
    EXPECT_EQ(BuildPanelPolygon(&b.s, p.Info()), nullptr);
    // The code is added to a fixed base, so 263 reads back as 0x20000107.
    EXPECT_EQ(GetGLLastError(), 0x20000000u + unsigned(c.code));
    // A refused build must not leave a partly built object in the scene's list.
    EXPECT_EQ(b.s.objects, nullptr);
  }
}
