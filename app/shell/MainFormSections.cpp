// The main window's commands that open sections and templates in editor
// windows, print the active one, refresh its logs and change a template's
// password.
#include "MainForm.h"

#include "Database.h"
#include "Dialogs.h"
#include "FenceDiagramCommands.h"
#include "MessageNumbers.h"
#include "Messages.h"
#include "OpenXSecForm.h"
#include "Passwords.h"
#include "SelectTemplateForm.h"
#include "StatusBarMsg.h"
#include "templates/ChgPasswordFrm.h"

#include <QAction>
#include <QPrintDialog>
#include <QPrinter>

void TMainForm::OpenCrossSection() {
  if (!DataDB || DataDB->FileName().isEmpty()) return;
  shell::TOpenXSecForm form(*DataDB, this);
  form.DeleteMode = false;
  form.OpenSection = [this](const QString& name) { OpenSectionWindow(name, false); };
  plat::ShowModal(form);
}

void TMainForm::OpenTemplateClick() {
  if (!CordwaneDB || CordwaneDB->FileName().isEmpty()) return;
  shell::TSelectTemplateForm form(*CordwaneDB, this);
  form.ChooserMode = 0;
  form.OpenOnOK = true;
  form.OpenTemplate = [this](const QString& name) { OpenTemplateWindow(name); };
  plat::ShowModal(form);
}

void TMainForm::RefreshLodrinClick() {
  IFenceDiagramCommands* editor = ActiveEditor();
  if (!editor || editor->DocumentKind() != 1) return;
  // The map reads the section's boreholes again; the list lives for the call.
  QStringList numbers = editor->BoreholeNumbers();
  if (LocationMap)
    plat::SendMessage(plat::WindowHandle(LocationMap), WM_LOCMAP_REFRESHBOREHOLES, 0,
                      reinterpret_cast<plat::LPARAM>(&numbers));
  editor->RefreshLodrinInformation();
  UpdateMenusAndToolbars();
}

void TMainForm::ChangeTemplatePasswordClick() {
  IFenceDiagramCommands* editor = ActiveEditor();
  if (!editor || editor->DocumentKind() != 2 || !CordwaneDB) return;
  TChgPasswordFrm form(*CordwaneDB, this);
  form.TemplateName = editor->DocumentName();
  if (plat::ShowModal(form) != plat::mrOk) return;
  QString stored;
  try {
    stored = shell::StoredPasswordForm(form.NewPassword);
  } catch (const std::exception& e) {
    plat::MessageBox(QString::fromUtf8(e.what()), QStringLiteral("Error"), plat::MB_OK | plat::MB_ICONERROR, this);
    return;
  }
  // The template is written as the window holds it; a failed save has been
  // reported and is not shown as saved.
  if (!editor->StoreTemplatePassword(stored)) return;
  tagSTATUSBARMSG msg;
  msg.Panel = 2;
  msg.Text = QStringLiteral("Saved");
  OnStatusBarText(msg);
}

void TMainForm::FilePrintItemClick() {
  IFenceDiagramCommands* editor = ActiveEditor();
  if (!editor) return;
  QAction* sectionPrint = Action(QStringLiteral("PrintBtn"));
  QAction* templatePrint = Action(QStringLiteral("PrintTemplate"));
  if (!(sectionPrint && sectionPrint->isEnabled()) && !(templatePrint && templatePrint->isEnabled())) return;
  QPrinter printer(QPrinter::HighResolution);
  QPrintDialog dialog(&printer, this);
  dialog.setObjectName(QStringLiteral("PrintDialog"));
  if (plat::ShowModal(dialog) != plat::mrOk) return;
  editor->PrintStrata(printer);
}
