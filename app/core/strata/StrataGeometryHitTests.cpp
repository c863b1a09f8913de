// Hit tests of the mouse and the check of an edited line.
#include "strata/StrataGeometry.h"

#include "Dialogs.h"
#include "strata/Numbers.h"

namespace strata {

namespace {

// Whether the ends of a line of the stratum being edited must lie on another
// line: those of a layer and of an intrusion do, those of the other kinds need
// not.
bool EndsMustSnap(const std::vector<StrataStruct>& strata, int current) {
  if (current < 0 || current >= int(strata.size()))
    return false;
  const auto kind = strata[std::size_t(current)].StrataType;
  return kind == StrataStruct::Layer || kind == StrataStruct::Intrusion;
}

} // namespace

bool TStrataGeometry::PointInPolygon(const PixelLine& polygon, QPoint p) {
  const std::size_t n = polygon.size();
  if (n == 0)
    return false;
  long long winding = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const QPoint a = polygon[i];
    const QPoint b = polygon[(i + 1) % n];
    // On the edge a..b (the outline counts as inside).
    const long long cross = (long long)(b.x() - a.x()) * (p.y() - a.y()) - (long long)(p.x() - a.x()) * (b.y() - a.y());
    if (cross == 0 && std::min(a.x(), b.x()) <= p.x() && p.x() <= std::max(a.x(), b.x()) &&
        std::min(a.y(), b.y()) <= p.y() && p.y() <= std::max(a.y(), b.y()))
      return true;
    if (a.y() <= p.y()) {
      if (b.y() > p.y() && cross > 0)
        ++winding;
    } else if (b.y() <= p.y() && cross < 0) {
      --winding;
    }
  }
  return winding != 0;
}

void TStrataGeometry::MakeRects() {
  const int s = TruncToInt(2 * PickWidth * Zoom);
  const int h = s / 2;
  EditHandles.resize(EditLine.size());
  for (std::size_t i = 0; i < EditLine.size(); ++i) {
    const int x = FromRealToPixX(EditLine[i].X);
    const int y = FromRealToPixY(EditLine[i].Y);
    EditHandles[i] = TRect{x - h, y - h, x - h + s, y - h + s};
  }
}

int TStrataGeometry::PointInRects(QPoint p) {
  MakeRects();
  for (std::size_t i = 0; i < EditHandles.size(); ++i) {
    const TRect& r = EditHandles[i];
    if (p.x() >= r.Left && p.x() < r.Right && p.y() >= r.Top && p.y() < r.Bottom)
      return int(i);
  }
  return -1;
}

bool TStrataGeometry::PointInDrawingSurface(int x, int y) const {
  // The whole section area as it shows on the page, the room for the
  // right-end columns too: a click there lands on the strata's frame.
  const TRect& f = FenceRect();
  const int w = SettingsPickWidth;
  return f.Left - w < x && x < f.Right + w && f.Top - w < y && y < f.Bottom + w;
}

bool TStrataGeometry::InBand(const std::vector<MyPoint>& line, QPoint p) const {
  if (line.empty())
    return false;
  const int w = PickWidth;
  PixelLine band;
  band.reserve(line.size() * 2);
  for (const MyPoint& q : line)
    band.emplace_back(FromRealToPixX(q.X), FromRealToPixY(q.Y) + w);
  for (auto it = line.rbegin(); it != line.rend(); ++it)
    band.emplace_back(FromRealToPixX(it->X), FromRealToPixY(it->Y) - w);
  return PointInPolygon(band, p);
}

TSnap TStrataGeometry::PinchedOut(int x, int y) const {
  const QPoint p(x, y);
  const auto hitsBand = [&](const std::vector<MyPoint>& line) { return InBand(line, p); };
  for (int s = int(Strata.size()) - 1; s >= 0; --s) {
    const StrataStruct& stratum = Strata[std::size_t(s)];
    if (s == CurrentStrata || stratum.Hidden)
      continue;
    for (std::size_t g = 0; g < stratum.Segments.size(); ++g) {
      const TFullBoundary& segment = stratum.Segments[g];
      switch (stratum.StrataType) {
      case StrataStruct::Layer:
        if (!segment.Top.IsBorrowed() && hitsBand(segment.Top.Points))
          return TSnap{stratum.StrataName, int(g), BoundaryType::Top};
        if (!segment.Bottom.IsBorrowed() && hitsBand(segment.Bottom.Points))
          return TSnap{stratum.StrataName, int(g), BoundaryType::Bottom};
        break;
      case StrataStruct::Intrusion:
      case StrataStruct::Fault:
        if (hitsBand(segment.Top.Points))
          return TSnap{stratum.StrataName, int(g), BoundaryType::Top};
        break;
      default:
        break;
      }
    }
  }
  return TSnap{QString(), -1, BoundaryType::Top};
}

bool TStrataGeometry::NearFrame(int x, int y) const {
  const TRect f = StrataFrame();
  const int w = PickWidth;
  return x <= f.Left + w || x >= f.Right - w || y <= f.Top + w || y >= f.Bottom - w;
}

bool TStrataGeometry::ValidPoint(int x, int y, TSnap& snap) const {
  snap.SnappedToName.clear();
  if (NearFrame(x, y))
    return true;
  snap = PinchedOut(x, y);
  return !snap.SnappedToName.isEmpty();
}

