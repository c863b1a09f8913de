// The strata-name list and the generated ground surface.
#include "strata/StrataGeometry.h"

#include <algorithm>
#include <numeric>

namespace strata {

// Fills the strata-name list, converts between its positions and indices into Strata, and builds a
// ground surface from the boreholes. Position 0 is the prompt and hidden strata take no position,
// so both conversions must count exactly as the list is filled. The list holds copies of the names
// and has to be filled again after Strata changes.
void TStrataGeometry::CreateStrataList() {
  TStrataNameList& list = StrataNames;
  list.MenuItems.clear();
  list.Enabled = false;
  list.Items.clear();
  list.Items.append(QStringLiteral("Select Strata"));
  int position = 1;
  for (const StrataStruct& stratum : Strata) {
    if (stratum.Hidden)
      continue;
    list.Items.append(stratum.StrataName);
    list.MenuItems.push_back(TStrataNameList::MenuItem{position, stratum.StrataName});
    ++position;
  }
  list.Enabled = true;
  list.ItemIndex = 0;
  list.EditStrataEnabled = false;
  list.DeleteStrataEnabled = false;
}

// Positions below 1, the prompt included, count as 1. With the second of three strata hidden,
// position 2 gives index 2. Position 3 gives 3, the size of Strata, so callers must check the
// result before indexing.
int TStrataGeometry::GetStrataNamesIndex(int position) const {
  if (position < 1)
    position = 1;
  int seen = 0;
  for (std::size_t i = 0; i < Strata.size(); ++i) {
    if (Strata[i].Hidden)
      continue;
    if (++seen == position)
      return int(i);
  }
  return int(Strata.size());
}

// The reverse count: index 2 in that example gives position 2. A hidden or out-of-range index
// gives 0, the prompt.
int TStrataGeometry::ReverseStrataNamesIndex(int index) const {
  if (index < 0 || index >= int(Strata.size()) || Strata[std::size_t(index)].Hidden)
    return 0;
  int position = 0;
  for (int i = 0; i <= index; ++i)
    if (!Strata[std::size_t(i)].Hidden)
      ++position;
  return position;
}

// Replaces the strata with one surface through the borehole tops and sorts Boreholes itself. The
// returned order holds the old index for each new place: X values 30, 10, 20 give 1, 2, 0, so data
// kept in parallel can be rearranged alike.
std::vector<int> TStrataGeometry::MakeGroundSurface(const StrataDefinitionLookup& lookup) {
  ResizeStrata(1);
  StrataStruct& ground = Strata[0];
  ground.StrataName = QStringLiteral("Ground Surface");
  // One empty segment, with no borrowed reference left from before.
  ground.Segments = std::vector<TFullBoundary>(1);

  StrataStruct definition;
  definition.StrataName = ground.StrataName;
  // Fields are copied singly so that the name and the fresh segment of ground stay as set above.
  if (lookup && lookup(ground.StrataName, definition)) {
    ground.StrataLoc = definition.StrataLoc;
    ground.Description = definition.Description;
    ground.StrataType = definition.StrataType;
    ground.Color1 = definition.Color1;
    ground.Color2 = definition.Color2;
    ground.Pattern = definition.Pattern;
    ground.StretchFactor = definition.StretchFactor;
    ground.Library = definition.Library;
    ground.BP = definition.BP;
    ground.BBP = definition.BBP;
  } else {
    ground.Color1 = clWhite;
    ground.StrataLoc = true;
  }

  // Boreholes in order along the section.
  std::vector<int> order(Boreholes.size());
  std::iota(order.begin(), order.end(), 0);
  // A stable sort keeps boreholes with equal X in their former order.
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return Boreholes[std::size_t(a)].X < Boreholes[std::size_t(b)].X; });
  std::vector<TBoreholeSite> sorted;
  sorted.reserve(Boreholes.size());
  for (int i : order)
    sorted.push_back(Boreholes[std::size_t(i)]);
  Boreholes = std::move(sorted);

  const std::size_t count = Boreholes.size();
  if (count == 0) {
    // Without boreholes there is no height to draw, so the stratum is removed again; ground must
    // not be used after this.
    ResizeStrata(0);
    return order;
  }

  // One extra point at each side carries the line to the frame: three boreholes give five points,
  // with the boreholes at 1 to 3.
  std::vector<MyPoint> line(count + 2);
  const TRect frame = StrataFrame();
  line.front().X = FromPixToRealX(frame.Left);
  line.back().X = FromPixToRealX(frame.Right);
  for (std::size_t i = 0; i < count; ++i) {
    line[i + 1].X = Boreholes[i].X;
    line[i + 1].Y = Boreholes[i].Elevation;
  }

  if (count == 1) {
    line.front().Y = Boreholes[0].Elevation;
    line.back().Y = Boreholes[0].Elevation;
  } else {
    // Each end continues the line through its two nearest boreholes; two
    // boreholes at the same place give a level end.
    const auto extend = [](const MyPoint& near, const MyPoint& next, double x) {
      if (near.X == next.X)
        return near.Y;
      // For near (10, 50) and next (20, 48), x = 0 gives 52.
      return (x - near.X) * ((near.Y - next.Y) / (near.X - next.X)) + near.Y;
    };
    const std::size_t n = line.size() - 1;
    line[0].Y = extend(line[1], line[2], line[0].X);
    line[n].Y = extend(line[n - 1], line[n - 2], line[n].X);

    int pixels = 0;
    // P is indexed like line below, so this conversion has to yield one pixel point for each point
    // of line.
    const PixelLine P = ConvertLine(line, pixels, false, 2, false);
    const QPoint left = FindSnapPoint(P[0], P[1]);
    if (left != SnapNone) {
      // Both coordinates are written back, because a steep end may meet the top or bottom edge and
      // so move inwards from the side.
      line[0].X = FromPixToRealX(left.x());
      line[0].Y = FromPixToRealY(left.y());
    }
    const QPoint right = FindSnapPoint(P[n], P[n - 1]);
    if (right != SnapNone) {
      line[n].X = FromPixToRealX(right.x());
      line[n].Y = FromPixToRealY(right.y());
    }
  }
  ground.Segments[0].Bottom.Points = std::move(line);
  return order;
}

} // namespace strata
