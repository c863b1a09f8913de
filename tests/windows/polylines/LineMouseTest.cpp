// Drawing, dragging and editing line objects by mouse steps, as the editor
// window forwards them.
#include "LineTestSupport.h"

#include "Canvas.h"
#include "HoleRecords.h"
#include "ScopedAnswerers.h"
#include "drawing/FenceView.h"
#include "editor/PolylineForm.h"
#include "editor/PolyLineSeams.h"
#include "editor/WaterLevelForm.h"

#include <QImage>
#include <QTableWidget>
#include <QPushButton>

using namespace linetest;

namespace {

// A view whose line objects are the given ones (made by the seams), with the
// simple view of SetView.
struct Page {
  TFenceView view;
  // Both pointers are fetched from the view and not deleted here, so they are to be used only
  // while this Page exists.
  TPolyLineClass* lines;
  TWaterLevelClass* water;
  // Handed to the press, move and release calls in turn, so that the steps of one gesture share
  // it. A press that hits nothing leaves it false.
  bool active = false;
  Page() {
    // The view state SetView gives, as the page layout leaves it.
    view.Doc.Template.Page.PageRect = {10, 10, 800, 600};
    view.Doc.Template.Fence.FenceRect = {100, 50, 700, 550};
    // At 0.5 units per pixel, x 0 lands on pixel 100 and x 300 on pixel 700, the left and right
    // figures of the fence rectangle.
    view.Doc.DataOptions.MMXmin = 0.0;
    view.Doc.DataOptions.MMXmax = 300.0;
    view.Doc.DataOptions.BottomElevation = 60.0;
    view.Doc.DataOptions.TopElevation = 110.0;
    view.Geo.UnitsPerPixelX = 0.5;
    view.Geo.UnitsPerPixelY = 0.25;
    view.Geo.PageUnitsPerPixelX = 1.0;
    view.Geo.PageUnitsPerPixelY = 1.0;
    // The seams must be installed first, because the two lookups below return the objects they
    // made.
    InstallLineObjectSeams(view);
    lines = PolylineObjectOf(view);
    water = WaterLevelObjectOf(view);
    // Gives the objects the same scales directly, so calls made on them, such as SymbolHit, agree
    // with calls that go through the view.
    SetView(*lines);
    SetView(*water);
  }
  // One left-button press, drag and release, as the window forwards them.
  void Drag(QPoint from, QPoint to) {
    // The whole distance is covered by a single move, so a result must depend on where the mouse
    // ends and not on the number of moves.
    LineObjectsMouseDown(view, active, from);
    LineObjectsMouseMove(view, active, to, Qt::LeftButton);
    LineObjectsMouseUp(view, active, to);
  }
};

void ExpectPoint(const SDoublePoints& p, double x, double y) {
  EXPECT_NEAR(p.X, x, 1e-9);
  EXPECT_NEAR(p.Y, y, 1e-9);
}

} // namespace

// HitTest does more than answer: it also sets the mode, the active point and the selection. One
// object serves the whole table, so a miss that follows a hit must clear what the hit left behind.
TEST(PolylineHitTest, ZonesOfTheSegmentDecideTheMode) {
  TPolyLineClass o;
  SetView(o);
  // Pixels (120, 70) to (320, 70); samples 1 pixel apart.
  o.Polylines = {Line({{10, 105}, {110, 105}})};
  const struct {
    QPoint mouse;
    bool hit;
    int mode;
    int point;
  } cases[] = {
      {{121, 71}, true, TPolyLineClass::SizeMode, 0},   // first point
      {{220, 74}, true, TPolyLineClass::MoveMode, -1},  // middle
      {{319, 70}, true, TPolyLineClass::SizeMode, 1},   // last point of the last segment
      {{150, 70}, false, TPolyLineClass::IdleMode, -1}, // last segment, away from its zones
      {{112, 70}, true, TPolyLineClass::SizeMode, 0},   // 8 pixels left of the first sample
      {{120, 78}, false, TPolyLineClass::IdleMode, -1}, // 8 pixels below: outside the square
      {{120, 77}, true, TPolyLineClass::SizeMode, 0},
      {{220, 90}, false, TPolyLineClass::IdleMode, -1},
  };
  for (const auto& c : cases) {
    // Packs both coordinates into one number for the failure text: (121, 71) shows as 121071.
    SCOPED_TRACE(c.mouse.x() * 1000 + c.mouse.y());
    EXPECT_EQ(o.HitTest(c.mouse), c.hit);
    EXPECT_EQ(int(o.Mode), c.mode);
    EXPECT_EQ(o.ActivePoint, c.point);
    EXPECT_EQ(o.IsSelected(), c.hit);
    EXPECT_EQ(o.Polylines[0].Selected, c.hit);
  }
}

