// Which layer of the next borehole continues a layer: the links chosen in
// the order of the layers, pair of boreholes by pair, and across a borehole
// that lacks a layer.
#include "correlation/LayerJoiner.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace {

// Which layers are the ground surface (a crossing section's, taken as a
// layer): those are never linked.
std::vector<bool> GroundSurfaces(const std::vector<TLayerJoiner::BHData>& layers) {
  std::vector<bool> ground;
  ground.reserve(layers.size());
  for (const TLayerJoiner::BHData& l : layers) ground.push_back(l.Name.trimmed() == QLatin1String("Ground Surface"));
  return ground;
}

// The set of links between the layers of two logs that keeps their order:
// layer a of the first may link to one layer k of the second from
// band(a).first to band(a).second (neither falls from one layer to the
// next) when weight(a, k) is above the join threshold. Of all such sets the
// one whose weights sum highest; of equal sums the one whose offsets
// (distances in elevation) sum lowest. The result holds each layer's
// partner and its weight, Index -1 for none.
//
// Best(a, k), the best set among the first a + 1 and the first k + 1
// layers, is kept for one row a at a time from k = first(a) - 1 (where
// layer a cannot link: the row before) to last(a) (beyond it nothing
// changes); the choice made at each place is kept for the way back.
template <class Band, class Weight, class Offset>
std::vector<TLayerJoiner::SMatch> OrderedLinks(int n, int m, Band band, Weight weight, Offset offset) {
  std::vector<TLayerJoiner::SMatch> links(std::size_t(std::max(n, 0)), TLayerJoiner::SMatch{-1, 0.0f});
  if (n <= 0 || m <= 0) return links;
  struct Value {
    double score = 0.0;   // sums of single-precision scores: exact in double, whatever the order
    double offset = 0.0;
  };
  const auto better = [](const Value& x, const Value& y) {
    return x.score != y.score ? x.score > y.score : x.offset < y.offset;
  };
  enum Choice : std::uint8_t { Up, Left, Linked };
  std::vector<std::uint8_t> choices;
  std::vector<std::size_t> rowStart(static_cast<std::size_t>(n));
  std::vector<int> rowFirst(static_cast<std::size_t>(n));
  std::vector<int> rowLast(static_cast<std::size_t>(n));
  std::vector<Value> previous;
  std::vector<Value> row;
  int previousFirst = 0;
  int previousLast = -1;
  // Best(a - 1, k) for k from first(a) - 1 on.
  const auto before = [&](int k) -> Value {
    if (k < 0 || previous.empty()) return Value{};
    return previous[std::size_t(std::min(k, previousLast) - (previousFirst - 1))];
  };
  for (int a = 0; a < n; ++a) {
    auto [first, last] = band(a);
    first = std::clamp(first, previousFirst, m - 1);
    last = std::clamp(last, std::max(first, previousLast), m - 1);
    rowStart[std::size_t(a)] = choices.size();
    rowFirst[std::size_t(a)] = first;
    rowLast[std::size_t(a)] = last;
    row.assign(std::size_t(last - first + 2), Value{});
    row[0] = before(first - 1);
    choices.push_back(Up);
    for (int k = first; k <= last; ++k) {
      Value best = before(k);
      std::uint8_t choice = Up;
      const Value& left = row[std::size_t(k - first)];
      if (better(left, best)) {
        best = left;
        choice = Left;
      }
      const float w = weight(a, k);
      if (w > TLayerJoiner::kJoinThreshold) {
        Value linked = before(k - 1);
        linked.score += double(w);
        linked.offset += offset(a, k);
        if (!better(best, linked)) {
          best = linked;
          choice = Linked;
        }
      }
      row[std::size_t(k - first) + 1] = best;
      choices.push_back(choice);
    }
    previous.swap(row);
    previousFirst = first;
    previousLast = last;
  }
  // Back from the end along the choices.
  int a = n - 1;
  int k = m - 1;
  while (a >= 0 && k >= 0) {
    k = std::min(k, rowLast[std::size_t(a)]);
    const int first = rowFirst[std::size_t(a)];
    if (k < first - 1) {
      --a;
      continue;
    }
    switch (choices[rowStart[std::size_t(a)] + std::size_t(k - (first - 1))]) {
      case Linked:
        links[std::size_t(a)] = TLayerJoiner::SMatch{k, weight(a, k)};
        --k;
        --a;
        break;
      case Left:
        --k;
        break;
      default:
        --a;
        break;
    }
  }
  return links;
}

} // namespace

std::pair<int, int> TLayerJoiner::CandidateRange(int a, int n, int m) {
  const int centre = n > 1 ? int(std::lround(double(a) * double(m - 1) / double(n - 1))) : 0;
  return {std::max(0, centre - kCandidateWindow), std::min(m - 1, centre + kCandidateWindow)};
}

