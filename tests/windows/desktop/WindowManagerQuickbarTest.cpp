// The strata quickbar worked with the pointer and the keyboard on a real X
// server, with the sample project's location map and a section open: the
// section being edited stays the window in front.
#include "MapMainWindowEnv.h"
#include "TestSupport.h"
#include "XServer.h"
#include "editor/FenceDiagramForm.h"
#include "model/SampleProject.h"
#include "shell/StrataQuickBar.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabBar>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

QString WindowId(QWidget& w) { return QStringLiteral("0x%1").arg(quint64(w.winId()), 0, 16); }

// The main window in front with the keyboard, as the window manager gives it
// (asked again while it is not active yet: a busy window manager can miss a
// request made while the window is still being mapped).
void Activate(QWidget& window) {
  const QString id = WindowId(window);
  QElapsedTimer clock;
  clock.start();
  for (int attempt = 0; attempt < 4 && !window.isActiveWindow(); ++attempt) {
    ASSERT_EQ(cwtest::RunDesktopTool(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), id}), 0);
    ASSERT_EQ(cwtest::RunDesktopTool(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), id}), 0);
    const qint64 until = clock.elapsed() + 5000;
    while (!window.isActiveWindow() && clock.elapsed() < until)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  ASSERT_TRUE(window.isActiveWindow());
}

// A click or keys on the display, handled by the program when these return.
void Click(const QPoint& global) {
  ASSERT_TRUE(cwtest::DeliverInput({QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y()),
                                    QStringLiteral("click"), QStringLiteral("1")}));
}

void Keys(const char* keys) {
  ASSERT_TRUE(cwtest::DeliverInput({QStringLiteral("key"), QString::fromLatin1(keys)}));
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
  Activate(*env.window);
  auto* bar = env.window->findChild<shell::TStrataQuickBar*>();
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(bar->isVisible());

  // The list opened with a click, its first stratum taken with the keys.
  QComboBox* names = bar->StrataNames();
  ASSERT_GT(names->count(), 1);
  Click(names->mapToGlobal(names->rect().center()));
  Keys("Down");
  Keys("Return");
  ASSERT_EQ(names->currentIndex(), 1);
  ASSERT_TRUE(bar->PageShown(bar->TopSheet()));
  ASSERT_EQ(env.window->ActiveChild(), section);

  QTabWidget* pages = bar->StrataPageControl();
  QTabBar* tabs = pages->tabBar();
  Click(tabs->mapToGlobal(tabs->tabRect(pages->indexOf(bar->TopSheet())).center()));
  EXPECT_EQ(pages->currentWidget(), bar->TopSheet());
  EXPECT_EQ(env.window->ActiveChild(), section);
  EXPECT_EQ(env.window->mdiArea()->subWindowList(QMdiArea::StackingOrder).last()->widget(), section);
  EXPECT_TRUE(bar->isVisible());
}
