// Polylines and polygons of the map: adding by clicks, the rubber band, hit
// tests, dragging a vertex, moving, the table dialog hand-over and drawing.
#include "MapClass.h"
#include "MessageNumbers.h"
#include "Messages.h"
#include "PolygonClass.h"
#include "PolyLineClass.h"

#include <QImage>
#include <QObject>
#include <gtest/gtest.h>

using namespace mapwerk;

namespace {

// Answers the table dialog instead of a user and records what it was given.
template <class Base>
class Recording : public Base {
public:
  using Item = typename decltype(Base::Items)::value_type;
  // What the replaced dialog returns: true is OK, false is cancel. On cancel neither Edit nor the
  // preference change is applied.
  bool Answer = true;
  int Shown = 0;
  int ShownIndex = -1;
  std::vector<Item> ShownItems;
  // Works on the very list the dialog was handed, so its changes reach the caller as a user's
  // edits in the table would.
  std::function<void(std::vector<Item>&)> Edit;

protected:
  bool RunDialog(std::vector<Item>& items, int startIndex) override {
    // Polygons keep the real RunDialog, because its path to ShowTableDialog with the preferences
    // is tested too; the answer is given there. Polylines are answered at once.
    if constexpr (std::is_same_v<Base, TPolygonClass>) return Base::RunDialog(items, startIndex);
    else return answer(items, startIndex);
  }
  // Overrides the polygons' dialog; unused for the polylines.
  bool ShowTableDialog(std::vector<SRealPolygon>& items, int startIndex, TPrefer& prefs) {
    // Changes a preference together with the OK, so a test can see whether the class takes the
    // preferences back.
    if (Answer) prefs.CustomColors[0] = QStringLiteral("ColorA=123456");
    return answer(items, startIndex);
  }
  bool answer(std::vector<Item>& items, int startIndex) {
    ++Shown;
    ShownIndex = startIndex;
    // Copied before Edit runs, so it holds the list as the class offered it, while Items later
    // holds the edited one.
    ShownItems = items;
    if (Answer && Edit) Edit(items);
    return Answer;
  }
};

using RecordingPolygons = Recording<TPolygonClass>;
using RecordingPolylines = Recording<TPolyLineClass>;

// A window that counts the undo notices of the transform.
struct UndoCounter {
  QObject window;
  int notices = 0;
  plat::HWND handle;
  UndoCounter() {
    // The handler captures this, so a counter must stay where it was built.
    handle = plat::RegisterWindow(&window, [this](plat::UINT m, plat::WPARAM, plat::LPARAM) -> plat::LRESULT {
      if (m == WM_MAPDOC_UNDOSNAPSHOT) ++notices;
      return 0;
    });
  }
  // Runs while window and notices still exist, since members are destroyed after the destructor's
  // body.
  ~UndoCounter() { plat::UnregisterWindow(&window); }
};

// Map units equal pixels across; the vertical axis is flipped over 400 pixels.
TMapClass UnitTransform(int size = 400) {
  TMapClass m;
  m.DrawRect = {0, 0, size, size};
  m.MinHor = 0.0;
  m.MinVert = 0.0;
  m.MaxHor = size;
  m.MaxVert = size;
  m.UnitsPerPixel = 1.0;
  return m;
}

// Turns a screen pixel into the map point that UnitTransform shows there: with 400 pixels, (10,
// 20) becomes (10, 380). The size must be the one given to UnitTransform, or the vertical values
// are off.
Point_2D World(int px, int py, int size = 400) { return {double(px), double(size - py)}; }

// How many of the samples along a -> b have a non-white pixel within one pixel.
int Marked(const QImage& image, QPoint a, QPoint b) {
  int n = 0;
  // Takes 41 samples with both ends included, so from (110, 100) to (190, 100) they lie 2 pixels
  // apart.
  for (int i = 0; i <= 40; ++i) {
    const QPoint p = a + (b - a) * i / 40;
    bool dark = false;
    // Looks at the eight neighbours as well, so a line drawn one pixel beside the ideal one still
    // counts. Neighbours off the image are skipped, and the mask drops the alpha byte.
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy)
        if (image.valid(p.x() + dx, p.y() + dy) && (image.pixel(p.x() + dx, p.y() + dy) & 0xFFFFFF) != 0xFFFFFFu)
          dark = true;
    n += dark;
  }
  return n;
}

