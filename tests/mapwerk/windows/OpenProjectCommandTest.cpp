// "Open Project" (Ctrl+O) with the project's location map shown and a
// section open: the dialog stands over the windows as they are. Cancel, or
// a project that does not open, leaves everything as it was; a project that
// opens closes the windows of the one before and comes with its map.
#include "MapMainWindowEnv.h"
#include "model/SampleProject.h"
#include "shell/Projects.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTableWidget>
#include <functional>
#include <gtest/gtest.h>

namespace {

using mapmain_test::HandOverEnv;

} // namespace

TEST(OpenProjectCommand, CancelOrAProjectThatDoesNotOpenLeavesTheMapAndTheWindows) {
  struct Case {
    const char* what;
    bool choose;  // else Cancel
  };
  for (const Case c : {Case{"Cancel", false}, Case{"a project whose folder holds no database", true}}) {
    SCOPED_TRACE(c.what);
    HandOverEnv env;
    shell::InsertImportedProject(*env.window->ProjectsDB, QStringLiteral("Gone"),
                                 QDir(cwtest::TempDir("gone")).filePath("nothing"));
    env.window->OpenSectionWindow(QString::fromLatin1(schema::kSampleSection), true);
    env.MapInFront();
    const QPointer<QWidget> map = env.window->LocationMap.data();
    ASSERT_FALSE(map.isNull());
    const QList<QWidget*> before = env.window->Children();
    ASSERT_EQ(before.size(), 2);
    if (c.choose) env.ChooseOnOpenProject(QStringLiteral("Gone"));
    env.window->Action("FileOpenItem")->trigger();  // Ctrl+O
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(env.modals, QStringList{"TOpenProjectForm"});
    EXPECT_FALSE(map.isNull());
    EXPECT_EQ(env.window->LocationMap.data(), map.data());
    EXPECT_EQ(env.window->Children(), before);
    EXPECT_EQ(env.window->ActiveChild(), map.data());
    EXPECT_EQ(env.window->CurrentDb.ProjectNumber, env.installed.projectId);
    EXPECT_TRUE(env.window->DataDB->Connected());
  }
}

TEST(OpenProjectCommand, AProjectThatOpensClosesTheWindowsBeforeAndComesWithItsMap) {
  HandOverEnv env;
  env.window->OpenSectionWindow(QString::fromLatin1(schema::kSampleSection), true);
  env.MapInFront();
  const QPointer<QWidget> oldMap = env.window->LocationMap.data();
  env.ChooseOnOpenProject(env.installed.projectId);
  env.window->Action("FileOpenItem")->trigger();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(oldMap.isNull());
  ASSERT_NE(env.Map(), nullptr);
  EXPECT_EQ(env.window->Children(), QList<QWidget*>{env.Map()});
  EXPECT_EQ(env.Editors(), 0);
}

// A window that keeps its unsaved work when the opening switches projects
// keeps the project open, and its map with it: the maps close last.
TEST(OpenProjectCommand, AWindowThatKeepsItsWorkKeepsTheProjectAndItsMap) {
  HandOverEnv env;
  env.window->OpenSectionWindow(QString::fromLatin1(schema::kSampleSection), true);
  auto* editor = qobject_cast<TFenceDiagramForm*>(env.window->ActiveChild());
  ASSERT_NE(editor, nullptr);
  editor->MarkUnsaved();
  env.MapInFront();
  const QPointer<QWidget> map = env.window->LocationMap.data();
  env.ChooseOnOpenProject(env.installed.projectId);
  env.answers = {plat::IDCANCEL};  // the save question put aside (Escape)
  env.window->Action("FileOpenItem")->trigger();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(map.isNull());
  EXPECT_EQ(env.Editors(), 1);
  EXPECT_FALSE(editor->Saved);
  EXPECT_EQ(env.window->CurrentDb.ProjectNumber, env.installed.projectId);
}
