// The map settings of a project in its row of the master list: round trip,
// fallbacks, the path without a row, older master lists and failed saves.
#include "DataMod.h"

#include "Database.h"
#include "Dialogs.h"
#include "Query.h"
#include "ScopedAnswerers.h"
#include "TestSupport.h"
#include "model/DatabaseSchema.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>

using namespace mapwerk;

namespace {

TVornPen Pen(TColor c, std::uint8_t s, int w) {
  TVornPen p;
  p.Color = c;
  p.Style = s;
  p.Width = w;
  return p;
}

TVornFont Font(TColor c, const char* name, int size, int style) {
  TVornFont f;
  f.Color = c;
  f.Name = name;
  f.Size = size;
  f.StyleCode = style;
  f.Height = -99; // never stored
  return f;
}

struct Settings {
  QString folder, dbFolder, master;
  // Declared before answer, whose handler fills it, so it exists before the first box arrives and
  // outlives the handler.
  std::vector<plat::MessageRequest> boxes;
  // Message boxes are answered with OK and kept, so a read or save does not wait for a user and a
  // test can count what was reported. The handler captures this, so a Settings object must stay
  // where it was built.
  plat::ScopedAnswerers answer{[this](const plat::MessageRequest& r) {
    boxes.push_back(r);
    return plat::IDOK;
  }};

  // A master list; `oldList` makes its Projects table without the settings columns.
  explicit Settings(bool oldList = false) {
    const QString root = cwtest::TempDir("mapsettings");
    dbFolder = QDir(root).filePath("Db");
    folder = QDir(root).filePath("Prj");
    QDir().mkpath(dbFolder);
    QDir().mkpath(folder);
    // Must be the file name that TDataMod looks for in DatabaseDirectory; otherwise the tests
    // would run into the missing-list message.
    master = QDir(dbFolder).filePath("derazavadev.izo");
    if (oldList) {
      schema::CreateDatabaseFile(master, [](plat::Database& db) {
        schema::CreateTables(db, {{"Projects", "ProjectNumber:TEXT(100) ProjectName:TEXT(200) Directory:TEXT(255) "
                                               "DescMode:LONG ReferenceGrid:TEXT(255) Location:TEXT(255)"}});
      });
    } else {
      schema::CreateMasterList(master);
    }
  }

  void Register(const QString& id = "P1") const {
    plat::Database db(master);
    schema::RegisterProject(db, id, "Name", folder);
    // These three columns belong to the project list and are not map settings. They are filled so
    // that a save which replaces the row would be caught if it lost them.
    db.Execute("UPDATE Projects SET DescMode = 1, ReferenceGrid = 'RG', Location = 'Here' WHERE ProjectNumber = :Id",
               {{"Id", id}});
  }

  TPrefer Prefs() const {
    // The fallbacks for pens and fonts that the row does not give. Their colours and font names
    // differ from those in FillAll, so a test can tell which source a value came from.
    TPrefer p;
    p.DatabaseDirectory = dbFolder;
    p.ShowLocationMap = true;
    p.ShowGrid = false;
    p.GridLine = Pen(0x00AA00, 2, 1);
    p.AxisLine = Pen(0x0000AA, 0, 2);
    p.AxisFont = Font(0x111111, "Tahoma", 9, 1);
    p.FenceLine = Pen(0xFF, 1, 3);
    p.SelectedFenceLine = Pen(0xFF00, 3, 4);
    p.FenceFont = Font(0x222222, "Verdana", 11, 2);
    // With no spacing in the preferences, the 50 and 100 that the tests expect must come from the
    // settings code itself.
    p.HorzGridSpacing = 0.0;
    p.VertGridSpacing = 0.0;
    return p;
  }

