// Every command the user can reach: the main window's menus, pop-up menu
// and toolbars, and the menus of a section window and of a template
// window. An enabled item must have a command, and the editor windows' own
// items and the buttons that act on the active editor window must do
// something a person would notice; a menu whose items are all disabled is
// disabled itself. The editor window's "Edit" menu joins the menu bar while
// the window is active.
#include "EditorTestSupport.h"

#include "OpenUrl.h"
#include "editor/ScaleErrorForm.h"
#include "shell/MessageLeftRightForm.h"
#include "shell/OpenXSecForm.h"
#include "shell/StrataQuickBar.h"
#include "shell/SelectTemplateForm.h"
#include "strata/StrataGeometry.h"

#include <QAction>
#include <QComboBox>
#include <QImage>
#include <QScrollArea>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMetaMethod>
#include <QPushButton>
#include <QToolBar>
#include <QWidgetAction>
#include <gtest/gtest.h>

using editortest::Env;

namespace {

const QString kSection = QString::fromLatin1(schema::kSampleSection);

// How many listen to an action's trigger.
struct SignalPeek : QObject {
  static int Listeners(const QAction* a) { return (a->*(&SignalPeek::receivers))(SIGNAL(triggered(bool))); }
};
// Whether more listen to a menu item's trigger than to a bare item in the
// same menus (menus may listen themselves); a toolbar button needs a
// listener.
bool HasCommand(QAction* a) {
  const QList<QObject*> holders = a->associatedObjects();
  for (QObject* h : holders)
    if (qobject_cast<QToolBar*>(h)) return SignalPeek::Listeners(a) > 0;
  QAction probe(QStringLiteral("probe"));
  for (QObject* h : holders)
    if (auto* w = qobject_cast<QWidget*>(h)) w->addAction(&probe);
  const int bare = SignalPeek::Listeners(&probe);
  for (QObject* h : holders)
    if (auto* w = qobject_cast<QWidget*>(h)) w->removeAction(&probe);
  return SignalPeek::Listeners(a) > bare;
}

// A command item of a menu or toolbar, with where it was found.
struct Item {
  QAction* action;
  QString path;
};

QString Caption(const QAction* a) {
  QString c = a->text();
  c.remove(QLatin1Char('&'));
  return c.trimmed();
}

// Opens the menu as a person would (its pop-up handlers decide what it
// shows), then collects its items; submenus are walked and checked: one
// whose visible items are all disabled must be disabled itself.
void Walk(QMenu* menu, const QString& path, QList<Item>& items, QStringList& faults) {
  Q_EMIT menu->aboutToShow();
  for (QAction* a : menu->actions()) {
    if (a->isSeparator() || !a->isVisible()) continue;
    const QString here = path + QStringLiteral(" > ") + Caption(a);
    if (QMenu* sub = a->menu()) {
      QList<Item> below;
      Walk(sub, here, below, faults);
      bool any = false;
      for (const Item& i : below) any = any || i.action->isEnabled();
      for (QAction* s : sub->actions())
        if (s->menu() && s->isVisible() && s->isEnabled()) any = true;
      if (a->isEnabled() && !any) faults << here + QStringLiteral(": enabled menu without an enabled item");
      if (a->isEnabled()) items << below;
      continue;
    }
    items << Item{a, here};
  }
}

QList<Item> MenuBarItems(QMenuBar* bar, QStringList& faults) {
  QList<Item> items;
  for (QAction* top : bar->actions()) {
    if (!top->menu() || !top->isVisible()) continue;
    QList<Item> below;
    Walk(top->menu(), Caption(top), below, faults);
    bool any = false;
    for (const Item& i : below) any = any || i.action->isEnabled();
    if (top->isEnabled() && !any) faults << Caption(top) + QStringLiteral(": enabled menu without an enabled item");
    if (top->isEnabled()) items << below;
  }
  return items;
}

QList<Item> ToolbarItems(TMainForm& main) {
  QList<Item> items;
  for (QToolBar* bar : main.findChildren<QToolBar*>()) {
    for (QAction* a : bar->actions()) {
      if (a->isSeparator() || qobject_cast<QWidgetAction*>(a) || !a->isVisible()) continue;
      items << Item{a, bar->objectName() + QStringLiteral(" > ") + a->objectName()};
    }
  }
  return items;
}

// Every enabled item has a command.
void ExpectCommands(const QList<Item>& items, QStringList& faults) {
  for (const Item& i : items)
    if (i.action->isEnabled() && !HasCommand(i.action)) faults << i.path + QStringLiteral(": enabled without a command");
}

// What a person sees change when a command runs.
struct Seen {
  int messages = 0, modals = 0, urls = 0, children = 0;
  QWidget* active = nullptr;
  QStringList panels;
  int placement = 0, undo = 0, stratum = 0;
  double zoom = 0;
  bool saved = true;
  QString title;
  QStringList checks;
  QImage page;  // the page as the window shows it

