// Compacting databases: the compacted file keeps its content, the backup
// keeps the old file, and a compaction that fails leaves the file exactly
// as it was.
#include "CompactRepairDB.h"
#include "DatabaseCompaction.h"
#include "DatabaseCopy.h"
#include "model/SampleProject.h"
#include "SavekeepTestSupport.h"
#include "SelectProjectForm.h"
#include "model/DatabaseSchema.h"
#include "shell/Passwords.h"

#include <QFileInfo>
#include <QMap>
#include <gtest/gtest.h>

using namespace sktest;

namespace {

// A database that has much room to give back: many rows written and most
// deleted again.
void MakeLoose(const QString& path) {
  MakeNotes(path, {});
  plat::Database db(path);
  db.BeginTransaction();
  for (int i = 0; i < 2000; ++i)
    db.Execute(QStringLiteral("INSERT INTO Notes (Note) VALUES (:N)"), {{"N", QString(200, QChar('a' + i % 26))}});
  db.Commit();
  db.Execute(QStringLiteral("DELETE FROM Notes WHERE rowid > 3"));
  db.Close();
}

struct CompactFixture : ::testing::Test {
  QString dbDir = cwtest::TempDir("db");
  QString projDir = cwtest::TempDir("proj");
  QString masterList = QDir(dbDir).filePath(QStringLiteral("derazavadev.izo"));
  QString projectDb = QDir(projDir).filePath(QStringLiteral("12cordwane.mdb"));
  TCompactRepairDB compact;
  Person person;

  CompactFixture() {
    schema::CreateMasterList(masterList);
    plat::Database list(masterList);
    schema::RegisterProject(list, QStringLiteral("12"), QStringLiteral("Twelve"), projDir);
    list.Close();
    compact.SetProjListFileName(QStringLiteral("derazavadev.izo"));
    person.forms[QStringLiteral("TSelectProjectForm")] = [](QDialog& d) {
      static_cast<TSelectProjectForm&>(d).SelectRow(1);
      return int(plat::mrOk);
    };
    MakeLoose(projectDb);
  }
  QString Companion(const char* ext) const { return QDir(projDir).filePath(QStringLiteral("12cordwane") + QLatin1String(ext)); }
};

} // namespace

TEST_F(CompactFixture, ProjectDatabaseIsCompactedWithItsBackupKept) {
  const QByteArray before = Bytes(projectDb);
  const QStringList notes = ReadNotes(projectDb);
  plat::Database lent(projectDb);
  lent.Open();
  person.answers = {plat::IDYES, plat::IDOK};
  compact.CompactProjectDatabase(QStringLiteral("CORDWANE"), &lent, dbDir);
  EXPECT_EQ(person.messages, (QStringList{"Confirm|Are you sure you want to compact a project database?",
                                          "Information|Compacting was successful!!!"}));
  EXPECT_LT(QFileInfo(projectDb).size(), before.size() / 4);
  EXPECT_EQ(ReadNotes(projectDb), notes);
  // The backup is the file as it was, not compacted.
  EXPECT_EQ(ReadNotes(Companion(".bak")), notes);
  EXPECT_EQ(QFileInfo(Companion(".bak")).size(), before.size());
  EXPECT_EQ(compact.ProjListPath, masterList);
  // The working copies go; the backup is all that stays beside the file.
  EXPECT_EQ(QDir(projDir).entryList(QDir::Files | QDir::Hidden),
            (QStringList{QStringLiteral("12cordwane.bak"), QStringLiteral("12cordwane.mdb")}));
}

TEST_F(CompactFixture, AFailedCompactionLeavesTheFileByteForByteAsItWas) {
  // Another program holds the database for writing while it is compacted:
  // the compacted copy is made, but it cannot take the file's place.
  const QByteArray before = Bytes(projectDb);
  plat::Database other(projectDb);
  other.BeginTransaction();
  other.Execute(QStringLiteral("INSERT INTO Notes (Note) VALUES ('pending')"));
  person.answers = {plat::IDYES, plat::IDOK};
  compact.CompactProjectDatabase(QStringLiteral("CORDWANE"), nullptr, dbDir);
  other.Rollback();
  other.Close();
  ASSERT_EQ(person.messages.size(), 2);
  EXPECT_TRUE(person.messages[1].startsWith(
      "Error|Error occured while attempting to compacting the database! Restored the original!!"));
  EXPECT_EQ(Bytes(projectDb), before);
  EXPECT_FALSE(QFile::exists(Companion(".tmp")));
  EXPECT_FALSE(QFile::exists(Companion(".tbk")));
}

