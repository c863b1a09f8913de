// Which layer of the next borehole continues a layer: the links chosen in
// the order of the layers, pair of boreholes by pair, and across a borehole
// that lacks a layer.
#include "correlation/LayerJoiner.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>

namespace {

// Which layers are the ground surface: those are never linked.
std::vector<bool> GroundSurfaces(const std::vector<TLayerJoiner::BHData>& layers) {
  std::vector<bool> ground;
  ground.reserve(layers.size());
  for (const TLayerJoiner::BHData& l : layers) ground.push_back(TLayerJoiner::IsGroundSurface(l));
  return ground;
}

// A layer of one log that holds two layers of its look of the other log,
// the one between them missing where it is: it counts as linked to both,
// and is linked to one of them.
struct Holding {
  bool secondHolds;  // layer `holder` of the second log holds layers `upper` and `lower` of the first, or the other way
  int holder;
  int upper;
  int lower;
  double fit;  // as holds() gave it
};

struct OrderedResult {
  std::vector<TLayerJoiner::SMatch> links;
  std::vector<Holding> holdings;
};

// The most a holder's fit (see ChooseLinks) comes to.
constexpr double kMostFit = 4.0;

// The rank of a layer that holds two layers of the other log: that of its
// link to the upper one and up to half that of its link to the lower one,
// whichever it is linked to, in proportion to how well it fits them (`fit`,
// above 0 and at most kMostFit). So a layer missing in one log counts for
// more than any set without it, and where several layers might hold it, the
// one that fits best; but a layer missing in each log never counts for as
// much as the two logs' layers linked one to one.
double HeldRank(float upper, float lower, double fit) {
  return double(upper) + 0.5 * std::min(fit, kMostFit) / kMostFit * double(lower);
}

// The set of links between the layers of two logs that keeps their order:
// layer a of the first may link to one layer k of the second from
// band(a).first to band(a).second (neither falls from one layer to the
// next) when weight(a, k) is above the join threshold. Of all such sets the
// one whose ranks (rank(a, k) of each link) sum highest; of equal sums the
// one whose links keep best to one shift in elevation (rise(a, k): how
// much higher layer a lies than layer k; summed, the change of the rise
// from each link to the next, starting from `start`); of those the one
// whose weights sum highest. The result holds each layer's partner and its
// weight, Index -1 for none.
//
// Where layer k of the second log holds layers a - 2 and a of the first
// (holds(a, k, true) is how well it fits them, 0 where it does not: the
// layer between them is missing there), the set may count k as linked to
// both, with the rank of HeldRank, and link it to either of the two (the
// rise and the weight are those of the one linked); the same where layer a
// of the first holds layers k - 2 and k of the second (holds(a, k, false)).
// Such layers are listed in the result's holdings.
//
// Best(a, k), the best set among the first a + 1 and the first k + 1
// layers, is kept for the last few rows a from k = first(a) - 1 (where
// layer a cannot link: the row before) to last(a) (beyond it nothing
// changes); the choice made at each place is kept for the way back. The
// change of the rise is counted along the set kept at each place.
template <class Band, class Weight, class Rank, class Rise, class Holds>
OrderedResult OrderedLinks(int n, int m, Band band, Weight weight, Rank rank, Rise rise, double start, Holds holds) {
  OrderedResult result;
  std::vector<TLayerJoiner::SMatch>& links = result.links;
  links.assign(std::size_t(std::max(n, 0)), TLayerJoiner::SMatch{-1, 0.0f});
  if (n <= 0 || m <= 0) return result;
  struct Value {
    double rank = 0.0;    // sums of the ranks
    double offset = 0.0;  // the changes of the rise
    double score = 0.0;
    double last = 0.0;    // the rise of the last link
  };
  const Value none{0.0, 0.0, 0.0, start};
  const auto better = [](const Value& x, const Value& y) {
    if (x.rank != y.rank) return x.rank > y.rank;
    return x.offset != y.offset ? x.offset < y.offset : x.score > y.score;
  };
  enum Choice : std::uint8_t { Up, Left, Linked, HeldByUpper, HeldByLower, HoldsUpper, HoldsLower };
  std::vector<std::uint8_t> choices;
  std::vector<std::size_t> rowStart(static_cast<std::size_t>(n));
  std::vector<int> rowFirst(static_cast<std::size_t>(n));
  std::vector<int> rowLast(static_cast<std::size_t>(n));
  // The rows a - 1, a - 2 and a - 3.
  struct Row {
    std::vector<Value> values;
    int first = 0;
    int last = -1;
  };
  std::array<Row, 3> past;
  int a = 0;
  // Best(a - back, k); nullptr where that row keeps no value for k.
  const auto best = [&](int back, int k) -> const Value* {
    if (k < 0 || a - back < 0) return &none;
    const Row& r = past[std::size_t(back) - 1];
    if (k < r.first - 1) return nullptr;
    return &r.values[std::size_t(std::min(k, r.last) - (r.first - 1))];
  };
  std::vector<Value> row;
  for (; a < n; ++a) {
    auto [first, last] = band(a);
    const int previousFirst = a > 0 ? past[0].first : 0;
    const int previousLast = a > 0 ? past[0].last : -1;
    first = std::clamp(first, previousFirst, m - 1);
    last = std::clamp(last, std::max(first, previousLast), m - 1);
    rowStart[std::size_t(a)] = choices.size();
    rowFirst[std::size_t(a)] = first;
    rowLast[std::size_t(a)] = last;
    row.assign(std::size_t(last - first + 2), none);
    row[0] = *best(1, first - 1);
    choices.push_back(Up);
    for (int k = first; k <= last; ++k) {
      Value chosen = *best(1, k);
      std::uint8_t choice = Up;
      const Value& left = row[std::size_t(k - first)];
      if (better(left, chosen)) {
        chosen = left;
        choice = Left;
      }
      // Linking layer a to layer k after `from`, with `ranks` for it.
      const auto consider = [&](const Value* from, int linkedA, int linkedK, double ranks, std::uint8_t kind) {
        if (!from) return;
        const float w = weight(linkedA, linkedK);
        if (!(w > TLayerJoiner::kJoinThreshold)) return;
        Value linked = *from;
        const double r = rise(linkedA, linkedK);
        linked.rank += ranks;
        linked.score += double(w);
        linked.offset += std::fabs(r - linked.last);
        linked.last = r;
        if (!better(chosen, linked)) {
          chosen = linked;
          choice = kind;
        }
      };
      consider(best(1, k - 1), a, k, double(rank(a, k)), Linked);
      if (const double fit = a >= 2 ? holds(a, k, true) : 0.0; fit > 0.0) {
        const double both = HeldRank(rank(a - 2, k), rank(a, k), fit);
        consider(best(3, k - 1), a - 2, k, both, HeldByUpper);
        consider(best(3, k - 1), a, k, both, HeldByLower);
      }
      if (const double fit = k >= 2 ? holds(a, k, false) : 0.0; fit > 0.0) {
        const double both = HeldRank(rank(a, k - 2), rank(a, k), fit);
        consider(best(1, k - 3), a, k - 2, both, HoldsUpper);
        consider(best(1, k - 3), a, k, both, HoldsLower);
      }
      row[std::size_t(k - first) + 1] = chosen;
      choices.push_back(choice);
    }
    past[2] = std::move(past[1]);
    past[1] = std::move(past[0]);
    past[0].values.swap(row);
    past[0].first = first;
    past[0].last = last;
  }
  // Back from the end along the choices.
  a = n - 1;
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
      case HeldByUpper:
      case HeldByLower: {
        const int linked = choices[rowStart[std::size_t(a)] + std::size_t(k - (first - 1))] == HeldByUpper ? a - 2 : a;
        links[std::size_t(linked)] = TLayerJoiner::SMatch{k, weight(linked, k)};
        result.holdings.push_back({true, k, a - 2, a, holds(a, k, true)});
        --k;
        a -= 3;
        break;
      }
      case HoldsUpper:
      case HoldsLower: {
        const int linked = choices[rowStart[std::size_t(a)] + std::size_t(k - (first - 1))] == HoldsUpper ? k - 2 : k;
        links[std::size_t(a)] = TLayerJoiner::SMatch{linked, weight(a, linked)};
        result.holdings.push_back({false, a, k - 2, k, holds(a, k, false)});
        --a;
        k -= 3;
        break;
      }
      case Left:
        --k;
        break;
      default:
        --a;
        break;
    }
  }
  return result;
}

} // namespace

