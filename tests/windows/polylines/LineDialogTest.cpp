// The polyline and water-level dialogs: working on copies, OK and Cancel,
// the point grid's checks and the list buttons.
#include "LineTestSupport.h"

#include "PenStyleForm.h"
#include "ScopedAnswerers.h"
#include "editor/LineGrid.h"
#include "editor/PolylineForm.h"
#include "editor/WaterLevelForm.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>

using namespace linetest;
using linegrid::Cell;
using linegrid::SetCell;

namespace {

std::vector<SRealPolyline> ABC() {
  return {Line({{153.267, 98.6}, {160, 97}, {170, 96}}, {clRed, psSolid, 2}), Line({{1, 1}, {2, 2}}),
          Line({{3, 3}, {4, 4}})};
}

// Runs an object's edit dialog with a user working it; returns the object's
// list after the dialog closed.
template <typename Form>
void Answer(std::function<int(Form&)> user, std::function<void()> open) {
  plat::ScopedAnswerers dialogs(nullptr, [&](QDialog& d) { return user(dynamic_cast<Form&>(d)); });
  open();
}

} // namespace

TEST(PolylineForm, OkTakesTheEditedCopyBackAndCancelDropsIt) {
  for (bool ok : {true, false}) {
    SCOPED_TRACE(ok);
    TPolyLineClass o;
    Windows windows(o);
    o.Polylines = ABC();
    Answer<TPolylineForm>(
        [&](TPolylineForm& f) {
          EXPECT_EQ(f.windowTitle(), "Edit Polylines");
          EXPECT_EQ(f.CurrentPolyline, 0);
          EXPECT_EQ(f.Grid->rowCount(), 4);
          EXPECT_EQ(Cell(*f.Grid, 0, 0), "Border");
          EXPECT_EQ(Cell(*f.Grid, 0, 2), "Point 2");
          EXPECT_EQ(Cell(*f.Grid, 1, 1), "153.27");
          SetCell(*f.Grid, 2, 3, "95.5");
          f.NextBtn->click();
          EXPECT_EQ(f.CurrentPolyline, 1);
          (ok ? f.OkBtn : f.CancelBtn)->click();
          return plat::mrNone;
        },
        [&] { o.EditAll(); });
    if (!ok) {
      EXPECT_DOUBLE_EQ(o.Polylines[0].Points[0].X, 153.267);
      EXPECT_DOUBLE_EQ(o.Polylines[0].Points[2].Y, 96);
      EXPECT_TRUE(windows.snapshots.empty());
      continue;
    }
    EXPECT_DOUBLE_EQ(o.Polylines[0].Points[0].X, 153.27);
    EXPECT_DOUBLE_EQ(o.Polylines[0].Points[2].Y, 95.5);
    ASSERT_EQ(windows.snapshots.size(), 1u);
    EXPECT_DOUBLE_EQ(windows.snapshots[0][0].Points[0].X, 153.267);
  }
}

// The point grid shows its numbers with "." and reads "." and "," under
// every locale, as every dialog does.
TEST(PolylineForm, PointsAreShownWithAPointAndReadWithEitherUnderEveryLocale) {
  const QLocale before;
  for (const QLocale& l : {QLocale(QLocale::German, QLocale::Germany), QLocale::c()}) {
    SCOPED_TRACE(l.name().toStdString());
    QLocale::setDefault(l);
    TPolyLineClass o;
    Windows windows(o);
    o.Polylines = ABC();
    Answer<TPolylineForm>(
        [&](TPolylineForm& f) {
          EXPECT_EQ(Cell(*f.Grid, 1, 1), "153.27");
          EXPECT_EQ(Cell(*f.Grid, 2, 1), "98.60");
          SetCell(*f.Grid, 2, 3, "95,5");
          SetCell(*f.Grid, 1, 2, "161.25");
          f.OkBtn->click();
          return plat::mrNone;
        },
        [&] { o.EditAll(); });
    EXPECT_DOUBLE_EQ(o.Polylines[0].Points[2].Y, 95.5);
    EXPECT_DOUBLE_EQ(o.Polylines[0].Points[1].X, 161.25);
  }
  QLocale::setDefault(before);
}

