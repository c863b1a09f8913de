#include "DatabaseCompaction.h"

#include <QFile>

namespace savekeep {

CopyResult CompactDatabaseFile(const CompactionFiles& files) {
  if (CopyResult r = CopyDatabaseToFile(files.Database, files.Backup); !r) return r;
  if (CopyResult r = CopyDatabaseToFile(files.Database, files.Safety); !r) return r;
  QFile::remove(files.Temp);
  CopyResult result = VacuumInto(files.Database, files.Temp);
  if (result) result = CheckDatabase(files.Temp);
  if (result) result = ReplaceDatabaseContent(files.Temp, files.Database);
  if (result) {
    result = CheckDatabase(files.Database);
    if (!result) ReplaceDatabaseContent(files.Safety, files.Database);
  }
  // The compacted copy has gone in (or is of no use), and the safety copy
  // is the file as it is now (or as it was, put back): the backup is the one
  // copy kept.
  QFile::remove(files.Temp);
  if (result || CheckDatabase(files.Database)) QFile::remove(files.Safety);
  return result;
}

} // namespace savekeep
