// Shutdown order, the About box, and the outside openers.
#include "ScopedAnswerers.h"
#include "shell/AboutBox.h"
#include "FakeEditor.h"
#include "Modules.h"
#include "shell/ShellOpen.h"
#include "Help.h"
#include "ShellTestSupport.h"
#include "TestSupport.h"

#include <QFile>
#include <QKeySequence>
#include <QLabel>
#include <QUrl>
#include <gtest/gtest.h>

using namespace shelltest;

TEST(MainFormShutdown, PackageWindowsGoBeforeTheirPackagesAndBackupObjectsThroughTheLibrary) {
  Env env;
  PutModule("FakeMapwerk", env.programFolder, "Mapwerk.so");
  PutModule("FakeCordwane3D", env.programFolder, "Cordwane3D.so");
  PutModule("FakeSavekeep", env.programFolder, "Savekeep.so");
  TMainForm form(env.Options({"a", "b"}));
  ASSERT_NE(form.Fence3DClass, nullptr);
  ASSERT_NE(form.LocationMapClass, nullptr);
  // Two map windows (one per opening of a project) and a 3D view.
  form.AddChild(form.LocationMapClass->CreateWidget(nullptr));
  form.AddChild(form.LocationMapClass->CreateWidget(nullptr));
  form.AddChild(form.Fence3DClass->CreateWidget(nullptr));
  QStringList editorCalls;
  auto* editor = new TFenceDiagramForm(1);
  editor->mirror = &editorCalls;
  form.AddChild(editor);
  ClearFakeEvents();
  form.FormClose();
  // Each map is asked about its changes, then told the program is closing
  // (they refuse a user's close).
  EXPECT_EQ(FakeEvents(),
            (QStringList{"map message 0a37 0 0", "map message 0a1a 0 0", "map message 0a37 0 0", "map message 0a1a 0 0",
                         "3d deleted, package loaded", "map deleted, package loaded", "map deleted, package loaded",
                         "destroy backup", "destroy compact", "savekeep unloaded"}));
  EXPECT_EQ(plat::FindClass("TFenceDiagram3DForm"), nullptr);
  EXPECT_EQ(plat::FindClass("TLocationMapForm"), nullptr);
  EXPECT_TRUE(form.Children().isEmpty());
  EXPECT_EQ(form.SavekeepLibrary, nullptr);
}

TEST(MainFormShutdown, WithoutTheLibrariesNothingIsLookedUpOrFreed) {
  Env env;
  PutModule("FakeMapwerk", env.programFolder, "Mapwerk.so");
  TMainForm form(env.Options({"a", "b"}));
  form.AddChild(form.LocationMapClass->CreateWidget(nullptr));
  ClearFakeEvents();
  form.FormClose();
  EXPECT_EQ(FakeEvents(), (QStringList{"map message 0a37 0 0", "map message 0a1a 0 0", "map deleted, package loaded"}));
  form.FormClose(); // a second close does nothing
  EXPECT_EQ(FakeEvents().size(), 3);
}

TEST(MainFormShutdown, AcceptedUpgradeStartsTheUpgradeProgramWithItsArgument) {
  Env env;
  QStringList started;
  const shell::ProgramStarter old = shell::SetProgramStarter(
      [&](const QString& program, const QStringList& args, const QString& folder) {
        started << program << args << folder;
        return false;
      });
  {
    TMainForm form(env.Options({"a", "b"}));
    form.UpgradePending = true;
    env.messages.clear();
    form.FormClose();
    EXPECT_EQ(started, (QStringList{QDir(env.programFolder).filePath("Upgrade"), "CORDWANE2", env.programFolder}));
    EXPECT_EQ(env.messages, QStringList{"Error|Cannot find Upgrade."});
  }
  shell::SetProgramStarter(old);
}