  void Point(TDataMod& d) const {
    // Needed before reading or writing: it tells d where the master list is and which project's
    // row to use.
    d.SetPreferences(Prefs());
    d.CurrentDb.ProjectNumber = "P1";
    d.CurrentDb.Directory = folder;
    d.CurrentDb.ProjectName = "Name";
    // 400 wide and 300 high, but not at the origin, so the panel's left and top show up in the
    // plot rectangle.
    d.PanelRect = {10, 20, 410, 320};
  }

  QVariant Stored(const QString& column, const QString& id = "P1") const {
    // Opens its own connection, so the result is what the file holds and not what a TDataMod has
    // in memory.
    plat::Database db(master);
    plat::Query q(&db, "SELECT * FROM Projects WHERE ProjectNumber = :Id");
    q.SetParam("Id", id);
    q.Open();
    return q.Value(column);
  }
  int Rows(const QString& id = "P1") const {
    // A count tells a save that replaced the row from one that added a second.
    plat::Database db(master);
    plat::Query q(&db, "SELECT Count(*) FROM Projects WHERE ProjectNumber = :Id");
    q.SetParam("Id", id);
    q.Open();
    return q.AsInteger(0);
  }
  int Columns() const {
    plat::Database db(master);
    return int(db.ColumnNames("Projects").size());
  }
};

// Gives every one of the 62 settings a value that differs from its fallback.
void FillAll(TDataMod& d) {
  TMapClass& m = d.Map;
  m.MarginLeft = 3;
  m.MarginRight = 7;
  m.MarginTop = 9;
  m.MarginBottom = 11;
  m.InputUnits = 0;
  m.DisplayUnits = 1;
  m.ScaleType = 1;
  m.SHOWmap = 1;
  // Halves and quarters are exact in binary, so values such as 2500.5 and 880.25 pass between
  // float and the stored number without rounding.
  m.MapScale = 2500.5f;
  m.MinHorValue = 10.0f;
  m.MaxHorValue = 990.0f;
  // Below zero, so the round trip also shows that a negative limit is not taken for a missing one.
  m.MinVertValue = -20.0f;
  m.MaxVertValue = 880.25f;
  m.Grid = 1;
  m.HorSpacing = 25.0f;
  m.VertSpacing = 75.5f;
  m.GridPen = Pen(0x123456, 2, 3);
  m.VertAxis = 1;
  m.VertAxisMajTic = 250.0f;
  m.VertAxisMinTic = 50.0f;
  m.HorAxis = 1;
  m.HorAxisMajTic = 400.0f;
  m.HorAxisMinTic = 80.0f;
  m.AxisPen = Pen(0xFFFFFF, 4, 2);
  m.AxisFont = Font(0x00FF00, "Courier", 12, 3);
  // The fence and label settings live outside the map object, but are stored in the same project
  // row.
  d.CrossSectionObjects.FencePen = Pen(0x0A0B0C, 1, 5);
  d.CrossSectionObjects.SelFencePen = Pen(0x0C0B0A, 3, 6);
  d.CrossSectionObjects.FenceFont = Font(0x010203, "Georgia", 14, 5);
  d.CrossSectionObjects.SelFenceFont = Font(0x030201, "Impact", 15, 6);
  d.BoreholeObjects.LabelFont = Font(0x0F0F0F, "Labels", 9, 7);
  d.BoreholeObjects.SelLabelFont = Font(0x0E0E0E, "SelLabels", 10, 8);
  d.BoreholeObjects.SymbolFont = Font(0x0D0D0D, "Symbols", 11, 9);
  d.BoreholeObjects.SelSymbolFont = Font(0x0C0C0C, "SelSymbols", 12, 10);
}

void ExpectFont(const TVornFont& f, const TVornFont& want) {
  // Height is left out of the comparison: Font sets it to -99 and it is not stored, so a font read
  // back cannot match it.
  EXPECT_EQ(f.Color, want.Color);
  EXPECT_EQ(f.Name, want.Name);
  EXPECT_EQ(f.Size, want.Size);
  EXPECT_EQ(f.StyleCode, want.StyleCode);
}

} // namespace

