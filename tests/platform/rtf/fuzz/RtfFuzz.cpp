// libFuzzer target of the rich text reader, writer and renderer; built and
// run by tools/fuzz (clang, -fsanitize=fuzzer,address), not by the usual
// build. Inputs it fails on are kept in tests/data/rtf-fuzz/regressions,
// which rtf_tests replays.
#include "RtfExercise.h"

#include <QGuiApplication>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  // Fonts and the text layout need a GUI application; it lives as long as
  // the process and sees none of the fuzzer's options.
  static int qtArgc = 1;
  static char* qtArgv[] = {(*argv)[0], nullptr};
  static QGuiApplication app(qtArgc, qtArgv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  rtftest::ExerciseRichText(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
  return 0;
}
