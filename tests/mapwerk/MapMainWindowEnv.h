#pragma once
// A real main window with the shipped sample project open and its location
// map made from the registered class, as the program does at start-up. The
// dialogs and message boxes are answered by the test.
#include "Dialogs.h"
#include "LocationMapForm.h"
#include "Modules.h"
#include "Prefer.h"
#include "TestSupport.h"
#include "editor/FenceDiagramForm.h"
#include "editor/FenceDiagramWiring.h"
#include "model/SampleProject.h"
#include "shell/MainForm.h"

#include <QCoreApplication>
#include <QDialog>
#include <QHash>
#include <functional>
#include <memory>

namespace mapmain_test {

struct HandOverEnv {
  QString programFolder = cwtest::TempDir("program");
  QString databaseFolder = cwtest::TempDir("database");
  QString bitmapFolder = cwtest::TempDir("bitmaps");
  schema::InstallResult installed;
  QStringList messages;
  QList<int> answers;
  QHash<QString, std::function<int(QDialog&)>> forms;
  QStringList modals;
  std::unique_ptr<plat::ScopedAnswerers> answerers;
  TMainFormSettings main;
  std::unique_ptr<plat::ClassRegistrar<mapwerk::TLocationMapForm>> registrar;
  std::unique_ptr<TMainForm> window;

  HandOverEnv() {
    installed = schema::InstallShippedData(databaseFolder, bitmapFolder);
    answerers = std::make_unique<plat::ScopedAnswerers>(
        [this](const plat::MessageRequest& r) {
          messages << r.caption + QLatin1Char('|') + r.text;
          return answers.isEmpty() ? int(plat::IDNO) : answers.takeFirst();
        },
        [this](QDialog& form) {
          const QString cls = QString::fromLatin1(form.metaObject()->className());
          modals << cls;
          const auto it = forms.find(cls);
          return it == forms.end() ? int(plat::mrCancel) : it.value()(form);
        });
    Prefs() = TPrefer{};
    LoadSettings(Prefs(), &main);
    Prefs().DatabaseDirectory = databaseFolder;
    Prefs().BitmapDirectory = bitmapFolder;
    Prefs().ShowLocationMap = false;
    Prefs().AutoStrata = false;
    Prefs().AutoStrataMessage = false;
    Prefs().CreateInterSections = false;
    SaveSettings(Prefs(), main);
    InstallEditorWindows();
    // The package registers the window class when it loads; here the test
    // program holds the class itself.
    registrar = std::make_unique<plat::ClassRegistrar<mapwerk::TLocationMapForm>>("TLocationMapForm");
    Start();
  }

  // Starts the main window on the sample project and opens its map.
  void Start() {
    TMainFormOptions o;
    o.Params = {QStringLiteral("a"), QStringLiteral("b")};
    o.ProgramFolder = programFolder;
    o.SectionOpenDelayMs = 0;
    window = std::make_unique<TMainForm>(o);
    window->resize(1280, 960);
    window->show();
    QCoreApplication::processEvents();
    window->OpenProjectFromParams(installed.projectId, installed.projectName, installed.projectFolder);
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
    TMainForm::SetSectionWindowMaker(nullptr);
    TMainForm::SetTemplateWindowMaker(nullptr);
    TMainForm::SetNewSectionWindowMaker(nullptr);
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
