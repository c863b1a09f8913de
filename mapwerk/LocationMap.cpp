/*
 * Sets up the map window around a document, a picture panel and a two-part status bar, and answers
 * messages sent to its handle. Dispatch serves them from the document: it looks up a borehole by
 * number or has the key map drawn on the panel.
 */
#include "LocationMap.h"

#include "MessageNumbers.h"

#include <QLabel>
#include <QStatusBar>

namespace mapwerk {

TLocationMapForm::TLocationMapForm(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("LocationMapForm"));
  setWindowTitle(QStringLiteral("Location Map"));
  // The application is the parent, so the window's own child cleanup does not reach the document;
  // the destructor deletes it.
  Document = new TDataMod(qApp);
  ClickPanel = new TMapImage(this);
  ClickPanel->setObjectName(QStringLiteral("ClickPanel"));
  setCentralWidget(ClickPanel);
  StatusBar = new QStatusBar(this);
  for (int i = 0; i < 2; ++i) {
    auto* l = new QLabel(StatusBar);
    l->setObjectName(QStringLiteral("Panel%1").arg(i));
    // The index doubles as the stretch factor: panel 0 takes the width it needs and panel 1 the
    // rest.
    StatusBar->addWidget(l, i);
  }
  setStatusBar(StatusBar);
  Document->StatusBar = StatusBar;
  handle_ = plat::RegisterWindow(this, [this](plat::UINT m, plat::WPARAM w, plat::LPARAM l) { return Dispatch(m, w, l); });
}

TLocationMapForm::~TLocationMapForm() {
  // Unregistered first, so that no message can reach Dispatch once the document is gone.
  plat::UnregisterWindow(this);
  delete Document;
}

plat::LRESULT TLocationMapForm::Dispatch(plat::UINT msg, plat::WPARAM w, plat::LPARAM l) {
  switch (msg) {
  case WM_LOCMAP_FINDBOREHOLE:
    // The sender passes addresses: w is the SLog to fill and l the QString with the number. With
    // no match the record stays as it was, so the sender has to be able to tell.
    if (w && l) {
      const QString n = reinterpret_cast<const QString*>(l)->trimmed();
      for (const SLog& b : Document->Boreholes())
        if (b.BoreholeNumber.trimmed() == n) {
          *reinterpret_cast<SLog*>(w) = b;
          break;
        }
    }
    break;
  case WM_LOCMAP_DRAWKEYMAP: Document->DrawAsKeyMap(*ClickPanel, l); break;
  default: break;
  }
  return 0;
}

} // namespace mapwerk
