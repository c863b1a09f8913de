// The editor window opened from the main window: loading, closing with the
// unsaved-changes question, undo, zoom, saving, notices to the main window.
#include "EditorTestSupport.h"

#include "MessageNumbers.h"
#include "Messages.h"
#include "shell/CrossSecName.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QPointer>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <cmath>
#include <gtest/gtest.h>

using editortest::Env;
using editortest::Frame;
using editortest::Scalar;

namespace {
const QString kSection = QString::fromLatin1(schema::kSampleSection);
// Messages are recorded as caption, a bar and then the text, so this constant has to match both
// parts to be found in env.messages.
const QString kQuestion =
    QStringLiteral("Warning|Changes to the Cross Section have not been saved. Do you wish to save them now?");

} // namespace

TEST(EditorWindow, OpenCrossSectionLoadsTheSectionIntoANewWindow) {
  Env env;
  ASSERT_TRUE(env.window->Action("OpenXSec")->isEnabled());
  TFenceDiagramForm* form = env.OpenSection(kSection);
  ASSERT_NE(form, nullptr) << env.messages.join("\n").toStdString();
  EXPECT_STREQ(form->metaObject()->className(), "TFenceDiagramForm");
  // EditMode is 1 for a cross section. It is 0 in a window that holds nothing yet, as the next
  // test shows.
  EXPECT_EQ(form->EditMode, 1);
  EXPECT_EQ(form->windowTitle(), "Sec: " + kSection);
  EXPECT_TRUE(form->Saved);
  EXPECT_FALSE(form->Loading);
  // Menus are compared by address: the form points Menu and PopupMenu at its section or its
  // template set, depending on the mode.
  EXPECT_EQ(form->Menu, form->XSecMenu);
  EXPECT_EQ(form->PopupMenu, form->XSecPopupMenu);
  EXPECT_EQ(form->Doc().Boreholes.size(), 5u);
  EXPECT_EQ(form->View.Sites.size(), 5u);
  EXPECT_EQ(form->Doc().Project.ProjectNumber, env.installed.projectId);
  // The view has to point at the global preferences object itself; an equal copy would fail this
  // check.
  EXPECT_EQ(form->View.Settings, &Prefs());
  // The page is laid out for the window and shown.
  EXPECT_GT(form->Doc().Template.Page.PageRect.Width(), 0);
  // The main window's section commands follow the active section window.
  EXPECT_TRUE(env.window->Action("SaveBtn")->isEnabled());
  EXPECT_TRUE(env.window->Action("PrintBtn")->isEnabled());
  EXPECT_TRUE(env.window->Action("RefreshLodrin")->isEnabled());
  EXPECT_TRUE(env.window->Action("NewXSecBtn")->isEnabled());
}

// Covers the state between creating the window and loading a document into it: Loading is still
// true, yet Saved is true as well, so closing has nothing to ask.
TEST(EditorWindow, AWindowNotYetLoadedHasTheTemplateMenusAndClosesWithoutAQuestion) {
  Env env;
  TFenceDiagramForm* form = NewEditorWindow(*env.window);
  EXPECT_EQ(form->EditMode, 0);
  EXPECT_TRUE(form->Loading);
  EXPECT_TRUE(form->Saved);
  EXPECT_EQ(form->Menu, form->TemMenu);
  EXPECT_EQ(form->Zoom, 1.0);
  EXPECT_EQ(form->BoundaryEditState, 5);
  Frame(form)->close();
  // Closing deletes the window through a deferred delete event. No event loop runs here, so the
  // event is delivered by hand before the checks.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(env.messages.isEmpty());
  EXPECT_EQ(env.window->ActiveChild(), nullptr);
}