// The members build on each other: map receives the handle of undo, objects points to map, and
// canvas to image. Declared in this order, each is destroyed before the thing it refers to.
template <class T>
class PointListTest : public ::testing::Test {
protected:
  void SetUp() override {
    map = UnitTransform();
    map.WindowHandle = undo.handle;
    // Set by hand as if a press were under way, so that tests can see it go false when the new
    // object ends.
    map.PressActive = true;
    objects.MapClass = &map;
    // A QImage made from a size alone holds undefined pixels, and Marked takes white for blank.
    image.fill(Qt::white);
  }
  void click(int x, int y) {
    // Set before the press, since this flag tells a click that adds a vertex from one that ends
    // the object.
    objects.AddMorePoints = true;
    objects.StartNew(canvas, x, y);
    objects.FinishNew(canvas, x, y);
  }
  void rightClick(int x, int y) {
    objects.AddMorePoints = false;
    objects.StartNew(canvas, x, y);
    objects.FinishNew(canvas, x, y);
  }
  void doubleClick(int x, int y) {
    click(x, y); // the first press and release of the pair
    // The second click of the pair arrives as a release with the flag off. Its position was
    // already added by the first click, so it becomes a vertex once.
    objects.AddMorePoints = false;
    objects.FinishNew(canvas, x, y);
  }
  static std::vector<Point_2D> points(std::initializer_list<QPoint> pts) {
    std::vector<Point_2D> v;
    for (const QPoint& p : pts) v.push_back(World(p.x(), p.y()));
    return v;
  }
  void add(std::initializer_list<QPoint> pts) {
    // Goes straight into the list, past clicks, dialog and undo notice, so tests start from zero
    // notices.
    typename T::Item item;
    item.Points = points(pts);
    objects.Items.push_back(item);
  }

  UndoCounter undo;
  TMapClass map;
  T objects;
  QImage image{400, 400, QImage::Format_RGB32};
  plat::Canvas canvas{&image};
};

using Kinds = ::testing::Types<RecordingPolylines, RecordingPolygons>;
// Each TYPED_TEST below runs once for polylines and once for polygons, so the behaviour it checks
// must hold for both.
TYPED_TEST_SUITE(PointListTest, Kinds);

void ExpectPoints(const std::vector<Point_2D>& got, const std::vector<Point_2D>& want) {
  // Leaves this helper on a size mismatch, so the loop cannot read past the end of want; the
  // calling test itself carries on.
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_DOUBLE_EQ(got[i].x, want[i].x) << "vertex " << i;
    EXPECT_DOUBLE_EQ(got[i].y, want[i].y) << "vertex " << i;
  }
}

TYPED_TEST(PointListTest, LeftClicksThenRightClickEndsWithoutTheRightClickPoint) {
  // With one object already in the list the new one gets index 1, which tells it apart from a
  // dialog that simply starts at the top.
  this->add({{5, 5}, {50, 5}});
  this->click(10, 20);
  this->click(110, 20);
  this->click(110, 120);
  EXPECT_EQ(this->objects.Shown, 0);
  EXPECT_EQ(this->objects.StatusText,
            "Left Click again to add another point, or right click to finish adding points.");
  this->rightClick(300, 300);

  ASSERT_EQ(this->objects.Shown, 1);
  ASSERT_EQ(this->objects.ShownItems.size(), 2u);
  EXPECT_EQ(this->objects.ShownIndex, 1);
  const auto& made = this->objects.ShownItems[1];
  ExpectPoints(made.Points, this->points({{10, 20}, {110, 20}, {110, 120}}));
  EXPECT_EQ(made.Pen, TVornPen{});
  ASSERT_EQ(this->objects.Items.size(), 2u);
  ExpectPoints(this->objects.Items[1].Points, made.Points);
  // Three vertices and the ending give a single notice, sent for the object as a whole.
  EXPECT_EQ(this->undo.notices, 1);
  EXPECT_FALSE(this->map.PressActive);
  EXPECT_TRUE(this->objects.Outline.Points.empty());
  EXPECT_EQ(this->objects.HitCursor, MapCursor::Default);
}

