// Opening and closing projects: the open routine, the finishing of an
// opening, the description mode and Close Project.
#include "ProjectsTestSupport.h"

#include "TestSupport.h"
#include "model/DatabaseSchema.h"
#include "shell/Passwords.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace prjtest;
using shell::OpenResult;

namespace {

// What a test compares to see that nothing changed.
struct Snapshot {
  QString number, name, folder, dataFile, logFile, caption;
  bool dataOpen, logOpen;
  // The defaulted comparison covers all members, so a field added later takes part without further
  // code, provided Take() fills it.
  bool operator==(const Snapshot&) const = default;
};
// The values are listed in the order of Snapshot's members. Six of them are strings, so two
// swapped entries would still compile and make a failure hard to read.
Snapshot Take(World& w) {
  return {w.current.ProjectNumber, w.current.ProjectName, w.current.Directory, w.dataDb.FileName(),
          w.lodrinDb.FileName(),   w.window->windowTitle(), w.dataDb.Connected(), w.lodrinDb.Connected()};
}

// Opens its own connection to the file, so the answer is what has reached the file and not just
// what the World's open database knows.
bool HasTable(const QString& path, const QString& table) {
  plat::Database db(path);
  return db.TableNames().contains(table, Qt::CaseInsensitive);
}

} // namespace

TEST(OpenProject, OpensTheChosenProjectAndRecordsIt) {
  World w;
  const QString folder = w.AddProject("P1", true, true, "First Project");
  Person person;
  // The answering must exist before the project is opened, because message boxes and password
  // forms raised during the opening are served from person.
  Answering answering(person);
  w.OpenOk("P1");
  EXPECT_EQ(w.current.ProjectNumber, "P1");
  EXPECT_EQ(w.current.ProjectName, "First Project");
  EXPECT_EQ(w.current.Directory, folder);
  EXPECT_EQ(w.dataDb.FileName(), schema::ProjectDatabasePath(folder, "P1"));
  EXPECT_TRUE(w.dataDb.Connected());
  EXPECT_TRUE(w.lodrinDb.Connected());
  EXPECT_EQ(w.window->windowTitle(), "Cordwane - First Project");
  EXPECT_EQ(w.settings.LastProject, "P1");
  EXPECT_EQ(w.settings.LastProjectName, "First Project");
  EXPECT_EQ(w.settings.LastProjectDirectory, folder);
  EXPECT_EQ(w.current.DescMode, 0);
  // One successful opening makes one backup call, recorded as the id and the folder joined by a
  // bar.
  EXPECT_EQ(w.backupCalls, QStringList{"P1|" + folder});
  EXPECT_TRUE(person.messages.isEmpty()) << person.messages.join("; ").toStdString();
  // The last-project values are stored at once.
  TPrefer prefs;
  // Loading into fresh objects shows that the value is in the settings store, not just in the
  // World's own settings.
  TMainFormSettings stored;
  LoadSettings(prefs, &stored);
  EXPECT_EQ(stored.LastProject, "P1");
}

TEST(OpenProject, OnlyALogDatabaseGetsACopyOfTheBlankDatabaseOnce) {
  World w;
  const QString folder = w.AddProject("LogOnly", false, true);
  const QString p = schema::ProjectDatabasePath(folder, "LogOnly");
  Person person;
  Answering answering(person);
  w.OpenOk("LogOnly");
  ASSERT_TRUE(QFileInfo(p).isFile());
  EXPECT_TRUE(w.lodrinDb.Connected());
  // Something of the project's own: a second opening must not copy again.
  w.dataDb.Execute("CREATE TABLE Mine (A LONG)");
  w.OpenOk("LogOnly");
  // A second copy of the blank database would have replaced the file and lost this table. The
  // empty message list below shows that the copying is not announced.
  EXPECT_TRUE(HasTable(p, "Mine"));
  EXPECT_TRUE(person.messages.isEmpty());
}

TEST(OpenProject, ProjectWithoutLogDatabaseOpensWithTheLogDatabaseClosed) {
  World w;
  const QString folder = w.AddProject("NoLog", true, false);
  Person person;
  Answering answering(person);
  w.OpenOk("NoLog");
  EXPECT_FALSE(w.lodrinDb.Connected());
  EXPECT_FALSE(QFileInfo::exists(schema::LogDatabasePath(folder, "NoLog"))); // nothing made
}

