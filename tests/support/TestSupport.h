#pragma once
// Helpers every test executable shares.
#include <QString>
#include <QStringList>
#include <functional>

namespace cwtest {
// A fresh empty folder under the test run's temporary root.
QString TempDir(const char* prefix = "t");
// Folder of checked-in test data (tests/data).
QString DataDir();
// Whether the run has a locale with a decimal comma, in Qt and in the C
// library: the second run of the number and dialog suites (see
// cw_test_comma_locale) has one; the ordinary runs are in the C locale.
bool CommaDecimalLocale();

// A run of this test program in a process of its own, for what happens once
// per process (the application object made from a command line, the
// program's start): the tests `filter` names, with `arguments` after the
// filter, and each of `switches` set to "1" in the environment (the child's
// tests skip without theirs). A child still running after two minutes is
// killed.
struct ChildRun {
  bool ended = false;       // within the two minutes
  bool normalExit = false;  // ended by itself, not by a signal
  int exitCode = -1;
  QString out;              // its standard output
  QString err;              // its error output
};
ChildRun RunThisProgram(const QString& filter, const QStringList& arguments, const QStringList& switches);
// Expects the child run to have ended by itself with exit code 0 after
// printing `doneLine`; the end of what it printed is shown where it did not.
void ExpectRanThrough(const ChildRun& child, const char* doneLine);

// Handles the program's events until `done` holds, a minute at most (the
// time only ends a wait for something that never comes); whether it holds.
// A test waits for the event it needs this way, never for a fixed time.
bool WaitUntil(const std::function<bool()>& done, int limitMs = 60000);
} // namespace cwtest
