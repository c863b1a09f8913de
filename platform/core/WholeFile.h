#pragma once
// Writing a file as a whole: the content goes to a temporary file beside the
// chosen name, which takes the chosen name only when everything was written.
// A write that fails leaves whatever was under the name before (or nothing)
// and no temporary file behind.
#include <QString>
#include <functional>

class QIODevice;

namespace plat {

// Writes `path` through `write` (which returns false when it could not
// write all of it). False, with the reason in `error`, when the folder
// cannot be written, the writer failed or the file could not take its name.
bool WriteWholeFile(const QString& path, const std::function<bool(QIODevice&)>& write, QString& error);

} // namespace plat
