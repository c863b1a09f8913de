// The section's Edit-menu commands: which column-kind items show, the list
// dialogs of the page objects, the column-kind dialogs, and the dialogs the
// toolbar commands open.
#include "EditorTestSupport.h"

#include "drawing/FenceView.h"
#include "editor/DrawingOrderForm.h"
#include "editor/AddLineForm.h"
#include "editor/RectangleForm.h"
#include "coldialogs/TextColumnTypeForm.h"
#include "coldialogs/TextDoubleColumnTypeForm.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <gtest/gtest.h>

using editortest::Env;

namespace {
const QString kSection = QString::fromLatin1(schema::kSampleSection);

// An action that does not exist gives the same false as a hidden one, so names passed here must
// match the actions' object names exactly.
bool Shown(TFenceDiagramForm& form, const char* name) {
  QAction* a = form.findChild<QAction*>(QString::fromLatin1(name));
  return a && a->isVisible();
}
} // namespace

TEST(EditorEditMenu, ColumnKindItemsFollowTheTemplateSlots) {
  Env env;
  TFenceDiagramForm* form = env.OpenSection(kSection);
  ASSERT_NE(form, nullptr);
  SFence& f = form->Doc().Template.Fence;
  // The blanks test trimming: " Graph " must still show the Graph item, while "None" in the second
  // slot must show nothing.
  f.FBoreholeType1 = " Graph ";
  f.FBoreholeType2 = "None";
  f.FBoreholeType3 = "Text";
  form->XSecPopupMenuPopup();
  form->XSecMenuChange();
  EXPECT_TRUE(Shown(*form, "Graph"));
  EXPECT_TRUE(Shown(*form, "TextType"));
  EXPECT_TRUE(Shown(*form, "GraphItem"));
  for (const char* hidden : {"SampleOther", "BarGraph", "GeophysicalColumn", "DoubleGeophysical", "DoubleGraph",
                             "DoubleGraphItem", "BarGraphItem"})
    EXPECT_FALSE(Shown(*form, hidden)) << hidden;
  // Letter case counts.
  f.FBoreholeType1 = "graph";
  // Visibility is only worked out when the handler runs, so it is called again after the slot
  // changes.
  form->XSecPopupMenuPopup();
  EXPECT_FALSE(Shown(*form, "Graph"));
}

TEST(EditorEditMenu, ColumnKindCancelKeepsTheSeriesAndOkTakesThemAsAnUndoStep) {
  Env env;
  TFenceDiagramForm* form = env.OpenSection(kSection);
  ASSERT_NE(form, nullptr);
  DataOptions& o = form->Doc().DataOptions;
  const QString before = o.RemarkType1;
  // Drops whatever was recorded while the section opened, so that entry 0 is the dialog GraphClick
  // opens.
  env.modals.clear();
  form->GraphClick();
  EXPECT_EQ(env.modals.value(0), "TTextColumnTypeForm");
  EXPECT_EQ(o.RemarkType1, before);
  EXPECT_TRUE(form->UndoList.empty());
  env.forms["TTextColumnTypeForm"] = [](QDialog& d) {
    auto& f = static_cast<TTextColumnTypeForm&>(d);
    f.Options.RemarkType1 = QStringLiteral("Chosen");
    return int(plat::mrOk);
  };
  form->GraphClick();
  EXPECT_EQ(o.RemarkType1, "Chosen");
  // One step for two clicks: the cancelled first one left no snapshot.
  EXPECT_EQ(form->UndoList.size(), 1u);
  env.modals.clear();
  form->DoubleGraphClick();
  EXPECT_EQ(env.modals.value(0), "TTextDoubleColumnTypeForm");
}

