// The main window with the backup library itself: it loads without a
// complaint, and its compact and restore commands reach the library's
// objects from the menus.
#include "MainWindowEnv.h"
#include "SavekeepTestSupport.h"
#include "SelectBackupDatabaseForm.h"
#include "SelectProjectForm.h"
#include "StringGrid.h"
#include "BackupLibrary.h"
#include "DatabaseCopy.h"
#include "Help.h"
#include "OpenUrl.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QPushButton>
#include <QUrl>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

struct BackupCommands : ::testing::Test {
  cwtest::MainWindowEnv env;
  BackupCommands() {
    QFile::copy(QStringLiteral(CW_SAVEKEEP_MODULE), QDir(env.programFolder).filePath(QStringLiteral("Savekeep.so")));
    env.StartWindow();
  }
  TMainForm& form() { return *env.window; }
};

} // namespace

TEST_F(BackupCommands, LibraryLoadsQuietlyAndItsCommandsAreEnabled) {
  EXPECT_FALSE(env.messages.contains(QStringLiteral("Cordwane|Could not Find AutoBackUpPackage!!")))
      << env.messages.join("\n").toStdString();
  ASSERT_NE(form().BackupObject, nullptr);
  ASSERT_NE(form().CompactObject, nullptr);
  for (const char* name : {"CompactProjectDatabase", "CompactMainDatabases", "RestoreProjectDatabase",
                           "RestoreProjectListDatabase", "RestoreMainDatabase"})
    EXPECT_TRUE(form().Action(QLatin1String(name))->isEnabled()) << name;
}

TEST_F(BackupCommands, RestoreMainDatabaseFromTheMenuPutsTheBackupBackAndReopensTheDatabase) {
  form().BackupObject->CreateBackupFile(QStringLiteral("MAIN"));
  form().CordwaneDB->Execute(QStringLiteral("CREATE TABLE AddedLater (Id INTEGER)"));
  env.messages.clear();
  env.answers = {plat::IDYES, plat::IDOK};
  env.forms[QStringLiteral("TSelectBackupDatabaseForm")] = [](QDialog& d) {
    static_cast<TSelectBackupDatabaseForm&>(d).FileList->setCurrentCell(1, 0);
    return int(plat::mrOk);
  };
  form().Action(QStringLiteral("RestoreMainDatabase"))->trigger();
  EXPECT_EQ(env.messages.last(), QStringLiteral("Information|Successfully restored the cordwane2.mdb File"));
  EXPECT_TRUE(form().CordwaneDB->Connected());
  EXPECT_FALSE(form().CordwaneDB->TableNames().contains(QStringLiteral("AddedLater")));
  EXPECT_TRUE(QFileInfo::exists(QDir(env.databaseFolder).filePath(QStringLiteral("BackupDBs/cordwane2.tbk"))));
}

