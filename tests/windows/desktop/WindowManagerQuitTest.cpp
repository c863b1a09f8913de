// The program ends when the desktop closes its main window or the user
// types the quit keys, with the sample project open, its map shown and a
// section with unsaved changes: the window manager's close (the title bar's
// button), Alt+F4 and Ctrl+Q typed on the keyboard, and the other ways of
// quitting on the same real X server.
#include "Application.h"
#include "ProgramQuit.h"
#include "XServer.h"
#include "shell/SplashForm.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QMessageBox>
#include <QWindow>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

namespace {

using quit_test::QuitEnv;

QString WindowId(QWidget& w) { return QStringLiteral("0x%1").arg(quint64(w.winId()), 0, 16); }

// Keys typed on the keyboard to the main window, which the window manager
// and the server have as the active window; the program's event loop
// answers them.
void Keys(QuitEnv& env, const char* keys) {
  EXPECT_TRUE(cwtest::TypeKeys(*env.window, QString::fromLatin1(keys), false));
}

using quit_test::Way;

const Way kWays[] = {
    // The title bar's close button: the window manager asks the window to close.
    {"TitleBarClose", [](QuitEnv& e) { cwtest::StartDesktopTool(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-c"), WindowId(*e.window)}); }},
    {"AltF4", [](QuitEnv& e) { Keys(e, "alt+F4"); }},
    {"CtrlQ", [](QuitEnv& e) { Keys(e, "ctrl+q"); }},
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
  ASSERT_TRUE(cwtest::ActivateWindow(*env.window));
  quit_test::ExpectTheProgramEnds(env, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Ways, DesktopQuit, ::testing::ValuesIn(kWays), quit_test::WayName);

} // namespace

namespace {

// Runs the program's event loop with the real message boxes: once the save
// question stands, `answer` gets it (the loop ends by itself when the
// program quits). Once the question has gone, what the X server had for the
// program has come and the events all that brought have been handled, the
// loop is ended from here (code 7): the program went on. The texts of the
// questions shown are recorded.
int RunWithTheRealQuestion(QuitEnv& env, const std::function<void()>& quit,
                           const std::function<void(QMessageBox&)>& answer, QStringList& asked) {
  const plat::MessageAnswerer scripted = plat::SetMessageAnswerer(nullptr);
  QTimer poll;
  poll.setInterval(20);
  bool answered = false;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box && box->isVisible() && !answered) {
      answered = true;
      asked << box->windowTitle() + QLatin1Char('|') + box->text();
      poll.stop();
      answer(*box);
      poll.start();
      return;
    }
    if (answered && !QApplication::activeModalWidget()) {
      poll.stop();
      // A quit the answer set going has been posted by then and ends the
      // loop first (a question still standing or an echo that never comes
      // back end at the watchdog); the 7 is posted behind it.
      cwtest::SyncWithTheServer();
      QTimer::singleShot(0, qApp, [] { QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(7); }); });
    }
  });
  QTimer::singleShot(0, qApp, [&] {
    quit();
    poll.start();
  });
  QTimer watchdog;
  watchdog.setSingleShot(true);
  QObject::connect(&watchdog, &QTimer::timeout, qApp, [] { QCoreApplication::exit(99); });
  watchdog.start(60000);
  const int code = QApplication::exec();
  plat::SetMessageAnswerer(scripted);
  (void)env;
  return code;
}

} // namespace

// The save question that quitting asks, as a real message box on the real
// desktop: Escape typed on the keyboard puts it aside, and the quit is
// cancelled with the work kept; the question offers Yes and No only.
TEST(DesktopQuit, EscapeOnTheSaveQuestionKeepsTheProgramAndTheWork) {
  CW_NEED_X_SERVER();
  const Way ways[] = {kWays[0] /* title bar close */, kWays[2] /* Ctrl+Q */};
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    QuitEnv env;
    ASSERT_NE(env.Editor(), nullptr);
    ASSERT_TRUE(cwtest::ActivateWindow(*env.window));
    QStringList asked;
    QStringList buttons;
    const int code = RunWithTheRealQuestion(
        env, [&env, &way] { way.act(env); },
        [&buttons](QMessageBox& box) {
          for (QAbstractButton* b : box.buttons())
            if (b->isVisible()) buttons << b->text();
          EXPECT_TRUE(cwtest::ActivateWindow(box));
          EXPECT_TRUE(cwtest::TypeKeys(box, QStringLiteral("Escape"), false));
        },
        asked);
    EXPECT_EQ(code, 7) << "the program ended (0) or the question stayed (99)";
    EXPECT_EQ(asked, QStringList{quit_test::kSaveQuestion});
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{QStringLiteral("&No"), QStringLiteral("&Yes")}));
    ASSERT_NE(env.Editor(), nullptr);
    EXPECT_FALSE(env.Editor()->Saved);
    EXPECT_NE(env.Map(), nullptr);
    EXPECT_TRUE(env.window->isVisible());
    // No on the same question still ends the program.
    env.messages.clear();
    env.answers = {plat::IDNO};
    EXPECT_TRUE(quit_test::EventLoopEnds([&env, &way] { way.act(env); }));
    EXPECT_TRUE(env.window->Children().isEmpty());
  }
}

namespace {

// Asks a window to close as a window manager does: the message
// WM_DELETE_WINDOW of the window's protocols. (This window manager offers
// no close for a splash window, others do.)
void CloseAsTheWindowManagerDoes(QWidget& window) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  ASSERT_NE(x11, nullptr);
  xcb_connection_t* connection = x11->connection();
  const auto atom = [connection](const char* name) {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = reply ? reply->atom : XCB_ATOM_NONE;
    std::free(reply);
    return a;
  };
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = xcb_window_t(window.winId());
  message.type = atom("WM_PROTOCOLS");
  message.data.data32[0] = atom("WM_DELETE_WINDOW");
  message.data.data32[1] = XCB_CURRENT_TIME;
  xcb_send_event(connection, 0, message.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
  xcb_flush(connection);
}

} // namespace

// The splash window closed by the window manager while it stands: the
// start ends there.
TEST(DesktopQuit, ClosingTheSplashEndsTheStart) {
  CW_NEED_X_SERVER();
  auto* splash = new TSplashForm(30000);
  // Once the splash stands on the desktop, taken by the window manager.
  QTimer::singleShot(0, qApp, [splash] {
    EXPECT_TRUE(cwtest::WaitUntilManaged(*splash));
    CloseAsTheWindowManagerDoes(*splash);
  });
  const bool goOn = splash->ShowAndWait();
  EXPECT_FALSE(goOn) << "the splash waited for its time";
  EXPECT_TRUE(plat::TApplication::QuitRequested());
  plat::TApplication::CatchTerminateSignal(false);  // forgets the request
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
