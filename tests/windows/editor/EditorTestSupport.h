#pragma once
// A main window on the shipped data set with the sample project open, the
// editor windows installed, and a person at the dialogs: message boxes are
// recorded and answered from a script, modal forms are worked by a
// per-class handler.
#include "Database.h"
#include "Dialogs.h"
#include "Prefer.h"
#include "TestSupport.h"
#include "editor/FenceDiagramForm.h"
#include "editor/FenceDiagramWiring.h"
#include "model/DatabaseSchema.h"
#include "model/SampleProject.h"
#include "shell/MainForm.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QHash>
#include <QStringList>
#include <functional>
#include <memory>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace editortest {

struct Env {
  QString programFolder = cwtest::TempDir("program");
  QString databaseFolder = cwtest::TempDir("database");
  QString bitmapFolder = cwtest::TempDir("bitmaps");
  schema::InstallResult installed;
  QStringList messages;  // "caption|text" of every message box
  QList<int> answers;    // answers to the next message boxes; IDNO when used up
  // Works a modal form by its class name; returns its answer (mrNone: the
  // form's own result). Forms without a handler are cancelled.
  QHash<QString, std::function<int(QDialog&)>> forms;
  QStringList modals;  // class names of the modal forms shown
  std::unique_ptr<plat::ScopedAnswerers> answerers;
  TMainFormSettings main;
  std::unique_ptr<TMainForm> window;

  Env() {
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
    SaveSettings(Prefs(), main);
    InstallEditorWindows();
    TMainFormOptions o;
    o.Params = {QStringLiteral("a"), QStringLiteral("b")};  // no start-up dialog
    o.ProgramFolder = programFolder;
    o.SectionOpenDelayMs = 0;
    window = std::make_unique<TMainForm>(o);
    // A shown main window gives the editor windows a page box to lay out in.
    window->resize(1280, 960);
    window->show();
    QCoreApplication::processEvents();
    window->OpenProjectFromParams(installed.projectId, installed.projectName, installed.projectFolder);
    window->UpdateMenusAndToolbars();
    messages.clear();
    modals.clear();
  }

  ~Env() {
    window.reset();
    TMainForm::SetSectionWindowMaker(nullptr);
    TMainForm::SetTemplateWindowMaker(nullptr);
  }

  TFenceDiagramForm* Active() const {
    return qobject_cast<TFenceDiagramForm*>(window->ActiveChild());
  }

  // Opens a section through the main window's "Open Cross Section".
  TFenceDiagramForm* OpenSection(const QString& name);
  // Opens a template through "Open Template"; `password` is typed when the
  // chooser asks for one.
  TFenceDiagramForm* OpenTemplate(const QString& name, const QString& password = QString());

  QString ProjectDbPath() const { return schema::ProjectDatabasePath(installed.projectFolder, installed.projectId); }
  QString ProgramDbPath() const { return QDir(databaseFolder).filePath(schema::kProgramDatabaseFile); }
};

// The value of one cell of the first row a query returns.
QVariant Scalar(const QString& dbPath, const QString& sql, const QVariantMap& params = {});

} // namespace editortest