// The backup chooser takes OK only while a listed backup is chosen: OK with
// no row selected, or with the one row of an empty list, cannot be given,
// so nothing is restored and the list stays until a backup is chosen or
// the restore is cancelled.
TEST_F(BackupCommands, TheBackupChooserTakesOKOnlyForAChosenBackup) {
  const QString backups = QDir(env.databaseFolder).filePath(QStringLiteral("BackupDBs"));
  struct Case {
    const char* what;
    bool backupMade;
    int row; // the row selected before OK is pressed; 0: none
    bool okEnabled;
  };
  const Case cases[] = {
      {"no row selected", true, 0, false},
      {"the empty list's row", false, 1, false},
      {"a backup selected", true, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QDir(backups).removeRecursively();
    form().CordwaneDB->Execute(QStringLiteral("DROP TABLE IF EXISTS AddedLater"));
    if (c.backupMade) form().BackupObject->CreateBackupFile(QStringLiteral("MAIN"));
    form().CordwaneDB->Execute(QStringLiteral("CREATE TABLE AddedLater (Id INTEGER)"));
    bool enabledAtFirst = true;
    bool enabled = false;
    env.forms[QStringLiteral("TSelectBackupDatabaseForm")] = [&](QDialog& d) {
      auto& f = static_cast<TSelectBackupDatabaseForm&>(d);
      enabledAtFirst = f.OKBtn->isEnabled();
      if (c.row > 0) f.FileList->setCurrentCell(c.row, 0);
      enabled = f.OKBtn->isEnabled();
      f.OKBtn->click();
      return int(plat::mrNone);
    };
    env.messages.clear();
    env.answers = {plat::IDYES, plat::IDOK};
    form().Action(QStringLiteral("RestoreMainDatabase"))->trigger();
    EXPECT_FALSE(enabledAtFirst);
    EXPECT_EQ(enabled, c.okEnabled);
    QStringList expected{QStringLiteral("Confirm|Are you sure you want to restore a backup copy of the cordwane2.mdb File")};
    if (c.okEnabled) expected << QStringLiteral("Information|Successfully restored the cordwane2.mdb File");
    EXPECT_EQ(env.messages, expected);
    EXPECT_EQ(form().CordwaneDB->TableNames().contains(QStringLiteral("AddedLater")), !c.okEnabled);
  }
}

// The project choosers of Restore Database > Project Database and Compact &
// Repair > Project Database come with the open project selected, wherever
// its row is in the list.
TEST_F(BackupCommands, TheProjectChoosersComeWithTheOpenProjectSelected) {
  const QString otherFolder = QDir(env.databaseFolder).filePath(QStringLiteral("Other"));
  schema::CreateSampleProject(otherFolder, QStringLiteral("10"));
  schema::RegisterProject(*form().ProjectsDB, QStringLiteral("10"), QStringLiteral("Other"), otherFolder);
  ASSERT_LT(QByteArray("10"), env.installed.projectId.toUtf8()); // listed first
  for (const char* command : {"RestoreProjectDatabase", "CompactProjectDatabase"}) {
    SCOPED_TRACE(command);
    QStringList listed;
    QString selected;
    env.forms[QStringLiteral("TSelectProjectForm")] = [&](QDialog& d) {
      auto& f = static_cast<TSelectProjectForm&>(d);
      for (const SProjectEntry& p : f.Projects()) listed << p.ProjectNumber;
      selected = f.Chosen().ProjectNumber;
      return int(plat::mrCancel);
    };
    env.answers = {plat::IDYES};
    form().Action(QLatin1String(command))->trigger();
    EXPECT_EQ(listed, (QStringList{QStringLiteral("10"), env.installed.projectId}));
    EXPECT_EQ(selected, env.installed.projectId);
  }
}

TEST_F(BackupCommands, CompactProjectDatabaseFromTheMenuCompactsTheChosenProject) {
  env.answers = {plat::IDYES, plat::IDOK};
  env.forms[QStringLiteral("TSelectProjectForm")] = [this](QDialog& d) {
    auto& f = static_cast<TSelectProjectForm&>(d);
    for (int row = 1; row <= int(f.Projects().size()); ++row)
      if (f.Projects()[size_t(row - 1)].ProjectNumber == env.installed.projectId) f.SelectRow(row);
    return int(plat::mrOk);
  };
  env.messages.clear();
  form().Action(QStringLiteral("CompactProjectDatabase"))->trigger();
  EXPECT_EQ(env.messages.last(), QStringLiteral("Information|Compacting was successful!!!"))
      << env.messages.join("\n").toStdString();
  const QString stem = QDir(env.installed.projectFolder).filePath(env.installed.projectId + QStringLiteral("cordwane"));
  EXPECT_TRUE(QFileInfo::exists(stem + QStringLiteral(".bak")));
  // The project goes on working on the compacted file.
  EXPECT_FALSE(form().DataDB->TableNames().isEmpty());
}

// Every chooser the compact and restore commands show opens a help page
// that is there.
TEST_F(BackupCommands, TheChoosersHelpButtonsOpenTheirPages) {
  plat::SetHelpFolder(QString()); // the pages installed beside the program
  QStringList opened;
  const plat::UrlOpener old = plat::SetUrlOpener([&](const QUrl& url) {
    opened << QFileInfo(url.toLocalFile()).fileName();
    return QFileInfo(url.toLocalFile()).isFile();
  });
  bool chooseProject = false; // go on to the backup chooser of a restore
  env.forms[QStringLiteral("TSelectProjectForm")] = [&](QDialog& d) {
    auto& f = static_cast<TSelectProjectForm&>(d);
    f.HelpBtn->click();
    if (!chooseProject) return int(plat::mrCancel);
    for (int row = 1; row <= int(f.Projects().size()); ++row)
      if (f.Projects()[size_t(row - 1)].ProjectNumber == env.installed.projectId) f.SelectRow(row);
    return int(plat::mrOk);
  };
  env.forms[QStringLiteral("TSelectBackupDatabaseForm")] = [](QDialog& d) {
    static_cast<TSelectBackupDatabaseForm&>(d).HelpBtn->click();
    return int(plat::mrCancel);
  };
  struct Case {
    const char* command;
    QStringList pages;
  };
  const Case cases[] = {
      // Before a project's restore has given the library its topic, the
      // restores of the shared databases have none: the contents.
      {"RestoreProjectListDatabase", {"index.html"}},
      {"RestoreMainDatabase", {"index.html"}},
      {"CompactProjectDatabase", {"577.html"}},
      {"RestoreProjectDatabase", {"578.html", "578.html"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    opened.clear();
    env.messages.clear();
    chooseProject = QLatin1String(c.command) == QLatin1String("RestoreProjectDatabase");
    env.answers = {plat::IDYES};
    form().Action(QLatin1String(c.command))->trigger();
    EXPECT_EQ(opened, c.pages);
    for (const QString& m : env.messages) EXPECT_FALSE(m.contains(QStringLiteral("Help"))) << m.toStdString();
  }
  plat::SetUrlOpener(old);
}

// On the install as it is shipped (the sample project open), Compact &
// Repair > Main Databases compacts the log program's main database of the
// database folder when it is there (when it is not, it says so once) and the
// master project list either way. The program
// database is left alone, the main window goes on with its databases, and
// only the backups stay in the database folder.
TEST_F(BackupCommands, CompactMainDatabasesFromTheMenuCompactsTheLogProgramsDatabaseAndTheProjectList) {
  const QDir folder(env.databaseFolder);
  const QString logFile = folder.filePath(QStringLiteral("lodrin.mdb"));
  const QString programFile = folder.filePath(QStringLiteral("cordwane2.mdb"));
  struct Case {
    const char* name;
    bool logDatabase; // the log program's main database is in the folder
    QStringList messages;
    QStringList backups;
  };
  const Case cases[] = {
      {"with the log program's database",
       true,
       {"Confirm|Are you sure you want to compact your main databases?",
        "Information|Compacting main database was successful!!!",
        "Information|Compacting derazavadev.izo was successful!!!"},
       {"cordwane.bak", "vozudeziviv.bak"}},
      {"without it",
       false,
       {"Confirm|Are you sure you want to compact your main databases?",
        "Error|main database database does not exist!",
        "Information|Compacting derazavadev.izo was successful!!!"},
       {"vozudeziviv.bak"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* backup : {"cordwane.bak", "vozudeziviv.bak"}) QFile::remove(folder.filePath(QLatin1String(backup)));
    QFile::remove(logFile);
    if (c.logDatabase) schema::CreateLogDatabase(logFile);
    const QByteArray programBytes = sktest::Bytes(programFile);
    const QStringList before = folder.entryList(QDir::Files | QDir::Hidden);
    env.answers = {plat::IDYES, plat::IDOK, plat::IDOK};
    env.messages.clear();
    form().Action(QStringLiteral("CompactMainDatabases"))->trigger();
    EXPECT_EQ(env.messages, c.messages);
    QStringList expected = before + c.backups;
    expected.sort();
    EXPECT_EQ(folder.entryList(QDir::Files | QDir::Hidden), expected);
    if (c.logDatabase) {
      // Compacted in place, its backup beside it.
      EXPECT_TRUE(savekeep::CheckDatabase(logFile).ok);
      EXPECT_TRUE(savekeep::CheckDatabase(folder.filePath(QStringLiteral("cordwane.bak"))).ok);
    }
    EXPECT_EQ(sktest::Bytes(programFile), programBytes);
    EXPECT_TRUE(form().CordwaneDB->TableNames().contains(QStringLiteral("TemplateTitleBar"), Qt::CaseInsensitive));
    EXPECT_TRUE(form().ProjectsDB->TableNames().contains(QStringLiteral("Projects"), Qt::CaseInsensitive));
    EXPECT_TRUE(form().LodrinDB->Connected());
  }
}

// The compaction object is made while the main window is still being built,
// when another window (the splash, a dialog) may be the active one; its
// dialogs belong to the main window all the same.
TEST(BackupCommandsOwner, TheCompactionDialogsBelongToTheMainWindow) {
  cwtest::MainWindowEnv env;
  QFile::copy(QStringLiteral(CW_SAVEKEEP_MODULE), QDir(env.programFolder).filePath(QStringLiteral("Savekeep.so")));
  QWidget other;
  other.setWindowTitle(QStringLiteral("Splash"));
  other.show();
  QApplication::setActiveWindow(&other);
  ASSERT_EQ(QApplication::activeWindow(), &other);
  env.StartWindow();
  ASSERT_NE(env.window->CompactObject, nullptr);
  QList<QWidget*> owners;
  env.forms[QStringLiteral("TSelectProjectForm")] = [&owners](QDialog& d) {
    owners << d.parentWidget();
    return int(plat::mrCancel);
  };
  env.answers = {plat::IDYES};
  env.window->Action(QStringLiteral("CompactProjectDatabase"))->trigger();
  ASSERT_EQ(owners.size(), 1);
  EXPECT_EQ(owners.first(), env.window.get());
}
