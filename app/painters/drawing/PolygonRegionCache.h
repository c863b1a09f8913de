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
  //
  // With `pixelsOnly` the region serves only for its pixels: a clip on an
  // untransformed raster, or a hit test. It is then made by a quicker scan
  // of the polygon's rows that gives the same pixels, though a row's run
  // of pixels may come as one rectangle where the other way gives two
  // that touch. Other targets (metafiles, printers, scaled output) write or
  // scale the rectangles themselves and take the region made the other way.
  static QRegion Region(const std::vector<QPoint>& polygon, bool pixelsOnly = false);
  // Forgets the regions kept for the calling thread.
  static void Clear();

  // The quicker scan on its own, by the winding or odd-even rule; not kept.
  static QRegion ScanPixels(const std::vector<QPoint>& polygon, Qt::FillRule rule);
};
