/*
 * Pins down how the strata records start out and what happens to them when they are copied,
 * assigned, moved, erased or reset. The boundary lines and the screen region are the delicate
 * parts: a plain assignment of a segment leaves the target's reference to another stratum in
 * place, whereas assigning a whole stratum replaces it. A region belongs to one record, follows it
 * when it is moved and is not copied. Lists of strata rely on these differences, because a vector
 * copies or moves its elements as it changes.
 */
#include "StrataRecords.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Leaves UseThis empty, which marks the line as the stratum's own; the points take X and Y from
// the pairs and otherwise keep their defaults.
TBoundary OwnLine(std::initializer_list<std::pair<double, double>> pts) {
  TBoundary b;
  for (auto [x, y] : pts) {
    MyPoint p;
    p.X = x;
    p.Y = y;
    b.Points.push_back(p);
  }
  return b;
}

// A borrowing line still has points of its own beside the reference, which lets the tests follow
// the two separately.
TBoundary Borrowing(const QString& from, int index, std::initializer_list<std::pair<double, double>> pts) {
  TBoundary b = OwnLine(pts);
  b.UseThis = from;
  b.UseThisIndex = index;
  return b;
}

TEST(StrataStruct, FreshStratumHasTheDefaultLook) {
  const StrataStruct s;
  EXPECT_EQ(s.StrataType, StrataStruct::Layer);
  EXPECT_EQ(s.Library, "USCS");
  EXPECT_EQ(s.Pattern, 1);
  EXPECT_EQ(s.Color1, clBlack);
  EXPECT_EQ(s.Color2, clWhite);
  EXPECT_DOUBLE_EQ(s.StretchFactor, 1.0);
  EXPECT_TRUE(s.UseCurveFit);
  EXPECT_TRUE(s.StrataLoc);
  EXPECT_FALSE(s.Hidden);
  EXPECT_EQ(s.IndexForLegend, -1);
  EXPECT_TRUE(s.Segments.empty());
  const TVornPen onePixelBlack{clBlack, psSolid, 1};
  EXPECT_EQ(s.BP, onePixelBlack);
  EXPECT_EQ(s.BBP, onePixelBlack);
  EXPECT_FALSE(s.TopPoint1.Found || s.TopPoint2.Found || s.BottomPoint1.Found || s.BottomPoint2.Found);
  EXPECT_FALSE(s.Region.IsSet());
  // Fixes the kind to one byte and Fault to the number 3, so inserting an enumerator before it or
  // widening the type fails here.
  EXPECT_EQ(sizeof(StrataKind), 1u);
  const StrataKind fault = StrataStruct::Fault;
  EXPECT_EQ(int(fault), 3);
}

TEST(MyPoint, FreshPointBelongsToNoBoreholeAndIsNotSnapped) {
  const MyPoint p;
  EXPECT_EQ(p.BoreholeIndex, -1);
  EXPECT_EQ(p.LayerIndex, -1);
  EXPECT_FALSE(p.Snapped);
  EXPECT_TRUE(p.Snap.SnappedToName.isEmpty());
}

TEST(TSnap, EqualOnlyWhenNameSegmentAndLineAgree) {
  const TSnap a{"Clay", 1, BoundaryType::Top};
  EXPECT_TRUE(a == (TSnap{"Clay", 1, BoundaryType::Top}));
  EXPECT_TRUE(a != (TSnap{"Clay", 1, BoundaryType::Bottom})) << "top and bottom line of one segment differ";
  EXPECT_TRUE(a != (TSnap{"Clay", 0, BoundaryType::Top}));
  EXPECT_TRUE(a != (TSnap{"clay", 1, BoundaryType::Top})) << "names compare case-sensitively";
}

TEST(TBoundary, AssignmentTakesPointsButKeepsTheTargetsReference) {
  TFullBoundary fromA{Borrowing("A", 0, {{0, 1}, {5, 2}}), Borrowing("A", 0, {{0, -1}}), TFullBoundary::DirLeft};
  TFullBoundary target{Borrowing("B", 2, {{9, 9}}), Borrowing("B", 2, {}), TFullBoundary::DirNotChosen};

  // Assigns Top and Bottom in turn: the points and the fill direction come from fromA, while "B"
  // and index 2 survive in the target.
  target = fromA;
  EXPECT_EQ(target.Top.UseThis, "B");
  EXPECT_EQ(target.Top.UseThisIndex, 2);
  EXPECT_EQ(target.Bottom.UseThis, "B");
  ASSERT_EQ(target.Top.Points.size(), 2u);
  EXPECT_DOUBLE_EQ(target.Top.Points[1].X, 5.0);
  ASSERT_EQ(target.Bottom.Points.size(), 1u);
  EXPECT_EQ(target.DirOfFill, TFullBoundary::DirLeft);

  // Copy construction has no earlier reference to keep, so it differs from the assignment above
  // and takes "A" along.
  const TFullBoundary copy(fromA);
  EXPECT_EQ(copy.Top.UseThis, "A") << "a copy-constructed segment copies every field";
  EXPECT_EQ(copy.Top.Points.size(), 2u);
}

