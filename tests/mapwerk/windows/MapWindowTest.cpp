// The location-map window: host messages, the tools and commands, the
// new-section toolbar with its corridor width and hand-over, and opening a
// saved section from its path.
#include "Database.h"
#include "Dialogs.h"
#include "Help.h"
#include "LocationMapForm.h"
#include "PrintQString.h"
#include "ScopedAnswerers.h"
#include "model/DatabaseSchema.h"
#include "MapHost.h"
#include "MessageNumbers.h"
#include "RegIniFile.h"
#include "TestSupport.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QSpinBox>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

using namespace mapwerk;

namespace {

// Builds a borehole record with just the fields these tests read; the rest of the record keeps its
// defaults, so survey and trace must be filled in by the test that needs them.
SLog Hole(const QString& number, double x, double y, double depth) {
  SLog b;
  b.BoreholeNumber = number;
  b.X = x;
  b.Y = y;
  b.Depth = depth;
  return b;
}

// Looks the label up by its object name below the status bar. The result is used without a null
// check, so i must name a panel that exists; Panel(form, 1) reads the label "Panel1".
QString Panel(TLocationMapForm& form, int i) {
  return form.StatusBar->findChild<QLabel*>(QStringLiteral("Panel%1").arg(i))->text();
}

// A stand-in for the host's main window: a top-level widget named
// "MainForm" that records the messages it gets.
struct FakeHost {
  QWidget widget;
  QStringList received;
  std::vector<tagNEWXSECTION> sections;
  FakeHost() {
    widget.setObjectName(QStringLiteral("MainForm"));
    // The handler keeps this, so a FakeHost must stay where it was made while it is registered.
    // LPARAM carries the address of the sender's object; the handler stores a copy of what it
    // points to, so the lists can be checked after the sender's object is gone.
    plat::RegisterWindow(&widget, [this](plat::UINT msg, plat::WPARAM, plat::LPARAM l) -> plat::LRESULT {
      if (msg == WM_MAINFORM_EDITXSECTION) received << *reinterpret_cast<const QString*>(l);
      if (msg == WM_MAINFORM_NEWXSECTION) sections.push_back(*reinterpret_cast<const tagNEWXSECTION*>(l));
      return 0;
    });
  }
  // Unregistering happens in the destructor body, before widget and the lists are destroyed, so no
  // message can reach a handler whose members have gone.
  ~FakeHost() { plat::UnregisterWindow(&widget); }
};

// Records message boxes and answers them from a list (IDNO when used up).
struct Boxes {
  QStringList shown; // "caption|text"
  QList<int> answers;
  // Declared after shown and answers, so the handler that uses them is installed once they exist
  // and goes before they do. Message boxes take the next answer from the front of the list;
  // dialogs are cancelled, so a test does not wait for a user.
  plat::ScopedAnswerers scope{[this](const plat::MessageRequest& r) {
                                shown << r.caption + QLatin1Char('|') + r.text;
                                return answers.isEmpty() ? int(plat::IDNO) : answers.takeFirst();
                              },
                              [](QDialog&) { return int(plat::mrCancel); }};
};

// A map window whose picture is 839 x 736 pixels at one map unit per pixel.
std::unique_ptr<TLocationMapForm> MapAt1UnitPerPixel() {
  auto form = std::make_unique<TLocationMapForm>();
  form->ClickPanel->resize(839, 736);
  TMapClass& map = form->Document->Map;
  // The limits below span exactly as many units as the panel has pixels, 839 across and 736 down,
  // so a width in map units is also a width in pixels and expected values can be worked out by
  // hand.
  map.UnitsPerPixel = 1.0;
  map.BaseUnitsPerPixel = 1.0;
  map.MinHor = 0.0;
  map.MaxHor = 839.0;
  map.MinVert = 0.0;
  map.MaxVert = 736.0;
  return form;
}

} // namespace

// ---------------------------------------------------------------------------
// Host messages

TEST(MapWindowMessages, FindBoreholeComparesTrimmedNumbersExactly) {
  TLocationMapForm form;
  auto& holes = form.Document->Boreholes();
  // The first number is stored with blanks around it, and B-2 occurs twice with different depths,
  // so the cases below can tell trimming and the choice among duplicates apart.
  holes = {Hole(QStringLiteral(" B-1 "), 10, 20, 11), Hole(QStringLiteral("B-2"), 30, 40, 12),
           Hole(QStringLiteral("B-2"), 50, 60, 13)};
  // Two readings and three trace points, different counts, show at the end of the test that both
  // lists came across and were not mixed up.
  holes[0].DevSurvey.Readings.resize(2);
  holes[0].Trace.resize(3);
  // The cases fix the rule: blanks and tabs around the asked number are ignored, letter case
  // counts, an empty number finds nothing, and of two equal numbers the first in the list wins, so
  // B-2 gives depth 12 and not 13.
  const struct {
    const char* asked;
    double depth; // -1: the sender's record came back unchanged
  } cases[] = {{"B-1", 11}, {"  B-1\t", 11}, {"b-1", -1}, {"B-2", 12}, {"B-3", -1}, {"", -1}};
  for (const auto& c : cases) {
    SLog buffer;
    // A marked record is made afresh for each case. A miss must leave both marks in place, since
    // that is how the sender learns that nothing was found.
    buffer.Depth = -1;
    buffer.BoreholeNumber = QStringLiteral("sent");
    QString number = QString::fromLatin1(c.asked);
    // WPARAM takes the record to fill and LPARAM the number to look for. The answer is read on the
    // next line, so the message has to be handled before SendMessage returns.
    plat::SendMessage(form.Handle(), WM_LOCMAP_FINDBOREHOLE, reinterpret_cast<plat::WPARAM>(&buffer),
                      reinterpret_cast<plat::LPARAM>(&number));
    EXPECT_EQ(buffer.Depth, c.depth) << c.asked;
    if (c.depth < 0) {
      EXPECT_EQ(buffer.BoreholeNumber, QStringLiteral("sent")) << c.asked;
    }
  }
  // The whole record travels, survey and trace included.
  SLog buffer;
  QString number = QStringLiteral("B-1");
  plat::SendMessage(form.Handle(), WM_LOCMAP_FINDBOREHOLE, reinterpret_cast<plat::WPARAM>(&buffer),
                    reinterpret_cast<plat::LPARAM>(&number));
  EXPECT_EQ(buffer.DevSurvey.Readings.size(), 2u);
  EXPECT_EQ(buffer.Trace.size(), 3u);
  EXPECT_EQ(buffer.X, 10.0);
}

