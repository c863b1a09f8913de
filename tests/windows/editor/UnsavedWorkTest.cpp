// Unsaved work in the editor windows: every change marks the document, a
// close or an exit whose save did not happen keeps the work, refreshing the
// logs asks before it gives edits up, and a document has one window.
#include "EditorTestSupport.h"
#include "FloatEdit.h"

#include "editor/LogBitmapsForm.h"
#include "editor/DrawingOrderForm.h"
#include "editor/LegendForm.h"
#include "editor/AddLineForm.h"
#include "editor/MapExtentsForm.h"
#include "editor/ParagraphTextForm.h"
#include "editor/PolyLineClass.h"
#include "editor/PolylineForm.h"
#include "editor/PolyLineSeams.h"
#include "editor/RectangleForm.h"
#include "editor/ScaleBarForm.h"
#include "editor/CrossSectionDataForm.h"
#include "coldialogs/TextColumnTypeForm.h"
#include "shell/OpenProjectForm.h"
#include "shell/Passwords.h"
#include "strataform/StrataForm.h"
#include "templates/ChgPasswordFrm.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>

using editortest::Env;
using editortest::Frame;
using editortest::Scalar;

namespace {
const QString kSection = QString::fromLatin1(schema::kSampleSection);
const QString kSectionB = QString::fromLatin1(schema::kSampleSectionB);
const QString kSectionQuestion =
    QStringLiteral("Warning|Changes to the Cross Section have not been saved. Do you wish to save them now?");
const QString kTemplateQuestion =
    QStringLiteral("Warning|Changes to the Template have not been saved. Do you wish to save them now?");
const QString kRefreshQuestion = QStringLiteral(
    "Warning|Changes to the Cross Section have not been saved. Refreshing the Lodrin information reads the Cross "
    "Section again and discards them. Do you wish to continue?");

QString Mark(Env& env) { return env.window->StatusPanel(2)->text(); }

int EditorCount(Env& env) {
  int n = 0;
  for (QWidget* w : env.window->Children())
    if (qobject_cast<TFenceDiagramForm*>(w)) ++n;
  return n;
}

// A paragraph added through the section's "Paragraph Text" dialog.
void AddParagraph(Env& env, TFenceDiagramForm* form, const QString& text) {
  env.forms["TParagraphTextForm"] = [text](QDialog& d) {
    SParaText p;
    p.Left = 1000, p.Top = 1000, p.Right = 3000, p.Bottom = 2000;
    p.Text = text;
    static_cast<TParagraphTextForm&>(d).Paragraphs.push_back(p);
    return int(plat::mrOk);
  };
  form->ParagraphTextClick();
  env.forms.remove("TParagraphTextForm");
}

// The sample section opened in its window with a paragraph added and not
// saved; null when that did not come about.
TFenceDiagramForm* OpenWithUnsavedParagraph(Env& env) {
  TFenceDiagramForm* form = env.OpenSection(kSection);
  if (!form) return nullptr;
  AddParagraph(env, form, "keep me");
  return form->Saved ? nullptr : form;
}

// The window still holds its unsaved work: its `paragraphs` and the mark.
void ExpectWorkKept(Env& env, TFenceDiagramForm* form, std::size_t paragraphs) {
  EXPECT_EQ(form->Doc().Paragraphs.size(), paragraphs);
  EXPECT_FALSE(form->Saved);
  EXPECT_EQ(Mark(env), "Modified");
}

// A pixel well inside the section area.
QPoint InsideFence(TFenceDiagramForm* form, double fx = 1.0 / 3, double fy = 1.0 / 3) {
  const TRect fence = form->View.Geo.FenceRect();
  return {fence.Left + int(fence.Width() * fx), fence.Top + int(fence.Height() * fy)};
}

// A left press, a move and a release on the page, as the page image hands them on.
void Drag(TFenceDiagramForm* form, QPoint from, QPoint to) {
  form->ImageMouseDown(Qt::LeftButton, Qt::NoModifier, from.x(), from.y());
  form->ImageMouseMove(Qt::NoModifier, to.x(), to.y());
  form->ImageMouseUp(Qt::LeftButton, Qt::NoModifier, to.x(), to.y());
}

// A polyline of two points drawn with the polyline tool, ended with the
// right button (its dialog follows).
void DrawPolyline(TFenceDiagramForm* form) {
  form->PolylineBtnClick();
  for (const QPoint p : {InsideFence(form, 0.2, 0.2), InsideFence(form, 0.6, 0.4)}) {
    form->ImageMouseDown(Qt::LeftButton, Qt::NoModifier, p.x(), p.y());
    form->ImageMouseUp(Qt::LeftButton, Qt::NoModifier, p.x(), p.y());
  }
  const QPoint end = InsideFence(form, 0.6, 0.4);
  form->ImageMouseUp(Qt::RightButton, Qt::NoModifier, end.x(), end.y());
}

std::size_t PolylineCount(TFenceDiagramForm* form) {
  TPolyLineClass* lines = PolylineObjectOf(form->View);
  return lines ? lines->Polylines.size() : 0;
}

int Ok(QDialog&) { return int(plat::mrOk); }

} // namespace

