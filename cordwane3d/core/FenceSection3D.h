#pragma once
// The section data of the 3D view. The view holds one section at a time:
// each section of its list is loaded into the view's document, laid out on
// the view's page and turned into a panel before the next one is loaded.
//
// TFenceSection3D works on a lent TFenceView (the document and its strata
// geometry) and applies the view's own rules to the section core's loader
// and page layout:
// - the template is the view's, loaded once before the first section; a
//   section's own Template column is read only while none is named;
// - no database is changed (missing optional columns give their defaults);
// - the scale bar's length starts at 0 (the page's bar takes the
//   template's) and is set only when a page is printed;
// - best-fit elevations round the data range outward, without a margin;
// - lithology layers are read without names, and the section's header
//   values are not read (the view keeps its own);
// - log depths take the editor's depth factors (3.28084 feet to the metre
//   for a log in metres under elevations in feet);
// - the log readers show no message when they fail (the view shows no log
//   columns), but a failure of the remark reader passes to the caller;
// - each section's legend strata are appended to the list (the view's
//   start replaces the list by its stored legend afterwards);
// - the page is a fixed 1000-pixel square view; scales are fitted without
//   asking, and a line that spans the section from top to bottom fills to
//   its stored side (to the right when none is stored);
// - the section area keeps no room for data columns (the panels show none).
#include "drawing/FenceView.h"
#include "model/CrossSection.h"

#include <QString>

namespace fence3d {

class TFenceSection3D {
public:
  explicit TFenceSection3D(TFenceView& view);
  TFenceSection3D(const TFenceSection3D&) = delete;
  TFenceSection3D& operator=(const TFenceSection3D&) = delete;

  TFenceView& View;

  // Largest texture the scene's renderer takes (GetRenderSubsystemInfo);
  // 0 or less when unknown. The panel texture is a square of at most 1024
  // pixels.
  int MaxTextureSize = 1024;
  // Side of the panel texture: the smaller of MaxTextureSize and 1024.
  int TextureSize() const;

  // The load rules of the 3D view in a project record (see above).
  static void UseViewRules(CrossSectionProject& project);
  // The view's rules for the geometry (View.Geo): no questions, no
  // data-column room, no best-fit margin, printed pages fitted on both
  // axes, the 1000-pixel square view. The constructor applies them, so the
  // page painter's own layout of View follows them too.
  void UseViewGeometry();

  // Replaces the view's section data by the section `name`: header, page
  // objects, strata, legend strata (appended), path, boreholes with their
  // logs, key-map boreholes, data extents and best-fit elevations; then
  // the strata-name list (View.Geo.StrataNames). The template must be
  // loaded before (View.Doc.Template). Results as the section core's loader:
  // NoSection (a deleted or unknown section: a message said so, the
  // previous section's header stays) and PathTooShort (fewer than two path
  // points: a message, no boreholes) leave no panel to build. Database
  // errors of the readers, the remark reader's among them, pass to the
  // caller.
  CrossSection::LoadResult OpenFenceDiagram(const QString& name);

  // Lays the loaded section out on the view's page: page rectangle, page
  // and text factors, section area and scales. Printing fits both axes to
  // the section area and sets the scale bar's length from the template's;
  // on the screen a section narrower than the area narrows it and a wider
  // one is fitted. With `texture` the section area becomes the square of
  // the panel texture (0, 0, TextureSize(), TextureSize()).
  void LayOutPage(bool printing, bool texture);
};

} // namespace fence3d
