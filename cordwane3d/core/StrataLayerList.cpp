/*
 * Turns the segments of one kind of strata into records of region, colours, extents and texture
 * index. Create3DStrataList converts each segment to a pixel polygon, cuts it to the fence area
 * and, for kinds with extents, measures its elevations and asks TextureFor for a pattern. Layers,
 * textures, union and extents grow from call to call, so Clear has to run between panels. Texture
 * indexes in the records point into Textures and hold only until then.
 */
#include "StrataLayerList.h"

#include "CanvasHelpers.h"
#include "drawing/FenceView.h"

#include <QPolygon>
#include <algorithm>
#include <limits>

namespace fence3d {

namespace {

bool SameColour(const GLColor& a, const GLColor& b) {
  return a.Red == b.Red && a.Green == b.Green && a.Blue == b.Blue;
}

bool IsWhite(const GLColor& c) { return c.Red == 1.0f && c.Green == 1.0f && c.Blue == 1.0f; }

// The kinds whose records carry elevation extents and a pattern texture.
bool HasExtents(StrataKind kind) {
  return kind == StrataStruct::Layer || kind == StrataStruct::Intrusion || kind == StrataStruct::Lense;
}

// A line counts when it has two points of its own or borrows another's.
bool Counts(const TBoundary& line) { return line.Points.size() >= 2 || line.IsBorrowed(); }

} // namespace

void TStrataLayerList::Clear() {
  Layers.clear();
  Textures.clear();
  PatternNames.clear();
  Union = QRegion();
  // The range starts inside out, so the first real elevation replaces both ends.
  MaxElevation = std::numeric_limits<float>::lowest();
  MinElevation = std::numeric_limits<float>::max();
}

int TStrataLayerList::TextureFor(const StrataStruct& stratum, const QString& bitmapFolder) {
  const GLColor first = GLColor::FromColor(stratum.Color2);
  const GLColor second = GLColor::FromColor(stratum.Color1);
  const QString name = stratum.Library + QString::number(stratum.Pattern) + QStringLiteral(".bmp");
  int found = -1;
  for (int i = 0; i < int(PatternNames.size()) && found < 0; ++i)
    if (PatternNames[i].compare(name, Qt::CaseInsensitive) == 0) found = i;
  // The colours belong to the texture, so a pattern loaded before is reused only if both colours
  // agree as well.
  if (found >= 0 && SameColour(Textures[std::size_t(found)].FirstColour, first) &&
      SameColour(Textures[std::size_t(found)].SecondColour, second))
    return found;
  // Only <folder>/<plain file name>: a library value with a path in it
  // names no pattern.
  const QString file = PatternBitmapFile(bitmapFolder, stratum.Library, stratum.Pattern);
  QImage image;
  if (!file.isEmpty()) image.load(file);
  // With no earlier entry of that name this returns -1, and the caller leaves the tile size alone.
  if (image.isNull()) return found;
  TStrataTexture t;
  t.FirstColour = first;
  t.SecondColour = second;
  // Three bytes per pixel, which is what TStrataTexture::Source declares as 24 bits.
  t.Bitmap = image.convertToFormat(QImage::Format_BGR888);
  t.FileName = name;
  // Name and texture are appended together, because an index found in PatternNames is used in
  // Textures.
  PatternNames.append(name);
  Textures.push_back(std::move(t));
  return int(Textures.size()) - 1;
}

void TStrataLayerList::Create3DStrataList(TFenceView& view, StrataKind kind, const QString& bitmapFolder) {
  strata::TStrataGeometry& geo = view.Geo;
  std::vector<StrataStruct>& list = view.Doc.Strata;
  const DataOptions& options = view.Doc.DataOptions;
  const bool extents = HasExtents(kind);
  const TRect& fence = view.Doc.Template.Fence.FenceRect;
  // One pixel is added each way: a left edge of 10 with a width of 100 covers the pixels 10 to
  // 110.
  const QRect area(fence.Left, fence.Top, fence.Width() + 1, fence.Height() + 1);
  // Running over the whole call, not per segment.
  float maxDistance = std::numeric_limits<float>::lowest();
  float callMax = std::numeric_limits<float>::lowest();
  float callMin = std::numeric_limits<float>::max();

  for (int s = 0; s < int(list.size()); ++s) {
    if (list[std::size_t(s)].StrataType != kind || list[std::size_t(s)].Hidden ||
        list[std::size_t(s)].OnlyForLegend)
      continue;
    for (int g = 0; g < int(list[std::size_t(s)].Segments.size()); ++g) {
      // As the section drawing keeps them: a layer's borrowed lines are
      // fresh copies of their owners', and the other kinds have no bottom.
      if (kind == StrataStruct::Layer)
        geo.RefreshBorrowedLines(s, g);
      else
        list[std::size_t(s)].Segments[std::size_t(g)].Bottom.Reset();
      StrataStruct& stratum = list[std::size_t(s)];
      const TFullBoundary& segment = stratum.Segments[std::size_t(g)];
      if (!Counts(segment.Top) && !Counts(segment.Bottom)) continue;
      strata::PixelLine top, bottom;
      const strata::PixelLine polygon = geo.ConvertLayer(stratum, g, top, bottom);

      tagSTRATALAYER layer;
      layer.BackColour = GLColor::FromColor(stratum.Color2);
      layer.ForeColour = GLColor::FromColor(stratum.Color1);
      // The colours are tested before the region is built, so an all-white stratum adds nothing to
      // the union or the extents either.
      if (IsWhite(layer.BackColour) && IsWhite(layer.ForeColour)) continue;
      // Cut at the section area as the section's drawing is: a line that
      // runs past the data would otherwise widen the panel's regions.
      const QRegion region =
          QRegion(QPolygon(QList<QPoint>(polygon.begin(), polygon.end())), Qt::WindingFill).intersected(area);
      if (region.isEmpty() || region.boundingRect().width() <= 0 || region.boundingRect().height() <= 0) continue;
      Union = Union.isEmpty() ? region : Union.united(region);
      layer.Region = region;
      layer.Name = stratum.StrataName;

      if (extents) {
        const std::vector<MyPoint>& tops = segment.Top.Points;
        const std::vector<MyPoint>& bottoms = segment.Bottom.Points;
        // The start value comes from a real point, since starting at 0 would pull the range to 0
        // for a segment lying wholly above or below it.
        float segMax = 0.0f, segMin = 0.0f;
        if (!bottoms.empty())
          segMax = segMin = float(bottoms.front().Y);
        else if (!tops.empty())
          segMax = segMin = float(tops.front().Y);
        for (const std::vector<MyPoint>* line : {&bottoms, &tops})
          for (const MyPoint& p : *line) {
            segMax = std::max(segMax, float(p.Y));
            segMin = std::min(segMin, float(p.Y));
            maxDistance = std::max(maxDistance, float(p.X));
          }
        // A missing top line stands for the top of the section and a missing bottom line for its
        // bottom. With top points at 100 and 110, no bottom line and a bottom elevation of 50, the
        // base is 50 and the height 60.
        if (tops.empty()) segMax = std::max(segMax, float(options.TopElevation));
        if (bottoms.empty()) {
          layer.Base = float(options.BottomElevation);
          segMin = std::min(segMin, float(options.BottomElevation));
        } else {
          layer.Base = segMin;
        }
        layer.Left = 0.0f;
        // If an earlier segment reached 200 and this one ends at 150, the width is still 200.
        layer.Width = maxDistance;
        layer.Height = segMax - layer.Base;

        layer.TextureIndex = TextureFor(stratum, bitmapFolder);
        if (layer.TextureIndex >= 0)
          layer.TileSize = Textures[std::size_t(layer.TextureIndex)].Bitmap.width() * stratum.StretchFactor;
        callMax = std::max(callMax, segMax);
        callMin = std::min(callMin, segMin);
      }
      Layers.push_back(std::move(layer));
    }
  }
  // A call that measured nothing leaves its two values at the inside-out start, so the extents
  // from earlier calls stay unchanged.
  MaxElevation = std::max(MaxElevation, callMax);
  MinElevation = std::min(MinElevation, callMin);
}

} // namespace fence3d
