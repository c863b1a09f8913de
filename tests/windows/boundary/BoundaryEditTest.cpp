// Interactive boundary editing on the sample section: adding a boundary by
// clicks, moving, deleting and adding points, borrowing another stratum's
// line, Cancel, the placement toggles, the strata-list positions and the
// position read-out.
#include "EditorTestSupport.h"

#include "Units.h"
#include "editor/FenceDiagramForm.h"
#include "shell/MainForm.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

using editortest::Env;

namespace {

const QString kSection = QString::fromLatin1(schema::kSampleSection);

struct Fixture {
  Env env;
  TFenceDiagramForm* form = nullptr;

  Fixture() {
    form = env.OpenSection(kSection);
    if (form) form->RepaintPage();
    env.messages.clear();
  }
  strata::TStrataGeometry& Geo() { return form->View.Geo; }
  auto& Strata() { return form->Doc().Strata; }
  // Selects the stratum at index i of the strata list in the combo.
  void Select(int i) {
    const int pos = form->ReverseStrataNamesIndex(i);
    if (form->StrataCombo) form->StrataCombo->setCurrentIndex(pos);
    form->View.Geo.StrataNames.ItemIndex = pos;
    form->StrataNamesChange(nullptr);
  }
  // A Layer of one segment whose own top and bottom lines run across the
  // frame (five points each) at the given fractions of the frame's height.
  std::vector<MyPoint> Across(double fraction) {
    const TRect fr = Geo().FenceRect();
    const int y = fr.Top + int((fr.Bottom - fr.Top) * fraction);
    std::vector<MyPoint> line;
    for (int k = 0; k <= 4; ++k) {
      MyPoint p;
      p.X = Geo().FromPixToRealX(fr.Left + (fr.Right - fr.Left) * k / 4);
      p.Y = Geo().FromPixToRealY(y + (k % 2) * 9);
      line.push_back(p);
    }
    return line;
  }
  int AddLayer(const QString& name, double top, double bottom) {
    StrataStruct s;
    s.StrataName = name;
    s.StrataType = StrataStruct::Layer;
    s.Segments.resize(1);
    s.Segments[0].Top.Points = Across(top);
    s.Segments[0].Bottom.Points = Across(bottom);
    Strata().push_back(s);
    form->CreateStrataList();
    return int(Strata().size()) - 1;
  }
  int LayerWithTopPoints(std::size_t) {
    AddLayer("Lower", 0.6, 0.9);
    return AddLayer("Upper", 0.2, 0.45);
  }
  void Click(int x, int y) {
    form->FenceMouseDown(Qt::LeftButton, Qt::NoModifier, x, y);
    form->FenceMouseUp(Qt::LeftButton, Qt::NoModifier, x, y);
  }
  QPoint Pix(const MyPoint& p) { return QPoint(Geo().FromRealToPixX(p.X), Geo().FromRealToPixY(p.Y)); }
};

} // namespace

TEST(BoundaryEdit, AddBoundaryByClicksSnapsToTheFrameRoundsAndIsStoredByTheDoubleClick) {
  Fixture f;
  ASSERT_NE(f.form, nullptr);
  const int s = f.LayerWithTopPoints(2);
  ASSERT_GE(s, 0);
  f.Select(s);
  f.form->TopAddSegClick(nullptr);
  EXPECT_EQ(f.form->BoundaryEditState, 1);
  EXPECT_TRUE(f.form->FirstPointPending);
  const TRect fr = f.Geo().FenceRect();
  const int pw = f.form->PickWidth;
  const int midY = (fr.Top + fr.Bottom) / 2;
  f.Click(fr.Left + pw - 1, midY);                 // near the left edge: onto it
  EXPECT_FALSE(f.form->FirstPointPending);
  f.Click((fr.Left + fr.Right) / 2, midY + 7);     // inside
  f.Click(fr.Right - pw + 1, fr.Bottom - pw + 1);  // near the bottom-right corner: onto it
  ASSERT_EQ(f.form->EditLine().size(), 3u);
  f.form->ImageDblClick(nullptr);
  EXPECT_TRUE(f.env.messages.isEmpty()) << f.env.messages.join("\n").toStdString();
  EXPECT_EQ(f.form->BoundaryEditState, 5);
  EXPECT_FALSE(f.form->Saved);
  const auto& line = f.Strata()[std::size_t(s)].Segments[0].Top.Points;
  ASSERT_EQ(line.size(), 3u);
  const double x0 = RoundToSignificantDigits(f.Geo().FromPixToRealX(fr.Left), 4, true);
  EXPECT_DOUBLE_EQ(line[0].X, x0);
  EXPECT_DOUBLE_EQ(line[0].Y, RoundToSignificantDigits(f.Geo().FromPixToRealY(midY), 4, true));
  // The right edge the strata end at is where the data end.
  const int right = f.Geo().StrataFrame().Right;
  EXPECT_EQ(right, f.Geo().FromRealToPixX(f.form->Doc().DataOptions.MMXmax));
  EXPECT_DOUBLE_EQ(line[2].X, RoundToSignificantDigits(f.Geo().FromPixToRealX(right), 4, true));
  EXPECT_DOUBLE_EQ(line[2].Y, RoundToSignificantDigits(f.Geo().FromPixToRealY(fr.Bottom), 4, true));
  EXPECT_DOUBLE_EQ(line[1].X, RoundToSignificantDigits(line[1].X, 4, true));
  EXPECT_TRUE(f.form->EditLine().empty());
}

