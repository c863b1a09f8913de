// The newcomer's walk through the main window's menus: open the sample
// project, close it, import a copy from another folder, protect the copy
// with a password and delete it; real dialogs, real database files.
#include "ProjectsTestSupport.h"

#include "TestSupport.h"
#include "model/DatabaseSchema.h"
#include "model/SampleProject.h"
#include "shell/ChgProjPassForm.h"
#include "shell/MainForm.h"
#include "shell/PasswordForm.h"
#include "shell/Passwords.h"
#include "shell/DeleteProjectForm.h"
#include "shell/ImportProjectForm.h"
#include "shell/OpenProjectForm.h"
#include "shell/StrataLists.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace prjtest;

namespace {

// Works a list dialog: selects the row of an id and presses OK.
void Choose(QDialog& form, const QString& id) {
  // The delete step of the walk comes through here as well, so its dialog also has to cast to
  // TOpenProjectForm.
  auto* f = qobject_cast<TOpenProjectForm*>(&form);
  // A failed ASSERT leaves just this helper; the calling handler goes on and returns its value.
  ASSERT_TRUE(f);
  // Without a matching id the selection stays as the dialog set it, and OK is pressed all the
  // same.
  for (int i = 0; i < int(f->Rows().size()); ++i)
    if (f->Rows()[std::size_t(i)].Number == id) f->SelectRow(i);
  f->OKBtn->click();
}

// The surroundings a main window starts in. A test builds it before its TMainForm, so that the
// data is installed, the settings are stored and the answering is in place when the form is
// constructed, and it is destroyed after the form.
struct Walk {
  QString dbFolder = cwtest::TempDir("vorndb");
  Person person;
  std::unique_ptr<Answering> answering;
  TMainFormSettings main;
  schema::InstallResult installed;

  Walk() {
    installed = schema::InstallShippedData(dbFolder, cwtest::TempDir("bitmaps"));
    // The shared preferences are reset before loading, so values left by an earlier test in the
    // same process do not carry over.
    Prefs() = TPrefer{};
    LoadSettings(Prefs(), &main);
    Prefs().DatabaseDirectory = dbFolder;
    Prefs().SkipIntroduction = true;
    // With no last project stored the window starts without an open one, which the tests rely on
    // for their first steps.
    main.LastProject.clear();
    // The settings have to be saved, not just changed in memory: main is a member of this fixture
    // and is not handed to the form.
    SaveSettings(Prefs(), main);
    answering = std::make_unique<Answering>(person);
  }
  TMainFormOptions Options() {
    TMainFormOptions o;
    o.ProgramFolder = cwtest::TempDir("program");
    o.SectionOpenDelayMs = 0;
    return o;
  }
};

} // namespace

TEST(MainWindowProjects, OpenCloseImportProtectAndDeleteThroughTheMenus) {
  Walk walk;
  TMainForm form(walk.Options());
  Person& person = walk.person;

  // Open the sample project.
  ASSERT_TRUE(form.Action("FileOpenItem")->isEnabled());
  person.onForm = [](QDialog& d) {
    Choose(d, schema::kSampleProjectId);
    // Choose() has already pressed the button, so the handler gives mrNone and no dialog result of
    // its own.
    return int(plat::mrNone);
  };
  form.Action("FileOpenItem")->trigger();
  EXPECT_EQ(form.CurrentDb.ProjectNumber, schema::kSampleProjectId);
  EXPECT_EQ(form.windowTitle(), QString("Cordwane - ") + schema::kSampleProjectName);
  EXPECT_TRUE(form.DataDB->Connected());
  EXPECT_TRUE(form.Action("CloseProjectMenu")->isEnabled());
  EXPECT_FALSE(LibraryList.empty()); // read at the start from the master list
  // The folder is copied while the project is open, because closing empties the current-project
  // record and the import step still needs the path.
  const QString sampleFolder = form.CurrentDb.Directory;

  // Close it.
  form.Action("CloseProjectMenu")->trigger();
  EXPECT_TRUE(form.CurrentDb.ProjectNumber.isEmpty());
  EXPECT_EQ(form.windowTitle(), "Cordwane");
  EXPECT_FALSE(form.DataDB->Connected());

  // Import a copy from another folder.
  const QString copyFolder = QDir(cwtest::TempDir("copies")).filePath("Site B");
  QDir().mkpath(copyFolder);
  // The file names are built from the project id, so copying under "SiteB" is what gives the copy
  // its new id. Both files are copied after the project was closed.
  ASSERT_TRUE(QFile::copy(schema::ProjectDatabasePath(sampleFolder, "Samples"),
                          schema::ProjectDatabasePath(copyFolder, "SiteB")));
  ASSERT_TRUE(QFile::copy(schema::LogDatabasePath(sampleFolder, "Samples"),
                          schema::LogDatabasePath(copyFolder, "SiteB")));
  person.onForm = [&](QDialog& d) {
    auto* f = qobject_cast<TImportProjectForm*>(&d);
    EXPECT_TRUE(f);
    if (!f) return int(plat::mrCancel);
    // The answer to the file question must be ready before the click, since the question is asked
    // while click() runs.
    person.files = {schema::ProjectDatabasePath(copyFolder, "SiteB")};
    f->BrowseBtn->click();
    f->OKBtn->click();
    return int(plat::mrNone);
  };
  form.Action("ImportProject")->trigger();
  EXPECT_TRUE(form.CurrentDb.ProjectNumber.isEmpty()); // not opened by the import

  // Open the copy and give it a password.
  person.onForm = [](QDialog& d) {
    Choose(d, "SiteB");
    return int(plat::mrNone);
  };
  form.Action("FileOpenItem")->trigger();
  ASSERT_EQ(form.CurrentDb.ProjectNumber, "SiteB");
  EXPECT_EQ(form.CurrentDb.Directory, copyFolder);
  // An imported project has its id as its name, so the title shows the id here, while the sample
  // project showed a separate name.
  EXPECT_EQ(form.windowTitle(), "Cordwane - SiteB");
  person.onForm = [](QDialog& d) {
    auto* f = qobject_cast<TChgProjPassForm*>(&d);
    EXPECT_TRUE(f);
    if (!f) return int(plat::mrCancel);
    f->nPass1Box->setText("rock");
    f->nPass2Box->setText("rock");
    f->OKBtn->click();
    return int(plat::mrNone);
  };
  ASSERT_TRUE(form.Action("SetProjectPassword")->isEnabled());
  form.Action("SetProjectPassword")->trigger();
  // The password is read back from the project database itself, which shows that a hash was stored
  // and not the typed word.
  EXPECT_TRUE(shell::IsHashedPassword(StoredPassword(schema::ProjectDatabasePath(copyFolder, "SiteB"))));

  // Delete the copy: its password, the question, then the row and the files.
  person.passwords = {"rock"};
  person.messages.clear();
  person.onForm = [](QDialog& d) {
    Choose(d, "SiteB");
    return int(plat::mrNone);
  };
  form.Action("DeleteProject")->trigger();
  // The project is already open at this point, and deleting it still asks for the password once.
  EXPECT_EQ(person.passwordForms, 1);
  EXPECT_TRUE(person.messages.contains("Successfully deleted the project!")) << person.messages.join("; ").toStdString();
  EXPECT_FALSE(QFileInfo::exists(schema::ProjectDatabasePath(copyFolder, "SiteB")));
  EXPECT_FALSE(QFileInfo::exists(schema::LogDatabasePath(copyFolder, "SiteB")));
  EXPECT_TRUE(form.CurrentDb.ProjectNumber.isEmpty()); // it was the open project
  EXPECT_EQ(form.windowTitle(), "Cordwane");
  const std::vector<shell::ProjectRow> rows = shell::ReadProjectRows(*form.ProjectsDB);
  // This must be an ASSERT, because the next line reads the first row. The one row left is the
  // sample project, so the import's row is gone.
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].Number, schema::kSampleProjectId);
}