TEST(PolylineHitTest, SharedVertexSizesAndEarlierLineWins) {
  TPolyLineClass o;
  SetView(o);
  // Three points: (120,70) (320,70) (320,150); a second line on top of the first.
  o.Polylines = {Line({{10, 105}, {110, 105}, {110, 85}}), Line({{10, 105}, {110, 105}})};
  // The same pixel misses on a line with two points, whose single segment is also its last. Here
  // another segment follows, so the stretch between the end and middle zones selects edit mode.
  EXPECT_TRUE(o.HitTest({150, 70}));  // first segment, away from its zones
  EXPECT_EQ(int(o.Mode), TPolyLineClass::EditMode);
  EXPECT_EQ(o.ActivePolyline, 0);
  EXPECT_TRUE(o.HitTest({320, 70}));  // the shared vertex
  EXPECT_EQ(int(o.Mode), TPolyLineClass::SizeMode);
  // The vertex ends the first segment and starts the second, yet it is reported as one point with
  // index 1, so a drag moves both segments together.
  EXPECT_EQ(o.ActivePoint, 1);
  EXPECT_EQ(o.SelectedIndex, 0);
  EXPECT_FALSE(o.HitTest({600, 500}));
  EXPECT_FALSE(o.Polylines[0].Selected);
  // A miss has to reset the flag on the line as well as the index; one without the other would
  // leave handles drawn for a line that is no longer selected.
  EXPECT_EQ(o.SelectedIndex, TPolyLineClass::NoSelection);
}

// Runs the same three clicks twice, once accepting the dialog and once cancelling it. The feedback
// and the working points must be gone either way, but the list and the snapshots may change only
// on acceptance.
TEST(PolylineMouse, ThreeClicksAndFinishAddALineThroughTheDialog) {
  for (int answer : {plat::mrOk, plat::mrCancel}) {
    SCOPED_TRACE(answer);
    Page page;
    TPolyLineClass& o = *page.lines;
    Windows windows(o);
    o.Polylines = {Line({{1, 100}, {2, 100}})};
    int shown = 0;
    // The callback takes the user's place: it receives the open dialog and its return value is the
    // dialog's answer.
    plat::ScopedAnswerers dialogs(nullptr, [&](QDialog& d) {
      ++shown;
      auto& form = dynamic_cast<TPolylineForm&>(d);
      // The list held one line, so the new one is shown at index 1 while the dialog is still open.
      EXPECT_EQ(form.CurrentPolyline, 1);
      EXPECT_EQ(form.Grid->rowCount(), 4);  // header and three points
      return answer;
    });
    for (QPoint p : {QPoint(120, 70), QPoint(200, 90), QPoint(300, 70)}) {
      AddLineObjectPoint(page.view, o, p.x(), p.y());
      // The move after a click only shifts the rubber band. Were it to add a point, the grid would
      // have more than four rows.
      o.AddingMouseMove(p.x() + 5, p.y() + 5);
    }
    EXPECT_TRUE(o.FeedbackShown);
    o.FinishAdding();
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(o.Adding);
    EXPECT_FALSE(o.FeedbackShown);
    EXPECT_TRUE(o.Working.Points.empty());
    if (answer == plat::mrCancel) {
      EXPECT_EQ(o.Polylines.size(), 1u);
      // A cancelled line changes nothing, so there must be no undo step for it.
      EXPECT_TRUE(windows.snapshots.empty());
      continue;
    }
    ASSERT_EQ(o.Polylines.size(), 2u);
    const SRealPolyline& added = o.Polylines[1];
    ASSERT_EQ(added.Points.size(), 3u);
    ExpectPoint(added.Points[0], 10, 105);
    // Pixel (200, 90) goes back to x (200 - 100) * 0.5 = 50 and y 110 - (90 - 50) * 0.25 = 100.
    ExpectPoint(added.Points[1], 50, 100);
    ExpectPoint(added.Points[2], 100, 105);
    EXPECT_EQ(added.Pen, (TVornPen{clBlue, psSolid, 3}));
    // The snapshot was taken before the new line came in.
    ASSERT_EQ(windows.snapshots.size(), 1u);
    EXPECT_EQ(windows.snapshots[0].size(), 1u);
    EXPECT_TRUE(windows.prompts.contains(
        "Left Click again to add another point, or right click to finish adding points."));
  }
}

