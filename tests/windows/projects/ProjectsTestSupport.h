#pragma once
// Shared pieces of the project tests: a database folder with the shipped
// databases, project folders made from the blank database, the main
// window's state, and a person at the dialogs.
#include "CurrentDb.h"
#include "Database.h"
#include "Dialogs.h"
#include "Prefer.h"
#include "PrintQString.h"
#include "ScopedAnswerers.h"
#include "shell/Projects.h"

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <ostream>

namespace prjtest {

// A database folder with the master list and the blank project database,
// and the main window's state over it.
struct World {
  World();
  ~World();

  QString dbFolder;
  TCurrentDb current;
  plat::Database projectsDb;
  plat::Database dataDb;
  plat::Database lodrinDb;
  TPrefer prefs;
  TMainFormSettings settings;
  std::unique_ptr<QWidget> window;
  shell::ProjectState state;
  int windowCloses = 0;       // calls of CloseProjectWindows
  bool keepWindows = false;   // CloseProjectWindows answers false
  QStringList backupCalls;    // "id|folder"

  // A project folder <base>/<id> (made) with the project database (from the
  // blank one) and/or the log database; registered in the master list.
  QString AddProject(const QString& id, bool projectDb = true, bool logDb = true, const QString& name = QString());
  void Register(const QString& id, const QString& name, const QString& folder);
  QStringList ListedIds();
  // Opens a project through the open routine; asserts it opened.
  void OpenOk(const QString& id);
  shell::ProjectRow Row(const QString& id);
};

// Writes a password in the hashed form into a project database file.
void SetPassword(const QString& projectDbPath, const QString& password);
// Writes a plain (older) password value.
void SetPlainPassword(const QString& projectDbPath, const QString& value);
QString StoredPassword(const QString& projectDbPath);

// A person at the dialogs: messages are recorded and answered with
// `answers` in turn (IDOK/IDYES when the list is used up); the password
// question is answered with `passwords` in turn ("<cancel>" cancels);
// other forms go to `onForm` (return mrNone to take the form's own result);
// file questions get `files` in turn.
struct Person {
  QStringList messages;
  QStringList captions;
  QList<int> answers;
  QStringList passwords;
  int passwordForms = 0;
  QStringList files;
  QStringList fileCaptions;
  std::function<int(QDialog&)> onForm;
};

class Answering {
public:
  explicit Answering(Person& person);

private:
  plat::ScopedAnswerers answerers_;
};

// Counts the times a file is opened, as the kernel reports them. Closes and
// reads are watched too, so that two openings in a row are not reported as one.
class FileOpenings {
public:
  explicit FileOpenings(const QString& file);
  ~FileOpenings();
  FileOpenings(const FileOpenings&) = delete;
  FileOpenings& operator=(const FileOpenings&) = delete;
  // The openings since the last call.
  int Take();

private:
  int fd_;
};

} // namespace prjtest