TYPED_TEST(PointListTest, DoubleClickEndsWithItsPositionAsLastVertex) {
  this->click(10, 20);
  this->click(110, 20);
  this->doubleClick(110, 120);
  ASSERT_EQ(this->objects.Items.size(), 1u);
  ExpectPoints(this->objects.Items[0].Points, this->points({{10, 20}, {110, 20}, {110, 120}}));
}

TYPED_TEST(PointListTest, CancelledDialogLeavesListAndUndoUntouched) {
  this->add({{5, 5}, {50, 5}});
  this->objects.Answer = false;
  this->click(10, 20);
  this->rightClick(30, 30);
  EXPECT_EQ(this->objects.Shown, 1);
  EXPECT_EQ(this->objects.Items.size(), 1u);
  EXPECT_EQ(this->undo.notices, 0);
  EXPECT_TRUE(this->objects.Outline.Points.empty());
  EXPECT_FALSE(this->map.PressActive);

  // A dialog that deletes the new object and changes another is taken whole.
  this->objects.Answer = true;
  // Edit receives two objects, the old one first and the new one last. One object of width 4 must
  // remain, so the class has to store the returned list as it stands and not append its own new
  // object afterwards.
  this->objects.Edit = [](auto& items) {
    items.pop_back();
    items[0].Pen.Width = 4;
  };
  this->click(10, 20);
  this->rightClick(30, 30);
  ASSERT_EQ(this->objects.Items.size(), 1u);
  EXPECT_EQ(this->objects.Items[0].Pen.Width, 4);
}

TYPED_TEST(PointListTest, RightClickBeforeAnyPointOffersAnEmptyObject) {
  this->rightClick(30, 30);
  // With no vertex collected the object is still offered and, on OK, stored. The hit test must
  // then cope with an entry that has no points.
  ASSERT_EQ(this->objects.Items.size(), 1u);
  EXPECT_TRUE(this->objects.Items[0].Points.empty());
  EXPECT_EQ(this->objects.HitTest(QPoint(30, 30)), kNoHit);
}