void TLayerJoiner::ChooseLinks(int i) {
  if (i < 0 || i + 1 >= int(Boreholes.size())) return;
  Borehole& here = Boreholes[std::size_t(i)];
  const Borehole& next = Boreholes[std::size_t(i) + 1];
  std::vector<BHData>& layers = here.Layers;
  const int n = int(layers.size());
  const int m = int(next.Layers.size());
  const std::vector<bool> groundHere = GroundSurfaces(layers);
  const std::vector<bool> groundNext = GroundSurfaces(next.Layers);
  const auto band = [&](int a) {
    const BHData& l = layers[std::size_t(a)];
    return std::pair<int, int>{l.ScoredFrom, l.ScoredFrom + int(l.Scores.size()) - 1};
  };
  const auto weight = [&](int a, int k) {
    const BHData& l = layers[std::size_t(a)];
    const int at = k - l.ScoredFrom;
    if (at < 0 || at >= int(l.Scores.size()) || groundHere[std::size_t(a)] || groundNext[std::size_t(k)])
      return 0.0f;
    return l.Scores[std::size_t(at)];
  };
  const auto offset = [&](int a, int k) {
    return std::fabs(double(here.Elevation - layers[std::size_t(a)].Top) -
                     double(next.Elevation - next.Layers[std::size_t(k)].Top));
  };
  const std::vector<SMatch> links = OrderedLinks(n, m, band, weight, offset);
  for (int a = 0; a < n; ++a) layers[std::size_t(a)].Link = links[std::size_t(a)];
}

void TLayerJoiner::ChooseLinksAcross(int i) {
  if (i < 0 || i + 2 >= int(Boreholes.size())) return;
  Borehole& here = Boreholes[std::size_t(i)];
  const Borehole& middle = Boreholes[std::size_t(i) + 1];
  const Borehole& far = Boreholes[std::size_t(i) + 2];
  std::vector<BHData>& layers = here.Layers;
  const int n = int(layers.size());
  const int m = int(middle.Layers.size());
  const int f = int(far.Layers.size());
  if (n == 0 || m == 0 || f == 0) return;
  // Where the links from the middle borehole go: the deepest far layer
  // linked from its layers down to k (-1 for none), and the shallowest one
  // linked from k on (f for none).
  std::vector<int> deepestTo(static_cast<std::size_t>(m));
  std::vector<int> shallowestFrom(static_cast<std::size_t>(m));
  for (int k = 0, deepest = -1; k < m; ++k) {
    deepest = std::max(deepest, middle.Layers[std::size_t(k)].Link.Index);
    deepestTo[std::size_t(k)] = deepest;
  }
  for (int k = m - 1, shallowest = f; k >= 0; --k) {
    const int to = middle.Layers[std::size_t(k)].Link.Index;
    if (to >= 0) shallowest = std::min(shallowest, to);
    shallowestFrom[std::size_t(k)] = shallowest;
  }
  const std::vector<bool> groundHere = GroundSurfaces(layers);
  const std::vector<bool> groundFar = GroundSurfaces(far.Layers);
  int taken = -1;  // the lowest layer of the far borehole linked across so far
  for (int j = 0; j < n;) {
    if (layers[std::size_t(j)].Link.Index >= 0) {
      ++j;
      continue;
    }
    // A run of layers without a link, between the linked ones around it.
    const int runFirst = j;
    while (j < n && layers[std::size_t(j)].Link.Index < 0) ++j;
    const int runLast = j - 1;
    const int above = runFirst > 0 ? layers[std::size_t(runFirst) - 1].Link.Index : -1;
    const int below = runLast + 1 < n ? layers[std::size_t(runLast) + 1].Link.Index : m;
    // The layers around the run must touch in the middle borehole: the run
    // pinches out at their contact.
    if (below != above + 1) continue;
    const float pinch = above >= 0 ? middle.Elevation - middle.Layers[std::size_t(above)].Bottom
                                   : middle.Elevation - middle.Layers[std::size_t(below)].Top;
    // The far layers between the links that pass the contact.
    const int from = std::max(above >= 0 ? deepestTo[std::size_t(above)] : -1, taken) + 1;
    const int to = (below < m ? shallowestFrom[std::size_t(below)] : f) - 1;
    if (from > to) continue;
    const int runLength = runLast - runFirst + 1;
    const int targets = to - from + 1;
    const auto band = [&](int a) {
      const auto [first, last] = CandidateRange(a, runLength, targets);
      return std::pair<int, int>{first, last};
    };
    const auto weight = [&](int a, int k) {
      if (groundHere[std::size_t(runFirst + a)] || groundFar[std::size_t(from + k)]) return 0.0f;
      return PairScore(layers[std::size_t(runFirst + a)], far.Layers[std::size_t(from + k)]);
    };
    const auto offset = [&](int a, int k) {
      return std::fabs(double(here.Elevation - layers[std::size_t(runFirst + a)].Top) -
                       double(far.Elevation - far.Layers[std::size_t(from + k)].Top));
    };
    const std::vector<SMatch> links = OrderedLinks(runLength, targets, band, weight, offset);
    for (int a = 0; a < runLength; ++a) {
      if (links[std::size_t(a)].Index < 0) continue;
      BHData& l = layers[std::size_t(runFirst + a)];
      l.Across = SMatch{from + links[std::size_t(a)].Index, links[std::size_t(a)].Score};
      l.AcrossPinch = pinch;
      taken = std::max(taken, l.Across.Index);
    }
  }
}
