#pragma once
// Times an operation and its floor side by side: each iteration runs an
// untimed preparation, the operation (its time is the benchmark's time) and
// then the floor, so both meet the same machine load. Counters: "floor_ms",
// the floor's mean time per iteration, and "ratio", the operation's time
// over the floor's. With repetitions the report gives the median of each.
#include <benchmark/benchmark.h>

#include <chrono>

class PairedTiming {
public:
  template <class Prepare, class Operation, class Floor>
  static void Run(benchmark::State& state, Prepare&& prepare, Operation&& operation, Floor&& floor) {
    using Clock = std::chrono::steady_clock;
    floor();  // once untimed: a first allocation or statement does not count
    double operationTotal = 0.0, floorTotal = 0.0;
    for (auto _ : state) {
      prepare();
      const auto t0 = Clock::now();
      operation();
      const auto t1 = Clock::now();
      floor();
      const auto t2 = Clock::now();
      const double op = std::chrono::duration<double>(t1 - t0).count();
      operationTotal += op;
      floorTotal += std::chrono::duration<double>(t2 - t1).count();
      state.SetIterationTime(op);
    }
    const double n = double(state.iterations());
    if (n > 0) state.counters["floor_ms"] = benchmark::Counter(1e3 * floorTotal / n);
    if (floorTotal > 0.0) state.counters["ratio"] = benchmark::Counter(operationTotal / floorTotal);
  }

  template <class Operation, class Floor>
  static void Run(benchmark::State& state, Operation&& operation, Floor&& floor) {
    Run(state, [] {}, operation, floor);
  }
};
