// The location map's work on generated maps of 1 000, 10 000 and 50 000
// boreholes, through the map document (TDataMod) on a picture without a
// widget: load, draw and hit test (over empty ground and over a borehole);
// each beside its floor.
#include "BareSelect.h"
#include "BenchProject.h"
#include "BulkInsert.h"
#include "OffscreenMapPicture.h"
#include "PairedTiming.h"

#include "DataMod.h"
#include "Database.h"
#include "Transaction.h"

#include <QImage>
#include <benchmark/benchmark.h>
#include <cmath>
#include <map>
#include <memory>

namespace {

// The map window's picture, 1600 x 1000 pixels.
constexpr int kPictureWidth = 1600;
constexpr int kPictureHeight = 1000;

void MapSizes(benchmark::internal::Benchmark* b) {
  b->ArgName("boreholes")->Arg(1000)->Arg(10000)->Arg(50000)->UseManualTime();
}

// A hit test is far quicker than its floor, which every iteration runs too:
// a fixed number of iterations keeps the run short.
void HitTestSizes(benchmark::internal::Benchmark* b) {
  MapSizes(b);
  b->Iterations(2000);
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

// The document of the benchmark's size, loaded and drawn once onto the
// picture; null (and the benchmark marked failed) when it did not load.
mapwerk::TDataMod* DrawnMap(benchmark::State& state, OffscreenMapPicture& panel) {
  mapwerk::TDataMod* const doc = LoadedMap(BenchProject::Map(int(state.range(0))), panel);
  if (!doc) {
    state.SkipWithError("The map did not load.");
    return nullptr;
  }
  doc->DrawMap(panel, mapwerk::IdentityOutputScale());
  return doc;
}

// LoadMap and SetupMapClass, as the map window's set-up runs them (the load
// also replaces the project database's copy of the borehole list). Floor:
// the map's rows (boreholes, surveys, section paths) read by one bare
// SELECT per table, and the copy of the list written by one prepared INSERT
// in one transaction after clearing the table, as the load does.
void BM_MapLoad(benchmark::State& state) {
  const BenchProject& project = BenchProject::Map(int(state.range(0)));
  OffscreenMapPicture panel(kPictureWidth, kPictureHeight);
  plat::Database logDb(project.LogDb), projectDb(project.ProjectDb);
  BareSelect boreholes(logDb, "SELECT * FROM Borehole"), surveys(logDb, "SELECT * FROM DeviationSurvey"),
      paths(projectDb, "SELECT * FROM XPath");
  const QStringList copied{"BoreholeNumber", "WellSymbol", "X-Coord", "Y-Coord", "Elevation", "Depth"};
  std::vector<int> from;
  for (const QString& column : copied) from.push_back(boreholes.Column(column));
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
      [&] {
        const std::vector<QVariantList> list = boreholes.Rows();
        rows = int(list.size()) + surveys.Run() + paths.Run();
        plat::Transaction replace(projectDb);
        projectDb.Execute("DELETE FROM Borehole");
        BulkInsert copy(projectDb, "Borehole", QStringList{"ProjectID"} + copied);
        QVariantList values;
        for (const QVariantList& row : list) {
          values = {project.Id};
          for (int c : from) values << (c >= 0 ? row[c] : QVariant());
          copy.Row(values);
        }
        replace.Commit();
      });
  if (!loaded || int(doc->Boreholes().size()) != project.Boreholes) state.SkipWithError("The map did not load.");
  state.counters["floor_rows"] = rows;
}
BENCHMARK(BM_MapLoad)->Apply(MapSizes)->Unit(benchmark::kMillisecond);

// DrawMap onto the picture (drawn once before: its labels are laid out).
// Floor: filling an image of the picture's size.
void BM_MapDraw(benchmark::State& state) {
  OffscreenMapPicture panel(kPictureWidth, kPictureHeight);
  mapwerk::TDataMod* const doc = DrawnMap(state, panel);
  if (!doc) return;
  PairedTiming::Run(
      state, [&] { doc->DrawMap(panel, mapwerk::IdentityOutputScale()); },
      [&] {
        QImage plain(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
        plain.fill(Qt::white);
        benchmark::DoNotOptimize(plain);
      });
}
BENCHMARK(BM_MapDraw)->Apply(MapSizes)->Unit(benchmark::kMillisecond);

// One plain pass over the boreholes' positions, each turned into pixels by
// the document's transform taken as a plain affine map and compared with
// the point: the floor of the hit tests. Index of the first within a pixel.
class PlainPass {
public:
  explicit PlainPass(mapwerk::TDataMod& doc) : holes_(doc.Boreholes()) {
    const mapwerk::TMapClass& map = doc.Map;
    x0_ = map.WorldToScreen(0.0, true);
    y0_ = map.WorldToScreen(0.0, false);
    ax_ = map.WorldToScreen(1000.0, true) - x0_;
    ay_ = map.WorldToScreen(1000.0, false) - y0_;
  }
  int Find(QPoint p) const {
    for (std::size_t i = 0; i < holes_.size(); ++i) {
      const double dx = x0_ + ax_ * holes_[i].X / 1000.0 - p.x(), dy = y0_ + ay_ * holes_[i].Y / 1000.0 - p.y();
      if (dx * dx + dy * dy <= 1.0) return int(i);
    }
    return -1;
  }

private:
  const std::vector<SLog>& holes_;
  double x0_, y0_, ax_, ay_;
};

// HitTest at a point of the picture where nothing lies, so every collection
// is asked. Floor: the plain pass.
void BM_MapHitTest(benchmark::State& state) {
  OffscreenMapPicture panel(kPictureWidth, kPictureHeight);
  mapwerk::TDataMod* const doc = DrawnMap(state, panel);
  if (!doc) return;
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
  const PlainPass plain(*doc);
  PairedTiming::Run(state, [&] { doc->HitTest(panel, miss); }, [&] { benchmark::DoNotOptimize(plain.Find(miss)); });
}
BENCHMARK(BM_MapHitTest)->Apply(HitTestSizes)->Unit(benchmark::kMicrosecond);

// HitTest with the mouse over the collar of the last borehole of the list
// (the last a scan reaches); the borehole collection answers. Floor: the
// plain pass.
void BM_MapHitTestOnBorehole(benchmark::State& state) {
  OffscreenMapPicture panel(kPictureWidth, kPictureHeight);
  mapwerk::TDataMod* const doc = DrawnMap(state, panel);
  if (!doc) return;
  const SLog& last = doc->Boreholes().back();
  const QPoint over(doc->Map.WorldToScreen(last.X, true), doc->Map.WorldToScreen(last.Y, false));
  doc->HitTest(panel, over);
  if (panel.CursorId() != doc->BoreholeObjects.HitCursor || doc->ObjectKind != mapwerk::MapObjectKind::Boreholes) {
    state.SkipWithError("The borehole was not found.");
    return;
  }
  const PlainPass plain(*doc);
  PairedTiming::Run(state, [&] { doc->HitTest(panel, over); }, [&] { benchmark::DoNotOptimize(plain.Find(over)); });
}
BENCHMARK(BM_MapHitTestOnBorehole)->Apply(HitTestSizes)->Unit(benchmark::kMicrosecond);

} // namespace
