#pragma once
// The user's mouse and strata quickbar on an editor window's page image, for
// the strata editing suites.
#include "EditorTestSupport.h"
#include "editor/FenceDiagramForm.h"
#include "shell/MainForm.h"
#include "shell/StrataQuickBar.h"

#include <QApplication>
#include <QComboBox>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace boundarytest {

// A move over the image with no button held.
inline void Hover(QWidget* image, QPoint p) {
  QMouseEvent e(QEvent::MouseMove, QPointF(p), QPointF(image->mapToGlobal(p)), Qt::NoButton, Qt::NoButton,
                Qt::NoModifier);
  QApplication::sendEvent(image, &e);
}

// The pointer moves to the point and the left button is clicked there.
inline void ClickAt(QWidget* image, QPoint p) {
  Hover(image, p);
  QTest::mouseClick(image, Qt::LeftButton, Qt::NoModifier, p);
}

// A drag with the left button held from one point to another.
inline void Drag(QWidget* image, QPoint from, QPoint to) {
  Hover(image, from);
  QTest::mousePress(image, Qt::LeftButton, Qt::NoModifier, from);
  QMouseEvent move(QEvent::MouseMove, QPointF(to), QPointF(image->mapToGlobal(to)), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(image, &move);
  QTest::mouseRelease(image, Qt::LeftButton, Qt::NoModifier, to);
}

// The page pixel of a point of the section.
inline QPoint Pix(TFenceDiagramForm* form, const MyPoint& p) {
  return QPoint(form->View.Geo.FromRealToPixX(p.X), form->View.Geo.FromRealToPixY(p.Y));
}

// A quickbar button the user can press: enabled, on a page whose tab shows.
inline void Press(editortest::Env& env, const char* name) {
  shell::TStrataQuickBar* bar = env.window->StrataQuickBar();
  QToolButton* b = bar->Button(QString::fromLatin1(name));
  ASSERT_NE(b, nullptr) << name;
  ASSERT_TRUE(b->isEnabled()) << name;
  ASSERT_TRUE(bar->PageShown(b->parentWidget())) << name;
  b->click();
}

// The section saved, its window closed and the section opened again in a new
// window. Null (after a failure is recorded) when a step did not work.
inline TFenceDiagramForm* SaveAndReopen(editortest::Env& env, TFenceDiagramForm* form, const QString& section) {
  env.window->Action(QStringLiteral("SaveXSec"))->trigger();
  if (!form->Saved) {
    ADD_FAILURE() << "not saved: " << env.messages.join("\n").toStdString();
    return nullptr;
  }
  QPointer<QMdiSubWindow> frame = qobject_cast<QMdiSubWindow*>(form->parentWidget());
  if (frame) frame->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  if (!frame.isNull()) {
    ADD_FAILURE() << "the window stayed open";
    return nullptr;
  }
  return env.OpenSection(section);
}

// The stratum at `position` of the quickbar's list, picked as the user picks it.
inline void Choose(editortest::Env& env, int position) {
  QComboBox* names = env.window->StrataQuickBar()->StrataNames();
  ASSERT_LT(position, names->count());
  names->setCurrentIndex(position);
  emit names->activated(position);
}

} // namespace boundarytest
