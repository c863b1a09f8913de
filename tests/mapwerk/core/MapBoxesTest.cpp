// The map's box-shaped objects (rectangles, ellipses, pictures, paragraph
// texts) and north arrows: hit tests, drag outlines, sizing, moving, adding,
// the table dialogs' confirm and cancel paths, and drawing.
#include "BitmapClass.h"
#include "EllipseClass.h"
#include "BoxTableDialogs.h"
#include "MapDocFixture.h"
#include "MapClass.h"
#include "MessageNumbers.h"
#include "Messages.h"
#include "NorthArrowClass.h"
#include "ParagraphClass.h"
#include "RectangleClass.h"
#include "TestSupport.h"

#include "Dialogs.h"
#include "ScopedAnswerers.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QObject>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace mapwerk;
using mapedit_test::TOffscreenMapPicture;
using mapedit_test::WhiteImage;

namespace {

// Compared with whole QImage::pixel values, so the alpha byte counts too: only opaque white equals
// it.
constexpr QRgb kWhite = 0xFFFFFFFF;

// A 200 x 200 picture on which map units and pixels agree across and the
// vertical axis is flipped: pixel (x, y) is map (x, 200 - y).
struct MapFixture {
  // The collections under test get a plain pointer to this map, so the fixture is declared first
  // in each test and goes last. The window callback captures this, so a fixture must not be copied
  // or moved.
  TMapClass map;
  QObject window;
  int undoCount = 0;
  // Runs while the undo notice is being handled. Tests copy the collection here to show that the
  // notice comes before the change. It may stay empty, in which case the notice is only counted.
  std::function<void()> onUndo;

  MapFixture() {
    map.DrawRect = {0, 0, 200, 200};
    map.MinHor = 0.0;
    map.MinVert = 0.0;
    map.UnitsPerPixel = 1.0;
    map.ZoomFactor = 1.0;
    // Collections reach the test only through this handle: they notify the map's window, and the
    // callback counts the undo notice and answers 0 to every message.
    map.WindowHandle = plat::RegisterWindow(&window, [this](plat::UINT msg, plat::WPARAM, plat::LPARAM) {
      if (msg == WM_MAPDOC_UNDOSNAPSHOT) {
        ++undoCount;
        if (onUndo) onUndo();
      }
      return plat::LRESULT(0);
    });
  }
  // The registered callback holds a pointer to this fixture, so it has to go before the members it
  // uses are destroyed.
  ~MapFixture() { plat::UnregisterWindow(&window); }
};

// Puts the map's table dialogs back after a test answered them.
struct DialogGuard {
  // Copied when the guard is made, so the guard must stand before the first assignment to
  // BoxTableDialogs(). The handlers tests install capture locals by reference and must not stay in
  // the shared table after the test body ends.
  TBoxTableDialogs saved = BoxTableDialogs();
  ~DialogGuard() { BoxTableDialogs() = saved; }
};

// The arguments come in pixel order (left, top, right, bottom), while the braces fill the record
// as top, bottom, left, right. MapBox(50, 50, 150, 130) gives top 150, bottom 70, left 50, right
// 150. Nothing is sorted, so swapped arguments make an inverted box, which one test relies on.
DoubleRect MapBox(int left, int top, int right, int bottom) {
  // Pixels to map units in the fixture's transform.
  return DoubleRect{float(200 - top), float(200 - bottom), float(left), float(right)};
}

// Both end rows are counted. The column and rows must lie within the image, because pixel() is
// called without a range check here.
int NonWhiteInColumn(const QImage& img, int x, int y0, int y1) {
  int n = 0;
  for (int y = y0; y <= y1; ++y) n += img.pixel(x, y) != kWhite;
  return n;
}

// QRect's bottom() and right() are the last pixels inside the rectangle, hence the <= in both
// loops.
int NonWhiteIn(const QImage& img, const QRect& area) {
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) n += img.pixel(x, y) != kWhite;
  return n;
}

// Bounding box of the pixels that are not white; empty when there are none.
QRect InkBox(const QImage& img) {
  // Starts as a null rectangle. Uniting a null rectangle with a pixel gives just that pixel, so
  // the first inked pixel sets the box, and an all-white image returns a value equal to QRect().
  QRect box;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (img.pixel(x, y) != kWhite) box |= QRect(x, y, 1, 1);
  return box;
}

// The four box collections, made fresh, with the word of their status texts.
struct BoxKind {
  const char* word;
  // Builds a collection holding exactly one item with the given box and returns it through the
  // common base, so one test body can run over all the kinds. The map is only pointed to and must
  // outlive the result.
  std::function<std::unique_ptr<TMapBoxEditing>(TMapClass*, DoubleRect)> make;
};

// The word must match the ending of the status text the collection writes, because the hit test
// compares the full string. A new kind of box is covered by adding an entry here.
std::vector<BoxKind> BoxKinds() {
  return {
      {"Rectangle",
       [](TMapClass* m, DoubleRect r) {
         auto c = std::make_unique<TRectangleClass>();
         c->MapClass = m;
         SDRectangle rec;
         rec.Rect = r;
         c->Items.push_back(rec);
         return std::unique_ptr<TMapBoxEditing>(std::move(c));
       }},
      {"Ellipse",
       [](TMapClass* m, DoubleRect r) {
         auto c = std::make_unique<TEllipseClass>();
         c->MapClass = m;
         SDRectangle rec;
         rec.Rect = r;
         c->Items.push_back(rec);
         return std::unique_ptr<TMapBoxEditing>(std::move(c));
       }},
      {"Bitmap",
       [](TMapClass* m, DoubleRect r) {
         auto c = std::make_unique<TBitmapClass>();
         c->MapClass = m;
         SDBitmap rec;
         rec.Rect = r;
         c->Items.push_back(rec);
         return std::unique_ptr<TMapBoxEditing>(std::move(c));
       }},
      {"Paragraph",
       [](TMapClass* m, DoubleRect r) {
         auto c = std::make_unique<TParagraphClass>();
         c->MapClass = m;
         SParaTextDouble rec;
         rec.Rect = r;
         c->Items.push_back(rec);
         return std::unique_ptr<TMapBoxEditing>(std::move(c));
       }},
  };
}

} // namespace

// ---- hit test ------------------------------------------------------------

