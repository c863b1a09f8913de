// Strata that reach only one edge of the section area: their lines are
// continued toward the other edge along the lines of the strata around them
// (branches), or pinched out where one line's end piece, prolonged, meets the
// other line; and the slopes given to the edge points of every line.
#include "correlation/LayerJoiner.h"

#include <cmath>

namespace {

using MLine = TLayerJoiner::MLine;

MLine Joined(const MLine& a, const MLine& b) {
  MLine r;
  r.reserve(a.size() + b.size());
  r.insert(r.end(), a.begin(), a.end());
  r.insert(r.end(), b.begin(), b.end());
  return r;
}

// line[first..last], inclusive; empty when first > last.
MLine Part(const MLine& line, std::size_t first, std::size_t last) {
  if (line.empty() || first > last || first >= line.size()) return {};
  if (last >= line.size()) last = line.size() - 1;
  return MLine(line.begin() + std::ptrdiff_t(first), line.begin() + std::ptrdiff_t(last) + 1);
}

} // namespace

// ---- branches ---------------------------------------------------------------

TLayerJoiner::MLine TLayerJoiner::GetExtendBranch(QString name, char side, MyPoint point) const {
  try {
    const QString own = name.trimmed();
    for (const int s : StrataToSearch(point)) {
      // A lens's outline runs back on itself: it is no line to follow.
      if (NewStrata[std::size_t(s)].StrataName == own || NewStrata[std::size_t(s)].StrataType == StrataStruct::Lense)
        continue;
      const TFullBoundary* segment = FirstSegment(s);
      if (!segment) continue;
      for (const MLine* line : {&segment->Top.Points, &segment->Bottom.Points}) {
        for (std::size_t j = 0; j < line->size(); ++j) {
          const MyPoint& p = (*line)[j];
          if (p.X != point.X || p.Y != point.Y) continue;
          if (side != 0) return j + 1 < line->size() ? Part(*line, j + 1, line->size() - 1) : MLine();
          return j > 0 ? Part(*line, 0, j - 1) : MLine();
        }
      }
    }
  } catch (const std::exception& e) {
    ReportFailure(QStringLiteral("Error in GetExtendBranch method. "), e);
  }
  return {};
}

// ---- continuing a stratum -------------------------------------------------

void TLayerJoiner::EditLayer(QString name, char side, TFullBoundary* segment) {
  if (side == 0)
    EditLayer_Left(name, segment);
  else if (side == 1)
    EditLayer_Right(name, segment);
}

MSegment TLayerJoiner::ProbeSegment(const MyPoint& e, const MyPoint& n, float limit) {
  const float slope = float((n.Y - e.Y) / (n.X - e.X));
  const double y = double(limit);
  MyPoint far;
  far.X = e.X + (y - e.Y) / double(slope);
  far.Y = y;
  MSegment probe;
  probe.Set(ToMPoint(e), ToMPoint(far));
  return probe;
}

int TLayerJoiner::FindCrossing(const MSegment& probe, const MLine& line, MyPoint* pinch) const {
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    MPoint p;
    if (Intersection(probe, MakeMSegment(line[i], line[i + 1]), &p) != 0) {
      *pinch = MyPoint();
      pinch->X = p.X;
      pinch->Y = p.Y;
      return int(i);
    }
  }
  return -1;
}