TEST(MapWindowMessages, ListsAreLentInPlaceAndCloseStopsResizeRedraws) {
  TLocationMapForm form;
  std::vector<SLog>* boreholes = nullptr;
  std::vector<SCrossSection>* paths = nullptr;
  // LPARAM is the address of the sender's pointer, which the window sets to the document's own
  // list. The addresses are compared below because the sender works on the live list, not on a
  // copy.
  plat::SendMessage(form.Handle(), WM_LOCMAP_GETBOREHOLES, 0, reinterpret_cast<plat::LPARAM>(&boreholes));
  plat::SendMessage(form.Handle(), WM_LOCMAP_GETSECTIONPATHS, 0, reinterpret_cast<plat::LPARAM>(&paths));
  EXPECT_EQ(boreholes, &form.Document->Boreholes());
  EXPECT_EQ(paths, &form.Document->Paths());
  EXPECT_FALSE(form.Closing);
  plat::SendMessage(form.Handle(), WM_LOCMAP_CLOSE, 0, 0);
  EXPECT_TRUE(form.Closing);
}

TEST(MapWindowMessages, HostSetUpNamesTheDatabasesAndDrawsWhenTheSequenceEnds) {
  const QString folder = cwtest::TempDir("mapproject");
  // Both databases are made first, under the names the window will derive from folder and project
  // id, because the drawing at the end of the test runs against this project.
  schema::CreateBlankProjectDatabase(schema::ProjectDatabasePath(folder, "P7"));
  schema::CreateLogDatabase(schema::LogDatabasePath(folder, "P7"));
  TLocationMapForm form;
  TCurrentDb project;
  // Sent as 0 so that the later check for 1 shows that the window keeps its own value for this
  // flag while it takes over the rest of the project record.
  project.DescMode = 0;
  project.ProjectNumber = QStringLiteral("P7");
  project.Directory = folder;
  project.ProjectName = QStringLiteral("Seven");
  project.Location = QStringLiteral("Hill");
  TPrefer prefs;
  prefs.DatabaseDirectory = QStringLiteral("/db");
  tagLOCMAPINIT init;
  const plat::HWND h = form.Handle();
  // The host's sequence is: hide the bar, send the project, send the preferences, then init. The
  // checks on names and zoom come after init, when project and preferences have both arrived.
  plat::SendMessage(h, WM_LOCMAP_NEWSECTIONBAR, LOCMAP_NEWSECTIONBAR_HIDE, LOCMAP_NEWSECTIONBAR_HIDE);
  plat::SendMessage(h, WM_LOCMAP_CURRENTDB, 0, reinterpret_cast<plat::LPARAM>(&project));
  plat::SendMessage(h, WM_LOCMAP_PREFERENCES, 0, reinterpret_cast<plat::LPARAM>(&prefs));
  plat::SendMessage(h, WM_LOCMAP_INIT, 0, reinterpret_cast<plat::LPARAM>(&init));

  // The window's project record keeps its own flag.
  EXPECT_EQ(form.CurrentDb.DescMode, 1);
  EXPECT_EQ(form.Document->CurrentDb.ProjectNumber, QStringLiteral("P7"));
  EXPECT_EQ(form.Document->CurrentDb.Location, QStringLiteral("Hill"));
  EXPECT_EQ(form.Document->Prefer.DatabaseDirectory, QStringLiteral("/db"));
  // Folder, project id and a fixed ending are joined without a separator between id and ending: P7
  // gives P7cordwane.mdb and P7lodrin.mdb. DataDBFile and CordwaneDataDBFile name the same file
  // here, while CordwaneDBFile comes from the preferences' directory.
  EXPECT_EQ(form.Document->DataDBFile, QDir(folder).filePath("P7cordwane.mdb"));
  EXPECT_EQ(form.Document->LodrinDataDBFile, QDir(folder).filePath("P7lodrin.mdb"));
  EXPECT_EQ(form.Document->CordwaneDataDBFile, QDir(folder).filePath("P7cordwane.mdb"));
  EXPECT_EQ(form.Document->CordwaneDBFile, QStringLiteral("/db/cordwane.mdb"));
  EXPECT_TRUE(form.HelpFile.endsWith(QStringLiteral("cordwane.chm")));
  EXPECT_TRUE(form.MainProgramHost);
  EXPECT_EQ(form.Document->Map.ZoomFactor, 1.0);
  // Drawn only once the host's sequence has returned.
  EXPECT_FALSE(form.MapLoaded);
  // Init leaves the drawing to the event loop, so it takes this call to run it. Until then
  // MapLoaded stays false, and code that needs a drawn map must not rely on init having returned.
  QCoreApplication::processEvents();
  EXPECT_TRUE(form.MapLoaded);
  EXPECT_EQ(form.EditMode, MapEditMode::Idle);
  EXPECT_EQ(form.ObjectKind, MapObjectKind::None);
}

