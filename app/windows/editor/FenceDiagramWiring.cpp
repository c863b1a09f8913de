#include "editor/FenceDiagramWiring.h"

#include "Dialogs.h"
#include "MemIniFile.h"
#include "Prefer.h"
#include "editor/FenceDiagramForm.h"
#include "shell/MainForm.h"

#include <QCoreApplication>
#include <QLayout>
#include <QMdiSubWindow>

TFenceDiagramForm* NewEditorWindow(TMainForm& main) {
  CrossSectionProject project;
  project.DataDB = main.DataDB.get();
  project.CordwaneDB = main.CordwaneDB.get();
  project.ProjectNumber = main.CurrentDb.ProjectNumber;
  project.Directory = main.CurrentDb.Directory;
  project.CreateInterSections = Prefs().CreateInterSections;
  project.DescriptionMode = main.CurrentDb.DescMode != 0;
  project.AutoStrata = Prefs().AutoStrata;
  project.UseInterX = Prefs().UseInterX;
  project.AutoStrataMessage = Prefs().AutoStrataMessage;
  auto* form = new TFenceDiagramForm(nullptr, project);
  form->View.Settings = &Prefs();
  form->View.BitmapFolder = Prefs().BitmapDirectory;
  form->FormShow();  // again, now that the settings are known
  form->WireDocumentSeams();
  // The main window gives the window its size for when it is not
  // maximised (resized now, a window maximised over another maximised one
  // would stay at that size inside its maximised frame).
  QMdiSubWindow* sub = main.AddChild(form);
  sub->showMaximized();
  // The page box gets its size before anything is laid out in it.
  if (form->layout()) form->layout()->activate();
  QCoreApplication::sendPostedEvents(form);
  return form;
}

namespace {

void CloseEditor(TFenceDiagramForm* form) {
  if (auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget())) {
    delete sub;
  } else {
    delete form;
  }
}

} // namespace

void InstallEditorWindows() {
  TMainForm::SetSectionWindowMaker([](TMainForm& main, const QString& name, bool copyProjectStrata) {
    TFenceDiagramForm* form = NewEditorWindow(main);
    if (copyProjectStrata) form->Doc().ProjectStrataList = main.StrataList;
    if (!form->OpenFenceDiagram(name)) {
      CloseEditor(form);
      main.UpdateMenusAndToolbars();
      return;
    }
    form->Saved = true;
    main.UpdateMenusAndToolbars();
  });
  TMainForm::SetNewSectionWindowMaker([](TMainForm& main, const QString& name, const QString& templateName,
                                         const std::vector<Point_2D>& path, const std::vector<SBorehole>& boreholes,
                                         const std::array<float, 4>& extent) {
    TFenceDiagramForm* form = NewEditorWindow(main);
    form->Doc().ProjectStrataList = main.StrataList;
    const int answer =
        plat::MessageBox(QStringLiteral("Would you like to automatically adjust the scales for this cross-section?."),
                         QStringLiteral("Adjust Scales"), plat::MB_YESNO | plat::MB_ICONINFORMATION, form);
    form->AdjustScales = answer == plat::IDYES;
    if (!form->BuildCrossSectionFromTemplate(name, templateName, path, boreholes, extent)) {
      // No template: the window goes.
      CloseEditor(form);
      main.UpdateMenusAndToolbars();
      return false;
    }
    // New and not stored: closing the window asks to save it.
    form->MarkUnsaved();
    form->RepaintPage();
    main.UpdateMenusAndToolbars();
    return true;
  });
  TMainForm::SetTemplateWindowMaker([](TMainForm& main, const QString& name) {
    TFenceDiagramForm* form = NewEditorWindow(main);
    if (!form->OpenTemplateForDesign(name)) {
      CloseEditor(form);
      main.UpdateMenusAndToolbars();
      return;
    }
    form->Saved = true;
    main.UpdateMenusAndToolbars();
  });
  TMainForm::SetImportWindowMaker([](TMainForm& main, int kind, const QString& fileName) {
    // A file that is not a cross-section exchange file is refused before
    // anything is made for it.
    plat::TMemIniFile section;
    if (kind == 1 && !TFenceDiagramForm::LoadCrossSectionFile(section, fileName, &main)) {
      main.UpdateMenusAndToolbars();
      return;
    }
    TFenceDiagramForm* form = NewEditorWindow(main);
    form->Doc().ProjectStrataList = main.StrataList;
    const bool read =
        kind == 1 ? form->ImportCrossSectionFile(section, fileName) : form->ImportTemplateFile(fileName);
    // A file that could not be read, or a section without a template,
    // leaves no window behind.
    if (!read) CloseEditor(form);
    main.UpdateMenusAndToolbars();
  });
  TMainForm::SetNewTemplateWindowMaker([](TMainForm& main, int layout, const SPage& page) {
    TFenceDiagramForm* form = NewEditorWindow(main);
    // Unnamed and unsaved when made: its first save asks for a name.
    if (!form->CreateNewTemplate(layout, page)) CloseEditor(form);
    main.UpdateMenusAndToolbars();
  });
}
