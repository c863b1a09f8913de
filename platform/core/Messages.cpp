/*
 * Keeps the table of window handles and carries messages to their handlers. Two maps, handle to
 * window and object to handle, change together under one mutex. A sent message runs its handler
 * directly in the caller's thread; a posted one travels as a Qt event to a single dispatcher
 * object in the application's thread, which looks the handler up on arrival. Handlers are called
 * with the mutex released, so they may register, send or post themselves.
 */
#include "Messages.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace plat {
namespace {

struct Window {
  QObject* object = nullptr;
  std::shared_ptr<const MessageHandler> handler;
  QMetaObject::Connection watch;
};

struct Table {
  std::mutex mutex;
  std::unordered_map<HWND, Window> byHandle;
  std::unordered_map<const QObject*, HWND> byObject;
  HWND next = 0x1000;
};

Table& table() {
  static Table* t = new Table; // lives to the very end: windows may die late
  return *t;
}

// Clears both maps under one lock, then disconnects with the mutex free. A second call for the
// same handle finds nothing and returns, so unregistering and destruction may both come here.
void forget(HWND handle) {
  Table& t = table();
  QMetaObject::Connection watch;
  {
    std::lock_guard lock(t.mutex);
    auto it = t.byHandle.find(handle);
    if (it == t.byHandle.end()) return;
    t.byObject.erase(it->second.object);
    watch = it->second.watch;
    t.byHandle.erase(it);
  }
  QObject::disconnect(watch);
}

std::shared_ptr<const MessageHandler> handlerOf(HWND handle) {
  Table& t = table();
  std::lock_guard lock(t.mutex);
  auto it = t.byHandle.find(handle);
  return it == t.byHandle.end() ? nullptr : it->second.handler;
}

int postedEventType() {
  static const int type = QEvent::registerEventType();
  return type;
}

struct PostedMessage : QEvent {
  PostedMessage(HWND h, UINT m, WPARAM w, LPARAM l)
      : QEvent(QEvent::Type(postedEventType())), handle(h), msg(m), wParam(w), lParam(l) {}
  HWND handle;
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
};

// Receives the posted messages on the GUI thread and hands each to its
// window, if that still exists.
class Dispatcher : public QObject {
public:
  bool event(QEvent* e) override {
    if (e->type() != postedEventType()) return QObject::event(e);
    const auto* m = static_cast<PostedMessage*>(e);
    // The handler is looked up now, not when the message was posted, so one registered in between
    // gets the message. Its result is dropped.
    if (auto handler = handlerOf(m->handle)) (*handler)(m->msg, m->wParam, m->lParam);
    return true;
  }
};

std::mutex dispatcherMutex;
// Turns null when the application object deletes the dispatcher, so a post under a later
// application object makes a new one.
QPointer<Dispatcher> dispatcherObject;

Dispatcher* dispatcher() {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return nullptr;
  std::lock_guard lock(dispatcherMutex);
  if (!dispatcherObject) {
    auto* d = new Dispatcher;
    // The order matters: Qt does not move an object that has a parent, nor parent one across
    // threads, and the first post may come from a worker thread.
    d->moveToThread(app->thread());
    d->setParent(app); // goes with the application object
    dispatcherObject = d;
  }
  return dispatcherObject;
}

} // namespace

HWND RegisterWindow(QObject* window, MessageHandler handler) {
  if (!window || !handler) return 0;
  auto shared = std::make_shared<const MessageHandler>(std::move(handler));
  Table& t = table();
  HWND handle = 0;
  {
    std::lock_guard lock(t.mutex);
    auto known = t.byObject.find(window);
    if (known != t.byObject.end()) {
      t.byHandle[known->second].handler = std::move(shared);
      return known->second;
    }
    handle = t.next++;
    t.byObject[window] = handle;
    t.byHandle[handle] = Window{window, std::move(shared), {}};
  }
  auto watch = QObject::connect(window, &QObject::destroyed, [handle] { forget(handle); });
  std::lock_guard lock(t.mutex);
  // The lock was let go while connecting, so the entry is looked up afresh rather than assumed to
  // be there.
  auto it = t.byHandle.find(handle);
  if (it != t.byHandle.end()) it->second.watch = watch;
  return handle;
}

void UnregisterWindow(QObject* window) {
  if (const HWND h = WindowHandle(window)) forget(h);
}

HWND WindowHandle(const QObject* window) {
  if (!window) return 0;
  Table& t = table();
  std::lock_guard lock(t.mutex);
  auto it = t.byObject.find(window);
  return it == t.byObject.end() ? 0 : it->second;
}

QObject* WindowFromHandle(HWND handle) {
  Table& t = table();
  std::lock_guard lock(t.mutex);
  auto it = t.byHandle.find(handle);
  return it == t.byHandle.end() ? nullptr : it->second.object;
}

bool IsWindow(HWND handle) { return WindowFromHandle(handle) != nullptr; }

LRESULT SendMessage(HWND handle, UINT msg, WPARAM wParam, LPARAM lParam) {
  // The handler is held for the call, so a window that unregisters or
  // destroys itself inside its own handler does not pull it away.
  const auto handler = handlerOf(handle);
  return handler ? (*handler)(msg, wParam, lParam) : 0;
}

bool PostMessage(HWND handle, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!IsWindow(handle)) return false;
  Dispatcher* d = dispatcher();
  if (!d) return false;
  // Qt owns the event from here and deletes it after delivery.
  QCoreApplication::postEvent(d, new PostedMessage(handle, msg, wParam, lParam));
  return true;
}

} // namespace plat