TEST(MapBoxes, HitTestGivesKindCursorAndTextForEveryBoxKind) {
  // The table fixes the bands for an edge at 50: pixels 46 to 53 size the box, 45 misses and 54 is
  // already inside. On the far side 153 still hits and 154 does not, so the outer limit is
  // exclusive there.
  MapFixture f;
  // The box covers pixels (50, 50) to (150, 130); its centre is (100, 90).
  struct Case {
    int x, y;
    int kind;        // 0: no hit
    int cursor;
    const char* text; // prefix before the object's word
  };
  // The move area is a square, not a circle: (107, 97) is 7 off the centre both ways, about 9.9
  // away in a straight line, and still moves. At 8 off on one axis the hit becomes an edit.
  const Case cases[] = {
      {46, 46, 1, MapCursor::SizeNWSE, "Edit Size of "},  // 4 outside the top-left corner
      {45, 50, 0, 0, ""},                                  // 5 outside
      {153, 128, 1, MapCursor::SizeNWSE, "Edit Size of "}, // bottom-right band
      {154, 100, 0, 0, ""},                                // right + 4 lies outside
      {100, 134, 0, 0, ""},                                // bottom + 4 lies outside
      {148, 52, 1, MapCursor::SizeNESW, "Edit Size of "},  // top-right band
      {52, 128, 1, MapCursor::SizeNESW, "Edit Size of "},  // bottom-left band
      {53, 90, 1, MapCursor::SizeWE, "Edit Size of "},     // left band, 3 inside
      {147, 90, 1, MapCursor::SizeWE, "Edit Size of "},    // right band, 3 inside
      {100, 53, 1, MapCursor::SizeNS, "Edit Size of "},    // top band
      {54, 54, 3, MapCursor::HandPoint, "Edit "},          // first pixel of the inside
      {100, 90, 2, MapCursor::Drag, "Move "},              // the centre
      {107, 97, 2, MapCursor::Drag, "Move "},              // still within 8
      {108, 90, 3, MapCursor::HandPoint, "Edit "},         // 8 off the centre: edit area
  };
  for (const BoxKind& k : BoxKinds()) {
    for (const Case& c : cases) {
      // A fresh collection for each point, so a kind, cursor or text left by an earlier hit cannot
      // satisfy a later case.
      auto boxes = k.make(&f.map, MapBox(50, 50, 150, 130));
      // No hit gives -1, so finding it unchanged after a miss shows that the hit test did not
      // write to it.
      boxes->HitKind = -1;
      const int hit = boxes->HitTest(QPoint(c.x, c.y));
      SCOPED_TRACE(QStringLiteral("%1 at %2,%3").arg(k.word).arg(c.x).arg(c.y).toStdString());
      if (c.kind == 0) {
        EXPECT_EQ(hit, kNoHit);
        EXPECT_EQ(boxes->HitKind, -1); // members keep their values
        continue;
      }
      EXPECT_EQ(hit, 0);
      EXPECT_EQ(boxes->HitIndex, 0);
      EXPECT_EQ(boxes->HitKind, c.kind);
      EXPECT_EQ(boxes->HitCursor, c.cursor);
      EXPECT_EQ(boxes->StatusText, QString::fromLatin1(c.text) + QLatin1String(k.word));
    }
  }
}

// Point (100, 100) lies in both ordered boxes and between the edges of the inverted one. The
// expected answer 1 shows that index 0 is passed over and that the earlier of the two others wins,
// not the one drawn last.
TEST(MapBoxes, HitTestTakesTheFirstMatchAndNeverAnInvertedBox) {
  MapFixture f;
  TRectangleClass rects;
  rects.MapClass = &f.map;
  SDRectangle inverted;
  inverted.Rect = MapBox(150, 130, 50, 50); // left right of right, top below bottom
  SDRectangle first, second;
  first.Rect = MapBox(40, 40, 120, 120);
  second.Rect = MapBox(60, 60, 160, 160);
  rects.Items = {inverted, first, second};
  EXPECT_EQ(rects.HitTest(QPoint(100, 100)), 1);
  // The first box ends at 120, and its band reaches only 4 further, so (150, 150) can belong to
  // the second box alone.
  EXPECT_EQ(rects.HitTest(QPoint(150, 150)), 2);
  // A box narrower than 8 pixels has no inside: every hit is a size hit.
  SDRectangle thin;
  // The box is 6 pixels wide, from 10 to 16. The left band runs from 6 to 13 and the right one
  // also takes in 13, so no column is left between them for moving or editing.
  thin.Rect = MapBox(10, 10, 16, 100);
  rects.Items = {thin};
  EXPECT_EQ(rects.HitTest(QPoint(13, 55)), 0);
  EXPECT_EQ(rects.HitKind, 1);
}

// ---- sizing, moving, adding --------------------------------------------

TEST(MapBoxes, StartSizingPicksTheHandleByTheFirstRuleThatHolds) {
  // Corners have to be decided before edges: (52, 52) lies in the left band and the top band at
  // once, and an edge rule applied first would take it. A point in no band, such as the centre,
  // gives None, yet the drag still starts.
  MapFixture f;
  struct Case {
    int left, right, x, y, handle;
  };
  const Case cases[] = {
      {50, 150, 52, 52, BoxHandle::TopLeft},     {50, 150, 148, 128, BoxHandle::BottomRight},
      {50, 150, 148, 52, BoxHandle::TopRight},   {50, 150, 52, 128, BoxHandle::BottomLeft},
      {50, 150, 52, 90, BoxHandle::Left},        {50, 150, 148, 90, BoxHandle::Right},
      {50, 150, 100, 52, BoxHandle::Top},        {50, 150, 100, 128, BoxHandle::Bottom},
      {50, 150, 100, 90, BoxHandle::None},
      // 10 pixels wide: the bottom band picks the bottom-right handle left of the middle too.
      {50, 60, 53, 128, BoxHandle::BottomRight},
  };
  QImage img = WhiteImage();
  plat::Canvas canvas(&img);
  for (const Case& c : cases) {
    TRectangleClass rects;
    rects.MapClass = &f.map;
    SDRectangle rec;
    rec.Rect = MapBox(c.left, 50, c.right, 130);
    rects.Items = {rec};
    // StartSizing works on the item at HitIndex. It is set by hand here, because points such as
    // the centre would not be offered for sizing by the hit test.
    rects.HitIndex = 0;
    rects.StartSizing(canvas, c.x, c.y);
    EXPECT_EQ(rects.SizeHandle, c.handle) << c.x << "," << c.y;
    EXPECT_TRUE(rects.Dragging);
    // Before any drag the shown rectangle is the item's box turned back into pixels, the starting
    // point for later outlines.
    EXPECT_EQ(rects.ShownRect, (plat::TRect{c.left, 50, c.right, 130}));
  }
}

TEST(MapBoxes, SizingDrawsADashedNotXorOutlineErasesItAndStoresTheBoxInOrder) {
  MapFixture f;
  TOffscreenMapPicture image;
  image.resize(200, 200);
  image.SetPicture(WhiteImage());
  // This canvas paints into the very picture that image.Picture() hands back, so outlines can be
  // checked between the drag steps.
  plat::Canvas& canvas = image.PictureCanvas();
  TRectangleClass rects;
  rects.MapClass = &f.map;
  SDRectangle rec;
  rec.Rect = MapBox(50, 50, 150, 130);
  rects.Items = {rec};
  std::vector<SDRectangle> atUndo;
  // Copies the items at the moment of the notice. If the box were stored before the notice, the
  // copy would hold the new box and undo would have nothing to go back to.
  f.onUndo = [&] { atUndo = rects.Items; };

  rects.HitIndex = 0;
  // x 148 is 2 pixels inside the right edge and y 90 is halfway down, so the right handle is taken
  // and only that edge follows the mouse.
  rects.StartSizing(canvas, 148, 90);
  ASSERT_EQ(rects.SizeHandle, BoxHandle::Right);
  EXPECT_EQ(InkBox(image.Picture()), QRect()); // nothing drawn yet

  rects.DragSizing(canvas, 170, 90);
  // Held as a reference and read again after later drags. A QImage copied at this point would keep
  // showing the earlier outlines.
  const QImage& pic = image.Picture();
  // A right edge at 150 is drawn in column 149, since the right side of the box is exclusive. Rows
  // 52 to 128 keep clear of the horizontal edges at 50 and 129, and the line is dashed, so the
  // test asks only for some ink.
  EXPECT_GT(NonWhiteInColumn(pic, 149, 52, 128), 0); // the start outline, left as a reference
  EXPECT_GT(NonWhiteInColumn(pic, 169, 52, 128), 0); // the dragged outline
  // Drawn in blue, the not-xor of blue over white.
  bool blue = false;
  // The dash gaps stay white, so one blue pixel in the column is enough. Not-xor of blue 0000FF
  // with white FFFFFF inverts FFFF00, which is 0000FF again.
  for (int y = 52; y <= 128; ++y) blue |= pic.pixel(169, y) == qRgb(0, 0, 255);
  EXPECT_TRUE(blue);

  rects.DragSizing(canvas, 180, 90);
  // The second pass over the same pixels inverts blue xor blue, which is 0, and so gives white
  // back. This works only if the erasing pass uses the same rectangle, pen and dash start as the
  // drawing pass.
  EXPECT_EQ(NonWhiteInColumn(pic, 169, 52, 128), 0); // erased by drawing it again
  EXPECT_GT(NonWhiteInColumn(pic, 179, 52, 128), 0);
  // The canvas comes back as it was.
  EXPECT_EQ(canvas.Pen().Mode(), plat::pmCopy);
  EXPECT_EQ(canvas.Pen().Style(), plat::psSolidPen);

  // Past the left edge: the stored box is put in order.
  rects.DragSizing(canvas, 20, 90);
  // The right edge was pulled from 150 to 20, past the fixed left edge at 50. The store has to
  // swap them to 20 and 50, because the hit test ignores inverted boxes and the item could no
  // longer be picked.
  rects.EndSizing(canvas, 20, 90);
  EXPECT_EQ(f.undoCount, 1);
  ASSERT_EQ(atUndo.size(), 1u);
  EXPECT_EQ(atUndo[0].Rect, rec.Rect); // the snapshot was taken before the change
  EXPECT_EQ(rects.Items[0].Rect, MapBox(20, 50, 50, 130));
  EXPECT_FALSE(rects.Dragging);
}