TEST(MapSettings, RoundTripKeepsEverySettingAndTheProjectListsColumns) {
  Settings s;
  s.Register();
  // A second project as a witness: its settings must still be null after P1 has been saved.
  s.Register("P2");
  TDataMod a;
  s.Point(a);
  FillAll(a);
  a.WriteMapSettings();
  EXPECT_TRUE(s.boxes.empty());
  EXPECT_EQ(s.Rows(), 1);
  EXPECT_EQ(s.Stored("DescMode").toInt(), 1);
  EXPECT_EQ(s.Stored("ReferenceGrid").toString(), "RG"); // the host's empty text does not blank it
  EXPECT_EQ(s.Stored("Location").toString(), "Here");
  EXPECT_EQ(s.Stored("Directory").toString(), s.folder);
  // The map holds 1 but the row holds -1 for a set flag, so reading has to turn it back into 1.
  EXPECT_DOUBLE_EQ(s.Stored("SHOWmap").toDouble(), -1.0);
  // For this column zero is a real value: it is stored as 0 and must come back as 0, not as the
  // fallback 1.
  EXPECT_DOUBLE_EQ(s.Stored("InputUnits").toDouble(), 0.0);
  EXPECT_EQ(s.Rows("P2"), 1);
  EXPECT_TRUE(s.Stored("MarginLeft", "P2").isNull());

  // A fresh object that FillAll has not touched, so the values checked below must have come out of
  // the row.
  TDataMod b;
  s.Point(b);
  b.ReadMapSettings();
  EXPECT_TRUE(s.boxes.empty());
  const TMapClass& m = b.Map;
  EXPECT_EQ(m.MarginLeft, 3);
  EXPECT_EQ(m.MarginRight, 7);
  EXPECT_EQ(m.MarginTop, 9);
  EXPECT_EQ(m.MarginBottom, 11);
  EXPECT_EQ(m.InputUnits, 0);
  EXPECT_EQ(m.DisplayUnits, 1);
  EXPECT_EQ(m.ScaleType, 1);
  EXPECT_EQ(m.SHOWmap, 1);
  EXPECT_FLOAT_EQ(m.MapScale, 2500.5f);
  EXPECT_FLOAT_EQ(m.MinHorValue, 10.0f);
  EXPECT_FLOAT_EQ(m.MaxHorValue, 990.0f);
  EXPECT_FLOAT_EQ(m.MinVertValue, -20.0f);
  EXPECT_FLOAT_EQ(m.MaxVertValue, 880.25f);
  EXPECT_EQ(m.Grid, 1);
  EXPECT_FLOAT_EQ(m.HorSpacing, 25.0f);
  EXPECT_FLOAT_EQ(m.VertSpacing, 75.5f);
  EXPECT_EQ(m.GridPen, Pen(0x123456, 2, 3));
  EXPECT_EQ(m.VertAxis, 1);
  EXPECT_FLOAT_EQ(m.VertAxisMajTic, 250.0f);
  EXPECT_FLOAT_EQ(m.VertAxisMinTic, 50.0f);
  EXPECT_EQ(m.HorAxis, 1);
  EXPECT_FLOAT_EQ(m.HorAxisMajTic, 400.0f);
  EXPECT_FLOAT_EQ(m.HorAxisMinTic, 80.0f);
  EXPECT_EQ(m.AxisPen, Pen(0xFFFFFF, 4, 2));
  ExpectFont(m.AxisFont, Font(0x00FF00, "Courier", 12, 3));
  EXPECT_EQ(b.CrossSectionObjects.FencePen, Pen(0x0A0B0C, 1, 5));
  EXPECT_EQ(b.CrossSectionObjects.SelFencePen, Pen(0x0C0B0A, 3, 6));
  ExpectFont(b.CrossSectionObjects.FenceFont, Font(0x010203, "Georgia", 14, 5));
  ExpectFont(b.CrossSectionObjects.SelFenceFont, Font(0x030201, "Impact", 15, 6));
  ExpectFont(b.BoreholeObjects.LabelFont, Font(0x0F0F0F, "Labels", 9, 7));
  ExpectFont(b.BoreholeObjects.SelLabelFont, Font(0x0E0E0E, "SelLabels", 10, 8));
  ExpectFont(b.BoreholeObjects.SymbolFont, Font(0x0D0D0D, "Symbols", 11, 9));
  ExpectFont(b.BoreholeObjects.SelSymbolFont, Font(0x0C0C0C, "SelSymbols", 12, 10));
  // The plot rectangle comes from the margins and the drawing panel (400 x 300).
  EXPECT_EQ(m.DrawRect, (plat::TRect{22, 47, 372, 267}));
  // Reading must let go of the master list again, so that no open connection stays behind.
  EXPECT_FALSE(b.ProjectsDB.Connected());
}

