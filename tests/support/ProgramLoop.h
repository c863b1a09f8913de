#pragma once
// The program's own event loop run by a test, as the program's main runs
// it: ended by the desktop or by the program itself, or kept going by a
// dialog that stands. A watchdog ends a loop that does not end by itself.
#include "Dialogs.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace cwtest {

// Runs the program's event loop, does `act` once it runs, and tells whether
// the loop ended by itself within the time.
inline bool EventLoopEnds(const std::function<void()>& act, int timeoutMs = 30000) {
  bool stuck = false;
  QTimer::singleShot(0, qApp, act);
  QTimer watchdog;
  watchdog.setSingleShot(true);
  QObject::connect(&watchdog, &QTimer::timeout, qApp, [&stuck] {
    stuck = true;
    QCoreApplication::exit(99);  // ends the loop whatever the windows say
  });
  watchdog.start(timeoutMs);
  QApplication::exec();
  return !stuck;
}

// What the desktop asks of a program at the end of a session: the session
// manager's last word is the application's quit event.
inline void SessionEnds() {
  QEvent quit(QEvent::Quit);
  QCoreApplication::sendEvent(qApp, &quit);
}

// How a run of ActWhileDialogStands went.
struct DialogRun {
  bool stood = false;  // the dialog meant was shown, and `act` ran
  bool ended = false;  // the loop ended by itself within the time
};

// Runs the program's event loop with the forms running their own loops, as
// for a person (the test's answerer of forms set aside meanwhile): `open`
// once the loop runs, and `act` once, as soon as the uppermost modal widget
// is shown and `meant` takes it for the dialog meant.
inline DialogRun ActWhileDialogStands(const std::function<void()>& open, const std::function<bool(QWidget&)>& meant,
                                      const std::function<void()>& act, int timeoutMs = 30000) {
  const plat::ModalAnswerer scripted = plat::SetModalAnswerer(nullptr);
  DialogRun run;
  QTimer look;
  look.setInterval(5);
  QObject::connect(&look, &QTimer::timeout, [&] {
    QWidget* top = QApplication::activeModalWidget();
    if (run.stood || !top || !top->isVisible() || !meant(*top)) return;
    run.stood = true;
    look.stop();
    act();
  });
  look.start();
  run.ended = EventLoopEnds(open, timeoutMs);
  plat::SetModalAnswerer(scripted);
  return run;
}

} // namespace cwtest
