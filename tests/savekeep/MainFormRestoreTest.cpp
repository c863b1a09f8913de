// Restoring the open project's database through the main window, with its
// map shown and section windows open: nothing read before the restore stays
// on screen, so nothing stale can be saved back over what was restored.
#include "LocationMapForm.h"
#include "MainWindowEnv.h"
#include "Modules.h"
#include "SavekeepTestSupport.h"
#include "SelectBackupDatabaseForm.h"
#include "SelectProjectForm.h"
#include "StringGrid.h"
#include "editor/FenceDiagramForm.h"
#include "model/SampleProject.h"
#include "shell/CrossSecName.h"

#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

// The sample project open with its map, and the real backup library.
struct RestoreEnv : cwtest::MainWindowEnv {
  plat::ClassRegistrar<mapwerk::TLocationMapForm> registrar{"TLocationMapForm"};

  RestoreEnv()
      : MainWindowEnv([](TPrefer& p) {
          p.ShowLocationMap = false;
          p.CreateInterSections = false;
        }) {
    QFile::copy(QStringLiteral(CW_SAVEKEEP_MODULE), QDir(programFolder).filePath(QStringLiteral("Savekeep.so")));
    StartWindow();
    window->LocationMapClass = plat::FindClass(QStringLiteral("TLocationMapForm"));
    window->OpenLocationMap();
    QCoreApplication::processEvents();
    messages.clear();
  }
  ~RestoreEnv() { window.reset(); }

  mapwerk::TLocationMapForm* Map() const { return qobject_cast<mapwerk::TLocationMapForm*>(window->LocationMap.data()); }
  QStringList MapSections() const {
    QStringList names;
    if (Map())
      for (const SCrossSection& s : Map()->Document->Paths()) names << s.NameID;
    return names;
  }
  QList<TFenceDiagramForm*> Editors() const {
    QList<TFenceDiagramForm*> out;
    for (QWidget* w : window->Children())
      if (auto* e = qobject_cast<TFenceDiagramForm*>(w)) out << e;
    return out;
  }

  // File > Projects > Restore Database > Project Database, choosing the
  // sample project and its newest backup.
  void RestoreProject() {
    answers = {plat::IDYES, plat::IDOK};
    forms[QStringLiteral("TSelectProjectForm")] = [this](QDialog& d) {
      auto& f = static_cast<TSelectProjectForm&>(d);
      for (int row = 1; row <= int(f.Projects().size()); ++row)
        if (f.Projects()[size_t(row - 1)].ProjectNumber == installed.projectId) f.SelectRow(row);
      return int(plat::mrOk);
    };
    forms[QStringLiteral("TSelectBackupDatabaseForm")] = [](QDialog& d) {
      static_cast<TSelectBackupDatabaseForm&>(d).FileList->setCurrentCell(1, 0);
      return int(plat::mrOk);
    };
    window->Action(QStringLiteral("RestoreProjectDatabase"))->trigger();
    QCoreApplication::processEvents();
  }
};

} // namespace

TEST(MainFormRestore, ARestoredOpenProjectIsOpenedAgainWithoutTheWindowsOfBefore) {
  RestoreEnv env;
  ASSERT_NE(env.window->BackupObject, nullptr);
  ASSERT_NE(env.Map(), nullptr);
  const QString later = QStringLiteral("Z-Z'");
  ASSERT_FALSE(env.MapSections().contains(later));
  env.window->BackupObject->CreateBackupFile(QStringLiteral("PROJ"));

  // After the backup: a section saved under a new name, drawn on the map,
  // and left open with further changes.
  env.window->OpenSectionWindow(QString::fromLatin1(schema::kSampleSection), true);
  ASSERT_EQ(env.Editors().size(), 1);
  env.forms[QStringLiteral("TCrossSecName")] = [&](QDialog& d) {
    auto& f = static_cast<TCrossSecName&>(d);
    f.NameEdit->setText(later);
    f.OKBtnClick();
    return int(plat::mrNone);
  };
  env.window->Action(QStringLiteral("SecSaveAsBtn"))->trigger();
  ASSERT_TRUE(env.MapSections().contains(later));
  env.Editors().first()->MarkUnsaved();
  const mapwerk::TLocationMapForm* mapBefore = env.Map();

  env.messages.clear();
  env.RestoreProject();
  EXPECT_TRUE(env.messages.contains(QStringLiteral("Information|Successfully restored the ") + env.installed.projectId +
                                    QStringLiteral("cordwane.mdb File")))
      << env.messages.join("\n").toStdString();
  // The windows of before are gone; the user is told the unsaved work went.
  EXPECT_TRUE(env.Editors().isEmpty());
  EXPECT_EQ(env.messages.last(),
            QStringLiteral("Restore Database|The open windows showed what was stored before the restore, so they were "
                           "closed. Their unsaved changes were not kept:\nSec: ") +
                later);
  // The project is open again, its map read again from the restored database.
  EXPECT_TRUE(env.window->CurrentDb.IsProjectOpen());
  ASSERT_NE(env.Map(), nullptr);
  EXPECT_NE(env.Map(), mapBefore);
  EXPECT_FALSE(env.MapSections().contains(later));
  EXPECT_TRUE(env.MapSections().contains(QString::fromLatin1(schema::kSampleSection)));
  EXPECT_TRUE(env.window->DataDB->Connected());
}

TEST(MainFormRestore, ARestoreThatChangedNothingOpenLeavesTheWindows) {
  RestoreEnv env;
  env.window->OpenSectionWindow(QString::fromLatin1(schema::kSampleSection), true);
  ASSERT_EQ(env.Editors().size(), 1);
  const mapwerk::TLocationMapForm* map = env.Map();
  // Cancelled at the first question: nothing restored.
  env.answers = {plat::IDNO};
  env.window->Action(QStringLiteral("RestoreProjectDatabase"))->trigger();
  EXPECT_EQ(env.Editors().size(), 1);
  EXPECT_EQ(env.Map(), map);
}

TEST(MainFormRestore, ARestoredProgramDatabaseClosesTheTemplateWindowsOfBefore) {
  RestoreEnv env;
  env.window->BackupObject->CreateBackupFile(QStringLiteral("MAIN"));
  env.window->CordwaneDB->Execute(QStringLiteral("CREATE TABLE AddedLater (Id INTEGER)"));
  env.window->OpenTemplateWindow(QStringLiteral("Default"));
  ASSERT_EQ(env.Editors().size(), 1);
  env.Editors().first()->MarkUnsaved();
  const mapwerk::TLocationMapForm* map = env.Map();
  env.messages.clear();
  env.answers = {plat::IDYES, plat::IDOK};
  env.forms[QStringLiteral("TSelectBackupDatabaseForm")] = [](QDialog& d) {
    static_cast<TSelectBackupDatabaseForm&>(d).FileList->setCurrentCell(1, 0);
    return int(plat::mrOk);
  };
  env.window->Action(QStringLiteral("RestoreMainDatabase"))->trigger();
  EXPECT_FALSE(env.window->CordwaneDB->TableNames().contains(QStringLiteral("AddedLater")));
  EXPECT_TRUE(env.Editors().isEmpty());
  EXPECT_EQ(env.messages.last(),
            QStringLiteral("Restore Database|The open windows showed what was stored before the restore, so they were "
                           "closed. Their unsaved changes were not kept:\nTem: Default"));
  // The project's own database was not touched: its map stays.
  EXPECT_EQ(env.Map(), map);
}