// The grab is at (100, 90) and the release at (120, 100), so the box moves by 20 across and 10
// down: 50..150 becomes 70..170 and 50..130 becomes 60..140.
TEST(MapBoxes, MovingShiftsTheOutlineAndStoresTheShiftedBox) {
  MapFixture f;
  TOffscreenMapPicture image;
  image.resize(200, 200);
  image.SetPicture(WhiteImage());
  plat::Canvas& canvas = image.PictureCanvas();
  TEllipseClass ellipses;
  ellipses.MapClass = &f.map;
  SDRectangle rec;
  rec.Rect = MapBox(50, 50, 150, 130);
  ellipses.Items = {rec};
  ellipses.HitIndex = 0;

  ellipses.StartMoving(canvas, 100, 90);
  ellipses.DragMoving(canvas, 110, 95);
  ellipses.DragMoving(canvas, 120, 100);
  const QImage& pic = image.Picture();
  // The start outline stays; the one at +10 is gone; the ellipse at +20 shows.
  EXPECT_GT(NonWhiteIn(pic, QRect(QPoint(48, 80), QPoint(52, 100))), 0);
  // The probes sit around the leftmost point of each ellipse: (50, 90) at the start, (60, 95)
  // after the first drag and (70, 100) after the second. The start ellipse has only curved in to
  // about x 54 at row 105, so it puts no ink into this middle window.
  EXPECT_EQ(NonWhiteIn(pic, QRect(QPoint(58, 85), QPoint(62, 105))), 0);
  EXPECT_GT(NonWhiteIn(pic, QRect(QPoint(68, 90), QPoint(72, 110))), 0);
  ellipses.EndMoving(canvas, 120, 100);
  EXPECT_EQ(f.undoCount, 1);
  EXPECT_EQ(ellipses.Items[0].Rect, MapBox(70, 60, 170, 140));
}

// Run once with OK and once with Cancel. The drawing steps are the same for both; only the undo
// count and the stored list may differ.
TEST(MapBoxes, AddDrawsTheRubberBandAndTheDialogDecides) {
  for (const bool confirm : {true, false}) {
    MapFixture f;
    DialogGuard guard;
    TOffscreenMapPicture image;
    image.resize(200, 200);
    image.SetPicture(WhiteImage());
    plat::Canvas& canvas = image.PictureCanvas();
    TRectangleClass rects;
    rects.MapClass = &f.map;
    SDRectangle old;
    old.Rect = MapBox(1, 1, 5, 5);
    rects.Items = {old};
    std::vector<SDRectangle> shown;
    int shownIndex = -1;
    // Stands in for the table dialog, and its return value is the user's OK or Cancel. The list it
    // gets already holds the new row, but after Cancel the collection still has one item, so the
    // dialog works on a list apart from Items.
    BoxTableDialogs().Rectangles = [&](std::vector<SDRectangle>& items, int index) {
      shown = items;
      shownIndex = index;
      return confirm;
    };

    rects.StartNew(canvas, 90, 90);
    rects.DragNew(canvas, 60, 60); // the first move only records the corner
    const QImage& pic = image.Picture();
    EXPECT_EQ(NonWhiteInColumn(pic, 60, 61, 89), 0);
    rects.DragNew(canvas, 40, 30); // draws the outline to the first corner, then the current one
    EXPECT_GT(NonWhiteInColumn(pic, 60, 61, 89), 0);
    EXPECT_GT(NonWhiteInColumn(pic, 40, 31, 89), 0);
    rects.DragNew(canvas, 20, 20);
    EXPECT_GT(NonWhiteInColumn(pic, 60, 61, 89), 0);  // the outline to the first corner stays
    // Row 89 is left out here because the newest outline, from (20, 20) to (90, 90), has its
    // bottom edge there and crosses column 40.
    EXPECT_EQ(NonWhiteInColumn(pic, 40, 31, 88), 0);  // the last one is erased
    EXPECT_GT(NonWhiteInColumn(pic, 20, 21, 89), 0);
    // Solid black, the not-xor of black over white.
    EXPECT_EQ(pic.pixel(20, 50), qRgb(0, 0, 0));

    rects.FinishNew(canvas, 20, 20);
    EXPECT_FALSE(rects.Dragging);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shownIndex, 1);
    EXPECT_EQ(shown[1].Reserved, 1);
    // The mouse went from (90, 90) up and left to (20, 20), so the corners arrive in reverse and
    // have to be sorted before the dialog sees them.
    EXPECT_EQ(shown[1].Rect, MapBox(20, 20, 90, 90)); // in order, whatever way it was drawn
    EXPECT_EQ(shown[1].Pen, (TVornPen{clBlack, 0, 1}));
    EXPECT_EQ(shown[1].FillColor, clWhite);
    EXPECT_EQ(f.undoCount, confirm ? 1 : 0);
    EXPECT_EQ(rects.Items.size(), confirm ? 2u : 1u);
  }
}

// ---- table dialogs -----------------------------------------------------

