#pragma once
// Helpers every test executable shares.
#include <QString>

namespace cwtest {
// A fresh empty folder under the test run's temporary root.
QString TempDir(const char* prefix = "t");
// Folder of checked-in test data (tests/data).
QString DataDir();
// Whether the run has a locale with a decimal comma, in Qt and in the C
// library: the second run of the number and dialog suites (see
// cw_test_comma_locale) has one; the ordinary runs are in the C locale.
bool CommaDecimalLocale();
} // namespace cwtest
