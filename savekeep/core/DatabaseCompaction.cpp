#include "DatabaseCompaction.h"

#include <QFile>

namespace savekeep {

CopyResult CompactDatabaseFile(const CompactionFiles& files) {
  if (CopyResult r = CopyDatabaseToFile(files.Database, files.Backup); !r) return r;
  if (CopyResult r = CopyDatabaseToFile(files.Database, files.Safety); !r) return r;
  QFile::remove(files.Temp);
  if (CopyResult r = VacuumInto(files.Database, files.Temp); !r) return r;
  if (CopyResult r = CheckDatabase(files.Temp); !r) return r;
  if (CopyResult r = ReplaceDatabaseContent(files.Temp, files.Database); !r) return r;
  if (CopyResult r = CheckDatabase(files.Database); !r) {
    ReplaceDatabaseContent(files.Safety, files.Database);
    return r;
  }
  return {true, QString()};
}

} // namespace savekeep
