// The map's line objects: hit test, adding, resizing and moving by mouse with
// their outlines on the picture, the table dialog and the drawing.
#include "LineClass.h"

#include "Canvas.h"
#include "MapClass.h"
#include "MessageNumbers.h"
#include "Messages.h"

#include <QImage>
#include <QObject>
#include <gtest/gtest.h>

using namespace mapwerk;

namespace {

// What the table dialog was given, and what it answers.
struct FakeDialog {
  // The fields are static because Run is, so they outlive a single test. SetUp resets calls,
  // answer and replacement, while shown and startIndex keep what the last call left, whichever
  // test made it.
  static inline std::vector<SLocLine> shown;
  static inline int startIndex = -1;
  static inline int calls = 0;
  static inline bool answer = true;
  static inline std::vector<SLocLine> replacement; // used when not empty
  static bool Run(std::vector<SLocLine>& items, int start) {
    ++calls;
    // Copied before any replacement, so a test sees the rows as they were offered, not as they
    // were answered.
    shown = items;
    startIndex = start;
    // Cancel leaves the rows alone even when a replacement is set, and OK with an empty
    // replacement hands back the rows as given.
    if (answer && !replacement.empty()) items = replacement;
    return answer;
  }
};

// Ties a line collection to a map, a message window, the fake dialog and a white picture, so that
// a mouse gesture can be checked by its pixels, its undo snapshots and the resulting items.
class MapLines : public testing::Test {
protected:
  void SetUp() override {
    // Pixels and map units coincide across; map y = 500 - pixel row.
    map.DrawRect = {0, 0, 500, 500};
    map.MinHor = 0.0;
    map.MinVert = 0.0;
    map.UnitsPerPixel = 1.0;
    // Each undo message stores a copy of the items as they stand when it arrives. A message sent
    // after the change would store the changed lines, which is how the tests tell the order.
    undoWindow = plat::RegisterWindow(&owner, [this](plat::UINT m, plat::WPARAM, plat::LPARAM) {
      if (m == WM_MAPDOC_UNDOSNAPSHOT) undoSnapshots.push_back(lines.Items);
      return plat::LRESULT(0);
    });
    map.WindowHandle = undoWindow;
    lines.MapClass = &map;
    FakeDialog::calls = 0;
    FakeDialog::answer = true;
    FakeDialog::replacement.clear();
    // The dialog hook is static, so TearDown has to put the old one back or the fake would stay in
    // place for later tests.
    oldDialog = TLineClass::TableDialog;
    TLineClass::TableDialog = &FakeDialog::Run;
    image = QImage(500, 500, QImage::Format_RGB32);
    image.fill(Qt::white);
  }
  void TearDown() override {
    TLineClass::TableDialog = oldDialog;
    plat::UnregisterWindow(&owner);
  }

  // A line between two picture pixels.
  SLocLine PixelLine(int x1, int y1, int x2, int y2) const {
    // Rows count downwards and map y upwards, so row 100 becomes y 400. The pen and arrow fields
    // keep the defaults of SLocLine.
    SLocLine l;
    l.X1 = x1;
    l.Y1 = 500 - y1;
    l.X2 = x2;
    l.Y2 = 500 - y2;
    return l;
  }
  // The mask drops the alpha byte, which is 0xFF in an RGB32 image, so colours compare as plain
  // 0xRRGGBB.
  unsigned Rgb(int x, int y) const { return image.pixel(x, y) & 0xFFFFFFu; }
  // Both bounds are inclusive: columns 230 to 270 and rows 118 to 132 make 41 * 15 pixels.
  int CountColour(int left, int top, int right, int bottom, unsigned rgb) const {
    int n = 0;
    for (int y = top; y <= bottom; ++y)
      for (int x = left; x <= right; ++x) n += Rgb(x, y) == rgb;
    return n;
  }

  QObject owner;
  plat::HWND undoWindow = 0;
  TMapClass map;
  TLineClass lines;
  std::vector<std::vector<SLocLine>> undoSnapshots;
  TLineClass::TableDialogFn oldDialog = nullptr;
  QImage image;
};

constexpr unsigned kWhite = 0xFFFFFF, kBlack = 0x000000, kBlue = 0x0000FF;

} // namespace

