// The map document's mouse editing: hovering, presses and releases by mode,
// the zoom rectangle and double clicks.
#include "MapDocFixture.h"

#include "Dialogs.h"
#include "MapWindowServices.h"
#include "MessageNumbers.h"
#include "ScopedAnswerers.h"

#include <QCoreApplication>
#include <QObject>
#include <gtest/gtest.h>

using namespace mapwerk;
using mapedit_test::MapDoc;

namespace {

// The host's main window: a window registered for messages under the name
// "MainForm", found by the map as the map's windows find the program's.
struct HostMainForm {
  QObject window;
  // Member initialisers run before the constructor body, so this copy still holds the services as
  // they were before MainForm is replaced.
  TMapWindowServices saved = MapWindowServices();
  HostMainForm() {
    window.setObjectName(QStringLiteral("MainForm"));
    // The lambda refers to this object, so it must not outlive it; the destructor puts the saved
    // services back. Tests register their own message handler for the window.
    MapWindowServices().MainForm = [this] { return plat::WindowHandle(&window); };
  }
  ~HostMainForm() { MapWindowServices() = saved; }
};

// The position is in map units, so tests that think in pixels pass the row through MapY.
SLog Borehole(const QString& number, double x, double y) {
  SLog b;
  b.BoreholeNumber = number;
  b.X = x;
  b.Y = y;
  return b;
}

SCrossSection Path(const QString& name, std::vector<Point_2D> points) {
  SCrossSection p;
  p.NameID = name;
  p.Path = std::move(points);
  return p;
}

// Map units of the fixture for a pixel: y is flipped about 200.
double MapY(int pixelY) { return 200.0 - pixelY; }

} // namespace

// The position is the lower left corner of the map plus the pixel distance times the units per
// pixel, with rows counted up from 200. In the third case, x is 512345 + 1 * 2 and y is 4000000 +
// 200 * 2. Values in the millions must still come out exact to two decimals.
TEST(MapMouse, StatusPanelZeroShowsThePositionInMapUnitsWithTwoDecimals) {
  struct Case {
    double minHor, minVert, unitsPerPixel;
    int x, y;
    const char* text;
  } cases[] = {
      {0.0, 0.0, 1.0, 50, 50, "Position: (50.00,150.00)"},
      {1000.25, -20.0, 0.5, 10, 200, "Position: (1005.25,-20.00)"},
      {512345.0, 4000000.0, 2.0, 1, 0, "Position: (512347.00,4000400.00)"},
  };
  for (const Case& c : cases) {
    MapDoc m;
    m.doc.Map.MinHor = c.minHor;
    m.doc.Map.MinVert = c.minVert;
    m.doc.Map.UnitsPerPixel = c.unitsPerPixel;
    m.doc.MapMouseMove(m.panel, c.x, c.y);
    EXPECT_EQ(m.Status(0), QString::fromLatin1(c.text));
  }
}

// Reporting the position must not depend on the mode: the first move comes with the zoom tool
// armed but not pressed, the second during its drag.
TEST(MapMouse, StatusPanelZeroIsWrittenWhileAToolIsArmedOrADragRuns) {
  MapDoc m;
  m.doc.EditMode = MapEditMode::ZoomRect;
  m.doc.ObjectKind = MapObjectKind::Zoom;
  m.doc.MapMouseMove(m.panel, 20, 30);
  EXPECT_EQ(m.Status(0), QStringLiteral("Position: (20.00,170.00)"));
  m.doc.MapMouseDown(m.panel, TMouseButton::Left, 20, 30);
  m.doc.MapMouseMove(m.panel, 40, 60);
  EXPECT_EQ(m.Status(0), QStringLiteral("Position: (40.00,140.00)"));
}

