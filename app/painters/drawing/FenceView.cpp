/*
 * Copies borehole positions, scales and page mode from the document into the geometry, and stores
 * hit regions by borehole index.
 */
#include "drawing/FenceView.h"

// Geo is built from Doc's members and Sites, so both must be declared before it; Sites stays empty
// until SyncSites runs.
TFenceView::TFenceView(CrossSectionProject project)
    : Doc(std::move(project)),
      Geo(Doc.DataOptions, Doc.Template, Doc.Strata, Doc.SectionPath, Sites) {}

void TFenceView::SyncSites() {
  Sites.clear();
  Sites.reserve(Doc.Boreholes.size());
  for (const hole& h : Doc.Boreholes) Sites.push_back({h.HorzCoor, h.Elevation, h.Depth});
  Geo.UnitsPerPixelX = Doc.ScaleX;
  Geo.UnitsPerPixelY = Doc.ScaleY;
  Geo.Mode = Doc.EditMode == 2 ? strata::TStrataGeometry::TemplatePage : strata::TStrataGeometry::SectionPage;
}

void TFenceView::SetBoreholeHitRegion(int holeIndex, const QRegion& region) {
  if (holeIndex < 0 || holeIndex >= int(Doc.Boreholes.size())) return;
  if (BoreholeHitRegions.size() != Doc.Boreholes.size()) BoreholeHitRegions.resize(Doc.Boreholes.size());
  BoreholeHitRegions[std::size_t(holeIndex)] = region;
}