TEST(EditorWindow, ClosingAsksOnlyWhenUnsavedAndYesSaves) {
  struct Case {
    bool saved;
    int answer;
    bool asked;
    bool stored;
  };
  // In the first case the Yes is there to show that it goes unused: no question appears, so
  // nothing is stored. The other two differ in the answer alone.
  const Case cases[] = {{true, plat::IDYES, false, false}, {false, plat::IDNO, true, false}, {false, plat::IDYES, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "saved " << c.saved << " answer " << c.answer);
    Env env;
    TFenceDiagramForm* form = env.OpenSection(kSection);
    ASSERT_NE(form, nullptr);
    // The edit goes straight into the document and the case then sets the flag itself. With Saved
    // true the document still differs from the database, which shows that the question follows the
    // flag and not a comparison.
    form->Doc().DataOptions.CorridorWidth = 123.5;
    form->Saved = c.saved;
    env.answers = {c.answer};
    // QPointer turns null when the frame is destroyed, whereas a plain pointer would dangle. The
    // form goes with its frame, so it must not be used after the close.
    QPointer<QMdiSubWindow> frame = Frame(form);
    frame->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(frame.isNull());  // the window always closes
    EXPECT_EQ(env.messages.contains(kQuestion), c.asked) << env.messages.join("\n").toStdString();
    // The value is read from the database file because the form no longer exists. 123.5 has an
    // exact binary form, so comparing with == is sound.
    const double stored = Scalar(env.ProjectDbPath(), "SELECT CorridorWidth FROM XFence WHERE NameID = :N",
                                 {{"N", kSection}}).toDouble();
    EXPECT_EQ(stored == 123.5, c.stored);
  }
}

// Two snapshots with different edits after them: the first undo must return to the state between
// them, the second to the state as opened. The flag, the zoom and the mode are not part of a
// snapshot.
TEST(EditorWindow, UndoRestoresTheDocumentInReverseOrderAndNothingElse) {
  Env env;
  TFenceDiagramForm* form = env.OpenSection(QString::fromLatin1(schema::kSampleSectionB));
  ASSERT_NE(form, nullptr);
  // The strata are cleared further down and must come back, which proves something only if the
  // section has strata to begin with.
  ASSERT_FALSE(form->Doc().Strata.empty());
  QAction* undo = env.window->Action("SecUndoBtn");
  const auto before = form->Doc().Boreholes.size();
  const QString title = form->Doc().Template.Name;

  // A snapshot holds the state at the time of the call, so it has to be taken before the edit it
  // is meant to undo.
  form->SaveUndoState();
  form->Doc().Boreholes.pop_back();
  form->Doc().Paragraphs.push_back(SParaText{});
  // Two points are enough to recognise this line later: the second snapshot must carry them into
  // EditLineBackup, while the first was taken before they existed.
  form->View.Geo.EditLine = {MyPoint{}, MyPoint{}};
  // The window's own message takes the second snapshot.
  plat::SendMessage(plat::WindowHandle(form), WM_EDITOR_UNDOSNAPSHOT, 0, 0);
  ASSERT_EQ(form->UndoList.size(), 2u);
  EXPECT_TRUE(undo->isEnabled());
  form->Doc().Template.Name = "Changed";
  form->Doc().Strata.clear();
  // Saved and Zoom change after both snapshots, so an undo that restored them too would show up at
  // the end.
  form->Saved = false;
  form->Zoom = 1.5;

  form->UndoLastChange();
  EXPECT_EQ(form->Doc().Template.Name, title);
  EXPECT_FALSE(form->Doc().Strata.empty());
  EXPECT_EQ(form->Doc().Boreholes.size(), before - 1);
  EXPECT_EQ(form->EditLineBackup.size(), 2u);
  form->UndoLastChange();
  EXPECT_EQ(form->Doc().Boreholes.size(), before);
  // The view's sites have to be rebuilt along with the boreholes, one for one, or the drawing
  // would disagree with the document.
  EXPECT_EQ(form->View.Sites.size(), before);
  EXPECT_TRUE(form->Doc().Paragraphs.empty());
  EXPECT_TRUE(form->EditLineBackup.empty());
  EXPECT_TRUE(form->UndoList.empty());
  EXPECT_FALSE(undo->isEnabled());  // nothing left to undo
  // One undo more than there are snapshots: with an empty list the call must do nothing.
  form->UndoLastChange();
  EXPECT_FALSE(undo->isEnabled());
  // Undo leaves the saved flag, the mode and the zoom alone.
  EXPECT_FALSE(form->Saved);
  EXPECT_EQ(form->EditMode, 1);
  EXPECT_EQ(form->Zoom, 1.5);
}

