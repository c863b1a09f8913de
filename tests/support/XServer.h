#pragma once
// A private X server with a small window manager, for the suites where the
// window manager takes part (a close from the title bar or by Alt+F4, a
// maximise or restore): Xvfb on a free display and openbox on it, started
// by the test entry point before the application object exists and ended
// after it is gone. The programs a test drives the desktop with (wmctrl,
// xdotool) run on that display.
//
// Without Xvfb the suite still runs, on the offscreen platform, and its
// tests skip (SkipWithoutXServer). With Xvfb but without the window manager
// or its tools, the tests fail: the machine lacks what the suite needs.
#include <QString>
#include <QStringList>
#include <sys/types.h>

namespace cwtest {

class XServer {
public:
  XServer() = default;
  ~XServer();
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  // Starts Xvfb and the window manager and points DISPLAY at them. False
  // when Xvfb is not installed (nothing started), or when something failed
  // (Problem() tells what).
  bool Start();

  // Set by Start for the whole run.
  static bool Running();
  // Why the suite cannot run on the private server ("" while it runs).
  static QString Problem();
  // Whether Xvfb was found at all (its absence is the only reason to skip).
  static bool Installed();

private:
  pid_t server_ = 0;
  pid_t manager_ = 0;
};

// Runs a desktop tool (wmctrl, xdotool) on the private display and waits
// for it while the program's events go on; its exit code, -1 when it could
// not be started or did not end within the time.
int RunDesktopTool(const QString& program, const QStringList& arguments, int timeoutMs = 60000);
// Starts a desktop tool and returns at once (for a key press or a close
// that the program's own event loop must answer).
bool StartDesktopTool(const QString& program, const QStringList& arguments);
// Makes a round trip to the X server and handles what it sent: the server
// hands out what it has for a program in order, so what it had before (the
// input of a tool that has ended, the window manager's answers so far) has
// reached the program and been handled by then. False without an X server.
bool SyncWithTheServer();
// Clicks or types on the private display with xdotool (`arguments`) and
// waits until the program has the input and has handled it and the events
// it brought. False when the tool failed or the input did not arrive within
// a minute.
bool DeliverInput(const QStringList& arguments);

} // namespace cwtest

// Skips the current test when Xvfb is not installed; fails it when Xvfb is
// there but the private server or its window manager did not start.
#define CW_NEED_X_SERVER()                                                                    \
  do {                                                                                        \
    if (!::cwtest::XServer::Installed()) GTEST_SKIP() << "Xvfb is not installed";             \
    ASSERT_TRUE(::cwtest::XServer::Running()) << ::cwtest::XServer::Problem().toStdString(); \
  } while (false)