// The id becomes part of a file name, so one with a path separator, or one that means the parent
// folder, could lead out of the project's directory. For such an id the three project database
// names stay empty.
TEST(MapWindowMessages, AProjectIdThatIsNoPlainFileNameNamesNoDatabase) {
  TLocationMapForm form;
  for (const char* id : {"../x", "a/b", ".."}) {
    TCurrentDb project;
    project.ProjectNumber = QString::fromLatin1(id);
    // A directory is given, so the id alone can be the reason why the names stay empty.
    project.Directory = cwtest::TempDir("unsafe");
    tagLOCMAPINIT init;
    plat::SendMessage(form.Handle(), WM_LOCMAP_CURRENTDB, 0, reinterpret_cast<plat::LPARAM>(&project));
    plat::SendMessage(form.Handle(), WM_LOCMAP_INIT, 0, reinterpret_cast<plat::LPARAM>(&init));
    EXPECT_TRUE(form.Document->DataDBFile.isEmpty()) << id;
    EXPECT_TRUE(form.Document->LodrinDataDBFile.isEmpty()) << id;
    EXPECT_TRUE(form.Document->CordwaneDataDBFile.isEmpty()) << id;
  }
  // Lets the drawing left over from the init messages run while the form still exists, with no
  // project database named.
  QCoreApplication::processEvents();
}

TEST(MapDocumentMessages, InitFromAHostAndThePressFlag) {
  TDataMod doc;
  TCurrentDb project;
  project.ProjectNumber = QStringLiteral("Q1");
  project.Directory = QStringLiteral("/p");
  project.ReferenceGrid = QStringLiteral("UTM");
  TPrefer prefs;
  prefs.DatabaseDirectory = QStringLiteral("/db");
  // The record holds pointers to project and prefs. Both live to the end of the test, so they are
  // valid while the message is handled.
  tagMAPDOCINIT init;
  init.Project = &project;
  init.Settings = &prefs;
  init.OutputScale.ScaleX = 2.0;
  // Set to something other than 1 so that the check below shows init resetting the zoom.
  doc.Map.ZoomFactor = 3.0;
  plat::SendMessage(doc.Handle(), WM_MAPDOC_INIT, 0, reinterpret_cast<plat::LPARAM>(&init));
  EXPECT_EQ(doc.CurrentDb.ReferenceGrid, QStringLiteral("UTM"));
  EXPECT_EQ(doc.OutputScale.ScaleX, 2.0);
  EXPECT_EQ(doc.Map.ZoomFactor, 1.0);
  // The names are put together as text, so /p and /db need not exist. CordwaneDataDBFile stays
  // empty on this route, unlike after the map window's own init.
  EXPECT_EQ(doc.DataDBFile, QStringLiteral("/p/Q1cordwane.mdb"));
  EXPECT_EQ(doc.LodrinDataDBFile, QStringLiteral("/p/Q1lodrin.mdb"));
  EXPECT_EQ(doc.CordwaneDBFile, QStringLiteral("/db/cordwane.mdb"));
  EXPECT_TRUE(doc.CordwaneDataDBFile.isEmpty());

  // The flag is in LPARAM and any value but zero turns it on; 5 is used so that a comparison with
  // 1 would fail the test.
  plat::SendMessage(doc.Handle(), WM_MAPDOC_PRESSACTIVE, 0, 5);
  EXPECT_TRUE(doc.Map.PressActive);
  plat::SendMessage(doc.Handle(), WM_MAPDOC_PRESSACTIVE, 0, 0);
  EXPECT_FALSE(doc.Map.PressActive);
}

TEST(MapDocumentMessages, DrawingIntoAHostPanelKeepsAFivePercentBorderAndPutsTheSwitchesBack) {
  TDataMod doc;
  TMapImage panel;
  // Five percent is taken from each side by its own length: 200 wide gives 10 left and right, 100
  // high gives 5 above and below, so the drawing area runs from (10, 5) to (190, 95).
  panel.resize(200, 100);
  doc.Map.ZoomFactor = 1.5;
  tagMAPPANELINFO info;
  info.Panel = &panel;
  info.Zoom = 4.0;
  plat::SendMessage(doc.Handle(), WM_MAPDOC_DRAWINGPANEL, 0, reinterpret_cast<plat::LPARAM>(&info));
  EXPECT_EQ(doc.PictureRect, plat::Rect(10, 5, 190, 95));
  EXPECT_EQ(doc.Map.DrawRect, plat::Rect(10, 5, 190, 95));
  EXPECT_NE(doc.Map.ZoomFactor, 4.0); // the record's zoom only for the drawing
  // Drawing for a host panel uses these switches for a while. They must be off afterwards, or the
  // next ordinary drawing of the map would come out in the panel's manner.
  EXPECT_FALSE(doc.BoreholeObjects.UseSelection);
  EXPECT_FALSE(doc.CrossSectionObjects.UseFenceStyles);
  EXPECT_FALSE(doc.MapGrid.FrameMode);
}

// ---------------------------------------------------------------------------
// Layout, tools and commands

