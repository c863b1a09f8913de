/*
 * Tells by the kind of a work area window whether it holds unsaved work, and brings such a window
 * to the front.
 */
#include "UnsavedWindows.h"

#include "FenceDiagramCommands.h"
#include "MainForm.h"
#include "libraries/LibraryForm.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace shell {

bool HoldsUnsavedWork(QWidget* child) {
  if (!child) return false;
  if (const auto* editor = dynamic_cast<const IFenceDiagramCommands*>(child)) return !editor->IsSaved();
  if (const TLibraryForm* library = TMainForm::LibraryWindowOf(child)) return !library->Saved;
  return TMainForm::IsMapWindow(child) && TMainForm::MapHoldsUnsavedWork(child);
}

void ShowBeforeAsking(QMdiArea& area, QMdiSubWindow* sub) {
  if (!sub || !HoldsUnsavedWork(sub->widget())) return;
  // The main window is restored first, since a window inside a minimised one would stay out of
  // sight.
  if (QWidget* main = area.window(); main && main->isMinimized()) main->showNormal();
  if (sub->isMinimized()) sub->showNormal();
  area.setActiveSubWindow(sub);
}

} // namespace shell