TEST(MapSettings, StoredZeroBlankOrNullReadsAsTheFallback) {
  struct Case {
    const char* column;
    QVariant stored;
    std::function<void(const TDataMod&)> check;
  };
  // Each case spoils one column of a row that is otherwise full. Zero, null, spaces and the text
  // "0" count as missing for these columns, so a grid colour of 0 gives the preferences' 0x00AA00.
  // A style of 3.9 is not missing: it is cut to 3. Fonts fall back to the preferences where these
  // have one, such as Tahoma for the axis, and otherwise to a fixed name such as Arial.
  const std::vector<Case> cases = {
      {"MarginLeft", 0, [](const TDataMod& d) { EXPECT_EQ(d.Map.MarginLeft, 5); }},
      {"MarginLeft", QVariant(), [](const TDataMod& d) { EXPECT_EQ(d.Map.MarginLeft, 5); }},
      {"InputUnits", -1, [](const TDataMod& d) { EXPECT_EQ(d.Map.InputUnits, 1); }},
      {"SHOWmap", 0, [](const TDataMod& d) { EXPECT_EQ(d.Map.SHOWmap, 1); }},
      {"VertAxis", 0, [](const TDataMod& d) { EXPECT_EQ(d.Map.VertAxis, 1); }},
      {"GridLineColor", 0, [](const TDataMod& d) { EXPECT_EQ(d.Map.GridPen.Color, 0x00AA00); }},
      {"GridLineStyle", 3.9, [](const TDataMod& d) { EXPECT_EQ(d.Map.GridPen.Style, 3); }},
      {"HorSpacing", 0, [](const TDataMod& d) { EXPECT_FLOAT_EQ(d.Map.HorSpacing, 50.0f); }},
      {"AxisFontName", "0", [](const TDataMod& d) { EXPECT_EQ(d.Map.AxisFont.Name, "Tahoma"); }},
      {"AxisFontName", "   ", [](const TDataMod& d) { EXPECT_EQ(d.Map.AxisFont.Name, "Tahoma"); }},
      {"LabelsFontName", "", [](const TDataMod& d) { EXPECT_EQ(d.BoreholeObjects.LabelFont.Name, "Arial"); }},
      {"SymbolsFontName", "0",
       [](const TDataMod& d) { EXPECT_EQ(d.BoreholeObjects.SymbolFont.Name, "Vorn Symbols"); }},
      {"SelFenceFontSize", 0, [](const TDataMod& d) { EXPECT_EQ(d.CrossSectionObjects.SelFenceFont.Size, 11); }},
      {"MapScale", 0,
       [](const TDataMod& d) {
         // Without a scale the stored limits are dropped as well: the row still holds 10 to 990
         // across, yet the map must get 0 to 500.
         EXPECT_FLOAT_EQ(d.Map.MapScale, -9999.0f);
         EXPECT_FLOAT_EQ(d.Map.MinHorValue, 0.0f);
         EXPECT_FLOAT_EQ(d.Map.MaxHorValue, 500.0f);
         EXPECT_FLOAT_EQ(d.Map.MaxVertValue, 500.0f);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.column) + " = " + c.stored.toString().toStdString());
    // A new folder and master list for each case, so no spoilt value reaches the next one.
    Settings s;
    s.Register();
    TDataMod a;
    s.Point(a);
    FillAll(a);
    a.WriteMapSettings();
    {
      // The inner block closes this connection before b reads the same file.
      plat::Database db(s.master);
      // A column name cannot be bound as a parameter, so it is quoted into the text, while the
      // value is bound.
      db.Execute(QStringLiteral("UPDATE Projects SET %1 = :V").arg(plat::QuoteIdent(c.column)), {{"V", c.stored}});
    }
    TDataMod b;
    s.Point(b);
    b.ReadMapSettings();
    c.check(b);
    // A missing value is an ordinary state and not an error, so nothing is reported.
    EXPECT_TRUE(s.boxes.empty());
  }
}