TEST(MapBoxes, EditAllOnEmptyCollectionsOffersTheirDefaultRows) {
  // An empty list is offered with one default row, except for paragraphs. That row may enter the
  // collection only on OK; Cancel leaves the list empty, the status text untouched and no undo
  // notice.
  for (const bool confirm : {true, false}) {
    MapFixture f;
    DialogGuard guard;
    TRectangleClass rects;
    TEllipseClass ellipses;
    TBitmapClass bitmaps;
    TParagraphClass paragraphs;
    TNorthArrowClass arrows;
    // The list of base pointers lets one loop set up collections whose item types differ.
    for (TMapCollection* c : std::initializer_list<TMapCollection*>{&rects, &ellipses, &bitmaps, &paragraphs, &arrows}) {
      c->MapClass = &f.map;
      // Out of range for an empty list on purpose: EditAll must open at row 0 and leave HitIndex
      // at 0, whichever way the dialog ends.
      c->HitIndex = 5;
    }
    ellipses.Prefs.BitmapDirectory = QStringLiteral("/pictures");
    QString ellipsePrefs;
    // This value and the one for the page flag differ from what is expected, so a paragraph
    // handler that is not called fails the checks.
    std::size_t paragraphRows = 99;
    bool paragraphPage = true;
    BoxTableDialogs().Rectangles = [&](std::vector<SDRectangle>& items, int index) {
      EXPECT_EQ(index, 0);
      EXPECT_EQ(items.size(), 1u);
      return confirm;
    };
    BoxTableDialogs().Ellipses = [&](std::vector<SDRectangle>& items, int, TPrefer& prefs) {
      ellipsePrefs = prefs.BitmapDirectory;
      EXPECT_EQ(items.size(), 1u);
      return confirm;
    };
    BoxTableDialogs().Bitmaps = [&](std::vector<SDBitmap>& items, int) {
      EXPECT_EQ(items.size(), 1u);
      return confirm;
    };
    BoxTableDialogs().Paragraphs = [&](std::vector<SParaTextDouble>& items, int, TPrefer&, bool page) {
      paragraphRows = items.size();
      paragraphPage = page;
      return confirm;
    };
    BoxTableDialogs().NorthArrows = [&](std::vector<SArrow>& items, int, TPrefer&) {
      EXPECT_EQ(items.size(), 1u);
      return confirm;
    };
    for (TMapCollection* c : std::initializer_list<TMapCollection*>{&rects, &ellipses, &bitmaps, &paragraphs, &arrows})
      c->EditAll();

    EXPECT_EQ(ellipsePrefs, QStringLiteral("/pictures"));
    EXPECT_EQ(paragraphRows, 0u); // no default row for paragraphs
    EXPECT_FALSE(paragraphPage);
    // One notice for each of the five collections on OK, paragraphs included although their list
    // is still empty.
    EXPECT_EQ(f.undoCount, confirm ? 5 : 0);
    if (confirm) {
      ASSERT_EQ(rects.Items.size(), 1u);
      EXPECT_EQ(rects.Items[0].Rect, DoubleRect{});
      EXPECT_EQ(rects.Items[0].Reserved, 0);
      EXPECT_EQ(rects.Items[0].Pen, (TVornPen{clBlack, 0, 1}));
      ASSERT_EQ(bitmaps.Items.size(), 1u);
      // The name "0" marks a row without a picture; the picture test below expects nothing to be
      // drawn for it.
      EXPECT_EQ(bitmaps.Items[0].FileName, QStringLiteral("0"));
      EXPECT_EQ(bitmaps.Items[0].Reserved, 1);
      EXPECT_TRUE(bitmaps.Items[0].Stretch);
      EXPECT_TRUE(bitmaps.Items[0].AspectRatio);
      ASSERT_EQ(arrows.Items.size(), 1u);
      EXPECT_EQ(arrows.Items[0].X, 0);
      EXPECT_EQ(arrows.Items[0].Y, 0);
      EXPECT_EQ(arrows.Items[0].Size, 10);
      EXPECT_EQ(arrows.Items[0].Azimuth, 0);
      EXPECT_EQ(arrows.Items[0].Code, 1);
      EXPECT_TRUE(paragraphs.Items.empty());
      EXPECT_EQ(rects.StatusText, QStringLiteral("Modified"));
      EXPECT_EQ(arrows.StatusText, QStringLiteral("Modified"));
    } else {
      EXPECT_TRUE(rects.Items.empty());
      EXPECT_TRUE(ellipses.Items.empty());
      EXPECT_TRUE(bitmaps.Items.empty());
      EXPECT_TRUE(arrows.Items.empty());
      EXPECT_TRUE(rects.StatusText.isEmpty());
    }
    EXPECT_EQ(rects.HitIndex, 0);
  }
}

// The selected row is only the dialog's starting index. The whole list is edited and taken over,
// so the user may delete or change other rows as well.
TEST(MapBoxes, EditSelectedTakesTheDialogsListAfterTheUndoNotice) {
  MapFixture f;
  DialogGuard guard;
  TParagraphClass paragraphs;
  paragraphs.MapClass = &f.map;
  paragraphs.Items.resize(3);
  paragraphs.HitIndex = 2;
  paragraphs.HitCursor = MapCursor::HandPoint;
  std::size_t sizeAtUndo = 0;
  f.onUndo = [&] { sizeAtUndo = paragraphs.Items.size(); };
  int startIndex = -1;
  BoxTableDialogs().Paragraphs = [&](std::vector<SParaTextDouble>& items, int index, TPrefer&, bool) {
    startIndex = index;
    // Three rows become two, and the former second row is now items[0]. Index 2, where the dialog
    // opened, no longer exists, so nothing may use the old index on the new list.
    items.erase(items.begin()); // the user deleted a row
    items[0].pText = QStringLiteral("edited");
    return true;
  };
  QImage img = WhiteImage();
  plat::Canvas canvas(&img);
  paragraphs.EditSelected(canvas, 0, 0);
  EXPECT_EQ(startIndex, 2);
  // Still three rows when the notice came, so an undo snapshot taken then holds the list before
  // the edit.
  EXPECT_EQ(sizeAtUndo, 3u);
  ASSERT_EQ(paragraphs.Items.size(), 2u);
  EXPECT_EQ(paragraphs.Items[0].pText, QStringLiteral("edited"));
  EXPECT_EQ(paragraphs.StatusText, QStringLiteral("Modified"));
  EXPECT_EQ(paragraphs.HitCursor, MapCursor::Default);
}

// ---- drawing: rectangles and ellipses -----------------------------------

TEST(MapBoxes, RectangleOutlineFollowsItsStyleCodeAndZoom) {
  // Each call draws one box on a fresh image and returns it, so the style codes cannot paint over
  // each other.
  MapFixture f;
  const QRgb red = qRgb(255, 0, 0), yellow = qRgb(255, 255, 0);
  auto draw = [&](int code, int width, float zoom) {
    TRectangleClass rects;
    rects.MapClass = &f.map;
    SDRectangle rec;
    rec.Rect = MapBox(50, 50, 150, 130);
    // Colours are stored with red in the lowest byte, so 0x0000FF is red and the fill 0x00FFFF is
    // yellow. qRgb values have red in the highest byte, and the two forms must not be mixed.
    rec.Pen = TVornPen{0x0000FF, std::uint8_t(code), width};
    rec.FillColor = 0x00FFFF;
    rects.Items = {rec};
    QImage img = WhiteImage();
    plat::Canvas canvas(&img);
    rects.DrawAll(canvas, SOutputScale{}, zoom, plat::TRect{});
    canvas.End();
    // DrawAll sets the brush to the fill colour for its own use and has to leave it white for
    // whatever is drawn next.
    EXPECT_EQ(canvas.Brush().Color, clWhite);
    return img;
  };
  auto count = [](const QImage& img, QRgb c, int x, int y0, int y1) {
    int n = 0;
    for (int y = y0; y <= y1; ++y) n += img.pixel(x, y) == c;
    return n;
  };
  // Solid: the top edge in the pen colour over the fill.
  QImage solid = draw(0, 1, 1.0f);
  EXPECT_EQ(solid.pixel(100, 50), red);
  EXPECT_EQ(solid.pixel(100, 90), yellow);
  // None: filled, no outline.
  QImage none = draw(5, 1, 1.0f);
  EXPECT_EQ(none.pixel(100, 50), yellow);
  EXPECT_EQ(count(none, red, 100, 0, 199), 0);
  // Dashed: some of the top edge in the pen colour, not all of it.
  QImage dashed = draw(1, 1, 1.0f);
  int onTop = 0;
  for (int x = 50; x < 150; ++x) onTop += dashed.pixel(x, 50) == red;
  // The edge is 100 pixels long. A solid line would give 100 and a missing one 0, and the wide
  // bounds leave room for the exact dash pattern, which the next test pins down.
  EXPECT_GT(onTop, 30);
  EXPECT_LT(onTop, 90);
  // Double line: one outline outside the box, one inside, none on it.
  QImage twin = draw(7, 2, 1.0f);
  // Rows 45 to 49 lie outside the box and 51 to 55 inside. Row 50, the edge itself, is in neither
  // span, so a single line on the edge would not pass.
  EXPECT_GT(count(twin, red, 100, 45, 49), 0);
  EXPECT_GT(count(twin, red, 100, 51, 55), 0);
  // Triple line: the outline itself as well.
  QImage triple = draw(8, 1, 1.0f);
  // At width 1 the three lines fall on rows 48, 50 and 52, one pixel of fill or background apart.
  EXPECT_EQ(triple.pixel(100, 50), red);
  EXPECT_EQ(triple.pixel(100, 48), red);
  EXPECT_EQ(triple.pixel(100, 52), red);
  // Width 2 at zoom 2.7: 2 x trunc(2.7) = 4 pixels across the top edge.
  QImage wide = draw(0, 2, 2.7f);
  EXPECT_EQ(count(wide, red, 100, 40, 60), 4);
  // Zoom 0.4: the factor becomes 1.
  QImage small = draw(0, 1, 0.4f);
  // trunc(0.4) is 0, which would make the pen width 0. Raising the factor to 1 keeps the outline
  // at one pixel.
  EXPECT_EQ(count(small, red, 100, 40, 60), 1);
}