std::pair<int, int> TLayerJoiner::CandidateRange(int a, int n, int m) {
  const int centre = n > 1 ? int(std::lround(double(a) * double(m - 1) / double(n - 1))) : 0;
  return {std::max(0, centre - kCandidateWindow), std::min(m - 1, centre + kCandidateWindow)};
}

void TLayerJoiner::ChooseLinks(int i) {
  if (i < 0 || i + 1 >= int(Boreholes.size())) return;
  Borehole& here = Boreholes[std::size_t(i)];
  Borehole& next = Boreholes[std::size_t(i) + 1];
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
  // How much higher the top of layer a lies than that of layer k.
  const auto rise = [&](int a, int k) {
    return double(here.Elevation - layers[std::size_t(a)].Top) - double(next.Elevation - next.Layers[std::size_t(k)].Top);
  };
  // The layers' look decides first (name, colour, pattern: which layer of
  // the sequence it is), then how well the links keep one shift in
  // elevation from layer to layer (the first link: the nearer elevation),
  // and their thickness last: in a sequence that repeats itself, a layer
  // missing from one log would otherwise throw the links a whole repeat off
  // where the thicknesses happen to fit better.
  const auto lithology = [&](int a, int k) {
    const BHData& l = layers[std::size_t(a)];
    const int at = k - l.ScoredFrom;
    if (at < 0 || at >= int(l.Scores.size())) return 0.0f;
    if (NameListMode) return l.Scores[std::size_t(at)];
    // Summed apart, so that layers of one look rank exactly alike.
    float look = PatternWeight * (l.PatternMatches[std::size_t(at)] ? 1.0f : 0.0f);
    look += ColorWeight * l.ColorScores[std::size_t(at)];
    look += NameWeight * l.NameScores[std::size_t(at)];
    return look;
  };
  // A layer that holds two of the other borehole's layers of its look, the
  // one between them missing where it is (the layers around it are
  // alike, the one between them is not): nearer (as a ratio) the thickness
  // of the two together than that of either. Where the other neighbour
  // shows it holding two of its layers, or where it is the layer most
  // likely to hold a layer missing within its log, thicker than either will
  // do.
  const auto alike = [&](int a, int k) { return lithology(a, k) > kJoinThreshold; };
  // Whether a borehole whose log has fewer layers than the other's reaches
  // deeper below ground than the top of the other's last ones that it lacks
  // in number: it did not stop short of them, so a layer is missing within
  // its log.
  const auto logged = [](const Borehole& b) {
    int count = 0;
    float depth = 0.0f;
    for (const BHData& l : b.Layers)
      if (!l.Beneath && !IsGroundSurface(l)) {
        ++count;
        depth = l.Bottom;
      }
    return std::pair<int, float>{count, depth};
  };
  const auto reaches = [&logged](const Borehole& fewer, const Borehole& more) {
    const auto [few, depth] = logged(fewer);
    const int many = logged(more).first;
    return few < many && depth > more.Layers[std::size_t(few)].Top;
  };
  // How many times thicker each layer of a log is than the layers of its
  // name there are as a rule (their median); 0 for a layer carried beneath
  // or without thickness. A layer that holds a missing one is about twice
  // as thick as the others.
  const auto thickness = [](const Borehole& b) {
    QHash<QString, std::vector<float>> byName;
    for (const BHData& l : b.Layers)
      if (!l.Beneath && l.Thickness > 0.0f) byName[l.Name.trimmed().toUpper()].push_back(l.Thickness);
    QHash<QString, float> typical;
    for (auto it = byName.begin(); it != byName.end(); ++it) {
      std::vector<float>& t = it.value();
      std::nth_element(t.begin(), t.begin() + std::ptrdiff_t(t.size() / 2), t.end());
      typical.insert(it.key(), t[t.size() / 2]);
    }
    std::vector<float> times(b.Layers.size(), 0.0f);
    for (std::size_t j = 0; j < b.Layers.size(); ++j) {
      const BHData& l = b.Layers[j];
      if (!l.Beneath && l.Thickness > 0.0f) times[j] = l.Thickness / typical.value(l.Name.trimmed().toUpper());
    }
    return times;
  };
  // The layer most likely to hold a missing one: the one thickest beside the
  // others of its name (-1 for none), in a log that lacks a layer within.
  const auto likeliest = [](const std::vector<float>& times) {
    const auto most = std::max_element(times.begin(), times.end());
    return most != times.end() && *most > 1.0f ? int(most - times.begin()) : -1;
  };
  // Found for each of the two logs when first needed.
  struct Holders {
    std::vector<float> times;
    int likeliest = -1;
  };
  std::optional<Holders> holdersHere;
  std::optional<Holders> holdersNext;
  const auto holdersOf = [&](bool atNext) -> const Holders& {
    std::optional<Holders>& h = atNext ? holdersNext : holdersHere;
    if (!h) {
      const Borehole& b = atNext ? next : here;
      h.emplace();
      h->times = thickness(b);
      h->likeliest = reaches(b, atNext ? here : next) ? likeliest(h->times) : -1;
    }
    return *h;
  };
  // The fit of a holder (0 where it does not hold the two): how near its
  // thickness comes to that of the two (the ratio of the smaller to the
  // larger, up to 1) and how much thicker it is than the others of its name
  // (up to 1, for twice as thick); where the other neighbour shows it
  // holding two, added to the fit found there (up to 2 again, kMostFit in
  // all), so that both neighbours take the layer that fits both best. `j`
  // is its place in its log.
  const auto fits = [&](const BHData& holder, bool atNext, int j, float upper, float lower, double heldThere) {
    if (!(upper > 0.0f) || !(lower > 0.0f)) return 0.0;
    const double t = double(holder.Thickness);
    const double both = double(upper) + double(lower);
    const double larger = double(std::max(upper, lower));
    const Holders& holders = holdersOf(atNext);
    if (!(t * t > both * larger || heldThere > 0.0 || j == holders.likeliest)) return 0.0;
    return std::min(t, both) / std::max(t, both) + std::clamp(double(holders.times[std::size_t(j)]) - 1.0, 0.0, 1.0) +
           heldThere;
  };
  const auto holds = [&](int a, int k, bool secondHolds) -> double {
    if (secondHolds) {
      const BHData& holder = next.Layers[std::size_t(k)];
      const float upper = layers[std::size_t(a) - 2].Thickness;
      const float lower = layers[std::size_t(a)].Thickness;
      if (!(holder.Thickness > std::max(upper, lower))) return 0.0;
      if (groundNext[std::size_t(k)] || groundHere[std::size_t(a) - 2] || groundHere[std::size_t(a) - 1] ||
          groundHere[std::size_t(a)])
        return 0.0;
      const auto look = [&](int x) { return alike(x, k); };
      if (!look(a - 2) || !look(a) || look(a - 1)) return 0.0;
      return fits(holder, true, k, upper, lower, holder.HoldsRightFit);
    }
    const BHData& holder = layers[std::size_t(a)];
    const float upper = next.Layers[std::size_t(k) - 2].Thickness;
    const float lower = next.Layers[std::size_t(k)].Thickness;
    if (!(holder.Thickness > std::max(upper, lower))) return 0.0;
    if (groundHere[std::size_t(a)] || groundNext[std::size_t(k) - 2] || groundNext[std::size_t(k) - 1] ||
        groundNext[std::size_t(k)])
      return 0.0;
    const auto look = [&](int x) { return alike(a, x); };
    if (!look(k - 2) || !look(k) || look(k - 1)) return 0.0;
    return fits(holder, false, a, upper, lower, holder.HoldsLeftFit);
  };
  const OrderedResult chosen = OrderedLinks(n, m, band, weight, lithology, rise, 0.0, holds);
  for (int a = 0; a < n; ++a) {
    layers[std::size_t(a)].Link = chosen.links[std::size_t(a)];
    layers[std::size_t(a)].HoldsRight = {-1, -1};
    layers[std::size_t(a)].HoldsRightFit = 0.0;
  }
  for (BHData& l : next.Layers) {
    l.HoldsLeft = {-1, -1};
    l.HoldsLeftFit = 0.0;
  }
  for (const Holding& h : chosen.holdings) {
    // The fit on this side alone.
    if (h.secondHolds) {
      BHData& holder = next.Layers[std::size_t(h.holder)];
      holder.HoldsLeft = {h.upper, h.lower};
      holder.HoldsLeftFit = h.fit - holder.HoldsRightFit;
    } else {
      BHData& holder = layers[std::size_t(h.holder)];
      holder.HoldsRight = {h.upper, h.lower};
      holder.HoldsRightFit = h.fit - holder.HoldsLeftFit;
    }
  }
}

