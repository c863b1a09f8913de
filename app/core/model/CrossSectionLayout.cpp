// Page layout of a loaded or built section: borehole positions along the
// path, data extents, page rectangles and scales, all by the strata
// geometry working on the document's records.
#include "model/CrossSection.h"

#include "SectionRecords.h"
#include "TemplateRecords.h"
#include "Units.h"
#include "strata/StrataGeometry.h"

#include <cmath>

namespace {

// The strata geometry lent the document's records, with the boreholes as
// the sites it needs (position along the path, top and depth).
struct DocumentGeometry {
  std::vector<strata::TBoreholeSite> sites;
  strata::TStrataGeometry geo;

  explicit DocumentGeometry(CrossSection& doc)
      : geo(doc.DataOptions, doc.Template, doc.Strata, doc.SectionPath, sites) {
    geo.ScrollBox.Width = doc.PageView.Width;
    geo.ScrollBox.Height = doc.PageView.Height;
    geo.Zoom = doc.PageView.Zoom;
    geo.ScreenPixelsPerInch = doc.PageView.PixelsPerInch;
    geo.UnitsPerPixelX = doc.ScaleX;
    geo.UnitsPerPixelY = doc.ScaleY;
    geo.BestFitMargin = doc.Project.BestFitMargin;
    TakeBoreholes(doc);
  }

  void TakeBoreholes(const CrossSection& doc) {
    sites.clear();
    for (const hole& h : doc.Boreholes) sites.push_back({h.HorzCoor, h.Elevation, h.Depth});
  }
};

bool Usable(double v) { return v > 0.0 && std::isfinite(v); }

} // namespace

void CrossSection::LayOutPage() {
  DocumentGeometry g(*this);
  for (hole& h : Boreholes) h.HorzCoor = g.geo.DetermineCurrentXCoord(h.XCoord, h.YCoord);
  g.TakeBoreholes(*this);

  g.geo.FindMaxMin();
  g.geo.SetPageRects();
  g.geo.SetRectSizes(false);

  ::DataOptions& o = DataOptions;
  if (AdjustScales) {
    const double before = o.XScale;
    g.geo.DetermineBestScale(true, true);
    ScaleX = g.geo.UnitsPerPixelX;
    ScaleY = g.geo.UnitsPerPixelY;
    // Without a previous scale the bar keeps its length.
    if (before != 0.0)
      o.ScaleBarLength = RoundToSignificantDigits(o.XScale / before * Template.ScaleBar.Length, 1, false);
    AdjustScales = false;
  } else {
    const SPage& page = Template.Page;
    const TRect& r = page.PageRect;
    const int ground = ScaleUnitsToGroundUnit(o.ScaleUnits);
    const int paper = ScaleUnitsToPaperUnit(o.ScaleUnits);
    const double x = r.Width() != 0 ? ConvertLength(o.XScale, ground, o.XSecUnits) *
                                          ConvertLength(page.Width, page.Units, paper) / r.Width()
                                    : 0.0;
    const double y = r.Height() != 0 ? ConvertLength(o.YScale, ground, o.XSecUnits) *
                                           ConvertLength(page.Height, page.Units, paper) / r.Height()
                                     : 0.0;
    // A page without size keeps the last scales.
    if (Usable(x)) ScaleX = x;
    if (Usable(y)) ScaleY = y;
  }
}

void CrossSection::SetWorldExtents() {
  DocumentGeometry g(*this);
  // The section area as the page is painted: the paint sizes the
  // rectangles afresh and ends the fence area where the data end.
  g.geo.SetRectSizes(false);
  g.geo.ResizeBitmapAndScale();
  const TRect& fence = Template.Fence.FenceRect;
  WorldExtents = {float(g.geo.FromPixToRealX(fence.Left)), float(g.geo.FromPixToRealX(fence.Right)),
                  float(g.geo.FromPixToRealY(fence.Top)), float(g.geo.FromPixToRealY(fence.Bottom))};
}

double CrossSection::PathLength() {
  DocumentGeometry g(*this);
  return g.geo.LineLength(-1);
}
