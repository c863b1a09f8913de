#pragma once
// Window messages between the program's windows.
//
// A window (any QObject, normally a form) registers a handler and gets a
// handle: a number that stays unique for the whole run (handles are never
// reused) and that other windows, packages and libraries use to talk to it.
// 0 is "no window".
//
//   hwnd = plat::RegisterWindow(this, [this](UINT msg, WPARAM w, LPARAM l) -> LRESULT {
//     switch (msg) { case WM_MAINFORM_STATUSBARTEXT: ...; return 0; }
//     return 0;  // messages a window does not handle are ignored
//   });
//
// SendMessage calls the handler at once and returns its result. A record is
// passed by address, reinterpret_cast<LPARAM>(&record); it lives on the
// sender's side only for the duration of the call, so the receiver copies
// what it keeps.
//
// PostMessage queues the message on the Qt event loop of the GUI thread and
// returns at once; the handler runs once the loop runs again, posted
// messages in the order they were posted. A message whose window is gone
// (destroyed or unregistered) by then is dropped. Never post the address of
// a record that does not outlive the delivery.
//
// A window is unregistered automatically when its QObject is destroyed. The
// QObject only signals that from its own destructor, after a derived class's
// members are gone, so a window whose handler uses its own members calls
// UnregisterWindow(this) first thing in its destructor.
//
// SendMessage, RegisterWindow and UnregisterWindow belong to the GUI thread;
// PostMessage may be called from any thread.
#include <cstdint>
#include <functional>

class QObject;

namespace plat {

using HWND = std::uintptr_t;
using UINT = unsigned;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

using MessageHandler = std::function<LRESULT(UINT msg, WPARAM wParam, LPARAM lParam)>;

// Registers a window with its handler and returns its handle. A window that
// is registered already keeps its handle and gets the new handler. A null
// window or an empty handler registers nothing and gives 0.
HWND RegisterWindow(QObject* window, MessageHandler handler);
// Removes a window; its handle then answers nothing. Harmless when the
// window is not registered.
void UnregisterWindow(QObject* window);

// The handle of a registered window, 0 when it has none.
HWND WindowHandle(const QObject* window);
// The window of a handle, null when the handle is unknown or gone.
QObject* WindowFromHandle(HWND handle);
bool IsWindow(HWND handle);

// Calls the window's handler and returns its result; 0 when the handle is
// unknown.
LRESULT SendMessage(HWND handle, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
// Queues the message for the window; false when the handle is unknown or
// there is no application object to run the queue.
bool PostMessage(HWND handle, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);

} // namespace plat
