// Start-up of the main window: packages and libraries present, missing or
// incomplete; the backup object's set-up; the master databases.
#include "ShellTestSupport.h"

#include "Modules.h"
#include "ScopedAnswerers.h"
#include "shell/ScreenCursors.h"
#include "shell/SelectDirForm.h"

#include <QAction>
#include <algorithm>
#include <QCoreApplication>
#include <QIcon>
#include <QPixmap>
#include <QToolBar>
#include <gtest/gtest.h>

using namespace shelltest;

namespace {
const QString kMapMissing = QStringLiteral("|The 'Mapwerk.so' module was not loaded successfully");
const QString k3DMissing = QStringLiteral("|The 'Cordwane3D.so' module was not loaded successfully");
const QString kBackupMissing = QStringLiteral("|Could not Find AutoBackUpPackage!!");
const QString kNoMapClass = QStringLiteral("|Could not Find TLocationMapForm!!");
} // namespace

TEST(MainFormStartUp, NothingBesideTheProgramIsReportedOnceEachAndLeavesCommandsDisabled) {
  Env env;
  TMainForm form(env.Options());
  EXPECT_EQ(env.messages, (QStringList{"Cordwane" + kMapMissing, "Cordwane" + kBackupMissing}));
  EXPECT_EQ(form.MapwerkPackage, nullptr);
  EXPECT_EQ(form.Cordwane3DPackage, nullptr);
  EXPECT_EQ(form.SuplinkLibrary, nullptr);
  EXPECT_EQ(form.SavekeepLibrary, nullptr);
  EXPECT_EQ(form.LocationMapClass, nullptr);
  EXPECT_EQ(form.BackupObject, nullptr);
  EXPECT_EQ(form.CompactObject, nullptr);
  EXPECT_FALSE(form.Action("Open3DXSecBtn")->isEnabled());
  for (const char* name : {"CompactProjectDatabase", "RestoreMainDatabase", "UpgradeCordwane"})
    EXPECT_FALSE(form.Action(name)->isEnabled()) << name;
  // The support message says itself that its library is missing.
  EXPECT_TRUE(form.Action("EmailSectionToVorn")->isEnabled());
  // The start-up dialog was shown (no parameters, introduction on).
  EXPECT_EQ(env.modals, QStringList{"TStartUpForm"});
  EXPECT_TRUE(form.Toolbar("SecToolbar")->isVisibleTo(&form));
  EXPECT_TRUE(form.ProjectsDB->Connected());
  EXPECT_TRUE(form.CordwaneDB->Connected());
  EXPECT_TRUE(form.DeferredStartPending);
  EXPECT_EQ(HelpFilePath, QDir(env.programFolder).filePath("cordwane.chm"));
  for (int n : {shell::crFill, shell::crPlus, shell::crDraw, shell::crErase}) EXPECT_TRUE(shell::HasScreenCursor(n));
}

TEST(MainFormStartUp, PackageWithoutItsClassIsReportedAndThe3DPackageIsTriedBesideTheProgramOnly) {
  Env env;
  PutModule("FakeEmpty", env.programFolder, "Mapwerk.so");
  // A 3D package in the map's sub-folder is not looked for.
  PutModule("FakeCordwane3D", QDir(env.programFolder).filePath("LocationMapwerk"), "Cordwane3D.so");
  TMainForm form(env.Options({"a", "b"}));
  EXPECT_EQ(env.messages,
            (QStringList{"Cordwane" + kNoMapClass, "Cordwane" + k3DMissing, "Cordwane" + kBackupMissing}));
  EXPECT_NE(form.MapwerkPackage, nullptr);
  EXPECT_EQ(form.LocationMapClass, nullptr);
  EXPECT_EQ(form.Fence3DClass, nullptr);
  EXPECT_TRUE(env.modals.isEmpty()); // two parameters: no start-up dialog
}

