/*
 * Checks how a pixel position is matched against what is drawn in a strata section: edit handles,
 * the section frame, boundary lines, layer areas and plain polygons. Each test builds its own
 * StrataSection, adds strata in the order their indexes depend on, and then queries `s.geo`.
 * Validating a line combines several of these results: ends near the frame pass without a snap,
 * points near another stratum's line are marked as snapped, and a rejected end raises a message
 * that the test captures.
 */
#include "Dialogs.h"
#include "ScopedAnswerers.h"
#include "StrataFixture.h"

using namespace cwtest;

TEST(HitTests, HandleSizesFollowPickWidthAndZoom) {
  // The size is 16 times the zoom with the fraction dropped: 0.3 gives 4.8, so 4, and the handle
  // around (300, 200) runs from 298 to 302 in x.
  const struct {
    double zoom;
    int size;
  } cases[] = {{1.0, 16}, {1.25, 20}, {0.3, 4}};
  for (const auto& c : cases) {
    StrataSection s;
    s.geo.Zoom = c.zoom;
    s.geo.EditLine = {s.Pt(300, 200)};
    s.geo.MakeRects();
    ASSERT_EQ(s.geo.EditHandles.size(), 1u);
    const int h = c.size / 2;
    EXPECT_EQ(s.geo.EditHandles[0], (TRect{300 - h, 200 - h, 300 - h + c.size, 200 - h + c.size})) << c.zoom;
  }
}

TEST(HitTests, PointInRects) {
  StrataSection s;
  // MakeRects is not called here, because PointInRects rebuilds the handles from EditLine itself.
  // At 16 pixels wide they cover x from 292 to 308 and from 302 to 318, so x = 305 lies in both.
  s.geo.EditLine = {s.Pt(300, 200), s.Pt(310, 200)};
  EXPECT_EQ(s.geo.PointInRects({292, 192}), 0);   // left and top inclusive
  EXPECT_EQ(s.geo.PointInRects({305, 200}), 0);   // overlap: the lower index
  EXPECT_EQ(s.geo.PointInRects({317, 200}), 1);
  EXPECT_EQ(s.geo.PointInRects({318, 200}), -1);  // right edge exclusive
  s.geo.EditLine.clear();
  EXPECT_EQ(s.geo.PointInRects({300, 200}), -1);
  EXPECT_TRUE(s.geo.EditHandles.empty());
}

TEST(HitTests, PointInDrawingSurfaceUsesTheSetting) {
  StrataSection s;
  s.geo.PickWidth = 1;  // the window's copy is not used here
  // The frame spans x 100 to 1100 and y 50 to 650, and a margin of 8 applies with its border
  // excluded: 92 and 1108 fail, while 93 and 1107 pass.
  EXPECT_FALSE(s.geo.PointInDrawingSurface(100 - 8, 300));
  EXPECT_TRUE(s.geo.PointInDrawingSurface(100 - 7, 300));
  EXPECT_TRUE(s.geo.PointInDrawingSurface(1107, 657));
  EXPECT_FALSE(s.geo.PointInDrawingSurface(1108, 300));
}

TEST(HitTests, PinchedOutFindsOtherStrataLines) {
  StrataSection s;
  s.Add("Sand", StrataStruct::Layer, {s.Pt(100, 300), s.Pt(1100, 300)}, {s.Pt(100, 400), s.Pt(1100, 400)});
  s.Add("Pod", StrataStruct::Lense, {s.Pt(100, 500), s.Pt(1100, 500)});
  s.Add("Fault", StrataStruct::Fault, {s.Pt(550, 50), s.Pt(650, 650)});
  s.Add("Borrower", StrataStruct::Layer, {s.Pt(100, 200), s.Pt(1100, 200)}).Segments[0].Top.UseThis = "Sand";

  const struct {
    QPoint p;
    QString name;
    int index;
    BoundaryType type;
  } cases[] = {
      {{300, 308}, "Sand", 0, BoundaryType::Top},      // on the band's border
      {{300, 309}, "", -1, BoundaryType::Top},
      {{300, 292}, "Sand", 0, BoundaryType::Top},
      {{300, 405}, "Sand", 0, BoundaryType::Bottom},
      {{300, 500}, "", -1, BoundaryType::Top},          // lenses are not tested
      {{592, 300}, "Fault", 0, BoundaryType::Top},      // the last stratum first
      {{300, 200}, "", -1, BoundaryType::Top},          // a borrowed line of a layer
  };
  for (const auto& c : cases) {
    const TSnap snap = s.geo.PinchedOut(c.p.x(), c.p.y());
    EXPECT_EQ(snap.SnappedToName, c.name) << c.p.x() << "," << c.p.y();
    EXPECT_EQ(snap.SnappedToIndex, c.index) << c.p.x() << "," << c.p.y();
    EXPECT_EQ(snap.SnappedToType, c.type) << c.p.x() << "," << c.p.y();
  }
  // Never the current stratum, never a hidden one.
  s.geo.CurrentStrata = 0;
  EXPECT_TRUE(s.geo.PinchedOut(300, 300).SnappedToName.isEmpty());
  // With no current stratum again, hiding Sand is the only reason left for the miss.
  s.geo.CurrentStrata = -1;
  s.strata[0].Hidden = true;
  EXPECT_TRUE(s.geo.PinchedOut(300, 300).SnappedToName.isEmpty());
}

