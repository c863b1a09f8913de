// The benchmark program: a Qt application on the offscreen platform (the
// painters need fonts), message boxes answered and written to stderr (a
// benchmark that meets one is not measuring what it should), and by default
// five repetitions of each benchmark reported as their mean, median and
// spread. Arguments given on the command line come after the defaults and
// win over them.
#include "Dialogs.h"
#include "RunBenchmarks.h"
#include "ScopedAnswerers.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  int qtArgc = 1;
  QGuiApplication app(qtArgc, argv);
  plat::ScopedAnswerers answer([](const plat::MessageRequest& r) {
    std::fprintf(stderr, "message box: %s | %s\n", qPrintable(r.caption), qPrintable(r.text));
    return int(plat::IDOK);
  });

  return RunBenchmarks(argc, argv, {"--benchmark_repetitions=5", "--benchmark_report_aggregates_only=true"});
}
