// The open, delete and import dialogs, worked as a person would.
#include "ProjectsTestSupport.h"

#include "RegIniFile.h"
#include "TestSupport.h"
#include "model/DatabaseSchema.h"
#include "shell/DeleteProjectForm.h"
#include "shell/ImportProjectForm.h"
#include "shell/OpenProjectForm.h"
#include "shell/SelectDirForm.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace prjtest;

namespace {

// Reports which of a project's three database files exist, by bare file name and in the order
// project, log, sieve. An empty list means that all three are gone, and a project made by
// AddProject() alone gives two.
QStringList ExistingFiles(const QString& folder, const QString& id) {
  QStringList found;
  for (const QString& f : {schema::ProjectDatabasePath(folder, id), schema::LogDatabasePath(folder, id),
                           shell::SieveDatabasePath(folder, id)})
    if (QFileInfo::exists(f)) found << QFileInfo(f).fileName();
  return found;
}

// Writes a few bytes under the sieve database's name. That is enough for the delete tests, which
// look at whether the file exists and do not open it.
void MakeSieveDatabase(const QString& folder, const QString& id) {
  QFile f(shell::SieveDatabasePath(folder, id));
  f.open(QIODevice::WriteOnly);
  f.write("sieve");
}

// Works the open or delete dialog: selects the row of an id and presses OK.
std::function<int(QDialog&)> ChooseAndOk(const QString& id) {
  // The id is captured by value, because the returned handler is stored in person.onForm and runs
  // after this function has ended.
  return [id](QDialog& form) -> int {
    auto* f = qobject_cast<TOpenProjectForm*>(&form);
    // A dialog of another kind is cancelled, so an unexpected form ends the run and does not leave
    // it waiting.
    if (!f) return plat::mrCancel;
    for (int i = 0; i < int(f->Rows().size()); ++i)
      if (f->Rows()[std::size_t(i)].Number == id) f->SelectRow(i);
    // Checked before OK is pressed, since an id that is not listed would leave another row
    // selected, or none. No selection compares as an empty string.
    EXPECT_EQ(f->SelectedRow() ? f->SelectedRow()->Number : QString(), id);
    f->OKBtn->click();
    return plat::mrNone;
  };
}

} // namespace

// ---- open ------------------------------------------------------------------------

TEST(OpenProjectForm, ListsTheProjectsAndOpensTheChosenOne) {
  World w;
  w.AddProject("P1", true, true, "One");
  const QString f2 = w.AddProject("P2", true, true, "Two");
  Person person;
  Answering answering(person);
  QStringList grid;
  person.onForm = [&](QDialog& form) -> int {
    auto* f = qobject_cast<TOpenProjectForm*>(&form);
    EXPECT_EQ(f->windowTitle(), "Open Project");
    EXPECT_EQ(f->ProjectList->horizontalHeaderItem(0)->text(), "Number");
    EXPECT_EQ(f->ProjectList->horizontalHeaderItem(2)->text(), "Directory");
    for (int r = 0; r < f->ProjectList->rowCount(); ++r)
      grid << f->ProjectList->item(r, 0)->text() + "|" + f->ProjectList->item(r, 1)->text();
    // With two projects the last row has index 1. Next must stop there, and Start followed by Prev
    // must stop at 0 in the same way.
    f->EndBtn->click();
    f->NextBtn->click(); // stays on the last row
    EXPECT_EQ(f->ProjectList->currentRow(), 1);
    f->StartBtn->click();
    f->PrevBtn->click();
    EXPECT_EQ(f->ProjectList->currentRow(), 0);
    // Puts the selection on P2, the row the double click below also names by its index 1.
    f->NextBtn->click();
    // A double click opens as OK does.
    emit f->ProjectList->cellDoubleClicked(1, 0);
    return plat::mrNone;
  };
  EXPECT_EQ(shell::OpenProjectDialog(w.state), plat::mrOk);
  EXPECT_EQ(grid, (QStringList{"P1|One", "P2|Two"}));
  EXPECT_EQ(w.current.ProjectNumber, "P2");
  EXPECT_EQ(w.current.Directory, f2);
  EXPECT_EQ(w.window->windowTitle(), "Cordwane - Two");
}

