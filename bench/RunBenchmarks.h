#pragma once
// Hands the command line to Google Benchmark and runs the benchmarks it
// selects: `defaults` first, so that the caller's own arguments win.
#include <vector>

int RunBenchmarks(int argc, char** argv, const std::vector<const char*>& defaults = {});