void TLayerJoiner::EditLayer_Left(QString name, TFullBoundary* segment) {
  try {
    if (!segment) return;
    MLine& top = segment->Top.Points;
    MLine& bottom = segment->Bottom.Points;
    const MLine topBranch = top.empty() ? MLine() : GetExtendBranch(name, 0, top.front());
    const MLine bottomBranch = bottom.empty() ? MLine() : GetExtendBranch(name, 0, bottom.front());

    if (!topBranch.empty() && !bottomBranch.empty()) {
      // The stratum has no partner in the next borehole: it pinches out
      // there, and both its lines run on along the line above it. (The
      // line below may part from that one further on, around strata that
      // start there; the stratum must not cover them.)
      top = Joined(topBranch, top);
      bottom = Joined(topBranch, bottom);
      return;
    }
    if (topBranch.empty() && !bottomBranch.empty()) {
      // Only the bottom follows a neighbour: the top line closes on it where
      // its rising end piece, prolonged downward, meets it.
      bottom = Joined(bottomBranch, bottom);
      if (top.size() < 2 || top[0].Y - top[1].Y >= 0.0) {
        top = Joined(bottomBranch, top);
        return;
      }
      MyPoint pinch;
      const int i = FindCrossing(ProbeSegment(top[0], top[1], WorldBottom), bottom, &pinch);
      if (i >= 0)
        top = Joined(Joined(Part(bottom, 0, std::size_t(i)), MLine{pinch}), top);
      else
        top = Joined(bottomBranch, top);
      return;
    }
    if (bottomBranch.empty() && !topBranch.empty()) {
      // Only the top follows a neighbour: the bottom line closes on the top
      // line where its falling end piece, prolonged upward, meets it.
      if (bottom.size() < 2 || bottom[0].Y - bottom[1].Y <= 0.0) {
        EditBottomBoundary(name, 0, topBranch, bottomBranch, *segment);
        return;
      }
      MyPoint pinch;
      const int i = FindCrossing(ProbeSegment(bottom[0], bottom[1], WorldTop), top, &pinch);
      if (i >= 0)
        bottom = Joined(Joined(Part(top, 0, std::size_t(i)), MLine{pinch}), bottom);
      else
        EditBottomBoundary(name, 0, topBranch, bottomBranch, *segment);
    }
  } catch (const std::exception& e) {
    ReportFailure(QStringLiteral("Error in EditLayer_Left method. "), e);
  }
}

void TLayerJoiner::EditLayer_Right(QString name, TFullBoundary* segment) {
  try {
    if (!segment) return;
    MLine& top = segment->Top.Points;
    MLine& bottom = segment->Bottom.Points;
    const MLine topBranch = top.empty() ? MLine() : GetExtendBranch(name, 1, top.back());
    const MLine bottomBranch = bottom.empty() ? MLine() : GetExtendBranch(name, 1, bottom.back());

    if (!topBranch.empty() && !bottomBranch.empty()) {
      // Pinched out in the next borehole, as on the left.
      top = Joined(top, topBranch);
      bottom = Joined(bottom, topBranch);
      return;
    }
    if (topBranch.empty() && !bottomBranch.empty()) {
      bottom = Joined(bottom, bottomBranch);
      const std::size_t n = top.size();
      if (n < 2 || top[n - 1].Y - top[n - 2].Y >= 0.0) {
        top = Joined(top, bottomBranch);
        return;
      }
      MyPoint pinch;
      const int i = FindCrossing(ProbeSegment(top[n - 1], top[n - 2], WorldBottom), bottom, &pinch);
      if (i >= 0)
        top = Joined(Joined(top, MLine{pinch}), Part(bottom, std::size_t(i) + 1, bottom.size() - 1));
      else
        top = Joined(top, bottomBranch);
      return;
    }
    if (bottomBranch.empty() && !topBranch.empty()) {
      const std::size_t n = bottom.size();
      if (n < 2 || bottom[n - 1].Y - bottom[n - 2].Y <= 0.0) {
        EditBottomBoundary(name, 1, topBranch, bottomBranch, *segment);
        return;
      }
      MyPoint pinch;
      const int i = FindCrossing(ProbeSegment(bottom[n - 1], bottom[n - 2], WorldTop), top, &pinch);
      if (i >= 0)
        bottom = Joined(Joined(bottom, MLine{pinch}), Part(top, std::size_t(i) + 1, top.size() - 1));
      else
        EditBottomBoundary(name, 1, topBranch, bottomBranch, *segment);
    }
  } catch (const std::exception& e) {
    ReportFailure(QStringLiteral("Error in EditLayer_Right() method. "), e);
  }
}

// ---- closing along the top branch ----------------------------------------