TEST(HitTests, ValidPointAndValidLine) {
  StrataSection s;
  s.Add("Sand", StrataStruct::Layer, {s.Pt(100, 300), s.Pt(1100, 300)});
  s.Add("Mine", StrataStruct::Layer, {});
  s.geo.CurrentStrata = 1;

  // Starts with leftover values to show that a point accepted for being near the frame clears the
  // snap instead of keeping an old one.
  TSnap snap{"stale", 3, BoundaryType::Bottom};
  EXPECT_TRUE(s.geo.ValidPoint(105, 400, snap));  // near the frame
  EXPECT_TRUE(snap.SnappedToName.isEmpty());
  EXPECT_FALSE(s.geo.ValidPoint(500, 400, snap));
  EXPECT_TRUE(s.geo.ValidPoint(500, 303, snap));
  EXPECT_EQ(snap, (TSnap{"Sand", 0, BoundaryType::Top}));

  // Declared before the answerer, whose lambda writes to it by reference, so it outlives that
  // lambda.
  std::vector<plat::MessageRequest> seen;
  plat::ScopedAnswerers answer([&](const plat::MessageRequest& r) {
    seen.push_back(r);
    return plat::IDOK;
  });
  EXPECT_TRUE(s.geo.ValidLine());  // empty

  // The ends lie 5 pixels inside the frame and pass unsnapped; the second point is 1 pixel from
  // Sand's top and snaps; the third is near nothing, which an inner point may be.
  s.geo.EditLine = {s.Pt(105, 500), s.Pt(400, 301), s.Pt(600, 500), s.Pt(1095, 500)};
  EXPECT_TRUE(s.geo.ValidLine());
  EXPECT_FALSE(s.geo.EditLine[0].Snapped);
  EXPECT_TRUE(s.geo.EditLine[1].Snapped);
  EXPECT_EQ(s.geo.EditLine[1].Snap.SnappedToName, "Sand");
  EXPECT_FALSE(s.geo.EditLine[2].Snapped);
  EXPECT_TRUE(seen.empty());

  // A layer's first and last points must snap.
  s.geo.EditLine = {s.Pt(500, 500), s.Pt(1095, 500)};
  // Set by hand so the later check proves that ValidLine recomputes the flag even when it rejects
  // the line.
  s.geo.EditLine[0].Snapped = true;
  EXPECT_FALSE(s.geo.ValidLine());
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].text, "The first point must snap to the boundary.");
  EXPECT_EQ(seen[0].caption, "ERROR");
  EXPECT_FALSE(s.geo.EditLine[0].Snapped);
  s.geo.EditLine = {s.Pt(105, 500), s.Pt(500, 500)};
  EXPECT_FALSE(s.geo.ValidLine());
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].text, "The last point must snap to the boundary.");

  // A fault's ends need not snap.
  s.strata[1].StrataType = StrataStruct::Fault;
  // The same starting point (500, 500) was rejected above while the stratum was a layer.
  s.geo.EditLine = {s.Pt(500, 500), s.Pt(600, 600)};
  EXPECT_TRUE(s.geo.ValidLine());
  EXPECT_FALSE(s.geo.EditLine[0].Snapped);
  EXPECT_EQ(seen.size(), 2u);
}

TEST(HitTests, PointInLayerRegionReturnsTheLowestLayerAfterTheFirst) {
  StrataSection s;
  const auto band = [&](const char* name, enum StrataStruct::StrataType kind, int top, int bottom) {
    s.Add(name, kind, {s.Pt(100, top), s.Pt(1100, top)}, {s.Pt(100, bottom), s.Pt(1100, bottom)});
  };
  band("First", StrataStruct::Layer, 100, 600);    // never examined
  band("Second", StrataStruct::Layer, 200, 500);
  band("Third", StrataStruct::Intrusion, 100, 600);
  band("Fourth", StrataStruct::Layer, 550, 600);
  band("Fifth", StrataStruct::Layer, 300, 400);
  // A value no lookup here returns, so the 0 and the -1 below must have been written by the call.
  int segment = 99;
  // Fifth also covers y = 350, but Second has the lower index.
  EXPECT_EQ(s.geo.PointInLayerRegion({600, 350}, segment), "Second");
  EXPECT_EQ(segment, 0);
  EXPECT_EQ(s.geo.PointInLayerRegion({600, 580}, segment), "Fourth");
  // Only First and the intrusion Third cover y = 150, and neither counts, so the name is empty and
  // the segment becomes -1.
  EXPECT_EQ(s.geo.PointInLayerRegion({600, 150}, segment), "");
  EXPECT_EQ(segment, -1);
}

TEST(HitTests, PointInPolygonWinding) {
  const PixelLine square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  EXPECT_TRUE(TStrataGeometry::PointInPolygon(square, {5, 5}));
  EXPECT_TRUE(TStrataGeometry::PointInPolygon(square, {10, 5}));  // outline counts
  EXPECT_FALSE(TStrataGeometry::PointInPolygon(square, {11, 5}));
  EXPECT_FALSE(TStrataGeometry::PointInPolygon({}, {0, 0}));
  // Winding rule: a doubly wound area is inside.
  const PixelLine twice{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}, {10, 0}, {10, 10}, {0, 10}};
  // The centre has winding number 2, which an even-odd rule would count as outside.
  EXPECT_TRUE(TStrataGeometry::PointInPolygon(twice, {5, 5}));
}