// ---------------------------------------------------------------------------
// Every change marks the document; a cancelled dialog changes nothing

TEST(UnsavedWork, EveryChangeMarksTheSectionAndACancelledDialogDoesNot) {
  Env env;
  TFenceDiagramForm* form = env.OpenSection(kSectionB);
  ASSERT_NE(form, nullptr);
  ASSERT_GE(form->Doc().Strata.size(), 2u);
  struct Case {
    const char* what;
    const char* dialog;
    std::function<int(QDialog&)> ok;  // works the dialog to OK
    std::function<void()> run;
  };
  const Case cases[] = {
      {"paragraph list", "TParagraphTextForm",
       [](QDialog& d) {
         static_cast<TParagraphTextForm&>(d).Paragraphs.push_back(SParaText{});
         return int(plat::mrOk);
       },
       [&] { form->ParagraphTextClick(); }},
      {"picture list", "TLogBitmapsForm", Ok, [&] { form->BitmapsMenuClick(); }},
      {"line list", "TAddLineForm", Ok, [&] { form->LinesMenuItemClick(); }},
      {"rectangle list", "TRectangleForm", Ok, [&] { form->RectanglesMenuItemClick(); }},
      {"scales", "TCrossSectionDataForm",
       [](QDialog& d) {
         static_cast<TCrossSectionDataForm&>(d).WorkingOptions.XScale += 1.0;
         return int(plat::mrOk);
       },
       [&] { form->DataBtnClick(); }},
      {"legend", "TLegendForm",
       [](QDialog& d) {
         std::vector<StrataStruct>& legend = static_cast<TLegendForm&>(d).LegendStrataList;
         if (legend.empty())
           legend.emplace_back();
         else
           legend.pop_back();
         return int(plat::mrOk);
       },
       [&] { form->LegendBtnClick(); }},
      {"drawing order", "TDrawingOrderForm",
       [](QDialog& d) {
         auto& f = static_cast<TDrawingOrderForm&>(d);
         std::swap(f.WorkingStrata[0], f.WorkingStrata[1]);
         return int(plat::mrOk);
       },
       [&] { form->DrawingOrderBtnClick(); }},
      {"strata properties", "TStrataForm",
       [](QDialog& d) {
         StrataStruct& s = static_cast<TStrataForm&>(d).StrataList.at(0);
         s.UseCurveFit = !s.UseCurveFit;
         return int(plat::mrOk);
       },
       [&] {
         form->StrataCombo->setCurrentIndex(1);
         form->EditBtnClick();
       }},
      {"graph column kind", "TTextColumnTypeForm",
       [](QDialog& d) {
         static_cast<TTextColumnTypeForm&>(d).Options.RemarkType1 = QStringLiteral("Chosen");
         return int(plat::mrOk);
       },
       [&] { form->GraphClick(); }},
      {"map extents", "TMapExtentsForm",
       [](QDialog& d) {
         static_cast<TMapExtentsForm&>(d).MinHorValue->setText(QStringLiteral("512250.5"));
         return int(plat::mrOk);
       },
       [&] { form->LocationMapItemClick(); }},
      {"paragraph placed with the mouse", "TParagraphTextForm", Ok,
       [&] {
         form->ParagraphBtnClick();
         Drag(form, InsideFence(form), InsideFence(form) + QPoint(60, 40));
       }},
      {"line placed with the mouse", "TAddLineForm", Ok,
       [&] {
         form->LineBtnClick();
         Drag(form, InsideFence(form, 0.5, 0.5), InsideFence(form, 0.7, 0.6));
       }},
      {"polyline drawn with the mouse", "TPolylineForm", Ok, [&] { DrawPolyline(form); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    env.window->Action("SaveBtn")->trigger();
    ASSERT_TRUE(form->Saved);
    ASSERT_EQ(Mark(env), QString());
    env.modals.clear();
    env.forms.remove(c.dialog);
    c.run();  // the dialog is cancelled
    EXPECT_EQ(env.modals.filter(c.dialog).size(), 1) << env.modals.join(",").toStdString();
    EXPECT_TRUE(form->Saved);
    EXPECT_EQ(Mark(env), QString());
    EXPECT_EQ(form->PlacementMode, 0);

    env.forms[c.dialog] = c.ok;
    c.run();
    EXPECT_FALSE(form->Saved);
    EXPECT_EQ(Mark(env), "Modified");
    env.forms.remove(c.dialog);
  }
  // Undo changes the document as well.
  env.window->Action("SaveBtn")->trigger();
  ASSERT_TRUE(form->Saved);
  ASSERT_FALSE(form->UndoList.empty());
  form->UndoLastChange();
  EXPECT_FALSE(form->Saved);
  EXPECT_EQ(Mark(env), "Modified");
}

TEST(UnsavedWork, MovingAndResizingAPageObjectWithTheMouseMarksTheSection) {
  Env env;
  TFenceDiagramForm* form = env.OpenSection(kSection);
  ASSERT_NE(form, nullptr);
  const strata::TStrataGeometry& g = form->View.Geo;
  const QPoint c = InsideFence(form, 0.5, 0.5);
  // A rectangle whose centre and left edge fall on whole pixels.
  SRectangle r;
  r.Left = g.FromPixToPageX(c.x() - 60);
  r.Right = g.FromPixToPageX(c.x() + 60);
  r.Top = g.FromPixToPageY(c.y() - 60);
  r.Bottom = g.FromPixToPageY(c.y() + 60);
  env.forms["TRectangleForm"] = [r](QDialog& d) {
    auto& f = static_cast<TRectangleForm&>(d);
    f.Rectangles = {r};
    return int(plat::mrOk);
  };
  form->RectanglesMenuItemClick();
  ASSERT_EQ(form->Doc().Rectangles.size(), 1u);

  struct Step {
    const char* what;
    QPoint from, to;
  };
  const Step steps[] = {{"move", c, c + QPoint(30, 20)}, {"resize", QPoint(c.x() + 30 - 60, c.y() + 20), c}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    env.window->Action("SaveBtn")->trigger();
    ASSERT_TRUE(form->Saved);
    const SRectangle before = form->Doc().Rectangles[0];
    Drag(form, s.from, s.to);
    const SRectangle& after = form->Doc().Rectangles[0];
    EXPECT_TRUE(before.Left != after.Left || before.Top != after.Top || before.Right != after.Right);
    EXPECT_FALSE(form->Saved);
    EXPECT_EQ(Mark(env), "Modified");
  }
  // Closing now asks; No discards.
  QPointer<QMdiSubWindow> frame = Frame(form);
  env.messages.clear();
  frame->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(env.messages, QStringList{kSectionQuestion});
  EXPECT_TRUE(frame.isNull());
}

// ---------------------------------------------------------------------------
// Templates

TEST(UnsavedWork, ATemplateChangeIsMarkedAskedAboutOnClosingAndSaveClearsTheMark) {
  Env env;
  TFenceDiagramForm* form = env.OpenTemplate("Default");
  ASSERT_NE(form, nullptr);
  ASSERT_EQ(form->EditMode, 2);
  const auto stored = [&env] {
    return Scalar(env.ProgramDbPath(), "SELECT SBLength FROM TemplateScaleBar WHERE Name = :N", {{"N", "Default"}})
        .toDouble();
  };
  double length = 40.0;
  env.forms["TScaleBarForm"] = [&length](QDialog& d) {
    static_cast<TScaleBarForm&>(d).ScaleBar.Length = length;
    return int(plat::mrOk);
  };
  form->ScaleBarTemBtnClick();
  EXPECT_FALSE(form->Saved);
  EXPECT_EQ(Mark(env), "Modified");
  env.window->Action("SaveTemplate")->trigger();
  EXPECT_TRUE(form->Saved);
  EXPECT_EQ(Mark(env), QString());
  EXPECT_EQ(stored(), 40.0);

  length = 55.0;
  form->ScaleBarTemBtnClick();
  ASSERT_FALSE(form->Saved);
  QPointer<QWidget> alive = form;
  env.messages.clear();
  env.answers = {plat::IDYES};
  env.window->Action("CloseTemplateMenuItem")->trigger();
  EXPECT_EQ(env.messages, QStringList{kTemplateQuestion});
  EXPECT_TRUE(alive.isNull());
  EXPECT_EQ(stored(), 55.0);
  EXPECT_EQ(Mark(env), QString());
}

// ---------------------------------------------------------------------------
// A close whose save did not happen

TEST(UnsavedWork, AWindowWhoseSaveDidNotHappenStaysOpenWithItsWork) {
  struct Case {
    const char* what;
    bool mainCloseCommand;  // the main window's "Close Cross Section"; else the window's own close
    bool noName;            // Save runs Save As, whose name dialog is cancelled; else the save fails
  };
  const Case cases[] = {{"own close, failed save", false, false},
                        {"own close, name dialog cancelled", false, true},
                        {"close command, failed save", true, false},
                        {"close command, name dialog cancelled", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Env env;
    TFenceDiagramForm* form = OpenWithUnsavedParagraph(env);
    ASSERT_NE(form, nullptr);
    const std::size_t paragraphs = form->Doc().Paragraphs.size();
    if (c.noName)
      form->Doc().DataOptions.NameID.clear();  // a section that was never given a name
    else
      env.window->DataDB->Execute("DROP TABLE XPath");
    QPointer<QMdiSubWindow> frame = Frame(form);
    env.messages.clear();
    env.answers = {plat::IDYES};
    if (c.mainCloseCommand)
      env.window->Action("CloseXSec")->trigger();
    else
      frame->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(frame.isNull());
    EXPECT_EQ(env.messages.value(0), kSectionQuestion);
    EXPECT_EQ(env.modals.contains("TCrossSecName"), c.noName);
    ExpectWorkKept(env, form, paragraphs);
    EXPECT_EQ(env.Active(), form);
  }
}

// The save question put aside (Escape, or its close box): whatever asked
// for the close, nothing closes, the work stays unsaved in its window and
// the program and the project go on. Yes and No keep their meaning.
TEST(UnsavedWork, PuttingTheSaveQuestionAsideCancelsTheCloseAndKeepsTheWork) {
  struct Way {
    const char* what;
    std::function<void(Env&, QMdiSubWindow*)> close;
  };
  const Way ways[] = {
      {"the window's own close", [](Env&, QMdiSubWindow* frame) { frame->close(); }},
      {"Close Cross Section", [](Env& env, QMdiSubWindow*) { env.window->Action("CloseXSec")->trigger(); }},
      {"Exit (Ctrl+Q)", [](Env& env, QMdiSubWindow*) { env.window->Action("FileExitItem")->trigger(); }},
      {"the main window closed", [](Env& env, QMdiSubWindow*) { EXPECT_FALSE(env.window->close()); }},
      {"Close Project", [](Env& env, QMdiSubWindow*) { env.window->Action("CloseProject")->trigger(); }},
      {"Open Project, OK", [](Env& env, QMdiSubWindow*) {
         // The open project chosen again: opening it closes its windows first.
         env.forms["TOpenProjectForm"] = [id = env.installed.projectId](QDialog& d) {
           auto& form = static_cast<TOpenProjectForm&>(d);
           for (int row = 0; row < int(form.Rows().size()); ++row)
             if (form.Rows()[std::size_t(row)].Number == id) form.SelectRow(row);
           form.OKBtnClick();
           return int(plat::mrNone);
         };
         env.window->Action("OpenProject")->trigger();
       }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.what);
    Env env;
    TFenceDiagramForm* form = OpenWithUnsavedParagraph(env);
    ASSERT_NE(form, nullptr);
    const std::size_t paragraphs = form->Doc().Paragraphs.size();
    const auto storedParagraphs = [&env] {
      return Scalar(env.ProjectDbPath(), "SELECT COUNT(*) FROM Paragraphs WHERE NameID = :N", {{"N", kSection}})
          .toInt();
    };
    const int stored = storedParagraphs();
    QPointer<QMdiSubWindow> frame = Frame(form);
    env.messages.clear();
    env.answers = {plat::IDCANCEL};
    way.close(env, frame);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(frame.isNull());
    EXPECT_EQ(env.messages, QStringList{kSectionQuestion});
    ExpectWorkKept(env, form, paragraphs);
    EXPECT_FALSE(env.window->TerminateRequested());
    EXPECT_TRUE(env.window->CurrentDb.IsProjectOpen());
    // Nothing was written: the stored section has its paragraphs as before.
    EXPECT_EQ(storedParagraphs(), stored);
    // No still gives the work up and closes.
    env.answers = {plat::IDNO};
    frame->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(frame.isNull());
  }
}

TEST(UnsavedWork, ExitStopsWhileAWindowKeepsWorkItCouldNotSave) {
  Env env;
  TFenceDiagramForm* form = env.OpenSection(kSection);
  ASSERT_NE(form, nullptr);
  AddParagraph(env, form, "keep me");
  env.window->DataDB->Execute("DROP TABLE XPath");
  QPointer<QMdiSubWindow> frame = Frame(form);
  for (const char* how : {"Exit", "main window closed"}) {
    SCOPED_TRACE(how);
    env.messages.clear();
    env.answers = {plat::IDYES};
    if (QLatin1String(how) == QLatin1String("Exit"))
      env.window->Action("FileExitItem")->trigger();
    else
      EXPECT_FALSE(env.window->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(env.messages.value(0), kSectionQuestion);
    ASSERT_FALSE(frame.isNull());
    EXPECT_FALSE(env.window->TerminateRequested());
    EXPECT_FALSE(form->Saved);
  }
  // Giving the work up lets the program close.
  env.answers = {plat::IDNO};
  EXPECT_TRUE(env.window->close());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(frame.isNull());
}

// ---------------------------------------------------------------------------
// Refreshing the logs

TEST(UnsavedWork, RefreshAsksBeforeReadingAnUnsavedSectionAgain) {
  Env env;
  TFenceDiagramForm* form = env.OpenSection(kSection);
  ASSERT_NE(form, nullptr);
  const std::size_t paragraphs = form->Doc().Paragraphs.size();
  AddParagraph(env, form, "keep me");
  const std::size_t edited = form->Doc().Paragraphs.size();
  ASSERT_GT(edited, paragraphs);
  env.forms["TPolylineForm"] = Ok;
  DrawPolyline(form);
  ASSERT_EQ(PolylineCount(form), 1u);
  ASSERT_FALSE(form->Saved);

  // No: nothing is read again, the edits and the mark stay.
  env.messages.clear();
  env.answers = {plat::IDNO};
  env.window->Action("RefreshLodrin")->trigger();
  EXPECT_EQ(env.messages, QStringList{kRefreshQuestion});
  EXPECT_EQ(form->Doc().Paragraphs.size(), edited);
  EXPECT_EQ(PolylineCount(form), 1u);
  EXPECT_FALSE(form->Saved);
  EXPECT_EQ(Mark(env), "Modified");

  // Yes: the section as stored, and the mark says so.
  env.messages.clear();
  env.answers = {plat::IDYES};
  env.window->Action("RefreshLodrin")->trigger();
  EXPECT_EQ(env.messages, QStringList{kRefreshQuestion});
  EXPECT_EQ(form->Doc().Paragraphs.size(), paragraphs);
  EXPECT_EQ(PolylineCount(form), 0u);
  EXPECT_TRUE(form->Saved);
  EXPECT_EQ(Mark(env), QString());

  // A saved section is read again without a question.
  env.messages.clear();
  env.window->Action("RefreshLodrin")->trigger();
  EXPECT_TRUE(env.messages.isEmpty()) << env.messages.join("\n").toStdString();
  EXPECT_EQ(form->Doc().Boreholes.size(), 5u);
}

// ---------------------------------------------------------------------------
// One window per document

TEST(UnsavedWork, OpeningAnOpenDocumentBringsItsWindowForward) {
  Env env;
  TFenceDiagramForm* a = env.OpenSection(kSection);
  ASSERT_NE(a, nullptr);
  AddParagraph(env, a, "keep me");
  const std::size_t paragraphs = a->Doc().Paragraphs.size();
  TFenceDiagramForm* b = env.OpenSection(kSectionB);
  ASSERT_NE(b, nullptr);
  ASSERT_NE(a, b);
  TFenceDiagramForm* t = env.OpenTemplate("Default");
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(EditorCount(env), 3);

  // Through the chooser, and by the map's "edit this section" in other letter case.
  EXPECT_EQ(env.OpenSection(kSection), a);
  EXPECT_EQ(EditorCount(env), 3);
  env.window->mdiArea()->setActiveSubWindow(Frame(t));
  env.window->OnEditCrossSection(kSection.toLower());
  EXPECT_EQ(env.Active(), a);
  EXPECT_EQ(EditorCount(env), 3);
  // The window was not read again: the edit is still there.
  EXPECT_EQ(a->Doc().Paragraphs.size(), paragraphs);
  EXPECT_FALSE(a->Saved);

  EXPECT_EQ(env.OpenTemplate("Default"), t);
  env.window->mdiArea()->setActiveSubWindow(Frame(b));
  env.window->OpenTemplateWindow("DEFAULT");
  EXPECT_EQ(env.Active(), t);
  EXPECT_EQ(EditorCount(env), 3);
}

TEST(UnsavedWork, ChangingThePasswordOfAnOpenTemplateActsOnItsWindow) {
  Env env;
  TFenceDiagramForm* t = env.OpenTemplate("Default");
  ASSERT_NE(t, nullptr);
  ASSERT_NE(env.OpenSection(kSection), nullptr);
  // The user opens the template to change its password: its window comes forward.
  EXPECT_EQ(env.OpenTemplate("Default"), t);
  env.modals.clear();
  env.forms["TChgPasswordFrm"] = [](QDialog& d) {
    auto& f = static_cast<TChgPasswordFrm&>(d);
    f.CurPass->setText("");
    f.nPass1Box->setText("secret");
    f.nPass2Box->setText("secret");
    f.OKBtn1->click();
    return int(plat::mrNone);
  };
  env.window->Action("ChangeTemplatePassword")->trigger();
  EXPECT_EQ(env.modals, QStringList{"TChgPasswordFrm"});
  EXPECT_EQ(EditorCount(env), 2);
  // A later save of the template's window keeps the new password.
  t->SaveTemplateClick();
  const QString stored =
      Scalar(env.ProgramDbPath(), "SELECT Password FROM TemplateFence WHERE Name = :N", {{"N", "Default"}}).toString();
  EXPECT_TRUE(shell::PasswordMatches("secret", stored)) << stored.toStdString();
}
