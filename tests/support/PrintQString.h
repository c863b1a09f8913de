#pragma once
// How GoogleTest shows a QString in a failure message: as quoted text.
#include <QString>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
