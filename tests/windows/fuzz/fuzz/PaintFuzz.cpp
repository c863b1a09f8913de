// libFuzzer targets of opening and painting, one per exercise of
// PaintFuzzExercise.h (CW_PAINT_FUZZ names it); built and run by tools/fuzz
// in its own sanitized build, not by the usual one. Inputs they fail on are
// kept in tests/data/paint-fuzz/<target>/regressions, which paint_fuzz_tests
// replays.
#include "Application.h"
#include "PaintFuzzExercise.h"

#include <QLocale>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QLocale::setDefault(QLocale::c());
  // The program's application object (its dialogs, its symbol font); it
  // lives as long as the process and sees none of the fuzzer's options. It
  // is never destroyed: the program ends its application before the
  // process's static objects go, which the fuzzer's exit would reverse.
  static int qtArgc = 1;
  static char* qtArgv[] = {(*argv)[0], nullptr};
  new plat::TApplication(qtArgc, qtArgv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  const QStringList problems = paintfuzz::CW_PAINT_FUZZ(bytes);
  if (problems.isEmpty()) return 0;
  for (const QString& problem : problems) std::fprintf(stderr, "%s\n", qPrintable(problem));
  std::abort();
}
