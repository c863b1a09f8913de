/*
 * Turns the state of the main window into enabling rules for its toolbars and menu items. A window
 * pointer becomes a bare class name, the name and the document kind become a ChildKind, and
 * ComputeMenuRules maps that kind to a MenuRules value whose rules EnabledByRule tests against a
 * control's tag. The functions keep no state, so a result depends on the arguments alone.
 */
#include "MenuRules.h"

#include <QMetaObject>
#include <QObject>

namespace shell {

QString ClassNameOf(const QObject* window) {
  if (!window) return {};
  const QString name = QString::fromLatin1(window->metaObject()->className());
  // In "mapwerk::TLocationMapForm" the last "::" is at 7, so mid(9) leaves "TLocationMapForm".
  const qsizetype colons = name.lastIndexOf(QLatin1String("::"));
  return colons < 0 ? name : name.mid(colons + 2);
}

ChildKind ClassifyChild(const QString& className, int documentKind) {
  if (className.isEmpty()) return ChildKind::NoChild;
  if (className == QLatin1String("TFenceDiagramForm")) {
    if (documentKind == 1) return ChildKind::SectionWindow;
    if (documentKind == 2) return ChildKind::TemplateWindow;
    // Takes any document kind other than 1 and 2, not just 0.
    return ChildKind::EmptyEditor;
  }
  if (className == QLatin1String("TLibraryForm")) return ChildKind::LibraryWindow;
  if (className == QLatin1String("TFenceDiagram3DForm")) return ChildKind::View3D;
  if (className == QLatin1String("TLocationMapForm")) return ChildKind::LocationMap;
  return ChildKind::Other;
}

MenuRules ComputeMenuRules(bool projectOpen, ChildKind child) {
  using R = ToolbarRule;
  MenuRules m;
  if (!projectOpen) {
    m.Prj = R::TagBelow2;
    m.Tem = R::TagBelow2;
    m.Lib = R::TagBelow2;
    // Without a project no section can be made or opened, whatever the
    // active child is: the section toolbar keeps only its label.
    m.Sec = R::TagBelow1;
    switch (child) {
    case ChildKind::SectionWindow: m.Sec = R::All; break;
    case ChildKind::TemplateWindow:
      m.Sec = R::None;
      m.Tem = R::All;
      m.ChangeTemplatePassword = true;
      break;
    case ChildKind::EmptyEditor: m.Sec = R::None; break;
    case ChildKind::LibraryWindow: m.Lib = R::All; break;
    default: break;
    }
    // Holds for a 3D view too: View3D takes the default branch above, so its Control rule stays
    // None until a project is open.
    m.Control = R::None;
    m.SetProjectPassword = false;
    m.QuickbarItemVisible = false;
    return m;
  }
  m.Prj = R::All;
  m.Sec = R::TagBelow2;
  m.Tem = R::TagBelow2;
  m.Lib = R::TagBelow2;
  m.Control = R::TagBelow2;
  switch (child) {
  case ChildKind::SectionWindow:
    m.Sec = R::All;
    m.QuickbarItemVisible = true;
    break;
  case ChildKind::TemplateWindow:
    m.Tem = R::All;
    m.ChangeTemplatePassword = true;
    break;
  case ChildKind::LibraryWindow: m.Lib = R::All; break;
  case ChildKind::View3D: m.Control = R::All; break;
  default: break;
  }
  m.SetProjectPassword = true;
  return m;
}

// Tag 0 passes both limits, tag 1 passes TagBelow2 but fails TagBelow1.
bool EnabledByRule(ToolbarRule rule, int tag) {
  switch (rule) {
  case ToolbarRule::All: return true;
  case ToolbarRule::TagBelow2: return tag < 2;
  case ToolbarRule::TagBelow1: return tag < 1;
  case ToolbarRule::None: return false;
  }
  return false;
}

} // namespace shell
