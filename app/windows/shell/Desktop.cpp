/*
 * Carries the toolbar layout and the custom colours from one run to the next. LoadDesktop reads
 * the layout as base64 text and hands the colours to the colour dialogs; SaveDesktop goes the
 * other way. Both pass kLayoutVersion to Qt, which refuses a state saved under another version.
 */
#include "Desktop.h"

#include "Prefer.h"
#include "RegIniFile.h"

#include <QAction>
#include <QColorDialog>
#include <QMainWindow>
#include <QToolBar>

namespace {

const QString kToolbar = QStringLiteral("Toolbar");
const QString kState = QStringLiteral("State");
// Layout version handed to QMainWindow; bump when the toolbars change.
constexpr int kLayoutVersion = 1;

// Whether the toolbar's third control (by name, else by position) is shown.
bool thirdControlShown(QToolBar& bar, const char* controlName) {
  const QString name = QString::fromLatin1(controlName);
  for (QAction* a : bar.actions())
    if (a->objectName() == name) return a->isVisible();
  // isHidden looks at the control itself; isVisible would also be false while a window around it
  // is hidden.
  if (QWidget* w = bar.findChild<QWidget*>(name)) return !w->isHidden();
  const QList<QAction*> actions = bar.actions();
  // A bar with fewer than three actions counts as shown, so it is not hidden.
  return actions.size() < 3 || actions.at(2)->isVisible();
}

} // namespace

void LoadDesktop(QMainWindow& window, TPrefer& prefs) {
  {
    plat::TRegIniFile s;
    const QByteArray state =
        QByteArray::fromBase64(s.ReadString(kToolbar, kState, QString()).toLatin1());
    if (!state.isEmpty()) window.restoreState(state, kLayoutVersion);
  }
  LoadCustomColors(prefs);
  PutCustomColors(prefs.CustomColors);
}

void SaveDesktop(QMainWindow& window, TPrefer& prefs) {
  static const struct {
    const char* bar;
    const char* control;
  } kCollapsible[] = {
      {"SecToolbar", "ZoomInBtn"},
      {"TemToolbar", "OpenTemplate"},
      {"PrjToolbar", "OpenProject"},
      {"LibraryBar", "OpenLibBtn"},
  };
  for (const auto& c : kCollapsible) {
    QToolBar* bar = window.findChild<QToolBar*>(QString::fromLatin1(c.bar));
    // Hidden before saveState below, so that the stored layout has the bar hidden.
    if (bar && !thirdControlShown(*bar, c.control)) bar->hide();
  }
  {
    plat::TRegIniFile s;
    s.WriteString(kToolbar, kState, QString::fromLatin1(window.saveState(kLayoutVersion).toBase64()));
  }
  TakeCustomColors(prefs.CustomColors);
  SaveCustomColors(prefs);
}
