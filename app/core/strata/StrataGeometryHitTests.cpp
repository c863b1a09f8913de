// Hit tests of the mouse and the check of an edited line.
#include "strata/StrataGeometry.h"

#include "Dialogs.h"
#include "strata/Numbers.h"

namespace strata {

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

TSnap TStrataGeometry::PinchedOut(int x, int y) const {
  const QPoint p(x, y);
  const int w = PickWidth;
  const auto hitsBand = [&](const std::vector<MyPoint>& line) {
    if (line.empty())
      return false;
    PixelLine band;
    band.reserve(line.size() * 2);
    for (const MyPoint& q : line)
      band.emplace_back(FromRealToPixX(q.X), FromRealToPixY(q.Y) + w);
    for (auto it = line.rbegin(); it != line.rend(); ++it)
      band.emplace_back(FromRealToPixX(it->X), FromRealToPixY(it->Y) - w);
    return PointInPolygon(band, p);
  };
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

bool TStrataGeometry::ValidPoint(int x, int y, TSnap& snap) const {
  snap.SnappedToName.clear();
  const TRect f = StrataFrame();
  const int w = PickWidth;
  if (x <= f.Left + w || x >= f.Right - w || y <= f.Top + w || y >= f.Bottom - w)
    return true;
  snap = PinchedOut(x, y);
  return !snap.SnappedToName.isEmpty();
}

bool TStrataGeometry::ValidLine() {
  if (EditLine.empty())
    return true;
  bool mustSnap = false;
  if (CurrentStrata >= 0 && CurrentStrata < int(Strata.size())) {
    const auto kind = Strata[std::size_t(CurrentStrata)].StrataType;
    mustSnap = kind == StrataStruct::Layer || kind == StrataStruct::Intrusion;
  }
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
