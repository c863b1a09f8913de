#include "DeviatedFixture.h"
#include "drawing/DeviatedRotateRect.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace cwtest;

namespace {

constexpr double kHalfPi = 1.5707963267948966;

TEST(DeviatedStations, SideOffsetsFollowTheWidthsAndTheColumnScale) {
  DevBHPoint p;
  p.Centre = {100, 50};
  SetDevBHPointOffsets(p, 10, 9, 20, 2);
  EXPECT_EQ(p.HoleLeft, QPoint(96, 50));
  EXPECT_EQ(p.HoleRight, QPoint(104, 50));
  EXPECT_EQ(p.InnerLeft, QPoint(94, 50));    // trunc(96 - 1.6)
  EXPECT_EQ(p.InnerRight, QPoint(105, 50));  // trunc(104 + 1.6)
  EXPECT_EQ(p.OuterLeft, QPoint(74, 50));
  EXPECT_EQ(p.OuterRight, QPoint(145, 50));
}

TEST(DeviatedStations, StripPolygonWalksDownTheFirstEdgeAndUpTheSecond) {
  const TDevTrace trace = TraceThrough({{100, 50}, {120, 150}});
  // Borehole strip: HoleLeft from the collar down, HoleRight from the bottom up.
  const QPolygon hole = GetPolygonPts(1, trace);
  ASSERT_EQ(hole.size(), 4);
  EXPECT_EQ(hole[0], trace[0].HoleLeft);
  EXPECT_EQ(hole[1], trace[1].HoleLeft);
  EXPECT_EQ(hole[2], trace[1].HoleRight);
  EXPECT_EQ(hole[3], trace[0].HoleRight);
  const QPolygon left = GetPolygonPts(0, trace);
  EXPECT_EQ(left[0], trace[0].OuterLeft);
  EXPECT_EQ(left[3], trace[0].InnerLeft);
  const QPolygon right = GetPolygonPts(2, trace);
  EXPECT_EQ(right[1], trace[1].InnerRight);
  EXPECT_EQ(right[2], trace[1].OuterRight);

  const TDevTrace one = TraceThrough({{100, 50}});
  const QPolygon single = GetPolygonPts(1, one);
  ASSERT_EQ(single.size(), 2);
  EXPECT_EQ(single[0], one[0].HoleLeft);
  EXPECT_EQ(single[1], one[0].HoleRight);
  EXPECT_TRUE(GetPolygonPts(3, trace).isEmpty());
  EXPECT_TRUE(GetPolygonPts(-1, trace).isEmpty());
}

TEST(DeviatedSurvey, MeasuredToVerticalDepthInterpolatesBetweenReadings) {
  DevSurvey s;
  s.Deviated = 1;
  s.Readings = {Reading(0, 0, 0, 0), Reading(10, 0, 0, 8), Reading(20, 0, 0, 15)};
  const struct {
    float measured, vertical;
  } cases[] = {{0, 0}, {5, 4}, {10, 8}, {15, 11.5f}, {20, 15}, {25, 25}, {-3, -3}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(MeasuredToVerticalDepth(s, c.measured), c.vertical) << c.measured;
  EXPECT_FLOAT_EQ(MeasuredToVerticalLength(s, 4.0f, 15.0f), 7.5f);

  DevSurvey single;
  single.Readings = {Reading(10, 0, 0, 3)};
  EXPECT_FLOAT_EQ(MeasuredToVerticalDepth(single, 10.0f), 10.0f);
  EXPECT_FLOAT_EQ(MeasuredToVerticalDepth(DevSurvey{}, 7.0f), 7.0f);
}

TEST(DeviatedSurvey, ReadingsProjectOntoTheSegmentHoldingTheCollar) {
  auto view = MakeDeviatedView();
  MyPoint c;
  c.X = 100.0, c.Y = 100.0;
  view->Doc.SectionPath.push_back(c);  // (0,0) - (100,0) - (100,100)
  hole h;
  h.XCoord = 105.0;  // in no X span, but in the Y span of the second segment
  h.YCoord = 20.0;
  h.DevSurvey.Readings = {Reading(0, 110, 50, 0), Reading(5, 100, 150, 5), Reading(9, 300, 0, 9)};
  EXPECT_DOUBLE_EQ(DetermineCurrentXCoord(*view, 0, h), 150.0);  // 10 beside the middle
  EXPECT_DOUBLE_EQ(DetermineCurrentXCoord(*view, 1, h), 250.0);  // past the segment's end, not clamped
  EXPECT_DOUBLE_EQ(DetermineCurrentXCoord(*view, 2, h), 100.0);  // same segment though it lies by the first

  // A collar in no segment's span stands where the path passes nearest to
  // it, as its upright column does (here the path's end, at 200), and the
  // trace leans on from there: never at distance 0 over the first borehole.
  h.XCoord = 120.0;
  h.YCoord = 130.0;
  h.DevSurvey.Readings = {Reading(0, 120, 130, 0), Reading(5, 130, 160, 5)};
  EXPECT_DOUBLE_EQ(DetermineCurrentXCoord(*view, 0, h), 200.0);
  EXPECT_DOUBLE_EQ(DetermineCurrentXCoord(*view, 1, h), 230.0);
  EXPECT_DOUBLE_EQ(view->Geo.DetermineCurrentXCoord(h.XCoord, h.YCoord), 200.0);
}

TEST(DeviatedTraceLookups, StripLineOffsetAndAngleAtARow) {
  const TDevTrace trace = TraceThrough({{100, 50}, {130, 80}, {130, 100}});
  EXPECT_EQ(StripLineXAtY(65, trace, 1), 115);
  EXPECT_EQ(RotateRectTraceOffset(65, trace), 15);
  EXPECT_EQ(RotateRectTraceOffset(90, trace), 30);
  EXPECT_NEAR(RotateRectTraceAngle(65, trace), kHalfPi, 1e-12);  // dx = dy: asin 1
  EXPECT_DOUBLE_EQ(RotateRectTraceAngle(90, trace), 0.0);          // vertical
  // Line 0 is the middle of the left strip: (90 + 80) / 2 at the collar.
  EXPECT_EQ(StripLineXAtY(50, trace, 0), trace[0].InnerLeft.x() - 5);
  EXPECT_EQ(StripLineXAtY(50, trace, 2), (trace[0].InnerRight.x() + trace[0].OuterRight.x()) / 2);

  const TDevTrace gentle = TraceThrough({{100, 50}, {110, 90}});
  EXPECT_EQ(StripLineXAtY(70, gentle, 1), 105);
  EXPECT_NEAR(RotateRectTraceAngle(70, gentle), std::asin(0.25), 1e-12);

  const TDevTrace leftward = TraceThrough({{100, 50}, {80, 90}});
  const int x = StripLineXAtY(60, leftward, 1);
  EXPECT_EQ(x, 95);
  EXPECT_LT(RotateRectTraceAngle(60, leftward), 0.0);

  const TDevTrace flat = TraceThrough({{100, 50}, {120, 50}, {120, 90}});
  EXPECT_NEAR(RotateRectTraceAngle(50, flat), kHalfPi, 1e-12);
  // Steeper than 45 degrees is taken as a quarter turn.
  const TDevTrace steep = TraceThrough({{100, 50}, {160, 60}});
  EXPECT_NEAR(RotateRectTraceAngle(55, steep), kHalfPi, 1e-12);
}

TEST(DeviatedRotateRect, VerticalTraceShiftsTheCornersByTheTraceOffset) {
  const TDevTrace trace = TraceThrough({{100, 50}, {100, 60}, {130, 60}, {130, 300}});
  SRotateRect rr;
  PlaceRotateRectOnPath(rr, TRect{90, 100, 110, 140}, trace);
  EXPECT_DOUBLE_EQ(rr.Angle, 0.0);
  EXPECT_EQ(rr.TopLeft, QPoint(120, 100));
  EXPECT_EQ(rr.TopRight, QPoint(140, 100));
  EXPECT_EQ(rr.BottomRight, QPoint(140, 140));
  EXPECT_EQ(rr.BottomLeft, QPoint(120, 140));
  EXPECT_EQ(rr.Polygon[0], rr.TopLeft);
  EXPECT_EQ(rr.Polygon[1], rr.TopRight);
  EXPECT_EQ(rr.Polygon[2], rr.BottomRight);
  EXPECT_EQ(rr.Polygon[3], rr.BottomLeft);

  // An inverted rectangle keeps its bottom below its top in the turned frame.
  PlaceRotateRectOnPath(rr, TRect{90, 140, 110, 100}, trace);
  EXPECT_EQ(rr.BottomLeft, QPoint(120, 180));
}

TEST(DeviatedRotateRect, QuarterTurnPutsTopRightAboveAndBottomLeftBeside) {
  SRotateRect rr;
  rr.Rect = TRect{0, 0, 10, 20};
  rr.TopLeft = {50, 50};
  rr.Angle = kHalfPi;
  EXPECT_EQ(RotatePoint(rr, 10, 0), QPoint(50, 40));  // w pixels above
  EXPECT_EQ(RotatePoint(rr, 0, 20), QPoint(70, 50));  // h pixels to the right
}

TEST(DeviatedRotateRect, ScreenLinesComeInGroupsWithAGapAfterRowsDivisibleByThree) {
  QImage img = WhitePage(60, 40);
  plat::Canvas canvas(&img);
  SRotateRect rr;
  const TDevTrace trace = TraceThrough({{0, 0}, {0, 40}});
  PlaceRotateRectOnPath(rr, TRect{10, 0, 30, 16}, trace);
  canvas.Pen().SetColor(clBlack);
  DrawScreenLines(rr, canvas, 0, 0, 0, 16, 2, 2);
  // Nonsense steps still end.
  SRotateRect other;
  PlaceRotateRectOnPath(other, TRect{40, 0, 55, 16}, trace);
  DrawScreenLines(other, canvas, 0, 0, 0, 16, 0, 0);
  canvas.End();
  for (int y = 0; y < 16; ++y) {
    const bool line = y == 0 || y == 4 || y == 6 || y == 10 || y == 12;
    EXPECT_EQ(!IsWhite(img, 20, y), line) << y;
  }
}

TEST(DeviatedRotateRect, CornerNamesAreExact) {
  QImage img = WhitePage(60, 60);
  plat::Canvas canvas(&img);
  SRotateRect rr;
  PlaceRotateRectOnPath(rr, TRect{10, 10, 30, 40}, TraceThrough({{0, 0}, {0, 60}}));
  canvas.MoveTo(1, 1);
  MoveToRotateRectCorner(rr, canvas, QStringLiteral("tl"));
  EXPECT_EQ(canvas.PenPos(), QPoint(1, 1));
  MoveToRotateRectCorner(rr, canvas, QStringLiteral("BR"));
  EXPECT_EQ(canvas.PenPos(), QPoint(30, 40));
  LineToRotateRectCorner(rr, canvas, QStringLiteral("TR "));
  EXPECT_EQ(canvas.PenPos(), QPoint(30, 40));
}

TEST(DeviatedTrace, StationsFollowTheReadingsAndEndBelowTheLastKept) {
  auto view = MakeDeviatedView();
  SFence& f = view->Doc.Template.Fence;
  f.FBoreholeWidth1 = f.FBoreholeWidth2 = f.FBoreholeWidth3 = 12;
  hole h = DeviatedHole(10.0);
  // Stored order is kept; the third reading lies below the bottom.
  h.DevSurvey.Readings = {Reading(0, 20, 5, 0), Reading(5, 23, 5, 4), Reading(12, 30, 5, 11)};
  int bottom = 0;
  const TDevTrace trace = BuildDeviatedTrace(*view, h, 1.0, &bottom);
  // Collar (260, 130); the bottom's vertical depth 4 + 5/7 x 7 = 9 lies 72
  // rows down; the third reading (vertical depth 11) lies below it.
  EXPECT_EQ(bottom, 202);
  ASSERT_EQ(trace.size(), 4u);
  EXPECT_EQ(trace[0].Centre, QPoint(260, 130));
  EXPECT_EQ(trace[1].Centre, QPoint(260, 130));
  EXPECT_EQ(trace[2].Centre, QPoint(284, 162));
  EXPECT_EQ(trace[3].Centre, QPoint(284, 202));
  EXPECT_EQ(trace[3].HoleLeft.x(), 278);
  EXPECT_EQ(trace[3].InnerRight.x(), 292);
  EXPECT_EQ(trace[3].OuterRight.x(), 304);

  // The upright rectangles at the collar, as the upright columns lay them out;
  // the right one starts a pixel further out than the right strip.
  const TDevColumnRects rects = DeviatedColumnRects(*view, h, 1.0, bottom);
  EXPECT_EQ(rects.Rects[1], (TRect{254, 130, 266, 202}));
  EXPECT_EQ(rects.Rects[0], (TRect{239, 130, 251, 202}));
  EXPECT_EQ(rects.Rects[2], (TRect{269, 130, 281, 202}));

  // Zoom 2 doubles the strips; a print scale of 6.25 multiplies them by
  // 6.25, as it does the column rectangles.
  view->Geo.Zoom = 2.0;
  const TDevTrace zoomed = BuildDeviatedTrace(*view, h, 1.0);
  EXPECT_EQ(zoomed[0].HoleRight.x() - zoomed[0].HoleLeft.x(), 24);
  EXPECT_EQ(zoomed[0].InnerLeft.x() - zoomed[0].OuterLeft.x(), 24);
  view->Geo.Zoom = 1.0;
  const TDevTrace printed = BuildDeviatedTrace(*view, h, 6.25);
  EXPECT_EQ(printed[0].HoleRight.x() - printed[0].HoleLeft.x(), 74);  // 75 around the trace, in two halves
  EXPECT_EQ(printed[0].OuterRight.x() - printed[0].InnerRight.x(), 75);
  const TDevColumnRects printedRects = DeviatedColumnRects(*view, h, 6.25, bottom);
  EXPECT_EQ(printedRects.Rects[1].Right - printedRects.Rects[1].Left, 75);
}

// The strips grow with the print scale itself, whole or not: on a picture
// smaller than the page on the screen they shrink with it (down to a pixel,
// not to none), and on one a little larger they grow with it.
TEST(DeviatedTrace, TheStripsGrowByThePrintScaleItself) {
  auto view = MakeDeviatedView();
  SFence& f = view->Doc.Template.Fence;
  f.FBoreholeWidth1 = f.FBoreholeWidth2 = f.FBoreholeWidth3 = 12;
  hole h = DeviatedHole(10.0);
  h.DevSurvey.Readings = {Reading(0, 20, 5, 0), Reading(10, 25, 5, 8)};
  const struct {
    double scale;
    int width;  // of each strip; the borehole's strip is two halves of it
  } cases[] = {{0.01, 1}, {0.1, 1}, {0.5, 6}, {0.6, 7}, {0.999, 11}, {1.0, 12}, {1.6, 19}, {2.6, 31}, {6.25, 75}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scale);
    const TDevStripWidths w = DeviatedStripWidths(*view, c.scale);
    EXPECT_EQ(w.Scale, 1);
    EXPECT_EQ(w.Left, c.width);
    EXPECT_EQ(w.Hole, c.width);
    EXPECT_EQ(w.Right, c.width);
    for (const DevBHPoint& p : BuildDeviatedTrace(*view, h, c.scale)) {
      EXPECT_EQ(p.InnerLeft.x() - p.OuterLeft.x(), c.width);
      EXPECT_EQ(p.HoleRight.x() - p.HoleLeft.x(), c.width / 2 * 2);
      EXPECT_EQ(p.OuterRight.x() - p.InnerRight.x(), c.width);
    }
  }
}

TEST(DeviatedTrace, WithoutReadingsTheBottomLiesStraightBelowTheCollar) {
  auto view = MakeDeviatedView();
  hole h = DeviatedHole(12.0);
  const TDevTrace trace = BuildDeviatedTrace(*view, h, 1.0);
  ASSERT_EQ(trace.size(), 2u);
  EXPECT_EQ(trace[1].Centre, QPoint(260, 226));

  // A reading exactly on the bottom row becomes a station; the bottom repeats it.
  h.DevSurvey.Readings = {Reading(0, 20, 5, 0), Reading(12, 25, 5, 12)};
  const TDevTrace onBottom = BuildDeviatedTrace(*view, h, 1.0);
  ASSERT_EQ(onBottom.size(), 4u);
  EXPECT_EQ(onBottom[2].Centre, QPoint(300, 226));
  EXPECT_EQ(onBottom[3].Centre, onBottom[2].Centre);
}

} // namespace
