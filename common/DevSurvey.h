#pragma once
// A borehole's deviation survey and its trace in space, as the location map
// reads them from the log database (table DeviationSurvey) and hands them to
// the section editor and the 3D view. Plain values, copied whole.
#include <cstdint>
#include <vector>

// One survey station: the columns of one DeviationSurvey row.
struct SReadingPoint {
  float Depth = 0.0f;        // measured depth along the hole
  float Inclination = 0.0f;
  float Azimuth = 0.0f;
  double X = 0.0;            // easting of the station
  double Y = 0.0;            // northing
  double Z = 0.0;            // elevation
  double TDepth = 0.0;       // depth the station stands for in the trace
  friend bool operator==(const SReadingPoint&, const SReadingPoint&) = default;
};

// The survey of one borehole, stations sorted by depth as read.
struct DevSurvey {
  std::uint8_t Deviated = 0;          // 1 when there is at least one reading
  std::vector<SReadingPoint> Readings;
  friend bool operator==(const DevSurvey&, const DevSurvey&) = default;
};

// One point of a borehole's trace in space.
struct Point_3D {
  double X = 0.0;      // easting
  double Y = 0.0;      // northing
  double Z = 0.0;      // elevation
  double Depth = 0.0;  // 0 at the collar; the station's TDepth in a deviated hole
  friend bool operator==(const Point_3D&, const Point_3D&) = default;
};
