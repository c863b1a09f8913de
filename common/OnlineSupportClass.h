#pragma once
// The object the online-support library makes for one version check and,
// after an accepted upgrade, for writing the upgrade program's instructions.
// Used only through its virtual operations, in the slot order below; that
// order is the whole contract with the library (see SupportLibrary.h). Texts
// are passed by value. No virtual destructor: the library's paired export
// destroys it.
#include <QString>

// The slots after the first twelve came later: a caller asks the library
// how many its object has (see SupportLibrary.h) before it uses one of them.
inline constexpr int kOnlineSupportClassSlots = 14;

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
  // The user asked for this check (the upgrade command): CheckForUpdate
  // then says what kept it from finding the newest version. A check at
  // start-up is not asked for and shows nothing when the server cannot be
  // reached.
  virtual void SetAskedByUser(bool asked) = 0;                   // 12
  // True when the last CheckForUpdate told the user itself what kept it
  // from finding the newest version; the caller then adds no answer of
  // its own.
  virtual bool ProblemTold() = 0;                                 // 13

protected:
  ~TOnlineSupportClass() = default;
};
