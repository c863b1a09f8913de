// The Preferences command of the main window: the dialog edits the
// settings block, OK stores it and re-points the master project list.
#include "ScopedAnswerers.h"
#include "ShellTestSupport.h"
#include "shell/PreferencesForm.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace shelltest;

// The answerer plays the user: it runs while the triggered command has its dialog open, types the
// new folder and clicks OK, so the checks follow once trigger() returns.
TEST(PreferencesCommand, OkStoresAndFollowsTheNewDatabaseFolder) {
  Env env;
  TMainForm form(env.Options({"a", "b"}));
  ASSERT_TRUE(form.Action("Preferences1")->isEnabled());

  const QString moved = cwtest::TempDir("moved");
  // The new folder gets its own master list beforehand, because after OK ProjectsDB has to be
  // connected to that very file.
  schema::CreateMasterList(QDir(moved).filePath("derazavadev.izo"));
  QStringList shown;
  plat::ScopedAnswerers answer(nullptr, [&](QDialog& d) {
    shown << QString::fromLatin1(d.metaObject()->className());
    d.findChild<QLineEdit*>("DatabaseDir")->setText(moved);
    d.findChild<QPushButton*>("OkBtn")->click();
    // The result is left to the OK button's own click; mrNone gives no answer in its place.
    return int(plat::mrNone);
  });
  form.Action("Preferences1")->trigger();

  EXPECT_EQ(shown, QStringList{"TPreferencesForm"});
  EXPECT_EQ(Prefs().DatabaseDirectory, moved);
  // Canonical paths make two spellings of one file, such as through a link, compare equal.
  EXPECT_EQ(QFileInfo(form.ProjectsDB->FileName()).canonicalFilePath(),
            QFileInfo(QDir(moved).filePath("derazavadev.izo")).canonicalFilePath());
  EXPECT_TRUE(form.ProjectsDB->Connected());
  // A fresh block filled by LoadSettings shows what was stored, where Prefs() shows only the copy
  // in memory.
  TPrefer stored;
  LoadSettings(stored);
  EXPECT_EQ(stored.DatabaseDirectory, moved) << "OK saves the settings";
}

TEST(PreferencesCommand, CancelKeepsEverything) {
  Env env;
  TMainForm form(env.Options({"a", "b"}));
  const QString before = Prefs().DatabaseDirectory;
  const QString masterBefore = form.ProjectsDB->FileName();
  plat::ScopedAnswerers answer(nullptr, [&](QDialog& d) {
    // The folder is edited before cancelling, so an edit that reached the settings without OK
    // would show.
    d.findChild<QLineEdit*>("DatabaseDir")->setText(cwtest::TempDir("elsewhere"));
    return int(plat::mrCancel);
  });
  form.Action("Preferences1")->trigger();
  EXPECT_EQ(Prefs().DatabaseDirectory, before);
  EXPECT_EQ(form.ProjectsDB->FileName(), masterBefore);
}