TEST_F(MapLines, HitTestTellsSizeMoveAndEditAlongTheLine) {
  lines.Items = {PixelLine(50, 100, 450, 100)};
  const struct {
    QPoint press;
    int kind;
    int cursor;
    const char* status;
  } cases[] = {
      {{52, 100}, 1, MapCursor::Drag, "Size Line"},      // 2 pixels from the first end
      {{450, 100}, 1, MapCursor::Drag, "Size Line"},     // on the second end
      {{250, 104}, 2, MapCursor::SizeAll, "Move Line"},  // the middle
      {{170, 100}, 3, MapCursor::HandPoint, "Edit Line"}, // 30 % of its length
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    // Cleared so that the kind found for the row before cannot pass for this one.
    lines.HitKind = 0;
    // The 0 is the index of the line and not a success flag; the next test gets 1 for its second
    // line.
    EXPECT_EQ(lines.HitTest(c.press), 0);
    EXPECT_EQ(lines.HitKind, c.kind);
    EXPECT_EQ(lines.HitCursor, c.cursor);
    EXPECT_EQ(lines.StatusText, QLatin1String(c.status));
    EXPECT_EQ(lines.HitIndex, 0);
  }
  // Off the line: nothing, and the members keep their values.
  EXPECT_EQ(lines.HitTest(QPoint(250, 109)), kNoHit);
  // The 3 is left over from the last row of the table, so a caller must look at the returned value
  // before it reads HitKind.
  EXPECT_EQ(lines.HitKind, 3);
}

// The zones depend on the length. A press exactly on the second end gives kind 1 on the 400 pixel
// line above but kind 3 on this 40 pixel one, where kind 1 is found 7 pixels beyond the end.
TEST_F(MapLines, OnAShortLineTheSecondEndIsGrabbedJustBeyondIt) {
  lines.Items = {PixelLine(300, 300, 310, 300), PixelLine(0, 200, 40, 200)};
  EXPECT_EQ(lines.HitTest(QPoint(40, 200)), 1);
  EXPECT_EQ(lines.HitKind, 3);
  EXPECT_EQ(lines.HitTest(QPoint(47, 200)), 1);
  EXPECT_EQ(lines.HitKind, 1);
}

TEST_F(MapLines, ResizingMovesTheNearerEndAfterAnUndoSnapshot) {
  const SLocLine original = PixelLine(50, 100, 450, 100);
  lines.Items = {original};
  // StartSizing is given no index, so the hit test has to come first and select the line.
  ASSERT_EQ(lines.HitTest(QPoint(450, 100)), 0);
  {
    plat::Canvas canvas(&image);
    lines.StartSizing(canvas, 450, 100);
    // 0 means that the second end moves; a press near the first end gives 1, as the next test
    // shows.
    EXPECT_EQ(lines.SizeEnd, 0);
    lines.DragSizing(canvas, 450, 150);
    lines.DragSizing(canvas, 450, 200);
    EXPECT_FALSE(lines.FirstMove);
    lines.EndSizing(canvas, 450, 200);
  }
  // The start outline stays as a reference, the first drag outline is
  // erased, the last one is shown (dashed blue).
  EXPECT_GT(CountColour(60, 100, 440, 100, kBlue), 100);
  // The first drag outline ran from (50,100) to (450,150) and crossed this window at rows 122 to
  // 128. The last one passes below it, at rows 145 to 155, so the window must be white again.
  EXPECT_EQ(CountColour(230, 118, 270, 132, kWhite), 41 * 15);
  EXPECT_GT(CountColour(200, 140, 300, 160, kBlue), 20);

  // The whole gesture makes one undo step, however many drags it has.
  ASSERT_EQ(undoSnapshots.size(), 1u);
  EXPECT_DOUBLE_EQ(undoSnapshots[0][0].Y2, original.Y2); // taken before the change
  const SLocLine& l = lines.Items[0];
  EXPECT_DOUBLE_EQ(l.X1, 50.0);
  EXPECT_DOUBLE_EQ(l.Y1, 400.0);
  EXPECT_DOUBLE_EQ(l.X2, 450.0);
  EXPECT_DOUBLE_EQ(l.Y2, 300.0);
}

TEST_F(MapLines, ResizingTheFirstEndKeepsTheSecond) {
  lines.Items = {PixelLine(50, 100, 450, 100)};
  ASSERT_EQ(lines.HitTest(QPoint(52, 100)), 0);
  plat::Canvas canvas(&image);
  lines.StartSizing(canvas, 52, 100);
  EXPECT_EQ(lines.SizeEnd, 1);
  // The end lands on the release point itself. It is not shifted by the drag, which would give 50
  // + (20 - 52) = 18 for X1 instead of 20.
  lines.EndSizing(canvas, 20, 30);
  EXPECT_DOUBLE_EQ(lines.Items[0].X1, 20.0);
  EXPECT_DOUBLE_EQ(lines.Items[0].Y1, 470.0);
  EXPECT_DOUBLE_EQ(lines.Items[0].X2, 450.0);
  EXPECT_DOUBLE_EQ(lines.Items[0].Y2, 400.0);
}

