#pragma once
// The sizes of the windows in the main window's work area as a user meets
// them with the location map maximised: a section or template opened then
// lays out its page at once for the size its window really has, and closing
// a maximised window leaves the others at a size one can work in. Shared by
// the offscreen suite and the desktop suite (there with the main window
// maximised and restored by the window manager).
#include "LocationMapForm.h"
#include "MapImage.h"
#include "MapMainWindowEnv.h"
#include "editor/FenceDiagramForm.h"
#include "model/SampleProject.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <gtest/gtest.h>

namespace sizes_test {

using mapmain_test::HandOverEnv;

inline void Settle() {
  for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
}

inline QMdiSubWindow* FrameOf(QWidget* w) { return w ? qobject_cast<QMdiSubWindow*>(w->parentWidget()) : nullptr; }

inline TFenceDiagramForm* Newest(HandOverEnv& env) {
  TFenceDiagramForm* last = nullptr;
  for (QWidget* w : env.window->Children())
    if (auto* f = qobject_cast<TFenceDiagramForm*>(w)) last = f;
  return last;
}

// The window fills the work area and its page was laid out for the box it
// has there.
inline void ExpectLaidOutForItsWindow(TFenceDiagramForm* form, const char* what) {
  SCOPED_TRACE(what);
  ASSERT_NE(form, nullptr);
  QMdiSubWindow* frame = FrameOf(form);
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->isMaximized());
  const QSize area = frame->mdiArea()->viewport()->size();
  EXPECT_GE(frame->width(), area.width());
  EXPECT_GE(frame->height(), area.height());
  const QSize box = form->PageBoxSize();
  EXPECT_EQ(form->View.Geo.ScrollBox.Width, box.width());
  EXPECT_EQ(form->View.Geo.ScrollBox.Height, box.height());
  EXPECT_GT(box.width(), area.width() * 9 / 10);
  EXPECT_GT(box.height(), area.height() * 9 / 10);
}

// A section over the maximised map, then a template over the maximised
// section: each is laid out for its whole window as soon as it is open.
inline void OpenOverMaximisedWindows(HandOverEnv& env) {
  ASSERT_NE(env.Map(), nullptr);
  Settle();
  ASSERT_TRUE(FrameOf(env.Map())->isMaximized());
  env.window->OpenSectionWindow(QString::fromLatin1(schema::kSampleSection), true);
  ExpectLaidOutForItsWindow(Newest(env), "section over the map");
  env.window->OpenTemplateWindow(QStringLiteral("Default"));
  ExpectLaidOutForItsWindow(Newest(env), "template over the section");
  Settle();
  ExpectLaidOutForItsWindow(Newest(env), "template, a moment later");
}

// Two sections over the map, the last one maximised and closed: the windows
// left are big enough to work in, shown as they are and brought back to
// their normal size; the map has room for its axes.
inline void CloseAMaximisedWindow(HandOverEnv& env) {
  Settle();
  env.window->OpenSectionWindow(QString::fromLatin1(schema::kSampleSection), true);
  Settle();
  TFenceDiagramForm* a = Newest(env);
  env.window->OpenSectionWindow(QString::fromLatin1(schema::kSampleSectionB), true);
  Settle();
  TFenceDiagramForm* b = Newest(env);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  ASSERT_NE(a, b);
  ASSERT_TRUE(FrameOf(b)->isMaximized());
  const QSize area = env.window->mdiArea()->viewport()->size();
  const QSize usable(std::min(area.width() / 2, 480), std::min(area.height() / 2, 360));

  FrameOf(b)->close();
  Settle();
  for (QWidget* w : {static_cast<QWidget*>(a), static_cast<QWidget*>(env.Map())}) {
    QMdiSubWindow* frame = FrameOf(w);
    ASSERT_NE(frame, nullptr);
    SCOPED_TRACE(w->metaObject()->className());
    EXPECT_GE(frame->width(), usable.width());
    EXPECT_GE(frame->height(), usable.height());
    frame->showNormal();
    Settle();
    EXPECT_GE(frame->width(), usable.width());
    EXPECT_GE(frame->height(), usable.height());
  }
  EXPECT_GE(env.Map()->ClickPanel->width(), usable.width() * 3 / 4);
  EXPECT_GE(env.Map()->ClickPanel->height(), usable.height() * 3 / 4);
  // The section's page follows its window.
  EXPECT_EQ(a->View.Geo.ScrollBox.Width, a->PageBoxSize().width());
  EXPECT_EQ(a->View.Geo.ScrollBox.Height, a->PageBoxSize().height());
}

} // namespace sizes_test
