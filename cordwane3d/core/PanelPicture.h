#pragma once
// The picture laid over a panel of the 3D scene: the loaded section's
// alteration zones as flat regions in their background colour, each framed
// one pixel black, then its faults as styled lines, on white. The layers,
// lenses and intrusions are objects of the scene and are not drawn here.
#include "StrataRecords.h"

#include <QImage>
#include <QString>

class TFenceView;
namespace plat {
class Canvas;
}

namespace fence3d {

class TFenceSection3D;

class PanelPicture {
public:
  // Lays the section out on the texture square, draws the picture and lays
  // it out for the screen again. A square of the section's texture size.
  static QImage Draw(TFenceSection3D& section, TFenceView& view, const QString& bitmapFolder);
  // The kept segments of the strata of one kind as flat regions in their
  // background colour with a one-pixel black frame; later ones cover
  // earlier ones.
  static void DrawStrataType(TFenceView& view, plat::Canvas& canvas, StrataKind kind, const QString& bitmapFolder);
  // The colour of a layer's background as the picture takes it: each
  // component times 255, cut toward zero, kept to its lowest 8 bits.
  static TColor FlatColour(float red, float green, float blue);
};

} // namespace fence3d