TEST(MapMouse, HoverAndPressOverNothingStayIdleWithTheCrossCursor) {
  MapDoc m;
  // Map y 150 is pixel row 50, so the borehole is far from the pointer at (20,20) and the hit test
  // has something to miss.
  m.doc.Boreholes().push_back(Borehole("B1", 150.0, 150.0));
  m.doc.MapMouseMove(m.panel, 20, 20);
  EXPECT_EQ(m.doc.EditMode, MapEditMode::Idle);
  EXPECT_EQ(m.doc.ObjectKind, MapObjectKind::None);
  EXPECT_EQ(m.panel.CursorId(), MapCursor::Cross);
  EXPECT_EQ(m.Status(1), QString());

  m.doc.MapMouseDown(m.panel, TMouseButton::Left, 20, 20);
  // The press flag goes up even when nothing was hit, and the release takes it down again.
  EXPECT_TRUE(m.doc.Map.PressActive);
  m.doc.MapMouseUp(m.panel, TMouseButton::Left, 20, 20);
  EXPECT_FALSE(m.doc.Map.PressActive);
  EXPECT_EQ(m.doc.EditMode, MapEditMode::Idle);
  EXPECT_EQ(m.doc.ObjectKind, MapObjectKind::None);
  EXPECT_EQ(m.doc.LastPoint, QPoint(20, 20));
}

TEST(MapMouse, HoveringABoreholeOrPathArmsEditingAndStaysArmedOverEmptySpace) {
  MapDoc m;
  m.doc.Boreholes().push_back(Borehole("B1", 100.0, MapY(100)));
  m.doc.Paths().push_back(Path("North", {{20.0, MapY(50)}, {180.0, MapY(50)}}));

  m.doc.MapMouseMove(m.panel, 100, 100);
  EXPECT_EQ(m.doc.EditMode, MapEditMode::Editing);
  EXPECT_EQ(m.doc.ObjectKind, MapObjectKind::Boreholes);
  EXPECT_EQ(m.panel.CursorId(), MapCursor::HandPoint);
  EXPECT_EQ(m.Status(1), QStringLiteral("Open Borehole in Lodrin -- Double Click"));

  // Leaving the object clears the cursor and the hint but not the mode and kind, so Editing alone
  // does not mean that the pointer is over something.
  m.doc.MapMouseMove(m.panel, 10, 150);
  EXPECT_EQ(m.doc.EditMode, MapEditMode::Editing);
  EXPECT_EQ(m.doc.ObjectKind, MapObjectKind::Boreholes);
  EXPECT_EQ(m.panel.CursorId(), MapCursor::Cross);
  EXPECT_EQ(m.Status(1), QString());

  // Two rows below the path is near enough for a hit. The kind changes, so hovering still searches
  // while editing is armed.
  m.doc.MapMouseMove(m.panel, 60, 52);
  EXPECT_EQ(m.doc.EditMode, MapEditMode::Editing);
  EXPECT_EQ(m.doc.ObjectKind, MapObjectKind::SectionPaths);
  EXPECT_EQ(m.Status(1), QStringLiteral("Edit CrossSection - Double Click"));
}

TEST(MapMouse, BoreholesAreAskedBeforePathsAndAHitStopsTheSearch) {
  MapDoc m;
  m.doc.Boreholes().push_back(Borehole("B1", 100.0, MapY(100)));
  m.doc.Paths().push_back(Path("Through", {{20.0, MapY(100)}, {180.0, MapY(100)}}));
  m.doc.MapMouseMove(m.panel, 100, 100);
  EXPECT_EQ(m.doc.ObjectKind, MapObjectKind::Boreholes);
  // Both objects lie under the pointer, so the kind and the two indices together show which
  // collection was asked.
  EXPECT_EQ(m.doc.BoreholeObjects.HitIndex, 0);
  EXPECT_EQ(m.doc.CrossSectionObjects.HitIndex, kNoHit) << "the path collection was asked after a borehole hit";
}