TYPED_TEST(PointListTest, HitTestPicksVertexMiddleOrEdge) {
  // Screen (100,100) -> (300,100) -> (300,300).
  this->add({{100, 100}, {300, 100}, {300, 300}});
  const bool polygon = std::is_same_v<TypeParam, RecordingPolygons>;
  const QString kind = polygon ? "Polygon" : "Polyline";
  const QString vertexText = polygon ? "Sizing Polygon" : "Editing Polyline";
  struct Case {
    QPoint p;
    int hitKind, vertex, cursor;
    QString text;
  };
  // Both segments are 200 pixels long, so the middle fifth spans about x 180 to 220 on the first.
  // The corner (300, 100) belongs to both segments and must come out as vertex 1. The reach is 8
  // pixels to the left or above, but 7 to the right or below. For (307, 300) the first sample in
  // reach lies 7 pixels before the end, which counts as edge and not as vertex.
  const Case cases[] = {
      {{101, 104}, 1, 0, MapCursor::Drag, vertexText},           // first vertex
      {{300, 100}, 1, 1, MapCursor::Drag, vertexText},           // inner vertex: start of the next segment
      {{200, 105}, 2, -1, MapCursor::SizeAll, "Move " + kind},   // middle fifth
      {{130, 100}, 3, -1, MapCursor::Arrow, "Edit " + kind},     // elsewhere on the first segment
      {{300, 140}, 3, -1, MapCursor::Arrow, "Edit " + kind},     // elsewhere on the last segment
      {{92, 100}, 1, 0, MapCursor::Drag, vertexText},            // 8 to the left hits
      {{100, 92}, 1, 0, MapCursor::Drag, vertexText},            // 8 above hits
      {{307, 300}, 3, -1, MapCursor::Arrow, "Edit " + kind},     // 7 right of the end: first sample 193
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.p.x() << "," << c.p.y());
    // Emptied so that a text left by the previous case cannot pass for this one.
    this->objects.StatusText.clear();
    ASSERT_EQ(this->objects.HitTest(c.p), 0);
    EXPECT_EQ(this->objects.HitKind, c.hitKind);
    EXPECT_EQ(this->objects.VertexIndex, c.vertex);
    EXPECT_EQ(this->objects.HitCursor, c.cursor);
    EXPECT_EQ(this->objects.StatusText, c.text);
    EXPECT_EQ(this->objects.HitIndex, 0);
  }
  // The first four points lie one pixel beyond the reach. (200, 200) is on the line from the last
  // vertex back to the first, so for polygons it shows that this side takes no hit.
  for (QPoint miss : {QPoint(91, 100), QPoint(100, 91), QPoint(308, 300), QPoint(300, 308), QPoint(200, 200)}) {
    // A marker value: a miss must leave the kind of the last hit as it was.
    this->objects.HitKind = 77;
    EXPECT_EQ(this->objects.HitTest(miss), kNoHit) << miss.x() << "," << miss.y();
    EXPECT_EQ(this->objects.HitKind, 77);
  }
}

TYPED_TEST(PointListTest, EndVertexOfALongLastSegmentAndListOrder) {
  TMapClass big = UnitTransform(2000);
  this->objects.MapClass = &big;
  typename TypeParam::Item a, b;
  a.Points = {World(0, 100, 2000), World(1000, 100, 2000)};
  b.Points = a.Points;
  // Two equal objects on top of each other, so index 0 in the result shows that the search favours
  // the front of the list.
  this->objects.Items = {a, b};
  // Samples 5 pixels apart: only the last sample reaches a point 5 beyond the end.
  ASSERT_EQ(this->objects.HitTest(QPoint(1005, 100)), 0); // the earlier of two overlapping objects
  // At (1005, 100) the last sample is 5 pixels away and within the reach of 7, while the one
  // before is 10 away and outside it. That makes this a vertex hit and not an edge hit.
  EXPECT_EQ(this->objects.HitKind, 1);
  EXPECT_EQ(this->objects.VertexIndex, 1);
  // One vertex: no segment, no hit.
  typename TypeParam::Item single;
  single.Points = {World(50, 50, 2000)};
  this->objects.Items = {single};
  EXPECT_EQ(this->objects.HitTest(QPoint(50, 50)), kNoHit);
}

TYPED_TEST(PointListTest, DraggingAVertexMovesOnlyThatVertex) {
  this->add({{100, 100}, {300, 100}, {300, 300}});
  // More than a check: the hit test sets the object and vertex that the sizing calls then work on.
  ASSERT_EQ(this->objects.HitTest(QPoint(300, 100)), 0);
  this->objects.StartSizing(this->canvas, 300, 100);
  this->objects.DragSizing(this->canvas, 320, 60);
  EXPECT_FALSE(this->objects.FirstDrag);
  this->objects.DragSizing(this->canvas, 350, 50);
  EXPECT_EQ(this->undo.notices, 0);
  this->objects.EndSizing(this->canvas, 350, 50);
  EXPECT_EQ(this->undo.notices, 1);
  // Vertex 1 takes the release position; the stop at (320, 60) leaves no mark.
  ExpectPoints(this->objects.Items[0].Points, this->points({{100, 100}, {350, 50}, {300, 300}}));
  EXPECT_TRUE(this->objects.Outline.Points.empty());
  EXPECT_TRUE(this->objects.StatusText.isEmpty());
}

