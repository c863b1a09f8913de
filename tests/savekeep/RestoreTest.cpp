// Restoring a chosen backup in place of a database, and every way the
// restore refuses or fails without making things worse.
#include "AutoBackUp.h"
#include "BackupNames.h"
#include "DatabaseCopy.h"
#include "SavekeepTestSupport.h"
#include "SelectBackupDatabaseForm.h"
#include "SelectProjectForm.h"
#include "StringGrid.h"
#include "model/DatabaseSchema.h"
#include "shell/PasswordForm.h"
#include "shell/Passwords.h"

#include <QFileInfo>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace sktest;

namespace {

// The name the messages give the main database: the name cordwane2 and the extension .mdb that
// ConfigureBackup sets, followed by the word File.
const QString kMainDisplay = QStringLiteral("cordwane2.mdb File");

// Each test runs on its own instance, so folders, clock and the scripted person start fresh. The
// person takes replies to message boxes from answers, handles dialogs through forms, and keeps
// what was shown in messages and modals. dbDir has to stay above the paths built from it, because
// members are initialised in the order of declaration.
struct RestoreFixture : ::testing::Test {
  QString dbDir = cwtest::TempDir("db");
  QString projDir = cwtest::TempDir("proj");
  QString backupDir = QDir(dbDir).filePath(QStringLiteral("BackupDBs"));
  QString mainDb = QDir(dbDir).filePath(QStringLiteral("cordwane2.mdb"));
  QString masterList = QDir(dbDir).filePath(QStringLiteral("derazavadev.izo"));
  // Stands still unless a test moves it, so the times the backup object reads are the same on
  // every run.
  QDateTime clock = QDateTime(QDate(2026, 3, 2), QTime(9, 0));
  TAutoBackUp backup;
  Person person;
  int backupRow = 1;   // the row the user picks in the backup chooser
  int projectRow = 1;  // and in the project chooser

  RestoreFixture() {
    // Reads clock at each call, so a later change to clock reaches the backup object without
    // setting Now again.
    backup.Now = [this] { return clock; };
    ConfigureBackup(backup, dbDir, backupDir);
    schema::CreateMasterList(masterList);
    // The key has to be the class name of the dialog, as the unchecked cast relies on it. The row
    // is read when the dialog opens, so a test can change backupRow between two restores. With 0
    // nothing is selected here, yet the dialog is still answered with OK.
    person.forms[QStringLiteral("TSelectBackupDatabaseForm")] = [this](QDialog& d) {
      auto& f = static_cast<TSelectBackupDatabaseForm&>(d);
      if (backupRow > 0) f.FileList->setCurrentCell(backupRow, 0);
      return int(plat::mrOk);
    };
    person.forms[QStringLiteral("TSelectProjectForm")] = [this](QDialog& d) {
      auto& f = static_cast<TSelectProjectForm&>(d);
      f.SelectRow(projectRow);
      return int(plat::mrOk);
    };
  }

  // A backup of the main database holding `notes`, then the live file
  // changed to hold "live".
  void BackupThenChange(const QStringList& notes) {
    // The program tables go in beside Notes because a restore refuses a backup without them; Notes
    // alone would only ever test that refusal.
    MakeNotes(mainDb, notes, schema::ProgramDatabaseTables());
    backup.CreateBackupFile(QStringLiteral("MAIN"));
    // Ten minutes on, from 09:00 to 09:10, so the restore runs at another time than the one the
    // backup was made at.
    clock = clock.addSecs(600);
    // MakeNotes deletes the file and builds it again, so the live database holds "live" and none
    // of the backed-up notes. Reading Notes afterwards tells which of the two is in place.
    MakeNotes(mainDb, {QStringLiteral("live")}, schema::ProgramDatabaseTables());
  }
  // Path of the copy that a restore makes of the live file before it overwrites it, for example
  // cordwane2.tbk in the backup folder for the key cordwane2.
  QString Safety(const QString& key) const { return QDir(backupDir).filePath(key + QStringLiteral(".tbk")); }
};

} // namespace

