#pragma once
// One section as a panel of the 3D scene: a group of the rendering library
// standing upright along the section's plan path, with one object per kept
// strata segment (layers, intrusions and lenses), each filled with its
// lithology pattern, and a picture of the section's alteration zones and
// faults laid over the whole panel.
#include "DisplayOptions.h"
#include "GLColor.h"
#include "render.h"

#include <QImage>
#include <QRegion>
#include <QString>
#include <functional>
#include <vector>

namespace fence3d {

// One strata segment of a panel: its region in pixels of the section
// picture, where it stands and how its pattern is tiled.
struct PanelLayer {
  QRegion Region;
  float Width = 0.0f;
  float Height = 0.0f;
  float Base = 0.0f;         // lower elevation of the segment
  int TextureIndex = -1;     // into the panel's pattern list; -1 none
  double TileSize = 0.0;     // pattern width in pixels times the stretch factor
  QString Name;              // the stratum's name
};

// One lithology pattern of a panel: the picture and the colours its light
// and dark pixels take.
struct PanelTexture {
  GLColor First;   // light pixels (the stratum's background colour)
  GLColor Second;  // dark pixels (its foreground colour)
  QImage Bitmap;
};

// Everything one panel is made of.
struct PanelParts {
  std::vector<PanelLayer> Layers;  // drawing order: later ones cover earlier ones
  std::vector<PanelTexture> Textures;
  QRegion Union;                   // all regions of the panel together
  float MaxElevation = 0.0f;
  float MinElevation = 0.0f;
};

struct PanelRequest {
  QString Name;                      // the section's name, the panel's label
  std::vector<QPointF> Path;         // the section path, map X and Y
  double FontFactor = 1.0;           // pixels per point times zoom
  // The strata segments and patterns of the loaded section, asked for while
  // rendering is suspended.
  std::function<void(PanelParts&)> BuildParts;
  // The panel's picture of alteration zones and faults, size x size pixels
  // (a null image: the panel has no picture).
  std::function<QImage(int size)> DrawPicture;
};

class FencePanels {
public:
  // Builds the panel; the group, or none when the library made no group.
  // A pattern the library cannot make is reported once ("Error", with the
  // library's text) and its segments are drawn without pattern.
  static GLGroup* Create3DCrossSection(GLScene* scene, const PanelRequest& request, const tagDisplayOptions& options,
                                       int maxTextureSize);
  // Later layers are drawn over earlier ones: each layer keeps only what no
  // later one covers, and a layer left with nothing is removed.
  static bool Reduce3DStrataList(std::vector<PanelLayer>& layers, const QRegion& unionRegion);
  // The side of the square panel picture: the driver's largest texture, at
  // most 1024.
  static int PictureSize(int maxTextureSize);
};

} // namespace fence3d