TEST(DatabaseCompaction, FailuresNeverTouchTheDatabase) {
  const QString dir = cwtest::TempDir("c");
  const QString file = QDir(dir).filePath(QStringLiteral("a.mdb"));
  const savekeep::CompactionFiles files{file, file + ".bak", file + ".tmp", file + ".tbk"};
  struct Case {
    const char* name;
    QByteArray bytes;
  };
  QByteArray damaged;
  {
    MakeLoose(file);
    damaged = Bytes(file);
    // The table's first page overwritten.
    damaged.replace(4096, 4096, QByteArray(4096, '\xA5'));
  }
  for (const Case& c : {Case{"no database", QByteArray(5000, 'z')}, Case{"damaged pages", damaged}}) {
    WriteBytes(file, c.bytes);
    const savekeep::CopyResult r = savekeep::CompactDatabaseFile(files);
    EXPECT_FALSE(r.ok) << c.name;
    EXPECT_FALSE(r.Message.isEmpty()) << c.name;
    EXPECT_EQ(Bytes(file), c.bytes) << c.name;
  }
  // A missing file stays missing.
  QFile::remove(file);
  EXPECT_FALSE(savekeep::CompactDatabaseFile(files).ok);
  EXPECT_FALSE(QFile::exists(file));
}

TEST_F(CompactFixture, ProjectCompactionAsksThePasswordAndAMissingProjectFileIsReported) {
  {
    plat::Database db(projectDb);
    shell::StoreProjectPassword(db, QStringLiteral("pw"));
  }
  const QByteArray before = Bytes(projectDb);
  person.answers = {plat::IDYES};
  compact.CompactProjectDatabase(QStringLiteral("CORDWANE"), nullptr, dbDir);
  EXPECT_EQ(person.modals, (QStringList{"TSelectProjectForm", "TPasswordForm"}));
  EXPECT_EQ(Bytes(projectDb), before);
  EXPECT_FALSE(QFile::exists(Companion(".bak")));

  QFile::remove(projectDb);
  person.messages.clear();
  person.answers = {plat::IDYES};
  compact.CompactProjectDatabase(QStringLiteral("CORDWANE"), nullptr, dbDir);
  EXPECT_EQ(person.messages.last(), QStringLiteral("Error|Project database does not exist!"));
}

TEST_F(CompactFixture, MainDatabasesWithoutTheLogDatabaseStillCompactTheProjectList) {
  person.answers = {plat::IDYES};
  compact.CompactMainDatabases(QStringLiteral("CORDWANE"), nullptr, nullptr, dbDir);
  EXPECT_EQ(person.messages, (QStringList{"Confirm|Are you sure you want to compact your main databases?",
                                          "Error|main database database does not exist!",
                                          "Information|Compacting derazavadev.izo was successful!!!"}));
  EXPECT_TRUE(QFile::exists(QDir(dbDir).filePath(QStringLiteral("vozudeziviv.bak"))));
}

namespace {
// Every table of a database with its number of rows.
QMap<QString, int> RowCounts(plat::Database& db) {
  QMap<QString, int> counts;
  for (const QString& table : db.TableNames()) {
    plat::Query q(&db, QStringLiteral("SELECT Count(*) FROM [%1]").arg(table));
    q.Open();
    counts[table] = q.AsInteger(0);
    q.Close();
  }
  return counts;
}
} // namespace

// The databases of the database folder as the install makes them, with the
// log program's main database beside them, held open by the program as it
// holds them: the log program's database and the project list are
// compacted, keep every row and are open again afterwards; the program
// database is not touched; only the backups stay beside them.
TEST(CompactShipped, TheLogProgramsDatabaseAndTheProjectListAreCompactedAndNothingElseStays) {
  const QString folder = cwtest::TempDir("install");
  schema::InstallShippedData(folder, cwtest::TempDir("bitmaps"));
  const QString logFile = QDir(folder).filePath(QStringLiteral("lodrin.mdb"));
  schema::CreateLogDatabase(logFile);
  const QStringList installed = QDir(folder).entryList(QDir::Files | QDir::Hidden);
  const QString programFile = QDir(folder).filePath(QStringLiteral("cordwane2.mdb"));
  const QByteArray programBytes = Bytes(programFile);
  plat::Database log(logFile);
  plat::Database list(QDir(folder).filePath(QStringLiteral("derazavadev.izo")));
  log.Open();
  list.Open();
  const auto logRows = RowCounts(log), listRows = RowCounts(list);
  ASSERT_FALSE(logRows.isEmpty());
  Person person;
  person.answers = {plat::IDYES, plat::IDOK, plat::IDOK};
  TCompactRepairDB compact;
  compact.CompactMainDatabases(QStringLiteral("CORDWANE"), &log, &list, folder);
  EXPECT_EQ(person.messages, (QStringList{"Confirm|Are you sure you want to compact your main databases?",
                                          "Information|Compacting main database was successful!!!",
                                          "Information|Compacting derazavadev.izo was successful!!!"}));
  QStringList expected = installed;
  expected << QStringLiteral("cordwane.bak") << QStringLiteral("vozudeziviv.bak");
  expected.sort();
  EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), expected);
  // The backup beside the log program's database is a copy of it.
  {
    plat::Database bak(QDir(folder).filePath(QStringLiteral("cordwane.bak")));
    EXPECT_EQ(RowCounts(bak), logRows);
  }
  EXPECT_EQ(Bytes(programFile), programBytes);
  EXPECT_TRUE(log.Connected());
  EXPECT_TRUE(list.Connected());
  EXPECT_EQ(RowCounts(log), logRows);
  EXPECT_EQ(RowCounts(list), listRows);
  EXPECT_TRUE(savekeep::CheckDatabase(logFile).ok);
}
