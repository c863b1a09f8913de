#pragma once
// The enabling rules of the main window's toolbars and menus, as a pure
// function of whether a project is open and which child window is active.
// TMainForm::UpdateMenusAndToolbars applies the result to its controls.
#include <QString>

class QObject;

namespace shell {

// The class name of a window without its namespace: the packages declare
// their window classes in namespaces of their own ("mapwerk::TLocationMapForm").
QString ClassNameOf(const QObject* window);

// How the controls of one toolbar are enabled: every control, the controls
// whose tag is below 2, those whose tag is below 1, or none.
enum class ToolbarRule { All, TagBelow2, TagBelow1, None };

// The kinds of active child that the rules tell apart.
enum class ChildKind {
  NoChild,        // no child window at all
  SectionWindow,  // editor window showing a cross-section (document kind 1)
  TemplateWindow, // editor window showing a template (document kind 2)
  EmptyEditor,    // editor window with nothing loaded (document kind 0)
  LibraryWindow,  // symbol-library window
  View3D,         // 3D view
  LocationMap,    // location-map window
  Other,          // any other child
};

// The kind of a child from its class name (compared exactly) and, for an
// editor window, its document kind. An empty class name means no child.
ChildKind ClassifyChild(const QString& className, int documentKind);

struct MenuRules {
  ToolbarRule Prj = ToolbarRule::TagBelow2;
  ToolbarRule Sec = ToolbarRule::TagBelow1;
  ToolbarRule Tem = ToolbarRule::TagBelow2;
  ToolbarRule Lib = ToolbarRule::TagBelow2;
  ToolbarRule Control = ToolbarRule::None;
  bool ChangeTemplatePassword = false; // the Templates menu's "Change Password"
  bool SetProjectPassword = false;     // the Projects menu's "Change Password"
  bool QuickbarItemVisible = false;    // "Show Strata Quickbar" shown
  friend bool operator==(const MenuRules&, const MenuRules&) = default;
};

MenuRules ComputeMenuRules(bool projectOpen, ChildKind child);

// Whether a control with the given tag is enabled under a rule. Tag 6 (the
// log-refresh button) is enabled only when its whole toolbar is.
bool EnabledByRule(ToolbarRule rule, int tag);

} // namespace shell
