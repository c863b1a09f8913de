#pragma once
// The contract between the main program and the backup library (Savekeep):
// its exports, and the two objects they make. Each object is used only
// through its virtual operations, in the slot order below; that order is
// the whole contract. Texts are passed by value. The objects have no
// virtual destructor: they are destroyed only through the library's paired
// export, never with delete. Database components are lent for the call.
#include <QString>
#include <cstdint>

namespace plat {
class Database;
}

class TAutoBackUpClass {
public:
  virtual void CreateBackupFile(QString kind) = 0;                            // 0
  virtual void DeleteOldBackups() = 0;                                         // 1
  virtual void SetInterval(QString kind, int intervalIndex, bool on) = 0;     // 2
  virtual void RestoreBackupFile(QString kind, plat::Database* database) = 0; // 3
  virtual void SetProgramNameID(QString text) = 0;                             // 4
  virtual void SetDefaultExtension(QString text) = 0;                          // 5
  virtual void SetMainDBName(QString text) = 0;                                // 6
  virtual void SetMainDBDir(QString text) = 0;                                 // 7
  virtual void SetProjectID(QString text) = 0;                                 // 8
  virtual void SetProjDBDir(QString text) = 0;                                 // 9
  virtual void SetProjectListID(QString text) = 0;                             // 10
  virtual void SetProjectListDBFile(QString text) = 0;                         // 11
  virtual void SetBackupDir(QString text) = 0;                                 // 12
  virtual void SetSelectCaption(QString text) = 0;                             // 13
  virtual void SetHelpID(int helpId) = 0;                                      // 14
  virtual void SetHelpFileName(QString text) = 0;                              // 15
  virtual void SetWindowHandle(std::uintptr_t window) = 0;                     // 16

protected:
  ~TAutoBackUpClass() = default;
};

class TCompact_RepairDBClass {
public:
  virtual void CompactProjectDatabase(QString programName, plat::Database* projectDb, QString folder) = 0; // 0
  virtual void CompactMainDatabases(QString programName, plat::Database* logDb, plat::Database* projectListDb,
                                    QString folder) = 0;                                                 // 1
  virtual void SetProjListFileName(QString text) = 0;                                                    // 2
  virtual void SetHelpID(int helpId) = 0;                                                                // 3
  virtual void SetHelpFileName(QString text) = 0;                                                        // 4

protected:
  ~TCompact_RepairDBClass() = default;
};

// The exports, looked up by these names.

using CreateBackUpClassFn = TAutoBackUpClass*();
using DestroyBackUpClassFn = void(TAutoBackUpClass*);
using CreateCompactClassFn = TCompact_RepairDBClass*();
using DestroyCompactClassFn = void(TCompact_RepairDBClass*);

inline constexpr const char* kCreateBackUpClassExport = "_CreateBackUpClass";
inline constexpr const char* kDestroyBackUpClassExport = "_DestroyBackUpClass";
inline constexpr const char* kCreateCompactClassExport = "_CreateCompactClass";
inline constexpr const char* kDestroyCompactClassExport = "_DestroyCompactClass";