TEST(OpenProjectForm, EmptyOrMissingListDisablesOk) {
  for (const bool missing : {false, true}) {
    World w;
    if (missing) QFile::remove(shell::MasterListPath(w.dbFolder));
    Person person;
    Answering answering(person);
    // Starts as true, so the check below also fails if the dialog does not appear and the handler
    // does not run.
    bool okEnabled = true;
    person.onForm = [&](QDialog& form) -> int {
      okEnabled = qobject_cast<TOpenProjectForm*>(&form)->OKBtn->isEnabled();
      return plat::mrCancel;
    };
    EXPECT_EQ(shell::OpenProjectDialog(w.state), plat::mrCancel);
    EXPECT_FALSE(okEnabled);
    // One message for each of the two causes: a list file that is missing and a list without rows
    // must be told apart by text and caption.
    ASSERT_EQ(person.messages.size(), 1);
    EXPECT_EQ(person.messages[0], missing ? "Master Project database does not exist."
                                          : "There are no projects in the database.");
    EXPECT_EQ(person.captions[0], missing ? "Error - Database Does Not Exist" : "Warning");
  }
}

TEST(OpenProjectForm, ResultIsCancelWhenNothingOpened) {
  World w;
  w.Register("Gone", "Gone", "/no/such/folder");
  Person person;
  Answering answering(person);
  person.onForm = ChooseAndOk("Gone");
  // OK was pressed, but the row's folder does not exist. The dialog's result therefore tells
  // whether a project was opened, not which button was used.
  EXPECT_EQ(shell::OpenProjectDialog(w.state), plat::mrCancel);
  EXPECT_TRUE(w.current.ProjectNumber.isEmpty());
}

TEST(OpenProjectForm, EditDirectoryAsksForThePasswordFirst) {
  World w;
  const QString f = w.AddProject("P1");
  SetPassword(schema::ProjectDatabasePath(f, "P1"), "pw");
  const QString other = cwtest::TempDir("moved");
  // The refused pass must come first: both passes share one World, and the accepted pass moves the
  // project's folder, after which the first pass's expectations would no longer hold.
  for (const bool given : {false, true}) {
    SCOPED_TRACE(given ? "password given" : "password refused");
    Person person;
    Answering answering(person);
    person.passwords = given ? QStringList{"pw"} : QStringList{"<cancel>"};
    QString cell;
    QStringList chooserStart;
    person.onForm = [&](QDialog& form) -> int {
      // The handler is entered a second time from within the click on the edit button, because the
      // folder chooser opens during it. The form's type decides which of the two is being worked.
      if (auto* chooser = qobject_cast<TSelectDirForm*>(&form)) {
        // Noted before SetDirectory() changes it, so it is the folder the chooser came up with.
        chooserStart << chooser->Directory();
        chooser->SetDirectory(other);
        return plat::mrOk;
      }
      auto* o = qobject_cast<TOpenProjectForm*>(&form);
      if (!o) return plat::mrCancel;
      o->SelectRow(0);
      o->EditDirBtn->click();
      // Read while the form is open, so the table has to show the new folder at once. The change
      // also stays in the list although the form is cancelled afterwards.
      cell = o->ProjectList->item(0, 2)->text();
      return plat::mrCancel;
    };
    shell::OpenProjectDialog(w.state);
    EXPECT_EQ(person.passwordForms, 1);
    // No folder question after a refusal; the chooser starts in the project's folder.
    EXPECT_EQ(chooserStart, given ? QStringList{f} : QStringList{});
    EXPECT_EQ(w.Row("P1").Directory, given ? other : f);
    EXPECT_EQ(cell, given ? other : f);
    EXPECT_TRUE(w.current.ProjectNumber.isEmpty()); // nothing opened either way
    EXPECT_FALSE(w.dataDb.Connected());
    EXPECT_FALSE(w.lodrinDb.Connected());
  }
}

// ---- delete ----------------------------------------------------------------------

TEST(DeleteProjectForm, DeletesRowAndFilesAfterTheQuestionAndKeepsACopyOfTheList) {
  World w;
  w.AddProject("Keep");
  const QString f = w.AddProject("Gone", true, true, "Old Site");
  MakeSieveDatabase(f, "Gone");
  QFile other(QDir(f).filePath("notes.txt"));
  other.open(QIODevice::WriteOnly);
  other.close();
  // Any earlier safety copy is removed, so the one read at the end must have been made by this
  // deletion.
  QFile::remove(shell::MasterListBackupPath(w.dbFolder));
  Person person;
  Answering answering(person);
  person.onForm = ChooseAndOk("Gone");
  shell::DeleteProjectDialog(w.state);
  // The question comes first and the outcome second; the checks below depend on that order.
  ASSERT_EQ(person.messages.size(), 2);
  EXPECT_EQ(person.messages[0], "Are you sure you want to delete the project 'Old Site'");
  EXPECT_EQ(person.captions[0], "Delete Project?");
  EXPECT_EQ(person.messages[1], "Successfully deleted the project!");
  EXPECT_EQ(w.ListedIds(), QStringList{"Keep"});
  EXPECT_TRUE(ExistingFiles(f, "Gone").isEmpty());
  EXPECT_TRUE(QFileInfo::exists(other.fileName())); // other files and the folder stay
  // The safety copy holds the list as it was.
  plat::Database copy(shell::MasterListBackupPath(w.dbFolder));
  // Two rows, Keep and Gone: the copy was taken before the row was removed, while the list itself
  // has one left.
  EXPECT_EQ(shell::ReadProjectRows(copy).size(), 2u);
}