// Every failed opening leaves the open project, its databases and the
// current-project record as they were.
TEST(OpenProject, AFailedOpeningLeavesThePreviousProjectOpen) {
  // One way for an opening to fail. setUp runs while P1 is open and returns the row to open next;
  // an empty message means its text is not compared, just the result and the caption.
  struct Case {
    const char* what;
    std::function<shell::ProjectRow(World&)> setUp;
    OpenResult result;
    QString message;
    QString caption;
  };
  const std::vector<Case> cases = {
      {"missing folder",
       [](World& w) {
         // Register() adds a row to the project list without making a folder, unlike AddProject(),
         // so the row points at nothing.
         w.Register("Gone", "Gone", QDir(w.dbFolder).filePath("no such folder"));
         return w.Row("Gone");
       },
       OpenResult::NoDatabases,
       "Project database directory does not exist. Select another project or create a new one.",
       "Error - Directory Does Not Exist"},
      {"id with a slash",
       [](World& w) {
         // The folder given is that of the open project and exists, so the id is the one thing
         // wrong with this row.
         w.Register("../P1", "Sneaky", w.current.Directory);
         return w.Row("../P1");
       },
       OpenResult::Failed, shell::InvalidProjectIdMessage("../P1"), "Project ID Error"},
      {"id that is ..",
       [](World& w) {
         w.Register("..", "Up", w.current.Directory);
         return w.Row("..");
       },
       OpenResult::Failed, shell::InvalidProjectIdMessage(".."), "Project ID Error"},
      {"blank database missing",
       [](World& w) {
         w.AddProject("LogOnly", false, true);
         // A project with just a log database needs a copy of the blank one. With the blank file
         // removed the opening has nothing to copy and must stop.
         QFile::remove(shell::BlankDatabasePath(w.dbFolder));
         return w.Row("LogOnly");
       },
       OpenResult::Failed, "Blank Database file can not be found. Contact Vorn.", "Error"},
      {"project database that is no database",
       [](World& w) {
         const QString folder = w.AddProject("Broken", false, true);
         QFile f(schema::ProjectDatabasePath(folder, "Broken"));
         f.open(QIODevice::WriteOnly);
         // The file exists, so neither the folder check nor the copying of the blank database
         // applies; the failure comes when the content is read as a database.
         f.write(QByteArray(4096, 'x'));
         return w.Row("Broken");
       },
       OpenResult::Failed, QString(), "Error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a new World, because some of them remove or damage files that the next case
    // needs.
    World w;
    w.AddProject("P1");
    Person person;
    Answering answering(person);
    w.OpenOk("P1");
    // Taken before setUp runs, so the comparison also shows that preparing the bad project did not
    // touch the open one.
    const Snapshot before = Take(w);
    const int closes = w.windowCloses;
    const shell::ProjectRow row = c.setUp(w);
    EXPECT_EQ(shell::OpenProject(w.state, row), c.result);
    EXPECT_EQ(Take(w), before);
    // The number of close requests is unchanged, so these failures are found before the open
    // project's windows are asked to close.
    EXPECT_EQ(w.windowCloses, closes) << "windows of the open project were closed";
    // An ASSERT, because the lines below read the first message and caption.
    ASSERT_EQ(person.messages.size(), 1);
    if (!c.message.isEmpty()) {
      EXPECT_EQ(person.messages[0], c.message);
    }
    EXPECT_EQ(person.captions[0], c.caption);
  }
}

TEST(OpenProject, SampleProjectsOpenFromTheDatabaseFolderWhenTheirFolderIsGone) {
  World w;
  const QString samples = QDir(w.dbFolder).filePath("Samples");
  QDir().mkpath(samples);
  // Just the project database is placed here. The log database is left out, which does not stop an
  // opening.
  QFile::copy(shell::BlankDatabasePath(w.dbFolder), schema::ProjectDatabasePath(samples, "Samples"));
  w.Register("Samples", "Sample Project", "/no/such/folder");
  Person person;
  Answering answering(person);
  w.OpenOk("Samples");
  EXPECT_EQ(w.current.Directory, samples);
  EXPECT_EQ(w.Row("Samples").Directory, "/no/such/folder"); // the row stays
  // The rule is for the exact id only.
  QFile::copy(shell::BlankDatabasePath(w.dbFolder), schema::ProjectDatabasePath(samples, "samples"));
  w.Register("samples", "lower", "/no/such/folder");
  EXPECT_EQ(shell::OpenProject(w.state, w.Row("samples")), OpenResult::NoDatabases);
  EXPECT_EQ(w.current.ProjectNumber, "Samples");
}

TEST(OpenProject, SwitchingClosesTheOldProjectsWindowsOnlyAfterThePassword) {
  World w;
  w.AddProject("P1");
  const QString f2 = w.AddProject("P2");
  const QString p2 = schema::ProjectDatabasePath(f2, "P2");
  SetPassword(p2, "secret");
  Person person;
  Answering answering(person);
  w.OpenOk("P1");
  const Snapshot before = Take(w);
  const int closes = w.windowCloses;

  // Three wrong answers: nothing of P2 is open, P1 still is.
  person.passwords = {"a", "b", "c"};
  EXPECT_EQ(shell::OpenProject(w.state, w.Row("P2")), OpenResult::Refused);
  // passwordForms counts forms, not tries: the three wrong answers were all given in a single
  // form, which then refused.
  EXPECT_EQ(person.passwordForms, 1);
  EXPECT_EQ(Take(w), before);
  EXPECT_EQ(w.windowCloses, closes);

  // Cancel: the same.
  person.passwords = {"<cancel>"};
  EXPECT_EQ(shell::OpenProject(w.state, w.Row("P2")), OpenResult::Refused);
  EXPECT_EQ(Take(w), before);

  // A window of P1 that stays open keeps P1.
  w.keepWindows = true;
  // The blanks around the word do not matter: the result is Kept and not Refused, so the password
  // was accepted and the windows stopped the switch.
  person.passwords = {" secret "};
  EXPECT_EQ(shell::OpenProject(w.state, w.Row("P2")), OpenResult::Kept);
  EXPECT_EQ(Take(w), before);
  // The one extra request to close windows comes from this attempt. The refusals before it made
  // none, which shows that the password is asked first.
  EXPECT_EQ(w.windowCloses, closes + 1);

  // The right password on the second try switches.
  w.keepWindows = false;
  // A wrong first answer does not use up the form; the second one is still taken and the switch
  // goes through.
  person.passwords = {"wrong", "secret"};
  EXPECT_EQ(shell::OpenProject(w.state, w.Row("P2")), OpenResult::Opened);
  EXPECT_EQ(w.current.ProjectNumber, "P2");
  EXPECT_EQ(w.dataDb.FileName(), p2);
  EXPECT_EQ(w.window->windowTitle(), "Cordwane - P2 name");
}

TEST(OpenProject, AtTheStartEachDatabaseOfTheProjectIsOpenedOnce) {
  for (const bool logDb : {true, false}) {
    SCOPED_TRACE(logDb ? "with a log database" : "without a log database");
    World w;
    const QString folder = w.AddProject("P1", true, logDb);
    const QString p = schema::ProjectDatabasePath(folder, "P1");
    const QString l = schema::LogDatabasePath(folder, "P1");
    SetPassword(p, "secret");
    // The temporary database is destroyed at the end of this statement, so the file is closed
    // again before the counting starts.
    if (logDb) plat::Database(l).Execute("CREATE TABLE Mine (A LONG)");
    Person person;
    Answering answering(person);
    person.passwords = {"secret"};
    // Created after the password and the extra table were written, so those openings are not
    // counted. An opening that checked a file and then opened it again would give 2.
    FileOpenings projectOpenings(p), logOpenings(l);
    w.OpenOk("P1");
    // The files opened for the check, the password among them, are the ones
    // the project goes on with.
    EXPECT_EQ(projectOpenings.Take(), 1);
    EXPECT_EQ(logOpenings.Take(), logDb ? 1 : 0);
    EXPECT_EQ(person.passwordForms, 1);
    EXPECT_TRUE(w.dataDb.Connected());
    EXPECT_EQ(w.dataDb.FileName(), p);
    EXPECT_EQ(w.lodrinDb.Connected(), logDb);
    // The log database's name is set even when there is no such file, while Connected() stays
    // false. Code that needs the file has to ask for the connection, not the name.
    EXPECT_EQ(w.lodrinDb.FileName(), l);
    if (logDb) {
      EXPECT_TRUE(w.lodrinDb.TableNames().contains("Mine"));
    }
    // What is written through them reaches the files.
    w.dataDb.Execute("CREATE TABLE Yours (A LONG)");
    EXPECT_TRUE(HasTable(p, "Yours"));
    EXPECT_TRUE(person.messages.isEmpty()) << person.messages.join("; ").toStdString();
  }
}

TEST(OpenProject, AnOpeningRefusedAtTheStartLeavesNoDatabaseOpen) {
  // One way for an opening to be refused when no project is open. setUp gets the project's folder,
  // so it can change the files between the first opening and the second.
  struct Case {
    const char* what;
    std::function<void(World&, Person&, const QString& folder)> setUp;
    OpenResult result;
  };
  const std::vector<Case> cases = {
      {"wrong password",
       [](World&, Person& person, const QString& folder) {
         // The password is set after the first opening, which therefore needed none.
         SetPassword(schema::ProjectDatabasePath(folder, "P2"), "secret");
         person.passwords = {"a", "b", "c"};
       },
       OpenResult::Refused},
      {"password cancelled",
       [](World&, Person& person, const QString& folder) {
         SetPassword(schema::ProjectDatabasePath(folder, "P2"), "secret");
         person.passwords = {"<cancel>"};
       },
       OpenResult::Refused},
      {"log database that is no database",
       [](World&, Person&, const QString& folder) {
         QFile f(schema::LogDatabasePath(folder, "P2"));
         // Truncate drops the good log database that AddProject() made. The project database stays
         // readable, so it must not be left open when the other file fails.
         f.open(QIODevice::WriteOnly | QIODevice::Truncate);
         f.write(QByteArray(4096, 'x'));
       },
       OpenResult::Failed},
      {"a window that stays open",
       [](World& w, Person&, const QString&) { w.keepWindows = true; }, OpenResult::Kept},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World w;
    const QString folder = w.AddProject("P2");
    Person person;
    Answering answering(person);
    // A project opened and closed again: its databases keep no file.
    w.OpenOk("P2");
    ASSERT_TRUE(shell::CloseProject(w.state));
    const Snapshot before = Take(w);
    // Confirms the starting point: if a database were still open here, the equal snapshots below
    // would prove nothing about the refusal.
    ASSERT_FALSE(before.dataOpen);
    c.setUp(w, person, folder);
    EXPECT_EQ(shell::OpenProject(w.state, w.Row("P2")), c.result);
    EXPECT_EQ(Take(w), before);
    EXPECT_FALSE(w.current.IsProjectOpen());
  }
}

TEST(OpenProject, AnOlderPlainPasswordIsAcceptedAndStoredHashed) {
  World w;
  const QString f = w.AddProject("Old");
  const QString p = schema::ProjectDatabasePath(f, "Old");
  SetPlainPassword(p, "plain");
  Person person;
  Answering answering(person);
  person.passwords = {"plain"};
  w.OpenOk("Old");
  // Read from the file after the opening, so the plain value was replaced as part of accepting it.
  EXPECT_TRUE(shell::IsHashedPassword(StoredPassword(p)));
  // And the hashed value is accepted the next time.
  person.passwords = {"plain"};
  // Opening the project that is already open goes through the password again, which makes two
  // forms in all.
  w.OpenOk("Old");
  EXPECT_EQ(person.passwordForms, 2);
}

TEST(ProjectOpened, ARefusedPasswordOrMissingFolderLeavesNoProjectOpen) {
  for (const bool missingFolder : {false, true}) {
    SCOPED_TRACE(missingFolder ? "missing folder" : "refused password");
    World w;
    const QString f = w.AddProject("P1");
    SetPassword(schema::ProjectDatabasePath(f, "P1"), "pw");
    // As the start-up paths leave it: the record and the databases point at
    // the project.
    w.current.ProjectNumber = "P1";
    w.current.ProjectName = "P1 name";
    // In the missing-folder pass just the record points to a folder that is gone; the databases
    // below are opened from the real one. The check therefore has to go by the record.
    w.current.Directory = missingFolder ? f + "/gone" : f;
    w.dataDb.Open(schema::ProjectDatabasePath(f, "P1"));
    w.lodrinDb.Open(schema::LogDatabasePath(f, "P1"));
    Person person;
    Answering answering(person);
    person.passwords = {"x", "y", "z"};
    EXPECT_FALSE(shell::ProjectOpened(w.state));
    EXPECT_TRUE(w.current.ProjectNumber.isEmpty());
    EXPECT_TRUE(w.current.Directory.isEmpty());
    EXPECT_TRUE(w.current.ProjectName.isEmpty());
    EXPECT_FALSE(w.dataDb.Connected());
    EXPECT_TRUE(w.dataDb.FileName().isEmpty());
    EXPECT_FALSE(w.lodrinDb.Connected()); // the log database too
    EXPECT_TRUE(w.lodrinDb.FileName().isEmpty());
    EXPECT_EQ(w.window->windowTitle(), "Cordwane");
    // With the folder missing no password is asked, so that check comes first. Otherwise the three
    // wrong answers are used in one form.
    EXPECT_EQ(person.passwordForms, missingFolder ? 0 : 1);
    // A project that was refused is not remembered as the last one.
    EXPECT_TRUE(w.settings.LastProject.isEmpty());
  }
}

TEST(ProjectOpened, AcceptedFinishesTheOpeningAndUpgradesTheSchema) {
  World w;
  const QString f = w.AddProject("P1");
  const QString p = schema::ProjectDatabasePath(f, "P1");
  {
    // An older project database without a table the upgrade adds.
    plat::Database db(p);
    // The inner block closes this connection before w.dataDb opens the same file, so the opening
    // finds the table missing and has to add it.
    db.Execute("DROP TABLE LegendStrata");
  }
  w.current.ProjectNumber = "P1";
  w.current.ProjectName = "P1 name";
  w.current.Directory = f;
  w.dataDb.Open(p);
  Person person;
  Answering answering(person);
  EXPECT_TRUE(shell::ProjectOpened(w.state));
  EXPECT_EQ(w.window->windowTitle(), "Cordwane - P1 name");
  EXPECT_TRUE(HasTable(p, "LegendStrata"));
}

TEST(GetDescMode, ReadsTheFlagAndIsOffWhenAnythingIsMissing) {
  World w;
  w.AddProject("On");
  w.AddProject("Off");
  w.projectsDb.Execute("UPDATE Projects SET DescMode = 1 WHERE ProjectNumber = 'On'");
  EXPECT_TRUE(shell::GetDescMode(w.projectsDb, "On"));
  EXPECT_TRUE(shell::GetDescMode(w.projectsDb, "ON")); // ids ignore case
  EXPECT_FALSE(shell::GetDescMode(w.projectsDb, "Off"));
  // An id that is not in the list gives false and not an error.
  EXPECT_FALSE(shell::GetDescMode(w.projectsDb, "Nobody"));
  // With the column gone the flag cannot be read at all. The result must still be false, even for
  // the project whose flag was set above.
  w.projectsDb.Execute("ALTER TABLE Projects DROP COLUMN DescMode");
  EXPECT_FALSE(shell::GetDescMode(w.projectsDb, "On"));
  // And a project of such a list opens with description mode off.
  Person person;
  Answering answering(person);
  // Set to 1 beforehand, so that the 0 found after the opening must have been written by it.
  w.current.DescMode = 1;
  w.OpenOk("On");
  EXPECT_EQ(w.current.DescMode, 0);
  EXPECT_TRUE(person.messages.isEmpty());
}

TEST(CloseProject, EmptiesTheRecordUnlessAWindowStaysOpen) {
  World w;
  w.AddProject("P1");
  Person person;
  Answering answering(person);
  w.OpenOk("P1");
  // These fields are given values so that the checks after closing can tell a cleared field from
  // one that was empty all along.
  w.current.ReferenceGrid = "grid";
  w.current.Location = "here";
  w.current.DescMode = 1;
  const Snapshot before = Take(w);

  w.keepWindows = true;
  // The refused closing comes first and must change nothing, so the same World can be used for the
  // closing that succeeds.
  EXPECT_FALSE(shell::CloseProject(w.state));
  EXPECT_EQ(Take(w), before);

  w.keepWindows = false;
  int menuUpdates = 0;
  // Hooked in after the refused attempt, so the count of 1 belongs to the successful closing
  // alone.
  w.state.UpdateMenus = [&] { ++menuUpdates; };
  EXPECT_TRUE(shell::CloseProject(w.state));
  EXPECT_TRUE(w.current.ProjectNumber.isEmpty());
  EXPECT_TRUE(w.current.Directory.isEmpty());
  EXPECT_TRUE(w.current.ProjectName.isEmpty());
  EXPECT_TRUE(w.current.ReferenceGrid.isEmpty());
  EXPECT_TRUE(w.current.Location.isEmpty());
  // Closing leaves the description mode as it was, unlike the text fields. It is the next opening
  // that sets it from the list.
  EXPECT_EQ(w.current.DescMode, 1);
  EXPECT_FALSE(w.dataDb.Connected());
  EXPECT_TRUE(w.dataDb.FileName().isEmpty());
  EXPECT_FALSE(w.lodrinDb.Connected());
  EXPECT_TRUE(w.lodrinDb.FileName().isEmpty());
  EXPECT_EQ(w.window->windowTitle(), "Cordwane");
  EXPECT_EQ(menuUpdates, 1);
  // The last-project values keep the closed project.
  EXPECT_EQ(w.settings.LastProject, "P1");
}
