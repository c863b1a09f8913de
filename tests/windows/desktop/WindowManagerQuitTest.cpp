// The program ends when the desktop closes its main window or the user
// types the quit keys, with the sample project open, its map shown and a
// section with unsaved changes: the window manager's close (the title bar's
// button), Alt+F4 and Ctrl+Q typed on the keyboard, and the other ways of
// quitting on the same real X server.
#include "ProgramQuit.h"
#include "XServer.h"

#include <QElapsedTimer>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

using quit_test::QuitEnv;

QString WindowId(QWidget& w) { return QStringLiteral("0x%1").arg(quint64(w.winId()), 0, 16); }

// The main window in front with the keyboard, as the window manager gives it.
// The request is made again while the window is not active yet: on a busy
// machine the window manager can miss a request made while the window is
// still being mapped.
void Activate(QuitEnv& env) {
  const QString id = WindowId(*env.window);
  QElapsedTimer clock;
  clock.start();
  for (int attempt = 0; attempt < 4 && !env.window->isActiveWindow(); ++attempt) {
    ASSERT_EQ(cwtest::RunDesktopTool(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), id}), 0);
    ASSERT_EQ(cwtest::RunDesktopTool(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), id}), 0);
    const qint64 until = clock.elapsed() + 5000;
    while (!env.window->isActiveWindow() && clock.elapsed() < until)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  ASSERT_TRUE(env.window->isActiveWindow());
}

void Keys(const char* keys) { cwtest::StartDesktopTool(QStringLiteral("xdotool"), {QStringLiteral("key"), QString::fromLatin1(keys)}); }

using quit_test::Way;

const Way kWays[] = {
    // The title bar's close button: the window manager asks the window to close.
    {"TitleBarClose", [](QuitEnv& e) { cwtest::StartDesktopTool(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-c"), WindowId(*e.window)}); }},
    {"AltF4", [](QuitEnv&) { Keys("alt+F4"); }},
    {"CtrlQ", [](QuitEnv&) { Keys("ctrl+q"); }},
    {"FileExit", [](QuitEnv& e) { e.window->Action(QStringLiteral("FileExitItem"))->trigger(); }},
    {"ExitButton", [](QuitEnv& e) { e.ClickToolButton("PrjToolbar", "ExitBtn"); }},
    {"ApplicationQuit", [](QuitEnv&) { QCoreApplication::quit(); }},
    {"SessionEnd", [](QuitEnv&) { quit_test::SessionEnds(); }},
};

class DesktopQuit : public ::testing::TestWithParam<Way> {};

TEST_P(DesktopQuit, EndsAfterTheSaveQuestionWithTheMapShown) {
  CW_NEED_X_SERVER();
  QuitEnv env;
  ASSERT_NE(env.Map(), nullptr);
  ASSERT_NE(env.Editor(), nullptr);
  ASSERT_TRUE(env.window->windowHandle());
  Activate(env);
  quit_test::ExpectTheProgramEnds(env, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Ways, DesktopQuit, ::testing::ValuesIn(kWays), quit_test::WayName);

} // namespace
