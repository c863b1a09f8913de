#pragma once
// One section as a panel of the 3D scene: a group of the rendering library
// standing upright along the section's plan path, with one object per kept
// strata segment (layers, intrusions and lenses), each filled with its
// lithology pattern, and a picture of the section's alteration zones and
// faults laid over the whole panel.
#include "DisplayOptions.h"
#include "SceneFontCache.h"
#include "StrataLayerList.h"
#include "render.h"

#include <QImage>
#include <QPointF>
#include <QRegion>
#include <QString>
#include <functional>
#include <vector>

namespace fence3d {

struct PanelRequest {
  QString Name;                 // the section's name, the panel's label
  std::vector<QPointF> Path;    // the section path, map X and Y
  double FontFactor = 1.0;      // pixels per point times zoom
  SceneFontCache* Fonts = nullptr; // the scene's fonts; none: the label font is made anew
  // Fills the list with the strata segments and patterns of the loaded
  // section (layers, intrusions and lenses, in that order); asked for while
  // rendering is suspended.
  std::function<void(TStrataLayerList&)> BuildLayers;
  // The panel's picture of alteration zones and faults (a null image: the
  // panel has no picture).
  std::function<QImage()> DrawPicture;
};

class FencePanels {
public:
  // Builds the panel; the group, or none when the library made no group.
  // A pattern the library cannot make is reported once ("Error", with the
  // library's text) and its segments are drawn without pattern, so that the
  // panel keeps its place and width.
  static GLGroup* Create3DCrossSection(GLScene* scene, const PanelRequest& request, const tagDisplayOptions& options);
  // Later layers are drawn over earlier ones: each layer keeps only what no
  // later one covers, and a layer left with nothing is removed.
  static bool Reduce3DStrataList(std::vector<tagSTRATALAYER>& layers, const QRegion& unionRegion);
};

} // namespace fence3d
