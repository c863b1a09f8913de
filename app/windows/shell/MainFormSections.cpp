// The main window's commands that open sections and templates in editor
// windows, print the active one, refresh its logs and change a template's
// password.
#include "MainForm.h"

#include "CrossSecName.h"
#include "Database.h"
#include "Dialogs.h"
#include "FenceDiagramCommands.h"
#include "MapRecords.h"
#include "MessageNumbers.h"
#include "Messages.h"
#include "NewTemplateForm.h"
#include "OpenXSecForm.h"
#include "Passwords.h"
#include "SelectBoreholesForm.h"
#include "SelectTemplateForm.h"
#include "StatusBarMsg.h"
#include "templates/ChgPasswordFrm.h"

#include <QAction>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>

namespace {

TMainForm::NewSectionWindowMaker& newSectionWindowMaker() {
  static TMainForm::NewSectionWindowMaker maker;
  return maker;
}

TMainForm::NewTemplateWindowMaker& newTemplateWindowMaker() {
  static TMainForm::NewTemplateWindowMaker maker;
  return maker;
}

} // namespace

void TMainForm::SetNewSectionWindowMaker(NewSectionWindowMaker maker) { newSectionWindowMaker() = std::move(maker); }

void TMainForm::SetNewTemplateWindowMaker(NewTemplateWindowMaker maker) {
  newTemplateWindowMaker() = std::move(maker);
}

void TMainForm::NewCrossSection() {
  // The map takes the path: it shows its new-section toolbar.
  if (LocationMapClass && LocationMap) {
    plat::SendMessage(plat::WindowHandle(LocationMap), WM_LOCMAP_NEWSECTIONBAR, 0, LOCMAP_NEWSECTIONBAR_NEWSECTION);
    for (QMdiSubWindow* sub : mdiArea()->subWindowList())
      if (sub->widget() == LocationMap.data()) mdiArea()->setActiveSubWindow(sub);
    LocationMap->setFocus();
  }
  UpdateMenusAndToolbars();
}

void TMainForm::OnNewCrossSection(const tagNEWXSECTION& record) {
  if (!CurrentDb.IsProjectOpen() || !DataDB || !CordwaneDB) {
    UpdateMenusAndToolbars();
    return;
  }
  // Boreholes stand along the path: a path without two distinct points
  // would leave every one of them out and make an empty section.
  const bool hasLength = std::any_of(record.Path.begin(), record.Path.end(), [&record](const Point_2D& p) {
    return p.x != record.Path.front().x || p.y != record.Path.front().y;
  });
  if (!hasLength) {
    plat::MessageBox(QStringLiteral("A cross section needs a path of at least two different points. Draw the path "
                                    "again on the map with two points or more."),
                     QStringLiteral("Error - New Cross Section"), plat::MB_OK | plat::MB_ICONERROR, this);
    UpdateMenusAndToolbars();
    return;
  }
  try {
    LoadStrataList();
  } catch (const std::exception& e) {
    plat::MessageBox(QString::fromUtf8(e.what()), QStringLiteral("Error"), plat::MB_OK | plat::MB_ICONERROR, this);
  }
  // The map's record lives for this call only: copy it before any dialog.
  const std::vector<Point_2D> path = record.Path;
  std::vector<SBorehole> boreholes = record.Boreholes;
  const std::array<float, 4> extent{float(record.MinHor), float(record.MaxHor), float(record.MinVert),
                                    float(record.MaxVert)};

  TCrossSecName nameForm(*DataDB, this);
  if (plat::ShowModal(nameForm) != plat::mrOk) {
    UpdateMenusAndToolbars();
    return;
  }
  shell::TSelectTemplateForm chooser(*CordwaneDB, this);
  chooser.ChooserMode = 0;
  chooser.OpenOnOK = false;
  if (plat::ShowModal(chooser) != plat::mrOk) {
    UpdateMenusAndToolbars();
    return;
  }
  const QString name = nameForm.NameEdit->text();
  const QString templateName = chooser.ChosenTemplate();
  shell::TSelectBoreholesForm checkList(this);
  checkList.BoreholeList = boreholes;
  if (plat::ShowModal(checkList) != plat::mrOk) {
    UpdateMenusAndToolbars();
    return;
  }
  boreholes = checkList.BoreholeList;
  if (newSectionWindowMaker()) newSectionWindowMaker()(*this, name, templateName, path, boreholes, extent);
  UpdateMenusAndToolbars();
}

