/*
 * Computes the strata in one pass by index from the caller's height function; a lens takes its
 * heights from the stratum before it, and strata refer to each other by name only.
 */
#include "LayeredStrata.h"

#include <QString>
#include <cmath>

namespace {

constexpr int kStrata = 40;

QString StratumName(int k) { return QStringLiteral("Unit %1").arg(k + 1, 2, 10, QLatin1Char('0')); }

} // namespace

std::vector<StrataStruct> LayeredStrata(int points, double length, double lensFrom, double lensTo,
                                        const std::function<double(int k, double x)>& top) {
  std::vector<StrataStruct> strata;
  for (int k = 0; k < kStrata; ++k) {
    StrataStruct s;
    s.StrataName = StratumName(k);
    s.Pattern = 1 + k % 18;
    const bool lens = k % 8 == 7;
    s.StrataType = lens ? StrataStruct::Lense : StrataStruct::Layer;
    TFullBoundary g;
    for (int i = 0; i < points; ++i) {
      MyPoint p;
      // Runs from 0 to 1 inclusive, so `points` must be at least 2: one point would give 0/0.
      const double t = double(i) / (points - 1);
      p.X = lens ? length * (lensFrom + (lensTo - lensFrom) * t) : length * t;
      // A lens sags up to 1.5 below the preceding top; k - 1 stays valid, the first lens being k =
      // 7.
      p.Y = lens ? top(k - 1, p.X) - 0.5 - std::sin(3.14159 * t) : top(k, p.X);
      // The formula leaves the ends 0.5 too low, so they are reset: k = 7 snaps to Unit 07.
      if (lens && (i == 0 || i == points - 1)) {
        p.Y = top(k - 1, p.X);
        p.Snapped = true;
        p.Snap.SnappedToName = StratumName(k - 1);
        p.Snap.SnappedToType = BoundaryType::Top;
      }
      g.Top.Points.push_back(p);
    }
    if (!lens) {
      if (k + 1 < kStrata) {
        g.Bottom.UseThis = StratumName((k + 2) % 8 == 0 ? k + 2 : k + 1);
      } else {
        for (int i = 0; i < points; ++i) {
          MyPoint p;
          p.X = length * i / (points - 1);
          p.Y = top(k + 1, p.X);
          g.Bottom.Points.push_back(p);
        }
      }
    }
    s.Segments.push_back(std::move(g));
    strata.push_back(std::move(s));
  }
  return strata;
}