TEST(MapSettings, WithoutARowTheMapTakesItsStartValuesAndAddsNoColumn) {
  Settings s(/*oldList=*/true);
  const int columns = s.Columns();
  TDataMod d;
  s.Point(d);
  // Set before reading to show which fonts the start values leave alone: the selected fence font
  // and the symbol font must come through unchanged, while the fence font is taken from the
  // preferences.
  const TVornFont kept = Font(0x0D0D0D, "Mine", 13, 2);
  d.CrossSectionObjects.SelFenceFont = kept;
  d.BoreholeObjects.SymbolFont = kept;
  d.ReadMapSettings();
  EXPECT_TRUE(s.boxes.empty());
  // With no row there is nothing to read, so the table must not be altered just for looking.
  EXPECT_EQ(s.Columns(), columns);
  EXPECT_EQ(d.Map.MarginTop, 5);
  // The start scale is 1000 with limits up to 1000. This differs from a row without a scale, which
  // gives -9999 and limits up to 500.
  EXPECT_FLOAT_EQ(d.Map.MapScale, 1000.0f);
  EXPECT_FLOAT_EQ(d.Map.MaxHorValue, 1000.0f);
  EXPECT_FLOAT_EQ(d.Map.MaxVertValue, 1000.0f);
  EXPECT_FLOAT_EQ(d.Map.HorSpacing, 100.0f);
  EXPECT_FLOAT_EQ(d.Map.VertSpacing, 100.0f);
  EXPECT_EQ(d.Map.SHOWmap, 1);
  EXPECT_EQ(d.Map.Grid, 0);
  EXPECT_EQ(d.Map.HorAxis, 1);
  EXPECT_EQ(d.CrossSectionObjects.FencePen, Pen(0xFF, 1, 3));
  ExpectFont(d.CrossSectionObjects.FenceFont, Font(0x222222, "Verdana", 11, 2));
  ExpectFont(d.CrossSectionObjects.SelFenceFont, kept);
  ExpectFont(d.BoreholeObjects.SymbolFont, kept);
  // With margins of 5 percent of a 400 by 300 panel, left is 10 + 20 = 30 and top is 20 + 15 = 35;
  // right is 400 - 20 = 380 and bottom is 300 - 15 = 285.
  EXPECT_EQ(d.Map.DrawRect, (plat::TRect{30, 35, 380, 285}));

  // The first save on such a list adds the settings columns and writes the row.
  FillAll(d);
  // The project was not registered, so this save has to create its row as well as the columns.
  d.WriteMapSettings();
  EXPECT_TRUE(s.boxes.empty());
  EXPECT_EQ(s.Columns(), columns + 62);
  EXPECT_FLOAT_EQ(s.Stored("MapScale").toFloat(), 2500.5f);
  EXPECT_EQ(s.Stored("SelSymbolsFontName").toString(), "SelSymbols");
}

