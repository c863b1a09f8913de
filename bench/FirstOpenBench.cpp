// Opening a generated section of 10, 60 and 200 boreholes as the first
// opening in a fresh process: each iteration starts the bench program
// cw_first_open (FirstOpen.cpp) on the project, which opens the section
// once from cold (the load, the first paint of the page and its show in
// the window) and once more. The time is the first opening's; counters:
// load_ms, paint_ms and show_ms its parts, cpu_ms its processor time, and
// as the floor the second opening in the same process (floor_ms) with the
// ratio of the two: what a first opening pays over a later one.
#include "BenchProject.h"

#include <QProcess>
#include <QRegularExpression>
#include <benchmark/benchmark.h>

namespace {

void BM_SectionFirstOpen(benchmark::State& state) {
  const BenchProject& project = BenchProject::Section(int(state.range(0)));
  static const QRegularExpression line(
      QStringLiteral(R"(cw-first-open load=(\d+) paint=(\d+) show=(\d+) cpu=(\d+) again=(\d+))"));
  double load = 0, paint = 0, show = 0, cpu = 0, again = 0, total = 0;
  for (auto _ : state) {
    QProcess child;
    child.start(QStringLiteral(CW_FIRST_OPEN), project.Arguments());
    if (!child.waitForFinished(120000)) {
      child.kill();
      child.waitForFinished();
      state.SkipWithError("The first-open program did not finish within two minutes.");
      return;
    }
    const QString out = QString::fromLocal8Bit(child.readAllStandardOutput());
    const QString err = QString::fromLocal8Bit(child.readAllStandardError());
    const QRegularExpressionMatch m = line.match(out);
    if (child.exitCode() != 0 || !m.hasMatch() || err.contains(QLatin1String("message box:"))) {
      state.SkipWithError(qPrintable(QStringLiteral("The first opening failed: %1").arg(err.left(400))));
      return;
    }
    const auto ms = [&m](int i) { return m.captured(i).toDouble() / 1e6; };
    const double first = ms(1) + ms(2) + ms(3);
    load += ms(1);
    paint += ms(2);
    show += ms(3);
    cpu += ms(4);
    again += ms(5);
    total += first;
    state.SetIterationTime(first / 1e3);
  }
  const double n = double(state.iterations());
  if (n <= 0) return;
  state.counters["load_ms"] = load / n;
  state.counters["paint_ms"] = paint / n;
  state.counters["show_ms"] = show / n;
  state.counters["cpu_ms"] = cpu / n;
  state.counters["floor_ms"] = again / n;
  if (again > 0) state.counters["ratio"] = total / again;
}
BENCHMARK(BM_SectionFirstOpen)
    ->ArgName("boreholes")
    ->Arg(10)
    ->Arg(60)
    ->Arg(200)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
