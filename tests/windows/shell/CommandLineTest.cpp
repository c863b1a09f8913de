// The command line and the deferred start-up; opening a project named on
// it; the map and borehole requests.
#include "ShellTestSupport.h"

#include "MessageNumbers.h"
#include "Messages.h"
#include "StatusBarMsg.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMdiArea>
#include <gtest/gtest.h>

using namespace shelltest;

namespace {

// Records what the deferred start-up asks for.
class RecordingMainForm : public TMainForm {
public:
  using TMainForm::TMainForm;
  QStringList calls;
  // Answers true without touching CurrentDb or a file, so made-up folders such as /data/p1 will
  // do. The override is reached because the start is deferred: a call from the base constructor
  // would run TMainForm's own version.
  bool OpenProjectFromParams(const QString& id, const QString& name, const QString& folder) override {
    calls << QStringLiteral("project %1|%2|%3").arg(id, name, folder);
    return true;
  }
  void OpenLocationMap() override { calls << QStringLiteral("map"); }
  void OpenSectionWindow(const QString& name, bool copyStrata) override {
    calls << QStringLiteral("section %1 %2").arg(name).arg(copyStrata ? "copy" : "nocopy");
  }
};

struct CommandLineCase {
  QStringList params;
  bool showMap;
  bool startUpDialog;
  QStringList calls;
};

} // namespace

TEST(MainFormCommandLine, DeferredStartFollowsTheParameterCount) {
  // No parameter or one brings the start-up dialog, two bring neither dialog nor project. From
  // three on the project opens, a fourth names a section to open with its strata copied, and a
  // fifth is ignored. With showMap on, the map comes after the project and before the section.
  const CommandLineCase cases[] = {
      {{}, true, true, {"map"}},
      {{"P1"}, true, true, {"map"}},
      {{"P1", "Name"}, true, false, {"map"}},
      {{"P1", "Name", "/data/p1"}, true, false, {"project P1|Name|/data/p1", "map"}},
      {{"P1", "Name", "/data/p1"}, false, false, {"project P1|Name|/data/p1"}},
      {{"P1", "Name", "/data/p1", "North"}, true, false, {"project P1|Name|/data/p1", "map", "section North copy"}},
      {{"P1", "Name", "/data/p1", "North", "extra"},
       true,
       false,
       {"project P1|Name|/data/p1", "map", "section North copy"}},
      {{"P1", "Name", "/data/p1", "North"}, false, false, {"project P1|Name|/data/p1", "section North copy"}},
  };
  for (const CommandLineCase& c : cases) {
    Env env;
    Prefs().ShowLocationMap = c.showMap;
    RecordingMainForm form(env.Options(c.params));
    // Checked before processEvents: the dialog belongs to the construction, not to the deferred
    // part.
    EXPECT_EQ(env.modals.contains("TStartUpForm"), c.startUpDialog) << c.params.join(' ').toStdString();
    // The deferred start-up runs once the message loop runs.
    QCoreApplication::processEvents();
    EXPECT_EQ(form.calls, c.calls) << c.params.join(' ').toStdString();
    // With the map switched off the flag stays set, even in the rows where a project and a section
    // were asked for.
    EXPECT_EQ(form.DeferredStartPending, !c.showMap);
  }
}

TEST(MainFormCommandLine, ProjectFolderWithoutDatabasesIsReported) {
  Env env;
  // Two parameters bring neither the start-up dialog nor a project, so the form starts with
  // nothing open and the test makes the request itself.
  TMainForm form(env.Options({"a", "b"}));
  env.messages.clear();
  EXPECT_FALSE(form.OpenProjectFromParams("P1", "One", cwtest::TempDir("emptyproject")));
  EXPECT_EQ(env.messages, QStringList{"Error - Directory Does Not Exist|Project database directory does not exist. "
                                      "Select another project or create a new one."});
  // A project id that is not a plain file name opens nothing either.
  env.messages.clear();
  // The id is the front part of the database names, as in P1cordwane.mdb, so a path in it would
  // point outside the folder.
  EXPECT_FALSE(form.OpenProjectFromParams("../P1", "One", cwtest::TempDir("project")));
  EXPECT_EQ(env.messages.size(), 1);
}

