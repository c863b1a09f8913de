#include "Dialogs.h"
#include "ScopedAnswerers.h"
#include "StrataFixture.h"

using namespace cwtest;

namespace {

// Records every message box and answers OK.
struct Messages {
  std::vector<plat::MessageRequest> seen;
  plat::ScopedAnswerers answer{[this](const plat::MessageRequest& r) {
    seen.push_back(r);
    return plat::IDOK;
  }};
};

std::vector<MyPoint> Flat(const StrataSection& s, int y) { return {s.Pt(100, y), s.Pt(1100, y)}; }

} // namespace

TEST(BoundaryResolution, ResolvesBorrowedLines) {
  struct Case {
    const char* what;
    BoundaryType asked;
    int expectedStratum;       // index, -1 none
    BoundaryType expectedSide;
    int expectedSegment;
  };
  // 0 Sand (two segments), 1 Clay (top borrows Sand 1), 2 Silt (bottom
  // borrows Clay 0, whose top borrows Sand 1 in turn), 3 Peat (top borrows
  // Silt 0, whose bottom borrows Clay: no chain for tops).
  const Case cases[] = {
      {"top borrows Sand 1", BoundaryType::Top, 0, BoundaryType::Bottom, 1},
      {"bottom chain through Clay", BoundaryType::Bottom, 0, BoundaryType::Bottom, 1},
      {"top of Peat, no chain", BoundaryType::Top, 2, BoundaryType::Bottom, 0},
  };
  const int subject[] = {1, 2, 3};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    StrataSection s;
    s.Add("Sand", StrataStruct::Layer, Flat(s, 100), Flat(s, 200));
    s.strata[0].Segments.push_back(s.strata[0].Segments[0]);
    s.Add("Clay", StrataStruct::Layer, {}, Flat(s, 300)).Segments[0].Top.UseThis = "Sand";
    s.strata[1].Segments[0].Top.UseThisIndex = 1;
    s.Add("Silt", StrataStruct::Layer, Flat(s, 400)).Segments[0].Bottom.UseThis = "Clay";
    s.Add("Peat", StrataStruct::Layer, {}, Flat(s, 600)).Segments[0].Top.UseThis = "Silt";
    Messages m;
    BoundaryType side = cases[i].asked;
    int owner = -7;
    const int o = s.geo.CheckOtherBoundariesUsed(subject[i], 0, side, owner);
    EXPECT_EQ(o, cases[i].expectedStratum) << cases[i].what;
    EXPECT_EQ(side, cases[i].expectedSide) << cases[i].what;
    EXPECT_EQ(owner, cases[i].expectedSegment) << cases[i].what;
    EXPECT_TRUE(m.seen.empty()) << cases[i].what;
  }
}

TEST(BoundaryResolution, BrokenReferencesAreReportedOnceAndCleared) {
  struct Case {
    const char* what;
    bool top;
    QString uses;
    int index;
    QString message;
  };
  const Case cases[] = {
      {"top not found", true, "Clay", 0, "Cannot find Clay which Silt uses for a top boundary."},
      {"bottom not found", false, "Clay", 0, "Cannot find Clay which Silt uses for a bottom boundary."},
      {"top itself", true, "Silt", 0, "Silt is trying to use itself as its top boundary."},
      {"bottom itself", false, "Silt", 0, "Silt is trying to use itself as its bottom boundary."},
      {"top index past the end", true, "Sand", 3, "Cannot find segment 4 of Sand which Silt uses for a top boundary."},
      {"bottom index negative", false, "Sand", -1,
       "Cannot find segment 0 of Sand which Silt uses for a bottom boundary."},
  };
  for (const Case& c : cases) {
    StrataSection s;
    s.Add("Sand", StrataStruct::Layer, Flat(s, 100), Flat(s, 200));
    StrataStruct& silt = s.Add("Silt", StrataStruct::Layer, Flat(s, 300), Flat(s, 400));
    TBoundary& line = c.top ? silt.Segments[0].Top : silt.Segments[0].Bottom;
    line.UseThis = c.uses;
    line.UseThisIndex = c.index;
    Messages m;
    BoundaryType side = c.top ? BoundaryType::Top : BoundaryType::Bottom;
    int owner = 0;
    EXPECT_EQ(s.geo.CheckOtherBoundariesUsed(1, 0, side, owner), -1) << c.what;
    ASSERT_EQ(m.seen.size(), 1u) << c.what;
    EXPECT_EQ(m.seen[0].text, c.message) << c.what;
    EXPECT_EQ(m.seen[0].caption, "ERROR");
    EXPECT_EQ(m.seen[0].flags, plat::MB_OK | plat::MB_ICONERROR);
    const TBoundary& after = c.top ? s.strata[1].Segments[0].Top : s.strata[1].Segments[0].Bottom;
    EXPECT_TRUE(after.UseThis.isEmpty()) << c.what;
    EXPECT_TRUE(after.Points.empty()) << c.what;
    // The next drawing does not report it again.
    side = c.top ? BoundaryType::Top : BoundaryType::Bottom;
    s.geo.CheckOtherBoundariesUsed(1, 0, side, owner);
    EXPECT_EQ(m.seen.size(), 1u) << c.what;
  }
}

