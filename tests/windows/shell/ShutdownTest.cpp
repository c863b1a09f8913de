// Shutdown order, the About box, and the outside openers.
#include "ScopedAnswerers.h"
#include "shell/AboutBox.h"
#include "FakeEditor.h"
#include "Modules.h"
#include "shell/ShellOpen.h"
#include "Help.h"
#include "ShellTestSupport.h"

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
  EXPECT_EQ(FakeEvents(), (QStringList{"3d deleted, package loaded", "map deleted, package loaded",
                                       "map deleted, package loaded", "destroy backup", "destroy compact",
                                       "savekeep unloaded"}));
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
  EXPECT_EQ(FakeEvents(), QStringList{"map deleted, package loaded"});
  form.FormClose(); // a second close does nothing
  EXPECT_EQ(FakeEvents().size(), 1);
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
