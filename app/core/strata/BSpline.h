#pragma once
// Clamped uniform B-spline through a polyline of pixel points: the control
// points are the given points, the curve starts at the first and ends at the
// last one. Order 2 gives straight pieces, 3 and more smooth curves.
#include <QPoint>
#include <vector>

namespace strata {

using PixelLine = std::vector<QPoint>;

// Highest curve order accepted; higher settings are lowered to it.
inline constexpr int MaxCurveOrder = 10;

// Resamples P along the spline of the given order (lowered to fit the number
// of points). Order 1 without force returns P unchanged. At least 100 output
// points, 2 x the input count when that is more.
PixelLine BSplineFit(const PixelLine& P, int order, bool force);

// Fills out[0..res-1] with the curve of control points control[0..n], order t.
void BSplineCurve(int n, int t, const PixelLine& control, QPoint* out, int res);
// Knot vector u[0..n+t].
void BSplineKnots(int* u, int n, int t);
// Blending value of control point k at parameter v (plain Cox-de Boor recursion).
double BSplineBlend(int k, int t, const int* u, double v);
// The curve point at parameter v, summed over every control point.
QPoint BSplinePoint(const int* u, int n, int t, double v, const PixelLine& control);

} // namespace strata
