// The section editor's work on generated sections of 10, 60 and 200
// boreholes: load, paint at screen size, print on an A3 sheet at 100 pixels
// per centimetre, and save; each beside its floor.
#include "BenchProject.h"
#include "EditorPageView.h"
#include "PairedTiming.h"
#include "PatternCache.h"
#include "SectionReadFloor.h"
#include "SectionRows.h"
#include "drawing/PolygonRegionCache.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <map>
#include <memory>

namespace {


// The first figure of each benchmark is the number of boreholes.
void SectionSizes(benchmark::internal::Benchmark* b) {
  b->ArgName("boreholes")->Arg(10)->Arg(60)->Arg(200)->UseManualTime()->Unit(benchmark::kMillisecond);
}

// Opening the section in the editor: CrossSection::OpenFenceDiagram with the
// window's page box. Floor: the same rows read by one bare SELECT per table.
void BM_SectionLoad(benchmark::State& state) {
  const BenchProject& project = BenchProject::Section(int(state.range(0)));
  EditorPageView page(project);
  SectionReadFloor floor(project);
  bool loaded = true;
  int rows = 0;
  PairedTiming::Run(
      state, [&] { page.NewView(); }, [&] { loaded = page.Load() && loaded; }, [&] { rows = floor.Run(); });
  if (!loaded) state.SkipWithError("The section did not load.");
  state.counters["floor_rows"] = rows;
}
BENCHMARK(BM_SectionLoad)->Apply(SectionSizes);

// The editor window's repaint: the page laid out in the box and painted
// into the pixmap the window shows. Floor: filling a pixmap of the same size.
void BM_SectionPaint(benchmark::State& state) {
  EditorPageView* const shown = EditorPageView::Shown(int(state.range(0)));
  if (!shown) {
    state.SkipWithError("The section did not load.");
    return;
  }
  EditorPageView& page = *shown;
  const QSize size = page.PictureSize();
  PairedTiming::Run(
      state,
      [&] {
        page.RepaintPage();
        QPixmap shown = page.ShowPicture();
        benchmark::DoNotOptimize(shown);
      },
      [&] {
        QPixmap plain(size);
        plain.fill(Qt::white);
        benchmark::DoNotOptimize(plain);
      });
  state.counters["pixels"] = double(size.width()) * size.height();
}
BENCHMARK(BM_SectionPaint)->Apply(SectionSizes);

// Opening a section the way a user first sees it: loaded and painted once,
// with nothing kept from an earlier paint (no fonts, laid-out texts, pattern
// bitmaps or stratum regions). Floor: the load's floor plus filling the
// pixmap.
void BM_SectionOpen(benchmark::State& state) {
  const BenchProject& project = BenchProject::Section(int(state.range(0)));
  EditorPageView page(project);
  SectionReadFloor floor(project);
  bool loaded = true;
  QSize size;
  // The open's steps, each timed on its own (counters load_ms, paint_ms, show_ms).
  using Clock = std::chrono::steady_clock;
  std::chrono::duration<double, std::milli> load{}, paint{}, show{};
  PairedTiming::Run(
      state,
      [&] {
        page.NewView();
        emit qGuiApp->fontDatabaseChanged(); // the canvas forgets its fonts and texts
        TPatternCache::Clear();
        TPolygonRegionCache::Clear();
      },
      [&] {
        const auto t0 = Clock::now();
        loaded = page.Load() && loaded;
        const auto t1 = Clock::now();
        page.RepaintPage();
        const auto t2 = Clock::now();
        QPixmap shown = page.ShowPicture();
        size = shown.size();
        benchmark::DoNotOptimize(shown);
        const auto t3 = Clock::now();
        load += t1 - t0;
        paint += t2 - t1;
        show += t3 - t2;
      },
      [&] {
        floor.Run();
        QPixmap plain(size);
        plain.fill(Qt::white);
        benchmark::DoNotOptimize(plain);
      });
  const double n = std::max(1.0, double(state.iterations()));
  state.counters["load_ms"] = load.count() / n;
  state.counters["paint_ms"] = paint.count() / n;
  state.counters["show_ms"] = show.count() / n;
  if (!loaded) state.SkipWithError("The section did not load.");
}
BENCHMARK(BM_SectionOpen)->Apply(SectionSizes);

// The print job onto an A3 sheet at 100 pixels per centimetre (254 dpi),
// in the orientation of the template's page. Floor: filling the sheet.
void BM_SectionPrint(benchmark::State& state) {
  constexpr int kDpi = 254;
  EditorPageView* const shown = EditorPageView::Shown(int(state.range(0)));
  if (!shown) {
    state.SkipWithError("The section did not load.");
    return;
  }
  EditorPageView& page = *shown;
  const bool portrait = page.View().Doc.Template.Page.Direction == SPage::Portrait;
  QImage sheet(portrait ? 2970 : 4200, portrait ? 4200 : 2970, QImage::Format_RGB32);
  sheet.setDotsPerMeterX(10000);
  sheet.setDotsPerMeterY(10000);
  PairedTiming::Run(
      state, [&] { sheet.fill(Qt::white); }, [&] { page.PrintOn(sheet, kDpi); }, [&] { sheet.fill(Qt::white); });
}
BENCHMARK(BM_SectionPrint)->Apply(SectionSizes);

// Saving the loaded section under its own name (a copy of the project
// database). Floor: the same rows written by one prepared INSERT per table,
// after deleting the section's rows, in one transaction.
void BM_SectionSave(benchmark::State& state) {
  const BenchProject& project = BenchProject::Section(int(state.range(0)));
  const QString copy = project.ProjectDb + QStringLiteral(".save");
  QFile::remove(copy);
  if (!QFile::copy(project.ProjectDb, copy)) {
    state.SkipWithError("The project database could not be copied.");
    return;
  }
  EditorPageView page(project, copy);
  page.NewView();
  if (!page.Load()) {
    state.SkipWithError("The section did not load.");
    return;
  }
  const SectionRows rows(page.ProjectDb(), project.SectionName);
  bool saved = true;
  PairedTiming::Run(
      state, [&] { saved = page.View().Doc.SaveCrossSection(project.SectionName, false) && saved; },
      [&] { rows.Write(page.ProjectDb()); });
  if (!saved) state.SkipWithError("The save failed.");
  state.counters["floor_rows"] = rows.RowCount();
}
BENCHMARK(BM_SectionSave)->Apply(SectionSizes);

} // namespace
