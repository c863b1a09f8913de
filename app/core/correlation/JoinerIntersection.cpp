// Where two straight pieces of boundary line meet. Products, quotients and
// the segment parameters are single precision; points are double.
#include "correlation/LayerJoiner.h"

#include <algorithm>
#include <cmath>

// Finds where two segments meet by turning them into direction vectors and taking their 2D cross
// product. A clearly non-zero product leads to one crossing, worked out from a parameter along
// each segment; a near-zero one leads to the point and overlap cases. Z is carried along, but
// cross products and InSegment look only at X and Y. Intersection returns 0 for no contact, 1 for
// one point and 2 for an overlap.
TLayerJoiner::TVector TLayerJoiner::Difference(const MPoint& a, const MPoint& b) {
  return TVector{float(a.X - b.X), float(a.Y - b.Y), float(a.Z - b.Z)};
}

TLayerJoiner::TVector TLayerJoiner::Scale(double t, const TVector& v) {
  return TVector{float(t * double(v.x)), float(t * double(v.y)), float(t * double(v.z))};
}

MPoint TLayerJoiner::Translate(const MPoint& p, const TVector& v) {
  return MPoint{p.X + double(v.x), p.Y + double(v.y), p.Z + double(v.z)};
}

float TLayerJoiner::PerpProduct(const TVector& a, const TVector& b) {
  const float first = a.x * b.y;
  const float second = a.y * b.x;
  return first - second;
}

float TLayerJoiner::DotProduct(const TVector& a, const TVector& b) {
  const float xx = a.x * b.x;
  const float yy = a.y * b.y;
  const float zz = a.z * b.z;
  return xx + yy + zz;
}

// Assumes p is already on the segment's line, so one coordinate decides: X, or Y when the segment
// is vertical. Both ends count as inside.
bool TLayerJoiner::InSegment(const MPoint& p, const MSegment& s) {
  if (s.p1.X != s.p2.X)
    return (s.p1.X <= p.X && p.X <= s.p2.X) || (s.p1.X >= p.X && p.X >= s.p2.X);
  return (s.p1.Y <= p.Y && p.Y <= s.p2.Y) || (s.p1.Y >= p.Y && p.Y >= s.p2.Y);
}

int TLayerJoiner::Intersection(MSegment s1, MSegment s2, MPoint* out) const {
  try {
    const TVector u = Difference(s1.p2, s1.p1);
    const TVector v = Difference(s2.p2, s2.p1);
    const TVector w = Difference(s1.p1, s2.p1);
    const float d = PerpProduct(u, v);

    if (double(std::fabs(d)) >= 1e-8) {
      // Not parallel: one meeting point when it lies on both segments.
      const float s = PerpProduct(v, w) / d;
      if (s < 0.0f || s > 1.0f) return 0;
      const float t = PerpProduct(u, w) / d;
      if (t < 0.0f || t > 1.0f) return 0;
      // For (0,0)-(4,4) against (0,4)-(4,0), d is -32 and s is -16 / -32 = 0.5, giving (2,2).
      if (out) *out = Translate(s1.p1, Scale(double(s), u));
      return 1;
    }

    // Parallel, or one of them is a point.
    if (PerpProduct(u, w) != 0.0f || PerpProduct(v, w) != 0.0f) return 0;
    const float du = DotProduct(u, u);
    const float dv = DotProduct(v, v);
    if (du == 0.0f && dv == 0.0f) {
      if (s1.p1 != s2.p1) return 0;
      if (out) *out = s1.p1;
      return 1;
    }
    if (du == 0.0f) {
      if (!InSegment(s1.p1, s2)) return 0;
      if (out) *out = s1.p1;
      return 1;
    }
    if (dv == 0.0f) {
      if (!InSegment(s2.p1, s1)) return 0;
      if (out) *out = s2.p1;
      return 1;
    }

    // On one line: where the ends of s1 lie along s2 (0 at its start, 1 at
    // its end).
    const TVector w2 = Difference(s1.p2, s2.p1);
    float a;
    float b;
    if (v.x != 0.0f) {
      a = w.x / v.x;
      b = w2.x / v.x;
    } else {
      a = w.y / v.y;
      b = w2.y / v.y;
    }
    // When the segments run in opposite directions the ends arrive reversed; the clipping below
    // needs a <= b.
    if (a > b) std::swap(a, b);
    if (a > 1.0f || b < 0.0f) return 0;
    a = std::max(a, 0.0f);
    b = std::min(b, 1.0f);
    // The overlap's end nearer s2.p1 is reported. With s1 from X 2 to 6 and s2 from 0 to 4,
    // 0.5..1.5 is clipped to 0.5..1, giving X 2 and result 2.
    if (out) *out = Translate(s2.p1, Scale(double(a), v));
    return a == b ? 1 : 2;
  } catch (const std::exception& e) {
    ReportFailure(QStringLiteral("Error in Intersection method. "), e);
    return 0;
  }
}

// Segments that compare equal don't count as crossing, and p is then left untouched.
bool TLayerJoiner::Crosses(const MSegment& first, const MSegment& second, MPoint* p) const {
  return first != second && Intersection(first, second, p) != 0;
}