// "Create New Segment", as the editor asks it for a stratum of several
// segments when a boundary is added: every text and button caption shows
// whole with the fonts of the machine.
TEST(BoundaryEdit, TheNewSegmentDialogShowsEveryTextWhole) {
  Fixture f;
  ASSERT_NE(f.form, nullptr);
  const int s = f.AddLayer("Upper", 0.2, 0.45);
  f.Strata()[std::size_t(s)].MultipleSegments = true;
  f.Select(s);
  QStringList texts;
  f.env.forms["QDialog"] = [&texts](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), "Create New Segment");
    d.show();
    QCoreApplication::processEvents();
    EXPECT_GE(d.width(), 296);
    EXPECT_GE(d.height(), 142);
    const auto fits = [&d](QWidget* w, const QString& text) {
      const QRect inside = w->contentsRect();
      EXPECT_LE(w->fontMetrics().horizontalAdvance(text), inside.width()) << text.toStdString();
      EXPECT_LE(w->fontMetrics().height(), inside.height()) << text.toStdString();
      EXPECT_TRUE(d.rect().contains(QRect(w->mapTo(&d, QPoint(0, 0)), w->size()))) << text.toStdString();
    };
    for (QLabel* l : d.findChildren<QLabel*>()) {
      texts << l->text();
      fits(l, l->text());
    }
    for (QPushButton* b : d.findChildren<QPushButton*>()) {
      texts << b->text();
      fits(b, QString(b->text()).remove(QLatin1Char('&')));
      // A button narrower than it asks for draws its caption cut.
      EXPECT_GE(b->width(), b->sizeHint().width()) << b->text().toStdString();
      EXPECT_EQ(b->isDefault(), b->text() == "Use Existing Segment");
    }
    d.hide();
    return int(plat::mrCancel);
  };
  f.form->TopAddSegClick(nullptr);
  EXPECT_EQ(texts, (QStringList{"Either a new segment for the strata can be created",
                                "or an existing segment used for this boundary.", "Create New Segment",
                                "Use Existing Segment", "&OK", "Cancel", "Help"}));
}

TEST(BoundaryEdit, FirstPointOffTheBoundariesIsRefusedForALayer) {
  Fixture f;
  ASSERT_NE(f.form, nullptr);
  const int s = f.LayerWithTopPoints(2);
  ASSERT_GE(s, 0);
  f.Select(s);
  f.form->TopAddSegClick(nullptr);
  // A pixel well inside the frame that lies on no stratum line.
  const TRect fr = f.Geo().FenceRect();
  QPoint off(-1, -1);
  for (int y = fr.Top + 3 * f.form->PickWidth; y < fr.Bottom - 3 * f.form->PickWidth && off.x() < 0; y += 3)
    for (int x = fr.Left + 3 * f.form->PickWidth; x < fr.Right - 3 * f.form->PickWidth; x += 5) {
      TSnap snap;
      if (!f.Geo().ValidPoint(x, y, snap)) {
        off = QPoint(x, y);
        break;
      }
    }
  ASSERT_GE(off.x(), 0);
  f.Click(off.x(), off.y());
  ASSERT_EQ(f.env.messages.size(), 1);
  EXPECT_EQ(f.env.messages[0], "ERROR|The first point must snap to the boundary.");
  EXPECT_TRUE(f.form->FirstPointPending);
  EXPECT_TRUE(f.form->EditLine().empty());
}