TEST(MapWindowLayout, ToolbarAndMenusInOrderWithTheirHints) {
  TLocationMapForm form;
  // The order matters as well as the names: the pop-up menu below lists its 21 items in the same
  // order as these 21 buttons.
  const QStringList buttons = {"IDFontBtn",        "SymbolFontBtn",         "PageSetupBtn",      "DataBtn",
                               "PrintLocationMapBtn", "NewXSecBtn",         "LocZoomIn",         "LocZoomOut",
                               "LocZoomFull",      "LocationmapUndoButton", "AddBoreholeButton", "Line",
                               "LocRect",          "LocEllipse",            "PolygonBtn",        "PolylineBtn",
                               "ParagraphTextBtn", "LocNorthArrow",         "LocBitmap",         "LocGrid",
                               "SaveProjectBtn"};
  QStringList shown;
  // Actions without an object name, such as separators, are left out, so they can be moved without
  // changing this list.
  for (QAction* a : form.LocToolbar->actions())
    if (!a->objectName().isEmpty()) shown << a->objectName();
  EXPECT_EQ(shown, buttons);
  EXPECT_EQ(form.LocZoomOut->toolTip(), QStringLiteral("Zoom Out by factor of 200%"));
  EXPECT_EQ(form.ParagraphTextBtn->toolTip(), QStringLiteral("Add a paragraph text box to the location map"));
  EXPECT_EQ(form.Label1->text(), QStringLiteral("LOC"));
  QStringList items;
  for (QAction* a : form.MapMenu->actions()) items << a->text();
  EXPECT_EQ(items, (QStringList{"Edit Borehole ID Font", "Edit Symbol Font", "Edit Page Setup", "Edit Borehole Locations",
                                "Print Location Map", "New Cross Section", "Zoom In", "Zoom Out", "Zoom Full", "Undo",
                                "Add Borehole", "Lines", "Rectangles", "Ellipses", "Polygons", "Polylines",
                                "Paragraphs", "North Arrows", "Bitmap", "Location Map Options", "Save Project"}));
  QStringList hidden;
  for (QAction* a : form.NewXSectionMenu->actions()) hidden << a->text();
  EXPECT_EQ(hidden, (QStringList{"Add Cross Section Path", "Erase Path", "Ok", "Cancel", "Help"}));
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Location Map"));
  EXPECT_EQ(form.NewSectionBar->windowTitle(), QStringLiteral("New Section"));
  EXPECT_EQ(form.Label2->text(), QStringLiteral("NEW"));
  EXPECT_EQ(form.CorUpDown->minimum(), 0);
  // One step of the up-down is 0.0025 of the map's diagonal, so 400 steps make a corridor as wide
  // as the whole diagonal and 20 steps make the default five percent.
  EXPECT_EQ(form.CorUpDown->maximum(), 400);
  // With no path begun there is nothing to erase; choosing the path tool enables the button.
  EXPECT_FALSE(form.EraserBtn->isEnabled());
  EXPECT_EQ(form.OKBtn->toolTip(), QStringLiteral("Create a new Cross Section."));
}

// The map's pop-up items keep their hints, and the one under the mouse
// shows its hint in the window's status bar while the menu is open.
TEST(MapWindowLayout, PopupItemsShowTheirHintsInTheStatusBar) {
  TLocationMapForm form;
  form.show();
  QCoreApplication::processEvents();
  // The map is sorted by key, not in menu order, so it is read by object name. An empty text means
  // the item has no hint.
  const QMap<QString, QString> hints = {
      {"EditBoreholeIDFont", ""},
      {"EditSymbolFont", ""},
      {"EditPageSetup", "Edit the page margins"},
      {"EditBoreholeLocations", ""},
      {"PrintLocationMap", ""},
      {"NewCrossSectionItem", ""},
      {"ZoomInItem", ""},
      {"ZoomOutItem", ""},
      {"ZoomFull", ""},
      {"UndoItem", ""},
      {"AddBoreholeItem", "Add a borehole to the project using Lodrin"},
      {"LineItem", "Edit lines"},
      {"RectangleItem", "Edit rectangles"},
      {"EllipseItem", "Edit Ellipses."},
      {"PolygonItem", "Edit Polygons."},
      {"PolyLineItem", "Edit Polylines."},
      {"ParagraphItem", "Edit Paragraphs."},
      {"NorthArrowItem", ""},
      {"BitmapItem", "Edit Bitmaps"},
      {"EditLocationMapGrid", ""},
      {"SaveProjectItem", "Save the project to the database"},
  };
  QStringList kept, wanted;
  for (QAction* a : form.MapMenu->actions()) {
    kept << a->objectName() + ": " + a->statusTip();
    wanted << a->objectName() + ": " + hints.value(a->objectName());
  }
  EXPECT_EQ(kept, wanted);
  // A name missing from the table yields an empty hint, and an item with no hint would then pass
  // the comparison above. Comparing the counts catches an item added without an entry here.
  EXPECT_EQ(form.MapMenu->actions().size(), hints.size());

  form.MapMenu->popup(form.mapToGlobal(QPoint(60, 60)));
  QCoreApplication::processEvents();
  for (QAction* a : form.MapMenu->actions()) {
    SCOPED_TRACE(a->objectName().toStdString());
    form.MapMenu->setActiveAction(a);
    QCoreApplication::processEvents();
    // An item without a hint must also clear the one before it: going from EditPageSetup to
    // EditBoreholeLocations has to leave the status bar empty.
    EXPECT_EQ(form.StatusBar->currentMessage(), hints.value(a->objectName()));
  }
  form.MapMenu->hide();
  QCoreApplication::processEvents();
  EXPECT_TRUE(form.StatusBar->currentMessage().isEmpty());
}