TEST(EditorWindow, ZoomStepsAndLimits) {
  Env env;
  TFenceDiagramForm* form = env.OpenSection(kSection);
  ASSERT_NE(form, nullptr);
  // The page width at zoom 1.0, kept as the reference for the larger page and for the return to
  // normal size at the end.
  const int width100 = form->Doc().Template.Page.PageRect.Width();
  form->ZoomInBtnClick();
  form->ZoomInBtnClick();
  // A step is 0.25, so two clicks lead from 1.0 to 1.5. Quarters are exact in binary, which allows
  // exact comparison throughout.
  EXPECT_EQ(form->Zoom, 1.5);
  EXPECT_GT(form->Doc().Template.Page.PageRect.Width(), width100);
  // Five clicks take 1.5 down to 0.25; the other five must have no effect.
  for (int i = 0; i < 10; ++i) form->ZoomOutBtnClick();
  EXPECT_EQ(form->Zoom, 0.25);  // never below a quarter
  // Eight steps up from the limit: 0.25 + 8 * 0.25 = 2.25.
  for (int i = 0; i < 8; ++i) form->ZoomInBtnClick();
  EXPECT_EQ(form->Zoom, 2.25);  // past the largest menu step

  const struct {
    const char* item;
    double zoom;
  } items[] = {{"Zoom25", 0.25}, {"Zoom75", 0.75}, {"Zoom125", 1.25}, {"Zoom200", 2.0}, {"FullScreenMenuItem", 1.0}};
  // The order of the items matters: the last one sets 1.0, and the width check after the loop
  // relies on that.
  for (const auto& z : items) {
    env.window->Action(z.item)->trigger();
    EXPECT_EQ(form->Zoom, z.zoom) << z.item;
  }
  EXPECT_EQ(form->Doc().Template.Page.PageRect.Width(), width100);
}

TEST(EditorWindow, SaveWritesTheSectionAndClearsTheModifiedMark) {
  Env env;
  TFenceDiagramForm* form = env.OpenSection(kSection);
  ASSERT_NE(form, nullptr);
  // The mark is set by hand because the edit below bypasses the editing commands; the save has to
  // clear the panel's text.
  env.window->StatusPanel(2)->setText("Modified");
  form->Saved = false;
  form->Doc().DataOptions.CorridorWidth = 77.0;
  env.window->Action("SaveBtn")->trigger();
  EXPECT_TRUE(form->Saved);
  EXPECT_EQ(env.window->StatusPanel(2)->text(), QString());
  EXPECT_EQ(Scalar(env.ProjectDbPath(), "SELECT CorridorWidth FROM XFence WHERE NameID = :N", {{"N", kSection}})
                .toDouble(),
            77.0);
}

TEST(EditorWindow, AFailedSaveLeavesTheSectionUnsaved) {
  Env env;
  TFenceDiagramForm* form = env.OpenSection(kSection);
  ASSERT_NE(form, nullptr);
  // The section is already loaded, so dropping the table leaves the open window intact and makes
  // the later save fail in the database.
  env.window->DataDB->Execute("DROP TABLE XPath");
  env.window->StatusPanel(2)->setText("Modified");
  form->Saved = false;
  form->SaveXSecClick();
  EXPECT_FALSE(form->Saved);
  EXPECT_EQ(env.window->StatusPanel(2)->text(), "Modified");
  // The document keeps its name, and the error must name the missing table.
  EXPECT_EQ(form->Doc().DataOptions.NameID, kSection);
  EXPECT_TRUE(env.messages.filter("XPath").size() >= 1) << env.messages.join("\n").toStdString();

  // Save As that fails keeps the old name and caption as well.
  env.forms["TCrossSecName"] = [](QDialog& d) {
    static_cast<TCrossSecName&>(d).NameEdit->setText("Elsewhere");
    static_cast<TCrossSecName&>(d).OKBtnClick();
    return int(plat::mrNone);
  };
  // The table is still gone, so saving under the new name fails too. The form may take over name
  // and caption only after a successful save.
  form->SaveAsXSecClick();
  EXPECT_FALSE(form->Saved);
  EXPECT_EQ(form->Doc().DataOptions.NameID, kSection);
  EXPECT_EQ(form->windowTitle(), "Sec: " + kSection);
}

