// Boundary resolution (borrowed lines) and line conversion.
#include "strata/StrataGeometry.h"

#include "Dialogs.h"

#include <algorithm>

namespace strata {

namespace {

void ShowError(const QString& text) {
  plat::MessageBox(text, QStringLiteral("ERROR"), plat::MB_OK | plat::MB_ICONERROR);
}

QString SideWord(bool top) { return top ? QStringLiteral("top") : QStringLiteral("bottom"); }

} // namespace

int TStrataGeometry::CheckOtherBoundariesUsed(int s, int g, BoundaryType& side, int& ownerSegment) {
  return CheckOtherBoundariesUsed(s, g, side, ownerSegment, 0);
}

int TStrataGeometry::CheckOtherBoundariesUsed(int s, int g, BoundaryType& side, int& ownerSegment, int depth) {
  if (s < 0 || s >= int(Strata.size()) || g < 0 || g >= int(Strata[std::size_t(s)].Segments.size()))
    return -1;
  // Every level of a chain either answers or clears a reference, so a chain
  // ends; the bound only guards against a list changed under our feet.
  if (depth > 4 * int(Strata.size()) + 8)
    return -1;
  const QString name = Strata[std::size_t(s)].StrataName;
  const auto segment = [&]() -> TFullBoundary& { return Strata[std::size_t(s)].Segments[std::size_t(g)]; };

  if (side == BoundaryType::Top) {
    TBoundary& top = segment().Top;
    if (top.UseThis.isEmpty())
      return -1;
    const QString used = top.UseThis;
    const int o = SearchStrata(used);
    side = BoundaryType::Bottom;
    if (o == -1) {
      ShowError(QStringLiteral("Cannot find ") + used + QStringLiteral(" which ") + name +
                QStringLiteral(" uses for a top boundary."));
      top.UseThis.clear();
      top.Points.clear();
    } else if (o == s && top.UseThisIndex == g) {
      ShowError(name + QStringLiteral(" is trying to use itself as its top boundary."));
      top.UseThis.clear();
      top.Points.clear();
    } else if (top.UseThisIndex < 0 || top.UseThisIndex >= int(Strata[std::size_t(o)].Segments.size())) {
      // Told with the segment's number from 1, as the strata dialog shows it.
      ShowError(QStringLiteral("Cannot find segment ") + QString::number(top.UseThisIndex + 1) +
                QStringLiteral(" of ") + used + QStringLiteral(" which ") + name + QStringLiteral(" uses for a ") +
                SideWord(true) + QStringLiteral(" boundary."));
      top.Reset();
    } else if (!HasBottomLines(Strata[std::size_t(o)].StrataType)) {
      // A lens, an intrusion, a fault or an alteration zone has no bottom
      // line to lend. The line keeps the points it holds as its own: what
      // it had before it was told to borrow.
      ShowError(QStringLiteral("Cannot find a bottom line of ") + used + QStringLiteral(" which ") + name +
                QStringLiteral(" uses for a top boundary."));
      top.UseThis.clear();
      top.UseThisIndex = 0;
    } else {
      ownerSegment = top.UseThisIndex;
      return o;
    }
  }

  TBoundary& bottom = segment().Bottom;
  if (bottom.UseThis.isEmpty())
    return -1;
  const QString used = bottom.UseThis;
  const int o = SearchStrata(used);
  side = BoundaryType::Top;
  if (o == -1) {
    ShowError(QStringLiteral("Cannot find ") + used + QStringLiteral(" which ") + name +
              QStringLiteral(" uses for a bottom boundary."));
    bottom.Reset();
    return -1;
  }
  if (o == s && bottom.UseThisIndex == g) {
    ShowError(name + QStringLiteral(" is trying to use itself as its bottom boundary."));
    bottom.UseThis.clear();
    bottom.Points.clear();
    return -1;
  }
  if (bottom.UseThisIndex < 0 || bottom.UseThisIndex >= int(Strata[std::size_t(o)].Segments.size())) {
    ShowError(QStringLiteral("Cannot find segment ") + QString::number(bottom.UseThisIndex + 1) +
              QStringLiteral(" of ") + used + QStringLiteral(" which ") + name + QStringLiteral(" uses for a ") +
              SideWord(false) + QStringLiteral(" boundary."));
    bottom.Reset();
    return -1;
  }
  ownerSegment = bottom.UseThisIndex;
  if (Strata[std::size_t(o)].Segments[std::size_t(ownerSegment)].Top.UseThis.isEmpty())
    return o;
  // The owner's top line is itself borrowed: follow the chain.
  side = BoundaryType::Top;
  return CheckOtherBoundariesUsed(o, ownerSegment, side, ownerSegment, depth + 1);
}

PixelLine TStrataGeometry::ConvertLine(const std::vector<MyPoint>& points, int& count, bool fit, int order,
                                       bool forceFit) const {
  count = int(points.size());
  if (points.empty())
    return {};
  PixelLine line;
  line.reserve(points.size());
  for (const MyPoint& p : points)
    line.emplace_back(FromRealToPixX(p.X), FromRealToPixY(p.Y));
  if (!fit)
    return line;
  line = BSplineFit(line, order, forceFit);
  count = int(line.size());
  return line;
}

bool TStrataGeometry::ClockWise(QPoint a, QPoint b) {
  return b.x() > a.x() || (b.x() == a.x() && b.y() > a.y());
}

int TStrataGeometry::FindClosestInSpline(const PixelLine& line, QPoint p) {
  int best = 0;
  long long bestDistance = -1;
  for (std::size_t i = 0; i < line.size(); ++i) {
    // 64-bit so that far-off points cannot overflow.
    const long long dx = (long long)line[i].x() - p.x();
    const long long dy = (long long)line[i].y() - p.y();
    const long long d = dx * dx + dy * dy;
    if (bestDistance < 0 || d < bestDistance) {
      bestDistance = d;
      best = int(i);
    }
  }
  return best;
}

int TStrataGeometry::CurveOrder(const StrataStruct& stratum) const {
  if (!stratum.UseCurveFit)
    return 2;
  return std::clamp(CurveFitDegree, 1, MaxCurveOrder);
}

int TStrataGeometry::CheckSnapReferences(int s, int g) {
  if (s < 0 || s >= int(Strata.size()) || g < 0 || g >= int(Strata[std::size_t(s)].Segments.size()))
    return 0;
  int cleared = 0;
  const auto check = [&](TBoundary& line) {
    if (line.IsBorrowed())
      return;  // a working copy; the owner's points are checked with the owner
    QString reported;
    for (MyPoint& p : line.Points) {
      if (!p.Snapped)
        continue;
      const int o = SearchStrata(p.Snap.SnappedToName);
      if (o < 0)
        continue;  // a missing stratum only makes no snapping
      const int segments = int(Strata[std::size_t(o)].Segments.size());
      if (p.Snap.SnappedToIndex >= 0 && p.Snap.SnappedToIndex < segments)
        continue;
      const QString key = p.Snap.SnappedToName + QLatin1Char('\n') + QString::number(p.Snap.SnappedToIndex);
      if (key != reported) {
        ShowError(QStringLiteral("Cannot find segment ") + QString::number(p.Snap.SnappedToIndex + 1) +
                  QStringLiteral(" of ") + p.Snap.SnappedToName + QStringLiteral(" to which ") +
                  Strata[std::size_t(s)].StrataName + QStringLiteral(" is snapped."));
        reported = key;
      }
      p.Snapped = false;
      p.Snap = TSnap{};
      ++cleared;
    }
  };
  TFullBoundary& segment = Strata[std::size_t(s)].Segments[std::size_t(g)];
  check(segment.Top);
  check(segment.Bottom);
  return cleared;
}

void TStrataGeometry::RefreshBorrowedLines(int s, int g) {
  if (s < 0 || s >= int(Strata.size()) || g < 0 || g >= int(Strata[std::size_t(s)].Segments.size()))
    return;
  CheckSnapReferences(s, g);

  const auto lastSnappedTo = [&](const TBoundary& line, int owner) {
    return !line.Points.empty() && line.Points.back().Snapped &&
           SameStrataName(line.Points.back().Snap.SnappedToName, Strata[std::size_t(owner)].StrataName);
  };
  // Copies the owner's line into the boundary the question was about. A
  // question about the top line whose top reference was broken (and is now
  // cleared) goes on to the bottom line, so its answer belongs there.
  const auto refresh = [&](BoundaryType asked) {
    BoundaryType side = asked;
    int ownerSegment = 0;
    const int o = CheckOtherBoundariesUsed(s, g, side, ownerSegment);
    if (o < 0)
      return;
    TFullBoundary& segment = Strata[std::size_t(s)].Segments[std::size_t(g)];
    const TFullBoundary& owner = Strata[std::size_t(o)].Segments[std::size_t(ownerSegment)];
    const std::vector<MyPoint>& source = side == BoundaryType::Bottom ? owner.Bottom.Points : owner.Top.Points;
    const bool intoTop = asked == BoundaryType::Top && segment.Top.IsBorrowed();
    if (intoTop) {
      if (!lastSnappedTo(segment.Bottom, o))
        segment.Top.Points = source;
    } else if (!lastSnappedTo(segment.Top, o)) {
      segment.Bottom.Points = source;
    }
  };
  refresh(BoundaryType::Top);
  refresh(BoundaryType::Bottom);
}

void TStrataGeometry::KeepOwnLine(int s, int g) {
  if (s < 0 || s >= int(Strata.size()) || g < 0 || g >= int(Strata[std::size_t(s)].Segments.size()))
    return;
  const StrataStruct& stratum = Strata[std::size_t(s)];
  TFullBoundary& segment = Strata[std::size_t(s)].Segments[std::size_t(g)];
  const auto tell = [&](const TBoundary& line, bool top) {
    ShowError(stratum.StrataName + QStringLiteral(" is ") + OneLineKindText(stratum.StrataType) +
              QStringLiteral(" and cannot use ") + line.UseThis + QStringLiteral(" for its ") + SideWord(top) +
              QStringLiteral(" boundary."));
  };
  if (segment.Top.IsBorrowed()) {
    tell(segment.Top, true);
    segment.Top.UseThis.clear();
    segment.Top.UseThisIndex = 0;
  }
  // A bottom line named for it (chosen while it was still to be a layer) is
  // told as well, and goes.
  if (segment.Bottom.IsBorrowed()) tell(segment.Bottom, false);
  segment.Bottom.Reset();
}

namespace {

// A line that borrows a line of segment g of the owner takes that line's
// points as its own (a top line borrows the bottom line, a bottom line the
// top line). When the owner's line is itself borrowed its points are the
// copy the last drawing made; without any, the borrowing line keeps the copy
// it holds, which is what the page shows.
void TakeOverLine(TBoundary& line, bool top, const StrataStruct& owner) {
  if (line.UseThisIndex >= 0 && line.UseThisIndex < int(owner.Segments.size())) {
    const TFullBoundary& held = owner.Segments[std::size_t(line.UseThisIndex)];
    const std::vector<MyPoint>& points = top ? held.Bottom.Points : held.Top.Points;
    if (!points.empty())
      line.Points = points;
  }
  line.UseThis.clear();
  line.UseThisIndex = 0;
}

} // namespace

int TStrataGeometry::TakeOverBorrowedLines(int s) {
  if (s < 0 || s >= int(Strata.size()))
    return 0;
  const StrataStruct& owner = Strata[std::size_t(s)];
  int taken = 0;
  for (std::size_t t = 0; t < Strata.size(); ++t) {
    if (int(t) == s)
      continue;
    for (TFullBoundary& segment : Strata[t].Segments)
      for (const bool top : {true, false}) {
        TBoundary& line = top ? segment.Top : segment.Bottom;
        if (!line.IsBorrowed() || !SameStrataName(line.UseThis, owner.StrataName))
          continue;
        TakeOverLine(line, top, owner);
        ++taken;
      }
  }
  return taken;
}

int TStrataGeometry::FollowSegmentChanges(std::vector<StrataStruct>& strata, int s, const std::vector<int>& now,
                                          const std::vector<TFullBoundary>& before, bool ownLines) {
  if (s < 0 || s >= int(strata.size()))
    return 0;
  StrataStruct owner;  // the stratum as it was: the lines of the segments that went
  owner.StrataName = strata[std::size_t(s)].StrataName;
  owner.Segments = before;
  if (owner.StrataName.trimmed().isEmpty())
    return 0;
  // The index a reference to segment i names now; -1 when that segment went,
  // and unchanged when i was never a segment (a broken reference stays
  // broken, and is told where it is resolved).
  const auto follow = [&](int i) { return i >= 0 && i < int(now.size()) ? now[std::size_t(i)] : i; };
  int changed = 0;
  for (std::size_t t = 0; t < strata.size(); ++t) {
    if (int(t) == s && !ownLines)
      continue;
    for (TFullBoundary& segment : strata[t].Segments)
      for (const bool top : {true, false}) {
        TBoundary& line = top ? segment.Top : segment.Bottom;
        if (line.IsBorrowed() && SameStrataName(line.UseThis, owner.StrataName)) {
          const int index = follow(line.UseThisIndex);
          if (index < 0) {
            TakeOverLine(line, top, owner);
            ++changed;
          } else if (index != line.UseThisIndex) {
            line.UseThisIndex = index;
            ++changed;
          }
        }
        // The points stay where they are; a point on a line that went lies
        // on no line any more.
        for (MyPoint& p : line.Points) {
          if (!p.Snapped || !SameStrataName(p.Snap.SnappedToName, owner.StrataName))
            continue;
          const int index = follow(p.Snap.SnappedToIndex);
          if (index < 0) {
            p.Snapped = false;
            p.Snap = TSnap{};
            ++changed;
          } else if (index != p.Snap.SnappedToIndex) {
            p.Snap.SnappedToIndex = index;
            ++changed;
          }
        }
      }
  }
  return changed;
}

int TStrataGeometry::RemoveSegment(std::vector<StrataStruct>& strata, int s, int g) {
  if (s < 0 || s >= int(strata.size()) || g < 0 || g >= int(strata[std::size_t(s)].Segments.size()))
    return 0;
  std::vector<TFullBoundary>& segments = strata[std::size_t(s)].Segments;
  const std::vector<TFullBoundary> before(segments);
  std::vector<int> now(before.size());
  for (int i = 0; i < int(now.size()); ++i)
    now[std::size_t(i)] = i < g ? i : i == g ? -1 : i - 1;
  segments.erase(segments.begin() + g);
  return FollowSegmentChanges(strata, s, now, before, true);
}

} // namespace strata
