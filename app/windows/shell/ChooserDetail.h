#pragma once
// Shared by the choosers.
#include <QString>
#include <exception>

namespace shell::detail {
// An error's type name followed directly by its message
// ("EDatabaseError" + the engine's text).
QString ErrorText(const std::exception& e);
} // namespace shell::detail
