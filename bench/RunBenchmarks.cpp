/*
 * Builds a fresh argument list for the library and returns 1 for an argument it does not
 * recognise, otherwise 0.
 */
#include "RunBenchmarks.h"

#include <benchmark/benchmark.h>

#include <string>

int RunBenchmarks(int argc, char** argv, const std::vector<const char*>& defaults) {
  std::vector<std::string> owned(defaults.begin(), defaults.end());
  std::vector<char*> args{argv[0]};
  // args points into these strings, so owned must stay unchanged until the run ends.
  for (std::string& a : owned) args.push_back(a.data());
  for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
  int count = int(args.size());
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
