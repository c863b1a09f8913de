// What a borehole's log reaches: a borehole without a log is passed by, and
// the layers below a borehole's base run on beneath it.
#include "correlation/LayerJoiner.h"

#include <algorithm>
#include <map>

namespace {

// Whether a borehole has a layer to correlate.
bool Logged(const TLayerJoiner::Borehole& b) {
  return std::any_of(b.Layers.begin(), b.Layers.end(),
                     [](const TLayerJoiner::BHData& l) { return !TLayerJoiner::IsGroundSurface(l); });
}

// A line's elevation at x: along its first piece that holds x, level
// beyond its ends.
double LineAt(const TLayerJoiner::MLine& line, double x) {
  if (line.empty()) return 0.0;
  if (x <= line.front().X) return line.front().Y;
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    const MyPoint& a = line[i];
    const MyPoint& b = line[i + 1];
    if (a.X <= x && x <= b.X) return a.X == b.X ? a.Y : a.Y + (b.Y - a.Y) * (x - a.X) / (b.X - a.X);
  }
  return line.back().Y;
}

} // namespace

void TLayerJoiner::SetUnloggedAside() {
  unlogged_.clear();
  if (std::all_of(Boreholes.begin(), Boreholes.end(), Logged)) return;
  std::vector<Borehole> logged;
  for (std::size_t i = 0; i < Boreholes.size(); ++i) {
    if (Logged(Boreholes[i]))
      logged.push_back(std::move(Boreholes[i]));
    else
      unlogged_.emplace_back(int(i), std::move(Boreholes[i]));
  }
  Boreholes = std::move(logged);
}

std::vector<int> TLayerJoiner::RestoreUnlogged() {
  std::vector<int> place;
  if (unlogged_.empty()) {
    place.resize(Boreholes.size());
    for (std::size_t i = 0; i < place.size(); ++i) place[i] = int(i);
    return place;
  }
  std::vector<Borehole> all;
  all.reserve(Boreholes.size() + unlogged_.size());
  std::size_t logged = 0;
  for (auto& [at, b] : unlogged_) {
    while (int(all.size()) < at && logged < Boreholes.size()) {
      place.push_back(int(all.size()));
      all.push_back(std::move(Boreholes[logged++]));
    }
    all.push_back(std::move(b));
  }
  while (logged < Boreholes.size()) {
    place.push_back(int(all.size()));
    all.push_back(std::move(Boreholes[logged++]));
  }
  Boreholes = std::move(all);
  unlogged_.clear();
  return place;
}

