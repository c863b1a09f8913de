// The strata quickbar worked with the pointer and the keyboard on a real X
// server, with the sample project's location map and a section open: the
// section being edited stays the window in front.
#include "MapMainWindowEnv.h"
#include "TestSupport.h"
#include "XServer.h"
#include "editor/FenceDiagramForm.h"
#include "model/SampleProject.h"
#include "shell/StrataQuickBar.h"

#include <QApplication>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

namespace {

// What the window system has sent so far is delivered.
void Sync() { QGuiApplication::sync(); }

using cwtest::WaitUntil;

// A click on a widget or keys typed to the main window on the display,
// handled by the program when these return: the click once the server has
// the widget under the pointer, the keys once the window manager and the
// server have the main window as the active window.
void Click(QWidget& target, const QPoint& global) { ASSERT_TRUE(cwtest::ClickOn(target, global)); }

void Keys(QWidget& window, const char* keys) { ASSERT_TRUE(cwtest::TypeKeys(window, QString::fromLatin1(keys))); }

QMdiSubWindow* FrameOf(QWidget* child) { return qobject_cast<QMdiSubWindow*>(child ? child->parentWidget() : nullptr); }

// The section is the active window, in front of every other one of the work
// area, and the quickbar is there.
void ExpectSectionInFront(mapmain_test::HandOverEnv& env, QWidget* section, const std::string& after) {
  SCOPED_TRACE(after);
  Sync();
  EXPECT_EQ(env.window->ActiveChild(), section);
  EXPECT_EQ(env.window->mdiArea()->subWindowList(QMdiArea::StackingOrder).last()->widget(), section);
  EXPECT_FALSE(env.Map()->isAncestorOf(QApplication::focusWidget()));
  EXPECT_TRUE(env.window->findChild<shell::TStrataQuickBar*>()->isVisible());
}

// The quickbar's list opened with a click and its first stratum taken with
// the keys.
void ChooseFirstStratum(shell::TStrataQuickBar* bar) {
  QComboBox* names = bar->StrataNames();
  ASSERT_GT(names->count(), 1);
  Click(*names, names->mapToGlobal(names->rect().center()));
  ASSERT_TRUE(WaitUntil([&] { return QApplication::activePopupWidget() != nullptr; }));
  Keys(*bar->window(), "Down");
  Keys(*bar->window(), "Return");
  ASSERT_TRUE(WaitUntil([&] { return names->currentIndex() == 1 && bar->PageShown(bar->TopSheet()); }));
}

// A click on the tab of a page of the quickbar.
void ClickTab(shell::TStrataQuickBar* bar, QWidget* page) {
  QTabWidget* pages = bar->StrataPageControl();
  ASSERT_TRUE(bar->PageShown(page));
  QTabBar* tabs = pages->tabBar();
  Click(*tabs, tabs->mapToGlobal(tabs->tabRect(pages->indexOf(page)).center()));
  ASSERT_TRUE(WaitUntil([&] { return pages->currentWidget() == page; }));
}

} // namespace

// A stratum chosen in the quickbar's list, then its Top page clicked: the
// list that had the keyboard is hidden with the Edit page, and the section
// stays the active window in front of the map.
TEST(DesktopQuickbar, ChoosingAStratumAndItsTopPageKeepsTheSectionInFront) {
  CW_NEED_X_SERVER();
  mapmain_test::HandOverEnv env;
  ASSERT_NE(env.Map(), nullptr);
  env.window->OpenSectionWindow(QString::fromLatin1(schema::kSampleSection), true);
  cwtest::WaitUntil([&env] { return qobject_cast<TFenceDiagramForm*>(env.window->ActiveChild()) != nullptr; });
  QWidget* section = env.window->ActiveChild();
  ASSERT_NE(qobject_cast<TFenceDiagramForm*>(section), nullptr);
  ASSERT_TRUE(cwtest::ActivateWindow(*env.window));
  auto* bar = env.window->findChild<shell::TStrataQuickBar*>();
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(bar->isVisible());

  ChooseFirstStratum(bar);
  ASSERT_EQ(env.window->ActiveChild(), section);
  ClickTab(bar, bar->TopSheet());
  ExpectSectionInFront(env, section, "the Top page");
}

