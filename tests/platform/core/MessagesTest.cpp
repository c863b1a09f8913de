/*
 * Checks how messages reach QObjects that act as windows. A test registers an object with a
 * handler lambda and gets a handle, then either sends, which runs the handler before the call
 * returns, or posts, which only queues the message until runEventLoop() delivers it. A handle
 * stops working when its object is destroyed or unregistered, and messages still queued for it are
 * dropped. The last test compares message numbers alone and registers nothing.
 */
#include "MessageNumbers.h"
#include "Messages.h"

#include <QCoreApplication>
#include <QObject>
#include <QString>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>
#include <thread>
#include <vector>

using namespace plat;

namespace {

struct StatusRecord {
  int panel = 0;
  QString text;
};

// The defaulted comparison lets a test compare whole vectors, so number, both parameters, order
// and count are checked in one step.
struct Received {
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
  bool operator==(const Received&) const = default;
};

// A window that records what reaches it.
struct RecordingWindow {
  QObject object;
  std::vector<Received> received;
  // Has to stay the last member: members are initialised in declaration order, and the
  // registration takes the address of object and a handler that writes to received through this.
  HWND handle = RegisterWindow(&object, [this](UINT m, WPARAM w, LPARAM l) -> LRESULT {
    received.push_back({m, w, l});
    return 0;
  });
};

// Delivers what is already queued for the calling thread and returns; it never waits for new
// events.
void runEventLoop() { QCoreApplication::sendPostedEvents(); }

} // namespace

TEST(Messages, SendPassesARecordByAddressAndReturnsTheResult) {
  QObject window;
  const HWND h = RegisterWindow(&window, [](UINT m, WPARAM w, LPARAM l) -> LRESULT {
    if (m != WM_MAINFORM_STATUSBARTEXT) return 0;
    auto* rec = reinterpret_cast<StatusRecord*>(l);
    // The text is built before panel is overwritten: a record with panel 2, sent with wParam 3,
    // reads "seen Ready at panel 2" and comes back with panel 3.
    rec->text = QStringLiteral("seen %1 at panel %2").arg(rec->text).arg(rec->panel);
    rec->panel = int(w);
    return 1234;
  });
  ASSERT_NE(h, 0u);
  EXPECT_EQ(WindowHandle(&window), h);
  EXPECT_EQ(WindowFromHandle(h), &window);

  // A record on the stack is enough because the send is finished before the call returns; a posted
  // address would have to stay valid until delivery.
  StatusRecord rec{2, "Ready"};
  EXPECT_EQ(SendMessage(h, WM_MAINFORM_STATUSBARTEXT, 3, reinterpret_cast<LPARAM>(&rec)), 1234);
  EXPECT_EQ(rec.text, "seen Ready at panel 2");
  EXPECT_EQ(rec.panel, 3);
  EXPECT_EQ(SendMessage(h, WM_MAINFORM_CHILDCHANGED), 0) << "an unhandled message gives 0";
}

TEST(Messages, UnknownHandlesAnswerNothing) {
  // Holds only while registration gives no live window the numbers 1 or 0xDEAD0000.
  for (HWND h : {HWND(0), HWND(1), HWND(0xDEAD0000)}) {
    EXPECT_EQ(SendMessage(h, WM_MAINFORM_CHILDCHANGED), 0);
    EXPECT_FALSE(PostMessage(h, WM_MAINFORM_CHILDCHANGED));
    EXPECT_FALSE(IsWindow(h));
    EXPECT_EQ(WindowFromHandle(h), nullptr);
  }
  QObject unregistered;
  // Asking for the handle of an unregistered object gives 0 and does not register it.
  EXPECT_EQ(WindowHandle(&unregistered), 0u);
  EXPECT_EQ(WindowHandle(nullptr), 0u);
  EXPECT_EQ(RegisterWindow(&unregistered, nullptr), 0u) << "no handler, no handle";
  EXPECT_EQ(RegisterWindow(nullptr, [](UINT, WPARAM, LPARAM) -> LRESULT { return 0; }), 0u);
}