TEST(PolylineMouse, DraggingTheMiddleMovesTheWholeLine) {
  Page page;
  TPolyLineClass& o = *page.lines;
  Windows windows(o);
  // Pixels (120, 70) (320, 70); a point between pixels at x 10.3.
  o.Polylines = {Line({{10.3, 105}, {110, 105}})};
  // The line covers pixels 120 to 320, so 220 is in its middle zone, and the drag goes 10 pixels
  // right and 5 up.
  page.Drag({220, 70}, {230, 65});
  ASSERT_EQ(o.Polylines[0].Points.size(), 2u);
  // The move works on whole pixels. World x 10.3 falls on pixel 120, which is x 10, and ten pixels
  // add 5, so 15 is expected and not 15.3.
  ExpectPoint(o.Polylines[0].Points[0], 10 + 10 * 0.5, 105 + 5 * 0.25);
  ExpectPoint(o.Polylines[0].Points[1], 110 + 10 * 0.5, 105 + 5 * 0.25);
  // Still selected, in move mode, prompt empty; one snapshot holding the old line.
  EXPECT_TRUE(o.Polylines[0].Selected);
  EXPECT_EQ(int(o.Mode), TPolyLineClass::MoveMode);
  EXPECT_FALSE(o.Dragging);
  EXPECT_EQ(windows.prompts.last(), QString());
  ASSERT_EQ(windows.snapshots.size(), 1u);
  // The snapshot must keep the unrounded 10.3; taken after the move it would hold 15.
  ExpectPoint(windows.snapshots[0][0].Points[0], 10.3, 105);
}

TEST(PolylineMouse, DraggingAPointMovesOnlyThatPoint) {
  Page page;
  TPolyLineClass& o = *page.lines;
  Windows windows(o);
  o.Polylines = {Line({{10, 105}, {110, 105}, {110, 85}})};
  // The end point (320, 150) to (340, 146); then the shared vertex.
  page.Drag({320, 149}, {340, 146});
  ExpectPoint(o.Polylines[0].Points[0], 10, 105);
  ExpectPoint(o.Polylines[0].Points[1], 110, 105);
  // The point goes to the mouse position itself. The press was one pixel above the vertex, but y
  // is 110 - (146 - 50) * 0.25 = 86; carrying that offset along would give 85.75.
  ExpectPoint(o.Polylines[0].Points[2], 120, 86);
  page.Drag({320, 70}, {300, 74});
  ExpectPoint(o.Polylines[0].Points[1], 100, 104);
  ExpectPoint(o.Polylines[0].Points[2], 120, 86);
  // One snapshot per drag, so the two moves can be undone separately.
  EXPECT_EQ(windows.snapshots.size(), 2u);
}

TEST(PolylineMouse, AClickBesideTheLinesClearsTheSelection) {
  Page page;
  TPolyLineClass& o = *page.lines;
  o.Polylines = {Line({{10, 105}, {110, 105}})};
  TFenceView& view = page.view;
  TLineObjectClick c = LineObjectsMouseDown(view, page.active, {220, 70});
  EXPECT_TRUE(c.Taken);
  LineObjectsMouseUp(view, page.active, {220, 70});
  c = LineObjectsMouseDown(view, page.active, {500, 500});
  EXPECT_FALSE(c.Taken);
  // The click is left for others to handle, yet the window must repaint because the handles of the
  // line selected before have to disappear.
  EXPECT_TRUE(c.Repaint);
  EXPECT_FALSE(page.active);
  EXPECT_FALSE(o.IsSelected());
  EXPECT_FALSE(o.Polylines[0].Selected);
}

TEST(PolylineMouse, AnEditClickDeletesAPointInTheDialog) {
  Page page;
  TPolyLineClass& o = *page.lines;
  Windows windows(o);
  int repaints = 0;
  o.Host.Repaint = [&] { ++repaints; };
  o.Polylines = {Line({{10, 105}, {110, 105}, {110, 85}})};
  plat::ScopedAnswerers dialogs(nullptr, [&](QDialog& d) {
    auto& form = dynamic_cast<TPolylineForm&>(d);
    // Row 0 is the header, so row 2 holds the second point.
    form.Grid->setCurrentCell(2, 1);  // the second point
    form.DeletePointBtn->click();
    EXPECT_EQ(form.Grid->rowCount(), 3);
    form.OkBtn->click();
    // The OK button has already ended the dialog, so the callback adds no answer of its own.
    return plat::mrNone;
  });
  // The first segment away from its ends and middle: edit mode opens the dialog.
  const TLineObjectClick c = LineObjectsMouseDown(page.view, page.active, {150, 70});
  EXPECT_TRUE(c.Taken);
  ASSERT_EQ(o.Polylines[0].Points.size(), 2u);
  ExpectPoint(o.Polylines[0].Points[1], 110, 85);
  EXPECT_EQ(repaints, 1);
  ASSERT_EQ(windows.snapshots.size(), 1u);
  // The undo copy still has the deleted point.
  EXPECT_EQ(windows.snapshots[0][0].Points.size(), 3u);
  EXPECT_EQ(windows.prompts.last(), "Modified");
}

