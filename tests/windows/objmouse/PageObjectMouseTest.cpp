// Moving, resizing, picking and placing a section page's page objects with
// the mouse.
#include "PaintingFixture.h"

#include "Canvas.h"
#include "Prefer.h"
#include "ScopedAnswerers.h"
#include "drawing/PagePainter.h"
#include "editor/PageObjectMouse.h"
#include "model/SampleProject.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace painttest;

namespace {

// One request the tool made to the window: which kind of object and its position in that kind's
// list. The defaulted equality lets a test compare a whole vector of these in one expectation,
// which checks order, count and contents together.
struct Call {
  TPageObjectKind kind;
  int index;
  friend bool operator==(const Call&, const Call&) = default;
};

// The sample section with the template's blocks moved out of the way, and a
// host that records what the tool asks of the window.
class ObjectMouse : public ::testing::Test {
protected:
  // Each test starts with empty object lists, so an index of 0 in an expectation is the first
  // object the test itself put there. The three blocks are parked beyond 90000 because the
  // farthest point a test presses or hovers is 60000; a test that needs a block moves it back into
  // reach.
  void SetUp() override {
    view = OpenSection(files, schema::kSampleSection);
    Doc().Paragraphs.clear();
    Doc().Bitmaps.clear();
    Doc().Lines.clear();
    Doc().Rectangles.clear();
    Doc().Template.TitleBar.Rect = TRect{90000, 90000, 91000, 91000};
    Doc().Template.Legend.Rect = TRect{92000, 92000, 93000, 93000};
    Doc().Template.KeyMap.Rect = TRect{94000, 94000, 95000, 95000};
    // Shown, so that they can be hit where the tests move them.
    Doc().Template.TitleBar.Visible = true;
    Doc().Template.Legend.Visible = true;
    Doc().Template.KeyMap.Visible = true;
    // Each callback only writes to fixture members, so a test sees what the tool asked for without
    // a real window. The host must be filled before the tool is constructed from it at the end.
    TPageObjectHost host;
    host.SetCursor = [this](Qt::CursorShape c) { cursor = c; };
    host.SetStatusText = [this](const QString& s) { status = s; };
    host.UpdateOverlay = [this] { ++overlays; };
    host.CaptureMouse = [this](bool on) { captured = on; };
    host.RepaintPage = [this] { ++repaints; };
    host.SaveUndoState = [this] {
      ++snapshots;
      // The copy is made at the moment of the call, so its contents show whether the tool asked
      // for the snapshot before or after changing the document. Only paragraphs are copied; for
      // other kinds the count alone is checked.
      snapshotParagraphs = Doc().Paragraphs;
    };
    host.EditObject = [this](TPageObjectKind k, int i) { edits.push_back({k, i}); };
    // The return value stands for the answer to the object's dialog. With answerOk false the tool
    // must leave its list without the new object.
    host.CompleteNewObject = [this](TPageObjectKind k, int i) {
      completions.push_back({k, i});
      return answerOk;
    };
    host.EndPlacement = [this] { ++placementsEnded; };
    tool = std::make_unique<TPageObjectMouse>(*view, host);
  }

  CrossSection& Doc() { return view->Doc; }

  // 10.00 .. 30.00 by 20.00 .. 40.00 page units.
  static SParaText Paragraph(int l = 1000, int t = 2000, int r = 3000, int b = 4000) {
    // With the default arguments the centre is (2000, 3000), the spot where a press starts a move.
    // Presses meant to reach the dialog must keep away from it and from the edges.
    SParaText p;
    p.Left = l, p.Top = t, p.Right = r, p.Bottom = b;
    return p;
  }
  static SBitmap Bitmap(bool stretch) {
    SBitmap b;
    // Both sides are 1001 long, an odd number, so that halving them has to round. 5000 + 1001 / 2
    // gives 5500, which is the X and Y set below.
    b.Left = 5000, b.Top = 5000, b.Right = 6001, b.Bottom = 6001;
    b.X = 5500, b.Y = 5500;
    b.Stretch = stretch;
    return b;
  }