// With the map maximised behind the section, every command of the quickbar
// clicked as the user clicks it (a page's tab, then its button) leaves the
// section the window in front, with the quickbar going on with its edit.
TEST(DesktopQuickbar, EveryQuickbarCommandKeepsTheSectionInFrontOfTheMaximisedMap) {
  CW_NEED_X_SERVER();
  mapmain_test::HandOverEnv env;
  ASSERT_NE(env.Map(), nullptr);
  QMdiSubWindow* mapFrame = FrameOf(env.Map());
  ASSERT_NE(mapFrame, nullptr);
  mapFrame->showMaximized();
  ASSERT_TRUE(WaitUntil([&] { return mapFrame->isMaximized(); }));
  env.window->OpenSectionWindow(QString::fromLatin1(schema::kSampleSectionB), true);
  auto* form = qobject_cast<TFenceDiagramForm*>(env.window->ActiveChild());
  ASSERT_NE(form, nullptr);
  QWidget* section = form;
  ASSERT_TRUE(WaitUntil([&] { return FrameOf(section)->isMaximized(); }));
  ASSERT_TRUE(cwtest::ActivateWindow(*env.window));
  auto* bar = env.window->findChild<shell::TStrataQuickBar*>();
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(bar->isVisible());
  // The first stratum has a top and a bottom line of its own.
  ASSERT_FALSE(form->Doc().Strata.at(0).Segments.at(0).Top.Points.empty());
  ASSERT_FALSE(form->Doc().Strata.at(0).Segments.at(0).Bottom.Points.empty());
  ChooseFirstStratum(bar);
  ExpectSectionInFront(env, section, "a stratum chosen");

  const auto click = [&](const char* name, const std::function<bool()>& done, const std::string& what) {
    QToolButton* b = bar->Button(QString::fromLatin1(name));
    ASSERT_NE(b, nullptr) << name;
    ASSERT_TRUE(b->isEnabled() && b->isVisible()) << name;
    Click(*b, b->mapToGlobal(b->rect().center()));
    ASSERT_TRUE(WaitUntil(done)) << what;
    ExpectSectionInFront(env, section, what);
  };
  const auto editState = [&](int state) { return [&, state] { return form->BoundaryEditState == state; }; };
  const auto chosen = [&] {
    return form->BoundaryEditState == 5 && bar->PageShown(bar->EditSheet()) && bar->PageShown(bar->TopSheet());
  };

  // Each boundary command from its page, then Done or Cancel.
  struct Step {
    bool top;           // the Top page, else the Bottom page
    const char* button;
    int state;          // the editing state it starts
    const char* ending; // "Done" or "Cancel"
  };
  const Step steps[] = {
      {true, "EditTopPtsBtn", 4, "CancelTopBtn"},       {true, "AddPointsTopBtn", 2, "DoneTopBtn"},
      {true, "DeletePtsTopBtn", 3, "CancelTopBtn"},     {true, "SnapTopBtn", 0, "CancelTopBtn"},
      {true, "AddBoundaryTopBtn", 1, "CancelTopBtn"},   {false, "EditPtsBottomBtn", 4, "CancelBottomBtn"},
      {false, "AddPtsBottomBtn", 2, "DoneBottomBtn"},   {false, "DeletePtsBottomBtn", 3, "CancelBottomBtn"},
      {false, "SnapBottomBtn", 0, "CancelBottomBtn"},   {false, "AddBoundaryBottomBtn", 1, "DoneBottomBtn"},
  };
  for (const Step& s : steps) {
    ClickTab(bar, s.top ? bar->TopSheet() : bar->BottomSheet());
    ExpectSectionInFront(env, section, std::string("the page of ") + s.button);
    click(s.button, editState(s.state), s.button);
    click(s.ending, chosen, std::string(s.ending) + " after " + s.button);
  }

  // The Edit page: the stratum's properties (the dialog cancelled), its
  // deletion (not confirmed), back to the list, and a new stratum (the
  // dialog cancelled).
  ClickTab(bar, bar->EditSheet());
  click("EditStrataBtn", [&] { return env.modals.contains(QStringLiteral("TStrataForm")); }, "Edit");
  env.modals.clear();
  env.answers = {plat::IDNO};
  click("DeleteStrataBtn", [&] { return !env.messages.isEmpty(); }, "Delete");
  EXPECT_EQ(form->Doc().Strata.size(), 5u);
  click("PrevMenuBtn", [&] { return bar->StrataNames()->currentIndex() == 0; }, "Back");
  click("AddStrataBtn", [&] { return env.modals.contains(QStringLiteral("TStrataForm")); }, "Add");
}