bool TStrataGeometry::ValidLine() {
  if (EditLine.empty())
    return true;
  const bool mustSnap = EndsMustSnap(Strata, CurrentStrata);
  const auto checkEnd = [&](MyPoint& point, const char* message) {
    const bool ok = ValidPoint(FromRealToPixX(point.X), FromRealToPixY(point.Y), point.Snap);
    if (!ok && mustSnap) {
      point.Snapped = false;
      plat::MessageBox(QString::fromLatin1(message), QStringLiteral("ERROR"), plat::MB_OK | plat::MB_ICONERROR);
      return false;
    }
    point.Snapped = !point.Snap.SnappedToName.isEmpty();
    return true;
  };
  if (!checkEnd(EditLine.front(), "The first point must snap to the boundary."))
    return false;
  if (!checkEnd(EditLine.back(), "The last point must snap to the boundary."))
    return false;
  for (std::size_t i = 1; i + 1 < EditLine.size(); ++i) {
    MyPoint& point = EditLine[i];
    ValidPoint(FromRealToPixX(point.X), FromRealToPixY(point.Y), point.Snap);
    point.Snapped = !point.Snap.SnappedToName.isEmpty();
  }
  return true;
}

bool TStrataGeometry::OnSnappedLine(const MyPoint& point) const {
  const int s = StrataIndexForSnapName(point.Snap.SnappedToName);
  if (s < 0)
    return false;
  const auto& segments = Strata[std::size_t(s)].Segments;
  const int g = point.Snap.SnappedToIndex;
  if (g < 0 || g >= int(segments.size()))
    return false;
  const TBoundary& line =
      point.Snap.SnappedToType == BoundaryType::Top ? segments[std::size_t(g)].Top : segments[std::size_t(g)].Bottom;
  return InBand(line.Points, QPoint(FromRealToPixX(point.X), FromRealToPixY(point.Y)));
}

bool TStrataGeometry::ValidLine(const std::vector<MyPoint>& before, const std::vector<MyPoint>& otherLine) {
  if (EditLine.empty())
    return true;
  const bool mustSnap = EndsMustSnap(Strata, CurrentStrata);
  // The points the step left as they were: a run at the start of the line
  // and one at its end. What lies between them was moved or added.
  const std::size_t n = EditLine.size(), m = before.size();
  std::size_t head = 0;
  while (head < n && head < m && EditLine[head] == before[head])
    ++head;
  std::size_t tail = 0;
  while (tail < n - head && tail < m - head && EditLine[n - 1 - tail] == before[m - 1 - tail])
    ++tail;
  const auto untouched = [&](std::size_t i) { return i < head || i >= n - tail; };

  // A point moved or added keeps the line it was snapped to (an added point
  // has the snap of the point it was made from) only while it lies on that
  // line; it takes no other line by lying near one.
  for (std::size_t i = head; i < n - tail; ++i) {
    MyPoint& point = EditLine[i];
    if (point.Snapped && !OnSnappedLine(point)) {
      point.Snapped = false;
      point.Snap = TSnap{};
    }
  }

  // An end is judged again when the step moved it or made it an end (the
  // point before it deleted). It is sound snapped to a line, near the frame,
  // or where the stratum closes on itself: the nearest end of the segment's
  // other line lies free inside the section (a layer thinning out to
  // nothing). Otherwise it takes the line it lies on, as a point placed there.
  const auto endIsNew = [&](std::size_t i, bool first) {
    if (!untouched(i))
      return true;
    const std::size_t was = i < head ? i : i + m - n;
    return was != (first ? 0 : m - 1);
  };
  const auto closesOnItself = [&](QPoint p) {
    const MyPoint* nearest = nullptr;
    long long best = 0;
    for (const MyPoint* end : {otherLine.empty() ? nullptr : &otherLine.front(),
                               otherLine.empty() ? nullptr : &otherLine.back()}) {
      if (!end)
        continue;
      const long long dx = FromRealToPixX(end->X) - p.x(), dy = FromRealToPixY(end->Y) - p.y();
      if (!nearest || dx * dx + dy * dy < best) {
        nearest = end;
        best = dx * dx + dy * dy;
      }
    }
    return nearest && !nearest->Snapped && !NearFrame(FromRealToPixX(nearest->X), FromRealToPixY(nearest->Y));
  };
  const auto checkEnd = [&](std::size_t i, bool first, const char* message) {
    if (!endIsNew(i, first))
      return true;
    MyPoint& point = EditLine[i];
    const QPoint p(FromRealToPixX(point.X), FromRealToPixY(point.Y));
    if (point.Snapped || NearFrame(p.x(), p.y()) || closesOnItself(p))
      return true;
    TSnap snap;
    if (ValidPoint(p.x(), p.y(), snap)) {
      point.Snap = snap;
      point.Snapped = !snap.SnappedToName.isEmpty();
      return true;
    }
    if (!mustSnap)
      return true;
    plat::MessageBox(QString::fromLatin1(message), QStringLiteral("ERROR"), plat::MB_OK | plat::MB_ICONERROR);
    return false;
  };
  if (!checkEnd(0, true, "The first point must snap to the boundary."))
    return false;
  return checkEnd(n - 1, false, "The last point must snap to the boundary.");
}

QString TStrataGeometry::PointInLayerRegion(QPoint p, int& segment) {
  QString result;
  segment = -1;
  for (int s = int(Strata.size()) - 1; s >= 1; --s) {
    if (Strata[std::size_t(s)].StrataType != StrataStruct::Layer)
      continue;
    for (int g = 0; g < int(Strata[std::size_t(s)].Segments.size()); ++g) {
      RefreshBorrowedLines(s, g);
      StrataStruct copy = Strata[std::size_t(s)];
      PixelLine top, bottom;
      const PixelLine polygon = ConvertLayer(copy, g, top, bottom);
      if (PointInPolygon(polygon, p)) {
        segment = g;
        result = Strata[std::size_t(s)].StrataName;
        break;
      }
    }
  }
  return result;
}

} // namespace strata
