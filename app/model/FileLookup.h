#pragma once
// Finding files whose stored names came from a file system that ignores
// letter case ("Blank.bmp" and "blank.bmp" are the same file there).
#include <QString>

// Whether the file exists, its name compared without regard to case.
bool FileExistsNoCase(const QString& path);