TEST(EditorWindow, SaveAsAsksForAnUnusedNameAndSavesUnderIt) {
  Env env;
  TFenceDiagramForm* form = env.OpenSection(kSection);
  ASSERT_NE(form, nullptr);
  form->Saved = false;
  QStringList tried;
  // First a used name (other letter case), then an empty one, then a new one.
  QStringList names = {QString(kSection).toLower(), QString(), "D-D'"};
  env.forms["TCrossSecName"] = [&](QDialog& d) {
    auto& f = static_cast<TCrossSecName&>(d);
    // A refused name leaves the result property unset, so the same dialog gets the next name. The
    // loop ends on acceptance, or when the names run out, so it cannot spin forever.
    while (!names.isEmpty() && !d.property("cwModalResult").isValid()) {
      f.NameEdit->setText(names.takeFirst());
      tried << f.NameEdit->text();
      f.OKBtnClick();
    }
    return int(plat::mrNone);
  };
  env.window->Action("SecSaveAsBtn")->trigger();
  EXPECT_TRUE(env.messages.contains(
      "Error - Cross Section Name Used|Cross Section name has been used. Enter a unique name."));
  EXPECT_TRUE(env.messages.contains("Error - Cross Section Name Empty|Cross Section name cannot be empty."));
  EXPECT_EQ(form->windowTitle(), "Sec: D-D'");
  EXPECT_TRUE(form->Saved);
  EXPECT_EQ(form->Doc().DataOptions.NameID, "D-D'");
  // The name is bound as a parameter, so its apostrophe needs no escaping in the SQL.
  EXPECT_EQ(Scalar(env.ProjectDbPath(), "SELECT COUNT(*) FROM XFence WHERE NameID = :N", {{"N", "D-D'"}}).toInt(), 1);
  // The old section stays as it was.
  EXPECT_EQ(Scalar(env.ProjectDbPath(), "SELECT COUNT(*) FROM XFence WHERE NameID = :N", {{"N", kSection}}).toInt(), 1);

  // Cancelling Save As changes nothing.
  form->Saved = false;
  env.forms["TCrossSecName"] = [](QDialog&) { return int(plat::mrCancel); };
  form->SaveAsXSecClick();
  EXPECT_FALSE(form->Saved);
}

TEST(EditorWindow, StatusTextsAndNoticesGoToTheMainWindow) {
  Env env;
  TFenceDiagramForm* form = env.OpenSection(kSection);
  ASSERT_NE(form, nullptr);
  // Panel 0 gets a text of its own first, to show that writing to panel 1 leaves its neighbours
  // alone.
  env.window->StatusPanel(0)->setText("prompt");
  form->SetStatusText(1, "Position: (1,2)");
  EXPECT_EQ(env.window->StatusPanel(0)->text(), "prompt");
  EXPECT_EQ(env.window->StatusPanel(1)->text(), "Position: (1,2)");
  form->SetStatusText(2, "Modified");
  EXPECT_EQ(env.window->StatusPanel(2)->text(), "Modified");
  form->SetStatusText(2, QString());
  EXPECT_EQ(env.window->StatusPanel(2)->text(), QString());
  EXPECT_EQ(env.window->StatusPanel(1)->text(), "Position: (1,2)");
}

TEST(EditorWindow, DeletingAStratumKeepsLegendPositionsContiguous) {
  Env env;
  TFenceDiagramForm* form = env.OpenSection(QString::fromLatin1(schema::kSampleSectionB));
  ASSERT_NE(form, nullptr);
  // This reference is read again after the delete and the undo, so both have to change the vector
  // in place.
  auto& strata = form->Doc().Strata;
  ASSERT_GE(strata.size(), 2u);
  // Gives the strata a known start: legend position equal to index, visible, one segment. Any gap
  // left by the delete then stands out.
  for (std::size_t i = 0; i < strata.size(); ++i) {
    strata[i].IndexForLegend = int(i);
    strata[i].Hidden = false;
    strata[i].Segments.resize(1);
  }
  // Fills the combo box from the strata, so it has to run before an entry can be chosen.
  form->CreateStrataList();
  const QString victim = strata[0].StrataName;
  const std::size_t count = strata.size();
  // Nothing chosen: nothing asked, nothing deleted.
  form->DeleteBtnClick();
  EXPECT_TRUE(env.messages.isEmpty());
  ASSERT_NE(form->StrataCombo, nullptr);
  // Entry 0 means that nothing is chosen, so the entries are shifted by one: index 1 is strata[0],
  // the victim.
  form->StrataCombo->setCurrentIndex(1);
  env.answers = {plat::IDYES};
  form->DeleteBtnClick();
  // The repaint afterwards may report lines that other strata borrowed from
  // the deleted one; the question comes first.
  ASSERT_FALSE(env.messages.isEmpty());
  EXPECT_EQ(env.messages.front(), "Warning - Deleting Strata|Are you sure you want to delete strata " + victim + "?");
  ASSERT_EQ(strata.size(), count - 1);
  // With position 0 gone, the stratum that was at 1 must now be at 0, and so on without a gap.
  for (std::size_t i = 0; i < strata.size(); ++i) EXPECT_EQ(strata[i].IndexForLegend, int(i));
  // One snapshot, from the confirmed delete; the earlier click with nothing chosen must not have
  // added one.
  EXPECT_EQ(form->UndoList.size(), 1u);
  EXPECT_EQ(form->StrataCombo->currentIndex(), 0);
  form->UndoLastChange();
  EXPECT_EQ(strata.size(), count);
  EXPECT_EQ(strata[0].StrataName, victim);
}