TEST(PolylineForm, EmptyOrZeroCellsKeepTheDialogOpen) {
  const struct {
    int col, row;
    QString text;
    QString message;  // empty: stored
  } cases[] = {
      {2, 2, "0", "Point 2 has empty elements!! Cannot continue saving!!"},
      {1, 3, "", "Point 3 has empty elements!! Cannot continue saving!!"},
      {2, 2, "0.00", ""},
      {2, 1, "abc", "Point 1 has an element that is not a number!! Cannot continue saving!!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    Messages m;
    TPolylineForm f;
    f.Polylines = ABC();
    f.ShowPolyline();
    SetCell(*f.Grid, c.col, c.row, c.text);
    f.OkBtnClick();
    if (c.message.isEmpty()) {
      EXPECT_TRUE(m.texts.isEmpty());
      EXPECT_EQ(f.result(), QDialog::Accepted);
      EXPECT_DOUBLE_EQ(f.Polylines[0].Points[1].Y, 0.0);
    } else {
      EXPECT_EQ(m.texts, QStringList{c.message});
      EXPECT_NE(f.result(), QDialog::Accepted);
    }
  }
}

TEST(PolylineForm, ListAndPointButtons) {
  Messages m;
  TPolylineForm f;
  f.Polylines = ABC();
  f.ShowPolyline();
  // Prev on the first and Next on the last keep the polyline shown.
  f.PrevBtnClick();
  EXPECT_EQ(f.CurrentPolyline, 0);
  f.EndBtnClick();
  f.NextBtnClick();
  EXPECT_EQ(f.CurrentPolyline, 2);
  // Deleting polyline 0 of A, B, C leaves C, B and shows B.
  f.StartBtnClick();
  f.DeleteBtnClick();
  ASSERT_EQ(f.Polylines.size(), 2u);
  EXPECT_DOUBLE_EQ(f.Polylines[0].Points[0].X, 3);
  EXPECT_EQ(f.CurrentPolyline, 1);
  EXPECT_EQ(Cell(*f.Grid, 1, 1), "1.00");
  // Point buttons before any cell was selected change nothing.
  f.SelectedRow = 0;
  f.InsertPointBtnClick();
  EXPECT_EQ(f.Polylines[1].Points.size(), 2u);
  // With row 2 selected a (0, 0) point comes in as the new second point.
  f.GridSelectCell(1, 2);
  f.InsertPointBtnClick();
  ASSERT_EQ(f.Polylines[1].Points.size(), 3u);
  EXPECT_EQ(f.Polylines[1].Points[1], (SDoublePoints{0, 0}));
  EXPECT_EQ(Cell(*f.Grid, 0, 3), "Point 3");
  f.DeletePointBtnClick();
  EXPECT_EQ(f.Polylines[1].Points.size(), 2u);
  // A new polyline holds placeholder zeros that must be replaced.
  f.InsertBtnClick();
  EXPECT_EQ(f.Polylines.size(), 3u);
  EXPECT_EQ(Cell(*f.Grid, 1, 1), "0");
  f.OkBtnClick();
  EXPECT_EQ(m.texts, QStringList{"Point 1 has empty elements!! Cannot continue saving!!"});
  // Leaving the grid with letters in an X cell makes it "0".
  SetCell(*f.Grid, 1, 1, "x1");
  f.GridExit();
  EXPECT_EQ(Cell(*f.Grid, 1, 1), "0");
  // Deleting every polyline leaves the header row; OK closes with an empty list.
  while (!f.Polylines.empty()) f.DeleteBtnClick();
  EXPECT_EQ(f.Grid->rowCount(), 1);
  f.OkBtnClick();
  EXPECT_EQ(f.result(), QDialog::Accepted);
}

TEST(PolylineForm, LineStyleEditsThePenOfTheShownPolyline) {
  TPolylineForm f;
  f.Polylines = ABC();
  f.ShowPolyline();
  plat::ScopedAnswerers pen(nullptr, [](QDialog& d) {
    auto& form = dynamic_cast<TPenStyleForm&>(d);
    *form.Pen = TVornPen{clGreen, psDash, 5};
    return plat::mrOk;
  });
  f.LineStyleBtnClick();
  EXPECT_EQ(f.Polylines[0].Pen, (TVornPen{clGreen, psDash, 5}));
}

TEST(WaterLevelForm, OkTakesBothListsBackAndCancelDropsThem) {
  for (bool ok : {true, false}) {
    SCOPED_TRACE(ok);
    TWaterLevelClass w;
    Windows windows(w);
    w.Polylines = ABC();
    w.WaterLevels.assign(3, SWaterLevel{});
    w.WaterLevels[0].SymSize = 17.5f;
    w.CurrentLevel = 0;
    Answer<TWaterLevelForm>(
        [&](TWaterLevelForm& f) {
          EXPECT_EQ(f.windowTitle(), "Water Level Information");
          EXPECT_EQ(f.Grid->rowCount(), 4);
          EXPECT_EQ(Cell(*f.Grid, 1, 1), "153.27");
          EXPECT_EQ(f.SymSize->value(), 17);
          EXPECT_TRUE(f.WaterLevelPanel->isEnabled());
          f.WaterStrikeBtn->click();
          EXPECT_FALSE(f.WaterLevelBtn->isChecked());
          f.LocationPercent->setValue(40);
          f.ShowWaterLevel->click();
          EXPECT_FALSE(f.WaterLevelPanel->isEnabled());
          (ok ? f.OkBtn : f.CancelBtn)->click();
          return plat::mrNone;
        },
        [&] { w.EditAll(); });
    const SWaterLevel& level = w.WaterLevels[0];
    if (!ok) {
      EXPECT_TRUE(level.ShowWaterLevel);
      EXPECT_EQ(level.Type, 0);
      EXPECT_TRUE(windows.snapshots.empty());
      continue;
    }
    EXPECT_FALSE(level.ShowWaterLevel);
    EXPECT_EQ(level.Type, 1);
    EXPECT_FLOAT_EQ(level.Percent, 40.0f);
    EXPECT_FLOAT_EQ(level.SymSize, 17.0f);
    EXPECT_DOUBLE_EQ(w.Polylines[0].Points[0].X, 153.27);
    ASSERT_EQ(windows.levelSnapshots.size(), 1u);
    EXPECT_FLOAT_EQ(windows.levelSnapshots[0][0].SymSize, 17.5f);
  }
}

TEST(WaterLevelForm, GridAndListButtons) {
  Messages m;
  TWaterLevelForm f;
  f.Lines = ABC();
  f.Levels.assign(3, SWaterLevel{});
  f.FormActivate();
  // An empty row comes in before the selected one; rows are relabelled.
  f.Grid->setCurrentCell(2, 1);
  EXPECT_EQ(f.SelectedRow, 2);
  f.InsertPointBtnClick();
  EXPECT_EQ(f.Grid->rowCount(), 5);
  EXPECT_EQ(Cell(*f.Grid, 1, 2), "");
  EXPECT_EQ(Cell(*f.Grid, 1, 3), "160.00");
  EXPECT_EQ(Cell(*f.Grid, 0, 4), "Point 4");
  f.OkBtnClick();
  EXPECT_EQ(m.texts, QStringList{"Point 2 has empty elements!! Cannot continue saving!!"});
  f.DeletePointBtnClick();
  EXPECT_EQ(f.Grid->rowCount(), 4);
  EXPECT_EQ(Cell(*f.Grid, 1, 2), "160.00");
  // Deleting water level 0 of A, B, C leaves C, B and shows B.
  f.DeleteBtnClick();
  ASSERT_EQ(f.Lines.size(), 2u);
  ASSERT_EQ(f.Levels.size(), 2u);
  EXPECT_DOUBLE_EQ(f.Lines[0].Points[0].X, 3);
  EXPECT_EQ(f.CurrentLevel, 1);
  // Insert, then OK without replacing the zeros.
  m.texts.clear();
  f.InsertBtnClick();
  EXPECT_EQ(f.Lines.size(), 3u);
  EXPECT_EQ(f.Levels.size(), 3u);
  f.OkBtnClick();
  EXPECT_EQ(m.texts, QStringList{"Point 1 has empty elements!! Cannot continue saving!!"});
  // With every water level deleted, OK closes with two empty lists.
  while (!f.Lines.empty()) f.DeleteBtnClick();
  f.OkBtnClick();
  EXPECT_EQ(f.result(), QDialog::Accepted);
  EXPECT_TRUE(f.Levels.empty());
}

// The list buttons of both line dialogs, clicked as a user would: each
// stores the shown line and shows the one it leads to.
template <typename Form, typename Line>
void StepThroughThreeLines(Form& f, const int& current, const std::vector<Line>& lines) {
  const std::pair<QAbstractButton*, QString> hints[] = {
      {f.StartBtn, "Display first polygon"}, {f.PrevBtn, "Display previous polygon"},
      {f.NextBtn, "Display next polygon"},   {f.EndBtn, "Display last polygon"},
      {f.InsertBtn, "Add a new polygon"},    {f.DeleteBtn, "Delete this polygon"}};
  for (const auto& [button, hint] : hints) EXPECT_EQ(button->toolTip(), hint);
  const struct {
    QAbstractButton* button;
    int current;
    std::size_t count;
  } steps[] = {{f.EndBtn, 2, 3},   {f.NextBtn, 2, 3},   {f.PrevBtn, 1, 3},   {f.StartBtn, 0, 3},
               {f.PrevBtn, 0, 3},  {f.NextBtn, 1, 3},   {f.InsertBtn, 3, 4}, {f.DeleteBtn, 2, 3}};
  for (const auto& step : steps) {
    step.button->click();
    EXPECT_EQ(current, step.current);
    EXPECT_EQ(lines.size(), step.count);
  }
  EXPECT_EQ(Cell(*f.Grid, 1, 1), "3.00"); // line C is shown
}

TEST(PolylineForm, ListButtonsStepAddAndDelete) {
  Messages m;
  TPolylineForm f;
  f.Polylines = ABC();
  f.FormActivate();
  StepThroughThreeLines(f, f.CurrentPolyline, f.Polylines);
  EXPECT_TRUE(m.texts.isEmpty());
}

TEST(WaterLevelForm, ListButtonsStepAddAndDelete) {
  Messages m;
  TWaterLevelForm f;
  f.Lines = ABC();
  f.Levels.assign(3, SWaterLevel{});
  f.FormActivate();
  StepThroughThreeLines(f, f.CurrentLevel, f.Lines);
  EXPECT_TRUE(m.texts.isEmpty());
}

TEST(WaterLevelForm, SymbolColourComesFromTheColourDialog) {
  TWaterLevelForm f;
  f.Lines = ABC();
  f.Levels.assign(3, SWaterLevel{});
  f.FormActivate();
  plat::ScopedAnswerers colour(nullptr, nullptr, nullptr, [](TColor) { return std::optional<TColor>(0x0080FF); });
  f.ForegroundColorBtnClick();
  ASSERT_TRUE(f.StoreCurrentLevel());
  EXPECT_EQ(f.Levels[0].SymColor, TColor(0x0080FF));
}