TEST(EditorEditMenu, ListDialogsGiveAFirstObjectAndTakeTheListBackOnOk) {
  Env env;
  TFenceDiagramForm* form = env.OpenSection(kSection);
  ASSERT_NE(form, nullptr);
  form->Doc().Lines.clear();
  // Stays -1 if the dialog never opens, so the later check for 1 also proves that the function
  // ran.
  int shownLines = -1;
  env.forms["TAddLineForm"] = [&](QDialog& d) {
    auto& f = static_cast<TAddLineForm&>(d);
    shownLines = int(f.Lines.size());
    EXPECT_EQ(f.Lines.front().ArrowSize, 8);
    return int(plat::mrCancel);
  };
  form->LinesMenuItemClick();
  EXPECT_EQ(shownLines, 1);
  EXPECT_TRUE(form->Doc().Lines.empty());  // Cancel keeps the empty list
  EXPECT_TRUE(form->UndoList.empty());

  form->Doc().Rectangles.clear();
  env.forms["TRectangleForm"] = [](QDialog& d) {
    auto& f = static_cast<TRectangleForm&>(d);
    EXPECT_EQ(f.Rectangles.size(), 1u);
    EXPECT_EQ(f.Rectangles.front().FillColor, 0xFFFFFF);
    // Changes the supplied rectangle, so that finding 500 in the document proves the edited list
    // came back and not a fresh default.
    f.Rectangles.front().Right = 500;
    return int(plat::mrOk);
  };
  form->RectanglesMenuItemClick();
  ASSERT_EQ(form->Doc().Rectangles.size(), 1u);
  EXPECT_EQ(form->Doc().Rectangles.front().Right, 500);
  EXPECT_EQ(form->UndoList.size(), 1u);
}

TEST(EditorEditMenu, DrawingOrderDialogReordersTheStrataWithAnUndoSnapshot) {
  Env env;
  TFenceDiagramForm* form = env.OpenSection(QString::fromLatin1(schema::kSampleSectionB));
  ASSERT_NE(form, nullptr);
  auto& strata = form->Doc().Strata;
  ASSERT_GE(strata.size(), 2u);
  // A copy, not a reference, because the stratum at position 0 is another one after the swap.
  const QString first = strata[0].StrataName;
  env.forms["TDrawingOrderForm"] = [](QDialog& d) {
    auto& f = static_cast<TDrawingOrderForm&>(d);
    std::swap(f.WorkingStrata[0], f.WorkingStrata[1]);
    return int(plat::mrOk);
  };
  form->DrawingOrderBtnClick();
  EXPECT_EQ(strata[1].StrataName, first);
  EXPECT_EQ(form->UndoList.size(), 1u);
  // Without the function the dialog is cancelled; a second swap would have put the first stratum
  // back at position 0.
  env.forms.clear();
  form->DrawingOrderBtnClick();  // Cancel
  EXPECT_EQ(strata[1].StrataName, first);
  EXPECT_EQ(form->UndoList.size(), 1u);
}

TEST(EditorEditMenu, IntersectionsTurnedOffOnlyTellsSo) {
  Env env;
  TFenceDiagramForm* form = env.OpenSection(kSection);
  ASSERT_NE(form, nullptr);
  Prefs().CreateInterSections = false;
  form->InterXSectionClick();
  // Comparing the whole list also proves that no other message came up. An entry is the title, a
  // bar and the text.
  EXPECT_EQ(env.messages, QStringList{"Intersections Turned off|The generation of Cross-Section intersections is "
                                      "currently turned off. Check Preferences."});
}

TEST(EditorEditMenu, ARectanglePlacedWithTheMouseIsAddedAfterItsDialog) {
  Env env;
  TFenceDiagramForm* form = env.OpenSection(kSection);
  ASSERT_NE(form, nullptr);
  const std::size_t before = form->Doc().Rectangles.size();
  const TRect fence = form->View.Geo.FenceRect();
  const int x = fence.Left + fence.Width() / 3;
  const int y = fence.Top + fence.Height() / 3;
  int shown = -1;
  env.forms["TRectangleForm"] = [&](QDialog& d) {
    shown = int(static_cast<TRectangleForm&>(d).Rectangles.size());
    return int(plat::mrOk);
  };
  // The button only arms the placement mode. Press, move and release must follow in this order,
  // and by the end the dialog has run and the mode is back to 0.
  form->RectBtnClick();
  EXPECT_EQ(form->PlacementMode, 4);
  form->ImageMouseDown(Qt::LeftButton, Qt::NoModifier, x, y);
  form->ImageMouseMove(Qt::NoModifier, x + 40, y + 30);
  form->ImageMouseUp(Qt::LeftButton, Qt::NoModifier, x + 40, y + 30);
  EXPECT_EQ(shown, int(before) + 1);
  ASSERT_EQ(form->Doc().Rectangles.size(), before + 1);
  const SRectangle& r = form->Doc().Rectangles.back();
  EXPECT_LT(r.Left, r.Right);
  EXPECT_LT(r.Top, r.Bottom);
  EXPECT_EQ(form->PlacementMode, 0);
  EXPECT_FALSE(form->UndoList.empty());
}
