// The strata quickbar's fourteen states and its buttons.
#include "FakeEditor.h"
#include "ShellTestSupport.h"
#include "shell/StrataQuickBar.h"

#include <QComboBox>
#include <QTabWidget>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace shelltest;
using shell::TStrataQuickBar;

namespace {
// Tool buttons that Button() doesn't return for their own name are left out, such as any that Qt
// makes for its own widgets. isEnabledTo(&bar) also counts disabled parents below the bar, so a
// button on a disabled page is off, while the bar's own enabled state plays no part.
QStringList EnabledButtons(TStrataQuickBar& bar) {
  QStringList names;
  for (QToolButton* b : bar.findChildren<QToolButton*>())
    if (bar.Button(b->objectName()) == b && b->isEnabledTo(&bar)) names << b->objectName();
  names.sort();
  return names;
}
// Takes a copy, so the caller's list keeps its order; the result compares directly with
// EnabledButtons, which sorts too.
QStringList Sorted(QStringList l) {
  l.sort();
  return l;
}
} // namespace

TEST(StrataQuickBar, StatesShowPagesAndEnableTools) {
  TStrataQuickBar bar;
  bar.StrataNames()->addItems({"Select Strata", "Clay", "Sand"});
  const QStringList doneTop = {"DoneTopBtn", "CancelTopBtn", "DoneBottomBtn", "CancelBottomBtn"};
  for (int state = 0; state <= 9; ++state) {
    // State 10 shows all three pages, so what is checked next comes from the state under test and
    // not from the one before it.
    bar.SetState(10);
    bar.SetState(state);
    // Even states edit on the top page and odd ones on the bottom: 4 shows only the top page, 7
    // only the bottom.
    const bool top = state % 2 == 0;
    EXPECT_FALSE(bar.PageShown(bar.EditSheet())) << state;
    EXPECT_EQ(bar.PageShown(bar.TopSheet()), top) << state;
    EXPECT_EQ(bar.PageShown(bar.BottomSheet()), !top) << state;
    EXPECT_FALSE(bar.EditSheet()->isEnabled()) << state;
    // Only the done and cancel buttons work until the edit ends.
    EXPECT_EQ(EnabledButtons(bar), Sorted(doneTop)) << state;
  }

  // Index 1 is "Clay", a real stratum, so edit and delete are expected to be on and AddStrataBtn
  // is not.
  bar.StrataNames()->setCurrentIndex(1);
  bar.SetState(10);
  EXPECT_TRUE(bar.PageShown(bar.EditSheet()) && bar.PageShown(bar.TopSheet()) && bar.PageShown(bar.BottomSheet()));
  QStringList expected = TStrataQuickBar::BoundaryButtons() + TStrataQuickBar::PrevMenuButtons() +
                         QStringList{"EditStrataBtn", "DeleteStrataBtn"};
  EXPECT_EQ(EnabledButtons(bar), Sorted(expected));

  // Choosing: with "Select Strata" only adding works among the strata buttons.
  bar.StrataNames()->setCurrentIndex(0);
  bar.SetState(13);
  EXPECT_TRUE(bar.PageShown(bar.EditSheet()));
  EXPECT_FALSE(bar.PageShown(bar.TopSheet()));
  EXPECT_FALSE(bar.PageShown(bar.BottomSheet()));
  EXPECT_TRUE(bar.Button("AddStrataBtn")->isEnabled());
  EXPECT_FALSE(bar.Button("EditStrataBtn")->isEnabled());
  EXPECT_FALSE(bar.Button("DeleteStrataBtn")->isEnabled());
  for (const QString& n : TStrataQuickBar::PrevMenuButtons()) EXPECT_FALSE(bar.Button(n)->isEnabled());
  // The same state 13 now gives the opposite buttons, because "Sand" is chosen instead of "Select
  // Strata". The choice is made before SetState, which takes it into account.
  bar.StrataNames()->setCurrentIndex(2);
  bar.SetState(13);
  EXPECT_FALSE(bar.Button("AddStrataBtn")->isEnabled());
  EXPECT_TRUE(bar.Button("EditStrataBtn")->isEnabled());

  // 11 and 12 change only the pages.
  const QStringList before = EnabledButtons(bar);
  bar.SetState(12);
  EXPECT_TRUE(bar.PageShown(bar.EditSheet()));
  EXPECT_FALSE(bar.PageShown(bar.TopSheet()));
  bar.SetState(11);
  EXPECT_TRUE(bar.PageShown(bar.TopSheet()) && bar.PageShown(bar.BottomSheet()));
  EXPECT_EQ(EnabledButtons(bar), before);

  // Out of range: nothing changes.
  bar.SetState(0);
  const QStringList editing = EnabledButtons(bar);
  // Valid states run from 0 to 13, so 14 and -1 lie just outside either end. State 0 is the base
  // because its single page and four buttons would show a change.
  for (int state : {14, -1, 100}) {
    bar.SetState(state);
    EXPECT_EQ(EnabledButtons(bar), editing);
    EXPECT_TRUE(bar.PageShown(bar.TopSheet()));
    EXPECT_FALSE(bar.PageShown(bar.EditSheet()));
  }
}