TEST(MapMouse, EveryBoreholeOfALargeMapCanBePickedThoughItsIndexMatchesAnOldNoHitValue) {
  // 10 001 boreholes, all far from the pointer but the one at index 9 999.
  MapDoc m;
  // One more borehole follows the wanted one, so the hit must also survive the end of the list.
  constexpr int kCount = 10001, kWanted = 9999;
  m.doc.Boreholes().reserve(kCount);
  // The others share pixel (10,190), well away from the pointer at (100,100), and leave a single
  // possible hit.
  for (int i = 0; i < kCount; ++i)
    m.doc.Boreholes().push_back(i == kWanted ? Borehole("Wanted", 100.0, MapY(100))
                                             : Borehole(QStringLiteral("B%1").arg(i), 10.0, MapY(190)));
  m.doc.MapMouseMove(m.panel, 100, 100);
  EXPECT_EQ(m.doc.ObjectKind, MapObjectKind::Boreholes);
  EXPECT_EQ(m.doc.EditMode, MapEditMode::Editing);
  EXPECT_EQ(m.doc.BoreholeObjects.HitIndex, kWanted);
  EXPECT_EQ(m.panel.CursorId(), MapCursor::HandPoint);
  EXPECT_EQ(m.Status(1), QStringLiteral("Open Borehole in Lodrin -- Double Click"));
}

// A borehole lies right under the point, so a search would change the kind, the mode and the hit
// index. Skipping it keeps the object being added from losing its kind to whatever it passes over.
TEST(MapMouse, HitTestDoesNothingWhileAdding) {
  MapDoc m;
  m.doc.Boreholes().push_back(Borehole("B1", 100.0, MapY(100)));
  m.doc.EditMode = MapEditMode::Adding;
  m.doc.ObjectKind = MapObjectKind::Lines;
  m.panel.SetCursorId(MapCursor::Cross);
  m.doc.HitTest(m.panel, QPoint(100, 100));
  EXPECT_EQ(m.doc.ObjectKind, MapObjectKind::Lines);
  EXPECT_EQ(m.doc.EditMode, MapEditMode::Adding);
  EXPECT_EQ(m.doc.BoreholeObjects.HitIndex, kNoHit);
}

TEST(MapMouse, RightPressWhileAddingAPathTurnsAddMorePointsOffBeforeThePressVerb) {
  MapDoc m;
  m.doc.EditMode = MapEditMode::Adding;
  m.doc.ObjectKind = MapObjectKind::SectionPaths;
  TCrossSectionClass& paths = m.doc.CrossSectionObjects;

  // A press and release with the left button add one point between them, not one each.
  m.doc.MapMouseDown(m.panel, TMouseButton::Left, 20, 20);
  m.doc.MapMouseUp(m.panel, TMouseButton::Left, 20, 20);
  ASSERT_EQ(paths.NewPath.size(), 1u);
  EXPECT_TRUE(m.doc.Map.PressActive) << "the press flag stays up between the clicks of a path";
  EXPECT_EQ(m.doc.EditMode, MapEditMode::Adding);
  EXPECT_EQ(m.doc.ObjectKind, MapObjectKind::SectionPaths);

  // The right press clears the flag in all three point by point collections, not just in the one
  // being drawn. It has to do so before the press is passed on, or the press would count as
  // another point.
  m.doc.MapMouseDown(m.panel, TMouseButton::Right, 80, 80);
  EXPECT_FALSE(m.doc.PolylineObjects.AddMorePoints);
  EXPECT_FALSE(m.doc.PolygonObjects.AddMorePoints);
  EXPECT_FALSE(paths.AddMorePoints);
  m.doc.MapMouseUp(m.panel, TMouseButton::Right, 80, 80);
  EXPECT_EQ(paths.NewPath.size(), 1u) << "a right press adds no point";

  // A left press turns adding on again, so the right press pauses the path and keeps its points.
  m.doc.MapMouseDown(m.panel, TMouseButton::Left, 120, 40);
  EXPECT_TRUE(paths.AddMorePoints);
  m.doc.MapMouseUp(m.panel, TMouseButton::Left, 120, 40);
  ASSERT_EQ(paths.NewPath.size(), 2u);
  // Points are stored in map units: pixel (120,40) becomes (120,160).
  EXPECT_DOUBLE_EQ(paths.NewPath[1].x, 120.0);
  EXPECT_DOUBLE_EQ(paths.NewPath[1].y, MapY(40));
}

