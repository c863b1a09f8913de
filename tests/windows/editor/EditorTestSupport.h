#pragma once
// The editor suites' main window: the shared main-window fixture
// (MainWindowEnv.h) started on the sample project, with helpers that open
// sections and templates through the main window's own commands.
#include "Database.h"
#include "Dialogs.h"
#include "MainWindowEnv.h"
#include "PrintQString.h"
#include "editor/FenceDiagramForm.h"
#include "model/DatabaseSchema.h"

#include <QDir>
#include <QMdiSubWindow>
#include <QStringList>
#include <functional>
#include <ostream>

namespace editortest {

struct Env : cwtest::MainWindowEnv {
  // `beforeStart` may change the installed project database (its path is
  // given) before the main window opens the project. With
  // `importShippedLibraries` the window starts as on a first start: it
  // imports the shipped library files.
  explicit Env(const std::function<void(const QString& projectDb)>& beforeStart = {},
               bool importShippedLibraries = false) {
    if (beforeStart) beforeStart(ProjectDbPath());
    if (importShippedLibraries) userDataFolder = cwtest::TempDir("user");
    StartWindow();
    window->UpdateMenusAndToolbars();
    messages.clear();
    modals.clear();
  }

  TFenceDiagramForm* Active() const {
    return qobject_cast<TFenceDiagramForm*>(window->ActiveChild());
  }

  // Opens a section through the main window's "Open Cross Section".
  TFenceDiagramForm* OpenSection(const QString& name);
  // Opens a template through "Open Template"; `password` is typed when the
  // chooser asks for one.
  TFenceDiagramForm* OpenTemplate(const QString& name, const QString& password = QString());

  // The strata dialog's Add takes the first of the project's strata, as
  // the user picks it in the list and presses OK.
  void TakeFirstProjectStratum();

  QString ProjectDbPath() const { return schema::ProjectDatabasePath(installed.projectFolder, installed.projectId); }
  QString ProgramDbPath() const { return QDir(databaseFolder).filePath(schema::kProgramDatabaseFile); }
};

// Answers the three dialogs of a new section from the map: the name, the
// template "Default" and the check list as the map proposed it, with
// `uncheck` taken off.
void AnswerNewSectionDialogs(Env& env, const QString& name, const QString& uncheck = QString());

// The main window's frame around an editor window.
inline QMdiSubWindow* Frame(TFenceDiagramForm* form) { return qobject_cast<QMdiSubWindow*>(form->parentWidget()); }

// The value of one cell of the first row a query returns.
QVariant Scalar(const QString& dbPath, const QString& sql, const QVariantMap& params = {});

// How Rows writes the cells of a row.
struct RowCells {
  // Reals at 17 significant digits, so that a value shortened in its last
  // digits shows.
  bool exactReals = false;
  // Each cell led by its column's name: "Name=value".
  bool named = false;
};

// All rows a query returns, one "a|b|c" text per row.
QStringList Rows(const QString& dbPath, const QString& sql, const QVariantMap& params = {}, RowCells cells = {});

// A statement run on the database at that path.
void Execute(const QString& dbPath, const char* sql, const QVariantMap& params = {});

// The window's page as the screen shows it (its page picture), written to a
// PDF of the page's size, its pixels mapped onto the sheet.
void WriteScreenPagePdf(TFenceDiagramForm& form, const QString& pdf);

// How an editor window stands when its page is printed or exported: a
// small window of its own, one of the default size, and maximised.
struct WindowCase {
  const char* name;
  std::function<void(QMdiSubWindow&)> arrange;
};
extern const WindowCase kSmallWindow;
extern const WindowCase kDefaultWindow;
extern const WindowCase kMaximisedWindow;

// Arranges the editor window, makes it the active one, and paints its page
// for its new size.
void Arrange(Env& env, TFenceDiagramForm& form, const WindowCase& window);

// Makes `para`, a paragraph of coloured lines (ParagraphLines.h) that is to
// be the section's only one, as low as the window's screen page lets it be
// and still show every line whole, judged from the screen's picture.
bool LowestWholeOnScreen(TFenceDiagramForm& form, SParaText& para);

} // namespace editortest
