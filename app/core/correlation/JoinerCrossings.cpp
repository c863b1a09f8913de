// Boundary lines that cross near the ends of a stratum, always mended on its
// bottom line, the ground surface added as the last stratum, and the strata
// kept below it.
#include "correlation/LayerJoiner.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

void TLayerJoiner::AdjustTopandBottomForIntersections(MLine& top, MLine& bottom) {
  try {
    const std::size_t n = top.size();
    const std::size_t m = bottom.size();
    if (n < 2 || m < 2) return;
    MPoint p;
    if (Crosses(MakeMSegment(top[0], top[1]), MakeMSegment(bottom[0], bottom[1]), &p)) bottom[0] = top[0];
    if (Crosses(MakeMSegment(top[n - 2], top[n - 1]), MakeMSegment(bottom[m - 2], bottom[m - 1]), &p))
      bottom[m - 1] = top[n - 1];
  } catch (const std::exception& e) {
    ReportFailure(QStringLiteral("Error in AdjustTopandBottomForIntersections method. "), e);
  }
}

void TLayerJoiner::AdjustStrataForIntersections(int i, MLine& top, MLine& bottom, MLine& nextTop) {
  try {
    const std::size_t nT = top.size();
    const std::size_t nB = bottom.size();
    const std::size_t nN = nextTop.size();
    if (nB < 2) return;
    const auto firstPiece = [&bottom] { return MakeMSegment(bottom[0], bottom[1]); };
    const auto lastPiece = [&bottom] { return MakeMSegment(bottom[bottom.size() - 2], bottom[bottom.size() - 1]); };
    const auto moveTo = [](MyPoint& point, const MPoint& p) {
      point.X = p.X;
      point.Y = p.Y;
    };
    // A next top line that starts at the inner end of the bottom line's end
    // piece (a lens's tip, a line that begins at the borehole) only touches
    // that piece: it does not reach over it, and the bottom line keeps its
    // end point.
    //
    // Nor does a next top line whose end piece leaves the inner end of the
    // bottom line's end piece below it: the two only meet there, and the
    // ground between them is not this stratum's.
    const auto same = [](const MyPoint& a, const MyPoint& b) { return a.X == b.X && a.Y == b.Y; };
    const auto turn = [](const MyPoint& from, const MyPoint& a, const MyPoint& b) {
      return (a.X - from.X) * (b.Y - from.Y) - (a.Y - from.Y) * (b.X - from.X);
    };
    const auto startsAt = [&] {
      return same(nextTop.front(), bottom[1]) ||
             (same(nextTop[1], bottom[1]) && turn(bottom[1], bottom[0], nextTop[0]) > 0.0);
    };
    const auto endsAt = [&] {
      const std::size_t b = bottom.size();
      const std::size_t n = nextTop.size();
      return same(nextTop.back(), bottom[b - 2]) ||
             (same(nextTop[n - 2], bottom[b - 2]) && turn(bottom[b - 2], bottom[b - 1], nextTop[n - 1]) < 0.0);
    };
    MPoint p;
    // Left end: the bottom line ends where it crosses its own top line or
    // the next stratum's top line, and runs on to that line's end point.
    if (nT >= 2 && Crosses(MakeMSegment(top[0], top[1]), firstPiece(), &p)) {
      moveTo(bottom[0], p);
      bottom.insert(bottom.begin(), top[0]);
    }
    if (nN >= 2 && !startsAt() && Crosses(firstPiece(), MakeMSegment(nextTop[0], nextTop[1]), &p)) {
      moveTo(bottom[0], p);
      bottom.insert(bottom.begin(), nextTop[0]);
    }
    // Right end, the same.
    if (nT >= 2 && Crosses(MakeMSegment(top[nT - 2], top[nT - 1]), lastPiece(), &p)) {
      moveTo(bottom.back(), p);
      bottom.push_back(top[nT - 1]);
    }
    if (nN >= 2 && !endsAt() && Crosses(lastPiece(), MakeMSegment(nextTop[nN - 2], nextTop[nN - 1]), &p)) {
      moveTo(bottom.back(), p);
      bottom.push_back(nextTop[nN - 1]);
    }
    // The lowest stratum ends on the bottom edge of the section area.
    const int last = NewStrata.empty() ? 0 : int(NewStrata.size()) - 1;
    if (i != last) return;
    MyPoint floorLeft;
    floorLeft.X = double(WorldLeft);
    floorLeft.Y = double(WorldBottom);
    MyPoint floorRight;
    floorRight.X = double(WorldRight);
    floorRight.Y = double(WorldBottom);
    const MSegment floor = MakeMSegment(floorLeft, floorRight);
    if (Crosses(firstPiece(), floor, &p)) {
      moveTo(bottom[0], p);
      bottom.insert(bottom.begin(), floorLeft);
    }
    if (Crosses(lastPiece(), floor, &p)) {
      moveTo(bottom.back(), p);
      bottom.push_back(floorRight);
    }
  } catch (const std::exception& e) {
    ReportFailure(QStringLiteral("Error in AdjustStrataForIntersections method. "), e);
  }
}

