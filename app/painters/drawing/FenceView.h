#pragma once
// What an open section or template page is to the painters, hit tests and
// commands: the document, the strata geometry with the view state, and the
// output scales and measurements of the last paint. The editor window owns
// one; tests and the 3D package may make their own without a window.
//
// Not copyable: the geometry holds references into the document.
#include "drawing/PageObjectLayer.h"
#include "model/CrossSection.h"
#include "drawing/PagePicture.h"
#include "strata/StrataGeometry.h"

#include <QPixmap>
#include <QRegion>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace plat {
class Canvas;
}
struct TPrefer;
struct tagMAPINFO;

class TFenceView {
public:
  explicit TFenceView(CrossSectionProject project = {});
  TFenceView(const TFenceView&) = delete;
  TFenceView& operator=(const TFenceView&) = delete;

  // ---- the document and its geometry -------------------------------------
  CrossSection Doc;                          // EditMode: 0 none, 1 section, 2 template
  std::vector<strata::TBoreholeSite> Sites;  // Doc.Boreholes as the geometry sees them
  strata::TStrataGeometry Geo;               // view state: Zoom, scales, rectangles, PenScale...
  // Refreshes Sites from Doc.Boreholes (after a load, an undo or a change of
  // the borehole list) and hands the document's scales to the geometry.
  void SyncSites();

  // ---- line objects drawn over the page ----------------------------------
  std::unique_ptr<TPageObjectLayer> PolylineObjects;
  std::unique_ptr<TPageObjectLayer> WaterLevelObjects;

  // ---- the 3D view's page ------------------------------------------------
  // The 3D view prints its scene on the same page: these switches make the
  // page painters draw it as the 3D view does; all are off for the editor.
  struct TPageVariant {
    // The section area stays empty (the rendered scene goes there): no
    // strata, boreholes, axes, scale bar, water levels or polylines, and no
    // background, shadow or page sheet around the page. The section's page
    // objects and header values are drawn once a section is loaded
    // (Doc.EditMode 1).
    bool EmptySectionArea = false;
    // The legend's items run down the first column, then the next, each at
    // least a row's share of the block high.
    bool LegendByColumns = false;
    // The key map puts its extents into the header's unset map extents
    // (Emin, Emax, Nmin, Nmax) and the map draws clipped to the block.
    bool KeyMapSetsExtents = false;
    // Rectangles have no fill switch: the template's are filled unless
    // their fill colour is white, the section's always.
    bool RectanglesFillByColour = false;
    // A screen paint keeps the page's pixels per point (Geo.FontScale) as
    // the layout sets it: the 3D view makes its scene fonts from it at any
    // time. The editor's screen page draws its text at 1.0 per point.
    bool KeepsScreenFontScale = false;
  };
  TPageVariant Variant;

  // ---- settings ----------------------------------------------------------
  // The program's settings block; null: the defaults.
  const TPrefer* Settings = nullptr;
  // Folder of the pattern and symbol bitmaps (setting "Bitmap").
  QString BitmapFolder;

  // ---- output scales and measurements ------------------------------------
  double DeviceScaleX = 1.0;   // pattern fills; set for the printer
  double DeviceScaleY = 1.0;
  double LineScale = 1.0;      // pen widths taken from records
  double PointScale = 0.0;     // output pixels per typographic point
  double TextScale = 0.0;
  double AxisLabelGap = 3.0;
  int CharHeight = 0;          // the letter "s" in the default font, at the last paint
  int CharWidth = 0;
  bool Printing = false;       // a print job or a picture of the page is being painted

  // ---- the page picture --------------------------------------------------
  QPixmap Screen;              // the last screen paint, as the window shows it
  TPagePicture Picture;        // the same page as a metafile, recorded when asked for

  // ---- hooks to other parts of the program (each optional) ---------------
  // The template's blocks (title bar, legend, scale bar, key map, axes and
  // the template's own page objects).
  std::function<void(plat::Canvas&, bool printing)> DrawTemplate;
  // Asks the location map to draw itself into the request's canvas (the
  // template's location-map block of a section page).
  std::function<void(tagMAPINFO&)> RequestKeyMap;
  // The page is too large for the machine: the window lowers its zoom.
  std::function<void()> ZoomOut;
  // A paint failed: its fault is kept in PaintFault and reported after the
  // paint (ReportPaintFault), never from inside it. Called at each failed
  // paint; the window posts the report.
  std::function<void()> PaintFailed;
  QString PaintFault;  // the last failed paint's message, until it is reported
  // Read errors met while painting (the ground surface's strata
  // definitions), until reported; each text is reported once for the view.
  QStringList PaintErrors;
  QStringList ReportedPaintErrors;
  // The page picture changed (the window shows the new Screen).
  std::function<void()> PictureChanged;
  // The edited line and its handles (boundary editing), screen paints only.
  std::function<void(plat::Canvas&)> DrawEditedLine;

  // ---- borehole hit regions ----------------------------------------------
  // Each borehole's own column as last painted on the screen, by index in
  // Doc.Boreholes: the upright column, or for a borehole drawn along its
  // trace the borehole's strip as drawn; an empty region means none.
  // Printing leaves them as they are.
  std::vector<QRegion> BoreholeHitRegions;
  void SetBoreholeHitRegion(int holeIndex, const QRegion& region);
};
