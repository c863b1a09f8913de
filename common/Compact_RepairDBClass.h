#pragma once
// The object the backup library makes for compacting and repairing the
// project database and the program's main databases.
// Used only through its virtual operations, in the slot order below; that
// order is the whole contract with the backup library (see BackupLibrary.h).
// Texts are passed by value; database components are lent for the call. No
// virtual destructor: the library's paired export destroys it.
#include <QString>

namespace plat {
class Database;
}

class TCompact_RepairDBClass {
public:
  virtual void CompactProjectDatabase(QString programName, plat::Database* projectDb, QString folder) = 0; // 0
  // The log program's main database and the master project list of the
  // folder; each component is closed while its file is compacted.
  virtual void CompactMainDatabases(QString programName, plat::Database* logDb, plat::Database* projectListDb,
                                    QString folder) = 0;                                                 // 1
  virtual void SetProjListFileName(QString text) = 0;                                                    // 2
  virtual void SetHelpID(int helpId) = 0;                                                                // 3
  virtual void SetHelpFileName(QString text) = 0;                                                        // 4

protected:
  ~TCompact_RepairDBClass() = default;
};