TEST(MainWindowProjects, TheProjectOfTheCommandLineReadsEachOfItsDatabasesOnce) {
  Walk walk;
  TMainForm form(walk.Options());
  ASSERT_FALSE(form.CurrentDb.IsProjectOpen());
  walk.person.messages.clear(); // the packages missing beside the test program
  const schema::InstallResult& sample = walk.installed;
  // The counters are made after the installation and the form's start, directly before the
  // opening, so that openings of the files during the set-up are not counted.
  FileOpenings project(schema::ProjectDatabasePath(sample.projectFolder, sample.projectId));
  FileOpenings log(schema::LogDatabasePath(sample.projectFolder, sample.projectId));
  ASSERT_TRUE(form.OpenProjectFromParams(sample.projectId, sample.projectName, sample.projectFolder));
  EXPECT_EQ(form.CurrentDb.ProjectNumber, sample.projectId);
  EXPECT_TRUE(form.DataDB->Connected());
  EXPECT_TRUE(form.LodrinDB->Connected());
  EXPECT_EQ(project.Take(), 1);
  EXPECT_EQ(log.Take(), 1);
  EXPECT_TRUE(walk.person.messages.isEmpty()) << walk.person.messages.join("; ").toStdString();
}

TEST(MainWindowProjects, SwitchingProjectsClosesTheOldProjectsWindows) {
  Walk walk;
  TMainForm form(walk.Options());
  Person& person = walk.person;
  person.onForm = [](QDialog& d) {
    Choose(d, schema::kSampleProjectId);
    return int(plat::mrNone);
  };
  form.Action("FileOpenItem")->trigger();
  ASSERT_EQ(form.CurrentDb.ProjectNumber, schema::kSampleProjectId);
  // Two windows of the open project.
  for (int i = 0; i < 2; ++i) form.AddChild(new QWidget);
  ASSERT_EQ(form.Children().size(), 2);
  // The same project is chosen again. Even then the opening closes the project's windows first, so
  // both plain widgets are gone afterwards.
  form.Action("FileOpenItem")->trigger();
  EXPECT_TRUE(form.Children().isEmpty());
  EXPECT_EQ(form.CurrentDb.ProjectNumber, schema::kSampleProjectId);

  // A window that refuses to close keeps the project open.
  class Stubborn : public QWidget {
  protected:
    // An ignored close event makes close() return false, and the MDI sub-window around the widget
    // then stays as well. This is how the test gets a window that refuses to go.
    void closeEvent(QCloseEvent* e) override { e->ignore(); }
  };
  QMdiSubWindow* sub = form.AddChild(new Stubborn);
  ASSERT_TRUE(sub);
  form.Action("CloseProjectMenu")->trigger();
  EXPECT_EQ(form.CurrentDb.ProjectNumber, schema::kSampleProjectId);
  // The refusal has to be found before anything is closed: the record, the database connection and
  // the window are all still there.
  EXPECT_TRUE(form.DataDB->Connected());
  EXPECT_EQ(form.Children().size(), 1);
}
