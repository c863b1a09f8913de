// What the boreholes' logs say of the order of their lithologies: which lie
// above which, in one log or through several.
#include "correlation/LayerJoiner.h"

#include <algorithm>
#include <iterator>

namespace {

// A layer's lithology, as the logs name it.
QString Lithology(const TLayerJoiner::BHData& layer) { return layer.Name.trimmed().toUpper(); }

} // namespace

void TLayerJoiner::ReadLogOrder() {
  logOrder_ = {};
  LogOrder& order = logOrder_;
  const auto id = [&order](const QString& name) {
    const auto found = order.ids.constFind(name);
    if (found != order.ids.constEnd()) return *found;
    const int added = int(order.below.size());
    order.ids.insert(name, added);
    order.below.emplace_back();
    return added;
  };
  // Each layer lies below the one logged above it; what lies further down
  // is reached through those in between. A layer without thickness (missing
  // here) lies below the layer above it and above the one below it, but
  // says nothing of the order of others missing at the same depth.
  const auto link = [&order](int upper, int lower) {
    if (upper >= 0 && upper != lower) order.below[std::size_t(upper)].push_back(lower);
  };
  for (const Borehole& b : Boreholes) {
    int above = -1;
    std::vector<int> missing;  // since the layer above
    for (const BHData& layer : b.Layers) {
      if (layer.Beneath || IsGroundSurface(layer) || !(layer.Thickness >= 0.0f)) continue;
      const int here = id(Lithology(layer));
      link(above, here);
      if (layer.Thickness == 0.0f) {
        missing.push_back(here);
        continue;
      }
      for (const int m : missing) link(m, here);
      missing.clear();
      above = here;
    }
  }
  for (std::vector<int>& below : order.below) {
    std::sort(below.begin(), below.end());
    below.erase(std::unique(below.begin(), below.end()), below.end());
  }
}

const std::vector<bool>* TLayerJoiner::LogsBelow(const QString& name) const {
  LogOrder& order = logOrder_;
  const auto found = order.ids.constFind(name);
  if (found == order.ids.constEnd()) return nullptr;
  const int from = *found;
  auto known = order.reach.find(from);
  if (known != order.reach.end()) return &known->second;
  std::vector<bool> reached(order.below.size(), false);
  std::vector<int> next = order.below[std::size_t(from)];
  while (!next.empty()) {
    const int at = next.back();
    next.pop_back();
    if (reached[std::size_t(at)]) continue;
    reached[std::size_t(at)] = true;
    for (const int below : order.below[std::size_t(at)])
      if (!reached[std::size_t(below)]) next.push_back(below);
  }
  return &order.reach.emplace(from, std::move(reached)).first->second;
}

bool TLayerJoiner::LogsPutAbove(const BHData& upper, const BHData& lower) const {
  const std::vector<bool>* below = LogsBelow(Lithology(upper));
  if (!below) return false;
  const auto found = logOrder_.ids.constFind(Lithology(lower));
  return found != logOrder_.ids.constEnd() && (*below)[std::size_t(*found)];
}

bool TLayerJoiner::LogsPutOnlyAbove(const BHData& upper, const BHData& lower) const {
  return LogsPutAbove(upper, lower) && !LogsPutAbove(lower, upper);
}

void TLayerJoiner::OrderMissingLayers() {
  for (Borehole& b : Boreholes) {
    std::vector<BHData>& layers = b.Layers;
    for (std::size_t first = 0; first < layers.size();) {
      std::size_t end = first;
      while (end < layers.size() && layers[end].Thickness == 0.0f && !layers[end].Beneath &&
             layers[end].Top == layers[first].Top)
        ++end;
      if (end - first >= 2) {
        // Each time the first of the rest that no other of the rest must lie
        // above.
        std::vector<BHData> rest(std::make_move_iterator(layers.begin() + std::ptrdiff_t(first)),
                                 std::make_move_iterator(layers.begin() + std::ptrdiff_t(end)));
        for (std::size_t at = first; !rest.empty(); ++at) {
          std::size_t pick = 0;
          for (std::size_t r = 0; r < rest.size(); ++r) {
            const bool below = std::any_of(rest.begin(), rest.end(), [&](const BHData& other) {
              return &other != &rest[r] && LogsPutOnlyAbove(other, rest[r]);
            });
            if (!below) {
              pick = r;
              break;
            }
          }
          layers[at] = std::move(rest[pick]);
          rest.erase(rest.begin() + std::ptrdiff_t(pick));
        }
      }
      first = std::max(end, first + 1);
    }
  }
}
