// Section paths on the map: hit test, corridor selection, distance to a
// segment, the rubber band and the corridor band, and the drawing of saved
// paths with their labels.
#include "CrossSectionClass.h"
#include "MapClass.h"
#include "MapDocFixture.h"

#include "Canvas.h"

#include <gtest/gtest.h>
#include <cmath>

using namespace mapwerk;
using mapedit_test::InkBox;
using mapedit_test::InkCount;
using mapedit_test::WhiteImage;

namespace {

// A path collection on a 200 x 200 picture, one map unit per pixel, map y
// flipped about 200.
struct Paths {
  Paths() {
    mapedit_test::PlainTransform(map);
    paths.MapClass = &map;
  }
  void Add(const QString& name, std::vector<Point_2D> points) {
    SCrossSection s;
    s.NameID = name;
    s.Path = std::move(points);
    paths.Paths.push_back(s);
  }
  TMapClass map;
  TCrossSectionClass paths;
};

Point_2D Px(int x, int y) { return {double(x), 200.0 - y}; }

SLog Hole(const QString& number, double x, double y) {
  SLog b;
  b.BoreholeNumber = number;
  b.X = x;
  b.Y = y;
  return b;
}

QStringList Numbers(const SBoreholeList& list) {
  QStringList n;
  for (const SBorehole& b : list) n << b.BoreholeNumber;
  return n;
}

} // namespace

TEST(MapPaths, HitTestUsesASixPixelBoxAroundEachSample) {
  struct Case {
    QPoint mouse;
    bool hit;
  } cases[] = {
      {{44, 70}, true},   // 6 left of the vertical path: left edge is inclusive
      {{56, 70}, false},  // 6 right: right edge is exclusive
      {{55, 70}, true},
      {{50, 13}, false},  // 7 above the first point
      {{50, 14}, true},   // 6 above: top edge inclusive
      {{50, 125}, true},
      {{50, 126}, false}, // 6 below the last point: bottom edge exclusive
  };
  for (const Case& c : cases) {
    Paths p;
    p.Add("V", {Px(50, 20), Px(50, 120)});
    const int result = p.paths.HitTest(c.mouse, IdentityOutputScale());
    EXPECT_EQ(result, c.hit ? 0 : kNoHit) << c.mouse.x() << "," << c.mouse.y();
    if (c.hit) {
      EXPECT_EQ(p.paths.HitIndex, 0);
      EXPECT_EQ(p.paths.HitKind, 3);
      EXPECT_EQ(p.paths.HitCursor, MapCursor::HandPoint);
      EXPECT_EQ(p.paths.StatusText, QStringLiteral("Edit CrossSection - Double Click"));
    }
  }
}

TEST(MapPaths, FirstPathInListOrderWinsAndAMissKeepsTheLastHit) {
  Paths p;
  p.Add("Short", {Px(10, 10)});                     // one point: no segment
  p.Add("Across", {Px(20, 100), Px(180, 100)});
  p.Add("Down", {Px(100, 20), Px(100, 180)});
  EXPECT_EQ(p.paths.HitTest({100, 100}, IdentityOutputScale()), 0);
  EXPECT_EQ(p.paths.HitIndex, 1);
  EXPECT_EQ(p.paths.HitTest({100, 30}, IdentityOutputScale()), 0);
  EXPECT_EQ(p.paths.HitIndex, 2);
  p.paths.StatusText = QStringLiteral("kept");
  EXPECT_EQ(p.paths.HitTest({10, 10}, IdentityOutputScale()), kNoHit);
  EXPECT_EQ(p.paths.HitIndex, 2);
  EXPECT_EQ(p.paths.StatusText, QStringLiteral("kept"));
}

TEST(MapPaths, HitTestAppliesTheOutputScale) {
  Paths p;
  p.Add("Across", {Px(20, 50), Px(80, 50)});
  SOutputScale s;
  s.ScaleX = 2.0;
  s.ScaleY = 2.0;
  s.OffsetX = 10;
  EXPECT_EQ(p.paths.HitTest({60, 50}, s), kNoHit);
  EXPECT_EQ(p.paths.HitTest({110, 100}, s), 0);
}

TEST(MapPaths, PointToSegmentDistance) {
  struct Case {
    FloatPoint p, a, b;
    double distance;
  } cases[] = {
      {{5, 3}, {0, 0}, {10, 0}, 3.0},     // over the segment
      {{-3, 4}, {0, 0}, {10, 0}, 5.0},    // before the first end
      {{16, 8}, {0, 0}, {10, 0}, 10.0},   // beyond the second end
      {{3, 4}, {2, 2}, {2, 2}, std::sqrt(5.0)}, // a segment of one point
      {{0, 10}, {0, 0}, {10, 10}, std::sqrt(50.0)},
  };
  for (const Case& c : cases) EXPECT_NEAR(PointToSegmentDistance(c.p, c.a, c.b), c.distance, 1e-6);
}

