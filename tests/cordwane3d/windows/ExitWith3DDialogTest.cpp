// The program asked to end while a dialog of a 3D view stands, running its
// own event loop: the dialog is closed as its close box closes it and the
// program ends cleanly, its views and packages gone, whichever way the end
// came. The view is the dialog's parent and the package holds the code that
// waits for it: a program that destroyed the one or unloaded the other
// beneath the dialog's loop would abort, so each case runs in a child run
// of this test program.
#include "TFenceDiagram3DForm.h"

#include "Application.h"
#include "FenceSceneTestSupport.h"
#include "ProgramTestSupport.h"
#include "TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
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
    {"SessionEnd",
     [](Program&) {
       QEvent quit(QEvent::Quit);
       QCoreApplication::sendEvent(qApp, &quit);
     }},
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
  const plat::ModalAnswerer scripted = plat::SetModalAnswerer(nullptr);
  bool stood = false;
  QTimer look;
  look.setInterval(5);
  QObject::connect(&look, &QTimer::timeout, [&] {
    QWidget* top = QApplication::activeModalWidget();
    if (stood || !top || !top->isVisible() || top->objectName() != QLatin1String("SelectTemplateForm")) return;
    stood = true;
    look.stop();
    way->act(p);
  });
  look.start();
  bool stuck = false;
  QTimer::singleShot(0, qApp, [&p] { p.Press("SelectTemplateBtn"); });
  QTimer watchdog;
  watchdog.setSingleShot(true);
  QObject::connect(&watchdog, &QTimer::timeout, qApp, [&stuck] {
    stuck = true;
    QCoreApplication::exit(99);
  });
  watchdog.start(30000);
  QApplication::exec();
  plat::SetModalAnswerer(scripted);
  EXPECT_TRUE(stood) << "the chooser was not shown";
  EXPECT_FALSE(stuck) << "the program went on; messages: " << p.env.messages.join(" / ").toStdString();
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
  ASSERT_TRUE(child.ended) << "the child run did not end";
  EXPECT_TRUE(child.normalExit) << "the child run was ended by a signal\n"
                                << child.out.right(3000).toStdString() << child.err.right(3000).toStdString();
  EXPECT_EQ(child.exitCode, 0) << child.out.right(3000).toStdString() << child.err.right(3000).toStdString();
  EXPECT_TRUE(child.out.contains(QLatin1String("exit-with-3d-dialog-child done"))) << child.out.right(3000).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Ways, ExitWith3DDialog, ::testing::ValuesIn(kWays),
                         [](const ::testing::TestParamInfo<Way>& info) { return std::string(info.param.name); });

} // namespace