// The clicks form one chain: click() does nothing on a disabled button, so each step relies on the
// state the step before it left.
TEST(StrataQuickBar, ButtonsForwardToTheEditorAndSetTheNextState) {
  Env env;
  TMainForm form(env.Options({"a", "b"}));
  form.CurrentDb.ProjectNumber = "P1";
  auto* editor = new TFenceDiagramForm(1);
  form.AddChild(editor);
  form.UpdateMenusAndToolbars();
  TStrataQuickBar* bar = form.StrataQuickBar();
  bar->StrataNames()->addItems({"Select Strata", "Clay"});
  bar->StrataNames()->setCurrentIndex(1);
  form.SetQuickbarState(10);

  bar->Button("SnapBottomBtn")->click();
  EXPECT_EQ(editor->calls.last(), QString("BottomSelectClick"));
  // For the boundary buttons the editor sees the main window as the sender, not the button.
  EXPECT_EQ(editor->lastSender, &form);
  EXPECT_TRUE(bar->PageShown(bar->BottomSheet()));
  EXPECT_FALSE(bar->PageShown(bar->TopSheet()));

  // Cancelling ends the bottom edit and brings the top page back, which also makes the strata
  // buttons usable for the next click.
  bar->Button("CancelBottomBtn")->click();
  EXPECT_EQ(editor->calls.last(), QString("CancelEditPopupClick"));
  EXPECT_TRUE(bar->PageShown(bar->TopSheet()));

  bar->Button("EditStrataBtn")->click();
  EXPECT_EQ(editor->calls.last(), QString("EditBtnClick"));
  EXPECT_EQ(editor->lastSender, bar->Button("EditStrataBtn")); // the strata buttons pass themselves

  bar->Button("PrevMenuTopBtn")->click();
  EXPECT_EQ(editor->calls.last(), QString("PreviousMenuItemClick"));
  EXPECT_FALSE(bar->PageShown(bar->TopSheet()));

  bar->StrataNames()->setCurrentIndex(0);
  // The test emits the signal itself. The window passes it to the editor, and with "Select Strata"
  // chosen AddStrataBtn comes on, which the last click needs.
  emit bar->strataNamesChanged();
  EXPECT_EQ(editor->calls.last(), QString("StrataNamesChange"));
  EXPECT_TRUE(bar->Button("AddStrataBtn")->isEnabled());
  bar->Button("AddStrataBtn")->click();
  EXPECT_EQ(editor->calls.last(), QString("AddBtnClick"));
  EXPECT_TRUE(bar->PageShown(bar->TopSheet())); // state 11
}
