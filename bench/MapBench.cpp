// The location map's work on generated maps of 1 000, 10 000 and 50 000
// boreholes, through the map document (TDataMod) on a picture without a
// widget: load, draw and hit test; each beside its floor.
#include "BareSelect.h"
#include "BenchProject.h"
#include "OffscreenMapPicture.h"
#include "PairedTiming.h"

#include "DataMod.h"

#include <QImage>
#include <benchmark/benchmark.h>
#include <cmath>
#include <map>
#include <memory>

namespace {

// The map window's picture on a 1920 x 1080 screen.
constexpr int kPictureWidth = 1600;
constexpr int kPictureHeight = 900;

void MapSizes(benchmark::internal::Benchmark* b) {
  b->ArgName("boreholes")->Arg(1000)->Arg(10000)->Arg(50000)->UseManualTime();
}

// The document pointed at the project as the map window's set-up points it.
void PointAt(mapwerk::TDataMod& d, const BenchProject& p, const OffscreenMapPicture& panel) {
  d.CurrentDb.ProjectNumber = p.Id;
  d.CurrentDb.Directory = p.Folder;
  d.CurrentDb.ProjectName = p.Id;
  TPrefer prefs;
  prefs.DatabaseDirectory = p.DatabaseFolder;
  prefs.BitmapDirectory = p.BitmapFolder;
  d.SetPreferences(prefs);
  d.Map.WindowHandle = d.Handle();
  d.Map.ZoomFactor = 1.0;
  d.OutputScale = mapwerk::IdentityOutputScale();
  d.SetProjectDbFile(p.ProjectDb);
  d.SetProgramDbFile(p.ProgramDb);
  d.SetLogDbFile(p.LogDb);
  d.SetPathDbFile(p.ProjectDb);
  d.PictureRect = plat::TRect::FromQRect(panel.PictureGeometry());
  d.PanelRect = d.PictureRect;
}

// A document loaded and set up as the map window has it when it first
// draws; loaded once per run and size, null when it did not load.
mapwerk::TDataMod* LoadedMap(const BenchProject& p, const OffscreenMapPicture& panel) {
  static std::map<int, std::unique_ptr<mapwerk::TDataMod>> loaded;
  auto& d = loaded[p.Boreholes];
  if (!d) {
    d = std::make_unique<mapwerk::TDataMod>();
    PointAt(*d, p, panel);
    if (!d->LoadMap() || !d->SetupMapClass()) d.reset();
  }
  return d.get();
}

// LoadMap and SetupMapClass, as the map window's set-up runs them (the load
// also replaces the project database's copy of the borehole list). Floor:
// the map's rows (boreholes, surveys, section paths) read by one bare
// SELECT per table.
void BM_MapLoad(benchmark::State& state) {
  const BenchProject& project = BenchProject::Map(int(state.range(0)));
  OffscreenMapPicture panel(kPictureWidth, kPictureHeight);
  plat::Database logDb(project.LogDb), projectDb(project.ProjectDb);
  BareSelect boreholes(logDb, "SELECT * FROM Borehole"), surveys(logDb, "SELECT * FROM DeviationSurvey"),
      paths(projectDb, "SELECT * FROM XPath");
  std::unique_ptr<mapwerk::TDataMod> doc;
  bool loaded = true;
  int rows = 0;
  PairedTiming::Run(
      state,
      [&] {
        doc.reset();
        doc = std::make_unique<mapwerk::TDataMod>();
        PointAt(*doc, project, panel);
      },
      [&] { loaded = doc->LoadMap() && doc->SetupMapClass() && loaded; },
      [&] { rows = boreholes.Run() + surveys.Run() + paths.Run(); });
  if (!loaded || int(doc->Boreholes().size()) != project.Boreholes) state.SkipWithError("The map did not load.");
  state.counters["floor_rows"] = rows;
}
BENCHMARK(BM_MapLoad)->Apply(MapSizes)->Unit(benchmark::kMillisecond);

// DrawMap onto the picture. Floor: filling an image of the picture's size.
void BM_MapDraw(benchmark::State& state) {
  const BenchProject& project = BenchProject::Map(int(state.range(0)));
  OffscreenMapPicture panel(kPictureWidth, kPictureHeight);
  mapwerk::TDataMod* const doc = LoadedMap(project, panel);
  if (!doc) {
    state.SkipWithError("The map did not load.");
    return;
  }
  PairedTiming::Run(
      state, [&] { doc->DrawMap(panel, mapwerk::IdentityOutputScale()); },
      [&] {
        QImage plain(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
        plain.fill(Qt::white);
        benchmark::DoNotOptimize(plain);
      });
}
BENCHMARK(BM_MapDraw)->Apply(MapSizes)->Unit(benchmark::kMillisecond);

// HitTest at a point of the picture where nothing lies, so every collection
// is asked. Floor: one plain pass over the boreholes' positions, each
// turned into pixels and compared with the point.
void BM_MapHitTest(benchmark::State& state) {
  const BenchProject& project = BenchProject::Map(int(state.range(0)));
  OffscreenMapPicture panel(kPictureWidth, kPictureHeight);
  mapwerk::TDataMod* const doc = LoadedMap(project, panel);
  if (!doc) {
    state.SkipWithError("The map did not load.");
    return;
  }
  doc->DrawMap(panel, mapwerk::IdentityOutputScale());
  QPoint miss(-1, -1);
  for (int step = 0; step < 400 && miss.x() < 0; ++step) {
    const QPoint p(kPictureWidth / 2 + 7 * (step % 20), kPictureHeight / 2 + 5 * (step / 20));
    doc->HitTest(panel, p);
    if (panel.CursorId() == mapwerk::MapCursor::Cross) miss = p;
  }
  if (miss.x() < 0) {
    state.SkipWithError("No empty point found.");
    return;
  }
  // The transform as a plain affine map, measured from the document's own.
  const mapwerk::TMapClass& map = doc->Map;
  const double x0 = map.WorldToScreen(0.0, true), y0 = map.WorldToScreen(0.0, false);
  const double ax = map.WorldToScreen(1000.0, true) - x0, ay = map.WorldToScreen(1000.0, false) - y0;
  const std::vector<SLog>& holes = doc->Boreholes();
  int found = -1;
  PairedTiming::Run(
      state, [&] { doc->HitTest(panel, miss); },
      [&] {
        found = -1;
        for (std::size_t i = 0; i < holes.size(); ++i) {
          const double dx = x0 + ax * holes[i].X / 1000.0 - miss.x(), dy = y0 + ay * holes[i].Y / 1000.0 - miss.y();
          if (dx * dx + dy * dy <= 1.0) {
            found = int(i);
            break;
          }
        }
        benchmark::DoNotOptimize(found);
      });
}
BENCHMARK(BM_MapHitTest)->Apply(MapSizes)->Unit(benchmark::kMicrosecond);

} // namespace
