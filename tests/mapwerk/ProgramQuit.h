#pragma once
// Quitting the program as a user or the desktop does, with the sample
// project open, its location map shown and a section window with unsaved
// changes: the program's own event loop runs (as in the program's main), the
// quit comes in one of the ways below, and the loop must end after the save
// question. A watchdog ends a loop that does not.
#include "MapMainWindowEnv.h"
#include "ProgramLoop.h"
#include "editor/FenceDiagramForm.h"
#include "model/SampleProject.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace quit_test {

// Answered No: the section's changes are given up, the program ends.
inline const QString kSaveQuestion =
    QStringLiteral("Warning|Changes to the Cross Section have not been saved. Do you wish to save them now?");

// The sample project with its map maximised in front and a section with
// unsaved changes behind it, as a user leaves the program at the end of
// the day.
struct QuitEnv : mapmain_test::HandOverEnv {
  QuitEnv() {
    window->OpenSectionWindow(QString::fromLatin1(schema::kSampleSection), true);
    if (TFenceDiagramForm* editor = Editor()) editor->MarkUnsaved();
    MapInFront();
    messages.clear();
    answers.clear();
  }

  TFenceDiagramForm* Editor() const {
    for (QWidget* w : window->Children())
      if (auto* editor = qobject_cast<TFenceDiagramForm*>(w)) return editor;
    return nullptr;
  }

  // The toolbar button of a command, clicked as a user clicks it.
  void ClickToolButton(const char* toolbar, const char* action) {
    QToolBar* bar = window->Toolbar(QString::fromLatin1(toolbar));
    auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(window->Action(QString::fromLatin1(action))));
    if (button) button->click();
  }
};

using cwtest::EventLoopEnds;
using cwtest::SessionEnds;

// A way of quitting, named in the test's name.
struct Way {
  const char* name;
  std::function<void(QuitEnv&)> act;
  friend void PrintTo(const Way& way, std::ostream* out) { *out << way.name; }
};
inline std::string WayName(const ::testing::TestParamInfo<Way>& info) { return info.param.name; }

// Quits the way given with the program's event loop running: the section's
// save question is asked (and answered No), and the loop ends with every
// window gone, the map with them.
inline void ExpectTheProgramEnds(QuitEnv& env, const Way& way) {
  env.messages.clear();
  env.answers = {plat::IDNO};
  EXPECT_TRUE(EventLoopEnds([&env, &way] { way.act(env); }))
      << "the program went on running; messages: " << env.messages.join(" / ").toStdString();
  EXPECT_EQ(env.messages, QStringList{kSaveQuestion});
  EXPECT_TRUE(env.window->Children().isEmpty());
  QCoreApplication::processEvents();
  EXPECT_EQ(env.window->LocationMap.data(), nullptr);
  EXPECT_FALSE(env.window->isVisible());
}

} // namespace quit_test