// A borehole is offered where it can stand on the path: its foot on a
// segment within that segment, or its nearest point of the path a bend.
// One before the first point or beyond the last has no place on the
// section, however near it lies.
TEST(MapPaths, CorridorSelectionTakesTheBoreholesThatStandOnThePath) {
  const std::vector<Point_2D> bend = {{0.0, 0.0}, {100.0, 0.0}, {100.0, 100.0}};
  const std::vector<Point_2D> repeatedStart = {{0.0, 0.0}, {0.0, 0.0}, {100.0, 0.0}};
  const struct {
    const char* what;
    const std::vector<Point_2D>& path;
    double x, y;
    bool offered;
  } cases[] = {
      {"beside the first segment", bend, 50.0, -7.0, true},
      {"10.9 away: truncated to 10", bend, 50.0, 10.9, true},
      {"11 away", bend, 50.0, 11.0, false},
      {"inside the bend", bend, 95.0, 5.0, true},
      {"outside the bend, by its point", bend, 104.0, -4.0, true},
      {"outside the bend, too far", bend, 108.0, -8.0, false},
      {"across from the first point", bend, 0.0, 5.0, true},
      {"across from the last point", bend, 95.0, 100.0, true},
      {"before the first point", bend, -5.0, 0.0, false},
      {"before the first point, aside", bend, -3.0, 4.0, false},
      {"beyond the last point", bend, 100.0, 109.5, false},
      {"beyond the last point, aside", bend, 103.0, 105.0, false},
      {"before a path whose first point is repeated", repeatedStart, -5.0, 0.0, false},
      {"beside a path whose first point is repeated", repeatedStart, 50.0, 5.0, true},
  };
  for (const auto& c : cases) {
    Paths p;
    p.paths.NewPath = c.path;
    const SBoreholeList list = p.paths.SelectCorridorBoreholes(10.0, {Hole("B", c.x, c.y)}, "P7", QString());
    EXPECT_EQ(list.size(), c.offered ? 1u : 0u) << c.what;
  }
  // Each borehole once, in the order of the map's list, as the project's.
  Paths p;
  p.paths.NewPath = bend;
  const SBoreholeList list = p.paths.SelectCorridorBoreholes(
      10.0, {Hole("Corner", 105.0, 5.0), Hole("Behind", -10.5, 0.0), Hole("Edge", 50.0, 10.9)},
      QStringLiteral("P7"), QString());
  EXPECT_EQ(Numbers(list), QStringList({"Corner", "Edge"}));
  for (const SBorehole& b : list) {
    EXPECT_EQ(b.ProjectID, QStringLiteral("P7"));
    EXPECT_EQ(b.Spare, QString());
    EXPECT_EQ(b.Selected, 1);
  }
}

TEST(MapPaths, CorridorOfOnePointSelectsNothing) {
  Paths p;
  p.paths.NewPath = {{10.0, 10.0}};
  EXPECT_TRUE(p.paths.SelectCorridorBoreholes(1000.0, {Hole("A", 10.0, 10.0)}, "P", "").empty());
}

TEST(MapPaths, CorridorDistanceUsesSinglePrecisionCoordinates) {
  // Near five million single precision steps by 0.5: 5000010.9 becomes
  // 5000011.0, 11 units from the path, so width 10 leaves it out.
  Paths p;
  p.paths.NewPath = {{1000000.0, 5000000.0}, {1000100.0, 5000000.0}};
  const SBoreholeList list = p.paths.SelectCorridorBoreholes(
      10.0, {Hole("Rounded", 1000050.0, 5000010.9), Hole("In", 1000050.0, 5000010.4)}, "P", "");
  EXPECT_EQ(Numbers(list), QStringList({"In"}));
}

TEST(MapPaths, RightPressFirstAddsNoPointAndDrawsNoRubberBand) {
  Paths p;
  QImage image = WhiteImage();
  plat::Canvas canvas(&image);
  p.paths.AddMorePoints = false;
  p.paths.StartNew(canvas, 30, 30);
  p.paths.FinishNew(canvas, 30, 30);
  EXPECT_TRUE(p.paths.NewPath.empty());
  EXPECT_EQ(p.paths.LastIndex, -1);
  p.paths.DragNew(canvas, 120, 90, IdentityOutputScale());
  canvas.End();
  EXPECT_EQ(InkCount(image, 0, 0, 200, 200), 0);
}

