// Boundary lines that cross near the ends of a stratum, always mended on its
// bottom line, and the ground surface added as the last stratum.
#include "correlation/LayerJoiner.h"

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
    MPoint p;
    // Left end: the bottom line ends where it crosses its own top line or
    // the next stratum's top line, and runs on to that line's end point.
    if (nT >= 2 && Crosses(MakeMSegment(top[0], top[1]), firstPiece(), &p)) {
      moveTo(bottom[0], p);
      bottom.insert(bottom.begin(), top[0]);
    }
    if (nN >= 2 && Crosses(firstPiece(), MakeMSegment(nextTop[0], nextTop[1]), &p)) {
      moveTo(bottom[0], p);
      bottom.insert(bottom.begin(), nextTop[0]);
    }
    // Right end, the same.
    if (nT >= 2 && Crosses(MakeMSegment(top[nT - 2], top[nT - 1]), lastPiece(), &p)) {
      moveTo(bottom.back(), p);
      bottom.push_back(top[nT - 1]);
    }
    if (nN >= 2 && Crosses(lastPiece(), MakeMSegment(nextTop[nN - 2], nextTop[nN - 1]), &p)) {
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

    // The ground line: the tops of the boreholes, from the left edge at the
    // first one's elevation to the right edge at the last one's.
    MLine& line = segment.Bottom.Points;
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
      if (i == 0) line.push_back(at(WorldLeft, b.Elevation, kEdgeIndex));
      line.push_back(at(b.X, b.Elevation, i));
      if (i == count - 1) line.push_back(at(WorldRight, b.Elevation, kEdgeIndex));
    }
    AddSlopeToBoundaryEdges(segment.Bottom);
  } catch (const std::exception& e) {
    ReportFailure(QStringLiteral("Error in CreateGroundSurface() method. "), e);
  }
}
