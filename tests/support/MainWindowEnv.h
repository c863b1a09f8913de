#pragma once
// A real main window on the shipped data set with the sample project open
// and the editor windows installed, and a person at the dialogs: message
// boxes are recorded and answered from a script, modal forms are worked by
// a per-class handler. Only for suites that link the windows (cwapp).
#include "Database.h"
#include "Dialogs.h"
#include "Prefer.h"
#include "ScopedAnswerers.h"
#include "TestSupport.h"
#include "editor/FenceDiagramWiring.h"
#include "model/DatabaseSchema.h"
#include "model/SampleProject.h"
#include "shell/MainForm.h"
#include "shell/OpenProjectForm.h"

#include <QCoreApplication>
#include <QDialog>
#include <QHash>
#include <QStringList>
#include <functional>
#include <memory>

namespace cwtest {

struct MainWindowEnv {
  QString programFolder = TempDir("program");
  QString databaseFolder = TempDir("database");
  QString bitmapFolder = TempDir("bitmaps");
  schema::InstallResult installed;
  QStringList messages;  // "caption|text" of every message box
  QHash<QString, unsigned> buttons;  // the button set of each message box, by "caption|text"
  QList<int> answers;    // answers to the next message boxes; IDNO when used up
  // Works a modal form by its class name; returns its answer (mrNone: the
  // form's own result). Forms without a handler are cancelled.
  QHash<QString, std::function<int(QDialog&)>> forms;
  QStringList modals;  // class names of the modal forms shown
  std::unique_ptr<plat::ScopedAnswerers> answerers;
  TMainFormSettings main;
  std::unique_ptr<TMainForm> window;
  // The user's data folder of the started window; when set, the window's
  // first start imports the shipped library files as the program's does.
  QString userDataFolder;

  // Installs the shipped data set, takes over the dialogs, points the
  // preferences at the data set (`prefs` sets what else a suite needs before
  // they are saved) and installs the editor windows. The main window is not
  // started yet.
  explicit MainWindowEnv(const std::function<void(TPrefer&)>& prefs = {}) {
    installed = schema::InstallShippedData(databaseFolder, bitmapFolder);
    answerers = std::make_unique<plat::ScopedAnswerers>(
        [this](const plat::MessageRequest& r) {
          messages << r.caption + QLatin1Char('|') + r.text;
          buttons[messages.last()] = r.flags & plat::MB_BUTTONMASK;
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
    if (prefs) prefs(Prefs());
    SaveSettings(Prefs(), main);
    InstallEditorWindows();
  }

  // Starts the main window without the start-up dialog and opens the
  // sample project in it.
  void StartWindow() {
    TMainFormOptions o;
    o.Params = {QStringLiteral("a"), QStringLiteral("b")};  // no start-up dialog
    o.ProgramFolder = programFolder;
    o.UserDataFolder = userDataFolder;
    o.SectionOpenDelayMs = 0;
    window = std::make_unique<TMainForm>(o);
    // A shown main window gives the editor windows a page box to lay out in.
    window->resize(1280, 960);
    window->show();
    QCoreApplication::processEvents();
    window->OpenProjectFromParams(installed.projectId, installed.projectName, installed.projectFolder);
  }

  // The next Open Project dialog chooses the project `id` and presses OK.
  void ChooseOnOpenProject(const QString& id) {
    forms[QStringLiteral("TOpenProjectForm")] = [id](QDialog& d) {
      auto& form = static_cast<TOpenProjectForm&>(d);
      for (int row = 0; row < int(form.Rows().size()); ++row)
        if (form.Rows()[std::size_t(row)].Number == id) form.SelectRow(row);
      form.OKBtnClick();
      return int(plat::mrNone);
    };
  }

  ~MainWindowEnv() {
    window.reset();
    TMainForm::SetSectionWindowMaker(nullptr);
    TMainForm::SetTemplateWindowMaker(nullptr);
    TMainForm::SetNewSectionWindowMaker(nullptr);
    TMainForm::SetNewTemplateWindowMaker(nullptr);
    TMainForm::SetImportWindowMaker(nullptr);
  }

  MainWindowEnv(const MainWindowEnv&) = delete;
  MainWindowEnv& operator=(const MainWindowEnv&) = delete;
};

} // namespace cwtest