TEST(MapPaths, RubberBandIsErasedByDrawingItAgainInNotXor) {
  Paths p;
  QImage image = WhiteImage();
  plat::Canvas canvas(&image);
  p.paths.StartNew(canvas, 20, 20);
  EXPECT_TRUE(p.paths.ButtonDown);
  p.paths.DragNew(canvas, 90, 20, IdentityOutputScale());
  EXPECT_EQ(InkCount(image, 0, 0, 200, 200), 0) << "no rubber band while the button is held";
  p.paths.FinishNew(canvas, 20, 20);
  EXPECT_FALSE(p.paths.ButtonDown);

  p.paths.DragNew(canvas, 90, 20, IdentityOutputScale());
  EXPECT_EQ(image.pixel(50, 20) & 0xFFFFFF, 0x000000u);
  EXPECT_EQ(p.paths.StatusText, QStringLiteral("Adding Polyline"));
  p.paths.DragNew(canvas, 20, 90, IdentityOutputScale());
  EXPECT_EQ(InkCount(image, 21, 0, 200, 200), 0) << "the first band was not erased";
  EXPECT_EQ(image.pixel(20, 50) & 0xFFFFFF, 0x000000u);
  EXPECT_EQ(p.paths.LastX, 20);
  EXPECT_EQ(p.paths.LastY, 90);
  // The canvas state is put back after the band.
  EXPECT_EQ(canvas.Pen().Mode(), int(plat::pmCopy));
}

TEST(MapPaths, CorridorBandDrawnTwiceLeavesThePictureAsItWas) {
  Paths p;
  p.map.BandPixels = 6.0;
  p.paths.BandFactor = 2;
  p.paths.NewPath = {Px(20, 100), Px(180, 100)};
  QImage image = WhiteImage();
  plat::Canvas canvas(&image);
  p.paths.DrawCorridor(canvas, IdentityOutputScale());
  // Light green in not-xor over white gives light green.
  EXPECT_EQ(image.pixel(100, 100) & 0xFFFFFF, 0xAFFAAFu);
  EXPECT_GE(InkCount(image, 100, 89, 101, 112), 22) << "band reaching 12 on each side of the path";
  EXPECT_EQ(InkCount(image, 100, 70, 101, 87), 0);
  EXPECT_EQ(InkCount(image, 100, 113, 101, 130), 0);
  EXPECT_EQ(canvas.Pen().Width(), 1);
  EXPECT_EQ(canvas.Pen().Mode(), int(plat::pmCopy));
  p.paths.DrawCorridor(canvas, IdentityOutputScale());
  canvas.End();
  EXPECT_EQ(InkCount(image, 0, 0, 200, 200), 0);
}

// The band shows the corridor the selection takes: a borehole offered well
// inside it (two units in from its edge) lies on a band pixel, one left out
// well outside it (two units out) on none; beyond the path's ends and about
// its bend too.
TEST(MapPaths, CorridorBandShowsWhatTheSelectionTakes) {
  Paths p;
  const double width = 15.0;
  p.map.BandPixels = width;  // one map unit a pixel
  p.paths.BandFactor = 1;
  p.paths.NewPath = {Px(20, 150), Px(120, 150), Px(120, 40)};
  QImage image = WhiteImage();
  plat::Canvas canvas(&image);
  p.paths.DrawCorridor(canvas, IdentityOutputScale());
  canvas.End();
  int inside = 0, outside = 0;
  QStringList wrong;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 200; ++x) {
      const std::vector<SLog> hole = {Hole("B", x + 0.5, 200.0 - (y + 0.5))};
      const bool in = !p.paths.SelectCorridorBoreholes(width - 2.0, hole, "P", "").empty();
      const bool out = p.paths.SelectCorridorBoreholes(width + 2.0, hole, "P", "").empty();
      const bool band = (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
      inside += in;
      outside += out;
      if ((in && !band) || (out && band)) wrong << QStringLiteral("(%1,%2)").arg(x).arg(y);
    }
  }
  EXPECT_GT(inside, 2500);
  EXPECT_GT(outside, 25000);
  EXPECT_TRUE(wrong.isEmpty()) << wrong.size() << " pixels: " << wrong.mid(0, 20).join(" ").toStdString();
}

TEST(MapPaths, KeyMapStylesDrawOnlyTheCurrentPathWithItsPen) {
  Paths p;
  p.Add("Other", {Px(20, 50), Px(180, 50)});
  p.Add("  Mine ", {Px(20, 150), Px(180, 150)});
  p.paths.UseFenceStyles = true;
  p.paths.ShowAllPaths = false;
  p.paths.ShowCurrentPath = true;
  p.paths.ShowNewPath = false;
  p.paths.CurrentSection = QStringLiteral("Mine");
  p.paths.SelFencePen = TVornPen{0x0000FF00, 0, 3};
  p.paths.FencePen = TVornPen{0x00FF0000, 0, 1};
  QImage image = WhiteImage();
  plat::Canvas canvas(&image);
  p.paths.DrawAll(canvas, IdentityOutputScale(), 1.0, 1.0);
  canvas.End();
  EXPECT_EQ(InkCount(image, 60, 40, 140, 60), 0) << "the other path was drawn";
  EXPECT_EQ(image.pixel(100, 150) & 0xFFFFFF, QColor(0, 255, 0).rgb() & 0xFFFFFF);
  EXPECT_EQ(image.pixel(100, 151) & 0xFFFFFF, QColor(0, 255, 0).rgb() & 0xFFFFFF) << "pen width 3";
}