TEST_F(RestoreFixture, ChosenBackupReplacesTheDatabaseAfterASafetyCopyAndTheComponentIsOpenAgain) {
  BackupThenChange({QStringLiteral("old")});
  plat::Database lent(mainDb);
  lent.Open();
  // One reply per message box, in order: Yes to the question, then OK to the closing report.
  person.answers = {plat::IDYES, plat::IDOK};
  backup.RestoreBackupFile(QStringLiteral("MAIN"), &lent);
  EXPECT_EQ(person.messages,
            (QStringList{"Confirm|Are you sure you want to restore a backup copy of the " + kMainDisplay,
                         "Information|Successfully restored the " + kMainDisplay}));
  EXPECT_EQ(person.modals, QStringList{"TSelectBackupDatabaseForm"});
  EXPECT_EQ(ReadNotes(mainDb), QStringList{"old"});
  // The safety copy holds "live", the state just before the restore, which shows that it was taken
  // before the backup went in.
  EXPECT_EQ(ReadNotes(Safety(QStringLiteral("cordwane2"))), QStringList{"live"});
  EXPECT_TRUE(lent.Connected());
  // Reads through the lent component itself: being connected is not enough, it must also see the
  // restored contents.
  plat::Query q(&lent, QStringLiteral("SELECT Note FROM Notes"));
  q.Open();
  EXPECT_EQ(q.AsString(0), QStringLiteral("old"));
}

// Another program replaces the chosen backup file after the restore has
// read and checked it (here with a sound database that lacks the program
// database's tables, as a half-made copy would): what goes in is what was
// checked, and no working copy stays in the backup folder.
TEST_F(RestoreFixture, ABackupReplacedAfterItWasCheckedDoesNotGoIn) {
  BackupThenChange({QStringLiteral("old")});
  // Taking the first entry works only because the folder holds a single file at this point, the
  // backup just made.
  const QString chosen = QDir(backupDir).filePath(QDir(backupDir).entryList(QDir::Files).first());
  const QString emptyDb = QDir(cwtest::TempDir("other")).filePath(QStringLiteral("empty.mdb"));
  MakeNotes(emptyDb, {});
  QString replaced;
  // Runs inside RestoreBackupFile, while the locals it captures by reference are still alive. The
  // file has to be removed first, since QFile::copy does not overwrite. A failed ASSERT leaves
  // only this lambda, not the test.
  backup.BackupChecked = [&](const QString& file) {
    replaced = file;
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(QFile::copy(emptyDb, file));
  };
  plat::Database lent(mainDb);
  lent.Open();
  person.answers = {plat::IDYES, plat::IDOK};
  backup.RestoreBackupFile(QStringLiteral("MAIN"), &lent);
  // Shows that the hook ran and was given the backup itself; without this the checks below could
  // pass with nothing replaced.
  EXPECT_EQ(replaced, chosen);
  EXPECT_EQ(person.messages.last(), "Information|Successfully restored the " + kMainDisplay);
  EXPECT_EQ(ReadNotes(mainDb), QStringList{"old"});
  QStringList tables;
  for (const schema::TableDef& t : schema::ProgramDatabaseTables()) tables << QLatin1String(t.name);
  EXPECT_TRUE(savekeep::CheckHoldsTables(mainDb, tables).ok) << savekeep::CheckHoldsTables(mainDb, tables).Message.toStdString();
  // Hidden files are listed too, so that a working copy with a dot name would show up. Just the
  // backup and the safety copy may remain.
  EXPECT_EQ(QDir(backupDir).entryList(QDir::Files | QDir::Hidden),
            (QStringList{QFileInfo(chosen).fileName(), QStringLiteral("cordwane2.tbk")}));
}

TEST_F(RestoreFixture, RefusalsLeaveTheDatabaseAsItWas) {
  BackupThenChange({QStringLiteral("old")});
  const QByteArray before = Bytes(mainDb);
  struct Case {
    const char* name;
    QList<int> answers;
    int row;
  };
  // The first round stops at the question; the second confirms it but closes the chooser with no
  // row selected.
  for (const Case& c : {Case{"not confirmed", {plat::IDNO}, 1}, Case{"no row chosen", {plat::IDYES}, 0}}) {
    person.answers = c.answers;
    backupRow = c.row;
    backup.RestoreBackupFile(QStringLiteral("MAIN"), nullptr);
    EXPECT_EQ(Bytes(mainDb), before) << c.name;
  }
  EXPECT_FALSE(QFile::exists(Safety(QStringLiteral("cordwane2"))));
  // Two messages over both rounds, which is one question each: neither refusal is followed by an
  // error or a success report.
  EXPECT_EQ(person.messages.size(), 2);
}