TYPED_TEST(PointListTest, MovingShiftsEveryVertexByTheMouseTravel) {
  this->add({{100, 100}, {300, 100}, {300, 300}});
  ASSERT_EQ(this->objects.HitTest(QPoint(200, 100)), 0);
  ASSERT_EQ(this->objects.HitKind, 2);
  this->objects.StartMoving(this->canvas, 200, 100);
  // The two drags cover (5, 10) each, and the total must be the (10, 20) between press and
  // release. Adding the full distance from the press at each drag would give (15, 30) instead.
  this->objects.DragMoving(this->canvas, 205, 110);
  this->objects.DragMoving(this->canvas, 210, 120);
  this->objects.EndMoving(this->canvas, 210, 120);
  EXPECT_EQ(this->undo.notices, 1);
  ExpectPoints(this->objects.Items[0].Points, this->points({{110, 120}, {310, 120}, {310, 320}}));
}

TYPED_TEST(PointListTest, RubberBandFollowsTheMouseOnlyAfterRelease) {
  const QImage blank = this->image.copy();
  this->objects.AddMorePoints = true;
  this->objects.StartNew(this->canvas, 100, 100);
  this->objects.DragNew(this->canvas, 200, 100); // button still held
  EXPECT_EQ(this->image, blank);
  this->objects.FinishNew(this->canvas, 100, 100);
  this->objects.DragNew(this->canvas, 200, 100);
  EXPECT_GT(Marked(this->image, {110, 100}, {190, 100}), 0);
  this->objects.DragNew(this->canvas, 100, 200); // the earlier band is erased
  // The strip starts 10 pixels from the vertex, so the new band going down from (100, 100) cannot
  // mark it.
  EXPECT_EQ(Marked(this->image, {110, 100}, {190, 100}), 0);
  EXPECT_GT(Marked(this->image, {100, 110}, {100, 190}), 0);
}

TEST(Polygons, RubberBandClosesOnTheMouseFromTheSecondVertex) {
  TMapClass map = UnitTransform();
  RecordingPolygons polygons;
  polygons.MapClass = &map;
  QImage image(400, 400, QImage::Format_RGB32);
  image.fill(Qt::white);
  plat::Canvas canvas(&image);
  auto click = [&](int x, int y) {
    polygons.AddMorePoints = true;
    polygons.StartNew(canvas, x, y);
    polygons.FinishNew(canvas, x, y);
  };
  click(100, 100);
  polygons.DragNew(canvas, 100, 300);
  EXPECT_EQ(polygons.StatusText, "Adding Polygon");
  EXPECT_GT(Marked(image, {100, 110}, {100, 290}), 0);
  // With one vertex there is a single line to the mouse, so the diagonal stays blank.
  EXPECT_EQ(Marked(image, {110, 110}, {290, 290}), 0);
  click(300, 100);
  polygons.DragNew(canvas, 300, 300);
  // From the last vertex down, and the closing band from the first vertex.
  EXPECT_GT(Marked(image, {300, 110}, {300, 290}), 0);
  EXPECT_GT(Marked(image, {110, 110}, {290, 290}), 0);
}

TEST(Polygons, ClosingSideAndInsideAreNoHits) {
  TMapClass map = UnitTransform();
  TPolygonClass polygons;
  polygons.MapClass = &map;
  SRealPolygon triangle;
  // The closing side runs from (100, 300) back to (100, 100). (200, 200) is the middle of the side
  // before it and therefore counts as a move; (150, 150) is 50 pixels from the nearest sides, far
  // out of reach.
  triangle.Points = {World(100, 100), World(300, 100), World(100, 300)};
  polygons.Items = {triangle};
  EXPECT_EQ(polygons.HitTest(QPoint(100, 200)), kNoHit); // on the closing side
  EXPECT_EQ(polygons.HitTest(QPoint(150, 150)), kNoHit); // inside
  EXPECT_EQ(polygons.HitTest(QPoint(200, 200)), 0);       // on the second side
  EXPECT_EQ(polygons.StatusText, "Move Polygon");
}

