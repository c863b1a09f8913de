#pragma once
// The backup object the backup library makes: timed and manual backups of
// the program's and the project's databases, and their restoring.
// Used only through its virtual operations, in the slot order below; that
// order is the whole contract with the backup library (see BackupLibrary.h).
// Texts are passed by value; database components are lent for the call. No
// virtual destructor: the library's paired export destroys it.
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