void TLayerJoiner::LinkHeldLayersAlike() {
  // The score of a layer's link to layer k of its right neighbour.
  const auto scoreOf = [this](const BHData& layer, int k, const Borehole& neighbour) {
    const int at = k - layer.ScoredFrom;
    if (at >= 0 && at < int(layer.Scores.size())) return layer.Scores[std::size_t(at)];
    return PairScore(layer, neighbour.Layers[std::size_t(k)]);
  };
  for (std::size_t h = 1; h + 1 < Boreholes.size(); ++h) {
    Borehole& left = Boreholes[h - 1];
    Borehole& middle = Boreholes[h];
    const Borehole& right = Boreholes[h + 1];
    for (int k = 0; k < int(middle.Layers.size()); ++k) {
      BHData& holder = middle.Layers[std::size_t(k)];
      const auto [leftUpper, leftLower] = holder.HoldsLeft;
      const auto [rightUpper, rightLower] = holder.HoldsRight;
      if (leftUpper < 0 || rightUpper < 0) continue;
      BHData& upperThere = left.Layers[std::size_t(leftUpper)];
      BHData& lowerThere = left.Layers[std::size_t(leftLower)];
      if ((upperThere.Link.Index != k && lowerThere.Link.Index != k) ||
          (holder.Link.Index != rightUpper && holder.Link.Index != rightLower))
        continue;
      const float top = middle.Elevation - holder.Top;
      const float bottom = middle.Elevation - holder.Bottom;
      const float atTop = std::fabs(left.Elevation - upperThere.Top - top) +
                          std::fabs(right.Elevation - right.Layers[std::size_t(rightUpper)].Top - top);
      const float atBottom = std::fabs(left.Elevation - lowerThere.Bottom - bottom) +
                             std::fabs(right.Elevation - right.Layers[std::size_t(rightLower)].Bottom - bottom);
      const bool upper = atTop <= atBottom;
      BHData& linked = upper ? upperThere : lowerThere;
      BHData& across = upper ? lowerThere : upperThere;
      across.Link = SMatch{-1, 0.0f};
      linked.Link = SMatch{k, scoreOf(linked, k, middle)};
      const int to = upper ? rightUpper : rightLower;
      holder.Link = SMatch{to, scoreOf(holder, to, right)};
    }
  }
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
    const auto rise = [&](int a, int k) {
      return double(here.Elevation - layers[std::size_t(runFirst + a)].Top) -
             double(far.Elevation - far.Layers[std::size_t(from + k)].Top);
    };
    const auto lithology = [&](int a, int k) {
      if (groundHere[std::size_t(runFirst + a)] || groundFar[std::size_t(from + k)]) return 0.0f;
      return PairLook(layers[std::size_t(runFirst + a)], far.Layers[std::size_t(from + k)]);
    };
    // The shift starts from that of the layers above the run on both
    // sides (their tops), or from none.
    const double start = runFirst > 0 && from > 0
                             ? double(here.Elevation - layers[std::size_t(runFirst) - 1].Top) -
                                   double(far.Elevation - far.Layers[std::size_t(from) - 1].Top)
                             : 0.0;
    const std::vector<SMatch> links =
        OrderedLinks(runLength, targets, band, weight, lithology, rise, start, [](int, int, bool) { return 0.0; })
            .links;
    for (int a = 0; a < runLength; ++a) {
      if (links[std::size_t(a)].Index < 0) continue;
      BHData& l = layers[std::size_t(runFirst + a)];
      l.Across = SMatch{from + links[std::size_t(a)].Index, links[std::size_t(a)].Score};
      l.AcrossPinch = pinch;
      l.AcrossBase = pinch;
      l.AcrossContact = below;
      taken = std::max(taken, l.Across.Index);
    }
    ShareMergedLayer(i, runFirst, runLast, above, below);
  }
}

