// The sizes of the windows in the main window's work area (WindowSizes.h)
// with the main window maximised by the window manager, as the program
// starts, and restored by it afterwards.
#include "TestSupport.h"
#include "WindowSizes.h"
#include "XServer.h"

#include <gtest/gtest.h>

namespace {

QString WindowId(QWidget& w) { return QStringLiteral("0x%1").arg(quint64(w.winId()), 0, 16); }

// Asks the window manager to maximise or restore the main window, once it
// has taken the window, and waits until the window has taken its new state
// and the size that goes with it (the window manager tells the two apart).
void Maximise(sizes_test::HandOverEnv& env, bool on) {
  ASSERT_TRUE(cwtest::WaitUntilManaged(*env.window));
  const QSize before = env.window->size();
  const QString change = on ? QStringLiteral("add,maximized_vert,maximized_horz")
                            : QStringLiteral("remove,maximized_vert,maximized_horz");
  ASSERT_EQ(cwtest::RunDesktopTool(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-r"),
                                                              WindowId(*env.window), QStringLiteral("-b"), change}),
            0);
  cwtest::WaitUntil([&] { return env.window->isMaximized() == on && env.window->size() != before; });
  ASSERT_EQ(env.window->isMaximized(), on);
  ASSERT_NE(env.window->size(), before);
  sizes_test::Settle();
}

} // namespace

TEST(DesktopWindowSizes, ASectionOrTemplateOpenedOverAMaximisedWindowFillsItsWindowAtOnce) {
  CW_NEED_X_SERVER();
  sizes_test::HandOverEnv env;
  Maximise(env, true);
  sizes_test::OpenOverMaximisedWindows(env);
  // Restored by the window manager: the maximised template follows the work
  // area and lays its page out again.
  Maximise(env, false);
  sizes_test::ExpectLaidOutForItsWindow(sizes_test::Newest(env), "after the main window was restored");
}

TEST(DesktopWindowSizes, ClosingAMaximisedWindowLeavesTheOthersAtAUsableSize) {
  CW_NEED_X_SERVER();
  sizes_test::HandOverEnv env;
  Maximise(env, true);
  sizes_test::CloseAMaximisedWindow(env);
}
