#pragma once
// The support library's version check: asks the maker's server for the
// newest version (a signed version file), asks the user whether to update,
// and writes "Update.ini" for the outside upgrade program.
#include "OnlineSupportClass.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

class TOnlineSupport final : public TOnlineSupportClass {
public:
  TOnlineSupport();
  virtual ~TOnlineSupport() = default;

  void Initialize() override;
  void SetProgram(QString text) override { Program = text; }
  void SetUpdateInterval(int days) override { UpdateInterval = days; }
  void SetTemDir(QString text) override { TemDir = text; }
  void AddDir(QString localFolder, QString packageFolder) override {
    Dirs << localFolder;
    TmpDirs << packageFolder;
  }
  void SetFormCaption(QString text) override { FormCaption = text; }
  void SetProgressBarLabel(QString text) override { ProgressBarLabel = text; }
  void SetProgramExe(QString text) override { ProgramExe = text; }
  void SetDownLoadExe(QString text) override { DownLoadExe = text; }
  bool UpgradeProgram(int version) override;
  bool CheckForUpdate(int version) override;
  int GetVersionOfUpgradeFile() override;
  void SetAskedByUser(bool asked) override { AskedByUser = asked; }
  bool ProblemTold() override { return problemTold_; }

  // The day number (days since 30 December 1899) of a date.
  static int DayNumber(const QDate& date);

  int Checked = 0;
  bool UpgradeAccepted = false;
  // Whether the user asked for the check (see SetAskedByUser).
  bool AskedByUser = false;
  QString TemDir;
  QString Program;
  int UpdateInterval = 0;
  // Where "Update.ini" is written (the program's folder).
  QString ProgramFolder;
  // Where the date of the last check is kept (the user's settings folder).
  QString UserFolder;
  QString FormCaption;
  QString ProgressBarLabel;
  QString ProgramExe;
  QString DownLoadExe;
  QStringList Dirs;
  QStringList TmpDirs;
  // The installer's signature the signed version file names, passed on to
  // the upgrade program, which runs only an installer that matches it.
  QString InstallerSignature;
  // What went wrong in the last GetVersionOfUpgradeFile (empty: nothing).
  QString Problem;
  // Today's date (the local date by default).
  std::function<QDate()> Today = [] { return QDate::currentDate(); };

private:
  QString LastCheckPath() const;
  void WriteNextCheck(int today);
  void ReportProblem();
  // True when the last problem was that the server has no version file.
  bool versionFileMissing_ = false;
  // Whether the last CheckForUpdate showed what went wrong.
  bool problemTold_ = false;
};