TEST(MapSettings, OldListWithARowGainsTheColumnsOnReading) {
  Settings s(/*oldList=*/true);
  s.Register();
  const int columns = s.Columns();
  TDataMod d;
  s.Point(d);
  d.ReadMapSettings();
  EXPECT_TRUE(s.boxes.empty());
  // Here a row exists, so reading adds the 62 columns first. They are empty for this row, and each
  // setting checked below comes out as its fallback.
  EXPECT_EQ(s.Columns(), columns + 62);
  EXPECT_EQ(d.Map.MarginLeft, 5);
  EXPECT_FLOAT_EQ(d.Map.MapScale, -9999.0f);
  EXPECT_EQ(d.BoreholeObjects.SelLabelFont.Name, "Arial");
  EXPECT_EQ(d.BoreholeObjects.SelSymbolFont.Name, "Vorn Symbols");
  EXPECT_EQ(d.Map.AxisFont.Name, "Tahoma");
}

TEST(MapSettings, MissingMasterListIsReportedAndChangesNothing) {
  Settings s;
  QFile::remove(s.master);
  TDataMod d;
  s.Point(d);
  // A marker that differs from the fallback 5, so a failed read that still reset the map would be
  // noticed.
  d.Map.MarginLeft = 17;
  d.ReadMapSettings();
  ASSERT_EQ(s.boxes.size(), 1u);
  EXPECT_EQ(s.boxes[0].text, "Couldn't find project database" + s.dbFolder + "/derazavadev.izo");
  EXPECT_EQ(d.Map.MarginLeft, 17);
  d.WriteMapSettings();
  // The write reports the missing list too, which makes the second box.
  EXPECT_EQ(s.boxes.size(), 2u);
  // Neither call may create a new list in place of the missing one.
  EXPECT_FALSE(QFile::exists(s.master));
}

TEST(MapSettings, EmptyProjectIdOrFolderWritesNothing) {
  // 0 clears the project number and 1 the folder; either one alone must be enough to stop the
  // write.
  for (int which : {0, 1}) {
    Settings s;
    TDataMod d;
    s.Point(d);
    (which == 0 ? d.CurrentDb.ProjectNumber : d.CurrentDb.Directory).clear();
    d.WriteMapSettings();
    // The save is skipped without a message.
    EXPECT_TRUE(s.boxes.empty());
    plat::Database db(s.master);
    // Counts the rows of the whole table, so a row written under an empty number would be found
    // too.
    plat::Query q(&db, "SELECT Count(*) FROM Projects");
    q.Open();
    EXPECT_EQ(q.AsInteger(0), 0);
  }
}

TEST(MapSettings, SaveFailingHalfWayKeepsTheStoredRowAndIsReported) {
  // A master list whose Projects table refuses one folder: the new row is
  // refused after the old one was deleted.
  Settings s(/*oldList=*/true);
  // The constructor has already made a list without the check, so it is removed and built again
  // with one.
  QFile::remove(s.master);
  schema::CreateDatabaseFile(s.master, [](plat::Database& db) {
    // The check lets ordinary folders through, so the first save works, and fails just for the
    // folder named 'refused'.
    db.Execute("CREATE TABLE Projects (ProjectNumber TEXT(100), ProjectName TEXT(200), Directory TEXT(255), "
               "DescMode LONG, ReferenceGrid TEXT(255), Location TEXT(255), CHECK (Directory <> 'refused'))");
  });
  s.Register();
  const QString project = schema::ProjectDatabasePath(s.folder, "P1");
  schema::CreateBlankProjectDatabase(project);
  TDataMod d;
  s.Point(d);
  FillAll(d);
  d.DataDB.SetFileName(project);
  d.LodrinDataDBFile = schema::LogDatabasePath(s.folder, "P1");
  schema::CreateLogDatabase(d.LodrinDataDBFile);
  // A first save that succeeds puts MarginLeft 3 into the row, the value that must survive the
  // failure below.
  ASSERT_TRUE(d.SaveMap());
  ASSERT_EQ(s.Rows(), 1);
  ASSERT_TRUE(s.boxes.empty());

  d.Map.MarginLeft = 20;
  // The project number stays the same, so the second save finds and deletes the old row before its
  // new one is refused.
  d.CurrentDb.Directory = "refused";
  EXPECT_FALSE(d.SaveMap());
  ASSERT_EQ(s.boxes.size(), 1u);
  // The box must carry the database's own reason, in which the failed check is named.
  EXPECT_TRUE(s.boxes[0].text.contains("CHECK", Qt::CaseInsensitive));
  EXPECT_EQ(s.Rows(), 1);
  // 3 and not 20: the deletion has to be undone together with the refused row, or the project
  // would be lost from the list.
  EXPECT_EQ(s.Stored("MarginLeft").toInt(), 3);
  EXPECT_EQ(s.Stored("DescMode").toInt(), 1);
  EXPECT_EQ(s.Stored("Directory").toString(), s.folder);
  // The connection must be closed on the failing path too.
  EXPECT_FALSE(d.ProjectsDB.Connected());
}

