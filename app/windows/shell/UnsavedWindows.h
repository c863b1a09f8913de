#pragma once
// The child windows of the main window that ask about their unsaved work
// before they close: a section or template, a symbol library, a map.
class QMdiArea;
class QMdiSubWindow;
class QWidget;

namespace shell {

// Whether the child window holds work not yet saved, about which closing it
// asks.
bool HoldsUnsavedWork(QWidget* child);

// Before a child window is asked to close: one that asks about its unsaved
// work comes to the front of the work area first (restored when it or the
// main window was minimised), since its question names only the kind of
// window it is about.
void ShowBeforeAsking(QMdiArea& area, QMdiSubWindow* sub);

} // namespace shell
