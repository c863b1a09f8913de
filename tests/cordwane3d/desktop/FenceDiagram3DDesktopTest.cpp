// The 3D view in the main window on a real X server, where its scene draws
// into a window of its own on the display: the view opened from a section
// stands in front of that section and a click on it reaches the view.
#include "TFenceDiagram3DForm.h"

#include "FenceSceneTestSupport.h"
#include "ProgramTestSupport.h"
#include "TestSupport.h"
#include "TFenceDiagram3DRenderCanvas.h"
#include "XServer.h"
#include "editor/FenceDiagramForm.h"
#include "model/SampleProject.h"

#include <QApplication>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QWindow>
#include <gtest/gtest.h>

using fence3dtest::Program;

namespace {

// The widgets that mouse presses reach.
struct Presses : QObject {
  QList<QPointer<QObject>> receivers;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType()) receivers << watched;
    return false;
  }
};

// A click of the display's pointer at the middle of the main window's work
// area, once the server has a window of the main window under the pointer
// there (a busy window manager may not yet have taken down the frame of the
// dialog just closed over it); the widgets the press reached.
QList<QPointer<QObject>> ClickTheWorkArea(Program& p) {
  QWidget* area = p.Main().mdiArea()->viewport();
  const QPoint at = area->mapToGlobal(area->rect().center());
  Presses presses;
  qApp->installEventFilter(&presses);
  EXPECT_TRUE(cwtest::ClickOn(p.Main(), at));
  // A press goes up through the widgets it reaches in one delivery: once it
  // has reached one, it has reached them all.
  cwtest::WaitUntil([&presses] { return !presses.receivers.isEmpty(); });
  qApp->removeEventFilter(&presses);
  return presses.receivers;
}

} // namespace

// The first view of the program, opened while a section is open: its scene
// window on the display stands in front of the section's, the view stays
// the active window and a click on it reaches the view, not the section
// behind it. So does the next view.
TEST(FenceDiagram3DDesktop, TheViewOpensInFrontOfTheSectionAndTakesTheClicks) {
  CW_NEED_X_SERVER();
  REQUIRE_3D_GL();
  Program p;
  p.Main().OpenSectionWindow(QString::fromLatin1(schema::kSampleSection), true);
  cwtest::WaitUntil([&p] { return qobject_cast<TFenceDiagramForm*>(p.Main().ActiveChild()) != nullptr; });
  ASSERT_NE(qobject_cast<TFenceDiagramForm*>(p.Main().ActiveChild()), nullptr);
  for (int opening = 1; opening <= 2; ++opening) {
    TFenceDiagram3DForm* view = p.OpenView();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->RenderCanvas->DrawsOnScreen()) << "the scene draws into a window of the display";
    // The scene's window is shown on the display.
    cwtest::WaitUntil([&p, view] {
      const QWindow* scene = view->RenderCanvas->windowHandle();
      return p.Main().ActiveChild() == view && scene && scene->isExposed();
    });
    ASSERT_EQ(p.Main().ActiveChild(), view) << opening;
    const QList<QPointer<QObject>> reached = ClickTheWorkArea(p);
    ASSERT_FALSE(reached.isEmpty()) << opening;
    // The press reaches the scene's window and goes up through the view
    // to its frame in the work area.
    QWidget* frame = view->parentWidget();
    for (const QPointer<QObject>& r : reached) {
      if (!r) continue;
      EXPECT_TRUE(r == frame || frame->isAncestorOf(static_cast<QWidget*>(r.data())))
          << opening << ": the press reached " << r->metaObject()->className() << " " << r->objectName().toStdString();
    }
    EXPECT_EQ(p.Main().ActiveChild(), view) << opening;
  }
}