TEST(MapSettings, SaveWithoutLogDatabaseStillWritesTheSettings) {
  Settings s;
  const QString project = schema::ProjectDatabasePath(s.folder, "P1");
  schema::CreateBlankProjectDatabase(project);
  TDataMod d;
  s.Point(d);
  FillAll(d);
  d.DataDB.SetFileName(project);
  // The path is set but the file is not created, so the drawing objects have no place to be
  // stored.
  d.LodrinDataDBFile = schema::LogDatabasePath(s.folder, "P1");
  d.MarkModified();
  // The drawing objects had nowhere to go: the save is not whole, and the
  // map still holds changes not saved. That is told once, naming every
  // table of objects, not once per table.
  EXPECT_FALSE(d.SaveMap());
  EXPECT_TRUE(d.Modified());
  ASSERT_EQ(s.boxes.size(), 1u);
  EXPECT_TRUE(s.boxes[0].text.contains(QStringLiteral("Not stored: its lines, its rectangles, its ellipses, its "
                                                      "polylines, its polygons, its paragraph texts, its pictures, "
                                                      "its north arrows.")))
      << s.boxes[0].text.toStdString();
  EXPECT_TRUE(s.boxes[0].text.contains(d.LodrinDataDBFile)) << s.boxes[0].text.toStdString();
  // The settings row is written although the save as a whole returns false, since it goes into the
  // master list and not into the log database.
  EXPECT_EQ(s.Rows(), 1);
  EXPECT_EQ(s.Stored("MarginBottom").toInt(), 11);
  // Saving must not create the log database on its own.
  EXPECT_FALSE(QFile::exists(d.LodrinDataDBFile));
}