TEST(MainFormCommandLine, LogDatabaseOnlyGetsACopyOfTheBlankDatabase) {
  Env env;
  TMainForm form(env.Options({"a", "b"}));
  const QString folder = cwtest::TempDir("project");
  MakeDatabase(QDir(folder).filePath("P1lodrin.mdb"));
  env.messages.clear();
  // True does not mean open: without the blank database the call still returns true, and
  // IsProjectOpen and the connection tell the real state.
  EXPECT_TRUE(form.OpenProjectFromParams("P1", "One", folder));
  EXPECT_EQ(env.messages, QStringList{"Error|Blank Database file can not be found. Contact Vorn."});
  EXPECT_FALSE(QFile::exists(QDir(folder).filePath("P1cordwane.mdb")));
  // Refused: no project is shown as open, no database of it is held.
  EXPECT_FALSE(form.CurrentDb.IsProjectOpen());
  EXPECT_FALSE(form.LodrinDB->Connected());
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Cordwane"));

  schema::CreateBlankProjectDatabase(QDir(env.databaseFolder).filePath("cordwane2Blank.mdb"));
  env.messages.clear();
  // Same form, id and folder as before: the refused attempt must leave nothing behind that hinders
  // a later one.
  EXPECT_TRUE(form.OpenProjectFromParams("P1", "One", folder));
  EXPECT_TRUE(env.messages.isEmpty());
  EXPECT_TRUE(QFile::exists(QDir(folder).filePath("P1cordwane.mdb")));
  EXPECT_TRUE(form.LodrinDB->Connected());
}

TEST(MainFormCommandLine, SampleProjectWithAMovedFolderOpensFromTheDatabaseFolder) {
  Env env;
  TMainForm form(env.Options({"a", "b"}));
  const QString samples = QDir(env.databaseFolder).filePath("Samples");
  QDir().mkpath(samples);
  MakeDatabase(QDir(samples).filePath("Sampleslodrin.mdb"));
  // The opening completes (a copy of the blank database joins the log
  // database): a project that does not open leaves no database behind.
  schema::CreateBlankProjectDatabase(QDir(env.databaseFolder).filePath("cordwane2Blank.mdb"));
  // The given folder does not exist; for the id Samples the folder of that name below the database
  // folder takes its place.
  EXPECT_TRUE(form.OpenProjectFromParams("Samples", "Samples", "/no/such/folder"));
  EXPECT_EQ(form.LodrinDB->FileName(), QDir(samples).filePath("Sampleslodrin.mdb"));
  // Compared exactly: another case keeps the stored folder.
  env.messages.clear();
  EXPECT_FALSE(form.OpenProjectFromParams("samples", "Samples", "/no/such/folder"));
}

TEST(MainFormMessages, StatusTextReachesItsPanel) {
  Env env;
  TMainForm form(env.Options({"a", "b"}));
  const plat::HWND main = plat::WindowHandle(&form);
  ASSERT_NE(main, 0u);
  tagSTATUSBARMSG msg;
  msg.Panel = 0;
  msg.Text = QStringLiteral("X: 120.5  Y: 33.0");
  // The message carries the address of a local struct and the panel is read straight after, so the
  // text has to be taken before SendMessage returns.
  plat::SendMessage(main, WM_MAINFORM_STATUSBARTEXT, 0, reinterpret_cast<plat::LPARAM>(&msg));
  EXPECT_EQ(form.StatusPanel(0)->text(), msg.Text);
  msg.Panel = 2;
  msg.Text = QStringLiteral("m");
  plat::SendMessage(main, WM_MAINFORM_STATUSBARTEXT, 0, reinterpret_cast<plat::LPARAM>(&msg));
  EXPECT_EQ(form.StatusPanel(2)->text(), QStringLiteral("m"));
  msg.Panel = 7; // no such panel: nothing changes
  plat::SendMessage(main, WM_MAINFORM_STATUSBARTEXT, 0, reinterpret_cast<plat::LPARAM>(&msg));
  // The undo-snapshot number means nothing to the main window.
  plat::SendMessage(main, WM_MAINFORM_UNDOSNAPSHOT, 0, 0);
  EXPECT_EQ(form.StatusPanel(0)->text(), QStringLiteral("X: 120.5  Y: 33.0"));
  EXPECT_EQ(form.StatusPanel(3)->text(), QString());
}

