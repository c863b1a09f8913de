#include "BenchApplication.h"

#include "Dialogs.h"

#include <cstdio>

int BenchApplication::OffscreenByDefault() {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  return 1;
}

BenchApplication::BenchApplication(char** argv)
    : argc_(OffscreenByDefault()), app_(argc_, argv), answer_([](const plat::MessageRequest& r) {
        std::fprintf(stderr, "message box: %s | %s\n", qPrintable(r.caption), qPrintable(r.text));
        return int(plat::IDOK);
      }) {}
