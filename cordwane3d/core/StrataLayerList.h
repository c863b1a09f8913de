#pragma once
// The strata layer list of one panel: every segment of the strata of the
// asked kinds turned into a closed region in the pixels of the section
// drawing, with its colours, elevation extents and pattern texture, as the
// rendering library stands it up in the panel.
//
// One list serves one panel: the calls for its kinds (Layer, Intrusion and
// Lense for the panel's polygons; Alteration Zone for the panel picture)
// share the texture list, so a pattern file is loaded once per colour pair.
// The regions are in the drawing pixels of the section as last laid out
// (TFenceSection3D::LayOutPage), so lay out before a call.
#include "StrataLayerRecords.h"
#include "StrataRecords.h"

#include <QRegion>
#include <QStringList>
#include <vector>

class TFenceView;

namespace fence3d {

class TStrataLayerList {
public:
  std::vector<tagSTRATALAYER> Layers;
  std::vector<TStrataTexture> Textures;
  // The texture list's file names, in the same positions.
  QStringList PatternNames;
  // Union of every region made (empty until the first).
  QRegion Union;
  // Elevation extents of the records of the kinds Layer, Intrusion and
  // Lense; start out empty (Max below Min).
  float MaxElevation = -3.402823466e38f;
  float MinElevation = 3.402823466e38f;

  // Empties the list for the next panel.
  void Clear();

  // Appends a record for every drawable segment of every stratum of `kind`
  // that is neither hidden nor only for the legend, in drawing order.
  // Borrowed lines are refreshed from their owners first (a broken
  // reference is reported and cleared). Left out: segments with neither a
  // line of two points nor a borrowed line, strata white in both colours,
  // and polygons that make an empty region. Regions are cut at the
  // section area (the fence rectangle), as the section's drawing is.
  // The pattern file is
  // <bitmapFolder>/<Library><Pattern>.bmp, taken only when the library name
  // is part of a plain file name (never a path) and the file exists; a
  // missing or unreadable pattern gives no texture, without a message.
  void Create3DStrataList(TFenceView& view, StrataKind kind, const QString& bitmapFolder);

private:
  int TextureFor(const StrataStruct& stratum, const QString& bitmapFolder);
};

} // namespace fence3d