  static Seen Of(Env& env, int urls) {
    Seen s;
    s.messages = int(env.messages.size());
    s.modals = int(env.modals.size());
    s.urls = urls;
    s.children = int(env.window->Children().size());
    s.active = env.window->ActiveChild();
    for (int i = 0; i < 4; ++i)
      if (QLabel* p = env.window->StatusPanel(i)) s.panels << p->text();
    if (TFenceDiagramForm* f = env.Active()) {
      s.placement = f->PlacementMode;
      s.undo = int(f->UndoList.size());
      s.zoom = f->Zoom;
      s.saved = f->Saved;
      s.title = f->windowTitle();
      if (QWidget* image = f->ScrollBox->widget()) s.page = image->grab().toImage();
    }
    if (QComboBox* names = env.window->StrataQuickBar()->StrataNames()) s.stratum = names->currentIndex();
    for (QAction* a : env.window->findChildren<QAction*>())
      if (a->isCheckable()) s.checks << a->objectName() + (a->isChecked() ? QStringLiteral("+") : QStringLiteral("-"));
    return s;
  }
  bool operator==(const Seen& o) const {
    return messages == o.messages && modals == o.modals && urls == o.urls && children == o.children &&
           active == o.active && panels == o.panels && placement == o.placement && undo == o.undo &&
           stratum == o.stratum && page == o.page &&
           zoom == o.zoom && saved == o.saved && title == o.title && checks == o.checks;
  }
};

// The items that end the session or close the window under test; they are
// checked for a command only.
bool LeavesTheWindow(const QAction* a) {
  const QString n = a->objectName();
  return n.contains(QLatin1String("Close")) || n.contains(QLatin1String("Exit")) ||
         n.contains(QLatin1String("OpenProject")) || n == QLatin1String("FileOpenItem");
}

struct Case {
  const char* name;
  int kind;  // 1 section, 2 template
};

class EveryCommand : public ::testing::TestWithParam<Case> {};

TEST_P(EveryCommand, EnabledItemsHaveACommandThatDoesSomething) {
  Env env;
  int urls = 0;
  const plat::UrlOpener before = plat::SetUrlOpener([&urls](const QUrl&) {
    ++urls;
    return true;
  });
  TFenceDiagramForm* form = GetParam().kind == 1 ? env.OpenSection(kSection)
                                                 : env.OpenTemplate(QString::fromLatin1(schema::kDefaultTemplate));
  ASSERT_NE(form, nullptr);
  ASSERT_EQ(form->DocumentKind(), GetParam().kind);
  env.forms.clear();

  QStringList faults;
  QList<Item> mainItems = MenuBarItems(env.window->menuBar(), faults);
  QList<Item> popup;
  Walk(env.window->Menu(QStringLiteral("ChartPopupMenu")), QStringLiteral("Pop-up"), popup, faults);
  mainItems << popup << ToolbarItems(*env.window);
  ExpectCommands(mainItems, faults);

  // The editor window's own items: its menu (in the menu bar) and pop-ups.
  // The strata pop-up serves a boundary edit under way: its items are
  // checked for a command only.
  QList<Item> own, strataItems;
  Walk(form->PopupMenu, form->PopupMenu->objectName(), own, faults);
  Walk(form->StrataPopupMenu, form->StrataPopupMenu->objectName(), strataItems, faults);
  ExpectCommands(own, faults);
  ExpectCommands(strataItems, faults);

  // Each of them, and each button that acts on the active editor window,
  // shows or changes something. Dialogs are cancelled and questions answered No.
  QList<Item> acting = own;
  for (const Item& i : mainItems) {
    if (i.path.startsWith(QStringLiteral("Edit >")) || i.action->property("tag").toInt() == 2) acting << i;
  }
  for (const Item& i : acting) {
    if (!i.action->isEnabled() || LeavesTheWindow(i.action)) continue;
    form = env.Active();
    ASSERT_NE(form, nullptr) << i.path.toStdString();
    // Unsaved work, so that a save shows.
    form->MarkUnsaved();
    const Seen was = Seen::Of(env, urls);
    i.action->trigger();
    const Seen now = Seen::Of(env, urls);
    if (now == was) faults << i.path + QStringLiteral(" (") + i.action->objectName() + QStringLiteral("): does nothing");
    // Leave no placing tool on for the next item.
    if (TFenceDiagramForm* f = env.Active(); f && f->PlacementMode != 0) {
      f->PlacementMode = 0;
    }
  }
  plat::SetUrlOpener(before);
  EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(EditorWindows, EveryCommand,
                         ::testing::Values(Case{"Section", 1}, Case{"Template", 2}),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(EveryCommand, MainWindowWithoutAChild) {
  Env env;
  QStringList faults;
  QList<Item> items = MenuBarItems(env.window->menuBar(), faults);
  QList<Item> popup;
  Walk(env.window->Menu(QStringLiteral("ChartPopupMenu")), QStringLiteral("Pop-up"), popup, faults);
  items << popup << ToolbarItems(*env.window);
  ExpectCommands(items, faults);
  EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// ---------------------------------------------------------------------------
// The editor window's "Edit" menu in the menu bar

QStringList BarCaptions(TMainForm& main) {
  QStringList captions;
  for (QAction* a : main.menuBar()->actions()) captions << Caption(a);
  return captions;
}

TEST(EditMenuInTheMenuBar, JoinsAfterFileWhileAnEditorWindowIsActive) {
  Env env;
  EXPECT_EQ(BarCaptions(*env.window), (QStringList{"File", "View", "Window", "Help"}));
  TFenceDiagramForm* section = env.OpenSection(kSection);
  ASSERT_NE(section, nullptr);
  EXPECT_EQ(BarCaptions(*env.window), (QStringList{"File", "Edit", "View", "Window", "Help"}));
  QAction* edit = env.window->menuBar()->actions().value(1);
  ASSERT_NE(edit->menu(), nullptr);
  EXPECT_EQ(edit->menu()->objectName(), "XSecEditMenu");

  // "Polylines" starts placing a polyline.
  QAction* polylines = section->MenuItem(QStringLiteral("PolylinesItem"));
  ASSERT_TRUE(polylines->isEnabled());
  polylines->trigger();
  EXPECT_EQ(section->PlacementMode, 5);
  section->MenuItem(QStringLiteral("PolylinesPopup"))->trigger();
  EXPECT_EQ(section->PlacementMode, 0);

  // A template window shows its own Edit menu, once.
  env.OpenTemplate(QString::fromLatin1(schema::kDefaultTemplate));
  TFenceDiagramForm* tem = env.Active();
  ASSERT_NE(tem, nullptr);
  ASSERT_EQ(tem->DocumentKind(), 2);
  EXPECT_EQ(BarCaptions(*env.window), (QStringList{"File", "Edit", "View", "Window", "Help"}));
  EXPECT_EQ(env.window->menuBar()->actions().value(1)->menu()->objectName(), "TemEditMenu");

  // Back to the section window, then no editor window at all.
  for (QMdiSubWindow* sub : env.window->mdiArea()->subWindowList())
    if (sub->widget() == section) env.window->mdiArea()->setActiveSubWindow(sub);
  env.window->UpdateMenusAndToolbars();
  EXPECT_EQ(env.window->menuBar()->actions().value(1)->menu()->objectName(), "XSecEditMenu");
  env.window->CloseClick();
  env.window->CloseClick();
  QCoreApplication::sendPostedEvents();
  env.window->UpdateMenusAndToolbars();
  EXPECT_EQ(BarCaptions(*env.window), (QStringList{"File", "View", "Window", "Help"}));
}

// ---------------------------------------------------------------------------
// Deleting sections and templates

TEST(DeleteCommands, DeleteCrossSectionRemovesTheChosenSections) {
  Env env;
  QAction* del = env.window->Action(QStringLiteral("DeleteXSec"));
  ASSERT_TRUE(del->isEnabled());
  bool deleteMode = false;
  env.forms["shell::TOpenXSecForm"] = [&](QDialog& d) {
    auto& f = static_cast<shell::TOpenXSecForm&>(d);
    deleteMode = f.DeleteMode;
    for (int i = 0; i < f.XSecList->count(); ++i)
      f.XSecList->item(i)->setSelected(f.XSecList->item(i)->text() == kSection);
    f.OKBtnClick();
    return int(plat::mrNone);
  };
  del->trigger();
  EXPECT_TRUE(deleteMode);
  EXPECT_EQ(editortest::Scalar(env.ProjectDbPath(), "SELECT COUNT(*) FROM XFence WHERE NameID = :n", {{"n", kSection}})
                .toInt(),
            0);
  EXPECT_EQ(editortest::Scalar(env.ProjectDbPath(), "SELECT COUNT(*) FROM XFence WHERE NameID = :n",
                               {{"n", QString::fromLatin1(schema::kSampleSectionB)}})
                .toInt(),
            1);
}

TEST(DeleteCommands, DeleteTemplateRemovesTheChosenTemplate) {
  Env env;
  QAction* del = env.window->Action(QStringLiteral("DeleteTemplateMenuItem"));
  ASSERT_TRUE(del->isEnabled());
  int mode = -1;
  QString chosen;
  env.forms["shell::TSelectTemplateForm"] = [&](QDialog& d) {
    auto& f = static_cast<shell::TSelectTemplateForm&>(d);
    mode = f.ChooserMode;
    f.TemplateList->setCurrentRow(0);
    f.TemplateList->item(0)->setSelected(true);
    chosen = f.TemplateList->item(0)->text();
    f.OkBtnClick();
    return int(plat::mrNone);
  };
  env.forms["TPasswordForm"] = [](QDialog&) { return int(plat::mrCancel); };
  const int before = editortest::Scalar(env.ProgramDbPath(), "SELECT COUNT(*) FROM TemplateFence").toInt();
  del->trigger();
  EXPECT_EQ(mode, 1);
  ASSERT_FALSE(chosen.isEmpty());
  EXPECT_EQ(editortest::Scalar(env.ProgramDbPath(), "SELECT COUNT(*) FROM TemplateFence WHERE Name = :n", {{"n", chosen}})
                .toInt(),
            0);
  EXPECT_EQ(editortest::Scalar(env.ProgramDbPath(), "SELECT COUNT(*) FROM TemplateFence").toInt(), before - 1);
}

// ---------------------------------------------------------------------------
// The two questions of the page layout and the shading

TEST(EditorQuestions, ScaleAndShadingAreAskedWithTheirOwnForms) {
  Env env;
  TFenceDiagramForm* form = env.OpenSection(kSection);
  ASSERT_NE(form, nullptr);
  QStringList buttons;
  env.forms["TScaleErrorForm"] = [&](QDialog& d) {
    auto& f = static_cast<TScaleErrorForm&>(d);
    for (QPushButton* b : {f.ResetBtn, f.CropBtn, f.BottomBtn})
      if (b->isVisible()) buttons << b->text();
    f.BottomBtn->click();
    return int(plat::mrNone);
  };
  EXPECT_EQ(form->View.Geo.AskScaleQuestion(strata::ScaleAxis::Vertical), 2);
  EXPECT_EQ(buttons, (QStringList{"Reset Scale", "Set Bottom Elevation"}));
  env.forms["TScaleErrorForm"] = [](QDialog& d) {
    static_cast<TScaleErrorForm&>(d).ResetBtn->click();
    return int(plat::mrNone);
  };
  EXPECT_EQ(form->View.Geo.AskScaleQuestion(strata::ScaleAxis::Horizontal), 1);

  struct Answer {
    const char* button;
    int result;
  };
  for (const Answer& a : {Answer{"LeftBtn", 1}, Answer{"RightBtn", 2}}) {
    QString title, left, right;
    env.forms["shell::TMessageLeftRightForm"] = [&](QDialog& d) {
      auto& f = static_cast<shell::TMessageLeftRightForm&>(d);
      title = f.windowTitle();
      left = f.LeftBtn->text();
      right = f.RightBtn->text();
      f.findChild<QPushButton*>(QString::fromLatin1(a.button))->click();
      return int(plat::mrNone);
    };
    EXPECT_EQ(form->View.Geo.AskFillDirection(), a.result) << a.button;
    EXPECT_EQ(title, "Question?");
    EXPECT_EQ(left, "Left");
    EXPECT_EQ(right, "Right");
  }
  // Closed without an answer: to the right.
  env.forms.clear();
  EXPECT_EQ(form->View.Geo.AskFillDirection(), 2);
  EXPECT_TRUE(env.messages.isEmpty()) << env.messages.join('\n').toStdString();
  EXPECT_EQ(env.modals.count("TScaleErrorForm"), 2);
  EXPECT_EQ(env.modals.count("shell::TMessageLeftRightForm"), 3);
}

} // namespace
