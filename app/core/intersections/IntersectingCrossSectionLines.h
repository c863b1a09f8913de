#pragma once
// The boundary lines of one crossing section as the intersecting-sections
// run holds them: read once, completed once (snapped and borrowed lines),
// and indexed once for cutting, however often the section crosses the open
// one. The crossings carry the same strata without these lines.
#include "intersections/IntersectingCrossSectionClass.h"
#include "intersections/LineCutIndex.h"

#include <array>
#include <vector>

struct TIntersectingCrossSectionClass::TSectionLines {
  // The strata with their lines completed.
  TAlterandStrata Lines;
  // The same strata as each crossing carries them: every boundary line
  // without its points.
  TAlterandStrata Records;
  // Per stratum, per segment: the index of its top line and of its bottom
  // line ([0] top, [1] bottom).
  using TStratumCuts = std::vector<std::array<TLineCutIndex, 2>>;
  std::vector<TStratumCuts> StrataCuts;
  std::vector<TStratumCuts> ZoneCuts;

  // The indexes of every segment's top and bottom line of `list`.
  static std::vector<TStratumCuts> Index(const TStrataList& list);

  // Takes the completed strata and makes the records and the indexes.
  explicit TSectionLines(TAlterandStrata completed);
};
