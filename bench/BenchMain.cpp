// The benchmark program: a Qt application on the offscreen platform (the
// painters need fonts), message boxes answered and written to stderr (a
// benchmark that meets one is not measuring what it should), and by default
// five repetitions of each benchmark reported as their mean, median and
// spread. Arguments given on the command line come after the defaults and
// win over them.
#include "BenchApplication.h"
#include "RunBenchmarks.h"

int main(int argc, char** argv) {
  const BenchApplication app(argv);
  return RunBenchmarks(argc, argv, {"--benchmark_repetitions=5", "--benchmark_report_aggregates_only=true"});
}
