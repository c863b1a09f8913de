#pragma once
// What the stand-in packages and libraries did, kept on the application
// object, which the tests and the loaded stand-ins share.
#include <QCoreApplication>
#include <QStringList>
#include <QVariant>

inline void LogFakeEvent(const QString& event) {
  if (!qApp) return;
  QStringList events = qApp->property("cwShellEvents").toStringList();
  // A deep copy: a literal's text lives in the stand-in, which may be
  // unloaded before the test reads the list.
  events << QString(event.constData(), event.size());
  qApp->setProperty("cwShellEvents", events);
}
inline QStringList FakeEvents() { return qApp->property("cwShellEvents").toStringList(); }
inline void ClearFakeEvents() { qApp->setProperty("cwShellEvents", QStringList()); }

// The borehole record the map stand-in hands out.
struct FakeLog {
  QString Number;
  double Depth = -1.0;
};