// A top line borrows the bottom line of its source. A lens, an intrusion,
// a fault and an alteration zone are one line and have none: the reference
// is reported once and dropped, and the line keeps the points it holds. A
// layer and the ground surface lend theirs.
TEST(BoundaryResolution, ATopBorrowingFromAStratumOfOneLineIsReportedOnce) {
  struct Case {
    StrataKind kind;
    bool told;
  };
  const Case cases[] = {{StrataStruct::Lense, true},           {StrataStruct::Intrusion, true},
                        {StrataStruct::Fault, true},           {StrataStruct::AlterationZone, true},
                        {StrataStruct::Layer, false},          {StrataStruct::GroundSurface, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.kind));
    StrataSection s;
    s.Add("Pod", c.kind, Flat(s, 100), c.told ? std::vector<MyPoint>{} : Flat(s, 200));
    StrataStruct& silt = s.Add("Silt", StrataStruct::Layer, Flat(s, 300), Flat(s, 400));
    silt.Segments[0].Top.UseThis = "Pod";
    Messages m;
    BoundaryType side = BoundaryType::Top;
    int owner = -1;
    const int o = s.geo.CheckOtherBoundariesUsed(1, 0, side, owner);
    const TBoundary& top = s.strata[1].Segments[0].Top;
    if (!c.told) {
      EXPECT_EQ(o, 0);
      EXPECT_TRUE(m.seen.empty());
      EXPECT_TRUE(top.IsBorrowed());
      continue;
    }
    EXPECT_EQ(o, -1);
    ASSERT_EQ(m.seen.size(), 1u);
    EXPECT_EQ(m.seen[0].text, "Cannot find a bottom line of Pod which Silt uses for a top boundary.");
    EXPECT_EQ(m.seen[0].caption, "ERROR");
    EXPECT_EQ(m.seen[0].flags, plat::MB_OK | plat::MB_ICONERROR);
    EXPECT_FALSE(top.IsBorrowed());
    EXPECT_EQ(top.Points.size(), 2u);
    // Drawn again: nothing more to tell, and the line is the stratum's own.
    s.geo.RefreshBorrowedLines(1, 0);
    EXPECT_EQ(m.seen.size(), 1u);
    EXPECT_EQ(s.strata[1].Segments[0].Top.Points.size(), 2u);
  }
}

TEST(BoundaryResolution, TopNotFoundGoesOnToTheBottom) {
  StrataSection s;
  s.Add("Sand", StrataStruct::Layer, Flat(s, 100), Flat(s, 200));
  StrataStruct& silt = s.Add("Silt", StrataStruct::Layer, Flat(s, 300), {});
  silt.Segments[0].Top.UseThis = "Clay";
  silt.Segments[0].Top.UseThisIndex = 2;
  Messages m;
  BoundaryType side = BoundaryType::Top;
  int owner = 0;
  EXPECT_EQ(s.geo.CheckOtherBoundariesUsed(1, 0, side, owner), -1);
  EXPECT_EQ(side, BoundaryType::Bottom);
  EXPECT_EQ(s.strata[1].Segments[0].Top.UseThisIndex, 2);  // the index stays
  // A top borrowing its own stratum's other segment resolves normally.
  s.strata[0].Segments.push_back(s.strata[0].Segments[0]);
  s.strata[0].Segments[1].Top.UseThis = "Sand";
  s.strata[0].Segments[1].Top.UseThisIndex = 0;
  side = BoundaryType::Top;
  EXPECT_EQ(s.geo.CheckOtherBoundariesUsed(0, 1, side, owner), 0);
  EXPECT_EQ(owner, 0);
  EXPECT_EQ(m.seen.size(), 1u);
  // Bad stratum or segment numbers answer -1 without a message.
  EXPECT_EQ(s.geo.CheckOtherBoundariesUsed(9, 0, side, owner), -1);
  EXPECT_EQ(s.geo.CheckOtherBoundariesUsed(0, 9, side, owner), -1);
}

