#pragma once
// The object the online-support library makes for one version check and,
// after an accepted upgrade, for writing the upgrade program's instructions.
// Used only through its virtual operations, in the slot order below; that
// order is the whole contract with the library (see SupportLibrary.h). Texts
// are passed by value. No virtual destructor: the library's paired export
// destroys it.
#include <QString>

class TOnlineSupportClass {
public:
  virtual void Initialize() = 0;                                  // 0
  virtual void SetProgram(QString text) = 0;                      // 1
  virtual void SetUpdateInterval(int days) = 0;                   // 2
  virtual void SetTemDir(QString text) = 0;                       // 3
  virtual void AddDir(QString localFolder, QString packageFolder) = 0; // 4
  virtual void SetFormCaption(QString text) = 0;                  // 5
  virtual void SetProgressBarLabel(QString text) = 0;             // 6
  virtual void SetProgramExe(QString text) = 0;                   // 7
  virtual void SetDownLoadExe(QString text) = 0;                  // 8
  virtual bool UpgradeProgram(int version) = 0;                   // 9
  virtual bool CheckForUpdate(int version) = 0;                   // 10
  virtual int GetVersionOfUpgradeFile() = 0;                      // 11

protected:
  ~TOnlineSupportClass() = default;
};