TEST(MapWindowTools, EachToolArmsItsModeKindCursorAndPrompt) {
  TLocationMapForm form;
  // Each row pairs a handler with the state it must leave. Zoom In differs from the other rows: it
  // is told by its kind, 10, while the mode stays 0 and the cursor is another one.
  const struct {
    void (TLocationMapForm::*handler)();
    std::int8_t mode, kind;
    int cursor;
    const char* prompt;
  } tools[] = {
      {&TLocationMapForm::LineClick, 2, 0, -3, "Position the mouse at the first point of the Line and press the button."},
      {&TLocationMapForm::LocRectClick, 2, 1, -3,
       "Position the mouse at the Top Left corner of the rectangle and press the button."},
      {&TLocationMapForm::LocEllipseClick, 2, 2, -3,
       "Position the mouse at the Top Left corner of the ellpise and press the button."},
      {&TLocationMapForm::ParagraphTextBtnClick, 2, 3, -3,
       "Position the mouse at the upper left corner of the paragraph rectangle and press the button."},
      {&TLocationMapForm::PolylineBtnClick, 2, 4, -3,
       "Position the mouse at the first point of the polyline and press the button."},
      {&TLocationMapForm::PolygonBtnClick, 2, 5, -3,
       "Position the mouse at the first point of the polygon and press the button."},
      {&TLocationMapForm::LocBitmapClick, 2, 6, -3,
       "Position the mouse at the upper left corner of the bitmap rectangle and press the button."},
      {&TLocationMapForm::LocNorthArrowClick, 2, 9, -3,
       "Position the mouse at the upper left corner of the North Arrow and press the button."},
      {&TLocationMapForm::AddBoreholeButtonClick, 2, 8, -3,
       "Position the mouse at the location where you would like to add the Borhole and double click."},
      {&TLocationMapForm::LocZoomInClick, 0, 10, -12,
       "Position the mouse at the upper left corner of the area you want to Zoom In and click the left mouse button."},
  };
  // Set on the window and looked for in the document, so it shows that arming a tool also hands
  // over the window's output scale.
  form.OutputScale.PenScale = 3.0;
  for (const auto& t : tools) {
    (form.*t.handler)();
    EXPECT_EQ(form.EditMode, t.mode) << t.prompt;
    EXPECT_EQ(form.ObjectKind, t.kind) << t.prompt;
    // Window and document each hold a mode and a kind. A handler has to set both pairs, since the
    // document's are what the drawing surface's work goes by.
    EXPECT_EQ(form.Document->EditMode, t.mode) << t.prompt;
    EXPECT_EQ(form.Document->ObjectKind, t.kind) << t.prompt;
    EXPECT_EQ(form.Document->OutputScale.PenScale, 3.0);
    EXPECT_EQ(form.ClickPanel->CursorId(), t.cursor) << t.prompt;
    EXPECT_EQ(Panel(form, 1), QString::fromLatin1(t.prompt));
  }
  // The buttons and menu items run the same handlers.
  form.LocRect->trigger();
  EXPECT_EQ(form.Document->ObjectKind, MapObjectKind::Rectangles);
  form.AddBoreholeItem->trigger();
  EXPECT_EQ(form.Document->ObjectKind, MapObjectKind::Boreholes);
  // "Edit Borehole Locations" does nothing.
  form.EditBoreholeLocations->trigger();
  EXPECT_EQ(form.Document->ObjectKind, MapObjectKind::Boreholes);
  // The add-borehole tool tells the document which host runs the map.
  form.MainProgramHost = false;
  form.AddBoreholeButtonClick();
  EXPECT_FALSE(form.Document->MainProgramHost);
}

TEST(MapWindowTools, CollectionItemsReturnToIdleWithTheirStatusText) {
  TLocationMapForm form;
  // Holds pointers to members, so one loop can trigger each menu action of the form and read the
  // status text it leaves.
  const struct {
    QAction* TLocationMapForm::*item;
    const char* status;
  } items[] = {{&TLocationMapForm::LineItem, "Edit Lines."},         {&TLocationMapForm::RectangleItem, "Edit Rectangles."},
               {&TLocationMapForm::EllipseItem, "Edit Ellipses."},   {&TLocationMapForm::PolygonItem, "Edit Polygons."},
               {&TLocationMapForm::PolyLineItem, "Edit Polylines."}, {&TLocationMapForm::ParagraphItem, "Edit Paragraphs."},
               {&TLocationMapForm::NorthArrowItem, "Edit North Arrows."}, {&TLocationMapForm::BitmapItem, "Edit Bitmaps."}};
  // Cancels dialogs that the items may open, so that triggering them returns without a user.
  Boxes boxes;
  for (const auto& i : items) {
    // A tool is armed first, so that the return to idle is a real change and not just the state
    // the form started in.
    form.LineClick();
    (form.*i.item)->trigger();
    EXPECT_EQ(Panel(form, 1), QString::fromLatin1(i.status));
    EXPECT_EQ(form.EditMode, MapEditMode::Idle);
    EXPECT_EQ(form.Document->EditMode, MapEditMode::Idle);
    EXPECT_EQ(form.Document->ObjectKind, MapObjectKind::None);
  }
}

TEST(MapWindowTools, ZoomOutDoublesAboutTheCentreAndFullViewRestores) {
  auto form = MapAt1UnitPerPixel();
  TMapClass& map = form->Document->Map;
  // The full extent of the map, kept apart from the visible limits MinHor to MaxVert. Zooming
  // changes the visible limits; the full view sets them back from these values.
  map.MinHorValue = 0.0f;
  map.MaxHorValue = 839.0f;
  map.MinVertValue = 0.0f;
  map.MaxVertValue = 736.0f;
  map.ZoomFactor = 1.0;
  form->PolygonBtnClick();
  // Each click doubles the units per pixel and keeps the centre: 1 becomes 2, then 4. The width
  // grows to 4 * 839 = 3356 about 419.5, so it runs from -1258.5 to 2097.5, and the zoom factor
  // falls from 1 to 0.25.
  form->LocZoomOutClick();
  form->LocZoomOutClick();
  EXPECT_EQ(map.UnitsPerPixel, 4.0);
  EXPECT_DOUBLE_EQ(map.MaxHor - map.MinHor, 4 * 839.0);
  EXPECT_DOUBLE_EQ(map.MaxVert - map.MinVert, 4 * 736.0);
  EXPECT_DOUBLE_EQ((map.MaxHor + map.MinHor) / 2, 419.5);
  EXPECT_DOUBLE_EQ((map.MaxVert + map.MinVert) / 2, 368.0);
  EXPECT_EQ(map.ZoomFactor, 0.25);
  // Mode back to idle, the kind the window last set.
  EXPECT_EQ(form->Document->EditMode, MapEditMode::Idle);
  EXPECT_EQ(form->Document->ObjectKind, MapObjectKind::Polygons);

  // Arms a tool before the full view to show the difference from zooming out: prompt and cursor
  // are cleared, yet mode and kind stay as the tool set them.
  form->LineClick();
  form->LocZoomFullClick();
  EXPECT_EQ(map.MinHor, 0.0);
  EXPECT_EQ(map.MaxHor, 839.0);
  EXPECT_EQ(map.ZoomFactor, 1.0);
  EXPECT_EQ(Panel(*form, 1), QString());
  EXPECT_EQ(form->ClickPanel->CursorId(), MapCursor::Default);
  // The armed tool stays armed.
  EXPECT_EQ(form->Document->EditMode, MapEditMode::Adding);
  EXPECT_EQ(form->Document->ObjectKind, MapObjectKind::Lines);
}

