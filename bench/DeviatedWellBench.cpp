// Time to paint the well column of a borehole drawn along its leaning trace
// with one pattern-filled bottom seal (and casings of every style), as one
// repaint does, for components as wide as the well and far wider (a diameter
// in metres against the well's in millimetres): the seal's turned pattern is
// made only for the pixels it shows in the column, and huge casings fill only
// what the page shows.
#include "BenchApplication.h"
#include "Canvas.h"
#include "HoleRecords.h"
#include "RunBenchmarks.h"
#include "TemplateRecords.h"
#include "drawing/DeviatedGeometry.h"
#include "drawing/DeviatedRotateRect.h"
#include "drawing/DeviatedWell.h"
#include "drawing/FenceView.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QImage>
#include <QRegion>
#include <QTemporaryDir>

namespace {

// A station of the trace with its strips 40 pixels wide.
DevBHPoint Station(int x, int y) {
  DevBHPoint p;
  p.Centre = QPoint(x, y);
  SetDevBHPointOffsets(p, 40, 40, 40, 1);
  return p;
}

// args: the seal's diameter as a multiple of the well's; with casing set,
// a casing of each of the 24 styles over the seal, as wide.
void PaintWell(benchmark::State& state, bool casing) {
  QTemporaryDir folder;
  QImage pattern(8, 8, QImage::Format_RGB32);
  pattern.fill(Qt::white);
  for (int i = 0; i < 8; ++i) pattern.setPixel(i, i, qRgb(0, 0, 0));
  pattern.save(QDir(folder.path()).filePath(QStringLiteral("SEAL7.bmp")), "BMP");

  TFenceView view;
  view.BitmapFolder = folder.path();
  view.Doc.Template.Fence.FenceRect = TRect{100, 50, 1100, 650};
  hole h;
  h.Depth = 40.0;
  SLogWell3 well;
  well.WellNumber = QStringLiteral("MW-1");
  well.WellDiameter = 0.05;
  SWell3Components seal;
  seal.Component = QStringLiteral("Bottom Seal");
  seal.StartDepth = 10.0;
  seal.EndDepth = 20.0;
  seal.OuterDiameter = well.WellDiameter * double(state.range(0));
  seal.Symbol = 7;
  seal.Library = QStringLiteral("SEAL");
  seal.FGColor = 0x0000FF;
  seal.BGColor = 0xFFFFFF;
  seal.FillSize = 1;
  well.Components.push_back(seal);
  for (int style = 1; casing && style <= 24; ++style) {
    SWell3Components c = seal;
    c.Component = QStringLiteral("Casing/Screen");
    c.InnerDiameter = seal.OuterDiameter * 0.8;
    c.Symbol = style;
    c.StartDepth = 1.0 + style;
    c.EndDepth = 2.0 + style;
    well.Components.push_back(c);
  }
  h.LogWells.push_back(well);
  const TDevTrace trace{Station(120, 200), Station(170, 600)};
  const TRect column{100, 200, 140, 600};

  QImage page(1200, 700, QImage::Format_RGB32);
  TurnedPatternWork() = TTurnedPatternWork{};
  for (auto _ : state) {
    page.fill(Qt::white);
    plat::Canvas canvas(&page);
    PaintDeviatedWell(view, canvas, h, trace, 1, column, QRegion(), false);
    benchmark::DoNotOptimize(page.constBits());
  }
  const TTurnedPatternWork work = TurnedPatternWork();
  const double paints = double(state.iterations());
  state.counters["pieces"] = double(work.Pieces) / paints;
  state.counters["pixels_walked"] = double(work.PixelsWalked) / paints;
  state.counters["largest_work"] = double(work.LargestWork);
}
void BM_DeviatedWellSeal(benchmark::State& state) { PaintWell(state, false); }
void BM_DeviatedWellCasings(benchmark::State& state) { PaintWell(state, true); }
BENCHMARK(BM_DeviatedWellSeal)->ArgName("ratio")->Arg(1)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeviatedWellCasings)->ArgName("ratio")->Arg(1)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
  const BenchApplication app(argv);
  return RunBenchmarks(argc, argv);
}