// Each drawing-object table is saved on its own: a table that cannot take
// its rows (one that refuses them, or a picture whose file name is longer
// than the table holds) keeps what the last save stored while every other
// table is saved; the failure is reported once, naming what was not stored
// and why, and the map stays modified. A whole save clears the mark.
TEST(MapSettings, ATableThatFailsKeepsItsRowsWhileTheOthersAreSaved) {
  struct Case {
    const char* name;
    // Runs between a good save and a failing one, and gets the path of the log database so that it
    // can change its tables.
    std::function<void(TDataMod&, const QString& log)> breakIt;
    const char* report;    // the table's own failure, told in the one box
    const char* notStored; // named in that box
    const char* table;     // the table that keeps its rows
  };
  const Case cases[] = {
      {"refused rows",
       [](TDataMod& d, const QString& file) {
         // Local to the lambda, so this connection is closed before the next save opens the file.
         plat::Database log(file);
         log.Execute("DROP TABLE MapRectangles");
         // The check refuses rows whose number is not negative. The new table starts empty, which
         // is why no kept rows are expected for it at the end.
         log.Execute("CREATE TABLE MapRectangles (ProjectNumber TEXT (100), RectangleNumber LONG, [Left] DOUBLE, "
                     "[Right] DOUBLE, [Top] DOUBLE, [Bottom] DOUBLE, Width LONG, Style LONG, Color LONG, FillColor "
                     "LONG, CHECK (RectangleNumber < 0))");
         // At least one rectangle is needed, since an empty list would give the check nothing to
         // refuse.
         d.RectangleObjects.Items = {SDRectangle{}};
       },
       "Error saving MapRectanglesTable.", "its rectangles", "MapRectangles"},
      {"file name too long",
       [](TDataMod& d, const QString&) {
         SDBitmap picture;
         // 10 characters of folder, 200 of name and 4 of ending make the 214 named in the report.
         picture.FileName = QStringLiteral("/pictures/") + QString(200, QLatin1Char('p')) + QStringLiteral(".bmp");
         // The picture already saved stays first, so the long name is number 2. The failure comes
         // after a row that would fit, and the table must still go back to what it held.
         d.BitmapObjects.Items = {d.BitmapObjects.Items.at(0), picture};
       },
       "Error saving MapBitmapsTable. EDatabaseErrorBitmapNumber 2: the value of FileName is 214 characters long",
       "its pictures", "MapBitmaps"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Settings s;
    s.Register();
    const QString project = schema::ProjectDatabasePath(s.folder, "P1");
    schema::CreateBlankProjectDatabase(project);
    TDataMod d;
    s.Point(d);
    d.DataDB.SetFileName(project);
    d.LodrinDataDBFile = schema::LogDatabasePath(s.folder, "P1");
    schema::CreateLogDatabase(d.LodrinDataDBFile);
    SLocLine first;
    first.X1 = 1;
    SDBitmap saved;
    saved.FileName = QStringLiteral("site.bmp");
    d.LineObjects.Items = {first};
    d.BitmapObjects.Items = {saved};
    // Marked by hand so that the check after the save shows the mark being cleared.
    d.MarkModified();
    ASSERT_TRUE(d.SaveMap());
    EXPECT_FALSE(d.Modified());
    ASSERT_TRUE(s.boxes.empty());

    c.breakIt(d, d.LodrinDataDBFile);
    // Two lines instead of one, so a count of 2 proves that this second save reached the table and
    // is not left from the first.
    d.LineObjects.Items = {first, first};
    d.MarkModified();
    EXPECT_FALSE(d.SaveMap());
    EXPECT_TRUE(d.Modified());
    ASSERT_EQ(s.boxes.size(), 1u);
    EXPECT_EQ(s.boxes[0].caption, QStringLiteral("Warning - Location Map Not Saved"));
    // The leading line break checks that the report starts on a line of its own inside the box.
    EXPECT_TRUE(s.boxes[0].text.contains(QLatin1Char('\n') + QLatin1String(c.report))) << s.boxes[0].text.toStdString();
    EXPECT_TRUE(s.boxes[0].text.contains(QStringLiteral("Not stored: %1.").arg(QLatin1String(c.notStored))))
        << s.boxes[0].text.toStdString();
    plat::Database log(d.LodrinDataDBFile);
    plat::Query lines(&log, "SELECT Count(*) FROM MapLines");
    lines.Open();
    EXPECT_EQ(lines.AsInteger(0), 2); // the other tables took the map as it is
    plat::Query kept(&log, QStringLiteral("SELECT Count(*) FROM ") + QLatin1String(c.table));
    kept.Open();
    // MapBitmaps keeps the one picture of the first save; MapRectangles was made anew and stays
    // empty.
    EXPECT_EQ(kept.AsInteger(0), QLatin1String(c.table) == QLatin1String("MapBitmaps") ? 1 : 0);
  }
}
