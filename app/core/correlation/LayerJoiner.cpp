// The layer joiner's hand-over and its run: weights, loading, matching and
// the main pass that builds and finishes the strata.
#include "correlation/LayerJoiner.h"

#include "model/SectionTableHelpers.h"

#include <algorithm>

namespace {

const QString kGroundSurface = QStringLiteral("Ground Surface");

} // namespace

void TLayerJoiner::SetBoreholes(std::vector<hole> boreholes) { Holes = std::move(boreholes); }

void TLayerJoiner::SetKnownStrata(std::vector<StrataStruct> strata) { ProjectStrata = std::move(strata); }

void TLayerJoiner::CopyStrataTo(std::vector<StrataStruct>& strata) const {
  strata.resize(NewStrata.size());
  for (std::size_t i = 0; i < NewStrata.size(); ++i) strata[i] = NewStrata[i];
}

void TLayerJoiner::GenerateStrata() {
  NewStrata.clear();
  usedNames_ = {};
  if (ProjectStrata.empty()) NameListMode = false;
  if (NameListMode) {
    NameWeight = 100.0f;
    ThicknessWeight = 0.0f;
    ColorWeight = 0.0f;
    PatternWeight = 0.0f;
  } else {
    NameWeight = 30.0f;
    ThicknessWeight = 20.0f;
    ColorWeight = 25.0f;
    PatternWeight = 25.0f;
  }
  LoadJoinerBoreholes();
  if (!depthOverlaps_.isEmpty())
    sectiontables::ShowWarning(QStringLiteral("The depths of these layers overlap in their boreholes' logs; each "
                                              "layer is drawn down to the top of the layer below it:\n") +
                               depthOverlaps_.join(QLatin1Char('\n')));
  // Boreholes without a log are passed by; whatever happens, the list is
  // whole again afterwards.
  SetUnloggedAside();
  struct Restore {
    TLayerJoiner& joiner;
    ~Restore() { joiner.RestoreUnlogged(); }
  } restore{*this};
  ReadLogOrder();
  OrderMissingLayers();
  MatchAllBoreholes();
  CreateLayers();
}

void TLayerJoiner::CreateLayers() {
  try {
    // Link the layers from borehole to borehole; an unclaimed layer starts a
    // stratum. Claims on borehole i + 1 are settled before it is visited.
    const int count = int(Boreholes.size());
    std::size_t layers = 1;
    for (const Borehole& b : Boreholes) layers += b.Layers.size();
    NewStrata.reserve(NewStrata.size() + layers);  // at most one stratum per layer, and the ground
    // A layer without a partner in a neighbour pinches out there, at the
    // place its gap leaves it (see PinchOutsOf).
    const auto pinch = [this](int borehole, float y) {
      MyPoint p;
      p.X = double(Boreholes[std::size_t(borehole)].X);
      p.Y = double(y);
      p.BoreholeIndex = borehole;
      p.LayerIndex = -1;
      return p;
    };
    for (int i = 0; i < count; ++i) {
      const PinchOuts pinchOuts = PinchOutsOf(i);
      for (int j = 0; j < int(Boreholes[std::size_t(i)].Layers.size()); ++j) {
        const BHData& layer = Boreholes[std::size_t(i)].Layers[std::size_t(j)];
        if (IsGroundSurface(layer)) continue;
        int s = layer.Stratum;
        if (s == -1) {
          // The only borehole's layers reach both edges, as those of the
          // outer boreholes of any section reach theirs.
          const int kind = count == 1 ? 3 : (i == 0 ? 0 : (i == count - 1 ? 1 : 2));
          const std::size_t before = NewStrata.size();
          AddStrata(kind, Boreholes[std::size_t(i)], i, j);
          if (NewStrata.size() == before) continue;
          s = int(NewStrata.size()) - 1;
          TFullBoundary* segment = FirstSegment(s);
          const std::optional<float> left = pinchOuts.ToLeft[std::size_t(j)];
          if (segment && i > 0 && left) {
            segment->Top.Points.insert(segment->Top.Points.begin(), pinch(i - 1, *left));
            segment->Bottom.Points.insert(segment->Bottom.Points.begin(), pinch(i - 1, *left));
          }
        }
        if (i == count - 1) {
          if (layer.Stratum != -1) ConnectToRightEdge(i, j, s);
          continue;
        }
        TFullBoundary* segment = FirstSegment(s);
        const std::size_t points = segment ? segment->Top.Points.size() : 0;
        AddNextPoint(i, j, s);
        segment = FirstSegment(s);
        const std::optional<float> right = pinchOuts.ToRight[std::size_t(j)];
        if (segment && segment->Top.Points.size() == points && right) {
          segment->Top.Points.push_back(pinch(i + 1, *right));
          segment->Bottom.Points.push_back(pinch(i + 1, *right));
        }
      }
    }

    // The finishing passes look points up on the other strata's lines.
    pointIndex_.emplace();
    for (int s = 0; s < int(NewStrata.size()); ++s) IndexStratum(s);

    // Strata that reach one edge are continued toward the other; those that
    // reach neither become lenses.
    for (int s = int(NewStrata.size()) - 1; s >= 0; --s) {
      TFullBoundary* segment = FirstSegment(s);
      if (!segment) continue;
      const MLine& top = segment->Top.Points;
      const bool left = !top.empty() && top.front().X == double(WorldLeft);
      const bool right = !top.empty() && top.back().X == double(WorldRight);
      StrataStruct& stratum = NewStrata[std::size_t(s)];
      if (left && right) continue;
      if (!left && !right) {
        stratum.StrataType = StrataStruct::Lense;
        ConvertLayerToLense(stratum.StrataName, segment);
      } else if (left) {
        EditLayer(stratum.StrataName, 1, segment);
      } else {
        EditLayer(stratum.StrataName, 0, segment);
      }
      IndexStratum(s);
    }

    // Slopes at the edges, and lines that cross at their ends.
    for (int s = int(NewStrata.size()) - 1; s >= 0; --s) {
      TFullBoundary* segment = FirstSegment(s);
      if (!segment) continue;
      AddSlopeToBoundaryEdges(segment->Top);
      AddSlopeToBoundaryEdges(segment->Bottom);
      AdjustTopandBottomForIntersections(segment->Top.Points, segment->Bottom.Points);
      IndexStratum(s);
    }
    for (int s = 0; s < int(NewStrata.size()); ++s) {
      TFullBoundary* segment = FirstSegment(s);
      if (!segment) continue;
      AdjustTopBoundaryEdges(NewStrata[std::size_t(s)].StrataName, &segment->Top.Points);
      IndexStratum(s);
    }
    pointIndex_.reset();
    KeepEdgesInOrder();
    for (int s = 0; s < int(NewStrata.size()); ++s) {
      TFullBoundary* segment = FirstSegment(s);
      if (!segment) continue;
      MLine none;
      // A lens's outline runs back on itself: it is no top line to end on.
      TFullBoundary* next = FirstSegment(s + 1);
      if (next && NewStrata[std::size_t(s) + 1].StrataType == StrataStruct::Lense) next = nullptr;
      AdjustStrataForIntersections(s, segment->Top.Points, segment->Bottom.Points, next ? next->Top.Points : none);
    }

    PassByUnloggedBoreholes();
    CreateGroundSurface();
    KeepBelowGround();
  } catch (const std::exception& e) {
    pointIndex_.reset();
    ReportFailure(QStringLiteral("Error in CreateLayers() method. "), e);
  }
}