TEST(MapBoxes, DashedOutlinePiecesStartAtTheLeftEndWhicheverWayTheyAreDrawn) {
  for (const bool leftwards : {false, true}) {
    QImage img = WhiteImage(120, 20);
    plat::Canvas canvas(&img);
    // The coordinates go in as both x values, then both y values. A temporary map is enough
    // because the line is given in pixels and needs no view transform.
    if (leftwards) TMapClass().DrawStyledLine(canvas, 100, 0, 10, 10, 1, 1, clBlack);
    else TMapClass().DrawStyledLine(canvas, 0, 100, 10, 10, 1, 1, clBlack);
    // The pen must end at the second point given, even though the dashes are laid from the left
    // end in both directions.
    EXPECT_EQ(canvas.PenPos(), leftwards ? QPoint(0, 10) : QPoint(100, 10));
    canvas.End();
    // Dashes of 5 and gaps of 4 from x 0: 0..4, 9..13, ... 90..94, then 99 cut at 100.
    QString row;
    for (int x = 0; x < 101; ++x) row += img.pixel(x, 10) == kWhite ? QLatin1Char('.') : QLatin1Char('#');
    QString expected;
    // One period is 9 pixels, 5 inked and 4 blank. 99 is a multiple of 9, so a dash starts there,
    // but the line stops before 100 and just that one pixel of it remains. Comparing whole strings
    // shows the full pattern when the test fails.
    for (int x = 0; x < 101; ++x) expected += (x % 9 < 5 && x < 100) ? QLatin1Char('#') : QLatin1Char('.');
    EXPECT_EQ(row, expected) << (leftwards ? "leftwards" : "rightwards");
  }
}

TEST(MapBoxes, EllipseOutlineIsSolidForEveryStyleCode) {
  MapFixture f;
  auto draw = [&](int code) {
    TEllipseClass ellipses;
    ellipses.MapClass = &f.map;
    SDRectangle rec;
    rec.Rect = MapBox(40, 60, 160, 140);
    rec.Pen = TVornPen{0x0000FF, std::uint8_t(code), 2};
    rec.FillColor = 0x00FF00;
    ellipses.Items = {rec};
    QImage img = WhiteImage();
    plat::Canvas canvas(&img);
    ellipses.DrawAll(canvas, SOutputScale{}, 1.0f);
    return img;
  };
  const QImage solid = draw(0);
  EXPECT_EQ(solid.pixel(100, 100), qRgb(0, 255, 0)); // filled
  int outline = 0;
  // The leftmost point of the ellipse is (40, 100). The span from 38 to 46 allows for the pen
  // width, so the check does not depend on the exact column of the outline.
  for (int x = 38; x <= 46; ++x) outline += solid.pixel(x, 100) == qRgb(255, 0, 0);
  EXPECT_GT(outline, 0);                             // outline at the left
  EXPECT_EQ(solid.pixel(42, 62), kWhite);            // the corner lies outside the ellipse
  // Whole images are compared. The loop takes in code 5, which removes a rectangle's outline, and
  // codes 7 and 8, which draw a rectangle's outline as several lines; an ellipse must show no
  // trace of them.
  for (int code = 1; code <= 8; ++code) EXPECT_EQ(draw(code), solid) << "code " << code;
}

// ---- drawing: pictures ---------------------------------------------------

namespace {

// A 20 x 10 bitmap: left half black, right half white.
QString WritePicture(const QString& folder, const QString& name, const char* format = "BMP") {
  QImage img(20, 10, QImage::Format_RGB32);
  img.fill(Qt::white);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) img.setPixel(x, y, qRgb(0, 0, 0));
  const QString path = QDir(folder).filePath(name);
  EXPECT_TRUE(img.save(path, format));
  return path;
}

// Red makes the AND visible: red with black gives black, and red with white stays red. On a white
// background the white half could not be told from a plain copy.
QImage RedImage() {
  QImage img(200, 200, QImage::Format_RGB32);
  img.fill(qRgb(255, 0, 0));
  return img;
}

} // namespace

// The 20 x 10 picture fills a 40 x 20 box, so its black half covers x 40 to 59 and its white half
// 60 to 79. The probes at 45 and 75 sit well inside the halves, and those at 35 and 85 lie outside
// the box.
TEST(MapBoxes, PictureIsStretchedIntoItsBoxAndCombinedByAnd) {
  MapFixture f;
  const QString dir = cwtest::TempDir("pic");
  struct Case {
    QString stored;     // FileName of the record
    QString folder;     // bitmap folder
    bool drawn;
  };
  const QString inPlace = WritePicture(dir, QStringLiteral("plan.bmp"));
  const QString upper = WritePicture(dir, QStringLiteral("SITE.BMP"));
  const QString mixed = WritePicture(dir, QStringLiteral("logo.Bmp"));
  const QString png = WritePicture(dir, QStringLiteral("other.png"), "PNG");
  QDir(dir).mkdir(QStringLiteral("moved"));
  QDir(dir).mkdir(QStringLiteral("folder.bmp"));
  QDir(dir).mkdir(QStringLiteral("bmpfiles"));
  // Saved as PNG under a .jpg name in a folder called bmpfiles: only the folder part can satisfy
  // the name test, and the picture must still load although its ending does not fit its data.
  const QString jpgInBmpFolder = WritePicture(dir + QStringLiteral("/bmpfiles"), QStringLiteral("photo.jpg"), "PNG");
  // The case that looks for this file stores C:\maps\old.bmp, so only the last part of the stored
  // path is used in the bitmap folder, and "old" has to match "Old".
  WritePicture(dir + QStringLiteral("/moved"), QStringLiteral("Old.bmp"));
  const Case cases[] = {
      {inPlace, QString(), true},
      {upper, QString(), true},                                        // ".BMP" passes the name test
      {mixed, QString(), false},                                       // ".Bmp" does not
      {png, QString(), false},                                         // not a bitmap name
      {QStringLiteral("0"), dir, false},                               // no file
      {dir + QStringLiteral("/missing.bmp"), QString(), false},        // missing: nothing, no error
      {QStringLiteral("C:\\maps\\old.bmp"), dir + QStringLiteral("/moved"), true}, // found in the bitmap folder
      {dir + QStringLiteral("/PLAN.bmp"), QString(), true},            // letter case ignored on disk
      {dir + QStringLiteral("/folder.bmp"), QString(), false},         // a folder is no picture
      {jpgInBmpFolder, QString(), true},                               // the name test passes on the folder
  };
  for (const Case& c : cases) {
    TBitmapClass bitmaps;
    bitmaps.MapClass = &f.map;
    bitmaps.Prefs.BitmapDirectory = c.folder;
    SDBitmap rec;
    rec.FileName = c.stored;
    rec.Rect = MapBox(40, 40, 80, 60);
    bitmaps.Items = {rec};
    QImage img = RedImage();
    {
      // The inner block ends the canvas, and with it the painting, before the image is read.
      plat::Canvas canvas(&img);
      bitmaps.DrawAll(canvas, SOutputScale{});
    }
    SCOPED_TRACE(c.stored.toStdString());
    if (c.drawn) {
      EXPECT_EQ(img.pixel(45, 50), qRgb(0, 0, 0));   // black part darkens the map
      EXPECT_EQ(img.pixel(75, 50), qRgb(255, 0, 0)); // white part lets it show through
    } else {
      // The whole image has to be untouched, so a placeholder or an error mark drawn for a picture
      // that cannot be shown would fail too.
      EXPECT_EQ(img, RedImage());
    }
    EXPECT_EQ(img.pixel(35, 50), qRgb(255, 0, 0));
    EXPECT_EQ(img.pixel(85, 50), qRgb(255, 0, 0));
  }
}

