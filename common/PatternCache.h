#pragma once
// Pattern bitmaps decoded once and kept for the fills that follow.
//
// A fill draws the same few bitmaps over and over (every layer of a column,
// every stratum segment), each time recoloured in the same colours. The cache
// keeps each decoded file, and each recoloured copy by its colours, keyed by
// the file's path; an entry holds only as long as the file on disk keeps its
// modification time, change time and size, so a bitmap rewritten by another
// program (the symbol library) is read again on its next fill.

#include "Color.h"

#include <QImage>
#include <QString>

class TPatternCache {
public:
  // The bitmap of the regular file `path` as 32-bit RGB; a null image when
  // it cannot be read (nothing is kept for it then).
  static QImage Pattern(const QString& path);
  // The same with every exactly white pixel in `background` and every other
  // pixel in `foreground`.
  static QImage Recoloured(const QString& path, TColor foreground, TColor background);
  // Forgets every kept bitmap.
  static void Clear();
};
