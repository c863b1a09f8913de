#include "strata/BSpline.h"

#include "strata/Numbers.h"

#include <algorithm>
#include <vector>

namespace strata {

void BSplineKnots(int* u, int n, int t) {
  for (int j = 0; j <= n + t; ++j) {
    if (j < t)
      u[j] = 0;
    else if (j <= n)
      u[j] = j - t + 1;
    else
      u[j] = n - t + 2;
  }
}

double BSplineBlend(int k, int t, const int* u, double v) {
  if (t < 1)
    t = 1;
  if (t == 1)
    return (u[k] <= v && v < u[k + 1]) ? 1.0 : 0.0;
  const int ka = u[k], kb = u[k + t - 1], kc = u[k + 1], kd = u[k + t];
  if (kb == ka && kd == kc)
    return 0.0;
  if (kb == ka)
    return (kd - v) / double(kd - kc) * BSplineBlend(k + 1, t - 1, u, v);
  if (kd == kc)
    return (v - ka) / double(kb - ka) * BSplineBlend(k, t - 1, u, v);
  return (v - ka) / double(kb - ka) * BSplineBlend(k, t - 1, u, v) +
         (kd - v) / double(kd - kc) * BSplineBlend(k + 1, t - 1, u, v);
}

QPoint BSplinePoint(const int* u, int n, int t, double v, const PixelLine& control) {
  double x = 0.0, y = 0.0;
  for (int k = 0; k <= n; ++k) {
    const double b = BSplineBlend(k, t, u, v);
    x += control[k].x() * b;
    y += control[k].y() * b;
  }
  return QPoint(TruncToInt(x), TruncToInt(y));
}

namespace {

// The same point as BSplinePoint, computed from the triangle of blending
// values that are not zero at v instead of by recursion over every control
// point. Every non-zero value is formed by the same operations on the same
// operands as in BSplineBlend, and the sums skip only terms that are zero,
// so the truncated result is identical; the cost is t*t per point instead of
// (n+1) * 2^(t-1).
class FastEvaluator {
public:
  FastEvaluator(const int* u, int n, int t) : u_(u), n_(n), t_(t), level_(std::size_t(t) + 1), next_(std::size_t(t) + 1) {}

  QPoint Point(double v, const PixelLine& control) {
    const int last = n_ + t_;  // index of the last knot
    // Span i with u[i] <= v < u[i+1]; only N(i, 1) is 1 at the first level.
    if (!(v >= u_[0] && v < u_[last]))
      return QPoint(0, 0);
    int i = int(std::upper_bound(u_, u_ + last + 1, v) - u_) - 1;
    // At level j the values that may be non-zero are k = i-j+1 .. i.
    // level_[r] holds N(i - j + 1 + r, j).
    std::fill(level_.begin(), level_.end(), 0.0);
    level_[0] = 1.0;
    for (int j = 2; j <= t_; ++j) {
      const int first = i - j + 1;
      for (int r = 0; r < j; ++r) {
        const int k = first + r;
        // N(k, j-1) sits at r-1 of the previous level (first-1 based), N(k+1, j-1) at r.
        const double left = (r - 1 >= 0) ? level_[std::size_t(r - 1)] : 0.0;
        const double right = (r < j - 1) ? level_[std::size_t(r)] : 0.0;
        next_[std::size_t(r)] = Combine(k, j, v, left, right);
      }
      std::swap(level_, next_);
    }
    double x = 0.0, y = 0.0;
    const int first = i - t_ + 1;
    for (int r = 0; r < t_; ++r) {
      const int k = first + r;
      if (k < 0 || k > n_)
        continue;
      const double b = level_[std::size_t(r)];
      if (b == 0.0)
        continue;
      x += control[std::size_t(k)].x() * b;
      y += control[std::size_t(k)].y() * b;
    }
    return QPoint(TruncToInt(x), TruncToInt(y));
  }

private:
  double Combine(int k, int t, double v, double lower, double upper) const {
    if (k < 0)
      return 0.0;
    const int ka = u_[k], kb = u_[k + t - 1], kc = u_[k + 1], kd = u_[k + t];
    if (kb == ka && kd == kc)
      return 0.0;
    if (kb == ka)
      return (kd - v) / double(kd - kc) * upper;
    if (kd == kc)
      return (v - ka) / double(kb - ka) * lower;
    return (v - ka) / double(kb - ka) * lower + (kd - v) / double(kd - kc) * upper;
  }

  const int* u_;
  int n_, t_;
  std::vector<double> level_, next_;
};

} // namespace

void BSplineCurve(int n, int t, const PixelLine& control, QPoint* out, int res) {
  if (res <= 0 || n < 0 || control.size() < std::size_t(n) + 1)
    return;
  if (t < 1)
    t = 1;
  if (n == 0) {
    // A single control point: the whole curve lies on it.
    std::fill(out, out + res, control[0]);
    return;
  }
  std::vector<int> u(std::size_t(n + t + 1));
  BSplineKnots(u.data(), n, t);
  const double increment = res > 1 ? double(n - t + 2) / double(res - 1) : 0.0;
  FastEvaluator eval(u.data(), n, t);
  double v = 0.0;
  for (int i = 0; i < res; ++i) {
    out[i] = eval.Point(v, control);
    v += increment;
  }
  out[0] = control[0];
  out[res - 1] = control[std::size_t(n)];
}

PixelLine BSplineFit(const PixelLine& P, int order, bool force) {
  const int count = int(P.size());
  if (count == 0)
    return {};
  int t = std::clamp(order, 1, MaxCurveOrder);
  while (t >= count + 1 && t > 2)
    --t;
  if (t == 1 && !force)
    return P;
  const int res = 2 * count > 100 ? 2 * count : 100;
  PixelLine out(static_cast<std::size_t>(res));
  BSplineCurve(count - 1, t, P, out.data(), res);
  return out;
}

} // namespace strata
