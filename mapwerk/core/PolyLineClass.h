#pragma once
// The map's polylines: open lists of vertices in map units with a pen, added
// point by point with the mouse, edited by vertex, moved, edited in the
// polyline table dialog and drawn segment by segment in the map's line styles.
#include "PointListClass.h"
#include "MapTypes.h"
#include "HoleRecords.h"
#include "Prefer.h"
#include "VornPen.h"

#include <QPoint>
#include <QString>
#include <cstdint>

#include <vector>

namespace mapwerk {

struct SRealPolyline {
  std::vector<Point_2D> Points;
  TVornPen Pen;
};

// A polyline in picture pixels, while it is edited.
struct SScreenPolyline {
  std::vector<QPoint> Points;
  TVornPen Pen;
};

extern template class TPointListClass<SRealPolyline, SScreenPolyline>;

class TPolyLineClass : public TPointListClass<SRealPolyline, SScreenPolyline> {
public:
  TPolyLineClass();

  // Every polyline, each segment on its own in the polyline's pen; widths
  // grow with trunc(zoom x PenScale) (at least 1).
  void DrawAll(plat::Canvas& canvas, SOutputScale scale, float zoom);

  SScreenPolyline PolylineToOutline(const SRealPolyline& p) const { return ToOutline(p); }
  SRealPolyline OutlineToPolyline(const std::vector<QPoint>& points, const TVornPen& pen) const;
  SRealPolyline OutlineToNewPolyline(const SScreenPolyline& outline) const { return ToNewItem(outline); }

protected:
  bool RunDialog(std::vector<SRealPolyline>& items, int startIndex) override;
};

} // namespace mapwerk