TEST(MainFormStartUp, PackagesFromTheirSubFoldersAndBackupObjectConfiguredInOrder) {
  Env env;
  PutModule("FakeMapwerk", QDir(env.programFolder).filePath("LocationMapwerk"), "Mapwerk.so");
  PutModule("FakeCordwane3D", env.programFolder, "Cordwane3D.so");
  PutModule("FakeSavekeep", QDir(env.programFolder).filePath("AutoBackupPackage"), "Savekeep.so");
  PutModule("FakeEmpty", QDir(env.programFolder).filePath("OnlineSupport"), "Suplink.so");
  Prefs().ProjBackUpInterval = 3;
  Prefs().BackUpProjDB = true;
  Prefs().MainBackUpInterval = 4;
  Prefs().BackUpMainDB = false;
  Prefs().ProjListBackUpInterval = 5;
  Prefs().BackUpProjListDB = true;
  {
    TMainForm form(env.Options({"a", "b"}));
    EXPECT_TRUE(env.messages.isEmpty()) << env.messages.join("\n").toStdString();
    EXPECT_NE(form.LocationMapClass, nullptr);
    EXPECT_NE(form.Fence3DClass, nullptr);
    EXPECT_NE(form.Fence3DPrefsClass, nullptr);
    EXPECT_NE(form.SuplinkLibrary, nullptr);
    EXPECT_NE(form.BackupObject, nullptr);
    EXPECT_NE(form.CompactObject, nullptr);
    const QString db = env.databaseFolder;
    const QStringList expected = {
        "SetWindowHandle",
        "SetInterval PROJ 3 true",
        "SetInterval MAIN 4 false",
        "SetInterval PROJLIST 5 true",
        "SetProgramNameID cordwane",
        "SetDefaultExtension .mdb",
        "SetMainDBName cordwane2",
        "SetProjectListID vozudeziviv",
        "SetSelectCaption Select Cordwane Project",
        "SetBackupDir " + QDir(db).filePath("BackupDBs"),
        "SetProjectID ",
        "SetProjDBDir ",
        "SetMainDBDir " + db,
        "SetProjectListDBFile " + QDir(db).filePath("derazavadev.izo"),
        "compact SetProjListFileName derazavadev.izo",
        "compact SetHelpFileName " + QDir(env.programFolder).filePath("cordwane.chm"),
    };
    EXPECT_EQ(FakeEvents(), expected);
    form.FormClose();
  }
}

// The program loads the packages ahead while its splash window stands: the
// main window binds them as always, tells each missing one once, and the
// packages go when it closes.
TEST(MainFormStartUp, PackagesLoadedAheadAreBoundAsAlwaysAndGoWithTheWindow) {
  {
    Env env;
    TMainForm::LoadPackagesAhead(env.programFolder);
    EXPECT_TRUE(env.messages.isEmpty());
    TMainForm form(env.Options({"a", "b"}));
    EXPECT_EQ(env.messages, (QStringList{"Cordwane" + kMapMissing, "Cordwane" + kBackupMissing}));
    form.FormClose();
  }
  Env env;
  PutModule("FakeMapwerk", QDir(env.programFolder).filePath("LocationMapwerk"), "Mapwerk.so");
  PutModule("FakeCordwane3D", env.programFolder, "Cordwane3D.so");
  PutModule("FakeSavekeep", QDir(env.programFolder).filePath("AutoBackupPackage"), "Savekeep.so");
  TMainForm::LoadPackagesAhead(env.programFolder);
  EXPECT_NE(plat::FindClass("TLocationMapForm"), nullptr);
  {
    TMainForm form(env.Options({"a", "b"}));
    EXPECT_TRUE(env.messages.isEmpty()) << env.messages.join("\n").toStdString();
    EXPECT_NE(form.LocationMapClass, nullptr);
    EXPECT_NE(form.Fence3DClass, nullptr);
    EXPECT_EQ(form.SuplinkLibrary, nullptr);
    EXPECT_NE(form.BackupObject, nullptr);
    ClearFakeEvents();
    form.FormClose();
    EXPECT_TRUE(FakeEvents().contains("savekeep unloaded")) << FakeEvents().join(", ").toStdString();
  }
  EXPECT_EQ(plat::FindClass("TLocationMapForm"), nullptr);
  EXPECT_EQ(plat::FindClass("TFenceDiagram3DForm"), nullptr);
}

TEST(MainFormStartUp, APackageBesideTheProgramIsTheOnlyOneTried) {
  Env env;
  // A broken file beside the program: the good copy in the sub-folder is not tried.
  QFile broken(QDir(env.programFolder).filePath("Mapwerk.so"));
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  broken.write("not a shared object");
  broken.close();
  PutModule("FakeMapwerk", QDir(env.programFolder).filePath("LocationMapwerk"), "Mapwerk.so");
  TMainForm form(env.Options({"a", "b"}));
  EXPECT_EQ(env.messages, (QStringList{"Cordwane" + kMapMissing, "Cordwane" + kBackupMissing}));
  EXPECT_EQ(form.LocationMapClass, nullptr);
}

// The folder dialog of a missing database, started at the root folder and
// showing another folder when it closes: Select keeps that folder as the
// database folder and stores it; Cancel changes no setting, in memory or
// stored, and the user is told what is missing.
namespace {
struct FolderDialogCase {
  const char* name;
  bool masterMissing;  // else only the program database is missing
  int button;          // how the folder dialog ends
  bool shownFolderHasFiles;
};

// The stored database folder, as the next start reads it.
QString StoredDatabaseFolder() {
  TPrefer stored;
  LoadSettings(stored);
  return stored.DatabaseDirectory;
}
} // namespace

