// The main window's symbol-library commands: File > Symbol Libraries (New,
// Open, Save, Close, Delete Library) and the library toolbar with its Print
// button.
#include "MainForm.h"

#include "Database.h"
#include "Dialogs.h"
#include "MenuRules.h"
#include "Prefer.h"
#include "StatusBarMsg.h"
#include "StrataLists.h"
#include "libraries/LibraryForm.h"
#include "libraries/LibraryStore.h"
#include "libraries/NewLibraryForm.h"
#include "libraries/SelectLibraryForm.h"

#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrintDialog>
#include <QPrinter>
#include <QToolBar>

namespace {

// Gives the names in LibraryList order for both selection dialogs. The dialogs hand back names
// only, so deleting has to look up the ID again.
QStringList LibraryNames() {
  QStringList names;
  for (const TLibrary& l : LibraryList) names << l.Name;
  return names;
}

} // namespace

// The class name and the tag value 4 must both match before the static cast; every other child,
// and null, gives null. Callers can therefore pass whatever window happens to be active.
TLibraryForm* TMainForm::LibraryWindowOf(QWidget* child) {
  if (!child || shell::ClassNameOf(child) != QLatin1String("TLibraryForm") || child->property("tag").toInt() != 4)
    return nullptr;
  return static_cast<TLibraryForm*>(child);
}

TLibraryForm* TMainForm::ActiveLibrary() const { return LibraryWindowOf(ActiveChild()); }

// Builds a library window that is not yet a child of the main window; the caller completes its
// contents and then passes it to AddChild. The sheet starts with 40 by 40 symbols and a single
// group named after the library, and the name also serves as LibraryKey.
TLibraryForm* TMainForm::MakeLibraryWindow(const QString& name) {
  auto* form = new TLibraryForm(ProjectsDB.get());
  form->setWindowTitle(QStringLiteral("Library: ") + name);
  form->BitmapFolder = Prefs().BitmapDirectory;
  form->PickWidth = Prefs().PickWidth;
  form->BackgroundColor = Prefs().BackgroundColor;
  form->InitLibrarySheet();
  form->Lib.SymbolWidth = 40;
  form->Lib.SymbolHeight = 40;
  form->Lib.Groups.assign(1, libraries::NewGroup(name));
  form->LibraryKey = name;
  return form;
}

void TMainForm::NewLibraryItemClick() {
  TNewLibraryForm dialog(LibraryList, this);
  if (plat::ShowModal(dialog) != plat::mrOk) return;
  const QString id = dialog.IdEdit->text();
  // A blank name falls back to the ID: ID "SAND" with no name gives a library whose ID and name
  // are both "SAND".
  const QString name = dialog.NameEdit->text().isEmpty() ? id : dialog.NameEdit->text();
  TLibraryForm* form = MakeLibraryWindow(name);
  form->Lib.MainTitle = QStringLiteral("New Lithologic Library");
  form->Lib.Libraries.assign(1, TLibrary{id, name, {}});
  QMdiSubWindow* sub = AddChild(form);
  sub->showMaximized();
  UpdateMenusAndToolbars();
  if (QLabel* panel = StatusPanel(3)) panel->setText(QStringLiteral("Sheet 1 of 1"));
  if (QLabel* panel = StatusPanel(2)) panel->setText(QStringLiteral("New"));
  form->SheetLoaded = true;
  // The new library exists only in this window so far, so it starts as unsaved.
  form->Saved = false;
  form->PaintLibrarySheet();
}

void TMainForm::OpenLibraryItemClick() {
  TSelectLibraryForm dialog(QStringLiteral("Open Library"), false, LibraryNames(), this);
  if (plat::ShowModal(dialog) != plat::mrOk) return;
  const QStringList chosen = dialog.Chosen();
  // The dialog can be accepted with nothing selected; then no window is made.
  if (chosen.isEmpty()) return;
  // Only the first chosen name is opened.
  const QString name = chosen.first();
  TLibraryForm* form = MakeLibraryWindow(name);
  form->Lib.MainTitle = QStringLiteral("Lithologic Library");
  form->LoadLibraryDescriptions();
  QMdiSubWindow* sub = AddChild(form);
  sub->showMaximized();
  UpdateMenusAndToolbars();
  if (QLabel* panel = StatusPanel(3)) panel->setText(QStringLiteral("Sheet 1 of 1"));
  form->SheetLoaded = true;
  form->PaintLibrarySheet();
}

