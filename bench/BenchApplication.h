#pragma once
// The application a bench program runs in: a Qt application on the
// offscreen platform unless another is set (the painters need fonts), given
// none of the program's arguments, in a process that keeps the memory it
// frees as the program's does, with the program's symbol font loaded as the
// program loads it at start, with message boxes answered and written to
// stderr (a benchmark that meets one is not measuring what it should).
#include "ScopedAnswerers.h"

#include <QGuiApplication>

class BenchApplication {
public:
  explicit BenchApplication(char** argv);

private:
  // Set before the application exists: the platform, and the process's
  // memory kept as the program keeps it.
  static int PrepareProcess();

  int argc_;
  QGuiApplication app_;
  plat::ScopedAnswerers answer_;
};
