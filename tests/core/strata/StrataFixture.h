#pragma once
// A section laid out so that page pixels and world units map exactly:
// the section area is (100, 50, 1100, 650), 0.125 units per pixel both ways,
// the left edge shows x = 0 and the top edge elevation 100.
#include "SectionRecords.h"
#include "TemplateRecords.h"
#include "strata/StrataGeometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace cwtest {

using strata::PixelLine;
using strata::TStrataGeometry;

struct StrataSection {
  DataOptions options;
  STemplate templ;
  std::vector<StrataStruct> strata;
  std::vector<MyPoint> path;
  std::vector<strata::TBoreholeSite> boreholes;
  TStrataGeometry geo{options, templ, strata, path, boreholes};

  StrataSection() {
    templ.Fence.FenceRect = TRect{100, 50, 1100, 650};
    templ.Page.PageRect = TRect{0, 0, 1200, 700};
    options.MMXmin = 0.0;
    options.MMXmax = 125.0;
    options.TopElevation = 100.0;
    options.BottomElevation = 25.0;
    geo.UnitsPerPixelX = 0.125;
    geo.UnitsPerPixelY = 0.125;
    geo.PickWidth = 8;
    geo.SettingsPickWidth = 8;
    geo.CurveFitDegree = 1;  // lines stay as entered unless a stratum turns fitting off
    // Any question not expected by a test answers "Right" / "Crop".
    geo.AskFillDirection = [] { ADD_FAILURE() << "unexpected fill question"; return 2; };
    geo.AskScaleQuestion = [](strata::ScaleAxis) { ADD_FAILURE() << "unexpected scale question"; return 2; };
  }

  // The world point shown at pixel (px, py).
  MyPoint Pt(int px, int py, const QString& snapName = QString(), int snapIndex = 0,
             BoundaryType snapType = BoundaryType::Top) const {
    MyPoint p;
    p.X = (px - 100) * 0.125;
    p.Y = 100.0 - (py - 50) * 0.125;
    if (!snapName.isEmpty()) {
      p.Snapped = true;
      p.Snap = TSnap{snapName, snapIndex, snapType};
    }
    return p;
  }

  StrataStruct& Add(const QString& name, enum StrataStruct::StrataType kind, std::vector<MyPoint> top,
                    std::vector<MyPoint> bottom = {}) {
    StrataStruct s;
    s.StrataName = name;
    s.StrataType = kind;
    TFullBoundary segment;
    segment.Top.Points = std::move(top);
    segment.Bottom.Points = std::move(bottom);
    s.Segments.push_back(std::move(segment));
    strata.push_back(std::move(s));
    return strata.back();
  }
};

// Distance from p to the segment a..b.
inline double DistanceToSegment(QPoint p, QPoint a, QPoint b) {
  const double dx = b.x() - a.x(), dy = b.y() - a.y();
  const double len = dx * dx + dy * dy;
  double t = len == 0 ? 0 : ((p.x() - a.x()) * dx + (p.y() - a.y()) * dy) / len;
  t = std::clamp(t, 0.0, 1.0);
  const double ex = a.x() + t * dx - p.x(), ey = a.y() + t * dy - p.y();
  return std::sqrt(ex * ex + ey * ey);
}

// The polygon follows the closed outline through the given corners: every
// point lies within tol of the outline, and the corners are met in order.
inline ::testing::AssertionResult FollowsOutline(const PixelLine& polygon, const PixelLine& corners, double tol = 2.0) {
  if (polygon.empty())
    return ::testing::AssertionFailure() << "empty polygon";
  for (const QPoint& p : polygon) {
    double best = 1e18;
    for (std::size_t i = 0; i < corners.size(); ++i)
      best = std::min(best, DistanceToSegment(p, corners[i], corners[(i + 1) % corners.size()]));
    if (best > tol)
      return ::testing::AssertionFailure() << "point (" << p.x() << ", " << p.y() << ") is " << best
                                           << " px off the outline";
  }
  std::size_t from = 0;
  for (const QPoint& c : corners) {
    bool found = false;
    for (std::size_t i = from; i < polygon.size(); ++i) {
      if (std::hypot(polygon[i].x() - c.x(), polygon[i].y() - c.y()) <= tol) {
        from = i;
        found = true;
        break;
      }
    }
    if (!found)
      return ::testing::AssertionFailure() << "corner (" << c.x() << ", " << c.y() << ") not met in order";
  }
  return ::testing::AssertionSuccess();
}

} // namespace cwtest
