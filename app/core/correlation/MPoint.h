#pragma once
// A point of the layer joiner's boundary geometry, in world units of the
// section: X the distance along the section, Y the elevation, Z always 0.
#include "StrataRecords.h"

struct MPoint {
  double X = 0.0;
  double Y = 0.0;
  double Z = 0.0;

  // Exact comparison, coordinate by coordinate.
  bool operator!=(const MPoint& other) const { return X != other.X || Y != other.Y || Z != other.Z; }
  bool operator==(const MPoint& other) const { return !(*this != other); }
};

inline MPoint MakeMPoint(double x, double y, double z) { return MPoint{x, y, z}; }

// X and Y of a boundary point; its indices and snap data are dropped.
inline MPoint ToMPoint(const MyPoint& p) { return MPoint{p.X, p.Y, 0.0}; }
