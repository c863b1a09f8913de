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
#include <QPoint>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <string>
#include <sys/types.h>

class QWidget;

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
  std::string folder_;  // where the window manager marks that it has started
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

// Input typed or clicked on the display goes where the X server and the
// window manager send it at that moment, whatever the program believes:
// a key to the window with the server's input focus, and first to the window
// manager when it is one of its own keys (Alt+F4 closes the window the
// window manager holds as its active one); a click to the deepest window
// mapped under the pointer. On a busy machine the window manager and the
// server may not have caught up with the program yet, so a test that drives
// the desktop waits for the state it needs as they report it, with the
// helpers below, before the input goes out. Each failure tells what the
// server and the window manager reported.

// What the server and the window manager report about a top-level window
// of the program now, in words (for a failure message).
QString DesktopStateOf(QWidget& window);
// Waits until the window manager has taken the top-level `window` (it is
// viewable on the server and carries the WM_STATE the window manager sets):
// before that, the window manager ignores requests about the window.
::testing::AssertionResult WaitUntilManaged(QWidget& window);
// Brings the top-level `window` in front with the keyboard as a task bar
// asks the window manager for it (_NET_ACTIVE_WINDOW), once the window
// manager has taken it, and waits until the window manager reports it as
// its active window, the server's input focus is in it and the program has
// it as its active window.
::testing::AssertionResult ActivateWindow(QWidget& window);
// Whether the top-level `window` is, now, the window manager's active window
// with the server's input focus in it, and the program's active window:
// keys typed now reach it, and the window manager's keys act on it.
::testing::AssertionResult IsTheActiveWindow(QWidget& window);
// Keys typed on the keyboard (xdotool's names, e.g. "alt+F4") to the
// top-level `window`, which must be the active window (IsTheActiveWindow).
// With `handled` the call returns once the program has handled them
// (DeliverInput); otherwise it returns once the tool is started, for keys
// the program's own event loop must answer.
::testing::AssertionResult TypeKeys(QWidget& window, const QString& keys, bool handled = true);
// Moves the pointer to `global` and waits until the server reports it there
// over `target`: the deepest window mapped under the pointer is the window
// of `target` or of a widget inside it, or, for a widget without a window of
// its own, the window that holds it with `target` at that point.
::testing::AssertionResult MovePointerOver(QWidget& target, const QPoint& global);
// A click of the first button on `target` at `global` (MovePointerOver
// first), handled by the program when the call returns (DeliverInput).
::testing::AssertionResult ClickOn(QWidget& target, const QPoint& global);

} // namespace cwtest

// Skips the current test when Xvfb is not installed; fails it when Xvfb is
// there but the private server or its window manager did not start.
#define CW_NEED_X_SERVER()                                                                    \
  do {                                                                                        \
    if (!::cwtest::XServer::Installed()) GTEST_SKIP() << "Xvfb is not installed";             \
    ASSERT_TRUE(::cwtest::XServer::Running()) << ::cwtest::XServer::Problem().toStdString(); \
  } while (false)