TEST(BoundaryEdit, EditPointsDragMovesThePointAndTakesAnUndoSnapshot) {
  Fixture f;
  ASSERT_NE(f.form, nullptr);
  const int s = f.LayerWithTopPoints(3);
  ASSERT_GE(s, 0);
  f.Select(s);
  f.form->TopEditClick(nullptr);
  ASSERT_EQ(f.form->BoundaryEditState, 4);
  const auto before = f.Strata()[std::size_t(s)].Segments[0].Top.Points;
  ASSERT_EQ(f.form->EditLine().size(), before.size());
  const QPoint p = f.Pix(before[1]);
  const std::size_t undo = f.form->UndoList.size();
  f.form->FenceMouseDown(Qt::LeftButton, Qt::NoModifier, p.x(), p.y());
  EXPECT_EQ(f.form->GrabbedPoint, 1);
  EXPECT_EQ(f.form->UndoList.size(), undo + 1);
  f.form->FenceMouseMove(Qt::NoModifier, p.x() + 5, p.y() + 6, Qt::LeftButton);  // the left button held
  f.form->FenceMouseUp(Qt::LeftButton, Qt::NoModifier, p.x() + 5, p.y() + 6);
  const auto& after = f.Strata()[std::size_t(s)].Segments[0].Top.Points;
  ASSERT_EQ(after.size(), before.size());
  EXPECT_DOUBLE_EQ(after[1].X, f.Geo().FromPixToRealX(p.x() + 5));
  EXPECT_DOUBLE_EQ(after[1].Y, f.Geo().FromPixToRealY(p.y() + 6));
  EXPECT_DOUBLE_EQ(after[0].X, before[0].X);
  EXPECT_EQ(f.form->BoundaryEditState, 4);  // goes on until Done
  EXPECT_FALSE(f.form->Saved);
  // Cancel puts the line back as it was before the step.
  f.form->CancelEditPopupClick(nullptr);
  EXPECT_EQ(f.form->BoundaryEditState, 5);
  const auto& restored = f.Strata()[std::size_t(s)].Segments[0].Top.Points;
  ASSERT_EQ(restored.size(), before.size());
  EXPECT_DOUBLE_EQ(restored[1].X, before[1].X);
  EXPECT_DOUBLE_EQ(restored[1].Y, before[1].Y);
}

TEST(BoundaryEdit, DeletePointsAndAddPointsChangeTheLine) {
  Fixture f;
  ASSERT_NE(f.form, nullptr);
  const int s = f.LayerWithTopPoints(4);
  ASSERT_GE(s, 0);
  f.Select(s);
  const auto before = f.Strata()[std::size_t(s)].Segments[0].Top.Points;

  f.form->TopDeleteClick(nullptr);
  ASSERT_EQ(f.form->BoundaryEditState, 3);
  const QPoint p = f.Pix(before[1]);
  f.Click(p.x(), p.y());
  auto line = f.Strata()[std::size_t(s)].Segments[0].Top.Points;
  ASSERT_EQ(line.size(), before.size() - 1);
  EXPECT_DOUBLE_EQ(line[1].X, before[2].X);
  EXPECT_EQ(f.form->BoundaryEditState, 3);
  f.form->DoneEditPopupClick(nullptr);
  EXPECT_EQ(f.form->BoundaryEditState, 5);

  // Add Points: after point 0 the new point sits half way to point 1.
  f.form->TopAddPtsClick(nullptr);
  ASSERT_EQ(f.form->BoundaryEditState, 2);
  const QPoint q = f.Pix(line[0]);
  f.Click(q.x(), q.y());
  auto added = f.Strata()[std::size_t(s)].Segments[0].Top.Points;
  ASSERT_EQ(added.size(), line.size() + 1);
  EXPECT_DOUBLE_EQ(added[1].X, (line[0].X + line[1].X) / 2.0);
  EXPECT_DOUBLE_EQ(added[1].Y, (line[0].Y + line[1].Y) / 2.0);
  EXPECT_EQ(f.form->BoundaryEditState, 4);
  f.form->DoneEditPopupClick(nullptr);

  // On the last point the new point goes before it, half way to the one before.
  f.form->TopAddPtsClick(nullptr);
  const std::size_t n = added.size();
  const QPoint r = f.Pix(added[n - 1]);
  f.Click(r.x(), r.y());
  const auto last = f.Strata()[std::size_t(s)].Segments[0].Top.Points;
  ASSERT_EQ(last.size(), n + 1);
  EXPECT_DOUBLE_EQ(last[n].X, added[n - 1].X);
  EXPECT_DOUBLE_EQ(last[n - 1].X, (added[n - 1].X + added[n - 2].X) / 2.0);
  f.form->DoneEditPopupClick(nullptr);
  EXPECT_EQ(f.form->BoundaryEditState, 5);
}