TEST(BoundaryResolution, ChainOfBorrowedLinesIsRefreshedIntoTheRightLine) {
  // Cap holds the line; Middle's top borrows Cap's bottom; Upper's bottom
  // borrows Middle's top, i.e. Cap's bottom in the end.
  StrataSection s;
  s.Add("Cap", StrataStruct::Layer, Flat(s, 80), Flat(s, 300));
  s.Add("Middle", StrataStruct::Layer, {}, Flat(s, 500)).Segments[0].Top.UseThis = "Cap";
  s.Add("Upper", StrataStruct::Layer, Flat(s, 100), {}).Segments[0].Bottom.UseThis = "Middle";
  Messages m;
  BoundaryType side = BoundaryType::Bottom;
  int owner = -1;
  EXPECT_EQ(s.geo.CheckOtherBoundariesUsed(2, 0, side, owner), 0);
  EXPECT_EQ(side, BoundaryType::Bottom);
  EXPECT_EQ(owner, 0);

  s.geo.RefreshBorrowedLines(2, 0);
  EXPECT_EQ(s.strata[2].Segments[0].Bottom.Points.size(), 2u);
  EXPECT_EQ(s.strata[2].Segments[0].Bottom.Points[0].Y, s.Pt(0, 300).Y);
  PixelLine top, bottom;
  const PixelLine polygon = s.geo.ConvertLayer(s.strata[2], 0, top, bottom);
  EXPECT_EQ(polygon, (PixelLine{{100, 100}, {1100, 100}, {1100, 300}, {100, 300}}));

  // A broken top reference that falls through to the bottom never copies
  // the bottom's owner line into the top.
  s.strata[1].Segments[0].Bottom.UseThis = "Cap";
  s.strata[1].Segments[0].Bottom.Points.clear();
  s.strata[1].Segments[0].Top.UseThis = "Gone";
  s.strata[1].Segments[0].Top.Points = Flat(s, 111);
  s.geo.RefreshBorrowedLines(1, 0);
  EXPECT_TRUE(s.strata[1].Segments[0].Top.Points.empty());
  ASSERT_EQ(s.strata[1].Segments[0].Bottom.Points.size(), 2u);
  EXPECT_EQ(s.strata[1].Segments[0].Bottom.Points[0].Y, s.Pt(0, 80).Y);  // Cap's top
  EXPECT_EQ(m.seen.size(), 1u);
}

TEST(BoundaryResolution, SnapKeysNamingMissingSegmentsAreReportedAndCleared) {
  StrataSection s;
  s.Add("Sand", StrataStruct::Layer, Flat(s, 100), Flat(s, 200));
  s.Add("Silt", StrataStruct::Layer,
        {s.Pt(100, 300), s.Pt(500, 310, "Sand", 4), s.Pt(700, 310, "Sand", 4), s.Pt(1100, 300, "Nowhere", 0)},
        Flat(s, 400));
  Messages m;
  EXPECT_EQ(s.geo.CheckSnapReferences(1, 0), 2);
  ASSERT_EQ(m.seen.size(), 1u);
  EXPECT_EQ(m.seen[0].text, "Cannot find segment 5 of Sand to which Silt is snapped.");
  const auto& points = s.strata[1].Segments[0].Top.Points;
  EXPECT_FALSE(points[1].Snapped);
  EXPECT_TRUE(points[1].Snap.SnappedToName.isEmpty());
  EXPECT_TRUE(points[3].Snapped);  // a missing stratum only makes no snapping
  EXPECT_EQ(s.geo.CheckSnapReferences(1, 0), 0);
}

