#pragma once
// One crossing of an open section's path by another section's path, with the
// crossing section's strata at the crossing. The intersecting sections find
// them for the open section; the layer joiner of a new section takes them as
// extra boreholes. Plain value: copying copies both strata lists.
#include "StrataRecords.h"

#include <QString>
#include <vector>

struct SInterSectingXSection {
  bool ShowXSection = true;       // the crossing's column is drawn
  QString IntXSection;            // name of the crossing section
  float TopElevation = 0.0f;      // highest elevation of the open section's strata lines at the crossing
  float BottomElevation = 0.0f;   // lowest elevation of those lines at the crossing
  float X = 0.0f;                 // map coordinates of the crossing point
  float Y = 0.0f;
  float Z = 0.0f;
  float XCoord = 0.0f;            // distance along the open section's path to the crossing
  float IntXCoord = 0.0f;         // distance along the crossing section's own path
  std::vector<StrataStruct> Strata;           // the crossing section's strata but its alteration zones
  std::vector<StrataStruct> AlterationZones;  // its alteration zones
};