TEST(MapWindowTools, HelpOfTheNewSectionToolbar) {
  TLocationMapForm form;
  int asked = 0;
  // The handler writes to the local variable asked, so the old handler has to be put back before
  // this test ends.
  const plat::HelpHandler old = plat::SetHelpHandler([&](int context) { asked = context; });
  // Code 300 shows and enables the bar first, because Qt ignores click() on a disabled button.
  form.SetNewSectionBar(300);
  form.HelpBtn->click();
  plat::SetHelpHandler(old);
  EXPECT_EQ(asked, 408);
}

// ---------------------------------------------------------------------------
// The new-section toolbar

TEST(MapNewSectionBar, CodesShowHideOrOnlyFollowTheButtons) {
  TLocationMapForm form;
  // The cases run on one form, so each starts from the state the one before left. 300 and 100 show
  // the bar, 200 hides it, and 150 and 0 leave it as it is: shown after 300, hidden after 200.
  const struct {
    int code;
    bool shownAfter;
  } cases[] = {{300, true}, {150, true}, {200, false}, {0, false}, {100, true}, {200, false}};
  for (const auto& c : cases) {
    plat::SendMessage(form.Handle(), WM_LOCMAP_NEWSECTIONBAR, 0, c.code);
    // Asks isHidden() because the form itself is not shown, and in Qt isVisible() is false for a
    // child whose parent is not visible.
    EXPECT_EQ(!form.NewSectionBar->isHidden(), c.shownAfter) << c.code;
    EXPECT_EQ(form.NewSectionBar->isEnabled(), c.shownAfter) << c.code;
  }
  // A hidden button hides its menu item with the next code, whatever it is.
  form.DataBtn->setVisible(false);
  form.LocGrid->setVisible(false);
  // This code neither shows nor hides the bar, so the changes below come from matching the menu
  // items to their buttons, which is done for each code that arrives.
  form.SetNewSectionBar(12345);
  EXPECT_FALSE(form.EditBoreholeLocations->isVisible());
  EXPECT_FALSE(form.EditLocationMapGrid->isVisible());
  EXPECT_TRUE(form.ZoomInItem->isVisible());
  EXPECT_TRUE(form.AddCrossSectionPathItem->isVisible());
  form.DataBtn->setVisible(true);
  form.SetNewSectionBar(200);
  EXPECT_TRUE(form.EditBoreholeLocations->isVisible());
  // The map's own button and menu item open the bar.
  form.NewXSecBtn->trigger();
  EXPECT_FALSE(form.NewSectionBar->isHidden());
  form.SetNewSectionBar(200);
  form.NewCrossSectionItem->trigger();
  EXPECT_FALSE(form.NewSectionBar->isHidden());
}

TEST(MapNewSectionBar, DefaultCorridorIsFivePercentOfTheDiagonal) {
  auto form = MapAt1UnitPerPixel();
  form->LoadAndDraw();
  // The diagonal is sqrt(839² + 736²), about 1116.07, and five percent of it is 55.80 after
  // rounding to two decimals. At one unit per pixel the band is that width cut to whole pixels,
  // 55, and the up-down stands at 0.05 / 0.0025 = 20.
  EXPECT_EQ(form->CorWidthBox->text(), QStringLiteral("55.80"));
  EXPECT_DOUBLE_EQ(form->CorridorWidth, 55.80);
  EXPECT_EQ(form->CorUpDown->value(), 20);
  EXPECT_EQ(form->Document->Map.BandPixels, 55.0);
  EXPECT_TRUE(form->MapLoaded);
}

TEST(MapNewSectionBar, LoadShowsTheMapAsDrawnWithItsCorridorSet) {
  auto form = MapAt1UnitPerPixel();
  form->Document->Boreholes() = {Hole(QStringLiteral("B-1"), 100, 200, 10), Hole(QStringLiteral("B-2"), 600, 500, 20)};
  form->LoadAndDraw();
  // QImage copies share their pixels until one of them is changed, so this one keeps the first
  // picture when the panel is drawn again. If the corridor were set after the drawing instead of
  // before it, the second picture could differ.
  const QImage loaded = form->ClickPanel->Picture();
  ASSERT_FALSE(loaded.isNull());
  EXPECT_EQ(form->Document->Map.BandPixels, 55.0);
  // Drawn again from the state the load left: the same picture.
  form->Document->DrawMap(*form->ClickPanel, form->OutputScale);
  EXPECT_EQ(form->ClickPanel->Picture(), loaded);
}

