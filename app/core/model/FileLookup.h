#pragma once
// Finding files whose stored names came from a file system that ignores
// letter case ("Blank.bmp" and "blank.bmp" are the same file there).
#include <QString>

// Whether the file exists, its name compared without regard to case.
bool FileExistsNoCase(const QString& path);

// The picture file a page object names, as the page painter and the picture
// dialog both find it: the stored path when it is an absolute path on this
// machine to a regular file (its name matched without regard to case),
// otherwise the file of the same name in the bitmap folder; empty when
// neither exists or the name is not a plain file name.
QString PageBitmapFile(const QString& storedName, const QString& bitmapFolder);