TEST(WaterLevelMouse, SymbolIsHitBeforeLinesAndDraggedAlongItsLine) {
  Page page;
  TWaterLevelClass& w = *page.water;
  Windows windows(w);
  // Pixels (100, 90) to (300, 90); symbol at 50 % = (200, 90).
  w.Polylines = {Line({{0, 100}, {100, 100}})};
  w.WaterLevels = {SWaterLevel{}};
  w.WaterLevels[0].Percent = 50;
  // The plain polyline lies on the same pixels and would itself be hit in its middle, which makes
  // the press below show that the symbol takes precedence.
  page.lines->Polylines = {Line({{0, 100}, {100, 100}})};
  EXPECT_FALSE(w.SymbolHit({208, 90}, 0));
  EXPECT_TRUE(w.SymbolHit({207, 90}, 0));
  EXPECT_TRUE(w.SymbolHit({205, 95}, 0));  // 7.07 pixels away
  // Drag the symbol to x 250: 75 %.
  page.Drag({200, 92}, {250, 100});
  EXPECT_FLOAT_EQ(w.WaterLevels[0].Percent, 75.0f);
  EXPECT_FALSE(w.SymbolDragging);
  EXPECT_FALSE(page.lines->IsSelected());
  ASSERT_EQ(windows.levelSnapshots.size(), 1u);
  EXPECT_FLOAT_EQ(windows.levelSnapshots[0][0].Percent, 50.0f);
  // Left of the line's first point, the percent stays; onto its last point, 100.
  page.Drag({250, 90}, {80, 90});
  EXPECT_FLOAT_EQ(w.WaterLevels[0].Percent, 75.0f);
  page.Drag({250, 90}, {300, 90});
  EXPECT_FLOAT_EQ(w.WaterLevels[0].Percent, 100.0f);
  // The line itself is still the line.
  ExpectPoint(w.Polylines[0].Points[0], 0, 100);
}

TEST(WaterLevelMouse, LineFromTheWellsSpansTheSection) {
  TWaterLevelClass w;
  SetView(w);  // extents 0 .. 300
  // Makes a hole with one log well; the pairs are the depth of a reading and its symbol number.
  auto bore = [](double x, double elevation, std::vector<std::pair<double, int>> readings) {
    hole h;
    h.HorzCoor = x;
    h.Elevation = elevation;
    SLogWell3 well;
    for (auto [depth, symbol] : readings) {
      SWell3WaterLevels r;
      r.Depth = depth;
      r.Symbol = symbol;
      well.WaterLevels.push_back(r);
    }
    h.LogWells.push_back(well);
    return h;
  };
  // Two old lines are put in place so that the checks below show them being replaced, not added
  // to.
  w.Polylines = {Line({{1, 1}, {2, 2}}), Line({{1, 1}, {2, 2}})};
  w.WaterLevels = {SWaterLevel{}, SWaterLevel{}};
  // A reading's level is the hole's elevation less its depth: 100 - 5 = 95 and 104 - 2 = 102. The
  // reading with symbol 2 is passed over; it would have given 93.
  EXPECT_TRUE(w.BuildFromWells({bore(100, 100, {{5, 1}, {7, 2}}), bore(200, 104, {{2, 1}})}));
  EXPECT_FALSE(w.AutoBuildPending);
  ASSERT_EQ(w.Polylines.size(), 1u);
  ASSERT_EQ(w.WaterLevels.size(), 1u);
  const auto& p = w.Polylines[0].Points;
  ASSERT_EQ(p.size(), 4u);
  ExpectPoint(p[0], 0, 88);    // 95 - 100 * (102 - 95) / 100
  ExpectPoint(p[1], 100, 95);
  ExpectPoint(p[2], 200, 102);
  // Beyond the last well the slope of the nearest pair continues to the right extent: 102 + 7 =
  // 109.
  ExpectPoint(p[3], 300, 109);
  EXPECT_EQ(w.Polylines[0].Pen, w.NewLinePen);
  // Without a filled-symbol reading nothing is left.
  EXPECT_FALSE(w.BuildFromWells({bore(100, 100, {{5, 2}})}));
  EXPECT_TRUE(w.Polylines.empty());
  EXPECT_TRUE(w.WaterLevels.empty());
}

