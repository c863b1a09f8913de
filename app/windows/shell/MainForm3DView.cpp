// The main window's way into the 3D view: "Display Fence Diagram" and the
// 3D toolbar, whose buttons reach the active 3D view as messages.
#include "MainForm.h"

#include "Cordwane3DInit.h"
#include "Database.h"
#include "Dialogs.h"
#include "MessageNumbers.h"
#include "Messages.h"
#include "Modules.h"
#include "OpenXSec3DForm.h"
#include "Prefer.h"
#include "StrataQuickBar.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>

// Opens 3D views and passes the main window's toolbar commands on to them. A modal form is given a
// record of databases, strata names, preferences and project, and hands a record back through its
// OpenView callback. Open3DView then creates the window from Fence3DClass, adds it as a child, and
// sends it first the location map and then the record. Later commands go only to the active child,
// and only when its class is the 3D form.
void TMainForm::Open3DXSecBtnClick() {
  if (!DataDB || !Fence3DClass) return;
  shell::TOpenXSec3DForm form(*DataDB, this);
  tagCORDWANE3DINIT& init = form.Init;
  init.DataDB = DataDB.get();
  init.CordwaneDB = CordwaneDB.get();
  init.LodrinDB = LodrinDB.get();
  init.ProjectsDB = ProjectsDB.get();
  init.StrataNames = quickbar_ ? quickbar_->StrataNames() : nullptr;
  const TPrefer& prefs = Prefs();
  init.Prefer.BitmapDirectory = prefs.BitmapDirectory;
  init.Prefer.DatabaseDirectory = prefs.DatabaseDirectory;
  init.Prefer.DefaultDirectory = prefs.DefaultDirectory;
  init.Prefer.TemporaryDirectory = prefs.TemporaryDirectory;
  init.Prefer.LodrinProgram = prefs.LodrinProgram;
  init.Prefer.BackgroundColor = prefs.BackgroundColor;
  init.ProjectName = CurrentDb.ProjectName;
  init.ProjectID = CurrentDb.ProjectNumber;
  form.OpenView = [this](const tagCORDWANE3DINIT& record) { Open3DView(record); };
  plat::ShowModal(form);
  UpdateMenusAndToolbars();
}

QWidget* TMainForm::Open3DView(const tagCORDWANE3DINIT& record) {
  if (!Fence3DClass) return nullptr;
  QWidget* view = Fence3DClass->CreateWidget(nullptr);
  if (!view) {
    plat::MessageBox(QStringLiteral("The 3D view could not be created."), QStringLiteral("Error"),
                     plat::MB_OK | plat::MB_ICONERROR, this);
    return nullptr;
  }
  // Handling the messages below may destroy the view; the guarded pointer then returns null
  // instead of a dangling address.
  QPointer<QWidget> alive(view);
  AddChild(view);
  const plat::HWND h = plat::WindowHandle(view);
  // The map travels as a QObject pointer, so the receiver has to take it back as one. It is null
  // when no map is open.
  plat::SendMessage(h, WM_3D_SETMAPWINDOW, 0, reinterpret_cast<plat::LPARAM>(static_cast<QObject*>(LocationMap.data())));
  // Only the record's address is sent, so the record must outlive this call.
  plat::SendMessage(h, WM_3D_INIT, reinterpret_cast<plat::WPARAM>(&record), 0);
  return alive.data();
}

void TMainForm::Send3DCommand(unsigned message) {
  QWidget* child = ActiveChild();
  if (!child || qstrcmp(child->metaObject()->className(), "TFenceDiagram3DForm") != 0) return;
  plat::SendMessage(plat::WindowHandle(child), message, 0, 0);
}

void TMainForm::ShowMapBtnClick() {
  QWidget* child = ActiveChild();
  if (!child || qstrcmp(child->metaObject()->className(), "TFenceDiagram3DForm") != 0) return;
  // The view answers through this pointer; without an answer the four buttons are disabled.
  bool shown = false;
  plat::SendMessage(plat::WindowHandle(child), WM_3D_SHOWMAP, reinterpret_cast<plat::WPARAM>(&shown), 0);
  for (const char* name : {"CreateCameraBtn", "RemoveCameraBtn", "ZoomIn3DBtn", "ZoomOut3DBtn"})
    if (QAction* a = Action(QString::fromLatin1(name))) a->setEnabled(shown);
}
