// Timed backups and their rotation: what is copied, under which name, and
// which copies the rotation keeps.
#include "AutoBackUp.h"
#include "BackupNames.h"
#include "SavekeepTestSupport.h"
#include "SelectBackupDatabaseForm.h"
#include "StringGrid.h"

#include <QTimer>
#include <gtest/gtest.h>

using namespace sktest;

namespace {

// The tests drive TAutoBackUp on temporary folders, with the time taken from `clock` and the
// user's part played by `person`, which records messages and supplies answers. A test makes small
// Notes databases, calls CreateBackupFile for MAIN, PROJ or PROJLIST, and compares the folder's
// listing and the notes in the copies. Rotation is a separate call, DeleteOldBackups, except in
// the timer test, where one tick does both. A backup's name carries its stamp, so `clock` has to
// move between backups that are to be told apart.
struct BackupFixture : ::testing::Test {
  QString dbDir = cwtest::TempDir("db");
  QString projDir = cwtest::TempDir("proj");
  // Only a path at first: the fixture does not make the folder. The symbolic link test relies on
  // this, as QFile::link fails where something already has the name.
  QString backupDir = QDir(dbDir).filePath(QStringLiteral("BackupDBs"));
  QDateTime clock = QDateTime(QDate(2026, 3, 2), QTime(9, 0));
  TAutoBackUp backup;
  Person person;

  BackupFixture() {
    // Reads `clock` at each call, so a test moves time by assigning the member. `clock` is
    // declared before `backup` and therefore outlives it.
    backup.Now = [this] { return clock; };
    ConfigureBackup(backup, dbDir, backupDir);
    MakeNotes(QDir(dbDir).filePath(QStringLiteral("cordwane2.mdb")), {QStringLiteral("main")});
  }
  // A folder that does not exist lists as empty, so this also works before the first backup.
  QStringList Backups() const { return QDir(backupDir).entryList(QDir::Files, QDir::Name); }
};

} // namespace

TEST_F(BackupFixture, ProjectBackupIsNamedByStampAndKeyAndIsAReadableCopy) {
  backup.SetProjectID(QStringLiteral("12"));
  // Before a project is open nothing is copied.
  backup.CreateBackupFile(QStringLiteral("PROJ"));
  EXPECT_TRUE(Backups().isEmpty());
  backup.SetProjDBDir(projDir);
  MakeNotes(QDir(projDir).filePath(QStringLiteral("12cordwane.mdb")), {QStringLiteral("a"), QStringLiteral("b")});
  clock = QDateTime(QDate(2005, 6, 20), QTime(13, 2, 13, 0));
  backup.CreateBackupFile(QStringLiteral("PROJ"));
  const QString expected = savekeep::StampText(clock) + QStringLiteral("_12cordwane.bak");
  // The stamp is days since 30 December 1899 plus the fraction of the day: 20 June 2005 is day
  // 38523, and 13:02:13 is second 46933 of 86400, or 0.543206.
  EXPECT_TRUE(expected.startsWith(QStringLiteral("38523.54320"))) << expected.toStdString();
  ASSERT_EQ(Backups(), QStringList{expected});
  EXPECT_EQ(ReadNotes(QDir(backupDir).filePath(expected)), (QStringList{"a", "b"}));
  EXPECT_TRUE(person.messages.isEmpty());
}

// The key in the name is not the file's own base name here: derazavadev.izo is copied under the
// key vozudeziviv.
TEST_F(BackupFixture, ProjectListIsCopiedFromItsRealFile) {
  MakeNotes(QDir(dbDir).filePath(QStringLiteral("derazavadev.izo")), {QStringLiteral("projects")});
  backup.CreateBackupFile(QStringLiteral("PROJLIST"));
  ASSERT_EQ(Backups().size(), 1);
  EXPECT_TRUE(Backups().first().endsWith(QStringLiteral("_vozudeziviv.bak")));
  EXPECT_EQ(ReadNotes(QDir(backupDir).filePath(Backups().first())), QStringList{"projects"});
}

TEST_F(BackupFixture, BackupIsConsistentWhileTheProgramWritesToTheDatabase) {
  plat::Database open(QDir(dbDir).filePath(QStringLiteral("cordwane2.mdb")));
  open.BeginTransaction();
  open.Execute(QStringLiteral("INSERT INTO Notes (Note) VALUES ('unsaved')"));
  backup.CreateBackupFile(QStringLiteral("MAIN"));
  // Undone only after the copy, so the insert is still pending while the backup is made; the copy
  // must hold the committed note alone.
  open.Rollback();
  ASSERT_EQ(Backups().size(), 1);
  EXPECT_EQ(ReadNotes(QDir(backupDir).filePath(Backups().first())), QStringList{"main"});
}

