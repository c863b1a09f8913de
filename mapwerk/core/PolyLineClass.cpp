// The map's polylines.
#include "PolyLineClass.h"

#include "MapWindowServices.h"
#include "MapClass.h"

#include <cmath>

namespace mapwerk {

// The texts fill SPointListTexts by position: vertex hit, middle hit, other hit, sizing, dragging,
// adding.
TPolyLineClass::TPolyLineClass()
    : TPointListClass({QStringLiteral("Editing Polyline"), QStringLiteral("Move Polyline"),
                       QStringLiteral("Edit Polyline"), QStringLiteral("Sizing Polyline"),
                       QStringLiteral("Moving Polyline"), QStringLiteral("Adding Polyline")}) {}

SRealPolyline TPolyLineClass::OutlineToPolyline(const std::vector<QPoint>& points, const TVornPen& pen) const {
  SScreenPolyline s;
  s.Points = points;
  s.Pen = pen;
  return ToItem(s);
}

bool TPolyLineClass::RunDialog(std::vector<SRealPolyline>& items, int startIndex) {
  const auto& dialog = MapWindowServices().Polylines;
  // With no dialog installed the result is false, the same as a cancel, and EditInDialog then
  // leaves the list alone.
  return dialog && dialog(items, startIndex);
}

void TPolyLineClass::DrawAll(plat::Canvas& canvas, SOutputScale scale, float zoom) {
  if (!MapClass) return;
  // With PenScale 1, a zoom of 2.6 gives factor 2, so a pen of width 3 is drawn 6 wide; a zoom of
  // 0.4 truncates to 0 and is raised to 1.
  int w = int(std::trunc(double(zoom) * scale.PenScale));
  if (w == 0) w = 1;
  canvas.Pen().SetMode(plat::pmCopy);
  for (const SRealPolyline& p : Items)
    for (std::size_t j = 0; j + 1 < p.Points.size(); ++j) {
      // A shared vertex is scaled and truncated the same way in both of its segments, so they meet
      // on the same device pixel.
      const double x1 = std::trunc(MapClass->WorldToScreen(p.Points[j].x, true) * scale.ScaleX + scale.OffsetX);
      const double y1 = std::trunc(MapClass->WorldToScreen(p.Points[j].y, false) * scale.ScaleY + scale.OffsetY);
      const double x2 = std::trunc(MapClass->WorldToScreen(p.Points[j + 1].x, true) * scale.ScaleX + scale.OffsetX);
      const double y2 = std::trunc(MapClass->WorldToScreen(p.Points[j + 1].y, false) * scale.ScaleY + scale.OffsetY);
      DrawMapSegment(*MapClass, canvas, x1, x2, y1, y2, p.Pen.Width * w, p.Pen.Style, p.Pen.Color);
    }
}

} // namespace mapwerk
