#pragma once
// The entries behind the two lists of the legend dialogs: a stratum offered
// for the legend (TAvailable) and a stratum in the legend (TIncluded).
#include <QString>

struct TIncluded;

// One entry of an "Available Strata" list.
struct TAvailable {
  QString StrataName;
  bool FromProject = true;  // the name came from the project's Strata table (false: the program's)

  TAvailable() = default;
  TAvailable(const QString& name, bool fromProject) : StrataName(name), FromProject(fromProject) {}
  // Name and source of a legend entry.
  inline explicit TAvailable(const TIncluded& included);
};

// One entry of a "Strata In Legend" list.
struct TIncluded {
  QString StrataName;
  bool FromProject = true;  // the stratum's own source flag
  int LegendIndex = -1;     // position in the legend (the stratum's IndexForLegend)

  TIncluded() = default;
  TIncluded(const QString& name, bool fromProject, int legendIndex)
      : StrataName(name), FromProject(fromProject), LegendIndex(legendIndex) {}
  // Name and source of an available entry; not yet placed (LegendIndex -1).
  explicit TIncluded(const TAvailable& available)
      : StrataName(available.StrataName), FromProject(available.FromProject), LegendIndex(-1) {}
};

inline TAvailable::TAvailable(const TIncluded& included)
    : StrataName(included.StrataName), FromProject(included.FromProject) {}
