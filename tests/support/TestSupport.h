#pragma once
// Helpers every test executable shares.
#include <QString>

namespace cwtest {
// A fresh empty folder under the test run's temporary root.
QString TempDir(const char* prefix = "t");
// Folder of checked-in test data (tests/data).
QString DataDir();
} // namespace cwtest