TEST(EditorWindow, TheSampleSectionAOpensWithStrataGeneratedBetweenItsBoreholes) {
  // The installed sample's A-A' was given the strata that the layer joiner
  // generates from its boreholes' logs: each layer runs through every
  // borehole at the depths of its log, edge to edge, under a ground surface.
  Env env;
  TFenceDiagramForm* form = env.OpenSection(kSection);
  ASSERT_NE(form, nullptr) << env.messages.join("\n").toStdString();
  EXPECT_TRUE(env.messages.isEmpty()) << env.messages.join("\n").toStdString();
  const CrossSection& d = form->Doc();
  QStringList names;
  for (const StrataStruct& s : d.Strata) names << s.StrataName;
  EXPECT_EQ(names, (QStringList{"Fill", "Clay", "Silty Sand", "Sand", "Gravel", "Limestone", "Ground Surface"}));
  ASSERT_EQ(d.Strata.size(), 7u);
  EXPECT_EQ(d.Strata.back().StrataType, StrataStruct::GroundSurface);
  ASSERT_EQ(d.Boreholes.size(), 5u);

  // The line's point at a borehole, or nullptr.
  const auto at = [](const std::vector<MyPoint>& line, double x) -> const MyPoint* {
    for (const MyPoint& p : line)
      if (std::abs(p.X - x) < 0.01) return &p;
    return nullptr;
  };
  // The first two extents are the left and right edges. Line ends may miss them by one percent of
  // this width, for example 10 in a section 1000 wide.
  const double width = d.WorldExtents[1] - d.WorldExtents[0];
  for (const StrataStruct& s : d.Strata) {
    SCOPED_TRACE(s.StrataName.toStdString());
    ASSERT_EQ(s.Segments.size(), 1u);
    const bool ground = s.StrataType == StrataStruct::GroundSurface;
    const auto& top = s.Segments[0].Top.Points;
    const auto& bottom = s.Segments[0].Bottom.Points;
    // From one edge of the section area to the other (the ground surface
    // has its bottom line only).
    for (const auto* line : ground ? std::vector{&bottom} : std::vector{&top, &bottom}) {
      // This must stop the test on an empty line, since front() and back() below would be
      // undefined.
      ASSERT_GE(line->size(), 2u);
      EXPECT_NEAR(line->front().X, d.WorldExtents[0], 0.01 * width);
      EXPECT_NEAR(line->back().X, d.WorldExtents[1], 0.01 * width);
    }
    for (const hole& b : d.Boreholes) {
      SCOPED_TRACE(b.BoreholeNumber.toStdString());
      const MyPoint* t = at(top, b.HorzCoor);
      const MyPoint* u = at(bottom, b.HorzCoor);
      ASSERT_NE(u, nullptr);
      if (ground) {
        EXPECT_NEAR(u->Y, b.Elevation, 1e-3);  // along the boreholes' tops
        // The ground surface has no layer in the logs, so the lookup below would fail for it.
        continue;
      }
      ASSERT_NE(t, nullptr);
      const SLogLayer* layer = nullptr;
      for (const SLogLayer& l : b.LogLayers)
        if (l.Name == s.StrataName) layer = &l;
      ASSERT_NE(layer, nullptr);
      // Depths count downwards from the borehole's top: at elevation 100 a layer from 5 to 12 has
      // its top at 95 and its bottom at 88.
      EXPECT_NEAR(t->Y, b.Elevation - layer->TopDepth, 1e-3);
      EXPECT_NEAR(u->Y, b.Elevation - layer->BottomDepth, 1e-3);
    }
  }
  // Stored with the section.
  EXPECT_EQ(Scalar(env.ProjectDbPath(), "SELECT COUNT(*) FROM StrataUsed WHERE NameID = :n", {{"n", kSection}}).toInt(),
            7);
}
