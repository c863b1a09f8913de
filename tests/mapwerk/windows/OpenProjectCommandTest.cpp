// "Open Project" (Ctrl+O) with the project's location map shown and a
// section open: the dialog stands over the windows as they are. Cancel, or
// a project that does not open, leaves everything as it was; a project that
// opens closes the windows of the one before and comes with its map.
#include "MapMainWindowEnv.h"
#include "model/SampleProject.h"
#include "shell/OpenProjectForm.h"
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

// Chooses the row of a project id in the dialog and presses OK.
std::function<int(QDialog&)> ChooseProject(const QString& id) {
  return [id](QDialog& d) {
    auto& form = static_cast<TOpenProjectForm&>(d);
    for (int row = 0; row < int(form.Rows().size()); ++row)
      if (form.Rows()[std::size_t(row)].Number == id) form.SelectRow(row);
    form.OKBtnClick();
    return int(plat::mrNone);
  };
}

// The map in front, as after a click on it.
void MapInFront(HandOverEnv& env) {
  for (QMdiSubWindow* sub : env.window->mdiArea()->subWindowList())
    if (sub->widget() == env.window->LocationMap.data()) env.window->mdiArea()->setActiveSubWindow(sub);
  QCoreApplication::processEvents();
}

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
    MapInFront(env);
    const QPointer<QWidget> map = env.window->LocationMap.data();
    ASSERT_FALSE(map.isNull());
    const QList<QWidget*> before = env.window->Children();
    ASSERT_EQ(before.size(), 2);
    if (c.choose) env.forms["TOpenProjectForm"] = ChooseProject(QStringLiteral("Gone"));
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
  MapInFront(env);
  const QPointer<QWidget> oldMap = env.window->LocationMap.data();
  env.forms["TOpenProjectForm"] = ChooseProject(env.installed.projectId);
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
  MapInFront(env);
  const QPointer<QWidget> map = env.window->LocationMap.data();
  env.forms["TOpenProjectForm"] = ChooseProject(env.installed.projectId);
  env.answers = {plat::IDCANCEL};  // the save question put aside (Escape)
  env.window->Action("FileOpenItem")->trigger();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(map.isNull());
  EXPECT_EQ(env.Editors(), 1);
  EXPECT_FALSE(editor->Saved);
  EXPECT_EQ(env.window->CurrentDb.ProjectNumber, env.installed.projectId);
}