void TLayerJoiner::CreateGroundSurface() {
  try {
    NewStrata.emplace_back();
    StrataStruct& s = NewStrata.back();
    s.StrataType = StrataStruct::GroundSurface;
    s.StrataName = QStringLiteral("Ground Surface");
    s.Description = QStringLiteral("Ground Surface of the Cross Section");
    s.StrataLoc = true;
    s.Color1 = 0;
    s.Color2 = 0;
    s.Pattern = 1;
    s.StretchFactor = 1.0;
    s.Library = QStringLiteral("Common");
    s.Segments.resize(1);
    s.BP = TVornPen{0, 0, 2};
    s.BBP = TVornPen{0, 0, 2};
    TFullBoundary& segment = s.Segments.front();
    segment.Top.Reset();
    segment.Bottom.Reset();

    segment.Bottom.Points = GroundLine();
  } catch (const std::exception& e) {
    ReportFailure(QStringLiteral("Error in CreateGroundSurface() method. "), e);
  }
}

TLayerJoiner::MLine TLayerJoiner::GroundLine() {
  // The tops of the boreholes, from the left edge at the first one's
  // elevation to the right edge at the last one's, then sloped.
  TBoundary line;
  const int count = int(Boreholes.size());
  const auto at = [](float x, float y, int index) {
    MyPoint p;
    p.X = double(x);
    p.Y = double(y);
    p.BoreholeIndex = index;
    return p;
  };
  for (int i = 0; i < count; ++i) {
    const Borehole& b = Boreholes[std::size_t(i)];
    if (i == 0) line.Points.push_back(at(WorldLeft, b.Elevation, kEdgeIndex));
    line.Points.push_back(at(b.X, b.Elevation, i));
    if (i == count - 1) line.Points.push_back(at(WorldRight, b.Elevation, kEdgeIndex));
  }
  AddSlopeToBoundaryEdges(line);
  return std::move(line.Points);
}