void TLayerJoiner::ShareMergedLayer(int i, int runFirst, int runLast, int above, int below) {
  std::vector<BHData>& layers = Boreholes[std::size_t(i)].Layers;
  Borehole& middle = Boreholes[std::size_t(i) + 1];
  const Borehole& far = Boreholes[std::size_t(i) + 2];
  const int m = int(middle.Layers.size());
  for (int a = runFirst; a <= runLast; ++a)
    if (layers[std::size_t(a)].Across.Index < 0) return;
  const auto alike = [this](const BHData& a, const BHData& b) { return PairLook(a, b) > kJoinThreshold; };
  // The thickness of a layer here and of its partner in the far borehole.
  const auto both = [&far](const BHData& l, int partner) {
    const float t = partner >= 0 && partner < int(far.Layers.size()) ? far.Layers[std::size_t(partner)].Thickness : 0.0f;
    return std::max(0.0f, l.Thickness) + std::max(0.0f, t);
  };
  // Where the layer of the middle borehole parts, as a depth: in
  // proportion to the two layers it holds.
  const auto parting = [](const BHData& shared, float upper, float lower) {
    const float share = upper + lower > 0.0f ? upper / (upper + lower) : 0.5f;
    return shared.Top + (shared.Bottom - shared.Top) * share;
  };
  // The layer the links chose as holding the run's outer layers (see
  // ChooseLinks), else the one of their look.
  const bool heldAbove = above >= 0 && middle.Layers[std::size_t(above)].HoldsLeft == std::pair{runFirst - 1, runLast};
  const bool heldBelow = below < m && middle.Layers[std::size_t(below)].HoldsLeft == std::pair{runFirst, runLast + 1};
  if (heldAbove ||
      (!heldBelow && above >= 0 && alike(layers[std::size_t(runLast)], middle.Layers[std::size_t(above)]))) {
    // The run's last layer is the lower part of the layer above the
    // contact: the layers between pinch out where that layer parts.
    BHData& shared = middle.Layers[std::size_t(above)];
    BHData& last = layers[std::size_t(runLast)];
    const float depth = parting(shared, both(layers[std::size_t(runFirst) - 1], shared.Link.Index),
                                both(last, last.Across.Index));
    const float split = middle.Elevation - depth;
    for (int a = runFirst; a < runLast; ++a) {
      layers[std::size_t(a)].AcrossPinch = split;
      layers[std::size_t(a)].AcrossBase = split;
    }
    last.AcrossPinch = split;
    last.AcrossBase = middle.Elevation - shared.Bottom;
    shared.Bottom = depth;
    shared.Thickness = shared.Bottom - shared.Top;
  } else if (heldBelow || (below < m && alike(layers[std::size_t(runFirst)], middle.Layers[std::size_t(below)]))) {
    // The run's first layer is the upper part of the layer below the
    // contact.
    BHData& shared = middle.Layers[std::size_t(below)];
    BHData& first = layers[std::size_t(runFirst)];
    const float depth = parting(shared, both(first, first.Across.Index),
                                both(layers[std::size_t(runLast) + 1], shared.Link.Index));
    const float split = middle.Elevation - depth;
    first.AcrossPinch = middle.Elevation - shared.Top;
    first.AcrossBase = split;
    for (int a = runFirst + 1; a <= runLast; ++a) {
      layers[std::size_t(a)].AcrossPinch = split;
      layers[std::size_t(a)].AcrossBase = split;
    }
    shared.Top = depth;
    shared.Thickness = shared.Bottom - shared.Top;
  }
}