TEST(MainFormMessages, NamedSectionOpensThroughTheEditorMaker) {
  Env env;
  TMainForm form(env.Options({"a", "b"}));
  QStringList opened;
  // The maker is set for the class, not for this form, and the lambda refers to a local list. It
  // is taken out again below, or a later test could write into a list that is gone.
  TMainForm::SetSectionWindowMaker([&](TMainForm&, const QString& name, bool copy) {
    opened << name + (copy ? " copy" : " nocopy");
  });
  QString name = QStringLiteral("South Line");
  plat::SendMessage(plat::WindowHandle(&form), WM_MAINFORM_EDITXSECTION, 0, reinterpret_cast<plat::LPARAM>(&name));
  TMainForm::SetSectionWindowMaker(nullptr);
  // The message asks for no strata copy, whereas a section named on the command line gets one.
  EXPECT_EQ(opened, QStringList{"South Line nocopy"});
}

TEST(MainFormMap, OpeningTheMapSendsItsSetUpAndBoreholesComeFromIt) {
  Env env;
  PutModule("FakeMapwerk", env.programFolder, "Mapwerk.so");
  // Keeps the start-up from opening a map of its own, which would add to the windows and events
  // counted below.
  Prefs().ShowLocationMap = false;
  TMainForm form(env.Options({"a", "b"}));
  // No map window yet: the record's defaults.
  EXPECT_EQ(form.GetBoreholeFromMap<FakeLog>("B-1").Depth, -1.0);

  // No project database: no map window, the menus are refreshed.
  form.OpenLocationMap();
  EXPECT_TRUE(form.LocationMap.isNull());

  const QString folder = cwtest::TempDir("project");
  MakeDatabase(QDir(folder).filePath("P1cordwane.mdb"));
  form.CurrentDb.ProjectNumber = "P1";
  form.CurrentDb.Directory = folder;
  ClearFakeEvents();
  form.OpenLocationMap();
  ASSERT_FALSE(form.LocationMap.isNull());
  QWidget* first = form.LocationMap;
  EXPECT_EQ(FakeEvents(), (QStringList{"map created", "map message 0a0a 200 200", "map message 0a30 0 0",
                                       "map message 0a31 0 0", "map message 0a0b 0 0"}));
  // Blanks around the name do not matter but case does: b-1 finds nothing and yields the default
  // depth of -1.
  EXPECT_EQ(form.GetBoreholeFromMap<FakeLog>(" B-1 ").Depth, 12.5);
  EXPECT_EQ(form.GetBoreholeFromMap<FakeLog>("b-1").Depth, -1.0);

  // A second opening makes a second window; the reference follows it.
  form.OpenLocationMap();
  EXPECT_NE(form.LocationMap.data(), first);
  // The first window stays open as a child though LocationMap no longer points to it, so closing
  // has to reach both.
  EXPECT_EQ(form.Children().size(), 2);
  form.FormClose();
  // Both windows must be deleted while their package is still loaded, since the code of their
  // destructors lies in it.
  EXPECT_EQ(FakeEvents().count("map deleted, package loaded"), 2);
}
