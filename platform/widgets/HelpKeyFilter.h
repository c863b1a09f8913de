#pragma once
// F1 for the whole application: the help context of the nearest form that
// has one (SetFormHelpContext, Help.h), else the Help button of the dialog
// the key was pressed in. Where one of these answers the key, it goes
// before any shortcut on F1 (the main window's Help Contents), which
// answers it everywhere else.
#include <QObject>

namespace plat {

class HelpKeyFilter : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

// Installs the filter on the application once (the application object does).
void InstallHelpKey();

} // namespace plat