TEST_F(BackupFixture, RotationKeepsTheNewestElevenOfEachDatabaseAndLeavesForeignFilesAlone) {
  // Thirteen backups one minute apart: closer than a single-precision stamp
  // can tell apart, so only the full stamp finds the two oldest.
  QStringList made;
  // At stamps near 46083 a single-precision number moves in steps of 1/256 day, about 5.6 minutes,
  // so several of these minutes would round to one value.
  for (int i = 0; i < 13; ++i) {
    clock = QDateTime(QDate(2026, 3, 2), QTime(9, i));
    backup.CreateBackupFile(QStringLiteral("MAIN"));
    made << savekeep::BackupFileName(clock, QStringLiteral("cordwane2"));
  }
  // Three of another database whose name begins the same, and files that
  // are no backups at all.
  for (int i = 0; i < 3; ++i)
    WriteBytes(QDir(backupDir).filePath(savekeep::BackupFileName(QDateTime(QDate(2020, 1, 1 + i), QTime(1, 0)),
                                                                  QStringLiteral("cordwane2Blank"))),
               "x");
  for (const char* foreign : {"x_y.bak", "notes_2026.txt", "readme"})
    WriteBytes(QDir(backupDir).filePath(QLatin1String(foreign)), "x");
  backup.DeleteOldBackups();
  const QStringList left = Backups();
  EXPECT_FALSE(left.contains(made[0]));
  EXPECT_FALSE(left.contains(made[1]));
  for (int i = 2; i < 13; ++i) EXPECT_TRUE(left.contains(made[i])) << made[i].toStdString();
  // Nineteen files less the two oldest of cordwane2: its eleven, the three of cordwane2Blank,
  // which count as a group of their own, and the three foreign ones.
  EXPECT_EQ(left.size(), 11 + 3 + 3);
  // A group of eleven loses nothing.
  backup.DeleteOldBackups();
  EXPECT_EQ(Backups(), left);
}

// Turned away are a key with more behind it, a key with more before it, a further ending after
// .bak and a stamp that is no number. A stamp without a fraction, as in 46001, is accepted.
TEST(BackupNames, TheBackupsOfAKeyAreThoseWithExactlyThatKey) {
  const QStringList listing = {"46000.5_cordwane2.bak",     "46000.6_cordwane2Blank.bak", "46000.7_xcordwane2.bak",
                               "46000.8_cordwane2.bak.old", "abc_cordwane2.bak",          "46001_cordwane2.bak"};
  std::vector<QString> names;
  for (const SBackupFile& f : savekeep::ListBackUpFiles(QStringLiteral("cordwane2"), listing)) names.push_back(f.FileName);
  EXPECT_EQ(names, (std::vector<QString>{"46000.5_cordwane2.bak", "46001_cordwane2.bak"}));
}

TEST_F(BackupFixture, SwitchingAnIntervalOffStopsItsTimer) {
  // Without the window nothing runs.
  backup.SetInterval(QStringLiteral("MAIN"), 4, true);
  EXPECT_EQ(backup.Timer(QStringLiteral("MAIN")), nullptr);
  backup.SetWindowHandle(1);
  backup.SetInterval(QStringLiteral("MAIN"), 9, true);
  ASSERT_NE(backup.Timer(QStringLiteral("MAIN")), nullptr);
  // The number passed selects an interval and is not a duration itself: 9 yields 300000 ms, five
  // minutes, and 8 yields seven days, 7 * 86400 * 1000 = 604800000 ms, which still fits the int
  // that QTimer takes.
  EXPECT_EQ(backup.Timer(QStringLiteral("MAIN"))->interval(), 300000);
  backup.SetInterval(QStringLiteral("PROJ"), 8, true);
  EXPECT_EQ(backup.Timer(QStringLiteral("PROJ"))->interval(), 604800000);
  backup.SetInterval(QStringLiteral("MAIN"), 4, false);
  EXPECT_EQ(backup.Timer(QStringLiteral("MAIN")), nullptr);
  EXPECT_NE(backup.Timer(QStringLiteral("PROJ")), nullptr);
  // A kind that is not known gets no timer, even with the window set.
  backup.SetInterval(QStringLiteral("OTHER"), 1, true);
  EXPECT_EQ(backup.Timer(QStringLiteral("OTHER")), nullptr);
}

TEST_F(BackupFixture, TimerTickCopiesAndRotates) {
  backup.SetWindowHandle(1);
  backup.SetInterval(QStringLiteral("MAIN"), 0, true);
  QTimer* timer = const_cast<QTimer*>(backup.Timer(QStringLiteral("MAIN")));
  ASSERT_NE(timer, nullptr);
  for (int i = 0; i < 12; ++i) {
    clock = clock.addSecs(300);
    // QTimer's timeout is a private signal that other code cannot emit, so it is invoked by name.
    // The direct call lets the copy and the rotation finish before it returns, without an event
    // loop or a real wait.
    QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
  }
  // Twelve copies with stamps five minutes apart, less the oldest, which the rotation removes at
  // the twelfth tick.
  EXPECT_EQ(Backups().size(), 11);
}

