#pragma once
// The backup library's backup object: timed copies of the program database
// ("MAIN"), the open project's database ("PROJ") and the master project list
// ("PROJLIST") into the backup folder, the rotation that keeps the newest
// copies of each, and the restoring of a chosen copy.
#include "AutoBackUpClass.h"
#include "BackupFile.h"

#include <QDateTime>
#include <QSet>
#include <QString>
#include <array>
#include <functional>
#include <memory>

class QTimer;
class QWidget;

class TAutoBackUp final : public TAutoBackUpClass {
public:
  TAutoBackUp();
  ~TAutoBackUp();
  TAutoBackUp(const TAutoBackUp&) = delete;
  TAutoBackUp& operator=(const TAutoBackUp&) = delete;

  void CreateBackupFile(QString kind) override;
  void DeleteOldBackups() override;
  void SetInterval(QString kind, int intervalIndex, bool on) override;
  void RestoreBackupFile(QString kind, plat::Database* database) override;
  void SetProgramNameID(QString text) override { ProgramNameID = text; }
  void SetDefaultExtension(QString text) override { DefaultExtension = text; }
  void SetMainDBName(QString text) override { MainDBName = text; }
  void SetMainDBDir(QString text) override { MainDBDir = text; }
  void SetProjectID(QString text) override { ProjectID = text; }
  void SetProjDBDir(QString text) override { ProjDBDir = text; }
  void SetProjectListID(QString text) override { ProjectListID = text; }
  void SetProjectListDBFile(QString text) override { ProjectListDBFile = text; }
  void SetBackupDir(QString text) override { BackupDir = text; }
  void SetSelectCaption(QString text) override { SelectCaption = text; }
  void SetHelpID(int helpId) override { HelpID = helpId; }
  void SetHelpFileName(QString text) override { HelpFileName = text; }
  void SetWindowHandle(std::uintptr_t window) override { window_ = window; }

  // The interval in milliseconds of an interval index (5 minutes outside 0..8).
  static int IntervalMs(int index);
  // The running timer of a kind, null when none runs.
  const QTimer* Timer(const QString& kind) const;

  // The clock the backup names are stamped with (the local time by default).
  std::function<QDateTime()> Now = [] { return QDateTime::currentDateTime(); };
  // Called with the chosen backup's path once a restore has read and
  // checked it, before anything is replaced (tests stand for another program
  // there, one that replaces the backup file).
  std::function<void(const QString& backupFile)> BackupChecked;

  QString DefaultExtension;
  QString SelectCaption;
  QString ProjectID;
  QString MainDBName;
  QString ProjectListID;
  QString ProgramNameID;
  QString ProjDBDir;
  QString MainDBDir;
  QString BackupDir;
  QString ProjectListDBFile;
  QString HelpFileName;
  int HelpID = 0;

private:
  // What a kind copies: the database file and the key its backups carry;
  // both empty for an unknown kind or when a name is missing.
  struct Source {
    QString File;
    QString Key;
  };
  Source SourceOf(const QString& kind) const;
  QWidget* Owner() const;

  std::uintptr_t window_ = 0;
  std::array<std::unique_ptr<QTimer>, 3> timers_;
  // Kinds whose last backup failed and was reported (reported once).
  QSet<QString> failed_;
};
