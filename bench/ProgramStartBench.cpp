// The program's start, timed from outside in a fresh process per run: the
// built program started on the offscreen platform with the sample project on
// its command line (as tools/run starts it), in a home folder of its own
// holding the shipped data, until its main window has had its first paint.
// A probe preloaded into the process (StartProbe.cpp) notes the splash
// window's fixed wait and the paint and ends the process there; the
// splash's wait is taken off the time. Floor: a bare Qt program showing an
// empty main window maximised, started and probed the same way in the same
// iteration.
#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <ctime>
#include <map>

namespace {

long long Now() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

// One started process's figures, in milliseconds; `ok` false when the
// process did not reach its first paint.
struct Start {
  bool ok = false;
  double wallMs = 0.0;  // from the start to the first paint, less the splash's wait
  double cpuMs = 0.0;   // processor time up to the first paint, less the splash's
  QString failure;
};

Start RunProbed(const QString& program, const QStringList& args, const QProcessEnvironment& env) {
  Start s;
  QProcess p;
  p.setProcessEnvironment(env);
  const long long started = Now();
  p.start(program, args);
  if (!p.waitForFinished(60000)) {
    p.kill();
    p.waitForFinished();
    s.failure = QStringLiteral("%1 did not show its window within a minute").arg(program);
    return s;
  }
  const QString out = QString::fromLocal8Bit(p.readAllStandardOutput());
  static const QRegularExpression line(QStringLiteral(
      R"(cw-start-probe splash_shown=(\d+) splash_hidden=(\d+) painted=(\d+) cpu_splash=(-?\d+) cpu=(\d+))"));
  const QRegularExpressionMatch m = line.match(out);
  if (!m.hasMatch()) {
    s.failure = QStringLiteral("%1 ended before its first paint: %2").arg(program, QString::fromLocal8Bit(p.readAllStandardError()).left(400));
    return s;
  }
  const auto at = [&m](int i) { return m.captured(i).toLongLong(); };
  const long long splash = at(2) - at(1);
  s.wallMs = double(at(3) - started - splash) / 1e6;
  s.cpuMs = double(at(5) - at(4)) / 1e6;
  s.ok = true;
  return s;
}

void BM_ProgramStart(benchmark::State& state) {
  QTemporaryDir home(QDir::tempPath() + QStringLiteral("/cordwane-start-XXXXXX"));
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("HOME"), home.path());
  for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"}) env.remove(QString::fromLatin1(name));
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

  // The shipped data and the sample project, as tools/run writes them.
  QProcess setup;
  setup.setProcessEnvironment(env);
  setup.start(QStringLiteral(CW_SETUP_PROGRAM), {});
  setup.waitForFinished(120000);
  const QStringList project =
      QString::fromLocal8Bit(setup.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  if (setup.exitCode() != 0 || project.size() != 3) {
    state.SkipWithError("The sample project could not be written.");
    return;
  }
  env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(CW_START_PROBE));
  const auto program = [&] { return RunProbed(QStringLiteral(CW_PROGRAM), project, env); };
  const auto bare = [&] { return RunProbed(QStringLiteral(CW_BARE_WINDOW), {}, env); };
  // Once each untimed: the first run of a program fills the system's caches.
  for (const Start& s : {program(), bare()})
    if (!s.ok) {
      state.SkipWithError(qPrintable(s.failure));
      return;
    }
  double total = 0.0, floorTotal = 0.0, cpu = 0.0, floorCpu = 0.0;
  for (auto _ : state) {
    const Start run = program();
    const Start floor = bare();
    if (!run.ok || !floor.ok) {
      state.SkipWithError(qPrintable(run.ok ? floor.failure : run.failure));
      return;
    }
    total += run.wallMs;
    floorTotal += floor.wallMs;
    cpu += run.cpuMs;
    floorCpu += floor.cpuMs;
    state.SetIterationTime(run.wallMs / 1e3);
  }
  const double n = double(state.iterations());
  if (n <= 0) return;
  state.counters["floor_ms"] = floorTotal / n;
  state.counters["ratio"] = floorTotal > 0 ? total / floorTotal : 0.0;
  state.counters["cpu_ms"] = cpu / n;
  state.counters["floor_cpu_ms"] = floorCpu / n;
}
// Each run lasts over two seconds (the splash): one per repetition.
BENCHMARK(BM_ProgramStart)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