namespace {

// A link through the gap between two boreholes: where it leaves the left
// one, as a place in its log (2a + 1 the middle of layer a, 2c the top of
// layer c, where a layer linked across that borehole pinches out), and the
// layer of the right one it reaches.
struct GapLink {
  int place;
  int target;
};

} // namespace

TLayerJoiner::PinchOuts TLayerJoiner::PinchOutsOf(int i) const {
  PinchOuts r;
  if (i < 0 || i >= int(Boreholes.size())) return r;
  const int n = int(Boreholes[std::size_t(i)].Layers.size());
  r.ToLeft.resize(std::size_t(n));
  r.ToRight.resize(std::size_t(n));
  // The links from borehole b to b + 1: its own layers' and those of
  // borehole b - 1 linked across it. Both keep the order of the layers.
  const auto links = [this](int b) {
    std::vector<GapLink> result;
    for (int a = 0; a < int(Boreholes[std::size_t(b)].Layers.size()); ++a) {
      const int k = Boreholes[std::size_t(b)].Layers[std::size_t(a)].Link.Index;
      if (k >= 0) result.push_back({2 * a + 1, k});
    }
    if (b > 0)
      for (const BHData& l : Boreholes[std::size_t(b) - 1].Layers)
        if (l.Link.Index < 0 && l.Across.Index >= 0 && l.AcrossContact >= 0)
          result.push_back({2 * l.AcrossContact, l.Across.Index});
    std::sort(result.begin(), result.end(), [](const GapLink& x, const GapLink& y) { return x.place < y.place; });
    return result;
  };

  // Toward the right: layer j of borehole i lies between the nearest links
  // above and below it, to layers k1 and k2 of the next borehole.
  if (i + 1 < int(Boreholes.size()) && !Boreholes[std::size_t(i) + 1].Layers.empty()) {
    const Borehole& next = Boreholes[std::size_t(i) + 1];
    const int m = int(next.Layers.size());
    const std::vector<GapLink> gap = links(i);
    std::size_t below = 0;  // the first link below layer j
    for (int j = 0; j < n; ++j) {
      while (below < gap.size() && gap[below].place <= 2 * j + 1) ++below;
      const int k1 = below > 0 ? gap[below - 1].target : -1;
      const int k2 = below < gap.size() ? gap[below].target : m;
      float y;
      if (k2 > k1 + 1 && k1 + 1 < m)
        y = next.Elevation - next.Layers[std::size_t(k1) + 1].Top;  // the top of the next one's layers in the gap
      else if (k1 >= 0 && k1 < m)
        y = next.Elevation - next.Layers[std::size_t(k1)].Bottom;
      else
        y = next.Elevation - next.Layers[std::size_t(std::clamp(k2, 0, m - 1))].Top;
      r.ToRight[std::size_t(j)] = y;
    }
  }

  // Toward the left: layer k of borehole i lies between the nearest layers
  // above and below it reached from borehole i - 1, at places p1 and p2 in
  // that one's log.
  if (i > 0 && !Boreholes[std::size_t(i) - 1].Layers.empty()) {
    const Borehole& previous = Boreholes[std::size_t(i) - 1];
    const int m = int(previous.Layers.size());
    std::vector<GapLink> gap = links(i - 1);
    std::sort(gap.begin(), gap.end(), [](const GapLink& x, const GapLink& y) { return x.target < y.target; });
    std::size_t below = 0;  // the first link reaching below layer k
    for (int k = 0; k < n; ++k) {
      while (below < gap.size() && gap[below].target <= k) ++below;
      const int p2 = below < gap.size() ? gap[below].place : 2 * m + 1;
      // The last of the previous one's layers in the gap, or the one above
      // the contact where the gap closes.
      const int last = std::min(p2 / 2 - 1, m - 1);
      const float y = last >= 0 ? previous.Elevation - previous.Layers[std::size_t(last)].Bottom
                                : previous.Elevation - previous.Layers.front().Top;
      r.ToLeft[std::size_t(k)] = y;
    }
  }

  // Where both boreholes of a gap have layers of their own in it, they are
  // stacked in the order the logs put them in: the layers of borehole b
  // stacked below some of borehole b + 1's pinch out in b + 1 at the top of
  // the first of those below them (their bottom where none is), those of
  // b + 1 stacked above some of b's pinch out in b at the top of the first
  // of those (ToRight of borehole b, ToLeft of borehole b + 1).
  const auto stack = [&](int b, std::vector<std::optional<float>>* toRight, std::vector<std::optional<float>>* toLeft) {
    const Borehole& here = Boreholes[std::size_t(b)];
    const Borehole& there = Boreholes[std::size_t(b) + 1];
    const int count = int(here.Layers.size());
    const int m = int(there.Layers.size());
    if (count == 0 || m == 0) return;
    std::vector<GapLink> gap = links(b);
    gap.insert(gap.begin(), GapLink{-1, -1});
    gap.push_back(GapLink{2 * count + 1, m});
    for (std::size_t g = 0; g + 1 < gap.size(); ++g) {
      // The layers of each borehole between the two links.
      std::vector<int> upper;  // of borehole b
      std::vector<int> lower;  // of borehole b + 1
      for (int a = (gap[g].place + 1) / 2; a <= std::min(gap[g + 1].place / 2 - 1, count - 1); ++a)
        if (!IsGroundSurface(here.Layers[std::size_t(a)])) upper.push_back(a);
      for (int k = std::max(gap[g].target + 1, 0); k < std::min(gap[g + 1].target, m); ++k)
        if (!IsGroundSurface(there.Layers[std::size_t(k)])) lower.push_back(k);
      if (upper.empty() || lower.empty()) continue;
      // The order that goes against the logs the fewest times, each
      // borehole's layers in their own order; of equal ones, b's layers as
      // high as they go.
      const std::size_t p = upper.size();
      const std::size_t q = lower.size();
      // How often the logs are gone against by stacking b's layer x above
      // b + 1's layers y..., and b + 1's layer y above b's layers x...
      std::vector<std::vector<int>> upFirst(p + 1, std::vector<int>(q + 1, 0));
      std::vector<std::vector<int>> lowFirst(p + 1, std::vector<int>(q + 1, 0));
      for (std::size_t x = 0; x < p; ++x)
        for (std::size_t y = q; y-- > 0;) {
          const BHData& left = here.Layers[std::size_t(upper[x])];
          const BHData& right = there.Layers[std::size_t(lower[y])];
          upFirst[x][y] = upFirst[x][y + 1] + (LogsPutOnlyAbove(right, left) ? 1 : 0);
        }
      for (std::size_t y = 0; y < q; ++y)
        for (std::size_t x = p; x-- > 0;) {
          const BHData& left = here.Layers[std::size_t(upper[x])];
          const BHData& right = there.Layers[std::size_t(lower[y])];
          lowFirst[x][y] = lowFirst[x + 1][y] + (LogsPutOnlyAbove(left, right) ? 1 : 0);
        }
      std::vector<std::vector<int>> cost(p + 1, std::vector<int>(q + 1, 0));
      for (std::size_t x = p + 1; x-- > 0;)
        for (std::size_t y = q + 1; y-- > 0;) {
          if (x == p && y == q) continue;
          const int a = x < p ? upFirst[x][y] + cost[x + 1][y] : INT_MAX;
          const int c = y < q ? lowFirst[x][y] + cost[x][y + 1] : INT_MAX;
          cost[x][y] = std::min(a, c);
        }
      std::size_t x = 0;
      std::size_t y = 0;
      while (x < p || y < q) {
        const bool upperNext = x < p && (y == q || upFirst[x][y] + cost[x + 1][y] <= lowFirst[x][y] + cost[x][y + 1]);
        if (upperNext) {
          // Below y of b + 1's layers.
          if (toRight && y > 0)
            (*toRight)[std::size_t(upper[x])] =
                y < q ? there.Elevation - there.Layers[std::size_t(lower[y])].Top
                      : there.Elevation - there.Layers[std::size_t(lower.back())].Bottom;
          ++x;
        } else {
          // Below x of b's layers.
          if (toLeft && x < p)
            (*toLeft)[std::size_t(lower[y])] = x > 0 ? here.Elevation - here.Layers[std::size_t(upper[x - 1])].Bottom
                                                     : here.Elevation - here.Layers[std::size_t(upper[0])].Top;
          ++y;
        }
      }
    }
  };
  if (i + 1 < int(Boreholes.size())) stack(i, &r.ToRight, nullptr);
  if (i > 0) stack(i - 1, nullptr, &r.ToLeft);
  return r;
}