void TLayerJoiner::PassByUnloggedBoreholes() {
  if (unlogged_.empty()) return;
  const MLine loggedGround = GroundLine();
  const std::vector<int> place = RestoreUnlogged();
  const MLine ground = GroundLine();

  // The points name their boreholes in the whole list.
  for (StrataStruct& s : NewStrata)
    for (TFullBoundary& g : s.Segments)
      for (MLine* line : {&g.Top.Points, &g.Bottom.Points})
        for (MyPoint& p : *line)
          if (p.BoreholeIndex >= 0 && p.BoreholeIndex < int(place.size())) p.BoreholeIndex = place[std::size_t(p.BoreholeIndex)];

  // How far the ground rises over the line through the logged boreholes: 0
  // at every logged borehole, straight between the boreholes and to the
  // edges, level beyond. Where two knots fall together a logged borehole
  // wins, then a borehole, then an edge.
  struct Knot {
    double rise;
    int rank;      // 0 logged borehole, 1 borehole without a log, 2 edge
    int borehole;  // its index, or -1
  };
  std::map<double, Knot> knots;
  const auto add = [&knots](double x, Knot k) {
    const auto [it, added] = knots.emplace(x, k);
    if (!added && k.rank < it->second.rank) it->second = k;
  };
  std::vector<bool> logged(Boreholes.size(), false);
  for (const int i : place) logged[std::size_t(i)] = true;
  for (std::size_t i = 0; i < Boreholes.size(); ++i) {
    const Borehole& b = Boreholes[i];
    const double x = double(b.X);
    if (logged[i])
      add(x, Knot{0.0, 0, int(i)});
    else
      add(x, Knot{double(b.Elevation) - LineAt(loggedGround, x), 1, int(i)});
  }
  if (!ground.empty() && !loggedGround.empty()) {
    add(ground.front().X, Knot{ground.front().Y - loggedGround.front().Y, 2, -1});
    add(ground.back().X, Knot{ground.back().Y - loggedGround.back().Y, 2, -1});
  }
  std::vector<double> xs;
  std::vector<Knot> ks;
  for (const auto& [x, k] : knots) {
    xs.push_back(x);
    ks.push_back(k);
  }
  const auto rise = [&](double x) {
    if (x <= xs.front()) return ks.front().rise;
    if (x >= xs.back()) return ks.back().rise;
    const std::size_t after = std::size_t(std::upper_bound(xs.begin(), xs.end(), x) - xs.begin());
    const double x0 = xs[after - 1], x1 = xs[after];
    const double r0 = ks[after - 1].rise, r1 = ks[after].rise;
    return r0 + (r1 - r0) * (x - x0) / (x1 - x0);
  };
  // The knots where the rise bends: every line gets a point there, so that
  // moving its points moves the whole line by the rise.
  std::vector<std::size_t> bends;
  for (std::size_t k = 0; k < xs.size(); ++k) {
    const double left = k == 0 ? 0.0 : (ks[k].rise - ks[k - 1].rise) / (xs[k] - xs[k - 1]);
    const double right = k + 1 == xs.size() ? 0.0 : (ks[k + 1].rise - ks[k].rise) / (xs[k + 1] - xs[k]);
    if (left != right) bends.push_back(k);
  }
  for (StrataStruct& s : NewStrata)
    for (TFullBoundary& g : s.Segments)
      for (MLine* line : {&g.Top.Points, &g.Bottom.Points}) {
        if (line->empty()) continue;
        MLine moved;
        moved.reserve(line->size() + bends.size());
        for (std::size_t i = 0; i < line->size(); ++i) {
          const MyPoint& a = (*line)[i];
          moved.push_back(a);
          if (i + 1 == line->size()) break;
          const MyPoint& b = (*line)[i + 1];
          const auto between = [&](std::size_t k) {
            MyPoint p;
            p.X = xs[k];
            p.Y = a.Y + (b.Y - a.Y) * (xs[k] - a.X) / (b.X - a.X);
            p.BoreholeIndex = ks[k].borehole;
            return p;
          };
          if (a.X < b.X) {
            for (const std::size_t k : bends)
              if (a.X < xs[k] && xs[k] < b.X) moved.push_back(between(k));
          } else if (b.X < a.X) {
            for (auto k = bends.rbegin(); k != bends.rend(); ++k)
              if (b.X < xs[*k] && xs[*k] < a.X) moved.push_back(between(*k));
          }
        }
        for (MyPoint& p : moved) p.Y += rise(p.X);
        *line = std::move(moved);
      }
}

