// The benchmark program: a Qt application on the offscreen platform (the
// painters need fonts), message boxes answered and written to stderr (a
// benchmark that meets one is not measuring what it should), and by default
// five repetitions of each benchmark reported as their mean, median and
// spread. Arguments given on the command line come after the defaults and
// win over them.
#include "Dialogs.h"
#include "ScopedAnswerers.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  int qtArgc = 1;
  QGuiApplication app(qtArgc, argv);
  plat::ScopedAnswerers answer([](const plat::MessageRequest& r) {
    std::fprintf(stderr, "message box: %s | %s\n", qPrintable(r.caption), qPrintable(r.text));
    return int(plat::IDOK);
  });

  std::vector<char*> args{argv[0]};
  char repetitions[] = "--benchmark_repetitions=5";
  char aggregates[] = "--benchmark_report_aggregates_only=true";
  args.push_back(repetitions);
  args.push_back(aggregates);
  for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
  int count = int(args.size());
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