TEST(MapBoxes, PictureDrawingKeepsTheCallersClip) {
  MapFixture f;
  const QString dir = cwtest::TempDir("pic");
  TBitmapClass bitmaps;
  bitmaps.MapClass = &f.map;
  SDBitmap rec;
  rec.FileName = WritePicture(dir, QStringLiteral("a.bmp"));
  rec.Rect = MapBox(40, 40, 80, 60);
  // The same picture twice: a clip lost while drawing the first would let the second paint past x
  // 43. Drawing black over black by AND changes nothing, so the expected pixels stay the same.
  bitmaps.Items = {rec, rec};
  QImage img = RedImage();
  plat::Canvas canvas(&img);
  canvas.SelectClipRgn(plat::CreateRectRgn(0, 0, 44, 200));
  bitmaps.DrawAll(canvas, SOutputScale{});
  EXPECT_TRUE(canvas.HasClipRgn());
  canvas.End();
  EXPECT_EQ(img.pixel(42, 50), qRgb(0, 0, 0));
  // x 46 belongs to the black half of the picture, so it stays red only because the clip ends
  // before 44.
  EXPECT_EQ(img.pixel(46, 50), qRgb(255, 0, 0));
}

// Each row gives the file chosen, the user's answer, and how many dialogs, undo notices, items and
// messages must follow. The table dialog opens only for a picture that loads, and only OK there
// adds the item to the one already present.
TEST(MapBoxes, AddingAPictureCentresItOnTheReleasePointAtItsPixelSize) {
  const QString dir = cwtest::TempDir("pic");
  const QString file = WritePicture(dir, QStringLiteral("add.bmp"));
  QFile broken(QDir(dir).filePath(QStringLiteral("broken.bmp")));
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  broken.write("not a picture");
  broken.close();

  struct Case {
    QString chosen;
    bool confirm;
    int dialogs, undos, items, messages;
  };
  const Case cases[] = {
      {file, true, 1, 1, 2, 0},
      {file, false, 1, 0, 1, 0},
      {QString(), true, 0, 0, 1, 0},          // the open dialog was cancelled
      {broken.fileName(), true, 0, 0, 1, 1},  // cannot be loaded: reported, nothing added
  };
  for (const Case& c : cases) {
    MapFixture f;
    DialogGuard guard;
    TBitmapClass bitmaps;
    bitmaps.MapClass = &f.map;
    bitmaps.Prefs.BitmapDirectory = dir;
    bitmaps.Items.resize(1);
    QString askedFolder;
    int messages = 0, dialogs = 0;
    std::vector<SDBitmap> shown;
    // Answers message boxes and file dialogs for as long as it lives, so the test never waits for
    // a user. An empty path from the last handler means that the file dialog was cancelled.
    plat::ScopedAnswerers answer(
        [&](const plat::MessageRequest&) {
          ++messages;
          return int(plat::mrOk);
        },
        nullptr,
        [&](const plat::FileDialogRequest& r) {
          askedFolder = r.folder;
          return c.chosen;
        });
    BoxTableDialogs().Bitmaps = [&](std::vector<SDBitmap>& items, int index) {
      ++dialogs;
      shown = items;
      EXPECT_EQ(index, 1);
      return c.confirm;
    };
    QImage img = WhiteImage();
    plat::Canvas canvas(&img);
    bitmaps.HitCursor = MapCursor::Cross;
    bitmaps.StartNew(canvas, 10, 10);
    bitmaps.FinishNew(canvas, 101, 100);
    SCOPED_TRACE(c.chosen.toStdString());
    EXPECT_EQ(askedFolder, dir);
    EXPECT_EQ(dialogs, c.dialogs);
    EXPECT_EQ(messages, c.messages);
    EXPECT_EQ(f.undoCount, c.undos);
    EXPECT_EQ(int(bitmaps.Items.size()), c.items);
    EXPECT_TRUE(bitmaps.StatusText.isEmpty());
    // The cross cursor set before the drag has to go back to the default however the adding ended,
    // cancelled and failed loads included.
    EXPECT_EQ(bitmaps.HitCursor, MapCursor::Default);
    if (c.dialogs) {
      ASSERT_EQ(shown.size(), 2u);
      EXPECT_EQ(shown[1].FileName, file);
      EXPECT_EQ(shown[1].X, 101);
      EXPECT_EQ(shown[1].Y, 100);
      // 20 x 10 pixels centred on (101, 100): x 91..111, y 95..105.
      EXPECT_EQ(shown[1].Rect, MapBox(91, 95, 111, 105));
      EXPECT_FALSE(shown[1].Stretch);
      EXPECT_EQ(shown[1].Reserved, 0);
    }
  }
}

// The box is shifted by the mouse movement, but X and Y are replaced outright by the release point
// in map units: x 70 and y 200 - 45 = 155, not the old 5 and 6 moved along.
TEST(MapBoxes, MovingAPictureSetsItsPositionToTheReleasePoint) {
  MapFixture f;
  TBitmapClass bitmaps;
  bitmaps.MapClass = &f.map;
  SDBitmap rec;
  rec.Rect = MapBox(40, 40, 80, 60);
  rec.X = 5;
  rec.Y = 6;
  bitmaps.Items = {rec};
  QImage img = WhiteImage();
  plat::Canvas canvas(&img);
  bitmaps.HitIndex = 0;
  bitmaps.StartMoving(canvas, 60, 50);
  // No drag step came before this, so the shift has to be worked out from the grab and release
  // points: 10 right and 5 up turns the pixel box 40..80, 40..60 into 50..90, 35..55.
  bitmaps.EndMoving(canvas, 70, 45);
  EXPECT_EQ(bitmaps.Items[0].Rect, MapBox(50, 35, 90, 55));
  EXPECT_EQ(bitmaps.Items[0].X, 70);
  EXPECT_EQ(bitmaps.Items[0].Y, 155);
  // Resizing leaves the position alone.
  bitmaps.StartSizing(canvas, 88, 45);
  bitmaps.DragSizing(canvas, 95, 45);
  bitmaps.EndSizing(canvas, 95, 45);
  EXPECT_EQ(bitmaps.Items[0].X, 70);
  // One notice for the move and one for the sizing.
  EXPECT_EQ(f.undoCount, 2);
}