TEST(StrataStruct, AssigningAStratumCopiesEveryFieldOfItsSegments) {
  // A list assigned onto a list of other strata (as an undo does) gives each
  // stratum its own references, not those of the record it lands on.
  StrataStruct a;
  a.StrataName = "A";
  a.Segments.push_back({OwnLine({{0, 1}}), OwnLine({{0, 0}}), TFullBoundary::DirLeft});
  StrataStruct b;
  b.StrataName = "B";
  b.Segments.push_back({Borrowing("A", 0, {{0, 0}}), OwnLine({{0, -1}}), TFullBoundary::DirRight});
  std::vector<StrataStruct> list{a, b};
  const std::vector<StrataStruct> reversed{b, a};
  // Both lists hold two strata, so existing records are overwritten in place. If this went through
  // the plain segment assignment, A would land on B's record and keep B's reference to "A".
  list = reversed;
  EXPECT_EQ(list[0].StrataName, "B");
  EXPECT_EQ(list[0].Segments[0].Top.UseThis, "A");
  EXPECT_EQ(list[1].StrataName, "A");
  EXPECT_TRUE(list[1].Segments[0].Top.UseThis.isEmpty()) << "A must not borrow its own line";
  const std::vector<StrataStruct> justA{a};
  list = justA;
  ASSERT_EQ(list.size(), 1u);
  EXPECT_TRUE(list[0].Segments[0].Top.UseThis.isEmpty());
}

TEST(TBoundary, ErasingASegmentKeepsEachSegmentsReferenceWithItsPoints) {
  std::vector<TFullBoundary> segments;
  segments.push_back({Borrowing("A", 0, {{0, 1}}), TBoundary(), TFullBoundary::DirNotChosen});
  segments.push_back({OwnLine({{3, 4}, {5, 6}}), TBoundary(), TFullBoundary::DirRight});
  // Erasing the first element move-assigns the second into its place. Unlike the copy assignment
  // of a segment, that move has to bring the reference along with the points.
  segments.erase(segments.begin());
  ASSERT_EQ(segments.size(), 1u);
  EXPECT_TRUE(segments[0].Top.UseThis.isEmpty()) << "the own line must not pick up the erased segment's borrowing";
  EXPECT_EQ(segments[0].Top.Points.size(), 2u);
  EXPECT_EQ(segments[0].DirOfFill, TFullBoundary::DirRight);
}

TEST(TBoundary, ResetEmptiesLineAndReference) {
  TBoundary b = Borrowing("A", 3, {{1, 1}});
  b.Reset();
  EXPECT_FALSE(b.IsBorrowed());
  EXPECT_EQ(b.UseThisIndex, 0);
  EXPECT_TRUE(b.Points.empty());
}

TEST(StrataRegion, CopiesCarryNoRegionAndTheOwnerKeepsItsOwn) {
  std::vector<StrataStruct> list(1);
  list[0].StrataName = "Sand";
  list[0].Region.Set(QRegion(10, 10, 20, 20));

  {
    const StrataStruct snapshot = list[0];
    EXPECT_EQ(snapshot.StrataName, "Sand");
    EXPECT_FALSE(snapshot.Region.IsSet());
  }  // the copy is gone
  // The region covers 10 to 29 in both directions; the snapshot's end must not have released it
  // for the owner.
  EXPECT_TRUE(list[0].Region.Contains(QPoint(15, 15)));

  StrataStruct other;
  other.Region.Set(QRegion(0, 0, 5, 5));
  other = list[0];
  EXPECT_FALSE(other.Region.IsSet()) << "assigning a copy drops the target's old region";
  EXPECT_TRUE(list[0].Region.IsSet());
}

TEST(StrataRegion, RegionsStayWithTheirStrataWhenTheListGrowsOrIsReordered) {
  std::vector<StrataStruct> list(2);
  list[0].StrataName = "Top";
  list[0].Region.Set(QRegion(0, 0, 10, 10));
  list[1].StrataName = "Bottom";
  list[1].Region.Set(QRegion(100, 100, 10, 10));
  // Growing past the capacity moves the elements to new storage. A vector copies instead when the
  // move constructor may throw, and a copy carries no region, so StrataStruct has to stay movable
  // without throwing.
  for (int i = 0; i < 50; ++i)
    list.emplace_back();  // reallocates
  std::swap(list[0], list[1]);
  EXPECT_EQ(list[0].StrataName, "Bottom");
  EXPECT_TRUE(list[0].Region.Contains(QPoint(105, 105)));
  EXPECT_TRUE(list[1].Region.Contains(QPoint(5, 5)));
  list.erase(list.begin());
  EXPECT_EQ(list[0].StrataName, "Top");
  EXPECT_TRUE(list[0].Region.Contains(QPoint(5, 5)));
}

TEST(StrataStruct, CrossingPointsTravelWithACopy) {
  StrataStruct s;
  s.TopPoint1 = {1.5f, -20.25f, 3.0f, true};
  const StrataStruct copy = s;
  EXPECT_EQ(copy.TopPoint1, s.TopPoint1);
}

} // namespace