TEST(MapNewSectionBar, TypedAndSteppedCorridorWidths) {
  auto form = MapAt1UnitPerPixel();
  form->LoadAndDraw();
  const double diagonal = std::sqrt(839.0 * 839.0 + 736.0 * 736.0);
  // Typed: the width is taken, the up-down follows, the band shows it.
  form->CorWidthBox->setText(QStringLiteral("12.5"));
  EXPECT_DOUBLE_EQ(form->CorridorWidth, 12.5);
  // The step is cut, not rounded: 12.5 / 1116.07 * 400 is 4.48 and gives 4. The band is cut the
  // same way, from 12.5 to 12 pixels.
  EXPECT_EQ(form->CorUpDown->value(), int(12.5 / diagonal * 400));
  EXPECT_EQ(form->Document->Map.BandPixels, 12.0);
  // A comma is taken as the decimal sign, so this is 12.75 and not a text to be refused.
  form->CorWidthBox->setText(QStringLiteral("12,75"));
  EXPECT_DOUBLE_EQ(form->CorridorWidth, 12.75);
  // Not a number: the up-down goes to 10, the width stays.
  form->CorWidthBox->setText(QStringLiteral("wide"));
  EXPECT_EQ(form->CorUpDown->value(), 10);
  EXPECT_DOUBLE_EQ(form->CorridorWidth, 12.75);
  EXPECT_EQ(form->Document->Map.BandPixels, 12.0);
  // Zero is a valid width, not a failed reading: it empties the band and moves the up-down to 0,
  // where text that is no number moves it to 10.
  form->CorWidthBox->setText(QStringLiteral("0"));
  EXPECT_EQ(form->Document->Map.BandPixels, 0.0);
  EXPECT_EQ(form->CorUpDown->value(), 0);

  // Stepped from 20 to 21: the width is shown with two decimals and that
  // value is taken; the control stays where it was stepped to.
  form->CorWidthBox->setText(QStringLiteral("55.80"));
  // Typing 55.80 gives 55.80 / 1116.07 * 400, just under 20, which is cut to 19. The start value
  // is therefore set by hand before stepping.
  form->CorUpDown->setValue(20);
  form->CorUpDown->stepBy(1);
  EXPECT_EQ(form->CorUpDown->value(), 21);
  // Step 21 gives 21 * 0.0025 * 1116.07 = 58.59. Writing that text must not move the up-down in
  // turn: 58.59 converted back is just under 21 and would be cut to 20, so stepping up would get
  // stuck.
  EXPECT_EQ(form->CorWidthBox->text(), QString::number(21 * 0.0025 * diagonal, 'f', 2));
  EXPECT_DOUBLE_EQ(form->CorridorWidth, form->CorWidthBox->text().toDouble());
  EXPECT_EQ(form->Document->Map.BandPixels, double(int(form->CorridorWidth)));
  form->CorUpDown->stepBy(1);
  EXPECT_EQ(form->CorUpDown->value(), 22);
}

TEST(MapNewSectionBar, OkFailuresKeepThePath) {
  auto form = MapAt1UnitPerPixel();
  FakeHost host;
  Boxes boxes;
  TDataMod& doc = *form->Document;
  auto& path = doc.CrossSectionObjects.NewPath;

  // No project id, and no borehole in the project database to take one from.
  doc.CurrentDb.ProjectNumber = QStringLiteral("0");
  path = {{10, 10}, {500, 10}};
  form->OKBtnClick();
  EXPECT_EQ(boxes.shown, QStringList{"ERROR|ProjectID is empty, try closing and reopening the project."});

  const QString folder = cwtest::TempDir("okproject");
  const QString file = QDir(folder).filePath(QStringLiteral("P0cordwane.mdb"));
  {
    plat::Database db;
    db.Open(file, plat::Database::OpenMode::CreateIfMissing);
    // The table exists but has no rows, so looking for an id in it succeeds and finds nothing,
    // which must give the same message as before.
    db.Execute(QStringLiteral("CREATE TABLE Borehole (ProjectID TEXT(50), BoreholeNumber TEXT(50))"));
  }
  // The document's connection is closed before its file name is changed, so the next use opens the
  // new file.
  doc.DataDB.Close();
  doc.DataDB.SetFileName(file);
  boxes.shown.clear();
  form->OKBtnClick();
  EXPECT_EQ(boxes.shown, QStringList{"ERROR|ProjectID is empty, try closing and reopening the project."});
  {
    plat::Database db;
    db.Open(file);
    db.Execute(QStringLiteral("INSERT INTO Borehole (ProjectID, BoreholeNumber) VALUES ('P9', 'B-1')"));
  }

  // One point: no path. The id was taken from the project's boreholes.
  path = {{10, 10}};
  boxes.shown.clear();
  // The order of the checks shows here: the id comes first and is kept once found, then the number
  // of points, then the boreholes near the path. A failure at a later check leaves the id P9 in
  // place.
  form->OKBtnClick();
  EXPECT_EQ(boxes.shown, QStringList{"Warning|You have no path line drawn."});
  EXPECT_EQ(doc.CurrentDb.ProjectNumber, QStringLiteral("P9"));

  // Two points and no borehole near them.
  doc.Boreholes() = {Hole(QStringLiteral("FAR"), 5000, 5000, 10)};
  path = {{10, 10}, {500, 10}};
  boxes.shown.clear();
  form->OKBtnClick();
  EXPECT_EQ(boxes.shown, QStringList{"Warning|The path line drawn has no selected wells."});
  // After a refusal the drawn points are still there, so the user can change the path or the
  // corridor and press Ok again. Nothing has been sent to the host.
  EXPECT_EQ(path.size(), 2u);
  EXPECT_EQ(form->SelectedCount, 0);
  EXPECT_TRUE(host.sections.empty());
  doc.DataDB.Close();
}

TEST(MapNewSectionBar, CancelAndTheCloseBoxAbandonThePath) {
  TLocationMapForm form;
  // Both ways out are tried on the same form, so the second round also shows that the bar can be
  // opened and a path begun again after Cancel.
  for (bool closeBox : {false, true}) {
    form.NewXSecBtnClick();
    form.CrossSectionLineBtnClick();
    EXPECT_EQ(form.Document->EditMode, MapEditMode::Adding);
    EXPECT_EQ(form.Document->ObjectKind, MapObjectKind::SectionPaths);
    EXPECT_EQ(form.ClickPanel->CursorId(), MapCursor::Cross);
    EXPECT_TRUE(form.EraserBtn->isEnabled());
    form.Document->CrossSectionObjects.NewPath = {{1, 2}, {3, 4}};
    // Closing the bar by its window box has to do the same clearing as Cancel; if it just hid the
    // bar, the points and the armed path tool would stay behind in the document.
    if (closeBox)
      form.NewSectionBar->close();
    else
      form.CANCELBtn->click();
    EXPECT_TRUE(form.Document->CrossSectionObjects.NewPath.empty());
    EXPECT_TRUE(form.NewSectionBar->isHidden());
    EXPECT_EQ(form.Document->EditMode, MapEditMode::Idle);
    EXPECT_EQ(form.Document->ObjectKind, MapObjectKind::None);
  }
}

