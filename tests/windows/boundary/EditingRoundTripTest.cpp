// A session of editing as a user works it, from opening a section to
// opening it again: a new stratum drawn with the strata quickbar, a paragraph
// and a polyline placed on the page, two presses of Undo, Save, Close, and
// the section opened again. What the project keeps, and what the window
// shows after opening it again, is what was on screen when it was saved.
#include "EditorTestSupport.h"
#include "PageMouse.h"

#include "editor/FenceDiagramForm.h"
#include "editor/ParagraphTextForm.h"
#include "editor/PolyLineClass.h"
#include "editor/PolyLineSeams.h"
#include "shell/MainForm.h"
#include "shell/StrataQuickBar.h"
#include "strataform/StrataForm.h"

#include <QAction>
#include <QApplication>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <gtest/gtest.h>

using editortest::Env;
using namespace boundarytest;
using editortest::Scalar;

namespace {

const QString kSection = QString::fromLatin1(schema::kSampleSection);

int Count(const Env& env, const char* sql) {
  return Scalar(env.ProjectDbPath(), QString::fromLatin1(sql), {{"N", kSection}}).toInt();
}

// The strata of a window, one line per boundary with its points.
QStringList Describe(const std::vector<StrataStruct>& strata) {
  QStringList out;
  for (const StrataStruct& s : strata)
    for (std::size_t g = 0; g < s.Segments.size(); ++g)
      for (const TBoundary* line : {&s.Segments[g].Top, &s.Segments[g].Bottom}) {
        QString text = QStringLiteral("%1 %2 %3 uses '%4':")
                           .arg(s.StrataName)
                           .arg(g)
                           .arg(line == &s.Segments[g].Top ? "top" : "bottom")
                           .arg(line->UseThis);
        for (const MyPoint& p : line->Points) text += QStringLiteral(" (%1 %2)").arg(p.X, 0, 'f', 3).arg(p.Y, 0, 'f', 3);
        out << text;
      }
  return out;
}

} // namespace