TEST_F(RestoreFixture, ADamagedBackupIsRefusedBeforeAnythingIsTouched) {
  BackupThenChange({QStringLiteral("old")});
  const QString made = QDir(backupDir).filePath(QDir(backupDir).entryList(QDir::Files).first());
  // Begins with the text of SQLite's file header and goes on with 4000 filler bytes, so a look at
  // the opening text alone would not find the damage.
  WriteBytes(made, QByteArray("SQLite format 3") + QByteArray(4000, 'x'));
  const QByteArray before = Bytes(mainDb);
  person.answers = {plat::IDYES, plat::IDOK};
  backup.RestoreBackupFile(QStringLiteral("MAIN"), nullptr);
  ASSERT_EQ(person.messages.size(), 2);
  // Only the start is compared, because the cause of the failure may follow in the same message.
  EXPECT_TRUE(person.messages[1].startsWith("Error|An Error occurred while restoring the " + kMainDisplay));
  EXPECT_EQ(Bytes(mainDb), before);
}

// A backup that is a sound database but not a copy of the database it would
// replace: a zero-byte file, an empty database, another program's, the log
// database. Each kind refuses each of them before anything is touched.
TEST_F(RestoreFixture, ABackupOfAnotherKindIsRefusedAndNothingChanges) {
  const QString projectDb = QDir(projDir).filePath(QStringLiteral("7cordwane.mdb"));
  {
    // The block ends this connection before the restore and the byte comparisons use the file.
    plat::Database list(masterList);
    schema::RegisterProject(list, QStringLiteral("7"), QStringLiteral("Seven"), projDir);
  }
  schema::CreateProgramDatabase(mainDb);
  schema::CreateBlankProjectDatabase(projectDb);
  backup.SetProjectID(QStringLiteral("7"));
  backup.SetProjDBDir(projDir);
  // One row per kind of restore: the argument for RestoreBackupFile, the file to be replaced, its
  // name in messages, and the key used in the names of backups and safety copies.
  struct Kind {
    const char* kind;
    QString live;
    QString display;
    QString key;
  };
  // The master list shows why live and key are separate: its file is derazavadev.izo, but its
  // messages and backup names use vozudeziviv.
  const Kind kinds[] = {
      {"MAIN", mainDb, kMainDisplay, QStringLiteral("cordwane2")},
      {"PROJ", projectDb, QStringLiteral("7cordwane.mdb File"), QStringLiteral("7cordwane")},
      {"PROJLIST", masterList, QStringLiteral("vozudeziviv.mdb File"), QStringLiteral("vozudeziviv")},
  };
  const QString scratch = cwtest::TempDir("wrong");
  const QString logDb = QDir(scratch).filePath(QStringLiteral("7lodrin.mdb"));
  schema::CreateLogDatabase(logDb);
  const QString emptyDb = QDir(scratch).filePath(QStringLiteral("empty.db"));
  MakeNotes(emptyDb, {});
  {
    // MakeNotes creates Notes in any case, so the table is dropped again to get a real database
    // file with no tables.
    plat::Database db(emptyDb);
    db.Execute(QStringLiteral("DROP TABLE Notes"));
  }
  const QString foreignDb = QDir(scratch).filePath(QStringLiteral("foreign.db"));
  MakeNotes(foreignDb, {QStringLiteral("someone else's")});
  // SQLite opens a zero-byte file as an empty database, so the first two cases get past a check
  // that only asks whether the file can be read.
  const struct {
    const char* name;
    QByteArray bytes;
  } wrongs[] = {
      {"zero-byte file", QByteArray()},
      {"empty database", Bytes(emptyDb)},
      {"another program's database", Bytes(foreignDb)},
      {"the log database", Bytes(logDb)},
  };
  for (const Kind& k : kinds) {
    for (const auto& wrong : wrongs) {
      SCOPED_TRACE(std::string(k.kind) + ": " + wrong.name);
      // Clears out the file of the round before, so that row 1 of the chooser can only be the
      // wrong backup written below.
      QDir(backupDir).removeRecursively();
      QDir().mkpath(backupDir);
      // The name is that of a proper backup of this kind, so the chooser offers the file and the
      // refusal has to come from its contents.
      WriteBytes(QDir(backupDir).filePath(savekeep::BackupFileName(clock, k.key)), wrong.bytes);
      const QByteArray before = Bytes(k.live);
      // Messages pile up over the rounds; without clearing them the count of two would hold for
      // the first round only.
      person.messages.clear();
      person.answers = {plat::IDYES, plat::IDOK};
      plat::Database lent(k.live);
      lent.Open();
      backup.RestoreBackupFile(QLatin1String(k.kind), &lent);
      ASSERT_EQ(person.messages.size(), 2) << person.messages.join("\n").toStdString();
      EXPECT_TRUE(person.messages[1].startsWith("Error|An Error occurred while restoring the " + k.display))
          << person.messages[1].toStdString();
      EXPECT_TRUE(person.messages[1].contains("is no copy of the " + k.display)) << person.messages[1].toStdString();
      EXPECT_EQ(Bytes(k.live), before);
      EXPECT_FALSE(QFile::exists(Safety(k.key)));
      EXPECT_TRUE(lent.Connected());
    }
  }
}

