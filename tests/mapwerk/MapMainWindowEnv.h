#pragma once
// A real main window with the shipped sample project open and its location
// map made from the registered class, as the program does at start-up. The
// dialogs and message boxes are answered by the test.
#include "LocationMapForm.h"
#include "MainWindowEnv.h"
#include "Modules.h"
#include "editor/FenceDiagramForm.h"

#include <QCoreApplication>
#include <memory>

namespace mapmain_test {

struct HandOverEnv : cwtest::MainWindowEnv {
  std::unique_ptr<plat::ClassRegistrar<mapwerk::TLocationMapForm>> registrar;

  HandOverEnv()
      : MainWindowEnv([](TPrefer& p) {
          p.ShowLocationMap = false;
          p.AutoStrata = false;
          p.AutoStrataMessage = false;
          p.CreateInterSections = false;
        }) {
    // The package registers the window class when it loads; here the test
    // program holds the class itself.
    registrar = std::make_unique<plat::ClassRegistrar<mapwerk::TLocationMapForm>>("TLocationMapForm");
    Start();
  }

  // Starts the main window on the sample project and opens its map.
  void Start() {
    StartWindow();
    window->LocationMapClass = plat::FindClass(QStringLiteral("TLocationMapForm"));
    window->OpenLocationMap();
    QCoreApplication::processEvents();
    messages.clear();
    modals.clear();
  }

  // The program ends and is started again on the same project.
  void Restart() {
    window.reset();
    QCoreApplication::processEvents();
    Start();
  }

  ~HandOverEnv() {
    window.reset();
    registrar.reset();
  }

  mapwerk::TLocationMapForm* Map() const { return qobject_cast<mapwerk::TLocationMapForm*>(window->LocationMap.data()); }

  int Editors() const {
    int n = 0;
    for (QWidget* w : window->Children())
      if (qobject_cast<TFenceDiagramForm*>(w)) ++n;
    return n;
  }
};

} // namespace mapmain_test
