#pragma once
// Compacting one database file F with its companions in F's folder: the
// backup B (F as it was, kept), the compacted copy T and the safety copy S.
//
// B and S are made first; the engine then compacts F into T, T is checked
// in full, and only a sound T replaces F's content, in one write
// transaction of F. Any failure before or during that step leaves F exactly
// as it was (the transaction rolls back); F is never deleted. The safety copy
// is put back only when F fails its own check after the replacement.
// Afterwards only B stays beside F: T goes, and S goes once F is sound.
#include "DatabaseCopy.h"

#include <QString>

namespace savekeep {

struct CompactionFiles {
  QString Database; // F
  QString Backup;   // B
  QString Temp;     // T
  QString Safety;   // S
};

CopyResult CompactDatabaseFile(const CompactionFiles& files);

} // namespace savekeep
