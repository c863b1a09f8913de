// Editor windows as the work area arranges them: maximised and restored,
// tiled, switched between; the strata quickbar beside them; the status
// bar's "Modified" mark; a new section's columns inside its frame.
#include "EditorTestSupport.h"

#include "shell/Desktop.h"
#include "MapRecords.h"
#include "MessageNumbers.h"
#include "Messages.h"
#include "shell/StrataQuickBar.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QToolBar>
#include <gtest/gtest.h>
#include <memory>

using editortest::Env;
using editortest::Frame;

namespace {

const QString kSectionA = QString::fromLatin1(schema::kSampleSection);
const QString kSectionB = QString::fromLatin1(schema::kSampleSectionB);

void Settle(int rounds = 10) {
  for (int i = 0; i < rounds; ++i) QCoreApplication::processEvents();
}

void Activate(Env& env, TFenceDiagramForm* form) {
  env.window->mdiArea()->setActiveSubWindow(Frame(form));
  Settle();
}

// Counts the page pictures the window makes from now on.
std::shared_ptr<int> CountPictures(TFenceDiagramForm* form) {
  auto count = std::make_shared<int>(0);
  auto shown = form->View.PictureChanged;
  form->View.PictureChanged = [count, shown] {
    ++*count;
    if (shown) shown();
  };
  return count;
}

QRect Global(const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

} // namespace

// ---------------------------------------------------------------------------
// Maximised and restored

TEST(EditorWindowArrange, ARestoredWindowKeepsASensibleSizeAndItsPageSettles) {
  Env env;
  TFenceDiagramForm* form = env.OpenSection(kSectionA);
  ASSERT_NE(form, nullptr);
  QMdiSubWindow* sub = Frame(form);
  ASSERT_TRUE(sub->isMaximized());
  const std::shared_ptr<int> pictures = CountPictures(form);

  sub->showNormal();
  Settle();
  const QSize area = env.window->mdiArea()->viewport()->size();
  EXPECT_FALSE(sub->isMaximized());
  EXPECT_GE(sub->width(), area.width() / 2);
  EXPECT_GE(sub->height(), area.height() / 2);
  EXPECT_GT(*pictures, 0);  // laid out again for the new size

  // At any size, once the window has had its resize the page is laid out and
  // painted, and then nothing more happens until something changes.
  for (int width = 100; width <= 420; width += 8) {
    sub->resize(width, width * 4 / 5);
    Settle();
    *pictures = 0;
    Settle();
    EXPECT_EQ(*pictures, 0) << "window " << width << " x " << width * 4 / 5;
  }
  sub->showMaximized();
  Settle();
  *pictures = 0;
  Settle();
  EXPECT_EQ(*pictures, 0);
}

// ---------------------------------------------------------------------------
// The strata quickbar

TEST(EditorWindowArrange, TheQuickbarIsDockedCoversNothingAndStaysWhenAnotherSectionIsActivated) {
  Env env;
  TFenceDiagramForm* a = env.OpenSection(kSectionA);
  TFenceDiagramForm* b = env.OpenSection(kSectionB);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  Settle();
  shell::TStrataQuickBar* bar = env.window->StrataQuickBar();
  ASSERT_TRUE(bar->isVisible());
  EXPECT_FALSE(bar->isWindow());
  EXPECT_EQ(env.window->toolBarArea(bar), Qt::TopToolBarArea);
  const QRect place = Global(bar);
  EXPECT_FALSE(place.intersects(Global(env.window->menuBar())));
  EXPECT_FALSE(place.intersects(Global(env.window->Toolbar(QStringLiteral("PrjToolbar")))));
  EXPECT_FALSE(place.intersects(Global(env.window->mdiArea())));

  Activate(env, a);
  EXPECT_EQ(Global(bar), place);
  Activate(env, b);
  EXPECT_EQ(Global(bar), place);

  // Put elsewhere by the user, it stays there too.
  env.window->addToolBar(Qt::BottomToolBarArea, bar);
  Settle();
  const QRect moved = Global(bar);
  Activate(env, a);
  EXPECT_EQ(env.window->toolBarArea(bar), Qt::BottomToolBarArea);
  EXPECT_EQ(Global(bar), moved);
}

TEST(EditorWindowArrange, TheQuickbarsPlaceIsKeptWithTheToolbarLayout) {
  Env env;
  ASSERT_NE(env.OpenSection(kSectionA), nullptr);
  shell::TStrataQuickBar* bar = env.window->StrataQuickBar();
  env.window->addToolBar(Qt::BottomToolBarArea, bar);
  SaveDesktop(*env.window, Prefs());
  env.window->addToolBar(Qt::TopToolBarArea, bar);
  ASSERT_EQ(env.window->toolBarArea(bar), Qt::TopToolBarArea);
  LoadDesktop(*env.window, Prefs());
  EXPECT_EQ(env.window->toolBarArea(bar), Qt::BottomToolBarArea);
}

// ---------------------------------------------------------------------------
// The scale question and tiling

TEST(EditorWindowArrange, AnAnsweredScaleQuestionIsNotAskedAgainWhenTheWindowsAreTiled) {
  for (int answer : {1, 2}) {
    Env env;
    TFenceDiagramForm* a = env.OpenSection(kSectionA);
    ASSERT_NE(env.OpenSection(kSectionB), nullptr);
    ASSERT_NE(a, nullptr);
    Activate(env, a);
    int asked = 0;
    a->View.Geo.AskScaleQuestion = [&](strata::ScaleAxis axis) {
      if (axis == strata::ScaleAxis::Horizontal) ++asked;
      return answer;
    };
    // The section no longer fits its frame at its horizontal scale.
    a->Doc().DataOptions.XScale /= 4.0;
    a->RepaintPage();
    EXPECT_EQ(asked, 1) << answer;

    env.window->Action(QStringLiteral("WindowTileItem"))->trigger();
    Settle();
    Frame(a)->resize(Frame(a)->size() - QSize(37, 23));
    Settle();
    a->RepaintPage();
    EXPECT_EQ(asked, 1) << answer;
  }
}

// ---------------------------------------------------------------------------
// The status bar's "Modified" mark

TEST(EditorWindowArrange, TheModifiedMarkFollowsTheActiveWindow) {
  Env env;
  TFenceDiagramForm* a = env.OpenSection(kSectionA);
  TFenceDiagramForm* b = env.OpenSection(kSectionB);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  QLabel* panel = env.window->StatusPanel(2);
  ASSERT_NE(panel, nullptr);
  Activate(env, a);
  a->MarkUnsaved();
  EXPECT_EQ(panel->text(), QStringLiteral("Modified"));
  Activate(env, b);
  EXPECT_EQ(panel->text(), QString());
  Activate(env, a);
  EXPECT_EQ(panel->text(), QStringLiteral("Modified"));
  Activate(env, b);
  EXPECT_EQ(panel->text(), QString());
}

// ---------------------------------------------------------------------------
// A new section from the map

TEST(EditorWindowArrange, ANewSectionWithFittedScalesShowsItsLastBoreholeWhole) {
  Env env;
  Prefs().AutoStrata = false;
  Prefs().AutoStrataMessage = false;
  Prefs().CreateInterSections = false;
  AnswerNewSectionDialogs(env, QStringLiteral("F-F'"));
  // A path drawn from beside the first borehole of the row to the third,
  // which stands at the path's end.
  tagNEWXSECTION record;
  record.MinHor = 512300.0;
  record.MaxHor = 512500.0;
  record.MinVert = 5403100.0;
  record.MaxVert = 5403300.0;
  record.Path = {{512300.0, 5403200.0}, {512398.7, 5403249.5}};
  for (const char* n : {"BH-01", "BH-03"}) {
    SBorehole b;
    b.ProjectID = QStringLiteral("Samples");
    b.BoreholeNumber = QString::fromLatin1(n);
    b.Selected = 1;
    record.Boreholes.push_back(b);
  }
  env.answers = {plat::IDYES};  // fit the scales
  plat::SendMessage(plat::WindowHandle(env.window.get()), WM_MAINFORM_NEWXSECTION, 0,
                    reinterpret_cast<plat::LPARAM>(&record));
  TFenceDiagramForm* form = env.Active();
  ASSERT_NE(form, nullptr);
  ASSERT_EQ(form->Doc().Boreholes.size(), 2u);
  Settle();
  form->RepaintPage();

  const TRect fence = form->View.Geo.FenceRect();
  const SFence& f = form->Doc().Template.Fence;
  for (int i = 0; i < 2; ++i) {
    const TRect column = form->BoreholeColumnRect(i);
    ASSERT_GT(column.Right, column.Left) << i;
    EXPECT_GE(column.Left, fence.Left) << i;
    EXPECT_LE(column.Right, fence.Right) << i;
  }
  // The column right of the last borehole is inside the frame as well.
  const hole& last = form->Doc().Boreholes.back();
  if (f.SlotKind(2) != QLatin1String("None")) {
    const double w2 = f.FBoreholeWidth2;
    EXPECT_LE(last.ScreenX + w2 * 0.5 + w2 * 0.2 + 1.0 + f.FBoreholeWidth3, double(fence.Right));
  }
  // Nothing was asked about the scales.
  for (const QString& m : env.messages) EXPECT_FALSE(m.contains(QStringLiteral("Scale is too small"))) << m.toStdString();
}