  Messages messages;
  SampleFiles files;
  std::unique_ptr<TFenceView> view;
  // The tool is built on *view, so it is declared after the view: members are destroyed in reverse
  // order and the tool goes first.
  std::unique_ptr<TPageObjectMouse> tool;
  // The cursor and the status start at values no test expects from the tool, so a callback that
  // was never made cannot pass for one that set an arrow or an empty text.
  Qt::CursorShape cursor = Qt::BlankCursor;
  QString status = QStringLiteral("unset");
  int overlays = 0, repaints = 0, snapshots = 0, placementsEnded = 0;
  bool captured = false;
  bool answerOk = true;
  std::vector<SParaText> snapshotParagraphs;
  std::vector<Call> edits, completions;
};

TEST_F(ObjectMouse, PressOnCornerResizesAndReleaseStoresOrderedRectangle) {
  Doc().Paragraphs = {Paragraph()};
  // Bottom-right corner, within t = 8 of both edges.
  EXPECT_TRUE(tool->PickPageObject(2995, 3995));
  // The press at (2995, 3995) is 5 away from both edges. The grab point snaps to the corner
  // itself, (3000, 4000), rather than staying where the mouse went down.
  EXPECT_TRUE(tool->ObjectSizing);
  EXPECT_FALSE(tool->ObjectMoving);
  EXPECT_TRUE(captured);
  EXPECT_EQ(snapshots, 1);
  EXPECT_EQ(snapshotParagraphs[0].Right, 3000);  // taken before the change
  EXPECT_EQ(tool->ObjectSizeKind, 1);
  EXPECT_EQ(tool->GrabX, 3000);
  EXPECT_EQ(tool->GrabY, 4000);

  tool->TrackObjectSizing(3500, 4250);
  // Positions are stored in hundredths of a page unit and shown in whole units: 3500 reads as 35
  // and 4250 as 42.5.
  EXPECT_EQ(status, "Adjust Size: x = 35 y = 42.5");
  EXPECT_TRUE(tool->HasFeedback());
  EXPECT_EQ(Doc().Paragraphs[0].Right, 3000);  // unchanged until the release

  // Dragged past the left and top edges: the rectangle comes back ordered.
  tool->EndObjectSizing(500, 1500);
  const SParaText& p = Doc().Paragraphs[0];
  // The release point replaces the grabbed corner outright, giving left 1000, top 2000, right 500,
  // bottom 1500. Sorting each pair then yields 500..1000 by 1500..2000. The 5 units between the
  // press and the corner are not carried over, or the edge would land on 505.
  EXPECT_EQ((TRect{p.Left, p.Top, p.Right, p.Bottom}), (TRect{500, 1500, 1000, 2000}));
  EXPECT_FALSE(tool->ObjectSizing);
  EXPECT_FALSE(captured);
  EXPECT_FALSE(tool->HasFeedback());
  EXPECT_EQ(status, "");
  EXPECT_EQ(repaints, 1);
  EXPECT_TRUE(edits.empty());
}

// Drives the rectangle sizing directly, without an object in the document. A corner handle changes
// two sides, while an edge handle changes one and ignores the other coordinate: the left edge
// released at (1200, 9999) moves to 1200 and the top and bottom stay put.
TEST_F(ObjectMouse, GrabbedHandleFollowsCornerBeforeEdgeOrder) {
  const TRect r{1000, 2000, 3000, 4000};
  struct Case {
    int x, y, gx, gy, endX, endY;
    TRect result;
  } cases[] = {
      {1003, 2003, 1000, 2000, 900, 1900, {900, 1900, 3000, 4000}},  // top-left
      {2997, 2003, 3000, 2000, 3100, 1900, {1000, 1900, 3100, 4000}}, // top-right
      {1003, 3997, 1000, 4000, 900, 4100, {900, 2000, 3000, 4100}},  // bottom-left
      {1003, 3000, 1000, 3000, 1200, 9999, {1200, 2000, 3000, 4000}}, // left edge
      {2000, 3996, 2000, 4000, 0, 4500, {1000, 2000, 3000, 4500}},   // bottom edge
      {3500, 3000, 3000, 3000, 500, 0, {500, 2000, 1000, 4000}},     // right edge dragged past the left
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    // The last case presses 500 beyond the right edge and still grabs that edge, so this call
    // accepts points far outside the tolerance. Deciding whether a press is near enough is left to
    // PickPageObject.
    tool->StartRectSizing(c.x, c.y, r);
    EXPECT_EQ(tool->GrabX, c.gx);
    EXPECT_EQ(tool->GrabY, c.gy);
    EXPECT_EQ(tool->EndRectSizing(c.endX, c.endY, r), c.result);
  }
  // Smaller than twice the tolerance: the top-left corner wins.
  tool->StartRectSizing(1005, 2005, TRect{1000, 2000, 1010, 2010});
  EXPECT_EQ(tool->GrabX, 1000);
  EXPECT_EQ(tool->GrabY, 2000);
  tool->EndRectSizing(0, 0, r);
}

TEST_F(ObjectMouse, PressInCentreMovesBitmapAndItsCentreFollows) {
  Doc().Bitmaps = {Bitmap(false)};
  // The press is 10 away from the centre (5500, 5500) on both axes, which still counts as the
  // centre.
  EXPECT_TRUE(tool->PickPageObject(5510, 5490));
  EXPECT_TRUE(tool->ObjectMoving);
  EXPECT_EQ(tool->ObjectMoveKind, 2);
  EXPECT_EQ(snapshots, 1);
  tool->TrackObjectMove(5610, 5390);
  // Tracking draws feedback only; the document keeps the old position until the release.
  EXPECT_EQ(Doc().Bitmaps[0].Left, 5000);
  tool->EndObjectMove(5613, 5387);
  const SBitmap& b = Doc().Bitmaps[0];
  // The shift is the release point minus the press point: 5613 - 5510 = 103 and 5387 - 5490 =
  // -103. Both sides move by it, so the size stays 1001 by 1001.
  EXPECT_EQ((TRect{b.Left, b.Top, b.Right, b.Bottom}), (TRect{5103, 4897, 6104, 5898}));
  // X and Y are worked out again from the moved rectangle with integer halving: 5103 + 500 = 5603
  // and 4897 + 500 = 5397.
  EXPECT_EQ(b.X, 5103 + 1001 / 2);
  EXPECT_EQ(b.Y, 4897 + 1001 / 2);
  EXPECT_FALSE(tool->ObjectMoving);
  EXPECT_EQ(repaints, 1);
}

TEST_F(ObjectMouse, MoveReleasedWhereItStartedLeavesObjectInPlace) {
  Doc().Rectangles.resize(1);
  Doc().Rectangles[0].Left = 0, Doc().Rectangles[0].Top = 0;
  Doc().Rectangles[0].Right = 1000, Doc().Rectangles[0].Bottom = 1000;
  const SRectangle before = Doc().Rectangles[0];
  // (500, 500) is the exact centre of the rectangle, so the press starts a move and takes its
  // snapshot at once, before it is known whether the mouse will travel.
  EXPECT_TRUE(tool->PickPageObject(500, 500));
  EXPECT_EQ(tool->ObjectMoveKind, 4);
  tool->EndObjectMove(500, 500);
  EXPECT_EQ(Doc().Rectangles[0], before);
  EXPECT_EQ(snapshots, 1);  // the press still added a snapshot
}

// Walks a press from outside the bitmap to its centre. Near the border it resizes only when
// Stretch is set; without it the same point opens the dialog. With the tolerance of 8, x = 4993 is
// 7 outside the left edge and hits, while 4991 is 9 outside and misses. Around the centre, 15 away
// moves the bitmap and 17 away opens the dialog.
TEST_F(ObjectMouse, PressZonesChooseResizeMoveOrDialog) {
  struct Case {
    const char* what;
    bool stretch;
    int x, y;
    bool sizing, moving;
    bool dialog;
  } cases[] = {
      {"stretched, border", true, 5003, 5500, true, false, false},
      {"stretched, just outside", true, 4993, 5500, true, false, false},
      {"not stretched, border", false, 5003, 5500, false, false, true},
      {"not stretched, just outside", false, 4993, 5500, false, false, true},
      {"inside, off centre", true, 5200, 5500, false, false, true},
      {"centre square edge is outside it", false, 5517, 5500, false, false, true},
      {"centre square", false, 5500 + 15, 5500 - 15, false, true, false},
      {"beyond tolerance", true, 4991, 5500, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Doc().Bitmaps = {Bitmap(c.stretch)};
    edits.clear();
    // The snapshot count runs on through all cases, so each case checks only its own increase.
    const int before = snapshots;
    tool->PickPageObject(c.x, c.y);
    EXPECT_EQ(tool->ObjectSizing, c.sizing);
    EXPECT_EQ(tool->ObjectMoving, c.moving);
    EXPECT_EQ(snapshots - before, (c.sizing || c.moving) ? 1 : 0);
    EXPECT_EQ(edits.size(), c.dialog ? 1u : 0u);
    if (c.dialog) {
      EXPECT_EQ(edits[0], (Call{TPageObjectKind::Bitmap, 0}));
    }
    // Ends the gesture at the press point so that the next case starts with an idle tool. A resize
    // may shift the edge slightly here, which does no harm because each case puts in a fresh
    // bitmap.
    if (tool->ObjectSizing) tool->EndObjectSizing(c.x, c.y);
    if (tool->ObjectMoving) tool->EndObjectMove(c.x, c.y);
  }
}

TEST_F(ObjectMouse, PickOrderAndLineEndsAndBlocks) {
  // Two overlapping paragraphs and a rectangle over them: the first paragraph wins.
  Doc().Paragraphs = {Paragraph(), Paragraph(1500, 2500, 3500, 4500)};
  // The rectangle covers both paragraphs but is searched after them, so it must not win although
  // the point lies inside it too.
  Doc().Rectangles.resize(1);
  Doc().Rectangles[0].Left = 0, Doc().Rectangles[0].Top = 0;
  Doc().Rectangles[0].Right = 9000, Doc().Rectangles[0].Bottom = 9000;
  // Two lines are made and only the second is placed for the test, so the expected index 1 shows
  // that the tool reports the line it hit and not simply the first.
  Doc().Lines.resize(2);
  Doc().Lines[1].X1 = 12000, Doc().Lines[1].Y1 = 12000;
  Doc().Lines[1].X2 = 14000, Doc().Lines[1].Y2 = 12000;
  Doc().Template.TitleBar.Rect = TRect{20000, 20000, 21000, 21000};
  Doc().Template.KeyMap.Rect = TRect{22000, 22000, 23000, 23000};

  tool->PickPageObject(2200, 3200);  // inside both paragraphs, off their centres
  ASSERT_EQ(edits.size(), 1u);
  EXPECT_EQ(edits[0], (Call{TPageObjectKind::Paragraph, 0}));

  edits.clear();
  // The square around a line end is half open: 8 below the end point still counts, 8 above does
  // not. Here x is 14000 + 7 and y is 12000 - 8, both inside; the next press at 14000 + 8 is out.
  tool->PickPageObject(14007, 11992);  // end point of line 1, right/bottom edges excluded at +8
  tool->PickPageObject(14008, 12000);  // outside the square
  tool->PickPageObject(13000, 12000);  // middle of the line: nothing
  // This is the middle of the title bar. Unlike the other objects, a template block opens its
  // dialog from there instead of starting a move, so no snapshot is expected below.
  tool->PickPageObject(20500, 20500);
  tool->PickPageObject(22500, 22500);
  EXPECT_EQ(edits, (std::vector<Call>{{TPageObjectKind::Line, 1},
                                       {TPageObjectKind::TitleBar, 0},
                                       {TPageObjectKind::LocationMap, 0}}));
  EXPECT_FALSE(tool->ObjectSizing);
  EXPECT_FALSE(tool->ObjectMoving);
  EXPECT_EQ(snapshots, 0);
}

// Hovering uses the same zones as pressing but may only report: no snapshot and no dialog.
// Opposite corners share a diagonal cursor. The location map differs from a press, which opens its
// dialog, while hovering over it looks like empty page.
TEST_F(ObjectMouse, HoverShowsCursorAndPrompt) {
  Doc().Paragraphs = {Paragraph()};
  Doc().Bitmaps = {Bitmap(false)};
  Doc().Lines.resize(1);
  Doc().Lines[0].X1 = 12000, Doc().Lines[0].Y1 = 12000;
  Doc().Template.Legend.Rect = TRect{20000, 20000, 21000, 21000};
  Doc().Template.KeyMap.Rect = TRect{22000, 22000, 23000, 23000};
  struct Case {
    int x, y;
    Qt::CursorShape cursor;
    const char* status;
  } cases[] = {
      {1002, 2002, Qt::SizeFDiagCursor, "Edit Size of Paragraph"},
      {2998, 3998, Qt::SizeFDiagCursor, "Edit Size of Paragraph"},
      {2998, 2002, Qt::SizeBDiagCursor, "Edit Size of Paragraph"},
      {1002, 3998, Qt::SizeBDiagCursor, "Edit Size of Paragraph"},
      {1002, 3000, Qt::SizeHorCursor, "Edit Size of Paragraph"},
      {2000, 3998, Qt::SizeVerCursor, "Edit Size of Paragraph"},
      {2000, 3000, Qt::DragMoveCursor, "Move Paragraph"},
      {1500, 3000, Qt::PointingHandCursor, "Edit Paragraph Text"},
      {5002, 5500, Qt::PointingHandCursor, "Edit Bitmap"},  // not stretched: no sizing
      {5500, 5500, Qt::DragMoveCursor, "Move Bitmap"},
      {11995, 12005, Qt::PointingHandCursor, "Edit Line"},
      {20500, 20500, Qt::PointingHandCursor, "Edit Legend"},
      {22500, 22500, Qt::ArrowCursor, ""},  // the location map gives no feedback
      {60000, 60000, Qt::ArrowCursor, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    // Both are reset to values that appear in no case, so a hover that sets nothing fails instead
    // of passing on the previous case's result.
    cursor = Qt::BlankCursor;
    status = "unset";
    tool->HoverPageObject(c.x, c.y);
    EXPECT_EQ(cursor, c.cursor);
    EXPECT_EQ(status, c.status);
  }
  EXPECT_EQ(snapshots, 0);
  EXPECT_TRUE(edits.empty());
}

TEST_F(ObjectMouse, PickWidthSettingIsReadAtEveryUse) {
  TPrefer prefs;
  prefs.PickWidth = 50;
  // The tool already exists since SetUp, so a pick width read only in its constructor would miss
  // this setting and the change to 8 further down.
  view->Settings = &prefs;
  Doc().Paragraphs = {Paragraph()};
  tool->PickPageObject(960, 3000);  // 40 left of the paragraph
  EXPECT_TRUE(tool->ObjectSizing);
  tool->EndObjectSizing(960, 3000);
  EXPECT_EQ(Doc().Paragraphs[0].Left, 960);
  prefs.PickWidth = 8;
  // The resize moved the left edge to 960, so 940 is 20 away: a hit with the width of 50, a miss
  // with 8.
  EXPECT_FALSE(tool->PickPageObject(940, 3000));  // 20 left of the new edge
}

// Covers the order of calls for a dragged object: move without a button for the prompt, press,
// move for the feedback, release. The object is stored and its dialog asked for only at the
// release, which is also when the single snapshot is taken.
TEST_F(ObjectMouse, PlacingParagraphAndRectangleByDrag) {
  struct Case {
    int mode;
    TPageObjectKind kind;
    const char* prompt;
  } cases[] = {
      {1, TPageObjectKind::Paragraph, "Click and hold down the left mouse button at the upper left corner of the paragraph"},
      {4, TPageObjectKind::Rectangle, "Click and hold down the left mouse button at the upper left corner of the rectangle"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    snapshots = 0;
    completions.clear();
    tool->AddPageObjectMouseMove(c.mode, 100, 100);
    EXPECT_EQ(status, c.prompt);
    tool->AddPageObjectMouseDown(c.mode, 500, 400);
    EXPECT_EQ(snapshots, 0) << "a press changes nothing yet";
    EXPECT_TRUE(captured);
    tool->AddPageObjectMouseMove(c.mode, 300, 250);
    EXPECT_EQ(status, "Adjust Size: x = 3 y = 2.5");
    EXPECT_TRUE(tool->HasFeedback());
    // The release is above and to the left of the press at (500, 400), so the stored rectangle has
    // to be sorted into (200, 100, 500, 400).
    tool->AddPageObjectMouseUp(c.mode, 200, 100);
    EXPECT_EQ(snapshots, 1) << "one step for the object stored";
    EXPECT_FALSE(captured);
    EXPECT_FALSE(tool->HasFeedback());
    EXPECT_EQ(completions, (std::vector<Call>{{c.kind, 0}}));
  }
  ASSERT_EQ(Doc().Paragraphs.size(), 1u);
  const SParaText& p = Doc().Paragraphs[0];
  EXPECT_EQ((TRect{p.Left, p.Top, p.Right, p.Bottom}), (TRect{200, 100, 500, 400}));
  EXPECT_TRUE(p.Frame);
  EXPECT_EQ(p.FrameWidth, 1);
  EXPECT_EQ(p.BGColor, 0xFFFFFF);
  EXPECT_EQ(p.FrameColor, 0);
  ASSERT_EQ(Doc().Rectangles.size(), 1u);
  const SRectangle& r = Doc().Rectangles[0];
  EXPECT_EQ((TRect{r.Left, r.Top, r.Right, r.Bottom}), (TRect{200, 100, 500, 400}));
  EXPECT_FALSE(r.FillRect);
  EXPECT_EQ(r.FillColor, 0xFFFFFF);
  EXPECT_EQ(r.Pen, (TVornPen{0, 0, 1}));
  // These two counters are not reset inside the loop, so 2 means one for the paragraph and one for
  // the rectangle.
  EXPECT_EQ(placementsEnded, 2);
  EXPECT_EQ(repaints, 2);
}

TEST_F(ObjectMouse, PlacingLinesTakesTheLastLinesLookAndCancelAddsNothing) {
  tool->AddPageObjectMouseMove(3, 0, 0);
  EXPECT_EQ(status, "Click and hold down the left mouse button at the start of the line.");
  tool->AddPageObjectMouseDown(3, 100, 200);
  EXPECT_EQ(status, "Drag the mouse button to the end of the line and release the button.");
  tool->AddPageObjectMouseMove(3, 900, 700);
  EXPECT_TRUE(tool->HasFeedback());
  tool->AddPageObjectMouseUp(3, 1000, 800);
  ASSERT_EQ(Doc().Lines.size(), 1u);
  // A line keeps its direction: the press is the start and the release is the end, with no sorting
  // as for rectangles. With no earlier line to copy, the pen and arrow take the defaults checked
  // here.
  SLine first = Doc().Lines[0];
  EXPECT_EQ(first.X1, 100);
  EXPECT_EQ(first.Y1, 200);
  EXPECT_EQ(first.X2, 1000);
  EXPECT_EQ(first.Y2, 800);
  EXPECT_EQ(first.Pen, (TVornPen{0, 0, 1}));
  EXPECT_FALSE(first.Arrow);
  EXPECT_EQ(first.ArrowSize, 8);

  // The dialog changed the look; the next line copies it.
  Doc().Lines[0].Pen = TVornPen{0x0000FF, 2, 3};
  Doc().Lines[0].Arrow = true;
  Doc().Lines[0].ArrowPosition = true;
  Doc().Lines[0].ArrowSize = 12;
  tool->AddPageObjectMouseDown(3, 0, 0);
  tool->AddPageObjectMouseUp(3, 50, 60);
  ASSERT_EQ(Doc().Lines.size(), 2u);
  // The look comes from the last line in the list as it stands at that moment, including changes
  // made after it was placed.
  EXPECT_EQ(Doc().Lines[1].Pen, (TVornPen{0x0000FF, 2, 3}));
  EXPECT_TRUE(Doc().Lines[1].Arrow);
  EXPECT_TRUE(Doc().Lines[1].ArrowPosition);
  EXPECT_EQ(Doc().Lines[1].ArrowSize, 12);
  EXPECT_EQ(completions.back(), (Call{TPageObjectKind::Line, 1}));

  // Cancelled: the list stays as it was, the tool still switches off.
  answerOk = false;
  // A copy of the whole list, so the comparison after the cancel would also catch a change to the
  // lines already there.
  const auto before = Doc().Lines;
  const int ended = placementsEnded;
  tool->AddPageObjectMouseDown(3, 0, 0);
  tool->AddPageObjectMouseUp(3, 50, 60);
  EXPECT_EQ(Doc().Lines, before);
  EXPECT_EQ(placementsEnded, ended + 1);
  EXPECT_EQ(snapshots, 2) << "one step for each line stored, none for the one cancelled";
}

// Unlike the dragged kinds, a bitmap is added at the press: the file dialog, the snapshot and the
// completion call all happen there, and the release only ends the placement.
TEST_F(ObjectMouse, PlacingBitmapChoosesFileAtPress) {
  QList<plat::FileDialogRequest> asked;
  QString answer = "/pictures/logo.bmp";
  // The answer is captured by reference, so clearing it later turns the next file dialog into a
  // cancelled one without installing a new answerer.
  plat::ScopedAnswerers answers(nullptr, nullptr, [&](const plat::FileDialogRequest& r) {
    asked << r;
    return answer;
  });
  tool->AddPageObjectMouseDown(2, 700, 900);
  ASSERT_EQ(asked.size(), 1);
  EXPECT_EQ(asked[0].folder, view->BitmapFolder);
  EXPECT_EQ(snapshots, 1);
  ASSERT_EQ(Doc().Bitmaps.size(), 1u);
  const SBitmap& b = Doc().Bitmaps[0];
  EXPECT_EQ(b.FileName, answer);
  // No drag gives the bitmap a size, so all four sides and the centre start at the press point.
  EXPECT_EQ((TRect{b.Left, b.Top, b.Right, b.Bottom}), (TRect{700, 900, 700, 900}));
  EXPECT_EQ(b.X, 700);
  EXPECT_EQ(b.Y, 900);
  EXPECT_FALSE(b.Stretch);
  EXPECT_TRUE(b.AspectRatio);
  EXPECT_EQ(completions, (std::vector<Call>{{TPageObjectKind::Bitmap, 0}}));
  tool->AddPageObjectMouseUp(2, 700, 900);
  EXPECT_EQ(placementsEnded, 1);

  // The file dialog cancelled: nothing added, no object dialog.
  answer.clear();
  tool->AddPageObjectMouseDown(2, 10, 10);
  tool->AddPageObjectMouseUp(2, 10, 10);
  EXPECT_EQ(Doc().Bitmaps.size(), 1u);
  EXPECT_EQ(completions.size(), 1u);
  EXPECT_EQ(placementsEnded, 2);
}

// Compares the outline with the page's own conversion from page units to pixels, so the feedback
// must use the same conversion to land on the expected pixels.
TEST_F(ObjectMouse, FeedbackOutlineLandsOnThePageImagePixels) {
  PaintPage(*view, nullptr, false, 1.0f);
  const auto& g = view->Geo;
  const TRect r{2000, 2000, 6000, 5000};
  tool->StartRectMove(3000, 3000, r);
  tool->TrackRectMove(3500, 3200, r);  // outline shifted by (500, 200)
  // Reaches to 20000 page units, well past the shifted outline, which ends at (6500, 5200).
  QImage image(g.FromPageToPixX(20000), g.FromPageToPixY(20000), QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    plat::Canvas canvas(&image);
    tool->DrawFeedback(canvas);
  }
  const int x1 = g.FromPageToPixX(2500), y1 = g.FromPageToPixY(2200);
  const int x2 = g.FromPageToPixX(6500), y2 = g.FromPageToPixY(5200);
  // At least 3 pixels must lie between opposite sides, so that the midpoint tested for white below
  // cannot fall on the outline itself.
  ASSERT_LT(x1, x2 - 2);
  ASSERT_LT(y1, y2 - 2);
  EXPECT_EQ(Rgb(image, (x1 + x2) / 2, y1), 0u);
  EXPECT_EQ(Rgb(image, (x1 + x2) / 2, y2), 0u);
  EXPECT_EQ(Rgb(image, x1, (y1 + y2) / 2), 0u);
  EXPECT_EQ(Rgb(image, x2, (y1 + y2) / 2), 0u);
  EXPECT_EQ(Rgb(image, (x1 + x2) / 2, (y1 + y2) / 2), 0xFFFFFFu);
  tool->EndRectMove(3500, 3200, r);
  EXPECT_FALSE(tool->HasFeedback());
}

} // namespace
