#pragma once
// A section page laid out so that world units and pixels map simply: the
// section area is (100, 50, 1100, 650), 0.125 units per pixel both ways, the
// left edge shows distance 0 and the top edge elevation 100. The section
// path runs 100 map units east from (0, 0).
#include "Canvas.h"
#include "HoleRecords.h"
#include "drawing/DeviatedGeometry.h"
#include "drawing/FenceView.h"

#include <QImage>
#include <memory>

namespace cwtest {

inline std::unique_ptr<TFenceView> MakeDeviatedView() {
  auto view = std::make_unique<TFenceView>();
  STemplate& t = view->Doc.Template;
  t.Page.PageRect = TRect{0, 0, 1200, 700};
  t.Fence.FenceRect = TRect{100, 50, 1100, 650};
  DataOptions& o = view->Doc.DataOptions;
  o.MMXmin = 0.0;
  o.MMXmax = 125.0;
  o.TopElevation = 100.0;
  o.BottomElevation = 25.0;
  view->Geo.UnitsPerPixelX = 0.125;
  view->Geo.UnitsPerPixelY = 0.125;
  view->Geo.Zoom = 1.0;
  MyPoint a, b;
  a.X = 0.0, a.Y = 0.0;
  b.X = 100.0, b.Y = 0.0;
  view->Doc.SectionPath = {a, b};
  // No labels unless a test asks for them.
  t.Fence.FHoleLabelPosition = 4;
  t.Fence.FWellSymbolPosition = 4;
  t.Fence.FElevLabelPosition = 4;
  return view;
}

inline SReadingPoint Reading(float depth, double x, double y, double tdepth) {
  SReadingPoint r;
  r.Depth = depth;
  r.X = x;
  r.Y = y;
  r.TDepth = tdepth;
  return r;
}

// A deviated borehole of the given depth collared at (20, 5) on the path
// (distance 20, elevation 90), without readings.
inline hole DeviatedHole(double depth) {
  hole h;
  h.XCoord = 20.0;
  h.YCoord = 5.0;
  h.HorzCoor = 20.0;
  h.Elevation = 90.0;
  h.Depth = depth;
  h.DevSurvey.Deviated = 1;
  return h;
}

// A trace of stations at the given centres, side points for widths 10, 10, 10.
inline TDevTrace TraceThrough(std::initializer_list<QPoint> centres) {
  TDevTrace t;
  for (const QPoint& c : centres) {
    DevBHPoint p;
    p.Centre = c;
    SetDevBHPointOffsets(p, 10, 10, 10, 1);
    t.push_back(p);
  }
  return t;
}

inline QImage WhitePage(int w = 1200, int h = 700) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(Qt::white);
  return img;
}

inline QRgb Rgb(TColor c) { return qRgb(plat::GetRValue(c), plat::GetGValue(c), plat::GetBValue(c)); }

inline bool IsWhite(const QImage& img, int x, int y) { return (img.pixel(x, y) & 0xFFFFFFu) == 0xFFFFFFu; }

} // namespace cwtest
