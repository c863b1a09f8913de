/*
 * Passes messages between objects inside the process: a static map ties each numeric handle to a
 * QObject and its handler. RegisterWindow must come first; SendMessage then calls the handler at
 * once, and PostMessage does so from the event loop. The map has no lock, so keep its use to one
 * thread.
 */
#pragma once
// Temporary private stand-in for the platform's message layer (same calls);
// goes when that layer arrives.
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <map>

namespace plat {
using HWND = std::uintptr_t;
using UINT = unsigned;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using MessageHandler = std::function<LRESULT(UINT, WPARAM, LPARAM)>;
struct StandInWindow {
  QPointer<QObject> window;
  MessageHandler handler;
};
inline std::map<HWND, StandInWindow>& StandInWindows() {
  static std::map<HWND, StandInWindow> w;
  return w;
}
inline HWND WindowHandle(const QObject* window) {
  for (auto& [h, w] : StandInWindows())
    if (w.window == window) return h;
  return 0;
}
inline HWND RegisterWindow(QObject* window, MessageHandler handler) {
  // Handles start at 1 because 0 means no window. Registering an object again keeps its handle and
  // replaces the handler.
  static HWND next = 1;
  if (!window || !handler) return 0;
  if (HWND h = WindowHandle(window)) {
    StandInWindows()[h].handler = std::move(handler);
    return h;
  }
  StandInWindows()[next] = {window, std::move(handler)};
  return next++;
}
inline void UnregisterWindow(QObject* window) {
  if (HWND h = WindowHandle(window)) StandInWindows().erase(h);
}
inline QObject* WindowFromHandle(HWND h) {
  auto it = StandInWindows().find(h);
  return it == StandInWindows().end() ? nullptr : it->second.window.data();
}
inline bool IsWindow(HWND h) { return WindowFromHandle(h) != nullptr; }
inline LRESULT SendMessage(HWND h, UINT msg, WPARAM w = 0, LPARAM l = 0) {
  auto it = StandInWindows().find(h);
  if (it == StandInWindows().end() || !it->second.window) return 0;
  // Copied so that a handler that unregisters its own window does not destroy itself while
  // running.
  MessageHandler handler = it->second.handler;
  return handler(msg, w, l);
}
inline bool PostMessage(HWND h, UINT msg, WPARAM w = 0, LPARAM l = 0) {
  if (!IsWindow(h)) return false;
  // The handle is looked up again on delivery, so a window gone by then is skipped.
  QTimer::singleShot(0, [h, msg, w, l] { SendMessage(h, msg, w, l); });
  return true;
}
} // namespace plat