TEST_F(BackupFixture, ABackupFolderThatCannotBeMadeIsReportedOnceAndNothingElseChanges) {
  // No folder can be made below a plain file, whatever rights the test runs with, so the failure
  // is certain.
  const QString blocker = QDir(dbDir).filePath(QStringLiteral("blocker"));
  WriteBytes(blocker, "a file where the folder should be");
  backup.SetBackupDir(QDir(blocker).filePath(QStringLiteral("BackupDBs")));
  backup.CreateBackupFile(QStringLiteral("MAIN"));
  backup.CreateBackupFile(QStringLiteral("MAIN"));
  ASSERT_EQ(person.messages.size(), 1);
  EXPECT_TRUE(person.messages.first().startsWith(QStringLiteral("Error|The backup of "))) << person.messages.first().toStdString();
  EXPECT_EQ(ReadNotes(QDir(dbDir).filePath(QStringLiteral("cordwane2.mdb"))), QStringList{"main"});
  // Once it works again, a later failure is told again.
  backup.SetBackupDir(backupDir);
  backup.CreateBackupFile(QStringLiteral("MAIN"));
  EXPECT_EQ(Backups().size(), 1);
  backup.SetBackupDir(QDir(blocker).filePath(QStringLiteral("BackupDBs")));
  backup.CreateBackupFile(QStringLiteral("MAIN"));
  EXPECT_EQ(person.messages.size(), 2);
}

// A backup folder that is a link to a folder outside the program's (/etc in
// the case found): the timed copies, the rotation and a restore write
// nothing there, and the refusal is told once for all three kinds.
TEST_F(BackupFixture, ABackupFolderThatIsALinkIsNeverWrittenThrough) {
  // It receives thirteen files with the key cordwane2, two more than the rotation keeps, so a
  // rotation through the link would show as two missing files.
  const QString elsewhere = cwtest::TempDir("elsewhere");
  // A name the rotation would delete, were it a backup folder of ours.
  for (int i = 0; i < 13; ++i)
    WriteBytes(QDir(elsewhere).filePath(savekeep::BackupFileName(clock.addDays(-i), QStringLiteral("cordwane2"))),
               "theirs");
  // Hidden files are listed too, so a working file left under a dot name would also show in the
  // comparison at the end.
  const QStringList before = QDir(elsewhere).entryList(QDir::Files | QDir::Hidden, QDir::Name);
  ASSERT_TRUE(QFile::link(elsewhere, backupDir));
  backup.SetProjectID(QStringLiteral("12"));
  backup.SetProjDBDir(projDir);
  MakeNotes(QDir(projDir).filePath(QStringLiteral("12cordwane.mdb")), {QStringLiteral("a")});
  MakeNotes(QDir(dbDir).filePath(QStringLiteral("derazavadev.izo")), {QStringLiteral("projects")});
  for (int tick = 0; tick < 2; ++tick)
    for (const char* kind : {"MAIN", "PROJ", "PROJLIST"}) {
      backup.CreateBackupFile(QLatin1String(kind));
      backup.DeleteOldBackups();
    }
  // Six refused backups, two of each kind, share one message: the record of having told the user
  // is not kept per kind.
  ASSERT_EQ(person.messages.size(), 1) << person.messages.join("\n").toStdString();
  EXPECT_TRUE(person.messages[0].startsWith(QStringLiteral("Error|The backup of "))) << person.messages[0].toStdString();
  EXPECT_TRUE(person.messages[0].contains(backupDir + QStringLiteral(" is a symbolic link")))
      << person.messages[0].toStdString();
  // A restore would leave its safety copy there: it is refused too.
  person.answers = {plat::IDYES, plat::IDOK};
  person.forms[QStringLiteral("TSelectBackupDatabaseForm")] = [](QDialog& d) {
    // Row 1 is the first backup in the list.
    static_cast<TSelectBackupDatabaseForm&>(d).FileList->setCurrentCell(1, 0);
    return int(plat::mrOk);
  };
  backup.RestoreBackupFile(QStringLiteral("MAIN"), nullptr);
  // The refusal from the ticks, the restore's question answered with IDYES, and the restore's own
  // error closed with IDOK.
  ASSERT_EQ(person.messages.size(), 3) << person.messages.join("\n").toStdString();
  EXPECT_TRUE(person.messages[2].contains(QStringLiteral("is a symbolic link"))) << person.messages[2].toStdString();
  EXPECT_EQ(QDir(elsewhere).entryList(QDir::Files | QDir::Hidden, QDir::Name), before);
  // The refused safety copy ends the restore before the database is replaced.
  EXPECT_EQ(ReadNotes(QDir(dbDir).filePath(QStringLiteral("cordwane2.mdb"))), QStringList{"main"});
}
