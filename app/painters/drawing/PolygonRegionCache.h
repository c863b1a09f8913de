#pragma once
// The regions of stratum polygons, made once and kept for the paints that
// follow.
//
// A stratum's fill is clipped to the pixels inside its polygon, and making
// that region costs more than the fill itself. A page is painted again and
// again (every scroll, zoom and edit) while most strata keep their polygons:
// regions are kept by their polygon's points, so a stratum's region is made
// again only when its polygon changes. The regions are kept for the paints
// of the calling thread, up to a bound on the points they hold; beyond it
// they start over.
#include <QPoint>
#include <QRegion>
#include <vector>

class TPolygonRegionCache {
public:
  // The pixels inside the polygon by the winding rule (an empty region for
  // no points), as plat::CreatePolygonRgn makes them.
  static QRegion Region(const std::vector<QPoint>& polygon);
  // Forgets the regions kept for the calling thread.
  static void Clear();
};