bool TLayerJoiner::CarryOnBeneath(int i, char toward) {
  if (i < 0 || i + 1 >= int(Boreholes.size())) return false;
  Borehole& left = Boreholes[std::size_t(i)];
  Borehole& right = Boreholes[std::size_t(i) + 1];
  // The layers below the last link on either side, ground surfaces apart.
  int lastLeft = -1;
  int lastRight = -1;
  for (int a = 0; a < int(left.Layers.size()); ++a) {
    const int k = left.Layers[std::size_t(a)].Link.Index;
    if (k < 0) continue;
    lastLeft = a;
    lastRight = std::max(lastRight, k);
  }
  // A layer that holds two of the other's (the one between them missing
  // there) holds the lower one too.
  if (lastRight >= 0) {
    const auto [upper, lower] = right.Layers[std::size_t(lastRight)].HoldsLeft;
    if (upper == lastLeft || lower == lastLeft) lastLeft = std::max(lastLeft, lower);
  }
  if (lastLeft >= 0) {
    const auto [upper, lower] = left.Layers[std::size_t(lastLeft)].HoldsRight;
    if (upper == lastRight || lower == lastRight) lastRight = std::max(lastRight, lower);
  }
  const auto below = [](const Borehole& b, int last) {
    std::vector<std::size_t> r;
    for (std::size_t j = std::size_t(last + 1); j < b.Layers.size(); ++j)
      if (!IsGroundSurface(b.Layers[j])) r.push_back(j);
    return r;
  };
  const std::vector<std::size_t> belowLeft = below(left, lastLeft);
  const std::vector<std::size_t> belowRight = below(right, lastRight);
  const bool rightward = toward == 1;
  const std::vector<std::size_t>& carried = rightward ? belowLeft : belowRight;
  const std::vector<std::size_t>& own = rightward ? belowRight : belowLeft;
  const Borehole& from = rightward ? left : right;
  Borehole& to = rightward ? right : left;
  if (carried.empty() || to.Layers.empty()) return false;
  // Where both have layers of their own below the last link, the borehole
  // that ends higher did not reach the other's: its own lie above them.
  const auto logged = [](const Borehole& b) {
    float bottom = 0.0f;
    for (const BHData& l : b.Layers)
      if (!l.Beneath) bottom = l.Bottom;
    return b.Elevation - bottom;
  };
  if (!own.empty() && !(logged(to) > logged(from))) return false;
  // Only what the logs put below the layer the borehole ended in runs on
  // beneath it: where that layer is linked to the other borehole, that
  // borehole's log says so (unless the layers there were carried into it
  // too); else another log must, or the layer pinches out.
  std::size_t endedIn = to.Layers.size();
  for (std::size_t j = to.Layers.size(); j-- > 0;)
    if (!IsGroundSurface(to.Layers[j])) {
      endedIn = j;
      break;
    }
  if (endedIn == to.Layers.size()) return false;
  const BHData& last = to.Layers[endedIn];
  // With nothing of its own below the last link, `to` ended in the layer
  // linked to this one of `from`.
  const int partner = own.empty() ? (rightward ? lastLeft : lastRight) : -1;
  const auto putBelow = [&](std::size_t j) {
    const BHData& layer = from.Layers[j];
    if (partner >= 0 && !layer.Beneath && !from.Layers[std::size_t(partner)].Beneath) return true;
    return LogsPutAbove(last, layer);
  };
  std::size_t firstCarried = 0;
  while (firstCarried < carried.size() && !putBelow(carried[firstCarried])) ++firstCarried;
  if (firstCarried == carried.size()) return false;

  const float base = to.Elevation - to.Layers.back().Bottom;
  const float first = from.Elevation - from.Layers[carried[firstCarried]].Top;
  const float lower = std::min(0.0f, base - first);
  for (std::size_t c = firstCarried; c < carried.size(); ++c) {
    const std::size_t j = carried[c];
    const BHData& source = from.Layers[j];
    BHData layer;
    layer.Name = source.Name;
    layer.Pattern = source.Pattern;
    layer.Library = source.Library;
    layer.BGColor = source.BGColor;
    layer.FGColor = source.FGColor;
    layer.Top = to.Elevation - (from.Elevation - source.Top + lower);
    layer.Bottom = to.Elevation - (from.Elevation - source.Bottom + lower);
    layer.Thickness = layer.Bottom - layer.Top;
    layer.Beneath = true;
    if (to.Layers.back().Bottom < layer.Top) {
      to.Layers.back().Bottom = layer.Top;
      to.Layers.back().Thickness = to.Layers.back().Bottom - to.Layers.back().Top;
    }
    to.Layers.push_back(std::move(layer));
  }
  return true;
}