TEST(MapMouse, ZoomToolWithRightDragOrClickWithoutDragZoomsNothingAndDisarms) {
  // The rows are a right drag over a real area, a click without movement, and a left drag 60
  // pixels wide but without height. None of them gives the left button a rectangle with an area.
  struct Case {
    TMouseButton button;
    QPoint release;
  } cases[] = {{TMouseButton::Right, {150, 120}}, {TMouseButton::Left, {30, 40}}, {TMouseButton::Left, {90, 40}}};
  for (const Case& c : cases) {
    MapDoc m;
    m.doc.EditMode = MapEditMode::ZoomRect;
    m.doc.ObjectKind = MapObjectKind::Zoom;
    m.doc.MapMouseDown(m.panel, c.button, 30, 40);
    m.doc.MapMouseMove(m.panel, c.release.x(), c.release.y());
    m.doc.MapMouseUp(m.panel, c.button, c.release.x(), c.release.y());
    // The extent and scale of the fixture are unchanged, yet the tool is put away just as after a
    // real zoom.
    EXPECT_DOUBLE_EQ(m.doc.Map.MinHor, 0.0);
    EXPECT_DOUBLE_EQ(m.doc.Map.MaxHor, 200.0);
    EXPECT_DOUBLE_EQ(m.doc.Map.UnitsPerPixel, 1.0);
    EXPECT_EQ(m.doc.EditMode, MapEditMode::Idle);
    EXPECT_EQ(m.doc.ObjectKind, MapObjectKind::None);
    EXPECT_FALSE(m.doc.ZoomActive);
    EXPECT_EQ(m.panel.CursorId(), MapCursor::Default);
    EXPECT_EQ(mapedit_test::InkCount(m.panel.Picture(), 0, 0, 200, 200), 0) << "an outline was left behind";
  }
}

TEST(MapMouse, ZoomRectangleOutlineIsErasedByDrawingItAgain) {
  MapDoc m;
  m.doc.EditMode = MapEditMode::ZoomRect;
  m.doc.ObjectKind = MapObjectKind::Zoom;
  m.doc.MapMouseDown(m.panel, TMouseButton::Left, 20, 20);
  m.doc.MapMouseMove(m.panel, 100, 100);
  EXPECT_EQ(m.panel.CursorId(), MapCursor::Drag);
  // Column 20 is shared by both outlines, so it is checked before the second move. The low limit
  // leaves room for gaps in the line.
  EXPECT_GT(mapedit_test::InkCount(m.panel.Picture(), 20, 20, 21, 100), 20) << "left edge of the outline";
  m.doc.MapMouseMove(m.panel, 60, 150);
  // One copy of the picture serves both checks below, so they look at the same state.
  const QImage picture = m.panel.Picture();
  // The first outline reached column 100 and the second ends at column 60, so ink from column 61
  // on could only come from the first.
  EXPECT_EQ(mapedit_test::InkCount(picture, 61, 0, 200, 200), 0) << "the first outline was not erased";
  EXPECT_GT(mapedit_test::InkCount(picture, 20, 149, 60, 150), 10) << "bottom edge of the second outline";
  // The moving corner is remembered because erasing needs exactly the same rectangle drawn once
  // more.
  EXPECT_EQ(m.doc.ZoomCorner, QPoint(60, 150));
}