QString TLayerJoiner::UniqueStrataName(const QString& name) const {
  // The names in use, case-folded; brought up to date with NewStrata, which
  // only grows during a run. As names are only ever added, the number that
  // makes a name unique never falls below the one found before.
  UsedNames& used = usedNames_;
  if (used.count > NewStrata.size()) used = {};
  if (used.names.isEmpty()) used.names.insert(kGroundSurface.toCaseFolded());
  for (; used.count < NewStrata.size(); ++used.count)
    used.names.insert(NewStrata[used.count].StrataName.toCaseFolded());
  const QString folded = name.toCaseFolded();
  if (!used.names.contains(folded)) return name;
  for (int n = std::max(2, used.next.value(folded, 2));; ++n) {
    const QString candidate = name + QLatin1Char(' ') + QString::number(n);
    if (!used.names.contains(candidate.toCaseFolded())) {
      used.next.insert(folded, n + 1);
      return candidate;
    }
  }
}

std::size_t TLayerJoiner::PointKeyHash::operator()(const PointKey& k) const {
  const std::size_t hx = std::hash<double>()(k.x);
  return hx ^ (std::hash<double>()(k.y) + 0x9e3779b97f4a7c15ull + (hx << 6) + (hx >> 2));
}

namespace {

// 0.0 for -0.0, which compares equal to it.
double Key(double v) { return v == 0.0 ? 0.0 : v; }

} // namespace

void TLayerJoiner::IndexStratum(int s) {
  if (!pointIndex_) return;
  const TFullBoundary* segment = FirstSegment(s);
  if (!segment) return;
  for (const MLine* line : {&segment->Top.Points, &segment->Bottom.Points})
    for (const MyPoint& p : *line) {
      std::vector<int>& strata = (*pointIndex_)[PointKey{Key(p.X), Key(p.Y)}];
      if (strata.empty() || strata.back() != s) strata.push_back(s);
    }
}

std::vector<int> TLayerJoiner::StrataToSearch(const MyPoint& p) const {
  std::vector<int> strata;
  if (!pointIndex_) {
    strata.resize(NewStrata.size());
    for (std::size_t s = 0; s < strata.size(); ++s) strata[s] = int(s);
    return strata;
  }
  const auto it = pointIndex_->find(PointKey{Key(p.X), Key(p.Y)});
  if (it == pointIndex_->end()) return strata;
  strata = it->second;
  std::sort(strata.begin(), strata.end());
  strata.erase(std::unique(strata.begin(), strata.end()), strata.end());
  return strata;
}

TFullBoundary* TLayerJoiner::FirstSegment(int s) {
  if (s < 0 || s >= int(NewStrata.size())) return nullptr;
  std::vector<TFullBoundary>& segments = NewStrata[std::size_t(s)].Segments;
  return segments.empty() ? nullptr : &segments.front();
}

const TFullBoundary* TLayerJoiner::FirstSegment(int s) const {
  return const_cast<TLayerJoiner*>(this)->FirstSegment(s);
}

void TLayerJoiner::ReportFailure(const QString& prefix, const std::exception& e) {
  sectiontables::ShowError(sectiontables::ErrorText(prefix, e));
}

QString TLayerJoiner::TrimName(const QString& name) {
  const auto outer = [](QChar c) { return c.unicode() <= 0x20 || c.isSpace(); };
  qsizetype first = 0;
  qsizetype last = name.size();
  while (first < last && outer(name[first])) ++first;
  while (last > first && outer(name[last - 1])) --last;
  return name.mid(first, last - first);
}

bool TLayerJoiner::IsGroundSurface(const BHData& layer) { return layer.Name.trimmed() == kGroundSurface; }

MyPoint TLayerJoiner::NoPointMarker() {
  MyPoint p;
  p.X = kNoValue;
  p.Y = kNoValue;
  return p;
}