TEST(MainFormStartUp, TheFolderDialogOfAMissingDatabaseKeepsTheSettingUnlessAFolderIsSelected) {
  const FolderDialogCase cases[] = {
      {"master list, Select", true, plat::mrOk, true},
      {"master list, Cancel", true, plat::mrCancel, true},
      {"program database, Select", false, plat::mrOk, true},
      {"program database, Select a folder without it", false, plat::mrOk, false},
      {"program database, Cancel", false, plat::mrCancel, true},
  };
  for (const FolderDialogCase& c : cases) {
    SCOPED_TRACE(c.name);
    Env env;
    const QString elsewhere = cwtest::TempDir("otherdb");
    if (c.shownFolderHasFiles) {
      MakeDatabase(QDir(elsewhere).filePath("derazavadev.izo"));
      MakeProgramDatabase(QDir(elsewhere).filePath("cordwane2.mdb"));
    }
    // The setting names a folder the user relies on; one of its files is gone.
    const QString configured = env.databaseFolder;
    QFile::remove(QDir(configured).filePath(c.masterMissing ? "derazavadev.izo" : "cordwane2.mdb"));
    QStringList started;
    plat::ScopedAnswerers answer(
        [&](const plat::MessageRequest& r) {
          env.messages << r.caption + QLatin1Char('|') + r.text;
          return int(plat::IDOK);
        },
        [&](QDialog& dialog) {
          if (auto* dir = qobject_cast<TSelectDirForm*>(&dialog)) {
            started << dir->Directory();
            dir->SetDirectory(elsewhere);
            return c.button;
          }
          return 105;
        });
    const TMainFormOptions options = env.Options({"a", "b"});
    ASSERT_EQ(StoredDatabaseFolder(), configured);
    const bool selected = c.button == plat::mrOk;
    const QString expectedFolder = selected ? elsewhere : configured;
    if (c.masterMissing && !selected) {
      // The start cannot go on without the master list; it says which file is missing.
      try {
        TMainForm form(options);
        ADD_FAILURE() << "the start went on without the master list";
      } catch (const plat::EDatabaseError& e) {
        EXPECT_TRUE(e.Message().contains("Cannot find Master Project database")) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains(QDir::toNativeSeparators(QDir(configured).filePath("derazavadev.izo"))))
            << e.Message().toStdString();
      }
    } else {
      TMainForm form(options);
      EXPECT_EQ(form.ProjectsDB->FileName(), QDir(c.masterMissing ? elsewhere : configured).filePath("derazavadev.izo"));
      EXPECT_TRUE(form.ProjectsDB->Connected());
      EXPECT_EQ(form.CordwaneDB->Connected(), selected && c.shownFolderHasFiles);
      form.FormClose();
    }
    EXPECT_EQ(started, QStringList{QDir::rootPath()});
    EXPECT_EQ(Prefs().DatabaseDirectory, expectedFolder);
    EXPECT_EQ(StoredDatabaseFolder(), expectedFolder);
    const char* missingMessage =
        c.masterMissing ? "Error - Database Not Found|Cannot find Master Project database."
                        : "Error - Database Not Found|Cannot find Cordwane Style database.";
    EXPECT_TRUE(env.messages.contains(missingMessage)) << env.messages.join("\n").toStdString();
    // Without the program database the user is told that the run goes on
    // without it, and where it was looked for.
    const bool toldGoingOnWithout =
        std::any_of(env.messages.begin(), env.messages.end(), [&](const QString& m) {
          return m.contains("\"cordwane2.mdb\" is not in the database folder \"" +
                            QDir::toNativeSeparators(expectedFolder) + "\"");
        });
    EXPECT_EQ(toldGoingOnWithout, !c.masterMissing && !(selected && c.shownFolderHasFiles))
        << env.messages.join("\n").toStdString();
  }
}

TEST(MainFormStartUp, MasterListStillMissingAfterTheFolderDialogEndsTheStart) {
  Env env;
  Prefs().DatabaseDirectory = cwtest::TempDir("nodb");
  plat::ScopedAnswerers answer([](const plat::MessageRequest&) { return int(plat::IDOK); },
                               [](QDialog&) { return int(plat::mrCancel); });
  EXPECT_THROW(TMainForm form(env.Options({"a", "b"})), plat::EDatabaseError);
}

TEST(MainFormStartUp, TheToolbarsIconImagesAreMadeAheadAtTheSizesAndInTheModesTheyPaint) {
  Env env;
  TMainForm::MakeToolbarIconsAhead();
  const QPixmap marker(1, 1); // images made from here on were not made ahead
  TMainForm form(env.Options());
  form.show();
  QCoreApplication::processEvents();
  int checked = 0, disabled = 0;
  for (QToolBar* bar : form.findChildren<QToolBar*>()) {
    if (!bar->isVisibleTo(&form)) continue;
    for (QAction* action : bar->actions()) {
      if (action->icon().isNull() || !action->isVisible()) continue;
      const QIcon::Mode mode = action->isEnabled() ? QIcon::Normal : QIcon::Disabled;
      const QPixmap painted = action->icon().pixmap(bar->iconSize(), mode);
      EXPECT_LT(quint64(painted.cacheKey()) >> 32, quint64(marker.cacheKey()) >> 32)
          << bar->objectName().toStdString() << " " << action->objectName().toStdString() << " mode " << mode;
      ++checked;
      disabled += mode == QIcon::Disabled;
    }
  }
  EXPECT_GT(checked, 20);
  EXPECT_GT(disabled, 0);
}