TEST(WaterLevelMouse, FinishingANewLineOpensTheDialogOnBothLists) {
  Page page;
  TWaterLevelClass& w = *page.water;
  Windows windows(w);
  bool ended = false;
  w.Host.EndPlacement = [&] { ended = true; };
  plat::ScopedAnswerers dialogs(nullptr, [&](QDialog& d) {
    auto& form = dynamic_cast<TWaterLevelForm&>(d);
    EXPECT_EQ(form.CurrentLevel, 0);
    // Lines and levels are paired by index, so the dialog must receive lists of equal length, with
    // the new line already in both.
    EXPECT_EQ(form.Lines.size(), form.Levels.size());
    return plat::mrOk;
  });
  AddLineObjectPoint(page.view, w, 100, 150);
  AddLineObjectPoint(page.view, w, 300, 160);
  w.FinishAdding();
  EXPECT_TRUE(ended);
  ASSERT_EQ(w.Polylines.size(), 1u);
  ASSERT_EQ(w.WaterLevels.size(), 1u);
  EXPECT_EQ(w.Polylines[0].Pen, (TVornPen{clBlue, psSolid, 3}));
  // Pixel (300, 160) is x 100 and y 110 - 110 * 0.25 = 82.5.
  ExpectPoint(w.Polylines[0].Points[1], 100, 82.5);
  EXPECT_FLOAT_EQ(w.WaterLevels[0].Percent, 5.0f);
  ASSERT_EQ(windows.snapshots.size(), 1u);
  // The list was empty before the line was added, and that is what undo has to restore.
  EXPECT_TRUE(windows.snapshots[0].empty());
}

TEST(PolylineMouse, RubberBandsAreDrawnOnTheWindowsOverlay) {
  Page page;
  TPolyLineClass& o = *page.lines;
  int changes = 0;
  o.Host.FeedbackChanged = [&] { ++changes; };
  // Draws the feedback alone on a fresh image and counts the blue pixels of one row from from up
  // to, but not including, to. Nothing carries over between calls, so zero means the overlay is
  // empty at that moment.
  auto blueInRow = [&](int y, int from, int to) {
    QImage image(800, 600, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
      plat::Canvas canvas(&image);
      o.DrawFeedback(canvas);
    }
    int n = 0;
    for (int x = from; x < to; ++x) n += image.pixelColor(x, y) == plat::ToQColor(clBlue);
    return n;
  };
  EXPECT_EQ(blueInRow(70, 0, 800), 0);
  AddLineObjectPoint(page.view, o, 120, 70);
  AddLineObjectPoint(page.view, o, 220, 70);
  o.AddingMouseMove(320, 70);
  EXPECT_GT(changes, 0);
  // Dashed: the points so far and the band to the mouse.
  EXPECT_GT(blueInRow(70, 120, 220), 30);
  EXPECT_GT(blueInRow(70, 220, 320), 30);
  // Starting at 330 leaves room for the width of the pen beyond the mouse at 320.
  EXPECT_EQ(blueInRow(70, 330, 800), 0);
  plat::ScopedAnswerers cancel(nullptr, [](QDialog&) { return plat::mrCancel; });
  o.FinishAdding();
  EXPECT_EQ(blueInRow(70, 0, 800), 0);

  // While the middle of a line is dragged, the moved copy.
  o.Polylines = {Line({{10, 105}, {110, 105}})};
  LineObjectsMouseDown(page.view, page.active, {220, 70});
  LineObjectsMouseMove(page.view, page.active, {220, 170}, Qt::LeftButton);
  EXPECT_GT(blueInRow(170, 120, 320), 60);
  // The overlay holds just the moved copy, 100 pixels down; the line at its old place is not part
  // of the feedback.
  EXPECT_EQ(blueInRow(70, 0, 800), 0);
  LineObjectsMouseUp(page.view, page.active, {220, 170});
  // Releasing the button ends the feedback, otherwise the copy would stay on top of the moved
  // line.
  EXPECT_EQ(blueInRow(170, 0, 800), 0);
}
