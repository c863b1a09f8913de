// Time to turn every stratum of a section into its closed pixel polygons, as
// one repaint does: borrowed lines refreshed, then each segment converted.
#include "Dialogs.h"
#include "ScopedAnswerers.h"
#include "SectionRecords.h"
#include "TemplateRecords.h"
#include "strata/StrataGeometry.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

constexpr int StrataCount = 40;
constexpr int SegmentsPerStratum = 3;

QString Name(int k) { return QStringLiteral("Stratum %1").arg(k); }

// A section of `boreholes` boreholes 10 m apart on a 1000 x 600 pixel area.
// Stratum k has three segments side by side; each segment's top line has a
// point at every borehole of its third of the section and its bottom line
// borrows the top line of stratum k+1 (the deepest has its own). Where two
// segments meet, the top line's ends lie on the line below; every fifth
// stratum also follows the line below for a stretch inside the segment.
struct BenchSection {
  DataOptions options;
  STemplate templ;
  std::vector<StrataStruct> strata;
  std::vector<MyPoint> path;
  std::vector<strata::TBoreholeSite> sites;
  strata::TStrataGeometry geo{options, templ, strata, path, sites};

  explicit BenchSection(int boreholes) {
    const double length = 10.0 * (boreholes + 1);
    templ.Fence.FenceRect = TRect{100, 50, 1100, 650};
    options.MMXmin = 0.0;
    options.MMXmax = length;
    options.TopElevation = 200.0;
    options.BottomElevation = 0.0;
    geo.UnitsPerPixelX = length / 1000.0;
    geo.UnitsPerPixelY = 200.0 / 600.0;
    geo.CurveFitDegree = 3;
    geo.AskFillDirection = [] { return 2; };
    for (int b = 0; b < boreholes; ++b)
      sites.push_back({10.0 * (b + 1), 190.0, 180.0});

    const auto elevation = [&](int k, double x) {
      return 190.0 - 4.5 * k - 3.0 * std::sin(x / 37.0 + k) - 0.01 * x;
    };
    strata.resize(StrataCount);
    for (int k = 0; k < StrataCount; ++k) {
      StrataStruct& s = strata[std::size_t(k)];
      s.StrataName = Name(k);
      s.StrataType = StrataStruct::Layer;
      s.Segments.resize(SegmentsPerStratum);
      for (int g = 0; g < SegmentsPerStratum; ++g) {
        const int from = g * boreholes / SegmentsPerStratum;
        const int to = (g + 1) * boreholes / SegmentsPerStratum;
        const double x0 = g == 0 ? 0.0 : 10.0 * from + 5.0;
        const double x1 = g == SegmentsPerStratum - 1 ? length : 10.0 * to + 5.0;
        std::vector<MyPoint> top;
        const auto add = [&](double x, bool snapBelow) {
          MyPoint p;
          p.X = x;
          p.Y = elevation(k, x);
          if (snapBelow && k + 1 < StrataCount) {
            p.Y = elevation(k + 1, x);
            p.Snapped = true;
            p.Snap = TSnap{Name(k + 1), g, BoundaryType::Top};
          }
          top.push_back(p);
        };
        add(x0, g != 0);
        for (int b = from; b < to; ++b) {
          const bool inner = k % 5 == 0 && b > from && b < from + 3;
          add(10.0 * (b + 1), inner);
        }
        add(x1, g != SegmentsPerStratum - 1);
        TFullBoundary& segment = s.Segments[std::size_t(g)];
        segment.Top.Points = std::move(top);
        if (k + 1 < StrataCount) {
          segment.Bottom.UseThis = Name(k + 1);
          segment.Bottom.UseThisIndex = g;
        } else {
          for (double x = x0; x <= x1; x += 10.0) {
            MyPoint p;
            p.X = x;
            p.Y = 5.0;
            segment.Bottom.Points.push_back(p);
          }
        }
      }
    }
  }

  std::size_t ConvertAll() {
    std::size_t points = 0;
    strata::PixelLine top, bottom;
    for (int s = 0; s < int(strata.size()); ++s) {
      for (int g = 0; g < int(strata[std::size_t(s)].Segments.size()); ++g) {
        geo.RefreshBorrowedLines(s, g);
        points += geo.ConvertLayer(strata[std::size_t(s)], g, top, bottom).size();
      }
    }
    return points;
  }
};

void BM_ConvertAllStrata(benchmark::State& state) {
  // Nothing here should ask or report anything; never wait for a person.
  plat::ScopedAnswerers answer([](const plat::MessageRequest&) { return plat::IDOK; });
  BenchSection section(int(state.range(0)));
  std::size_t points = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(points = section.ConvertAll());
  state.counters["polygon_points"] = double(points);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ConvertAllStrata)
    ->Arg(10)->Arg(30)->Arg(60)->Arg(100)->Arg(150)->Arg(200)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace

BENCHMARK_MAIN();
