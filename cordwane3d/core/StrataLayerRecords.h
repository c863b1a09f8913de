#pragma once
// Records of a panel's strata layer list: one record per kept strata
// segment (its pixel region with colours, extents and texture) and one per
// pattern texture the segments share.
#include "GLColor.h"
#include "render.h"

#include <QImage>
#include <QRegion>
#include <QString>
#include <cstdint>
#include <vector>

namespace fence3d {

// One strata segment of a panel, in the pixels of the section drawing
// (y growing downwards) as last laid out.
struct tagSTRATALAYER {
  QRegion Region;        // the segment's polygon, winding fill
  GLColor BackColour;    // the stratum's Color2
  GLColor ForeColour;    // the stratum's Color1
  float Width = 0.0f;    // largest section distance seen so far in the list's call, from 0
  float Height = 0.0f;   // top of the segment's extents minus Base
  float Left = 0.0f;     // always 0
  float Base = 0.0f;     // lower elevation of the segment
  int TextureIndex = -1; // index in the texture list, -1 for none
  double TileSize = 0.0; // pattern width in pixels times the stratum's StretchFactor; 0 without texture
  QString Name;          // the stratum's name
};

// One pattern texture: the pattern bitmap recoloured by the rendering
// library, light pixels taking the first colour and dark ones the second.
struct TStrataTexture {
  GLColor FirstColour;   // the stratum's Color2
  GLColor SecondColour;  // the stratum's Color1
  QImage Bitmap;         // the pattern file, 24 bits a pixel (blue, green, red)
  QString FileName;      // the pattern file's plain name, "<library><number>.bmp"

  // The bitmap as the rendering library reads it; valid while Bitmap lives
  // unchanged.
  tagGLBITMAP Source() const;
  // The texture request (mipmapped pattern) for CreateGLTextureEx; `source`
  // must be Source() kept alive for the call.
  tagGLTEXTUREINFO Info(const tagGLBITMAP& source) const;
};

// A region as the rendering library takes it: its rectangles as left, top,
// right, bottom (right and bottom exclusive) in `store`, which must outlive
// the returned record.
tagGLREGION ToGLRegion(const QRegion& region, std::vector<std::int32_t>& store);

} // namespace fence3d