TEST(DeleteProjectForm, NothingIsTouchedBeforeThePasswordAndTheYes) {
  // One way to stop before the deletion. questions says how often the confirmation is expected: 0
  // when the password stops it, 1 when the answer is No.
  struct Case {
    const char* what;
    QStringList passwords;
    QList<int> answers;
    int questions;
  };
  const std::vector<Case> cases = {
      {"password refused", {"a", "b", "c"}, {}, 0},
      {"password cancelled", {"<cancel>"}, {}, 0},
      {"answered No", {"pw"}, {plat::IDNO}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World w;
    const QString f = w.AddProject("P1");
    SetPassword(schema::ProjectDatabasePath(f, "P1"), "pw");
    Person person;
    Answering answering(person);
    // This answer is for the opening. The deletion asks again and gets the case's own passwords,
    // assigned further down.
    person.passwords = {"pw"};
    w.OpenOk("P1"); // the project to delete is the open one
    const int closes = w.windowCloses;
    person.passwords = c.passwords;
    person.answers = c.answers;
    // Messages from the opening are dropped, so the counts below belong to the deletion.
    person.messages.clear();
    person.onForm = ChooseAndOk("P1");
    shell::DeleteProjectDialog(w.state);
    EXPECT_EQ(person.messages.filter("Are you sure").size(), c.questions);
    EXPECT_TRUE(person.messages.filter("deleted").isEmpty());
    EXPECT_EQ(w.ListedIds(), QStringList{"P1"});
    EXPECT_EQ(ExistingFiles(f, "P1").size(), 2);
    // The open project stays open.
    EXPECT_EQ(w.current.ProjectNumber, "P1");
    EXPECT_TRUE(w.dataDb.Connected());
    EXPECT_TRUE(w.lodrinDb.Connected());
    // No window was asked to close, so the closing of an open project has to wait until both the
    // password and the question are settled.
    EXPECT_EQ(w.windowCloses, closes);
  }
}

TEST(DeleteProjectForm, DeletingTheOpenProjectClosesItFirst) {
  World w;
  const QString f = w.AddProject("P1");
  Person person;
  Answering answering(person);
  w.OpenOk("P1");
  // A window that stays open keeps the project and its files.
  w.keepWindows = true;
  person.onForm = ChooseAndOk("P1");
  shell::DeleteProjectDialog(w.state);
  // Row and files are both still there, so the project must be closed successfully before either
  // is removed.
  EXPECT_EQ(w.ListedIds(), QStringList{"P1"});
  EXPECT_EQ(ExistingFiles(f, "P1").size(), 2);
  EXPECT_EQ(w.current.ProjectNumber, "P1");

  // The same handler in person.onForm works the dialog a second time; what differs is that the
  // windows now agree to close.
  w.keepWindows = false;
  person.messages.clear();
  shell::DeleteProjectDialog(w.state);
  EXPECT_TRUE(w.ListedIds().isEmpty());
  EXPECT_TRUE(ExistingFiles(f, "P1").isEmpty());
  EXPECT_TRUE(w.current.ProjectNumber.isEmpty());
  EXPECT_FALSE(w.dataDb.Connected());
  EXPECT_FALSE(w.lodrinDb.Connected());
  EXPECT_EQ(w.window->windowTitle(), "Cordwane");
  EXPECT_EQ(person.messages.last(), "Successfully deleted the project!");
}

TEST(DeleteProjectForm, AFileThatCannotBeRemovedIsReported) {
  World w;
  const QString f = w.AddProject("Half");
  // The log database's name taken by a folder with something in it: it
  // cannot be removed as a file.
  const QString log = schema::LogDatabasePath(f, "Half");
  QFile::remove(log);
  // mkpath() creates the folder with the log database's name and a subfolder in it, so it is not
  // empty and a plain file removal fails.
  QDir().mkpath(QDir(log).filePath("inside"));
  // A file that comes after the log database in the order of deletion, to show that one failure
  // does not end the removal of the rest.
  MakeSieveDatabase(f, "Half");
  Person person;
  Answering answering(person);
  person.onForm = ChooseAndOk("Half");
  shell::DeleteProjectDialog(w.state);
  ASSERT_EQ(person.messages.size(), 2);
  // The message has to give the full path of what was left, so the user can find and remove it by
  // hand.
  EXPECT_TRUE(person.messages[1].contains(log)) << person.messages[1].toStdString();
  EXPECT_FALSE(person.messages[1].contains("Successfully"));
  EXPECT_TRUE(w.ListedIds().isEmpty());                                              // the row went first
  EXPECT_FALSE(QFileInfo::exists(schema::ProjectDatabasePath(f, "Half")));           // before it, the project database
  EXPECT_FALSE(QFileInfo::exists(shell::SieveDatabasePath(f, "Half")));              // after it, the sieve database
  EXPECT_TRUE(QFileInfo(log).isDir());
}

TEST(DeleteProjectData, ARowThatCannotBeRemovedKeepsEveryFile) {
  World w;
  const QString f = w.AddProject("P1");
  // A list whose Projects can be read but not changed.
  w.projectsDb.Execute("ALTER TABLE Projects RENAME TO ProjectRows");
  w.projectsDb.Execute("CREATE VIEW Projects AS SELECT * FROM ProjectRows");
  // Called directly, without the dialog, its password or its question, so that the outcome's
  // fields can be checked one by one.
  const shell::DeleteOutcome out = shell::DeleteProjectData(w.projectsDb, w.Row("P1"));
  EXPECT_FALSE(out.RowRemoved);
  EXPECT_TRUE(out.RowError.startsWith("EDatabaseError")) << out.RowError.toStdString();
  // When the row could not be removed, the database error is the whole message; nothing is said
  // about files, because none were tried.
  EXPECT_EQ(shell::DeleteOutcomeMessage(out), out.RowError);
  EXPECT_EQ(ExistingFiles(f, "P1").size(), 2);
  EXPECT_EQ(w.ListedIds(), QStringList{"P1"});
}

TEST(DeleteProjectForm, AnIdThatIsNoFileNameRemovesTheRowOnly) {
  World w;
  const QString base = cwtest::TempDir("evil");
  // The victim file lies one level above this folder, where an id starting with "../" would lead
  // if it were simply put into a path.
  const QString inner = QDir(base).filePath("inner");
  QDir().mkpath(inner);
  // "../x" in folder inner would name base/xcordwane.mdb.
  const QString victim = QDir(base).filePath("xcordwane.mdb");
  // An empty file will do, because the test just checks that it is still there.
  QFile v(victim);
  v.open(QIODevice::WriteOnly);
  v.close();
  w.Register("../x", "Evil", inner);
  Person person;
  Answering answering(person);
  person.onForm = ChooseAndOk("../x");
  shell::DeleteProjectDialog(w.state);
  // The row can still be taken off the list. An id that is not usable as a file name limits the
  // deletion to the list and does not block it.
  EXPECT_TRUE(w.ListedIds().isEmpty());
  EXPECT_TRUE(QFileInfo::exists(victim));
  ASSERT_EQ(person.messages.size(), 2);
  EXPECT_TRUE(person.messages[1].contains("no files were deleted"));
}

// ---- import ----------------------------------------------------------------------

namespace {

// Values copied out of the import form while its handler runs, for the tests to compare after the
// dialog has returned.
struct ImportRun {
  QString id, folder;        // what the form showed after the choice
  bool stillOpen = false;    // after OK
  int result = 0;
};

// Chooses `file` through the browse button (or types it), then presses OK.
ImportRun Import(World& w, Person& person, const QString& file, bool browse = true) {
  ImportRun run;
  person.onForm = [&](QDialog& form) -> int {
    auto* f = qobject_cast<TImportProjectForm*>(&form);
    if (!f) return plat::mrCancel;
    EXPECT_EQ(f->windowTitle(), "Import Project");
    if (browse) {
      person.files = {file};
      f->BrowseBtn->click();
    } else {
      // Typing allows a name for which no file exists, which the refusal cases need. The form
      // fills in number and folder from the text before OK is pressed.
      f->ProjectFileName->setText(file);
    }
    run.id = f->ProjectNumber->text();
    run.folder = f->Directory->text();
    // The number cannot be edited: it comes from the file name alone, so a different id needs a
    // differently named file.
    EXPECT_FALSE(f->ProjectNumber->isEnabled());
    f->OKBtn->click();
    // Tells the two endings of OK apart: a refusal the user can correct leaves the form up,
    // anything else closes it.
    run.stillOpen = f->isVisible();
    // A form that stayed open has to be cancelled, or the dialog call below would not return.
    if (run.stillOpen) f->CANCELBtn->click();
    return plat::mrNone;
  };
  shell::ImportProjectDialog(w.state);
  return run;
}

} // namespace

TEST(ImportProjectForm, RegistersTheChosenFilesProjectWithoutOpeningIt) {
  World w;
  const QString folder = QDir(cwtest::TempDir("elsewhere")).filePath("Copy of site");
  QDir().mkpath(folder);
  QFile::copy(shell::BlankDatabasePath(w.dbFolder), schema::ProjectDatabasePath(folder, "ABC"));
  // Without an earlier copy, the backup found afterwards must come from this import.
  QFile::remove(shell::MasterListBackupPath(w.dbFolder));
  Person person;
  Answering answering(person);
  const ImportRun run = Import(w, person, schema::ProjectDatabasePath(folder, "ABC"));
  EXPECT_EQ(run.id, "ABC");
  EXPECT_EQ(run.folder, folder);
  EXPECT_FALSE(run.stillOpen);
  EXPECT_TRUE(person.messages.isEmpty()) << person.messages.join("; ").toStdString();
  const shell::ProjectRow row = w.Row("ABC");
  // The members are number, name and directory. The file carries no separate name, so the id is
  // used for both of the first two.
  EXPECT_EQ(row, (shell::ProjectRow{"ABC", "ABC", folder}));
  EXPECT_TRUE(w.current.ProjectNumber.isEmpty());
  EXPECT_TRUE(QFileInfo::exists(shell::MasterListBackupPath(w.dbFolder)));
  // The file name is kept for the next time.
  EXPECT_EQ(plat::TRegIniFile().ReadString("File", "ProjectFileName", ""), schema::ProjectDatabasePath(folder, "ABC"));
  // And the imported project opens.
  w.OpenOk("ABC");
}

TEST(ImportProjectForm, RefusesBlankUsedAndUnsafeIdsAndMissingFolders) {
  // One file name and what the form makes of it. messages is compared as a whole, so order and
  // repeats count as well as the texts.
  struct Case {
    const char* what;
    QString file; // relative to a fresh folder; absolute when it starts with "/"
    QString id;
    QStringList messages;
    bool stillOpen;
  };
  // Two rules about case differ here. The fixed ending of the file name must match exactly, so a
  // capital C yields an empty id, while "p1" counts as used because P1 is listed. The used-id
  // cases expect the same message twice in one run.
  const std::vector<Case> cases = {
      {"capital C gives no id", "ABCCordwane.mdb", "", {"Project ID must not be blank."}, true},
      {"used id", "P1cordwane.mdb", "P1",
       {"Project ID has already been used. A unique ID must be specified.",
        "Project ID has already been used. A unique ID must be specified."},
       true},
      {"used id in other case", "p1cordwane.mdb", "p1",
       {"Project ID has already been used. A unique ID must be specified.",
        "Project ID has already been used. A unique ID must be specified."},
       true},
      {"id ..", "..cordwane.mdb", "..", {shell::InvalidProjectIdMessage("..")}, true},
      {"missing folder", "/no/such/place/XYZcordwane.mdb", "XYZ",
       {"The project directory /no/such/place does not exist. Project could not be imported."}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World w;
    w.AddProject("P1");
    // A relative name is put into a folder that exists, so the id alone decides the case. The
    // absolute one keeps its missing folder. The database file itself is not created for either
    // kind.
    const QString file = c.file.startsWith('/') ? c.file : QDir(cwtest::TempDir("imp")).filePath(c.file);
    Person person;
    Answering answering(person);
    const ImportRun run = Import(w, person, file, false);
    EXPECT_EQ(run.id, c.id);
    EXPECT_EQ(person.messages, c.messages);
    EXPECT_EQ(run.stillOpen, c.stillOpen);
    // P1 from the set-up is still the one project listed, so a refused import adds no row, whether
    // the form stayed open or closed.
    EXPECT_EQ(w.ListedIds(), QStringList{"P1"});
  }
}