TEST(Polygons, DialogTakesPreferencesBackOnlyAfterOk) {
  TMapClass map = UnitTransform();
  RecordingPolygons polygons;
  polygons.MapClass = &map;
  polygons.Prefs.CustomColors[0] = QStringLiteral("ColorA=FFFFFFFF");
  polygons.Answer = false;
  // The list is empty, yet EditAll still opens the dialog, which is enough to follow the
  // preferences through it.
  polygons.EditAll();
  EXPECT_EQ(polygons.Prefs.CustomColors[0], "ColorA=FFFFFFFF");
  polygons.Answer = true;
  polygons.EditAll();
  EXPECT_EQ(polygons.Prefs.CustomColors[0], "ColorA=123456");
  EXPECT_EQ(polygons.StatusText, "Modified");
  TPrefer other;
  other.CustomColors[0] = QStringLiteral("ColorA=00FF00");
  polygons.SetPreferences(other);
  EXPECT_EQ(polygons.Prefs.CustomColors[0], "ColorA=00FF00");
}

TEST(Polygons, EditSelectedStartsAtTheHitPolygon) {
  TMapClass map = UnitTransform();
  RecordingPolygons polygons;
  polygons.MapClass = &map;
  polygons.Items.resize(3);
  // Set by hand in place of a hit test. EditAll must later start at 0 although this index is
  // there.
  polygons.HitIndex = 2;
  QImage image(10, 10, QImage::Format_RGB32);
  plat::Canvas canvas(&image);
  polygons.EditSelected(canvas, 0, 0);
  EXPECT_EQ(polygons.ShownIndex, 2);
  polygons.EditAll();
  EXPECT_EQ(polygons.ShownIndex, 0);
}

// The number of pixels of a colour in one column of an image.
int ColumnCount(const QImage& image, int x, QRgb color) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y) n += (image.pixel(x, y) & 0xFFFFFF) == (color & 0xFFFFFF);
  return n;
}

