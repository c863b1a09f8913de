#pragma once
// Files the program reads as databases, settings or pictures must be plain
// files. A folder fails in confusing ways, a named pipe blocks its reader
// until another program writes to it (for ever, as a rule), and a device
// such as /dev/zero streams without end; a link to any of them is the same.
// The check asks the file system only (stat), so it never blocks itself.
#include <QString>

namespace plat {

// What is at the path when something is there that is not a regular file
// (links followed): "a folder", "a named pipe", "a device", "a socket" or
// "a special file". Empty when the path is a regular file or nothing
// is there.
QString NonRegularFileKind(const QString& path);

// The sentence a refusal shows: "<path> is a folder, not a <use>."
QString NonRegularFileMessage(const QString& path, const QString& kind, const QString& use);

// Nothing the program writes goes through a symbolic link: a link placed
// where a database, a settings file or the backup folder belongs would
// carry the writes (and a database's journal) to wherever it points,
// outside the program's folders. Whether the path itself is such a link
// (asked with lstat; a link in a folder above it is the user's own set-up).
bool IsSymbolicLink(const QString& path);
// The sentence such a refusal shows.
QString SymbolicLinkMessage(const QString& path, const QString& use);

} // namespace plat
