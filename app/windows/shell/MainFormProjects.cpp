// The main window's project commands: open, close, import, delete, the
// project password, and the strata and library lists.
#include "BackupLibrary.h"
#include "DeleteProjectForm.h"
#include "Dialogs.h"
#include "ImportProjectForm.h"
#include "MainForm.h"
#include "OpenProjectForm.h"
#include "Passwords.h"
#include "Prefer.h"
#include "Projects.h"
#include "StrataLists.h"
#include "StrataRecords.h"
#include "UnsavedWindows.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>

void TMainForm::MakeProjectState() {
  projects_ = std::make_unique<shell::ProjectState>();
  shell::ProjectState& s = *projects_;
  s.CurrentDb = &CurrentDb;
  s.ProjectsDB = ProjectsDB.get();
  s.DataDB = DataDB.get();
  s.LodrinDB = LodrinDB.get();
  s.Prefs = &Prefs();
  s.Settings = settings_.get();
  s.Window = this;
  s.CloseProjectWindows = [this] { return CloseProjectWindows(); };
  s.UnsavedWindows = [this] { return UnsavedWindowTitles(); };
  s.UpdateMenus = [this] { UpdateMenusAndToolbars(); };
  s.TellBackup = [this](const QString& id, const QString& folder) {
    if (BackupObject) {
      BackupObject->SetProjectID(id);
      BackupObject->SetProjDBDir(folder);
    }
  };
}

bool TMainForm::CloseProjectWindows() {
  while (!mdi_->subWindowList().isEmpty()) {
    const qsizetype before = mdi_->subWindowList().size();
    // The windows that may hold unsaved work go first and the location maps
    // last: a window that keeps its work keeps the project open with its map.
    const QList<QMdiSubWindow*> subs = mdi_->subWindowList();
    const auto isMap = [](const QMdiSubWindow* sub) {
      return sub->widget() && shell::ClassNameOf(sub->widget()) == QLatin1String("TLocationMapForm");
    };
    QMdiSubWindow* next = mdi_->currentSubWindow();
    if (!next || isMap(next)) {
      const auto other = std::find_if(subs.begin(), subs.end(), [&](const QMdiSubWindow* sub) { return !isMap(sub); });
      next = other != subs.end() ? *other : subs.constFirst();
    }
    if (next != mdi_->currentSubWindow()) mdi_->setActiveSubWindow(next);
    shell::ShowBeforeAsking(*mdi_, next);
    CloseClick(nullptr);
    if (mdi_->subWindowList().size() < before) continue;
    // An editor window whose work was not saved after all stays open, and
    // so does a map whose changes were kept.
    if (ActiveEditor() || IsMapWindow(ActiveChild())) return false;
    QMdiSubWindow* sub = mdi_->currentSubWindow();
    if (!sub) sub = mdi_->subWindowList().constFirst();
    // A library window asks the library's question once, as its close
    // command does; any other window the general close command does not
    // know is closed as a window, which it may refuse.
    if (TLibraryForm* library = LibraryWindowOf(sub->widget())) {
      if (!CloseLibraryWindow(library)) return false;
    } else if (!sub->close()) {
      return false;
    }
    delete sub;
  }
  return true;
}

void TMainForm::OpenProjectClick() {
  // The open windows stay while the dialog stands: Cancel, or a project
  // that does not open, leaves everything as it was. A project that opens
  // closes the windows of the one before (asking to save) as it switches.
  if (shell::OpenProjectDialog(*projects_) == plat::mrOk) OpenLocationMap();
  UpdateMenusAndToolbars();
}

void TMainForm::CloseProjectClick() { shell::CloseProject(*projects_); }

void TMainForm::ImportProjectClick() { shell::ImportProjectDialog(*projects_); }

void TMainForm::DeleteProjectClick() {
  shell::DeleteProjectDialog(*projects_);
  UpdateMenusAndToolbars();
}

void TMainForm::SetProjectPasswordClick() {
  if (CurrentDb.IsProjectOpen()) shell::SetProjectPasswordClick(*DataDB, this);
}

bool TMainForm::GetDescMode(const QString& projectNumber) { return shell::GetDescMode(*ProjectsDB, projectNumber); }

void TMainForm::SyncStrataWithLodrin() {
  shell::SyncStrataWithLodrin(*DataDB, *LodrinDB, *ProjectsDB, CurrentDb.ProjectNumber);
}

void TMainForm::LoadStrataList() { shell::LoadStrataList(*DataDB, StrataList); }

void TMainForm::ProjectOpened() { shell::ProjectOpened(*projects_); }

void TMainForm::LoadLibraryList() { shell::LoadLibraryList(*ProjectsDB, ::LibraryList); }
