// The layer joiner's hand-over and its run: weights, loading, matching and
// the main pass that builds and finishes the strata.
#include "correlation/LayerJoiner.h"

#include "model/SectionTableHelpers.h"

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
  MatchAllBoreholes();
  CreateLayers();
}

void TLayerJoiner::CreateLayers() {
  try {
    // Link the layers from borehole to borehole; an unclaimed layer starts a
    // stratum. Claims on borehole i + 1 are settled before it is visited.
    const int count = int(Boreholes.size());
    for (int i = 0; i < count; ++i) {
      for (int j = 0; j < int(Boreholes[std::size_t(i)].Layers.size()); ++j) {
        const BHData& layer = Boreholes[std::size_t(i)].Layers[std::size_t(j)];
        if (layer.Name.trimmed() == kGroundSurface) continue;
        if (layer.Stratum != -1) {
          if (i != count - 1)
            AddNextPoint(i, j, layer.Stratum);
          else
            ConnectToRightEdge(i, j, layer.Stratum);
        } else {
          const int kind = i == 0 ? 0 : (i == count - 1 ? 1 : 2);
          AddStrata(kind, Boreholes[std::size_t(i)], i, j);
          if (!NewStrata.empty()) AddNextPoint(i, j, int(NewStrata.size()) - 1);
        }
      }
    }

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
    }

    // Slopes at the edges, and lines that cross at their ends.
    for (int s = int(NewStrata.size()) - 1; s >= 0; --s) {
      TFullBoundary* segment = FirstSegment(s);
      if (!segment) continue;
      AddSlopeToBoundaryEdges(segment->Top);
      AddSlopeToBoundaryEdges(segment->Bottom);
      AdjustTopandBottomForIntersections(segment->Top.Points, segment->Bottom.Points);
    }
    for (int s = 0; s < int(NewStrata.size()); ++s) {
      TFullBoundary* segment = FirstSegment(s);
      if (!segment) continue;
      AdjustTopBoundaryEdges(NewStrata[std::size_t(s)].StrataName, &segment->Top.Points);
    }
    for (int s = 0; s < int(NewStrata.size()); ++s) {
      TFullBoundary* segment = FirstSegment(s);
      if (!segment) continue;
      MLine none;
      TFullBoundary* next = FirstSegment(s + 1);
      AdjustStrataForIntersections(s, segment->Top.Points, segment->Bottom.Points, next ? next->Top.Points : none);
    }

    CreateGroundSurface();
  } catch (const std::exception& e) {
    ReportFailure(QStringLiteral("Error in CreateLayers() method. "), e);
  }
}

QString TLayerJoiner::UniqueStrataName(const QString& name) const {
  const auto taken = [this](const QString& candidate) {
    if (SameStrataName(candidate, kGroundSurface)) return true;
    for (const StrataStruct& s : NewStrata)
      if (SameStrataName(s.StrataName, candidate)) return true;
    return false;
  };
  if (!taken(name)) return name;
  for (int n = 2;; ++n) {
    const QString candidate = name + QLatin1Char(' ') + QString::number(n);
    if (!taken(candidate)) return candidate;
  }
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

MyPoint TLayerJoiner::NoPointMarker() {
  MyPoint p;
  p.X = kNoValue;
  p.Y = kNoValue;
  return p;
}