TEST_F(MapLines, MovingShiftsBothEndsByTheDrag) {
  lines.Items = {PixelLine(50, 100, 450, 100)};
  ASSERT_EQ(lines.HitTest(QPoint(250, 100)), 0);
  ASSERT_EQ(lines.HitKind, 2);
  {
    plat::Canvas canvas(&image);
    lines.StartMoving(canvas, 250, 100);
    lines.DragMoving(canvas, 255, 105);
    // The last drag decides: 10 pixels right and 10 down from the press add 10 to both x values
    // and take 10 from both y values, 400 becoming 390.
    lines.DragMoving(canvas, 260, 110);
    lines.EndMoving(canvas, 999, 999); // the release position is not used
  }
  EXPECT_GT(CountColour(70, 110, 440, 110, kBlue), 100);
  EXPECT_EQ(CountColour(70, 105, 440, 105, kBlue), 0);
  ASSERT_EQ(undoSnapshots.size(), 1u);
  const SLocLine& l = lines.Items[0];
  EXPECT_DOUBLE_EQ(l.X1, 60.0);
  EXPECT_DOUBLE_EQ(l.Y1, 390.0);
  EXPECT_DOUBLE_EQ(l.X2, 460.0);
  EXPECT_DOUBLE_EQ(l.Y2, 390.0);
}

TEST_F(MapLines, AddingDrawsARubberBandAndOpensTheTableOnTheNewLine) {
  {
    plat::Canvas canvas(&image);
    lines.StartNew(canvas, 10, 10);
    lines.DragNew(canvas, 60, 10);
    // The band is solid and covers columns 10 to 59, which makes 50 pixels.
    EXPECT_EQ(CountColour(10, 10, 59, 10, kBlack), 50);
    lines.DragNew(canvas, 10, 60);
    lines.FinishNew(canvas, 10, 60);
  }
  // Counting starts at column 11 because the pixel at (10,10) also belongs to the second band.
  EXPECT_EQ(CountColour(11, 10, 59, 10, kWhite), 49); // the first band was erased
  EXPECT_EQ(CountColour(10, 11, 10, 59, kBlack), 49);

  ASSERT_EQ(FakeDialog::calls, 1);
  ASSERT_EQ(FakeDialog::shown.size(), 1u);
  EXPECT_EQ(FakeDialog::startIndex, 0);
  const SLocLine& shown = FakeDialog::shown[0];
  EXPECT_DOUBLE_EQ(shown.X1, 10.0);
  EXPECT_DOUBLE_EQ(shown.Y1, 490.0);
  EXPECT_DOUBLE_EQ(shown.X2, 10.0);
  EXPECT_DOUBLE_EQ(shown.Y2, 440.0);
  // The inner parentheses keep the macro from splitting the braces at their commas.
  EXPECT_EQ(shown.Pen, (TVornPen{0, 0, 1}));
  EXPECT_FALSE(shown.Arrow);
  EXPECT_EQ(shown.ArrowSize, 8);
  ASSERT_EQ(lines.Items.size(), 1u);
  ASSERT_EQ(undoSnapshots.size(), 1u);
  // The snapshot is empty, so it was taken before the new line joined the items.
  EXPECT_TRUE(undoSnapshots[0].empty());

  // The next line takes the look of the last one.
  lines.Items[0].Pen = TVornPen{0x0000FF, 2, 3};
  lines.Items[0].Arrow = true;
  lines.Items[0].ArrowPosition = 1;
  lines.Items[0].ArrowSize = 20;
  plat::Canvas canvas(&image);
  lines.StartNew(canvas, 100, 100);
  lines.FinishNew(canvas, 100, 100); // a press and release at one point
  ASSERT_EQ(lines.Items.size(), 2u);
  EXPECT_EQ(FakeDialog::startIndex, 1);
  EXPECT_EQ(lines.Items[1].Pen, (TVornPen{0x0000FF, 2, 3}));
  EXPECT_TRUE(lines.Items[1].Arrow);
  EXPECT_EQ(lines.Items[1].ArrowPosition, 1);
  EXPECT_EQ(lines.Items[1].ArrowSize, 20);
  EXPECT_DOUBLE_EQ(lines.Items[1].X1, lines.Items[1].X2);

  // Cancel adds nothing and takes no snapshot.
  FakeDialog::answer = false;
  lines.StartNew(canvas, 5, 5);
  lines.FinishNew(canvas, 50, 50);
  EXPECT_EQ(lines.Items.size(), 2u);
  // The two snapshots come from the two lines confirmed before.
  EXPECT_EQ(undoSnapshots.size(), 2u);
}