TEST(Messages, RegisteringAgainKeepsTheHandleAndTakesTheNewHandler) {
  QObject window;
  const HWND h = RegisterWindow(&window, [](UINT, WPARAM, LPARAM) -> LRESULT { return 1; });
  EXPECT_EQ(RegisterWindow(&window, [](UINT, WPARAM, LPARAM) -> LRESULT { return 2; }), h);
  EXPECT_EQ(SendMessage(h, 0x400), 2);
}

TEST(Messages, PostedMessagesArriveInOrderOnceTheLoopRuns) {
  RecordingWindow a, b;
  ASSERT_TRUE(PostMessage(a.handle, WM_MAINFORM_DEFERREDSTART, 0, 0));
  // This number equals WM_MAINFORM_DEFERREDSTART posted to the other window just before, so
  // delivery has to go by handle, not by number. The -6 shows that the sign of lParam survives the
  // queue.
  ASSERT_TRUE(PostMessage(b.handle, WM_LOCMAP_LOADANDDRAW, 5, -6));
  ASSERT_TRUE(PostMessage(a.handle, WM_MAINFORM_3DVIEWCLOSED, 7, 8));
  ASSERT_TRUE(PostMessage(a.handle, WM_MAINFORM_CHILDCHANGED, 9, 10));
  EXPECT_TRUE(a.received.empty()) << "nothing before the event loop runs";
  EXPECT_TRUE(b.received.empty());

  runEventLoop();
  EXPECT_EQ(a.received, (std::vector<Received>{{WM_MAINFORM_DEFERREDSTART, 0, 0},
                                               {WM_MAINFORM_3DVIEWCLOSED, 7, 8},
                                               {WM_MAINFORM_CHILDCHANGED, 9, 10}}));
  EXPECT_EQ(b.received, (std::vector<Received>{{WM_LOCMAP_LOADANDDRAW, 5, -6}}));
  runEventLoop();
  EXPECT_EQ(a.received.size(), 3u) << "each posted message arrives once";
}

TEST(Messages, AWindowThatIsGoneGetsNothingAndItsHandleIsNotReused) {
  // Shared with the handler so that the count can still be read after the window and its handler
  // are gone.
  auto calls = std::make_shared<int>(0);
  auto* window = new QObject;
  const HWND h = RegisterWindow(window, [calls](UINT, WPARAM, LPARAM) -> LRESULT { return ++*calls; });
  ASSERT_TRUE(PostMessage(h, WM_LOCMAP_LOADANDDRAW));
  ASSERT_TRUE(PostMessage(h, WM_LOCMAP_LOADANDDRAW));
  delete window; // before the loop delivers
  EXPECT_FALSE(IsWindow(h));
  EXPECT_EQ(SendMessage(h, WM_LOCMAP_RELOADPATHS), 0);
  EXPECT_FALSE(PostMessage(h, WM_LOCMAP_RELOADPATHS));
  runEventLoop();
  EXPECT_EQ(*calls, 0);

  QObject next;
  const HWND h2 = RegisterWindow(&next, [](UINT, WPARAM, LPARAM) -> LRESULT { return 1; });
  // With a reused number, someone still holding the old handle would reach the wrong window.
  EXPECT_NE(h2, h);

  // Unregistering by hand does the same as destruction.
  RecordingWindow r;
  // The object stays alive here, so the queued message has to be dropped because of the
  // unregistering; Qt's own removal of events for a destroyed QObject plays no part.
  ASSERT_TRUE(PostMessage(r.handle, WM_LOCMAP_RELOADPATHS));
  UnregisterWindow(&r.object);
  UnregisterWindow(&r.object); // twice is harmless
  runEventLoop();
  EXPECT_TRUE(r.received.empty());
  EXPECT_EQ(WindowHandle(&r.object), 0u);
}