TEST(EditingRoundTrip, StratumParagraphPolylineTwoUndosSaveCloseReopen) {
  Env env;
  TFenceDiagramForm* form = env.OpenSection(kSection);
  ASSERT_NE(form, nullptr);
  QWidget* image = form->findChild<QWidget*>(QStringLiteral("Image"));
  ASSERT_NE(image, nullptr);
  const int paragraphsBefore = Count(env, "SELECT COUNT(*) FROM Paragraphs WHERE NameID = :N");
  const int polylinesBefore = Count(env, "SELECT COUNT(*) FROM Polylines WHERE FenceName = :N");

  // A new stratum: "Add", the first of the project's strata, then each
  // boundary drawn across the section with "New", three clicks and "Done".
  QString picked;
  env.forms["TStrataForm"] = [&](QDialog& d) {
    auto& f = static_cast<TStrataForm&>(d);
    f.ProjectDBGrid->setCurrentCell(0, 0);
    picked = f.ProjectDBGrid->item(0, 0)->text();
    f.ProjectDBGridClick();
    f.OKBtn2Click();
    return int(plat::mrNone);
  };
  Press(env, "AddStrataBtn");
  ASSERT_FALSE(picked.isEmpty());
  const TRect fr = form->View.Geo.FenceRect();
  const int w = fr.Right - fr.Left, h = fr.Bottom - fr.Top;
  for (const auto& [newButton, doneButton, y] :
       {std::tuple{"AddBoundaryTopBtn", "DoneTopBtn", fr.Top + h * 3 / 10},
        std::tuple{"AddBoundaryBottomBtn", "DoneBottomBtn", fr.Top + h * 6 / 10}}) {
    Press(env, newButton);
    for (const QPoint p : {QPoint(fr.Left + 2, y), QPoint(fr.Left + w / 2, y + 12), QPoint(fr.Right - 2, y + 4)})
      ClickAt(image, p);
    Press(env, doneButton);
  }
  ASSERT_TRUE(env.messages.isEmpty()) << env.messages.join("\n").toStdString();
  const QStringList drawn = Describe(form->Doc().Strata);
  ASSERT_TRUE(drawn.filter(picked + QStringLiteral(" 0 top")).size() == 1) << drawn.join("\n").toStdString();

  // A paragraph dragged out in the lower part of the section area.
  env.forms["TParagraphTextForm"] = [](QDialog& d) {
    auto& f = static_cast<TParagraphTextForm&>(d);
    f.Text->setPlainText(QStringLiteral("Seepage seen here"));
    f.OkBtnClick();
    return int(plat::mrNone);
  };
  const QPoint from(fr.Left + w / 10, fr.Top + h * 8 / 10), to(fr.Left + w / 3, fr.Top + h * 9 / 10);
  form->ParagraphBtnClick();
  form->ImageMouseDown(Qt::LeftButton, Qt::NoModifier, from.x(), from.y());
  form->ImageMouseMove(Qt::NoModifier, to.x(), to.y());
  form->ImageMouseUp(Qt::LeftButton, Qt::NoModifier, to.x(), to.y());
  ASSERT_EQ(form->Doc().Paragraphs.size(), std::size_t(paragraphsBefore) + 1);

  // A polyline of three points, ended with the right button and kept with OK.
  env.forms["TPolylineForm"] = [](QDialog&) { return int(plat::mrOk); };
  TPolyLineClass* lines = PolylineObjectOf(form->View);
  ASSERT_NE(lines, nullptr);
  const std::size_t linesBefore = lines->GetPolylines().size();
  env.window->Action(QStringLiteral("PolylineBtn"))->trigger();
  const int ly = fr.Top + h / 5;
  for (const QPoint p : {QPoint(fr.Left + w / 2, ly), QPoint(fr.Left + w * 6 / 10, ly + 20),
                         QPoint(fr.Left + w * 7 / 10, ly)}) {
    form->ImageMouseMove(Qt::NoModifier, p.x(), p.y());
    form->ImageMouseDown(Qt::LeftButton, Qt::NoModifier, p.x(), p.y());
    form->ImageMouseUp(Qt::LeftButton, Qt::NoModifier, p.x(), p.y());
  }
  const QPoint end(fr.Left + w * 7 / 10, ly);
  form->ImageMouseUp(Qt::RightButton, Qt::NoModifier, end.x(), end.y());
  ASSERT_EQ(lines->GetPolylines().size(), linesBefore + 1);

  // Two presses of Undo take back the polyline, then the paragraph; the
  // stratum stays.
  QAction* undo = env.window->Action(QStringLiteral("SecUndoBtn"));
  undo->trigger();
  EXPECT_EQ(lines->GetPolylines().size(), linesBefore);
  EXPECT_EQ(form->Doc().Paragraphs.size(), std::size_t(paragraphsBefore) + 1);
  undo->trigger();
  EXPECT_EQ(form->Doc().Paragraphs.size(), std::size_t(paragraphsBefore));
  EXPECT_EQ(lines->GetPolylines().size(), linesBefore);
  EXPECT_EQ(Describe(form->Doc().Strata), drawn);
  EXPECT_FALSE(form->Saved);

  // Save and close: no question, since nothing is left unsaved.
  env.window->Action(QStringLiteral("SaveXSec"))->trigger();
  ASSERT_TRUE(form->Saved) << env.messages.join("\n").toStdString();
  env.messages.clear();
  QPointer<QMdiSubWindow> frame = qobject_cast<QMdiSubWindow*>(form->parentWidget());
  ASSERT_FALSE(frame.isNull());
  frame->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_TRUE(frame.isNull());
  EXPECT_TRUE(env.messages.isEmpty()) << env.messages.join("\n").toStdString();

  // Stored: the stratum with both its lines, neither the paragraph nor the polyline.
  EXPECT_EQ(Count(env, "SELECT COUNT(*) FROM Paragraphs WHERE NameID = :N"), paragraphsBefore);
  EXPECT_EQ(Count(env, "SELECT COUNT(*) FROM Polylines WHERE FenceName = :N"), polylinesBefore);
  EXPECT_EQ(Scalar(env.ProjectDbPath(),
                   "SELECT COUNT(*) FROM StrataPoints WHERE NameID = :N AND StrataName = :S AND LineIndex = 0",
                   {{"N", kSection}, {"S", picked}})
                .toInt(),
            6);

  // Opened again, the window shows what was saved.
  form = env.OpenSection(kSection);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(Describe(form->Doc().Strata), drawn);
  EXPECT_EQ(form->Doc().Paragraphs.size(), std::size_t(paragraphsBefore));
  EXPECT_EQ(PolylineObjectOf(form->View)->GetPolylines().size(), linesBefore);
  EXPECT_TRUE(form->Saved);
}
