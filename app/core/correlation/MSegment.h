#pragma once
// A straight piece of boundary line from p1 to p2 (see MPoint).
#include "correlation/MPoint.h"

struct MSegment {
  MPoint p1;
  MPoint p2;

  void Set(const MPoint& a, const MPoint& b) {
    p1 = a;
    p2 = b;
  }
  // Different when either end differs; (a, b) and (b, a) differ unless a == b.
  bool operator!=(const MSegment& other) const { return p1 != other.p1 || p2 != other.p2; }
};

inline MSegment MakeMSegment(const MyPoint& a, const MyPoint& b) {
  MSegment s;
  s.Set(ToMPoint(a), ToMPoint(b));
  return s;
}