TEST(MapMouse, ZoomRectangleSetsTheExtentAndTheZoomFactor) {
  MapDoc m;
  m.doc.EditMode = MapEditMode::ZoomRect;
  m.doc.ObjectKind = MapObjectKind::Zoom;
  // Releasing at the upper left of the anchor: the corners are ordered.
  m.doc.MapMouseDown(m.panel, TMouseButton::Left, 150, 100);
  m.doc.MapMouseMove(m.panel, 50, 50);
  m.doc.MapMouseUp(m.panel, TMouseButton::Left, 50, 50);
  // Map x 50..150 and y 100..150: the wider side rules, the height grows about its centre.
  EXPECT_DOUBLE_EQ(m.doc.Map.UnitsPerPixel, 0.5);
  EXPECT_DOUBLE_EQ(m.doc.Map.MinHor, 50.0);
  EXPECT_DOUBLE_EQ(m.doc.Map.MaxHor, 150.0);
  // The 100 units of width over 200 pixels give 0.5 units per pixel. At that scale the 200 rows
  // need 100 units, so the 50 high selection grows about its centre 125 to 75..175.
  EXPECT_DOUBLE_EQ(m.doc.Map.MinVert, 75.0);
  EXPECT_DOUBLE_EQ(m.doc.Map.MaxVert, 175.0);
  // The view was 200 units wide and is now 100, which doubles the factor.
  EXPECT_DOUBLE_EQ(m.doc.Map.ZoomFactor, 2.0);
  EXPECT_EQ(m.doc.EditMode, MapEditMode::Idle);
  EXPECT_EQ(m.doc.ObjectKind, MapObjectKind::None);
  EXPECT_FALSE(m.doc.Map.PressActive);
  // The same pixel now shows other map coordinates.
  m.doc.MapMouseMove(m.panel, 0, 200);
  // Column 0 and row 200 are the lower left corner, so the position equals the new MinHor and
  // MinVert.
  EXPECT_EQ(m.Status(0), QStringLiteral("Position: (50.00,75.00)"));
}

TEST(MapMouse, DoubleClickWhileAddingAPolygonOrPolylineFinishesIt) {
  for (std::int8_t kind : {MapObjectKind::Polygons, MapObjectKind::Polylines}) {
    MapDoc m;
    m.doc.EditMode = MapEditMode::Adding;
    m.doc.ObjectKind = kind;
    m.doc.MapMouseDown(m.panel, TMouseButton::Left, 30, 30);
    m.doc.MapMouseUp(m.panel, TMouseButton::Left, 30, 30);
    // As with a section path, the press flag stays up between clicks, until the double click
    // lowers it.
    EXPECT_TRUE(m.doc.Map.PressActive);
    m.doc.MapMouseMove(m.panel, 70, 90);
    // The double click is given no position of its own; LastPoint still holds the point of the
    // move before it.
    m.doc.MapDblClick(m.panel);
    EXPECT_FALSE(m.doc.Map.PressActive);
    EXPECT_FALSE(m.doc.CollectionOfKind(kind)->AddMorePoints);
    EXPECT_EQ(m.doc.ObjectKind, MapObjectKind::None);
    EXPECT_EQ(m.doc.EditMode, MapEditMode::Adding) << "the mode stays, the kind is none";
    EXPECT_EQ(m.doc.LastPoint, QPoint(70, 90));
    EXPECT_EQ(m.panel.CursorId(), MapCursor::Default);
  }
}

TEST(MapMouse, DoubleClickOnAPathOpensTheSectionThatTheHitTestFound) {
  MapDoc m;
  m.doc.Paths().push_back(Path("First", {{20.0, MapY(50)}, {180.0, MapY(50)}}));
  m.doc.Paths().push_back(Path("Second", {{20.0, MapY(120)}, {180.0, MapY(120)}}));
  HostMainForm mainForm;
  QStringList opened;
  // The message carries a pointer to the section's name, so the handler copies the text before it
  // returns.
  plat::RegisterWindow(&mainForm.window, [&](plat::UINT msg, plat::WPARAM, plat::LPARAM l) -> plat::LRESULT {
    if (msg == WM_MAINFORM_EDITXSECTION) opened << *reinterpret_cast<const QString*>(l);
    return 0;
  });
  QStringList asked;
  // Every question is answered with yes and its text kept, so no message box waits for a user.
  plat::ScopedAnswerers answers([&](const plat::MessageRequest& r) {
    asked << r.text;
    return int(plat::IDYES);
  });
  // One row below the second path. This hover selects it, and the double click, which has no
  // position, relies on that selection.
  m.doc.MapMouseMove(m.panel, 100, 121);
  ASSERT_EQ(m.doc.ObjectKind, MapObjectKind::SectionPaths);
  ASSERT_EQ(m.doc.EditMode, MapEditMode::Editing);
  m.doc.MapDblClick(m.panel);
  EXPECT_EQ(m.doc.CrossSectionObjects.HitIndex, 1);
  // The collection takes the host setting from the document; under the other host the borehole
  // test below finds it false.
  EXPECT_TRUE(m.doc.CrossSectionObjects.MainProgramHost);
  EXPECT_EQ(m.doc.ObjectKind, MapObjectKind::None);
  // The section's opening (confirmed here) asks for the path the hit test found.
  for (const QString& text : asked) EXPECT_FALSE(text.contains(QStringLiteral("First"))) << text.toStdString();
  for (const QString& name : opened) EXPECT_EQ(name, QStringLiteral("Second"));
}