// A stratum about to be deleted: the lines that borrow its lines keep their
// place as lines of their own; other lines stay as they are.
TEST(BoundaryResolution, LinesBorrowedFromAStratumAboutToGoBecomeTheirOwn) {
  Messages messages;
  StrataSection s;
  // 0 Fill (two segments), 1 Clay (top borrows Fill 1's bottom), 2 Silt
  // (bottom borrows Fill 0's top, top borrows Clay), 3 Sand (own lines).
  StrataStruct& fill = s.Add("Fill", StrataStruct::Layer, Flat(s, 100), Flat(s, 200));
  TFullBoundary second;
  second.Top.Points = Flat(s, 120);
  second.Bottom.Points = Flat(s, 220);
  fill.Segments.push_back(second);
  s.Add("Clay", StrataStruct::Layer, {}, Flat(s, 300)).Segments[0].Top.UseThis = "Fill";
  s.strata[1].Segments[0].Top.UseThisIndex = 1;
  s.Add("Silt", StrataStruct::Layer, {}, {}).Segments[0].Bottom.UseThis = "fill";  // names compare without case
  s.strata[2].Segments[0].Top.UseThis = "Clay";
  s.Add("Sand", StrataStruct::Layer, Flat(s, 400), Flat(s, 500));

  EXPECT_EQ(s.geo.TakeOverBorrowedLines(0), 2);
  const TBoundary& clayTop = s.strata[1].Segments[0].Top;
  EXPECT_FALSE(clayTop.IsBorrowed());
  EXPECT_EQ(clayTop.UseThisIndex, 0);
  ASSERT_EQ(clayTop.Points.size(), 2u);
  EXPECT_EQ(s.geo.FromRealToPixY(clayTop.Points[0].Y), 220);
  const TBoundary& siltBottom = s.strata[2].Segments[0].Bottom;
  EXPECT_FALSE(siltBottom.IsBorrowed());
  ASSERT_EQ(siltBottom.Points.size(), 2u);
  EXPECT_EQ(s.geo.FromRealToPixY(siltBottom.Points[1].Y), 100);
  EXPECT_EQ(s.strata[2].Segments[0].Top.UseThis, "Clay");  // borrowed from a stratum that stays
  EXPECT_EQ(s.strata[3].Segments[0].Top.Points.size(), 2u);

  // Fill gone, the section draws without a word and Clay stays below 220.
  s.strata.erase(s.strata.begin());
  for (int i = 0; i < int(s.strata.size()); ++i)
    s.geo.RefreshBorrowedLines(i, 0);
  EXPECT_TRUE(messages.seen.empty());
  PixelLine top, bottom;
  EXPECT_TRUE(FollowsOutline(s.geo.ConvertLayer(s.strata[0], 0, top, bottom), {{100, 220}, {1100, 220}, {1100, 300},
                                                                                {100, 300}}));
}