TEST_F(RestoreFixture, ACopyThatFailsIsReportedAsAFailureAndTheComponentIsOpenAgain) {
  BackupThenChange({QStringLiteral("old")});
  const QByteArray before = Bytes(mainDb);
  // Another program holds the database for writing.
  plat::Database other(mainDb);
  // The insert stays uncommitted, so this connection keeps its write lock for the whole restore
  // and the copy into the live file cannot go through.
  other.BeginTransaction();
  other.Execute(QStringLiteral("INSERT INTO Notes (Note) VALUES ('pending')"));
  plat::Database lent(mainDb);
  lent.Open();
  person.answers = {plat::IDYES, plat::IDOK};
  backup.RestoreBackupFile(QStringLiteral("MAIN"), &lent);
  // Rolled back before the bytes are compared, so that the pending row can play no part in the
  // result.
  other.Rollback();
  other.Close();
  ASSERT_EQ(person.messages.size(), 2);
  EXPECT_TRUE(person.messages[1].startsWith("Error|An Error occurred while restoring the " + kMainDisplay))
      << person.messages[1].toStdString();
  EXPECT_EQ(Bytes(mainDb), before);
  EXPECT_TRUE(lent.Connected());
}

TEST_F(RestoreFixture, ProjectRestoreAsksThePasswordOfTheChosenProject) {
  const QString projectDb = QDir(projDir).filePath(QStringLiteral("7cordwane.mdb"));
  {
    plat::Database list(masterList);
    schema::RegisterProject(list, QStringLiteral("7"), QStringLiteral("Seven"), projDir);
  }
  MakeNotes(projectDb, {QStringLiteral("old")}, schema::ProjectDatabaseTables());
  backup.SetProjectID(QStringLiteral("7"));
  backup.SetProjDBDir(projDir);
  backup.CreateBackupFile(QStringLiteral("PROJ"));
  clock = clock.addSecs(600);
  MakeNotes(projectDb, {QStringLiteral("live")}, schema::ProjectDatabaseTables());
  {
    // Stored after the backup was made and the live file rebuilt, so only the live project has a
    // password. Being asked for one shows that it comes from the live database, not from the
    // backup.
    plat::Database db(projectDb);
    shell::StoreProjectPassword(db, QStringLiteral("secret"));
  }
  const QByteArray before = Bytes(projectDb);
  // Wrong password: nothing happens.
  person.forms[QStringLiteral("TPasswordForm")] = [](QDialog&) { return int(plat::mrCancel); };
  person.answers = {plat::IDYES};
  backup.RestoreBackupFile(QStringLiteral("PROJ"), nullptr);
  EXPECT_EQ(Bytes(projectDb), before);
  // The backup chooser is missing from the list: the password is asked before any backup is
  // offered.
  EXPECT_EQ(person.modals, (QStringList{"TSelectProjectForm", "TPasswordForm"}));
  // The right one: the backup comes back.
  person.forms[QStringLiteral("TPasswordForm")] = [](QDialog& d) {
    auto& f = static_cast<TPasswordForm&>(d);
    f.PasswordEdit->setText(QStringLiteral("secret"));
    f.LoginClick();
    return int(plat::mrNone);
  };
  person.answers = {plat::IDYES, plat::IDOK};
  backup.RestoreBackupFile(QStringLiteral("PROJ"), nullptr);
  EXPECT_EQ(ReadNotes(projectDb), QStringList{"old"});
  EXPECT_TRUE(person.messages.last().startsWith(QStringLiteral("Information|Successfully restored the 7cordwane.mdb File")));
}