TEST(MapPaths, WithoutKeyMapStylesEveryPathIsBlackAndOneWide) {
  Paths p;
  p.Add("A", {Px(20, 50), Px(180, 50)});
  p.Add("B", {Px(20, 150), Px(180, 150)});
  p.paths.FencePen = TVornPen{0x00FF0000, 0, 5};
  p.paths.CurrentSection = QStringLiteral("B");
  p.paths.ShowAllPaths = false;
  QImage image = WhiteImage();
  plat::Canvas canvas(&image);
  p.paths.DrawAll(canvas, IdentityOutputScale(), 1.0, 1.0);
  canvas.End();
  EXPECT_EQ(image.pixel(100, 50) & 0xFFFFFF, 0u);
  EXPECT_EQ(image.pixel(100, 150) & 0xFFFFFF, 0u);
  EXPECT_EQ(InkCount(image, 100, 52, 101, 60), 0);
}

TEST(MapPaths, LabelsSitAboveTheLineBeforeTheFirstAndAfterTheLastPoint) {
  Paths p;
  p.Add("LABEL", {Px(70, 120), Px(130, 120)});
  p.paths.ShowNewPath = false;
  QImage image = WhiteImage(260, 200);
  plat::Canvas canvas(&image);
  p.paths.DrawAll(canvas, IdentityOutputScale(), 1.0, 1.0);
  canvas.End();
  EXPECT_GT(InkCount(image, 0, 100, 66, 135), 20) << "first label, before the first point";
  EXPECT_EQ(InkCount(image, 66, 0, 70, 200), 0) << "the first label ends 5 pixels before the first point";
  EXPECT_GT(InkCount(image, 135, 100, 260, 135), 20) << "last label, after the last point";
  EXPECT_EQ(InkCount(image, 130, 0, 135, 200), 0) << "the last label starts 5 pixels after the last point";
  EXPECT_EQ(InkCount(image, 0, 0, 260, 105), 0) << "labels start h pixels above the line";
}

TEST(MapPaths, VerticalSegmentRunningDownIsLabelledAlongTheSegment) {
  Paths p;
  p.Add("VERTICALNAME", {Px(100, 100), Px(100, 190)});
  p.paths.ShowNewPath = false;
  QImage image = WhiteImage();
  plat::Canvas canvas(&image);
  p.paths.DrawAll(canvas, IdentityOutputScale(), 1.0, 1.0);
  canvas.End();
  // The first label ends 5 pixels above the first point and runs up the picture.
  QImage top = image.copy(0, 0, 200, 96);
  const QRect ink = InkBox(top);
  ASSERT_FALSE(ink.isEmpty());
  EXPECT_GT(ink.height(), 2 * ink.width()) << "the label is not turned along the segment";
  EXPECT_LT(std::abs(ink.center().x() - 100), 15);
}

TEST(MapPaths, LabelSizeFollowsTheZoomOncePerPath) {
  Paths p;
  p.Add("A", {Px(20, 50), Px(180, 50)});
  p.Add("B", {Px(20, 150), Px(180, 150)});
  p.paths.FenceFont.Size = 8;
  QImage image = WhiteImage();
  plat::Canvas canvas(&image);
  p.paths.DrawAll(canvas, IdentityOutputScale(), 1.0, 2.0);
  EXPECT_EQ(canvas.Font().Size(), 16);
  EXPECT_EQ(canvas.Font().Name, QStringLiteral("Arial"));
  EXPECT_EQ(p.paths.BandFactor, 2);
}

TEST(MapPaths, NewPathIsDrawnInRedDashesOnOutputPixels) {
  Paths p;
  p.paths.NewPath = {Px(10, 40), Px(90, 40)};
  p.paths.ShowNewPath = false;
  SOutputScale s;
  s.ScaleX = 2.0;
  s.ScaleY = 2.0;
  QImage image = WhiteImage();
  plat::Canvas canvas(&image);
  p.paths.DrawAll(canvas, s, 1.0, 1.0);
  canvas.End();
  EXPECT_GT(InkCount(image, 20, 80, 180, 81), 60);
  EXPECT_LT(InkCount(image, 20, 80, 180, 81), 160) << "dashed";
  EXPECT_EQ(InkCount(image, 0, 0, 200, 79), 0);
  bool red = false;
  for (int x = 20; x < 180; ++x) red = red || (image.pixel(x, 80) & 0xFFFFFF) == 0xFF0000u;
  EXPECT_TRUE(red);
}