TEST_F(MapLines, TableDialogOpensOnTheSelectedLineOrADefaultLine) {
  // With no lines at all, the dialog is offered one default line in place of an empty table.
  lines.EditAll();
  ASSERT_EQ(FakeDialog::shown.size(), 1u);
  EXPECT_EQ(FakeDialog::startIndex, 0);
  EXPECT_DOUBLE_EQ(FakeDialog::shown[0].X2, 0.0);
  EXPECT_EQ(FakeDialog::shown[0].ArrowSize, 8);
  EXPECT_EQ(lines.Items.size(), 1u); // OK adds the default line
  EXPECT_EQ(undoSnapshots.size(), 1u);

  lines.Items = {PixelLine(0, 0, 10, 10), PixelLine(0, 0, 20, 20)};
  lines.Items[1].X1 = 1.23456;
  lines.HitIndex = 1;
  FakeDialog::replacement = {};
  FakeDialog::answer = false;
  plat::Canvas canvas(&image);
  lines.EditSelected(canvas, 0, 0);
  EXPECT_EQ(FakeDialog::startIndex, 1);
  EXPECT_NEAR(FakeDialog::shown[1].X1, 1.23, 1e-6); // shown to two decimals
  EXPECT_DOUBLE_EQ(lines.Items[1].X1, 1.23456);     // Cancel keeps the line
  EXPECT_EQ(undoSnapshots.size(), 1u);

  // A selection out of range opens the table on its first row.
  FakeDialog::answer = true;
  lines.HitIndex = kNoHit;
  lines.EditSelected(canvas, 0, 0);
  EXPECT_EQ(FakeDialog::startIndex, 0);
  // OK takes a snapshot even when the dialog hands back the rows it was given.
  EXPECT_EQ(undoSnapshots.size(), 2u);
  // The answered rows replace the whole list, so two lines become one.
  FakeDialog::replacement = {PixelLine(1, 1, 2, 2)};
  lines.EditAll();
  EXPECT_EQ(lines.Items.size(), 1u);
}

TEST_F(MapLines, RoundToKeepsTheGivenDecimals) {
  // 2.25 is an exact tie and goes up. As a float, 1.555 lies just under the tie, so its negative
  // gives -1.55. A count of 7 decimals gives the same result as 2, and near five million floats
  // step by 0.5, so 5000000.3 is already 5000000.5 on entry.
  const struct {
    float v;
    int d;
    double expected;
  } cases[] = {
      {1234.567f, 2, 1234.57}, {2.25f, 1, 2.3}, {-1.555f, 2, -1.55}, {3.14159f, 7, 3.14}, {5000000.3f, 2, 5000000.5},
  };
  // The tolerance asks for a double result: the float nearest to 1234.57 is off by about 5e-5.
  for (const auto& c : cases) EXPECT_NEAR(TLineClass::RoundTo(c.v, c.d), c.expected, 1e-9) << c.v << " " << c.d;
}

TEST_F(MapLines, DrawingFollowsTheZoomInWidthAndArrowheadSize) {
  SLocLine l = PixelLine(50, 100, 450, 100);
  l.Arrow = true;
  l.ArrowPosition = 0;
  l.ArrowSize = 8;
  lines.Items = {l};
  for (float zoom : {1.0f, 2.0f}) {
    SCOPED_TRACE(zoom);
    // Without a fresh picture the second pass would also count the pixels of the first.
    image.fill(Qt::white);
    {
      plat::Canvas canvas(&image);
      lines.DrawAll(canvas, IdentityOutputScale(), zoom, plat::TRect{});
    }
    // Column 200 is far from both ends, so the black pixels in it give the width of the line
    // alone.
    EXPECT_EQ(CountColour(200, 90, 200, 110, kBlack), zoom == 1.0f ? 1 : 2);
    // A point inside the doubled head only.
    EXPECT_EQ(Rgb(439, 97), zoom == 1.0f ? kWhite : kBlack);
    EXPECT_EQ(Rgb(447, 100), kBlack);
  }
  // The head at the first end.
  lines.Items[0].ArrowPosition = 1;
  image.fill(Qt::white);
  {
    plat::Canvas canvas(&image);
    lines.DrawAll(canvas, IdentityOutputScale(), 1.0f, plat::TRect{});
  }
  // Both points lie 4 pixels in from an end and 2 above the line, so they are black only where a
  // head is.
  EXPECT_EQ(Rgb(54, 98), kBlack);
  EXPECT_EQ(Rgb(446, 98), kWhite);
}