TEST_F(RestoreFixture, AProjectNumberThatIsNoFileNameIsRefused) {
  {
    // The project number begins the file name, as in 7cordwane.mdb. With "../7" the path would
    // become ../7cordwane.mdb and lead out of the project's folder.
    plat::Database list(masterList);
    schema::RegisterProject(list, QStringLiteral("../7"), QStringLiteral("Escape"), projDir);
  }
  person.answers = {plat::IDYES};
  backup.RestoreBackupFile(QStringLiteral("PROJ"), nullptr);
  ASSERT_EQ(person.messages.size(), 2);
  EXPECT_TRUE(person.messages[1].startsWith(QStringLiteral("Error|The project number \"../7\"")));
  // The refusal comes right after the project is chosen, before a password or a backup is asked
  // for.
  EXPECT_EQ(person.modals, QStringList{"TSelectProjectForm"});
}

TEST_F(RestoreFixture, BackupChooserListsOnlyTheBackupsOfTheDatabase) {
  BackupThenChange({QStringLiteral("old")});
  // This key begins with cordwane2 as well, so matching on the start of the key would wrongly
  // offer the file as a backup of the main database.
  WriteBytes(QDir(backupDir).filePath(savekeep::BackupFileName(clock, QStringLiteral("cordwane2Blank"))), "x");
  std::vector<SBackupFile> offered;
  person.forms[QStringLiteral("TSelectBackupDatabaseForm")] = [&](QDialog& d) {
    // Copies the list while the dialog is open, then cancels, so nothing is restored.
    offered = static_cast<TSelectBackupDatabaseForm&>(d).Backups;
    return int(plat::mrCancel);
  };
  person.answers = {plat::IDYES};
  backup.RestoreBackupFile(QStringLiteral("MAIN"), nullptr);
  ASSERT_EQ(offered.size(), 1u);
  EXPECT_TRUE(offered[0].FileName.endsWith(QStringLiteral("_cordwane2.bak")));
}

// A database that is a link to a file elsewhere: the restore would write the
// backup into the link's target. It is refused, and the target is unchanged.
TEST_F(RestoreFixture, ADatabaseThatIsALinkIsNotRestoredThrough) {
  BackupThenChange({QStringLiteral("old")});
  const QString elsewhere = cwtest::TempDir("elsewhere");
  const QString target = QDir(elsewhere).filePath(QStringLiteral("theirs.mdb"));
  // The real file is moved away first, because a link cannot be created under a name that is still
  // taken.
  ASSERT_TRUE(QFile::rename(mainDb, target));
  ASSERT_TRUE(QFile::link(target, mainDb));
  const QByteArray before = Bytes(target);
  person.answers = {plat::IDYES, plat::IDOK};
  backup.RestoreBackupFile(QStringLiteral("MAIN"), nullptr);
  ASSERT_EQ(person.messages.size(), 2);
  EXPECT_TRUE(person.messages[1].startsWith("Error|An Error occurred while restoring the " + kMainDisplay));
  EXPECT_TRUE(person.messages[1].contains(QStringLiteral("is a symbolic link"))) << person.messages[1].toStdString();
  EXPECT_EQ(Bytes(target), before);
  // The link itself must survive too: putting a regular file in its place would also leave the
  // target unchanged.
  EXPECT_TRUE(QFileInfo(mainDb).isSymLink());
}
