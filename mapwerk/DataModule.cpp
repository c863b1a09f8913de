/*
 * Connects the map document to window messages and to the status bar. The constructor registers
 * Dispatch as the handler and hands the handle to the map; the destructor takes the registration
 * back.
 */
#include "DataModule.h"

#include "MapUndo.h"
#include "MessageNumbers.h"

#include <QLabel>
#include <QStatusBar>

namespace mapwerk {

TDataMod::TDataMod(QObject* owner) : QObject(owner) {
  handle_ = plat::RegisterWindow(this, [this](plat::UINT m, plat::WPARAM w, plat::LPARAM l) { return Dispatch(m, w, l); });
  Map.WindowHandle = handle_;
}

TDataMod::~TDataMod() { plat::UnregisterWindow(this); }

plat::LRESULT TDataMod::Dispatch(plat::UINT msg, plat::WPARAM, plat::LPARAM l) {
  switch (msg) {
  case WM_MAPDOC_UNDOSNAPSHOT: SaveUndoSnapshot(); break;
  case WM_MAPDOC_PRESSACTIVE: Map.PressActive = l != 0; break;
  default: break;
  }
  return 0;
}

void TDataMod::SetStatusText(int panel, const QString& text) {
  if (!StatusBar) return;
  // Labels are found by object name, "Panel1" for panel 1, so the window that owns the bar must
  // name them so; a number without a label changes nothing.
  const auto labels = StatusBar->findChildren<QLabel*>(QStringLiteral("Panel%1").arg(panel));
  if (!labels.isEmpty()) labels.first()->setText(text);
}

} // namespace mapwerk