TEST(MainFormShutdown, AnUpgradeWhoseCloseWasRefusedIsWithdrawn) {
  Env env;
  PutModule("FakeSuplink", env.programFolder, "Suplink.so");
  Prefs().AutoUpdatesOn = false;  // no version check at the start
  QStringList started;
  const shell::ProgramStarter old = shell::SetProgramStarter(
      [&](const QString& program, const QStringList&, const QString&) {
        started << program;
        return true;
      });
  {
    TMainForm form(env.Options({"a", "b"}));
    ASSERT_NE(form.SuplinkLibrary, nullptr);
    auto* editor = new TFenceDiagramForm(1, /*saved=*/false);
    editor->keepOnClose = true;  // the user kept its unsaved work
    form.AddChild(editor);
    form.UpdateMenusAndToolbars();
    ASSERT_TRUE(form.Action("UpgradeCordwane")->isEnabled());
    form.Action("UpgradeCordwane")->trigger();
    EXPECT_TRUE(FakeEvents().contains("support CheckForUpdate"));
    // The program goes on with the window, and the upgrade is off.
    EXPECT_EQ(form.Children().size(), 1);
    EXPECT_FALSE(form.UpgradePending);
    EXPECT_FALSE(form.TerminateRequested());
    // The next normal exit starts no upgrade nobody was asked about again.
    editor->keepOnClose = false;
    EXPECT_TRUE(form.FormClose());
    EXPECT_TRUE(started.isEmpty()) << started.join(", ").toStdString();
  }
  shell::SetProgramStarter(old);
}