TEST(Messages, AWindowMayDestroyItselfInsideItsHandler) {
  auto* window = new QObject;
  auto seen = std::make_shared<std::vector<UINT>>();
  const HWND h = RegisterWindow(window, [window, seen](UINT m, WPARAM, LPARAM) -> LRESULT {
    seen->push_back(m);
    if (m == WM_LOCMAP_CLOSE) delete window;
    // Runs after the window was deleted and still reads the captured seen, so the handler must be
    // kept alive until it returns, even though its registration has ended.
    return LRESULT(seen->size());
  });
  ASSERT_TRUE(PostMessage(h, WM_LOCMAP_CLOSE));
  // Accepted, since the window still exists when this is posted; it is lost only when the first
  // message deletes the window.
  ASSERT_TRUE(PostMessage(h, WM_LOCMAP_RELOADPATHS));
  runEventLoop();
  EXPECT_EQ(*seen, std::vector<UINT>{WM_LOCMAP_CLOSE}) << "the message after the close is dropped";
  EXPECT_FALSE(IsWindow(h));
}

TEST(Messages, PostingFromAnotherThreadDeliversOnTheGuiThread) {
  QThread* gui = QThread::currentThread();
  QObject window;
  std::vector<WPARAM> order;
  bool onGuiThread = true;
  const HWND h = RegisterWindow(&window, [&](UINT, WPARAM w, LPARAM) -> LRESULT {
    // Combined with the earlier result, so a single delivery on a wrong thread keeps the flag
    // false.
    onGuiThread = onGuiThread && QThread::currentThread() == gui;
    order.push_back(w);
    return 0;
  });
  std::thread worker([h] {
    for (WPARAM i = 0; i < 50; ++i) PostMessage(h, WM_MAINFORM_3DVIEWCLOSED, i);
  });
  // Joining first means that all 50 posts are queued before the checks. The list being empty then
  // proves that posting did not call the handler on the worker thread, and so order needs no lock.
  worker.join();
  EXPECT_TRUE(order.empty());
  runEventLoop();
  ASSERT_EQ(order.size(), 50u);
  for (WPARAM i = 0; i < 50; ++i) EXPECT_EQ(order[i], i);
  EXPECT_TRUE(onGuiThread);
}

TEST(MessageNumbers, OneNumberMeansDifferentThingsToDifferentReceivers) {
  // The pairs the windows rely on being equal.
  static_assert(WM_MAINFORM_DEFERREDSTART == WM_LOCMAP_LOADANDDRAW);
  // Equal numbers are harmless as long as each goes to its own receiver; changing one constant of
  // a pair stops the build here.
  static_assert(WM_MAINFORM_UNDOSNAPSHOT == WM_EDITOR_UNDOSNAPSHOT);
  static_assert(WM_3D_CLOSE == WM_LOCMAP_NEWSECTIONBAR && WM_3D_LIGHTING == 0x0A13);
  static_assert(WM_3D_ZOOMOUT == WM_MAINFORM_NEWXSECTION && WM_3D_ADDCAMERA == WM_MAINFORM_EDITXSECTION);
  // The ten 3D toolbar commands are consecutive.
  const unsigned commands[] = {WM_3D_CLOSE,   WM_3D_RESETVIEW,    WM_3D_SHOWMAP, WM_3D_ZOOMIN,
                               WM_3D_ZOOMOUT, WM_3D_ADDCAMERA,    WM_3D_REMOVECAMERA,
                               WM_3D_PRINT,   WM_3D_SELECTTEMPLATE, WM_3D_LIGHTING};
  // Runs from 0x0A0A for the close command to 0x0A0A + 9 = 0x0A13 for lighting, the value asserted
  // above.
  for (unsigned i = 0; i < 10; ++i) EXPECT_EQ(commands[i], 0x0A0Au + i);
}
