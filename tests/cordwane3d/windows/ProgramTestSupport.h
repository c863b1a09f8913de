#pragma once
// The program with its 3D package: a real main window on the sample project
// with the built packages beside it, and the 3D views it opens. Only for the
// window suites of the 3D view.
#include "MainWindowEnv.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class TFenceDiagram3DForm;
namespace plat {
class Database;
}

namespace fence3dtest {

// Puts the built packages beside the program of a main-window fixture.
void PutPackages(const QString& programFolder);

// The main window with both packages on the sample project, its location
// map open.
struct Program {
  cwtest::MainWindowEnv env{[](TPrefer& p) { p.ShowLocationMap = true; }};
  Program();
  TMainForm& Main() { return *env.window; }

  // The 3D views among the main window's children.
  QList<QWidget*> Views();
  // The newest view as the package made it (the same class as the suite's).
  TFenceDiagram3DForm* View();

  // "Display Fence Diagram" confirmed with every section checked; the
  // template chooser confirmed when it is asked.
  void OpenIn3D();
  // OpenIn3D, then the new view when it has its scene (a test failure that
  // shows the forms and messages met when not).
  TFenceDiagram3DForm* OpenView();
  // A button or menu item of the main window, by its name.
  void Press(const char* button);
};

// A stored view state of the project in all five state tables (made when
// missing): one camera, one light, a scene row naming `templateName` (empty:
// the view asks for a template), one legend stratum and one header value.
void StoreViewState(plat::Database& db, const QString& projectId, const QString& templateName);
// Every row of the five state tables, as text, table by table.
QStringList StoredViewState(plat::Database& db);

} // namespace fence3dtest