void TLayerJoiner::KeepBelowGround() {
  if (NewStrata.empty() || NewStrata.back().StrataType != StrataStruct::GroundSurface) return;
  const TFullBoundary* surface = FirstSegment(int(NewStrata.size()) - 1);
  if (!surface || surface->Bottom.Points.empty()) return;
  const MLine& ground = surface->Bottom.Points;
  const bool ordered = std::is_sorted(ground.begin(), ground.end(),
                                      [](const MyPoint& a, const MyPoint& b) { return a.X < b.X; });
  // The ground's elevation at x: along the line between its points, level
  // beyond its ends.
  const auto groundAt = [&](double x) {
    std::size_t piece = ground.size();
    if (ordered) {
      const auto after = std::upper_bound(ground.begin(), ground.end(), x,
                                          [](double v, const MyPoint& p) { return v < p.X; });
      if (after == ground.begin()) return ground.front().Y;
      if (after == ground.end()) return ground.back().Y;
      piece = std::size_t(after - ground.begin()) - 1;
    } else {
      for (std::size_t i = 0; i + 1 < ground.size() && piece == ground.size(); ++i)
        if ((ground[i].X <= x && x <= ground[i + 1].X) || (ground[i + 1].X <= x && x <= ground[i].X)) piece = i;
      if (piece == ground.size()) return std::abs(x - ground.front().X) <= std::abs(x - ground.back().X)
                                             ? ground.front().Y
                                             : ground.back().Y;
    }
    const MyPoint& a = ground[piece];
    const MyPoint& b = ground[piece + 1];
    return a.X == b.X ? std::max(a.Y, b.Y) : a.Y + (b.Y - a.Y) * (x - a.X) / (b.X - a.X);
  };
  for (std::size_t s = 0; s + 1 < NewStrata.size(); ++s) {
    TFullBoundary* segment = FirstSegment(int(s));
    if (!segment) continue;
    for (MLine* line : {&segment->Top.Points, &segment->Bottom.Points})
      for (MyPoint& p : *line) {
        const double y = groundAt(p.X);
        if (p.Y > y) p.Y = y;
      }
  }
}

void TLayerJoiner::KeepEdgesInOrder() {
  if (Boreholes.empty()) return;
  // The elevation of a line at x, when one of its pieces holds x.
  const auto at = [](const MLine& line, double x) -> std::optional<double> {
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
      const MyPoint& a = line[i];
      const MyPoint& b = line[i + 1];
      if (std::min(a.X, b.X) <= x && x <= std::max(a.X, b.X))
        return a.X == b.X ? std::max(a.Y, b.Y) : a.Y + (b.Y - a.Y) * (x - a.X) / (b.X - a.X);
    }
    return std::nullopt;
  };
  for (const bool left : {true, false}) {
    const double edge = double(left ? WorldLeft : WorldRight);
    const double borehole = double(left ? Boreholes.front().X : Boreholes.back().X);
    if (edge == borehole) continue;
    // The strata whose both lines run from the edge past the outer borehole,
    // with their elevations there.
    struct Reaching {
      MyPoint* top;
      MyPoint* bottom;
      double topY;
      double bottomY;
    };
    std::vector<Reaching> strata;
    for (std::size_t s = 0; s < NewStrata.size(); ++s) {
      if (NewStrata[s].StrataType != StrataStruct::Layer) continue;
      TFullBoundary* segment = FirstSegment(int(s));
      if (!segment) continue;
      MLine& top = segment->Top.Points;
      MLine& bottom = segment->Bottom.Points;
      if (top.size() < 2 || bottom.size() < 2) continue;
      MyPoint& topEnd = left ? top.front() : top.back();
      MyPoint& bottomEnd = left ? bottom.front() : bottom.back();
      if (topEnd.X != edge || bottomEnd.X != edge) continue;
      const std::optional<double> t = at(top, borehole);
      const std::optional<double> b = at(bottom, borehole);
      if (!t || !b) continue;
      strata.push_back({&topEnd, &bottomEnd, *t, *b});
    }
    // From the top down: no edge point above the one above it.
    std::stable_sort(strata.begin(), strata.end(), [](const Reaching& x, const Reaching& y) {
      return x.topY != y.topY ? x.topY > y.topY : x.bottomY > y.bottomY;
    });
    // Nor below the bottom of the section area, where the lowest stratum
    // ends.
    const double floor = double(WorldBottom);
    double ceiling = std::numeric_limits<double>::infinity();
    for (Reaching& r : strata) {
      if (floor < double(WorldTop)) {
        r.top->Y = std::max(r.top->Y, floor);
        r.bottom->Y = std::max(r.bottom->Y, floor);
      }
      r.top->Y = std::min(r.top->Y, ceiling);
      r.bottom->Y = std::min(r.bottom->Y, r.top->Y);
      ceiling = r.bottom->Y;
    }
  }
}