TEST(BoundaryEdit, UseExistingStrataBorrowsTheClickedLayerAndWarnsOffTheLayers) {
  Fixture f;
  ASSERT_NE(f.form, nullptr);
  const int s = f.LayerWithTopPoints(2);
  ASSERT_GE(s, 0);
  f.Select(s);
  f.form->BottomSelectClick(nullptr);
  ASSERT_EQ(f.form->BoundaryEditState, 0);
  // Outside the frame no layer lies.
  const TRect fr = f.Geo().FenceRect();
  f.Click(fr.Left - 3 * f.form->PickWidth, fr.Top - 3 * f.form->PickWidth);
  ASSERT_EQ(f.env.messages.size(), 1);
  EXPECT_EQ(f.env.messages[0], "WARNING|With the Select Function you must select a Layer by clicking on it.");
  EXPECT_EQ(f.form->BoundaryEditState, 0);
  // Inside a layer's region.
  QPoint in(-1, -1);
  QString name;
  int segment = -1;
  for (int y = fr.Top + 2; y < fr.Bottom && in.x() < 0; y += 4)
    for (int x = fr.Left + 2; x < fr.Right; x += 8) {
      name = f.Geo().PointInLayerRegion(QPoint(x, y), segment);
      if (!name.isEmpty() && name != f.Strata()[std::size_t(s)].StrataName) {
        in = QPoint(x, y);
        break;
      }
    }
  ASSERT_GE(in.x(), 0);
  f.Click(in.x(), in.y());
  const TBoundary& bottom = f.Strata()[std::size_t(s)].Segments[0].Bottom;
  EXPECT_EQ(bottom.UseThis, name);
  EXPECT_EQ(bottom.UseThisIndex, segment);
  EXPECT_EQ(f.form->BoundaryEditState, 5);
}

TEST(BoundaryEdit, PlacementCommandsToggleWithTheirPrompts) {
  Fixture f;
  ASSERT_NE(f.form, nullptr);
  QLabel* panel = f.env.window->StatusPanel(0);
  ASSERT_NE(panel, nullptr);
  f.form->ParagraphBtnClick(nullptr);
  EXPECT_EQ(f.form->PlacementMode, 1);
  EXPECT_EQ(panel->text(),
            "Position the mouse at the upper left corner of the paragraph and press the button.");
  f.form->ParagraphBtnClick(nullptr);
  EXPECT_EQ(f.form->PlacementMode, 0);
  EXPECT_EQ(panel->text(), "");
  f.form->ParagraphBtnClick(nullptr);
  f.form->LineBtnClick(nullptr);
  EXPECT_EQ(f.form->PlacementMode, 3);
  EXPECT_EQ(panel->text(), "Position the mouse at the start of the line and press the button.");
  f.form->RectBtnClick(nullptr);
  EXPECT_EQ(f.form->PlacementMode, 4);
  f.form->BitmapBtnClick(nullptr);
  EXPECT_EQ(f.form->PlacementMode, 2);
  f.form->PolylineBtnClick(nullptr);
  EXPECT_EQ(f.form->PlacementMode, 5);
  EXPECT_EQ(panel->text(), "Position the mouse at the start of the Polyline and press the button.");
}

TEST(BoundaryEdit, StrataNamesIndexSkipsHiddenStrata) {
  Fixture f;
  ASSERT_NE(f.form, nullptr);
  auto& strata = f.Strata();
  strata.resize(3);
  strata[0].StrataName = "P";
  strata[1].StrataName = "Q";
  strata[1].Hidden = true;
  strata[2].StrataName = "R";
  struct Case {
    int position;
    int index;
  };
  for (const Case c : {Case{1, 0}, Case{2, 2}, Case{3, 3}, Case{0, 0}})
    EXPECT_EQ(f.form->GetStrataNamesIndex(c.position), c.index) << c.position;
  EXPECT_EQ(f.form->ReverseStrataNamesIndex(0), 1);
  EXPECT_EQ(f.form->ReverseStrataNamesIndex(2), 2);
}

// The position in the status bar reads the same under every locale (this
// suite runs again as a user whose regional settings write a decimal comma):
// "." as the decimal separator, no group separator, so the comma between
// the two numbers stays unambiguous.
TEST(BoundaryEdit, PositionReadOutShowsTwoDecimals) {
  struct Case {
    double x, y;
    const char* text;
  };
  for (const Case& c : {Case{123.4, 1045.27, "Position: (123.40,1045.27)"},
                        Case{-1500.5, 12345.678, "Position: (-1500.50,12345.68)"}}) {
    SCOPED_TRACE(c.text);
    Fixture f;
    ASSERT_NE(f.form, nullptr);
    f.form->Doc().DataOptions.MMXmin = c.x;
    f.form->Doc().DataOptions.TopElevation = c.y;
    const TRect fr = f.Geo().FenceRect();
    f.form->FenceMouseMove(Qt::NoModifier, fr.Left, fr.Top);
    EXPECT_EQ(f.env.window->StatusPanel(1)->text(), c.text);
  }
}
