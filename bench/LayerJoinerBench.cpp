// Time to generate the strata of a new section from its boreholes' logs, as
// the user waits for the section to open: 10 to 200 boreholes of the same
// 40 layers (eight lithologies repeated). The layers thicken and thin from
// borehole to borehole, and every seventh borehole lacks one layer, which
// pinches out there. The counters show the strata made and how many of them
// run through every borehole: every layer should.
#include "Dialogs.h"
#include "ScopedAnswerers.h"
#include "correlation/LayerJoiner.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr int LayerCount = 40;

const char* const kNames[] = {"Fill", "Clay", "Silty Clay", "Peat", "Silty Sand", "Sand", "Gravel", "Sandy Gravel"};
const TColor kColours[] = {0x80C0C0, 0x4080A0, 0x5070A0, 0x203040, 0x60E0F0, 0x00E0FF, 0x96DCFF, 0xAAE6FF};

std::vector<hole> Boreholes(int count) {
  std::vector<hole> holes;
  for (int b = 0; b < count; ++b) {
    hole h;
    h.BoreholeNumber = QStringLiteral("BH-%1").arg(b + 1);
    h.HorzCoor = 25.0 * (b + 1);
    h.Elevation = 100.0 + 3.0 * std::sin(b / 9.0);
    double depth = 0.0;
    for (int k = 0; k < LayerCount; ++k) {
      if (b % 7 == 6 && k == (b / 7) % LayerCount) continue;  // a layer missing here
      const double thickness = 1.0 + 0.8 * std::sin(0.7 * k) + 0.3 * std::sin(b / 5.0 + k);
      SLogLayer layer;
      layer.Name = QString::fromLatin1(kNames[k % 8]);
      layer.TopDepth = depth;
      layer.BottomDepth = depth + std::max(0.2, thickness);
      layer.StratumCode = 1 + k % 8;
      layer.StratumLibrary = QStringLiteral("USCS");
      layer.StratumBGColor = kColours[k % 8];
      depth = layer.BottomDepth;
      h.LogLayers.push_back(layer);
    }
    h.Depth = depth;
    holes.push_back(std::move(h));
  }
  return holes;
}

// The generated layers whose lines pass every borehole.
int RunningThrough(const TLayerJoiner& joiner) {
  int through = 0;
  for (const StrataStruct& s : joiner.NewStrata) {
    if (s.StrataType != StrataStruct::Layer || s.Segments.empty()) continue;
    std::vector<bool> passed(joiner.Boreholes.size(), false);
    for (const MyPoint& p : s.Segments.front().Top.Points)
      if (p.BoreholeIndex >= 0 && p.BoreholeIndex < int(passed.size())) passed[std::size_t(p.BoreholeIndex)] = true;
    if (std::all_of(passed.begin(), passed.end(), [](bool b) { return b; })) ++through;
  }
  return through;
}

void Generate(TLayerJoiner& joiner, const std::vector<hole>& holes, int count) {
  joiner.SetBoreholes(holes);
  joiner.SectionLength = float(25.0 * (count + 1));
  joiner.WorldLeft = 0.0f;
  joiner.WorldRight = joiner.SectionLength;
  joiner.WorldTop = 110.0f;
  joiner.WorldBottom = 20.0f;
  joiner.GenerateStrata();
}

void BM_GenerateStrata(benchmark::State& state) {
  // Nothing here should ask or report anything; never wait for a person.
  plat::ScopedAnswerers answer([](const plat::MessageRequest&) { return plat::IDOK; });
  const int count = int(state.range(0));
  const std::vector<hole> holes = Boreholes(count);
  for (auto _ : state) {
    TLayerJoiner joiner;
    Generate(joiner, holes, count);
    benchmark::DoNotOptimize(joiner.NewStrata.size());
  }
  // What the section shows, from one more run.
  TLayerJoiner joiner;
  Generate(joiner, holes, count);
  const int through = RunningThrough(joiner);
  state.counters["strata"] = double(joiner.NewStrata.size());
  state.counters["through"] = double(through);
  if (through != LayerCount || joiner.NewStrata.size() != std::size_t(LayerCount) + 1)
    state.SkipWithError("not every layer runs through every borehole as one stratum");
  state.SetComplexityN(count);
}
BENCHMARK(BM_GenerateStrata)
    ->Arg(10)->Arg(60)->Arg(200)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace

BENCHMARK_MAIN();