// A segment of a stratum goes: every reference to the stratum's segments
// stays true, and no line but the removed segment's changes.
TEST(BoundaryResolution, RemovingASegmentKeepsEveryReferenceTrue) {
  Messages messages;
  StrataSection s;
  // 0 Seam: segment 0 (100/150), segment 1 (200/250), segment 2 whose top
  // borrows segment 1's bottom. 1 Cap: top borrows Seam 2. 2 Lid: bottom
  // borrows Seam 0. 3 Pod: a lens with a point on Seam 1's top and one on
  // Seam 0's top.
  StrataStruct& seam = s.Add("Seam", StrataStruct::Layer, Flat(s, 100), Flat(s, 150));
  TFullBoundary second, third;
  second.Top.Points = Flat(s, 200);
  second.Bottom.Points = Flat(s, 250);
  third.Top.UseThis = "Seam";
  third.Top.UseThisIndex = 1;
  third.Bottom.Points = Flat(s, 300);
  seam.Segments.push_back(second);
  seam.Segments.push_back(third);
  s.Add("Cap", StrataStruct::Layer, {}, Flat(s, 400)).Segments[0].Top.UseThis = "seam";  // any letter case
  s.strata[1].Segments[0].Top.UseThisIndex = 2;
  s.Add("Lid", StrataStruct::Layer, Flat(s, 50)).Segments[0].Bottom.UseThis = "Seam";
  s.Add("Pod", StrataStruct::Lense,
        {s.Pt(300, 200, "Seam", 1), s.Pt(400, 180), s.Pt(500, 100, "Seam", 0), s.Pt(600, 200, "Seam", 1)});
  const auto polygons = [&] {
    std::vector<PixelLine> all;
    for (int i = 0; i < int(s.strata.size()); ++i)
      for (int g = 0; g < int(s.strata[std::size_t(i)].Segments.size()); ++g) {
        s.geo.RefreshBorrowedLines(i, g);
        PixelLine top, bottom;
        all.push_back(s.geo.ConvertLayer(s.strata[std::size_t(i)], g, top, bottom));
      }
    return all;
  };
  const std::vector<PixelLine> before = polygons();
  const std::vector<MyPoint> pod = s.strata[3].Segments[0].Top.Points;

  EXPECT_EQ(TStrataGeometry::RemoveSegment(s.strata, 0, 0), 6);
  ASSERT_EQ(s.strata[0].Segments.size(), 2u);
  EXPECT_EQ(s.strata[0].Segments[1].Top.UseThisIndex, 0);  // its own former segment 1
  EXPECT_EQ(s.strata[1].Segments[0].Top.UseThis, "seam");
  EXPECT_EQ(s.strata[1].Segments[0].Top.UseThisIndex, 1);
  const TBoundary& lidBottom = s.strata[2].Segments[0].Bottom;
  EXPECT_FALSE(lidBottom.IsBorrowed());
  ASSERT_EQ(lidBottom.Points.size(), 2u);
  EXPECT_EQ(s.geo.FromRealToPixY(lidBottom.Points[0].Y), 100);  // the top line that went
  const std::vector<MyPoint>& podAfter = s.strata[3].Segments[0].Top.Points;
  ASSERT_EQ(podAfter.size(), pod.size());
  for (std::size_t i = 0; i < pod.size(); ++i) {
    EXPECT_EQ(podAfter[i].X, pod[i].X) << i;
    EXPECT_EQ(podAfter[i].Y, pod[i].Y) << i;
  }
  EXPECT_EQ(podAfter[0].Snap, (TSnap{"Seam", 0, BoundaryType::Top}));
  EXPECT_FALSE(podAfter[2].Snapped);
  EXPECT_TRUE(podAfter[2].Snap.SnappedToName.isEmpty());
  EXPECT_EQ(podAfter[3].Snap, (TSnap{"Seam", 0, BoundaryType::Top}));

  // Drawn again without a word: Seam's remaining segments, Cap and Lid are
  // where they were.
  const std::vector<PixelLine> after = polygons();
  EXPECT_TRUE(messages.seen.empty());
  ASSERT_EQ(after.size(), before.size() - 1);
  EXPECT_EQ(after[0], before[1]);
  EXPECT_EQ(after[1], before[2]);
  EXPECT_EQ(after[2], before[3]);
  EXPECT_EQ(after[3], before[4]);

  // Out of range: nothing happens.
  EXPECT_EQ(TStrataGeometry::RemoveSegment(s.strata, 0, 2), 0);
  EXPECT_EQ(TStrataGeometry::RemoveSegment(s.strata, 9, 0), 0);
  EXPECT_EQ(s.strata[0].Segments.size(), 2u);
}

TEST(LineConversion, ConvertLineAndSmallTests) {
  StrataSection s;
  const std::vector<MyPoint> points{s.Pt(100, 300), s.Pt(200, 300)};
  int count = 0;
  EXPECT_EQ(s.geo.ConvertLine(points, count, false, 3, false), (PixelLine{{100, 300}, {200, 300}}));
  EXPECT_EQ(count, 2);
  EXPECT_EQ(s.geo.ConvertLine(points, count, true, 1, false), (PixelLine{{100, 300}, {200, 300}}));
  const PixelLine fitted = s.geo.ConvertLine(points, count, true, 2, false);
  EXPECT_EQ(count, 100);
  ASSERT_EQ(fitted.size(), 100u);
  EXPECT_EQ(fitted.front(), QPoint(100, 300));
  EXPECT_EQ(fitted.back(), QPoint(200, 300));
  for (const QPoint& p : fitted)  // within a pixel of the segment (the sums are truncated)
    EXPECT_NEAR(p.y(), 300, 1);
  EXPECT_TRUE(s.geo.ConvertLine({}, count, true, 2, true).empty());
  EXPECT_EQ(count, 0);

  EXPECT_TRUE(TStrataGeometry::ClockWise({5, 5}, {5, 9}));
  EXPECT_FALSE(TStrataGeometry::ClockWise({5, 9}, {5, 5}));
  EXPECT_FALSE(TStrataGeometry::ClockWise({5, 5}, {5, 5}));
  EXPECT_EQ(TStrataGeometry::FindClosestInSpline({{0, 0}, {10, 0}, {10, 0}}, {9, 0}), 1);
  EXPECT_EQ(TStrataGeometry::FindClosestInSpline({}, {9, 0}), 0);

  StrataStruct st;
  s.geo.CurveFitDegree = 1000;
  EXPECT_EQ(s.geo.CurveOrder(st), strata::MaxCurveOrder);
  s.geo.CurveFitDegree = -4;
  EXPECT_EQ(s.geo.CurveOrder(st), 1);
  st.UseCurveFit = false;
  EXPECT_EQ(s.geo.CurveOrder(st), 2);
}