// ---- drawing: paragraphs -------------------------------------------------

TEST(MapBoxes, FontSizesOfParagraphTextsFollowTheZoom) {
  struct Case {
    const char* text;
    int percent;
    const char* scaled;
  };
  const Case cases[] = {
      {"{\\rtf1\\fs20 Text}", 150, "{\\rtf1\\fs30 Text}"},
      {"{\\rtf1\\fs20 Text}", 100, "{\\rtf1\\fs20 Text}"},
      {"{\\rtf1\\fs20 Text}", 99, "{\\rtf1\\fs19 Text}"},
      {"{\\rtf1\\fs20 Text}", 4, "{\\rtf1\\fs0 Text}"},
      {"{\\rtf1\\fs0 Text}", 50, "{\\rtf1\\fs1 Text}"},
      {"{\\fonttbl{\\f0\\fswiss Arial;}}\\fs24 a\\fs16 b", 200, "{\\fonttbl{\\f0\\fswiss Arial;}}\\fs48 a\\fs32 b"},
      {"\\fs", 200, "\\fs"},
      {"plain words", 300, "plain words"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TParagraphClass::ScaleFontSizes(QString::fromLatin1(c.text), c.percent), QString::fromLatin1(c.scaled))
        << c.text << " at " << c.percent;
}

TEST(MapBoxes, ParagraphTextIsDrawnInsideItsBox) {
  MapFixture f;
  for (const bool frame : {false, true}) {
    TParagraphClass paragraphs;
    paragraphs.MapClass = &f.map;
    SParaTextDouble rec;
    rec.Rect = MapBox(20, 20, 180, 100);
    rec.pText = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs24 Location of the "
                               "boreholes along the river bank and further words that wrap}");
    rec.Frame = frame;
    rec.FrameColor = 0x0000FF;
    rec.FrameWidth = 3;
    rec.bkgdColor = clWhite;
    paragraphs.Items = {rec};
    QImage img = WhiteImage();
    {
      plat::Canvas canvas(&img);
      // Zoom 2 doubles the frame width as well as the font sizes. The fill colour must not stay in
      // the brush afterwards.
      paragraphs.DrawAll(canvas, SOutputScale{}, 2.0);
      EXPECT_EQ(canvas.Brush().Color, clWhite);
    }
    const QRect ink = InkBox(img);
    SCOPED_TRACE(frame ? "framed" : "plain");
    ASSERT_FALSE(ink.isEmpty());
    if (frame) {
      // A frame of width 3 at zoom 2 is 6 pixels wide, centred on the edges.
      EXPECT_EQ(img.pixel(100, 20), qRgb(255, 0, 0));
      // Six pixels centred on the edge at 20 cover about rows 17 to 22, so the top of the ink is
      // accepted from 16 to 18.
      EXPECT_LE(ink.top(), 18);
      EXPECT_GE(ink.top(), 16);
      // The text keeps off the frame.
      int textRows = 0;
      // Counts pixels that are neither background nor frame. The window starts 4 pixels inside the
      // box, past the inner half of the frame, so what it finds is text.
      for (int y = 24; y < 96; ++y)
        for (int x = 24; x < 176; ++x) textRows += img.pixel(x, y) != kWhite && img.pixel(x, y) != qRgb(255, 0, 0);
      EXPECT_GT(textRows, 0);
    } else {
      // The rectangle covers pixels 20 to 179 across and 20 to 99 down: the right and bottom edges
      // of the box are exclusive, and no glyph may stick out.
      EXPECT_TRUE(QRect(20, 20, 160, 80).contains(ink)) << ink.x() << "," << ink.y() << " " << ink.width() << "x"
                                                          << ink.height();
    }
  }
}

// The record has no text and no frame, yet the background must be painted, so drawing may not skip
// a paragraph just because it is empty. The fill covers pixels 20 to 59; 60 is already outside.
TEST(MapBoxes, ParagraphBackgroundIsFilledWithoutText) {
  MapFixture f;
  TParagraphClass paragraphs;
  paragraphs.MapClass = &f.map;
  SParaTextDouble rec;
  rec.Rect = MapBox(20, 20, 60, 60);
  rec.bkgdColor = 0x00FF00;
  rec.Frame = false;
  paragraphs.Items = {rec};
  QImage img = WhiteImage();
  {
    plat::Canvas canvas(&img);
    paragraphs.DrawAll(canvas, SOutputScale{}, 1.0);
  }
  EXPECT_EQ(img.pixel(20, 20), qRgb(0, 255, 0));
  EXPECT_EQ(img.pixel(59, 59), qRgb(0, 255, 0));
  EXPECT_EQ(img.pixel(60, 60), kWhite);
}

// ---- north arrows --------------------------------------------------------

TEST(MapBoxes, NorthArrowIsTurnedClockwiseAboutTheCornerOfItsCell) {
  MapFixture f;
  // Returns the picture and, through reference, the corner about which the symbol is turned, so
  // each image is judged against its own corner.
  auto draw = [&](int azimuth, QPoint& reference) {
    TNorthArrowClass arrows;
    arrows.MapClass = &f.map;
    arrows.Zoom = 2.0f;
    SArrow a;
    a.X = 100;
    a.Y = 100; // pixel (100, 100)
    a.Size = 20;
    a.Azimuth = azimuth;
    a.Code = 1;
    arrows.Items = {a};
    QImage img = WhiteImage();
    plat::Canvas canvas(&img);
    arrows.DrawAll(canvas, SOutputScale{});
    // Where the cell's corner lies: measured with the unturned font.
    const QString symbol = TNorthArrowClass::Symbol(a);
    EXPECT_EQ(canvas.Font().Name, QStringLiteral("Vorn Symbols"));
    // Size 20 at zoom 2 gives 40 points.
    EXPECT_EQ(canvas.Font().Size(), 40);
    // DrawAll leaves the symbol font on the canvas, so the text can be measured with it here. The
    // corner lies half of 1.2 text widths left of the anchor and half a text height above it, so
    // this must come before anything changes the font.
    reference = QPoint(100 - int(canvas.TextWidth(symbol) * 1.2 * 0.5), 100 - canvas.TextHeight(symbol) / 2);
    canvas.End();
    return img;
  };
  QPoint ref0, ref90;
  const QRect upright = InkBox(draw(0, ref0));
  const QRect turned = InkBox(draw(90, ref90));
  ASSERT_FALSE(upright.isEmpty());
  ASSERT_FALSE(turned.isEmpty());
  // Unturned the symbol lies right of and below the corner; a quarter turn
  // clockwise swings it to the left of the corner, still below it.
  EXPECT_GE(upright.left(), ref0.x() - 1);
  EXPECT_GE(upright.top(), ref0.y() - 1);
  EXPECT_LE(turned.right(), ref90.x() + 1);
  EXPECT_GE(turned.top(), ref90.y() - 1);
  // Turned, its width runs down and its height across.
  EXPECT_NEAR(turned.width(), upright.height(), 3);
  EXPECT_NEAR(turned.height(), upright.width(), 3);
}