TEST(PointListDrawing, PolygonIsFilledPolylineIsNot) {
  TMapClass map = UnitTransform();
  QImage image(400, 400, QImage::Format_RGB32);
  image.fill(Qt::white);
  plat::Canvas canvas(&image);
  const std::vector<Point_2D> square = {World(100, 100), World(300, 100), World(300, 300), World(100, 300)};

  TPolygonClass polygons;
  polygons.MapClass = &map;
  SRealPolygon pg;
  pg.Points = square;
  pg.Pen = {clBlue, psSolid, 1};
  pg.FillColor = 0x00FF00; // green
  polygons.Items = {pg};
  polygons.DrawAll(canvas, IdentityOutputScale(), 1.0f);
  EXPECT_EQ(image.pixel(200, 200) & 0xFFFFFF, 0x00FF00u);
  // clBlue keeps blue in its high byte and a QRgb in its low byte, hence 0x0000FF. Green sits in
  // the middle byte and reads the same both ways.
  EXPECT_EQ(image.pixel(200, 100) & 0xFFFFFF, 0x0000FFu); // outline (QRgb: blue)
  EXPECT_EQ(image.pixel(50, 50) & 0xFFFFFF, 0xFFFFFFu);

  image.fill(Qt::white);
  TPolyLineClass polylines;
  polylines.MapClass = &map;
  SRealPolyline pl;
  pl.Points = square;
  pl.Pen = {clBlack, psSolid, 1};
  polylines.Items = {pl};
  polylines.DrawAll(canvas, IdentityOutputScale(), 1.0f);
  // Four vertices make three segments: the next three checks take the middle of each, and the last
  // one the middle of the side that is not drawn.
  EXPECT_EQ(image.pixel(200, 200) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(image.pixel(200, 100) & 0xFFFFFF, 0x000000u);
  EXPECT_EQ(image.pixel(300, 200) & 0xFFFFFF, 0x000000u);
  EXPECT_EQ(image.pixel(200, 300) & 0xFFFFFF, 0x000000u);
  EXPECT_EQ(image.pixel(100, 200) & 0xFFFFFF, 0xFFFFFFu); // an open polyline has no closing side
}

TEST(PointListDrawing, PenWidthGrowsWithTheTruncatedZoom) {
  TMapClass map = UnitTransform();
  struct Case {
    float zoom;
    int width, expected;
  };
  // The zoom is cut to a whole number and acts as at least 1: 2.5 becomes 2 and 3 * 2 = 6, while
  // 0.4 becomes 0 and the width stays 3.
  for (const Case c : {Case{0.4f, 3, 3}, Case{2.5f, 3, 6}, Case{2.0f, 2, 4}, Case{0.5f, 2, 2}}) {
    SCOPED_TRACE(c.zoom);
    QImage image(400, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    plat::Canvas canvas(&image);
    TPolyLineClass polylines;
    polylines.MapClass = &map;
    SRealPolyline pl;
    pl.Points = {World(50, 200), World(350, 200)};
    pl.Pen = {clBlack, psSolid, c.width};
    polylines.Items = {pl};
    polylines.DrawAll(canvas, IdentityOutputScale(), c.zoom);
    // Column 200 crosses the line halfway between its ends at 50 and 350; one pixel of leeway
    // allows for rasterising.
    EXPECT_NEAR(ColumnCount(image, 200, qRgb(0, 0, 0)), c.expected, 1);
  }
}

TEST(PointListDrawing, OnePointObjectsDrawNothingAndPrintingScaleIsApplied) {
  TMapClass map = UnitTransform();
  QImage image(400, 400, QImage::Format_RGB32);
  image.fill(Qt::white);
  const QImage blank = image.copy();
  plat::Canvas canvas(&image);
  TPolygonClass polygons;
  polygons.MapClass = &map;
  SRealPolygon one;
  one.Points = {World(100, 100)};
  // Black, so that a fill drawn for a single point would show on the white image.
  one.FillColor = 0;
  polygons.Items = {one};
  polygons.DrawAll(canvas, IdentityOutputScale(), 1.0f);
  EXPECT_EQ(image, blank);

  SRealPolygon pg;
  pg.Points = {World(10, 10), World(60, 10), World(60, 60), World(10, 60)};
  pg.FillColor = 0x0000FF; // red
  polygons.Items = {pg};
  // Doubling and adding 100 takes the square from 10..60 to 120..220. (150, 150) is then inside
  // it, and (35, 35), the middle of the unscaled square, must stay white.
  SOutputScale print;
  print.ScaleX = 2.0;
  print.ScaleY = 2.0;
  print.OffsetX = 100;
  print.OffsetY = 100;
  polygons.DrawAll(canvas, print, 1.0f);
  EXPECT_EQ(image.pixel(150, 150) & 0xFFFFFF, 0xFF0000u); // (35,35) * 2 + 100 = 170; inside
  EXPECT_EQ(image.pixel(35, 35) & 0xFFFFFF, 0xFFFFFFu);
  // Back on screen the working outline is in plain picture pixels again.
  polygons.DrawAll(canvas, IdentityOutputScale(), 1.0f);
  const SScreenPolygon outline = polygons.PolygonToOutline(pg);
  // Under the print scale this corner would be at 10 * 2 + 100 = 120, so 10 shows that no print
  // scale is left over.
  EXPECT_EQ(outline.Points[0], QPoint(10, 10));
  EXPECT_EQ(outline.FillColor, 0x0000FF);
}

} // namespace