TEST(MapMouse, DoubleClickOnABoreholeReachesTheLogProgramUnderEitherHost) {
  // Under the main program: the log program is started with the project and the number.
  {
    MapDoc m;
    m.doc.Boreholes().push_back(Borehole("BH-7", 100.0, MapY(100)));
    m.doc.CurrentDb.ProjectNumber = QStringLiteral("P1");
    // The running test program serves as a path that is sure to exist. Nothing is launched, since
    // StartProgram is replaced below.
    m.doc.Prefer.LodrinProgram = QCoreApplication::applicationFilePath();
    QStringList started;
    // The true reports a successful start. The arguments must be the project number first and then
    // the borehole number.
    m.doc.BoreholeObjects.StartProgram = [&](const QString&, const QStringList& args) {
      started = args;
      return true;
    };
    plat::ScopedAnswerers answers([](const plat::MessageRequest&) { return int(plat::IDYES); });
    m.doc.MapMouseMove(m.panel, 100, 100);
    m.doc.MapDblClick(m.panel);
    EXPECT_TRUE(m.doc.BoreholeObjects.MainProgramHost);
    EXPECT_EQ(started, QStringList({"P1", "BH-7"}));
    EXPECT_EQ(m.doc.ObjectKind, MapObjectKind::None);
  }
  // Under the log program: the host's main window gets the edit request.
  {
    MapDoc m;
    m.doc.Boreholes().push_back(Borehole("BH-8", 100.0, MapY(100)));
    // Set before any mouse event, so that the double click already runs under the other host.
    m.doc.MainProgramHost = false;
    HostMainForm host;
    QString requested;
    // Here the pointer leads to a tagSTRING, not to a QString as in the section message, and its
    // text is copied inside the handler.
    plat::RegisterWindow(&host.window, [&](plat::UINT msg, plat::WPARAM, plat::LPARAM l) -> plat::LRESULT {
      if (msg == WM_LOGHOST_EDITBOREHOLE) requested = reinterpret_cast<const tagSTRING*>(l)->Text;
      return 0;
    });
    plat::ScopedAnswerers answers([](const plat::MessageRequest&) { return int(plat::IDYES); });
    m.doc.MapMouseMove(m.panel, 100, 100);
    m.doc.MapDblClick(m.panel);
    EXPECT_FALSE(m.doc.BoreholeObjects.MainProgramHost);
    EXPECT_EQ(requested, QStringLiteral("BH-8"));
  }
}

// The old text makes the clearing visible. It is written again before the second call because the
// first has already emptied the panel.
TEST(MapMouse, DispatchersThatDoNotServeAKindOnlyEmptyTheStatusPanel) {
  MapDoc m;
  m.doc.SetStatusText(1, QStringLiteral("old"));
  // Sizing has no meaning for a borehole, so the call must do no more than clear the hint.
  m.doc.ObjectKind = MapObjectKind::Boreholes;
  m.doc.StartSizing(m.panel, 10, 10);
  EXPECT_EQ(m.Status(1), QString());
  m.doc.SetStatusText(1, QStringLiteral("old"));
  m.doc.ObjectKind = MapObjectKind::None;
  m.doc.StartNew(m.panel, 10, 10);
  EXPECT_EQ(m.Status(1), QString());
  EXPECT_EQ(m.doc.ObjectKind, MapObjectKind::None);
}
