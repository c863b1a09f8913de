// libFuzzer target of the template exchange file's reader and writer; built and run by tools/fuzz (clang,
// -fsanitize=fuzzer,address), not by the usual build. Inputs it fails on are
// kept in tests/data/exchange-fuzz/<target>/regressions, which
// exchange_tests replays.
#include "ExchangeExercise.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Written again, what was read must read back the same.
  if (!exchangetest::ExerciseTemplateFile(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)))) std::abort();
  return 0;
}