TLayerJoiner::SBoundaryHit TLayerJoiner::GetCrossedBoundary(QString name, char line, MSegment probe) const {
  try {
    const QString own = name.trimmed();
    for (int s = 0; s < int(NewStrata.size()); ++s) {
      if (NewStrata[std::size_t(s)].StrataName == own) continue;
      const TFullBoundary* segment = FirstSegment(s);
      if (!segment) continue;
      const MLine& points = line == 1 ? segment->Bottom.Points : segment->Top.Points;
      if (points.size() < 3) continue;
      for (std::size_t j = 1; j < points.size(); ++j) {
        const MSegment piece = MakeMSegment(points[j - 1], points[j]);
        if (!(probe != piece)) continue;
        MPoint p;
        if (Intersection(probe, piece, &p) != 0 && p != probe.p1 && p != probe.p2)
          return SBoundaryHit{true, s, int(j) - 1};
      }
    }
  } catch (const std::exception& e) {
    ReportFailure(QStringLiteral("Error in AddSlopeToBoundaryEdges method. "), e);
    return SBoundaryHit{false, 0, 0};
  }
  return SBoundaryHit{};
}

void TLayerJoiner::EditBottomBoundary(QString name, char side, MLine topBranch, MLine bottomBranch,
                                      TFullBoundary& segment) {
  (void)bottomBranch;  // the bottom line follows the top branch
  try {
    MLine& top = segment.Top.Points;
    MLine& bottom = segment.Bottom.Points;
    if (bottom.size() < 2 || topBranch.empty()) return;
    if (side == 0) {
      MSegment probe;
      probe.Set(ToMPoint(topBranch.back()), ToMPoint(bottom.front()));
      const SBoundaryHit hit = GetCrossedBoundary(name, 1, probe);
      const TFullBoundary* crossed = hit.Found ? FirstSegment(hit.StrataIndex) : nullptr;
      const MLine lead = crossed ? Part(crossed->Bottom.Points, 0, std::size_t(hit.PointIndex)) : topBranch;
      top = Joined(lead, top);
      bottom = Joined(lead, bottom);
    } else if (side == 1) {
      MSegment probe;
      probe.Set(ToMPoint(bottom.back()), ToMPoint(topBranch.front()));
      const SBoundaryHit hit = GetCrossedBoundary(name, 1, probe);
      const TFullBoundary* crossed = hit.Found ? FirstSegment(hit.StrataIndex) : nullptr;
      const MLine tail =
          crossed ? Part(crossed->Bottom.Points, std::size_t(hit.PointIndex) + 1, crossed->Bottom.Points.size() - 1)
                  : topBranch;
      bottom = Joined(bottom, tail);
      top = Joined(top, tail);
    }
  } catch (const std::exception& e) {
    ReportFailure(QStringLiteral("Error in EditBottomBoundary method. "), e);
  }
}

// ---- slopes at the edges --------------------------------------------------

void TLayerJoiner::AddSlopeToBoundaryEdges(TBoundary& line) {
  MLine& points = line.Points;
  const int last = Boreholes.empty() ? 0 : int(Boreholes.size()) - 1;
  const std::size_t n = points.size();
  if (n < 3) return;
  // The edge point e continues the line from a through b; the distance is
  // cut to whole units, and a level piece or one shorter than a unit leaves
  // the edge as it is.
  const auto slope = [](const MyPoint& a, const MyPoint& b, MyPoint& e) {
    const double dx = std::trunc(a.X - b.X);
    if (dx == 0.0 || !std::isfinite(dx)) return;
    const double s = (a.Y - b.Y) / dx;
    if (s != 0.0) e.Y = b.Y - (b.X - e.X) * s;
  };
  try {
    if (points[1].BoreholeIndex == 0) slope(points[2], points[1], points[0]);
  } catch (const std::exception& e) {
    ReportFailure(QStringLiteral("Error in AddSlopeToBoundaryEdges method. "), e);
  }
  try {
    if (points[n - 2].BoreholeIndex == last) slope(points[n - 3], points[n - 2], points[n - 1]);
  } catch (const std::exception& e) {
    ReportFailure(QStringLiteral("Error in AddSlopeToBoundaryEdges method. "), e);
  }
}
