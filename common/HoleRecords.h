#pragma once
// The boreholes of an open cross-section (hole) and of the project's key map
// (holelocs). Plain values: copying a hole copies its survey and every log
// list it holds.
#include "DevSurvey.h"
#include "LogRecords.h"

#include <QString>
#include <cstdint>
#include <vector>

// One borehole of a section.
struct hole {
  struct DevSurvey DevSurvey;        // left empty by the loader; the drawing asks the map
  double Elevation = 0.0;            // ground elevation at the top
  double Depth = 0.0;                // total depth
  double HorzCoor = 0.0;             // distance along the section path, map units
  double Offset = 0.0;               // carried by exchange files
  double XCoord = 0.0;               // map X (X-Coord)
  double YCoord = 0.0;               // map Y (Y-Coord)
  std::int32_t ScreenX = 0;          // pixel column, set when the page is drawn
  std::int8_t WellSymbol = 0;        // character of the symbol font
  QString BoreholeNumber;            // key of its rows in the log database
  std::vector<QString> SampleTextTypes;
  std::vector<SLogLayer> LogLayers;
  std::vector<SLogSample> LogSamples;
  std::vector<SLogWell3> LogWells;
  std::vector<SLogGraph> LogGraphs;
  std::vector<SWaterContent> LogWaterContents;
  std::vector<SGeophysicData> LogGeophysics;
  std::vector<SLogText> LogTexts;
  friend bool operator==(const hole&, const hole&) = default;
};

// One borehole of the project, for the template's location-map block.
struct holelocs {
  double X = 0.0;              // map X
  double Y = 0.0;              // map Y
  std::int8_t WellSymbol = 0;  // symbol code
  QString BoreholeNumber;

  friend bool operator==(const holelocs&, const holelocs&) = default;
};

// A point in map units.
struct Point_2D {
  double x = 0.0;
  double y = 0.0;
};

// The map's entry for a borehole offered to a new section: the project id,
// an unused text, the borehole number and whether it is to be included.
struct SBorehole {
  QString ProjectID;
  QString Spare;
  QString BoreholeNumber;
  std::uint8_t Selected = 1;
};