TEST(MainFormCommands, HelpMailAndWebGoToTheDesktop) {
  Env env;
  QList<QUrl> opened;
  bool accept = true;
  const shell::UrlOpener old = shell::SetUrlOpener([&](const QUrl& url) {
    opened << url;
    return accept;
  });
  {
    TMainForm form(env.Options({"a", "b"}));
    env.messages.clear();
    // The help folder's first page for the contents; topics by context.
    const QString pages = cwtest::TempDir("help");
    plat::SetHelpFolder(pages);
    QFile f(QDir(pages).filePath("index.html"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    QList<int> contexts;
    const plat::HelpHandler oldHelp = plat::SetHelpHandler([&](int c) { contexts << c; });
    form.Action("HelpBtn")->trigger();
    form.Action("HelpSearchItem")->trigger();
    EXPECT_TRUE(shell::HtmlHelp(HelpFilePath, shell::HH_HELP_CONTEXT, 1065));
    plat::SetHelpHandler(oldHelp);
    EXPECT_EQ(contexts, QList<int>{1065});
    form.Action("EmailTechnicalSupport")->trigger();
    form.Action("VornWebSite")->trigger();
    ASSERT_EQ(opened.size(), 4);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(QDir(pages).filePath("index.html")));
    EXPECT_EQ(opened[1], QUrl::fromLocalFile(QDir(pages).filePath("index.html")));
    EXPECT_EQ(opened[2].scheme(), QString("mailto"));
    EXPECT_EQ(opened[3].scheme(), QString("https"));
    EXPECT_TRUE(env.messages.isEmpty());

    accept = false;
    form.Action("EmailTechnicalSupport")->trigger();
    form.Action("VornWebSite")->trigger();
    EXPECT_EQ(env.messages,
              (QStringList{"Error|Cannot open default mail client.", "Error|Cannot open default browser."}));
  }
  shell::SetUrlOpener(old);
}

// The desktop's opener (xdg-open) starts whether or not there is a program
// for the page; only its exit code tells. A stand-in on the PATH answers
// with the given code and notes what it was asked to open.
struct DesktopOpener {
  QString folder = cwtest::TempDir("opener");
  QByteArray path = qgetenv("PATH");
  explicit DesktopOpener(int exitCode, int seconds = 0) {
    QFile script(QDir(folder).filePath("xdg-open"));
    EXPECT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '%1/asked'\nsleep %3\nexit %2\n")
                     .arg(folder)
                     .arg(exitCode)
                     .arg(seconds)
                     .toUtf8());
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("PATH", folder.toLocal8Bit() + ':' + path);
  }
  ~DesktopOpener() { qputenv("PATH", path); }
  QStringList Asked() const {
    QFile f(QDir(folder).filePath("asked"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts) : QStringList();
  }
};

TEST(MainFormCommands, WithoutABrowserTheHelpAndWebCommandsSaySo) {
  Env env;
  const QString pages = cwtest::TempDir("help");
  plat::SetHelpFolder(pages);
  for (const char* page : {"index.html", "usinghelp.html"}) {
    QFile f(QDir(pages).filePath(page));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  TMainForm form(env.Options({"a", "b"}));
  // F1 is the contents item's key.
  EXPECT_TRUE(form.Action("HelpContentsItem")->shortcuts().contains(QKeySequence(Qt::Key_F1)));
  const char* commands[] = {"HelpContentsItem", "HelpBtn", "HelpHowToUseItem", "EmailTechnicalSupport", "VornWebSite"};
  {
    DesktopOpener opener(3);  // xdg-open's answer when no program can open the page
    env.messages.clear();
    for (const char* c : commands) form.Action(c)->trigger();
    const QString notOpened = QStringLiteral("Error - Help Not Opened|The help page \"%1\" could not be opened: the "
                                             "desktop has no program for web pages.");
    EXPECT_EQ(env.messages, (QStringList{notOpened.arg(QDir(pages).filePath("index.html")),
                                         notOpened.arg(QDir(pages).filePath("index.html")),
                                         notOpened.arg(QDir(pages).filePath("usinghelp.html")),
                                         "Error|Cannot open default mail client.", "Error|Cannot open default browser."}));
    const QStringList asked = opener.Asked();
    ASSERT_EQ(asked.size(), 5);
    EXPECT_EQ(asked[0], QDir(pages).filePath("index.html"));
    EXPECT_TRUE(asked[3].startsWith("mailto:"));
    EXPECT_TRUE(asked[4].startsWith("https:"));
  }
  {
    DesktopOpener opener(0);
    env.messages.clear();
    for (const char* c : commands) form.Action(c)->trigger();
    EXPECT_TRUE(env.messages.isEmpty()) << env.messages.join("\n").toStdString();
    EXPECT_EQ(opener.Asked().size(), 5);
  }
  {
    // An opener that takes its time and then finds nothing either: told when
    // it gives up.
    DesktopOpener opener(3, 4);
    env.messages.clear();
    form.Action("HelpContentsItem")->trigger();
    cwtest::WaitUntil([&env] { return !env.messages.isEmpty(); });
    EXPECT_EQ(env.messages, QStringList{QStringLiteral("Error|The desktop has no program to open \"%1\".")
                                            .arg(QDir(pages).filePath("index.html"))});
  }
  form.FormClose();
}

TEST(AboutBox, ListsEveryComponentFileTheBuildMakes) {
  // The program folder of the build holds the real libraries and packages
  // under the names the program loads them by.
  TAboutBox box(QStringLiteral(CW_BUILD_BIN_DIR));
  box.show(); // fills the box
  EXPECT_EQ(box.MemoLines(), (QStringList{"Savekeep.so: 2.0.0.0", "Suplink.so: 2.0.0.0", "Mapwerk.so: 2.0.0.0",
                                          "librender.so: 2.0.0.0", "Cordwane3D.so: 2.0.0.0"}));
}

TEST(AboutBox, ListsTheVersionsOfTheFilesBesideTheProgram) {
  Env env;
  PutModule("FakeSavekeep", env.programFolder, "Savekeep.so");
  PutModule("FakeEmpty", env.programFolder, "Suplink.so");                                 // no version: no line
  PutModule("FakeMapwerk", QDir(env.programFolder).filePath("LocationMapwerk"), "Mapwerk.so"); // sub-folder: no line
  PutModule("FakeCordwane3D", env.programFolder, "Cordwane3D.so");
  TMainForm form(env.Options({"a", "b"}));
  ASSERT_NE(form.LocationMapClass, nullptr);
  QStringList lines;
  QString caption, version;
  plat::ScopedAnswerers answer(nullptr, [&](QDialog& dialog) {
    auto& box = dynamic_cast<TAboutBox&>(dialog);
    EXPECT_EQ(AboutBox, &box);
    lines = box.MemoLines();
    caption = box.windowTitle();
    version = box.VersionLabel()->text();
    return int(plat::mrOk);
  });
  form.Action("HelpAboutItem")->trigger();
  EXPECT_EQ(lines, (QStringList{"Savekeep.so: 2.0.0.0", "Cordwane3D.so: 2.0.0.0"}));
  EXPECT_EQ(caption, QString("Cordwane"));
  EXPECT_EQ(version, QString("Version 2.02"));
  EXPECT_EQ(AboutBox, nullptr);
  // Reading the versions leaves the loaded packages as they were.
  EXPECT_NE(plat::FindClass("TFenceDiagram3DForm"), nullptr);
  EXPECT_NE(plat::FindClass("TLocationMapForm"), nullptr);
  form.FormClose();
}