TEST(MapNewSectionBar, EraserAsksFirst) {
  TLocationMapForm form;
  Boxes boxes;
  form.NewXSecBtnClick();
  form.CrossSectionLineBtn->click();
  // A reference to the document's own list, so the sizes below show what the eraser did to the
  // real path.
  auto& path = form.Document->CrossSectionObjects.NewPath;
  path = {{1, 2}, {3, 4}};
  boxes.answers = {plat::IDNO};
  form.EraserBtn->click();
  EXPECT_EQ(path.size(), 2u);
  EXPECT_TRUE(form.EraserBtn->isEnabled());
  boxes.answers = {plat::IDYES};
  // The menu item asks the same question as the button. With Yes the path is emptied, the eraser
  // is disabled again because nothing is left to erase, and the path tool's cursor goes.
  form.ErasePathItem->trigger();
  EXPECT_TRUE(path.empty());
  EXPECT_FALSE(form.EraserBtn->isEnabled());
  EXPECT_EQ(form.ClickPanel->CursorId(), MapCursor::Default);
  EXPECT_EQ(boxes.shown, (QStringList{"Warning|Would you like to erase the path line?",
                                      "Warning|Would you like to erase the path line?"}));
}

// ---------------------------------------------------------------------------
// Opening a saved section from its path

TEST(MapOpenSection, UnderTheMainProgramTheHostIsAsked) {
  TDataMod doc;
  FakeHost host;
  Boxes boxes;
  SCrossSection a;
  a.NameID = QStringLiteral("A-A");
  doc.Paths() = {a};
  // kNoHit is the index for a click that met no path; it must return before any question is asked
  // or the list is read.
  doc.OpenCrossSection(kNoHit);
  EXPECT_TRUE(boxes.shown.isEmpty());
  boxes.answers = {plat::IDNO};
  doc.OpenCrossSection(0);
  EXPECT_TRUE(host.received.isEmpty());
  boxes.answers = {plat::IDYES};
  doc.OpenCrossSection(0);
  // The host gets the section's NameID, and just once: the earlier No sent nothing. The box's
  // caption also differs from the one shown under the log program.
  EXPECT_EQ(host.received, QStringList{"A-A"});
  EXPECT_EQ(boxes.shown.last(), QStringLiteral("Edit Cross Section|Edit Fence Diagram A-A in Cordwane"));
}

TEST(MapOpenSection, UnderTheLogProgramTheMainProgramStartsWithTwoArguments) {
  TDataMod doc;
  FakeHost host;
  Boxes boxes;
  doc.MainProgramHost = false;
  // Id and name hold a blank and quotation marks on purpose. Program and arguments travel as
  // separate strings, so each must reach the starter whole, without quoting or splitting.
  doc.CurrentDb.ProjectNumber = QStringLiteral("P \"1\"");
  SCrossSection a;
  a.NameID = QStringLiteral("A A'");
  doc.Paths() = {a};
  QList<QStringList> started;
  // Stands in for the real start of a program and records the call. Returning true reports
  // success, so no error box may follow.
  const MapProgramStarter old = SetMapProgramStarter([&](const QString& program, const QStringList& args) {
    started << (QStringList{program} + args);
    return true;
  });

  // The stored path names no file.
  plat::TRegIniFile settings(QStringLiteral("Software\\Vorn\\Lodrin4"));
  // The program's path is read from these settings when a section is opened, so writing another
  // value between two calls is enough to change the outcome.
  settings.WriteString(QStringLiteral("Directories"), QStringLiteral("Cordwane"), QStringLiteral("/no/such/CordwaneV2"));
  boxes.answers = {plat::IDYES};
  doc.OpenCrossSection(0);
  EXPECT_EQ(boxes.shown, (QStringList{"Edit Fence Diagram|Edit Fence Diagram A A' in Cordwane",
                                      "Error|Cannot find Cordwane program."}));
  EXPECT_TRUE(started.isEmpty());

  const QString program = QDir(cwtest::TempDir("cordwane")).filePath(QStringLiteral("CordwaneV2"));
  // An empty file will do: the path has to name a file that exists, and the replaced starter does
  // not run it.
  ASSERT_TRUE(QFile(program).open(QIODevice::WriteOnly));
  settings.WriteString(QStringLiteral("Directories"), QStringLiteral("Cordwane"), program);
  boxes.shown.clear();
  boxes.answers = {plat::IDYES};
  doc.OpenCrossSection(0);
  ASSERT_EQ(started.size(), 1);
  EXPECT_EQ(started[0], (QStringList{program, "P \"1\"", "A A'"}));
  // One box, the question itself; a start that succeeds adds no message.
  EXPECT_EQ(boxes.shown.size(), 1);

  // A start that fails is reported.
  SetMapProgramStarter([](const QString&, const QStringList&) { return false; });
  boxes.shown.clear();
  boxes.answers = {plat::IDYES};
  doc.OpenCrossSection(0);
  EXPECT_EQ(boxes.shown.last(), QStringLiteral("Error|Cannot open Cordwane program."));
  // Puts back the starter saved before the first replacement, so later tests do not get the one
  // that fails.
  SetMapProgramStarter(old);
  // The fake host was registered throughout, yet under the log program the section is opened by
  // starting a program and no message goes to the host.
  EXPECT_TRUE(host.received.isEmpty());
}