void TMainForm::SaveLibraryItemClick() {
  TLibraryForm* form = ActiveLibrary();
  // A failed save leaves the status panel as it was, so "Saved" appears only after SaveLibrary
  // reports success.
  if (!form || !form->SaveLibrary()) return;
  if (QLabel* panel = StatusPanel(2)) panel->setText(QStringLiteral("Saved"));
}

void TMainForm::CloseLibraryClick() {
  if (TLibraryForm* form = ActiveLibrary()) CloseLibraryWindow(form);
}

// Returns false when the window stays open, so a caller can stop what it was doing. The order
// matters: ask first, then set Closing, then close the subwindow that holds the form.
bool TMainForm::CloseLibraryWindow(TLibraryForm* form) {
  if (!form->AskToSave(QStringLiteral("Changes to the library have not been saved. Do you wish to save them now?")))
    return false;  // put aside, or the save failed: the window stays with its work
  // The window's own question is not asked again.
  form->Closing = true;
  // The window goes once the current event has been handled.
  for (QMdiSubWindow* sub : mdi_->subWindowList())
    if (sub->widget() == form) {
      // The form sits inside a subwindow, and it is that frame which has to be closed. At most one
      // frame holds the form, so the search ends here.
      sub->close();
      break;
    }
  // Panels 0 to 3 described the library just closed, so their texts are cleared.
  for (int panel = 0; panel <= 3; ++panel)
    if (QLabel* p = StatusPanel(panel)) p->setText(QString());
  UpdateMenusAndToolbars();
  return true;
}

void TMainForm::DeleteLibraryItemClick() {
  TSelectLibraryForm dialog(QStringLiteral("Delete Libraries"), true, LibraryNames(), this);
  if (plat::ShowModal(dialog) != plat::mrOk) return;
  QStringList failed;
  for (const QString& name : dialog.Chosen()) {
    const QString id = libraries::LibraryIdOfName(LibraryList, name);
    // A name that no longer matches a library has no ID; it is skipped and not reported as a
    // failure.
    if (id.isEmpty()) continue;
    try {
      // Each library gets its own transaction, so an error in one neither undoes those already
      // deleted nor stops the rest. With three chosen and the second failing, the first and third
      // are still committed and only the second is listed in the message.
      plat::Transaction t(*ProjectsDB);
      libraries::ClearLibraryRows(*ProjectsDB, id);
      t.Commit();
    } catch (const std::exception& e) {
      failed << QStringLiteral("%1: %2").arg(name, QString::fromUtf8(e.what()));
    }
  }
  // The lists and the ID check no longer see the deleted libraries.
  LoadLibraryList();
  // The failures are told together in one message, after the loop and the reload.
  if (!failed.isEmpty())
    plat::MessageBox(QStringLiteral("These libraries could not be deleted:\n") + failed.join(QLatin1Char('\n')),
                     QStringLiteral("Error - Delete Library"), plat::MB_ICONERROR, this);
}

void TMainForm::PrintLibBtnClick() {
  TLibraryForm* form = ActiveLibrary();
  if (!form) return;
  // This is the same printer object that Print Setup edits, so its settings carry over between the
  // two dialogs for the whole run.
  QPrinter& printer = Printer();
  QPrintDialog dialog(&printer, this);
  dialog.setObjectName(QStringLiteral("PrintDialog"));
  if (plat::ShowModal(dialog) != plat::mrOk) return;
  form->PrintLibrarySheet(printer);
}

void TMainForm::LibLabelClick() {
  // The state of one button decides for the whole bar, so all tagged buttons end up alike even if
  // they differed before.
  const bool visible = !Action(QStringLiteral("NewLibBtn"))->isVisible();
  // Actions with tag 0, or without a tag, are left alone and keep their visibility.
  for (QAction* a : Toolbar(QStringLiteral("LibraryBar"))->actions())
    if (a->property("tag").toInt() != 0) a->setVisible(visible);
}
