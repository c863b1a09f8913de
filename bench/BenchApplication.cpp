#include "BenchApplication.h"

#include "Dialogs.h"
#include "ProcessMemory.h"
#include "SymbolFont.h"

#include <cstdio>

int BenchApplication::PrepareProcess() {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The process keeps the memory it frees, as the program's does from its start.
  plat::KeepFreedMemory();
  return 1;
}

BenchApplication::BenchApplication(char** argv)
    : argc_(PrepareProcess()), app_(argc_, argv), answer_([](const plat::MessageRequest& r) {
        std::fprintf(stderr, "message box: %s | %s\n", qPrintable(r.caption), qPrintable(r.text));
        return int(plat::IDOK);
      }) {
  // As the program's application does: pages write their well symbols in
  // the program's own font, which it makes known before any window opens.
  plat::LoadSymbolFont();
}