void TMainForm::OpenCrossSection() {
  if (!DataDB || DataDB->FileName().isEmpty()) return;
  shell::TOpenXSecForm form(*DataDB, this);
  form.DeleteMode = false;
  form.OpenSection = [this](const QString& name) { OpenSectionWindow(name, false); };
  plat::ShowModal(form);
}

void TMainForm::DeleteCrossSection() {
  if (!DataDB || DataDB->FileName().isEmpty()) return;
  {
    shell::TOpenXSecForm form(*DataDB, this);
    form.DeleteMode = true;
    plat::ShowModal(form);
  }
  // The map draws the paths of the sections that are left, whatever was
  // done in the chooser.
  if (LocationMap) plat::SendMessage(plat::WindowHandle(LocationMap), WM_LOCMAP_RELOADPATHS, 0, 0);
}

void TMainForm::DeleteTemplateMenuItemClick() {
  if (!CordwaneDB || CordwaneDB->FileName().isEmpty()) return;
  shell::TSelectTemplateForm form(*CordwaneDB, this);
  form.ChooserMode = 1;
  form.OpenOnOK = false;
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

void TMainForm::NewTemplateClick() {
  if (!CordwaneDB || CordwaneDB->FileName().isEmpty()) return;
  shell::TNewTemplateForm form(this);
  form.StartTemplate = [this](int layout, const SPage& page) {
    if (newTemplateWindowMaker()) newTemplateWindowMaker()(*this, layout, page);
  };
  plat::ShowModal(form);
  UpdateMenusAndToolbars();
}

void TMainForm::RefreshLodrinClick() {
  IFenceDiagramCommands* editor = ActiveEditor();
  if (!editor || editor->DocumentKind() != 1) return;
  // The logs are read first: without a log database that opens there is
  // nothing to refresh from, and the section with its unsaved work, the
  // undo list and the map stay as they are. Said once, asked nothing.
  if (const QString problem = editor->LogDatabaseProblem(); !problem.isEmpty()) {
    plat::MessageBox(problem + QStringLiteral("\n\nThe Lodrin information was not refreshed; the cross section is "
                                              "left as it is."),
                     QStringLiteral("Error - Refresh Lodrin Information"), plat::MB_OK | plat::MB_ICONERROR, this);
    return;
  }
  // Reading the section again gives up what has not been saved: only when
  // the user agrees.
  if (!editor->IsSaved() &&
      plat::MessageBox(QStringLiteral("Changes to the Cross Section have not been saved. Refreshing the Lodrin "
                                      "information reads the Cross Section again and discards them. Do you wish to "
                                      "continue?"),
                       QStringLiteral("Warning"), plat::MB_YESNO | plat::MB_ICONWARNING, this) != plat::IDYES)
    return;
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
  // The password is kept with the template's stored rows: a new template
  // has none until it is saved under a name.
  if (editor->DocumentName().isEmpty()) {
    plat::MessageBox(QStringLiteral("Save the new template under a name before you give it a password."),
                     QStringLiteral("Error - Template Not Saved"), plat::MB_OK | plat::MB_ICONERROR, this);
    return;
  }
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
  // A symbol-library window prints its sheet.
  if (QAction* libraryPrint = Action(QStringLiteral("PrintLibBtn")); libraryPrint && libraryPrint->isEnabled()) {
    PrintLibBtnClick();
    return;
  }
  IFenceDiagramCommands* editor = ActiveEditor();
  if (!editor) return;
  QAction* sectionPrint = Action(QStringLiteral("PrintBtn"));
  QAction* templatePrint = Action(QStringLiteral("PrintTemplate"));
  if (!(sectionPrint && sectionPrint->isEnabled()) && !(templatePrint && templatePrint->isEnabled())) return;
  QPrinter& printer = Printer();
  QPrintDialog dialog(&printer, this);
  dialog.setObjectName(QStringLiteral("PrintDialog"));
  if (plat::ShowModal(dialog) != plat::mrOk) return;
  editor->PrintStrata(printer);
}
