// The program asked to end while a dialog of a 3D view stands, running its
// own event loop: the dialog is closed as its close box closes it and the
// program ends cleanly, its views and packages gone, whichever way the end
// came. And a view that has gone stays gone while a later question of the
// end stands. The view is the dialog's parent and the package holds the code that
// waits for it: a program that destroyed the one or unloaded the other
// beneath the dialog's loop would abort, so each case runs in a child run
// of this test program.
#include "TFenceDiagram3DForm.h"

#include "Application.h"
#include "FenceSceneTestSupport.h"
#include "ProgramLoop.h"
#include "ProgramTestSupport.h"
#include "TestSupport.h"
#include "editor/FenceDiagramForm.h"
#include "model/SampleProject.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <string>

using fence3dtest::Program;

namespace {

const char* const kChildSwitch = "CW_EXIT_WITH_3D_DIALOG_CHILD";
const char* const kWayVariable = "CW_EXIT_WITH_3D_DIALOG_WAY";

struct Way {
  const char* name;
  std::function<void(Program&)> act;
};

const Way kWays[] = {
    {"SessionEnd", [](Program&) { cwtest::SessionEnds(); }},
    {"TerminateSignal", [](Program&) { std::raise(SIGTERM); }},
    {"ApplicationQuit", [](Program&) { QCoreApplication::quit(); }},
    {"FileExit", [](Program& p) { p.Main().Action(QStringLiteral("FileExitItem"))->trigger(); }},
    {"MainWindowClosed", [](Program& p) { p.Main().close(); }},
};

// The child: a 3D view of the sample project's sections, its template
// chooser shown for real; the end comes while the chooser stands.
TEST(ExitWith3DDialogChild, EndsWithTheViewsGone) {
  if (qEnvironmentVariableIsEmpty(kChildSwitch)) GTEST_SKIP() << "runs as a child of ExitWith3DDialog";
  REQUIRE_3D_GL();
  const QByteArray wayName = qgetenv(kWayVariable);
  const Way* way = nullptr;
  for (const Way& w : kWays)
    if (wayName == w.name) way = &w;
  ASSERT_NE(way, nullptr);
  plat::TApplication::CatchTerminateSignal(true);
  Program p;
  ASSERT_NE(p.OpenView(), nullptr);
  p.env.messages.clear();
  const cwtest::DialogRun run = cwtest::ActWhileDialogStands(
      [&p] { p.Press("SelectTemplateBtn"); },
      [](QWidget& top) { return top.objectName() == QLatin1String("SelectTemplateForm"); }, [&p, way] { way->act(p); });
  EXPECT_TRUE(run.stood) << "the chooser was not shown";
  EXPECT_TRUE(run.ended) << "the program went on; messages: " << p.env.messages.join(" / ").toStdString();
  EXPECT_TRUE(p.Views().isEmpty());
  EXPECT_TRUE(p.Main().Children().isEmpty());
  EXPECT_EQ(p.Main().Cordwane3DPackage, nullptr);
  EXPECT_EQ(p.Main().MapwerkPackage, nullptr);
  std::printf("exit-with-3d-dialog-child done\n");
  std::fflush(stdout);
}

class ExitWith3DDialog : public ::testing::TestWithParam<Way> {};

TEST_P(ExitWith3DDialog, EndsCleanly) {
  if (!qEnvironmentVariableIsEmpty(kChildSwitch)) GTEST_SKIP();
  REQUIRE_3D_GL();
  qputenv(kWayVariable, GetParam().name);
  const cwtest::ChildRun child =
      cwtest::RunThisProgram(QStringLiteral("ExitWith3DDialogChild.*"), {}, {QString::fromLatin1(kChildSwitch)});
  qunsetenv(kWayVariable);
  cwtest::ExpectRanThrough(child, "exit-with-3d-dialog-child done");
}

INSTANTIATE_TEST_SUITE_P(Ways, ExitWith3DDialog, ::testing::ValuesIn(kWays),
                         [](const ::testing::TestParamInfo<Way>& info) { return std::string(info.param.name); });

} // namespace

namespace {

// Counts the close events a widget gets.
struct Closes : QObject {
  int count = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Close) ++count;
    return false;
  }
};

// Runs `rounds` rounds of the event loop that runs now, each after the
// events posted in the one before, then `done`.
void AfterRounds(int rounds, std::function<void()> done) {
  if (rounds == 0) {
    done();
    return;
  }
  QTimer::singleShot(0, qApp, [rounds, done = std::move(done)]() mutable { AfterRounds(rounds - 1, std::move(done)); });
}

} // namespace

// Exit with a 3D view and a section not yet saved: the view goes first, and
// its frame waits for its deletion while the section's question stands in a
// loop of its own. Meanwhile the frame is not closed again and again, each
// time setting the main window's title (which the window manager has to
// take up every time); the question answered, the program ends.
TEST(ExitWith3DView, TheViewsFrameIsNotClosedAgainWhileTheQuestionStands) {
  if (!qEnvironmentVariableIsEmpty(kChildSwitch)) GTEST_SKIP();
  REQUIRE_3D_GL();
  Program p;
  p.Main().OpenSectionWindow(QString::fromLatin1(schema::kSampleSection), true);
  TFenceDiagram3DForm* view = p.OpenView();
  ASSERT_NE(view, nullptr);
  for (QWidget* w : p.Main().Children())
    if (auto* editor = qobject_cast<TFenceDiagramForm*>(w)) editor->MarkUnsaved();
  QPointer<QWidget> frame = view->parentWidget();
  ASSERT_NE(frame, nullptr);
  Closes closes;
  frame->installEventFilter(&closes);
  int titles = 0;
  QObject::connect(&p.Main(), &QWidget::windowTitleChanged, [&titles] { ++titles; });

  const plat::MessageAnswerer scripted = plat::SetMessageAnswerer(nullptr);
  int closesMeanwhile = -1, titlesMeanwhile = -1;
  QStringList asked;
  QTimer look;
  look.setInterval(5);
  QObject::connect(&look, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    look.stop();
    asked << box->text();
    const int closesBefore = frame ? closes.count : 0, titlesBefore = titles;
    AfterRounds(100, [&, box, closesBefore, titlesBefore] {
      closesMeanwhile = (frame ? closes.count : 0) - closesBefore;
      titlesMeanwhile = titles - titlesBefore;
      for (QAbstractButton* b : box->buttons())
        if (b->text() == QLatin1String("&No")) b->click();
    });
  });
  const bool ended = cwtest::EventLoopEnds(
      [&] {
        look.start();
        p.Main().Action(QStringLiteral("FileExitItem"))->trigger();
      },
      60000);
  plat::SetMessageAnswerer(scripted);
  EXPECT_TRUE(ended);
  ASSERT_EQ(asked.size(), 1);
  EXPECT_TRUE(asked.first().contains(QLatin1String("Cross Section"))) << asked.first().toStdString();
  EXPECT_EQ(closesMeanwhile, 0) << "the view's frame was closed again and again";
  EXPECT_EQ(titlesMeanwhile, 0) << "the main window's title was set again and again";
  EXPECT_TRUE(p.Views().isEmpty());
  EXPECT_TRUE(p.Main().Children().isEmpty());
}
