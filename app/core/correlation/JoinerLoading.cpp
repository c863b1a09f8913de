// The joiner's boreholes: the section's holes, and the crossing sections
// taken as extra boreholes, turned into Borehole records with completed
// layer bottoms, in order along the section.
#include "correlation/LayerJoiner.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <tuple>

void TLayerJoiner::LoadJoinerBoreholes() {
  Boreholes.clear();
  Boreholes.resize(Holes.size());
  for (std::size_t h = 0; h < Holes.size(); ++h) {
    const hole& source = Holes[h];
    Borehole& b = Boreholes[h];
    b.Name = source.BoreholeNumber.trimmed();
    b.X = float(source.HorzCoor);
    b.Elevation = float(source.Elevation);
    b.Layers.reserve(source.LogLayers.size());
    for (const SLogLayer& log : source.LogLayers) {
      BHData layer;
      layer.Name = log.Name;
      layer.Top = float(log.TopDepth);
      layer.Bottom = float(log.BottomDepth);
      layer.Pattern = log.StratumCode;
      layer.Library = log.StratumLibrary;
      layer.BGColor = log.StratumBGColor;
      layer.FGColor = log.StratumFGColor;
      b.Layers.push_back(std::move(layer));
    }
  }

  // Top down by depth, whatever the order of the log's rows: the links keep
  // the order of the layers, which must be the order in the ground, and the
  // order of the rows never changes the result. A depth that is not a number
  // goes last. At one depth a row without a bottom of its own comes first
  // (a row whose bottom is its top names a layer that is missing here: it
  // has no ground between the rows above and below it), then the thinner
  // rows; rows at the same depths are put in an order of their own.
  const auto missingBottom = [](const BHData& l) { return l.Bottom == 0.0f || l.Bottom == l.Top; };
  const auto inOrder = [&missingBottom](const BHData& x, const BHData& y) {
    if (std::isnan(x.Top) || std::isnan(y.Top)) return !std::isnan(x.Top) && std::isnan(y.Top);
    if (x.Top != y.Top) return x.Top < y.Top;
    if (missingBottom(x) != missingBottom(y)) return missingBottom(x);
    const float xb = std::isnan(x.Bottom) ? INFINITY : x.Bottom;
    const float yb = std::isnan(y.Bottom) ? INFINITY : y.Bottom;
    if (xb != yb) return xb < yb;
    return std::forward_as_tuple(x.Name, x.Pattern, x.Library, x.BGColor, x.FGColor) <
           std::forward_as_tuple(y.Name, y.Pattern, y.Library, y.BGColor, y.FGColor);
  };
  for (Borehole& b : Boreholes) {
    std::stable_sort(b.Layers.begin(), b.Layers.end(), inOrder);
    // A row whose bottom is its top but whose depth lies within the layer
    // above it has no place there: it names a layer missing below that one.
    bool moved = false;
    for (std::size_t j = 1; j < b.Layers.size(); ++j) {
      BHData& zero = b.Layers[j];
      if (zero.Bottom != zero.Top) continue;
      const auto above = std::find_if(std::make_reverse_iterator(b.Layers.begin() + std::ptrdiff_t(j)), b.Layers.rend(),
                                      [](const BHData& l) { return l.Bottom > l.Top; });
      if (above == b.Layers.rend() || !(above->Top < zero.Top && zero.Top < above->Bottom)) continue;
      zero.Top = zero.Bottom = above->Bottom;
      moved = true;
    }
    if (moved) std::stable_sort(b.Layers.begin(), b.Layers.end(), inOrder);
  }

  // A missing bottom (0, or equal to the top) is the next layer's top, or
  // the borehole's depth for the last layer. A bottom so found that lies
  // above the layer's top (a borehole without a depth, layers out of order)
  // gives a layer without thickness rather than one turned upside down.
  // A bottom below the next layer's top (depths that overlap in the log)
  // ends at that top: two strata never take the same ground.
  depthOverlaps_.clear();
  const auto depth = [](float v) { return QString::number(double(v)); };
  for (std::size_t h = 0; h < Boreholes.size(); ++h) {
    Borehole& b = Boreholes[h];
    for (std::size_t j = 0; j < b.Layers.size(); ++j) {
      BHData& layer = b.Layers[j];
      if (layer.Bottom == 0.0f || layer.Bottom == layer.Top) {
        layer.Bottom = j + 1 < b.Layers.size() ? b.Layers[j + 1].Top : HoleDepth(b.Name);
        if (layer.Bottom < layer.Top) layer.Bottom = layer.Top;
      }
      if (j + 1 < b.Layers.size() && layer.Bottom > b.Layers[j + 1].Top) {
        const BHData& next = b.Layers[j + 1];
        // The crossing sections' strata are not the user's logs to mend.
        if (h < ownHoles_)
          depthOverlaps_ << QStringLiteral("%1: %2 %3 - %4 overlaps %5 from %6")
                                .arg(b.Name, layer.Name.trimmed(), depth(layer.Top), depth(layer.Bottom),
                                     next.Name.trimmed(), depth(next.Top));
        layer.Bottom = next.Top;
      }
      layer.Thickness = layer.Bottom - layer.Top;
    }
  }

  std::stable_sort(Boreholes.begin(), Boreholes.end(),
                   [](const Borehole& a, const Borehole& b) { return a.X < b.X; });
}

float TLayerJoiner::HoleDepth(const QString& name) const {
  for (const hole& h : Holes)
    if (h.BoreholeNumber.trimmed() == name) return float(h.Depth);
  return float(kNoValue);
}

bool TLayerJoiner::IsFarFromBoreholes(const SInterSectingXSection& crossing) const {
  const float margin = 0.04f * SectionLength;
  for (const hole& h : Holes)
    if (std::fabs(h.HorzCoor - double(crossing.XCoord)) <= double(margin)) return false;
  return true;
}

void TLayerJoiner::AddIntersectionBoreholes(std::vector<SInterSectingXSection> crossings) {
  ownHoles_ = std::min(ownHoles_, Holes.size());
  for (const SInterSectingXSection& crossing : crossings) {
    if (!IsFarFromBoreholes(crossing)) continue;
    hole h;
    h.BoreholeNumber = crossing.IntXSection;
    h.HorzCoor = double(crossing.XCoord);
    h.Elevation = double(crossing.TopElevation);
    const float top = crossing.TopElevation;
    for (const StrataStruct& s : crossing.Strata) {
      // A stratum whose lines both miss the crossing has no depth there; a
      // fault is a line through the layers, not a layer.
      if (!s.TopPoint1.Found && !s.BottomPoint1.Found) continue;
      if (s.StrataType == StrataStruct::Fault) continue;
      SLogLayer layer;
      layer.Name = s.StrataName;
      const float topDepth = std::fabs((s.TopPoint1.Found ? s.TopPoint1.Y : s.BottomPoint1.Y) - top);
      const float bottomDepth = std::fabs((s.BottomPoint1.Found ? s.BottomPoint1.Y : s.TopPoint1.Y) - top);
      layer.TopDepth = double(topDepth);
      layer.BottomDepth = double(bottomDepth);
      layer.StratumCode = s.Pattern;
      layer.StratumLibrary = s.Library;
      layer.StratumBGColor = s.Color2;
      layer.StratumFGColor = s.Color1;
      // The virtual borehole reaches the deepest bottom of its layers.
      h.Depth = std::max(h.Depth, layer.BottomDepth);
      h.LogLayers.push_back(std::move(layer));
    }
    Holes.push_back(std::move(h));
  }
}
