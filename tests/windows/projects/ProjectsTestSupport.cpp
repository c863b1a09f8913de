/*
 * Sets up temporary databases and scripted dialog answers so that project opening can run without
 * a user. The World constructor creates the master list and the blank database before pointing the
 * shared state at its own members, and AddProject then copies the blank file and registers the
 * folder. OpenOk looks the row up in that list and passes it with the state to the open routine.
 * Answering feeds queued replies from a Person, which it holds by reference, so the Person must
 * outlive it. The password helpers open their own connection by path and work on a project file
 * apart from World's connections.
 */
#include "ProjectsTestSupport.h"

#include "TestSupport.h"
#include "model/DatabaseSchema.h"
#include "shell/PasswordForm.h"
#include "shell/Passwords.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace prjtest {

World::World() : window(std::make_unique<QWidget>()) {
  dbFolder = cwtest::TempDir("db");
  schema::CreateMasterList(shell::MasterListPath(dbFolder));
  schema::CreateBlankProjectDatabase(shell::BlankDatabasePath(dbFolder));
  projectsDb.SetFileName(shell::MasterListPath(dbFolder));
  prefs.DatabaseDirectory = dbFolder;
  window->setWindowTitle("Cordwane");
  state.CurrentDb = &current;
  state.ProjectsDB = &projectsDb;
  state.DataDB = &dataDb;
  state.LodrinDB = &lodrinDb;
  state.Prefs = &prefs;
  state.Settings = &settings;
  state.Window = window.get();
  // Counts the call even when it refuses, so a test can tell a refused close from one that was
  // never asked for.
  state.CloseProjectWindows = [this] {
    ++windowCloses;
    return !keepWindows;
  };
  state.TellBackup = [this](const QString& id, const QString& dir) { backupCalls << id + "|" + dir; };
}

World::~World() = default;

QString World::AddProject(const QString& id, bool projectDb, bool logDb, const QString& name) {
  const QString folder = QDir(cwtest::TempDir("prj")).filePath(id);
  QDir().mkpath(folder);
  // The folder has to exist by now, because QFile::copy does not create directories; it also
  // refuses to overwrite an existing file.
  if (projectDb) QFile::copy(shell::BlankDatabasePath(dbFolder), schema::ProjectDatabasePath(folder, id));
  if (logDb) schema::CreateLogDatabase(schema::LogDatabasePath(folder, id));
  Register(id, name.isEmpty() ? id + " name" : name, folder);
  return folder;
}

void World::Register(const QString& id, const QString& name, const QString& folder) {
  schema::InsertRow(projectsDb, "Projects", {{"ProjectNumber", id}, {"ProjectName", name}, {"Directory", folder}});
  // Closed again after the insert, as the read helpers also do, so these helpers do not leave the
  // master list open.
  projectsDb.Close();
}

QStringList World::ListedIds() {
  QStringList ids;
  for (const shell::ProjectRow& r : shell::ReadProjectRows(projectsDb)) ids << r.Number;
  projectsDb.Close();
  return ids;
}

shell::ProjectRow World::Row(const QString& id) {
  for (const shell::ProjectRow& r : shell::ReadProjectRows(projectsDb))
    if (r.Number == id) return r;
  // ADD_FAILURE marks the test failed but does not stop it, so the caller goes on with an empty
  // row.
  ADD_FAILURE() << "no row " << id.toStdString();
  return {};
}

void World::OpenOk(const QString& id) {
  // A failed ASSERT returns from this helper only; the calling test carries on.
  ASSERT_EQ(shell::OpenProject(state, Row(id)), shell::OpenResult::Opened) << id.toStdString();
}

void SetPassword(const QString& path, const QString& password) {
  plat::Database db(path);
  shell::StoreProjectPassword(db, password);
}

void SetPlainPassword(const QString& path, const QString& value) {
  plat::Database db(path);
  db.Open();
  if (!db.TableNames().contains("Password", Qt::CaseInsensitive)) db.Execute(shell::kPasswordTableSql);
  // Old rows go first, so StoredPassword, which reads the first row, finds this value.
  db.Execute("DELETE FROM Password");
  db.Execute("INSERT INTO Password (Pass) VALUES (:P)", {{"P", value}});
}

QString StoredPassword(const QString& path) {
  plat::Database db(path);
  plat::Query q(&db, "SELECT Pass FROM Password");
  q.Open();
  return q.AsString(0);
}

Answering::Answering(Person& p)
    : answerers_(
          [&p](const plat::MessageRequest& r) {
            p.messages << r.text;
            p.captions << r.caption;
            // Queued answers win over the defaults and are used up in order. With none left, a
            // Yes/No question gets IDYES and a plain OK box gets IDOK.
            if (!p.answers.isEmpty()) return p.answers.takeFirst();
            const unsigned buttons = r.flags & plat::MB_BUTTONMASK;
            return (buttons == plat::MB_YESNO || buttons == plat::MB_YESNOCANCEL) ? int(plat::IDYES) : int(plat::IDOK);
          },
          [&p](QDialog& form) -> int {
            if (auto* pw = qobject_cast<TPasswordForm*>(&form)) {
              ++p.passwordForms;
              // A refused password leaves the form visible, so the next one is tried in the same
              // form; an accepted one closes it and ends the loop.
              while (pw->isVisible() && !p.passwords.isEmpty()) {
                const QString t = p.passwords.takeFirst();
                if (t == "<cancel>") {
                  pw->Cancel->click();
                  break;
                }
                pw->PasswordEdit->setText(t);
                pw->Login->click();
              }
              // Ends a form that is still open once the passwords have run out.
              if (pw->isVisible()) pw->Cancel->click();
              return plat::mrNone;
            }
            if (p.onForm) return p.onForm(form);
            return plat::mrCancel;
          },
          [&p](const plat::FileDialogRequest& r) {
            p.fileCaptions << r.caption;
            return p.files.isEmpty() ? QString() : p.files.takeFirst();
          }) {}

// Non-blocking, so that Take returns when no events are waiting instead of hanging the test.
FileOpenings::FileOpenings(const QString& file) : fd_(inotify_init1(IN_NONBLOCK)) {
  inotify_add_watch(fd_, QFile::encodeName(file).constData(), IN_OPEN | IN_CLOSE | IN_ACCESS | IN_MODIFY);
}

FileOpenings::~FileOpenings() { close(fd_); }

int FileOpenings::Take() {
  int opens = 0;
  alignas(inotify_event) char buffer[8192];
  // Each read may return several events; an empty queue gives -1, which ends the loop.
  for (ssize_t n; (n = read(fd_, buffer, sizeof buffer)) > 0;)
    for (char* at = buffer; at < buffer + n;) {
      const auto* event = reinterpret_cast<const inotify_event*>(at);
      if (event->mask & IN_OPEN) ++opens;
      // Events vary in length: a fixed header followed by len bytes of name.
      at += sizeof(inotify_event) + event->len;
    }
  return opens;
}

} // namespace prjtest
