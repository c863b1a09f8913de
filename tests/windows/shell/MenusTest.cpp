// Enabling of menus and toolbars by project and active child; forwarding
// to the editor window; closing the active child; the toolbar labels.
#include "FakeEditor.h"
#include "shell/MenuRules.h"
#include "ShellTestSupport.h"
#include "shell/StrataQuickBar.h"
#include "shell/ToolbarLabel.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QToolBar>
#include <gtest/gtest.h>

using namespace shelltest;
using shell::ChildKind;
using shell::ComputeMenuRules;
using shell::MenuRules;
using R = shell::ToolbarRule;

// The rules are computed from two plain arguments, so the table runs without Env or form.
TEST(MenuRules, TableOfProjectStateAndActiveChild) {
  struct Case {
    bool project;
    ChildKind child;
    MenuRules expected; // Prj, Sec, Tem, Lib, Control, template password, project password, quickbar item
  };
  // With a project the Prj group is fully on, without one just its tags 0 and 1. A section window
  // turns Sec fully on in both states, a template window does so for Tem and a library window for
  // Lib; the 3D view turns Control on when a project is open. The template password needs a
  // template window, the project password a project, and the quickbar item a section window and a
  // project together.
  const Case cases[] = {
      {false, ChildKind::NoChild, {R::TagBelow2, R::TagBelow1, R::TagBelow2, R::TagBelow2, R::None, false, false, false}},
      {false, ChildKind::SectionWindow, {R::TagBelow2, R::All, R::TagBelow2, R::TagBelow2, R::None, false, false, false}},
      {false, ChildKind::TemplateWindow, {R::TagBelow2, R::None, R::All, R::TagBelow2, R::None, true, false, false}},
      {false, ChildKind::EmptyEditor, {R::TagBelow2, R::None, R::TagBelow2, R::TagBelow2, R::None, false, false, false}},
      // Without a project the section commands stay off beside other children too.
      {false, ChildKind::LibraryWindow, {R::TagBelow2, R::TagBelow1, R::TagBelow2, R::All, R::None, false, false, false}},
      {false, ChildKind::LocationMap, {R::TagBelow2, R::TagBelow1, R::TagBelow2, R::TagBelow2, R::None, false, false, false}},
      {false, ChildKind::View3D, {R::TagBelow2, R::TagBelow1, R::TagBelow2, R::TagBelow2, R::None, false, false, false}},
      {true, ChildKind::NoChild, {R::All, R::TagBelow2, R::TagBelow2, R::TagBelow2, R::TagBelow2, false, true, false}},
      {true, ChildKind::SectionWindow, {R::All, R::All, R::TagBelow2, R::TagBelow2, R::TagBelow2, false, true, true}},
      {true, ChildKind::TemplateWindow, {R::All, R::TagBelow2, R::All, R::TagBelow2, R::TagBelow2, true, true, false}},
      {true, ChildKind::EmptyEditor, {R::All, R::TagBelow2, R::TagBelow2, R::TagBelow2, R::TagBelow2, false, true, false}},
      {true, ChildKind::LibraryWindow, {R::All, R::TagBelow2, R::TagBelow2, R::All, R::TagBelow2, false, true, false}},
      {true, ChildKind::View3D, {R::All, R::TagBelow2, R::TagBelow2, R::TagBelow2, R::All, false, true, false}},
      {true, ChildKind::LocationMap, {R::All, R::TagBelow2, R::TagBelow2, R::TagBelow2, R::TagBelow2, false, true, false}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ComputeMenuRules(c.project, c.child), c.expected) << c.project << " " << int(c.child);
}

TEST(MenuRules, ChildKindFromClassNameAndDocumentKind) {
  EXPECT_EQ(shell::ClassifyChild("", 0), ChildKind::NoChild);
  // The document kind tells the uses of the one editor class apart: 1 is a section, 2 a template,
  // 0 an empty editor.
  EXPECT_EQ(shell::ClassifyChild("TFenceDiagramForm", 1), ChildKind::SectionWindow);
  EXPECT_EQ(shell::ClassifyChild("TFenceDiagramForm", 2), ChildKind::TemplateWindow);
  EXPECT_EQ(shell::ClassifyChild("TFenceDiagramForm", 0), ChildKind::EmptyEditor);
  EXPECT_EQ(shell::ClassifyChild("TLibraryForm", 0), ChildKind::LibraryWindow);
  EXPECT_EQ(shell::ClassifyChild("TFenceDiagram3DForm", 0), ChildKind::View3D);
  EXPECT_EQ(shell::ClassifyChild("TLocationMapForm", 0), ChildKind::LocationMap);
  EXPECT_EQ(shell::ClassifyChild("tfencediagramform", 1), ChildKind::Other); // exact comparison
  // TagBelow2 lets tags 0 and 1 through, TagBelow1 just 0, and None not even 0. All takes no
  // notice of the tag, here 6 as on RefreshLodrin.
  EXPECT_TRUE(shell::EnabledByRule(R::All, 6));
  EXPECT_FALSE(shell::EnabledByRule(R::TagBelow2, 6));
  EXPECT_TRUE(shell::EnabledByRule(R::TagBelow2, 1));
  EXPECT_FALSE(shell::EnabledByRule(R::TagBelow1, 1));
  EXPECT_TRUE(shell::EnabledByRule(R::TagBelow1, 0));
  EXPECT_FALSE(shell::EnabledByRule(R::None, 0));
}

namespace {
// Reads what the rule decided, apart from isEnabled, which can be off for further reasons. A
// property that was never set reads as false too.
bool RuleOn(TMainForm& f, const char* name) { return f.Action(name)->property("ruleEnabled").toBool(); }
// The Export menu follows its rule, and is enabled only while one of its
// commands is.
void ExpectExportMenuByRule(TMainForm& f, bool rule) {
  QMenu* m = f.Menu("FileExportMenu");
  EXPECT_EQ(m->property("ruleEnabled").toBool(), rule);
  bool any = false;
  for (QAction* a : m->actions()) any = any || a->isEnabled();
  // With the rule on and its commands all off, the menu is disabled; one enabled command is enough
  // to turn it on. With the rule off it stays disabled whatever its commands are.
  EXPECT_EQ(m->isEnabled(), rule && any);
}
} // namespace

TEST(MainFormMenus, NoProjectNoChild) {
  Env env;
  TMainForm form(env.Options({"a", "b"}));
  for (QAction* a : form.Toolbar("SecToolbar")->actions()) {
    // The label collapses and expands the toolbar, so it stays usable while the tools are off.
    // Separators are passed over because they are no commands.
    if (a->objectName() == "SecToolbarLabel") {
      EXPECT_TRUE(a->isEnabled());
    } else if (!a->isSeparator()) {
      EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    }
  }
  EXPECT_FALSE(form.Menu("XSecMenu")->isEnabled());
  EXPECT_FALSE(form.Action("ImportCrossSection")->isEnabled());
  EXPECT_FALSE(form.Menu("FileExportMenu")->isEnabled());
  EXPECT_FALSE(form.Action("FilePrintItem")->isEnabled());
  EXPECT_FALSE(form.Menu("ZoomMenu")->isEnabled());
  EXPECT_FALSE(form.Action("FullScreenMenuItem")->isEnabled());
  EXPECT_TRUE(RuleOn(form, "OpenProject"));
  EXPECT_TRUE(form.Action("OpenProject")->isEnabled());
  EXPECT_TRUE(form.Action("ExitBtn")->isEnabled());
  EXPECT_TRUE(form.Action("FileExitItem")->isEnabled());
  EXPECT_TRUE(form.Action("HelpBtn")->isEnabled());
  EXPECT_FALSE(form.Action("CloseProject")->isEnabled());
  EXPECT_FALSE(form.Action("ShowStrataQuickbarMenuItem")->isVisible());
  // isHidden tells the bar's own state; isVisible would also be false merely because the form is
  // not on screen.
  EXPECT_TRUE(form.StrataQuickBar()->isHidden());
}

TEST(MainFormMenus, ProjectOpenNoChild) {
  Env env;
  TMainForm form(env.Options({"a", "b"}));
  // A project number is enough for the rules to count a project as open; no database is needed.
  // The update is called by hand because nothing was really opened.
  form.CurrentDb.ProjectNumber = "P1";
  form.UpdateMenusAndToolbars();
  EXPECT_TRUE(RuleOn(form, "NewXSecBtn"));
  EXPECT_TRUE(RuleOn(form, "OpenXSecBtn"));
  EXPECT_FALSE(RuleOn(form, "SaveBtn"));
  EXPECT_FALSE(form.Action("CloseXSecBtn")->isEnabled());
  EXPECT_TRUE(form.Menu("XSecMenu")->isEnabled());
  EXPECT_FALSE(form.Menu("FileExportMenu")->isEnabled());
  EXPECT_FALSE(RuleOn(form, "FilePrintItem"));
  EXPECT_TRUE(form.Action("CloseProject")->property("ruleEnabled").toBool());
  EXPECT_TRUE(RuleOn(form, "SetProjectPassword"));
  EXPECT_TRUE(form.StrataQuickBar()->isHidden());
}

TEST(MainFormMenus, SectionWindowActiveWithProject) {
  Env env;
  TMainForm form(env.Options({"a", "b"}));
  form.CurrentDb.ProjectNumber = "P1";
  // Kind 1 makes it a section window. The fake bears the class name that ClassifyChild compares,
  // so the form treats it as a real editor.
  auto* editor = new TFenceDiagramForm(1);
  form.AddChild(editor);
  form.UpdateMenusAndToolbars();
  for (QAction* a : form.Toolbar("SecToolbar")->actions())
    EXPECT_TRUE(a->property("ruleEnabled").toBool()) << a->objectName().toStdString();
  EXPECT_TRUE(RuleOn(form, "RefreshLodrin"));
  EXPECT_TRUE(form.Action("SaveBtn")->isEnabled());
  EXPECT_TRUE(form.Action("ZoomInBtn")->isEnabled());
  EXPECT_TRUE(form.Action("CloseXSec")->isEnabled());
  EXPECT_TRUE(form.Action("ShowStrataQuickbarMenuItem")->isVisible());
  ExpectExportMenuByRule(form, true);
  EXPECT_TRUE(RuleOn(form, "FilePrintItem"));
  EXPECT_TRUE(form.Menu("ZoomMenu")->isEnabled());
  EXPECT_FALSE(form.StrataQuickBar()->isHidden());
  // The quickbar follows its menu item's check mark.
  form.Action("ShowStrataQuickbarMenuItem")->trigger();
  EXPECT_TRUE(form.StrataQuickBar()->isHidden());
  // The section window is still active, so the rules alone would show the bar; the cleared check
  // mark has to win over a new update.
  form.UpdateMenusAndToolbars();
  EXPECT_TRUE(form.StrataQuickBar()->isHidden());

  // Forwarding passes the clicked control on.
  form.Action("SaveBtn")->trigger();
  form.Action("ZoomOutTemplate")->trigger(); // the template toolbar is off here
  form.Action("ZoomOutBtn")->trigger();
  form.Action("Zoom150")->trigger();
  form.Action("FullScreenFence")->trigger();
  // Five triggers give four calls, since the switched-off template command never reaches the
  // editor. The full-screen command arrives as zoom 100.
  EXPECT_EQ(editor->calls, (QStringList{"SaveXSecClick", "ZoomOutBtnClick", "ZoomClick 150", "ZoomClick 100"}));
  // FullScreenFence was triggered, yet the editor gets the menu item as sender, and that item is
  // also the one left checked.
  EXPECT_EQ(editor->lastSender, form.Action("FullScreenMenuItem"));
  EXPECT_TRUE(form.Action("FullScreenMenuItem")->isChecked());
}

TEST(MainFormMenus, TemplateWindowWithoutProject) {
  Env env;
  TMainForm form(env.Options({"a", "b"}));
  form.AddChild(new TFenceDiagramForm(2));
  form.UpdateMenusAndToolbars();
  // The Sec rule is None here, which takes in the label too; without a child it is TagBelow1 and
  // the label stays on.
  for (QAction* a : form.Toolbar("SecToolbar")->actions())
    EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
  for (QAction* a : form.Toolbar("TemToolbar")->actions())
    EXPECT_TRUE(a->property("ruleEnabled").toBool()) << a->objectName().toStdString();
  EXPECT_TRUE(RuleOn(form, "ChangeTemplatePassword"));
  EXPECT_FALSE(RuleOn(form, "SetProjectPassword"));
  EXPECT_TRUE(form.Action("SaveTemplateMenuItem")->isEnabled());
  EXPECT_TRUE(form.Action("CloseTemplateMenuItem")->isEnabled());
  ExpectExportMenuByRule(form, true);
}

TEST(MainFormMenus, ClosingAnUnsavedSectionAsksAndNoDiscards) {
  struct Case {
    int kind;
    int answer;
    QString question;
    QStringList calls;
    // Rows that stop at calls get a save that succeeds; the last two rows turn it off to act out a
    // failed save.
    bool saveWorks = true;
  };
  const Case cases[] = {
      {1, plat::IDNO, "Changes to the Cross Section have not been saved. Do you wish to save them now?", {}},
      {1, plat::IDYES, "Changes to the Cross Section have not been saved. Do you wish to save them now?", {"SaveXSecClick"}},
      {2, plat::IDYES, "Changes to the Template have not been saved. Do you wish to save them now?", {"SaveTemplateClick"}},
      // Yes, but nothing was saved: the window stays with its work.
      {1, plat::IDYES, "Changes to the Cross Section have not been saved. Do you wish to save them now?",
       {"SaveXSecClick"}, false},
      {2, plat::IDYES, "Changes to the Template have not been saved. Do you wish to save them now?",
       {"SaveTemplateClick"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " answer " << c.answer << " save " << c.saveWorks);
    Env env;
    TMainForm form(env.Options({"a", "b"}));
    // A closed editor is deleted and its own calls list with it, so the calls are mirrored into
    // this one.
    QStringList calls;
    auto* editor = new TFenceDiagramForm(c.kind, false);
    editor->mirror = &calls;
    editor->saveWorks = c.saveWorks;
    QPointer<QWidget> alive = editor;
    form.AddChild(editor);
    env.messages.clear();
    env.messageAnswer = c.answer;
    form.Action(c.kind == 1 ? "CloseXSec" : "CloseTemplateMenuItem")->trigger();
    EXPECT_EQ(env.messages, QStringList{"Warning|" + c.question});
    // The window goes when the answer was No or the save worked, and stays when the save failed.
    // No event loop runs between trigger and check, so the deletion must be done by the time the
    // trigger returns.
    EXPECT_EQ(alive.isNull(), c.saveWorks);
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(form.Children().isEmpty(), c.saveWorks);
  }
}

TEST(MainFormMenus, ClosingOtherChildren) {
  Env env;
  TMainForm form(env.Options({"a", "b"}));
  // A saved editor closes without a question.
  QPointer<QWidget> saved = new TFenceDiagramForm(1, true);
  form.AddChild(saved);
  form.CloseClick();
  EXPECT_TRUE(saved.isNull());
  // The messages of the construction were not cleared here, so the check looks for the word
  // Warning and not for an empty list.
  EXPECT_TRUE(env.messages.filter("Warning").isEmpty());
  // The symbol-library window is not closed by this command.
  QPointer<QWidget> library = new fake::TLibraryForm;
  form.AddChild(library);
  form.CloseClick();
  EXPECT_FALSE(library.isNull());
  // Without a child the strata list is emptied.
  delete form.mdiArea()->subWindowList().value(0);
  // Deleting the sub-window took the library window inside it along, so no child is left. The
  // heading entry Select Strata has to go as well, down to a count of 0.
  form.StrataQuickBar()->StrataNames()->addItems({"Select Strata", "Clay"});
  form.CloseClick();
  EXPECT_EQ(form.StrataQuickBar()->StrataNames()->count(), 0);
}

TEST(MainFormMenus, SectionLabelCollapsesAndExpandsItsToolbar) {
  Env env;
  TMainForm form(env.Options({"a", "b"}));
  QToolBar* sec = form.Toolbar("SecToolbar");
  // Counts by the action's own flag, which does not need the toolbar on screen. Separators count,
  // the label does not.
  auto visibleTools = [&] {
    int n = 0;
    for (QAction* a : sec->actions())
      if (a->isVisible() && a->objectName() != "SecToolbarLabel") ++n;
    return n;
  };
  const int all = visibleTools();
  // An almost empty toolbar would make the later check for 0 prove little, so a fair number of
  // tools is required first.
  ASSERT_GT(all, 10);
  auto* label = sec->findChild<QWidget*>("SecToolbarLabel");
  ASSERT_NE(label, nullptr);
  QMetaObject::invokeMethod(label, "clicked");
  EXPECT_EQ(visibleTools(), 0);
  EXPECT_TRUE(sec->actions().first()->isVisible()); // the label stays
  QMetaObject::invokeMethod(label, "clicked");
  EXPECT_EQ(visibleTools(), all);
}

TEST(MainFormMenus, CaptionsAndHintsAsGiven) {
  Env env;
  TMainForm form(env.Options({"a", "b"}));
  // Blanks at the end, the & before a shortcut letter and the dots are part of the text and are
  // compared exactly.
  const std::pair<const char*, const char*> texts[] = {
      {"FileOpenItem", "&Open Project"},
      {"SetProjectPassword", "Change Password        "},
      {"ShowXSecToolbar", "Show Cross Section Toolbar         "},
      {"WindowArrangeItem", "&Arrange All      "},
      {"EmailSectionToVorn", "Email Section /  Template To Vorn        "},
      {"Zoom175", "175"},
      {"FilePrintSetupItem", "P&rint Setup..."},
      {"HelpAboutItem", "&About..."},
      {"VornWebSite", "Vorn's Web Site"},
  };
  for (const auto& [name, text] : texts) EXPECT_EQ(form.Action(name)->text(), QString(text)) << name;
  EXPECT_EQ(form.Action("RefreshLodrin")->toolTip(), QString("Refresh Lodrin Information"));
  EXPECT_EQ(form.Action("PrintLibBtn")->toolTip(), QString("Print this library"));
  EXPECT_EQ(form.Menu("CompactMenu")->title(), QString("Compact && Repair"));
  EXPECT_EQ(form.Toolbar("SecToolbar")->windowTitle(), QString("Cross Section Tools"));
  // The tags drive the enabling: 6 passes under All but not under TagBelow2 or TagBelow1, whereas
  // 0 passes under these three.
  EXPECT_EQ(form.Action("RefreshLodrin")->property("tag").toInt(), 6);
  EXPECT_EQ(form.Action("Open3DXSecBtn")->property("tag").toInt(), 0);
}

// A toolbar label keeps its size between layouts: a new text, a new font and
// turning it upright or on its side give the size of what it now shows.
TEST(MainFormMenus, ToolbarLabelSizeFollowsItsTextFontAndTurn) {
  shell::TToolbarLabel label(QStringLiteral("PRJ"));
  // The expected size is that of the single-line text plus 6 across and 4 down: a text of 20 by 15
  // gives 26 by 19. The font is read from the label at each call, so the helper serves before and
  // after setFont.
  const auto sizeOf = [&label](const QString& text) {
    return QFontMetrics(label.font(), &label).size(Qt::TextSingleLine, text) + QSize(6, 4);
  };
  EXPECT_EQ(label.sizeHint(), sizeOf(QStringLiteral("PRJ")));
  label.setText(QStringLiteral("Quick strata"));
  EXPECT_EQ(label.sizeHint(), sizeOf(QStringLiteral("Quick strata")));
  QFont bigger = label.font();
  bigger.setPixelSize(30);
  label.setFont(bigger);
  const QSize upright = sizeOf(QStringLiteral("Quick strata"));
  // Makes sure the expected size itself follows the 30 pixel font; otherwise a label that kept its
  // old size could still agree with it.
  EXPECT_GT(upright.height(), 30);
  EXPECT_EQ(label.sizeHint(), upright);
  label.SetVertical(true);
  // Width and height change places: 120 by 40 upright becomes 40 by 120.
  EXPECT_EQ(label.sizeHint(), upright.transposed());
  EXPECT_EQ(label.minimumSizeHint(), upright.transposed());
  label.SetVertical(false);
  EXPECT_EQ(label.sizeHint(), upright);
}