TEST(MapBoxes, NorthArrowSymbolAndPointSize) {
  SArrow a;
  EXPECT_EQ(a.Size, 10);
  a.Code = 0;
  EXPECT_EQ(TNorthArrowClass::Symbol(a), QString(QChar(36)));
  a.Code = 7;
  // The character is the code plus 36, so 7 gives 43. The sum is kept to one byte: 230 + 36 = 266
  // wraps round to 10.
  EXPECT_EQ(TNorthArrowClass::Symbol(a), QString(QChar(43)));
  a.Code = 230;
  EXPECT_EQ(TNorthArrowClass::Symbol(a), QString(QChar(10)));
  TNorthArrowClass arrows;
  arrows.Zoom = 1.25f;
  a.Size = 10;
  // 10 x 1.25 = 12.5 is cut to 12.
  EXPECT_EQ(arrows.PointSize(a), 12);
}

TEST(MapBoxes, NorthArrowHitCircleGrowsWithTheZoom) {
  MapFixture f;
  TNorthArrowClass arrows;
  arrows.MapClass = &f.map;
  SArrow a;
  a.X = 100;
  a.Y = 100;
  a.Size = 10;
  SArrow later = a;
  // Both arrows lie on the same spot, so the expected index 0 shows that the first in the list
  // wins.
  arrows.Items = {a, later};
  // Not drawn yet: zoom 0, no circle.
  EXPECT_EQ(arrows.HitTest(QPoint(100, 100)), kNoHit);
  arrows.Zoom = 2.0f; // radius 20
  struct Case {
    int dx, dy, hit, kind;
    const char* text;
  };
  // The radius is size 10 times zoom 2, or 20, and the circle itself is outside: (12, 15) is about
  // 19.2 away and hits, while (12, 16) is exactly 20 away and misses. Nearer than 8 the hit moves
  // the arrow, and from 8 on it edits it.
  const Case cases[] = {
      {0, 0, 0, 2, "Moving North Arrow"}, {7, 0, 0, 2, "Moving North Arrow"}, {0, 8, 0, 3, "Edit North Arrow"},
      {12, 15, 0, 3, "Edit North Arrow"}, {0, 20, kNoHit, 0, ""},            {12, 16, kNoHit, 0, ""},
  };
  for (const Case& c : cases) {
    const int hit = arrows.HitTest(QPoint(100 + c.dx, 100 + c.dy));
    EXPECT_EQ(hit, c.hit) << c.dx << "," << c.dy;
    if (hit == kNoHit) continue;
    EXPECT_EQ(arrows.HitKind, c.kind);
    EXPECT_EQ(arrows.HitCursor, c.kind == 2 ? MapCursor::Drag : MapCursor::HandPoint);
    EXPECT_EQ(arrows.StatusText, QString::fromLatin1(c.text));
  }
}

TEST(MapBoxes, MovingANorthArrowTakesTheReleasePointLessAThirdOfItsWidth) {
  MapFixture f;
  TOffscreenMapPicture image;
  image.resize(200, 200);
  image.SetPicture(WhiteImage());
  plat::Canvas& canvas = image.PictureCanvas();
  TNorthArrowClass arrows;
  arrows.MapClass = &f.map;
  arrows.Zoom = 2.0f;
  SArrow a;
  a.X = 100;
  a.Y = 100;
  a.Size = 10;
  arrows.Items = {a};
  std::vector<SArrow> atUndo;
  // Keeps the arrows as they are when the notice arrives; the X of 100 checked below proves that
  // the move had not been stored yet.
  f.onUndo = [&] { atUndo = arrows.Items; };
  ASSERT_EQ(arrows.HitTest(QPoint(101, 101)), 0);
  arrows.StartMoving(canvas, 101, 101);
  // Copied before dragging, so every later position can be given as an offset from it: 20 right
  // and 10 down after the first drag, then 30 and 20 after the second.
  const plat::TRect start = arrows.StartRect;
  EXPECT_EQ(start.Top + start.Bottom, 200); // centred on the anchor's row
  arrows.DragMoving(canvas, 121, 111);
  arrows.DragMoving(canvas, 131, 121);
  const QImage& pic = image.Picture();
  // The start outline stays as a reference; the first dragged one is erased.
  EXPECT_GT(NonWhiteInColumn(pic, start.Left, start.Top, start.Bottom - 1), 0);
  // (The start outline's bottom edge crosses that column.)
  EXPECT_EQ(NonWhiteInColumn(pic, start.Left + 20, start.Top + 10, start.Bottom + 9) -
                int(pic.pixel(start.Left + 20, start.Bottom - 1) != kWhite),
            0);
  // The outline at the last mouse position, 30 right and 20 down from the start, has to be on the
  // picture still, since the next drag or the release is what removes it.
  EXPECT_GT(NonWhiteInColumn(pic, start.Left + 30, start.Top + 20, start.Bottom + 19), 0);
  arrows.EndMoving(canvas, 131, 121);
  // The symbol is measured with the font the arrow is drawn in, at size 10 x zoom 2 = 20, only
  // after the last mouse step, so that setting the font cannot influence the move.
  canvas.Font().Name = QStringLiteral("Vorn Symbols");
  canvas.Font().SetSize(20);
  const int t3 = canvas.TextWidth(TNorthArrowClass::Symbol(a)) / 3;
  EXPECT_EQ(f.undoCount, 1);
  ASSERT_EQ(atUndo.size(), 1u);
  EXPECT_EQ(atUndo[0].X, 100);
  // The anchor is set from the release point and not shifted by the drag: the arrow was grabbed 1
  // pixel off its anchor, and that offset is not kept. The outline rectangle below, by contrast,
  // moves by exactly 30 and 20.
  EXPECT_EQ(arrows.Items[0].X, 131 - t3);
  EXPECT_EQ(arrows.Items[0].Y, 200 - 121);
  EXPECT_EQ(arrows.Items[0].Rect, MapBox(start.Left + 30, start.Top + 20, start.Right + 30, start.Bottom + 20));
}

TEST(MapBoxes, NorthArrowToolAddsOneArrowAtTheClickOnOk) {
  for (const bool confirm : {true, false}) {
    MapFixture f;
    DialogGuard guard;
    TNorthArrowClass arrows;
    arrows.MapClass = &f.map;
    // A scale other than 1 gives fractions in map units, so the test can see how they become whole
    // coordinates.
    f.map.UnitsPerPixel = 0.75; // map (0.75 x, 0.75 (200 - y))
    arrows.StatusText = QStringLiteral("Edit North Arrow");
    arrows.HitCursor = MapCursor::HandPoint;
    std::vector<SArrow> shown;
    BoxTableDialogs().NorthArrows = [&](std::vector<SArrow>& items, int index, TPrefer&) {
      shown = items;
      EXPECT_EQ(index, 0);
      return confirm;
    };
    QImage img = WhiteImage();
    plat::Canvas canvas(&img);
    arrows.StartNew(canvas, 55, 99);
    // The drag moves 5 pixels away, which would give an X of 45. The expected 41 shows that it
    // leaves no trace and that the arrow stands at the point passed to FinishNew.
    arrows.DragNew(canvas, 60, 99);
    arrows.FinishNew(canvas, 55, 99);
    ASSERT_EQ(shown.size(), 1u);
    // 55 x 0.75 = 41.25. For the row below, (200 - 99) x 0.75 = 75.75, where rounding would give
    // 76.
    EXPECT_EQ(shown[0].X, 41); // 41.25 truncated
    EXPECT_EQ(shown[0].Y, 75); // 75.75 truncated
    EXPECT_EQ(shown[0].Size, 10);
    EXPECT_EQ(shown[0].Code, 1);
    EXPECT_EQ(f.undoCount, confirm ? 1 : 0);
    EXPECT_EQ(arrows.Items.size(), confirm ? 1u : 0u);
    // The status text and the cursor are reset after OK and after Cancel alike.
    EXPECT_TRUE(arrows.StatusText.isEmpty());
    EXPECT_EQ(arrows.HitCursor, MapCursor::Default);
  }
}
