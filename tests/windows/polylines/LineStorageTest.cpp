// Polylines and water levels stored with their section: saved inside the
// section's save, read back when the section is opened.
#include "LineTestSupport.h"

#include "Database.h"
#include "TestSupport.h"
#include "drawing/FenceView.h"
#include "editor/PolyLineSeams.h"
#include "model/DatabaseSchema.h"
#include "model/SampleProject.h"

using namespace linetest;

namespace {

// The sample project with the shipped program database.
struct Sample {
  QString folder = cwtest::TempDir("lines");
  QString id = QStringLiteral("P1");
  // The views made by Open keep working with these two databases through pointers, so a Sample
  // must be declared before its views and outlive them.
  plat::Database data;
  plat::Database program;

  Sample() {
    // The files must exist before they are opened, so both are created first.
    schema::CreateSampleProject(folder, id);
    schema::CreateProgramDatabase(folder + "/" + schema::kProgramDatabaseFile);
    data.Open(schema::ProjectDatabasePath(folder, id));
    program.Open(folder + "/" + schema::kProgramDatabaseFile);
  }

  CrossSectionProject Context() {
    CrossSectionProject p;
    p.DataDB = &data;
    p.CordwaneDB = &program;
    p.ProjectNumber = id;
    p.Directory = folder;
    return p;
  }

  // A view with its line objects, the section opened in it.
  std::unique_ptr<TFenceView> Open(const QString& name) {
    auto view = std::make_unique<TFenceView>(Context());
    // Has to come before the section is opened: opening reads the stored lines into the objects
    // that this call makes.
    InstallLineObjectSeams(*view);
    EXPECT_EQ(view->Doc.OpenFenceDiagram(name), CrossSection::LoadResult::Loaded);
    return view;
  }

  int Count(const QString& table, const QString& name) {
    // A table name cannot be bound as a parameter and is joined into the text; the section name is
    // bound, so the apostrophe in O'Neill Road needs no escaping.
    plat::Query q(&data, "SELECT COUNT(*) FROM " + table + " WHERE FenceName = :N");
    q.SetParam("N", name);
    q.Open();
    return q.AsInteger(0);
  }
};

// Three points and two points, which is where the count of five stored points comes from. The
// first line has a negative Y and fractions, so sign and decimals are tested too.
std::vector<SRealPolyline> TwoPolylines() {
  return {Line({{12.375, -3.5}, {20, 4}, {31.25, 7}}, {0x123456, psDash, 2}), Line({{1, 2}, {3, 4}}, {clRed, psDot, 1})};
}

TWaterLevelBackUp TwoWaterLevels() {
  TWaterLevelBackUp b;
  // The second line has no points. It adds a row to the level table but none to the points table,
  // and must still come back as an empty line paired with its level.
  b.Lines = {Line({{153.27, 98.6}, {200, 97.125}}, {clBlue, psSolid, 3}), Line({}, {clGreen, psDashDot, 1})};
  SWaterLevel strike;
  strike.Type = 1;
  strike.ShowSymbol = false;
  strike.Percent = 12.5f;
  strike.SymSize = 17.5f;
  strike.SymLineWidth = 4;
  strike.SymColor = 0x00FF80;
  b.Levels = {SWaterLevel{}, strike};
  return b;
}

// Compares by position, so the order of lines and points has to survive storage. The first list is
// the expected one and the second the loaded one, which must come back unselected. A failed ASSERT
// leaves this helper only, and the calling test goes on.
void ExpectSameLines(const std::vector<SRealPolyline>& a, const std::vector<SRealPolyline>& b) {
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(a[i].Pen, b[i].Pen);
    EXPECT_FALSE(b[i].Selected);
    ASSERT_EQ(a[i].Points.size(), b[i].Points.size());
    // Coordinates are compared for equality without a tolerance, so storage must return the same
    // doubles, 153.27 included.
    for (std::size_t j = 0; j < a[i].Points.size(); ++j) EXPECT_EQ(a[i].Points[j], b[i].Points[j]);
  }
}

void ExpectSameLevels(const std::vector<SWaterLevel>& a, const std::vector<SWaterLevel>& b) {
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(a[i].Type, b[i].Type);
    EXPECT_EQ(a[i].ShowSymbol, b[i].ShowSymbol);
    EXPECT_EQ(a[i].ShowWaterLevel, b[i].ShowWaterLevel);
    EXPECT_FLOAT_EQ(a[i].Percent, b[i].Percent);
    EXPECT_FLOAT_EQ(a[i].SymSize, b[i].SymSize);
    EXPECT_EQ(a[i].SymLineWidth, b[i].SymLineWidth);
    EXPECT_EQ(a[i].SymColor, b[i].SymColor);
  }
}

} // namespace

TEST(LineStorage, SectionSaveAndOpenCarryPolylinesAndWaterLevels) {
  Sample s;
  Messages m;
  // The apostrophe would break a statement that had the name pasted into it. The name also differs
  // from that of the opened section, so the save creates a second one.
  const QString name = QStringLiteral("O'Neill Road");
  {
    auto view = s.Open(schema::kSampleSection);
    PolylineObjectOf(*view)->SetPolylines(TwoPolylines());
    // Selects a line before saving, to show that the selection is not restored with it.
    PolylineObjectOf(*view)->Select(1);
    WaterLevelObjectOf(*view)->SetBackUp(TwoWaterLevels());
    // The view ends with this block, so what is checked later can only come from the database.
    ASSERT_TRUE(view->Doc.SaveCrossSection(name, false));
  }
  EXPECT_TRUE(m.texts.isEmpty()) << m.texts.join("\n").toStdString();
  EXPECT_EQ(s.Count("Polylines", name), 2);
  EXPECT_EQ(s.Count("PolylinePoints", name), 5);
  EXPECT_EQ(s.Count("WaterLevel", name), 2);
  // Both rows belong to the first level line, as the second has no points.
  EXPECT_EQ(s.Count("WaterLevelPoints", name), 2);

  auto loaded = s.Open(name);
  ExpectSameLines(TwoPolylines(), PolylineObjectOf(*loaded)->Polylines);
  const TWaterLevelBackUp back = WaterLevelObjectOf(*loaded)->GetBackUp();
  ExpectSameLines(TwoWaterLevels().Lines, back.Lines);
  ExpectSameLevels(TwoWaterLevels().Levels, back.Levels);

  // A shorter list leaves no rows of the removed lines; other sections keep theirs.
  PolylineObjectOf(*loaded)->SetPolylines({TwoPolylines()[1]});
  WaterLevelObjectOf(*loaded)->SetBackUp({});
  ASSERT_TRUE(loaded->Doc.SaveCrossSection(name, false));
  EXPECT_EQ(s.Count("Polylines", name), 1);
  EXPECT_EQ(s.Count("PolylinePoints", name), 2);
  EXPECT_EQ(s.Count("WaterLevel", name), 0);
  EXPECT_EQ(s.Count("WaterLevelPoints", name), 0);
  auto again = s.Open(name);
  ExpectSameLines({TwoPolylines()[1]}, PolylineObjectOf(*again)->Polylines);
  EXPECT_TRUE(WaterLevelObjectOf(*again)->WaterLevels.empty());
  auto other = s.Open(schema::kSampleSection);
  // Saving under the other name must not have written lines to the section that was opened first.
  EXPECT_TRUE(PolylineObjectOf(*other)->Polylines.empty());
}

TEST(LineStorage, AFailingSaveLeavesTheStoredRowsAsTheyWere) {
  Sample s;
  Messages m;
  const QString name = QString::fromLatin1(schema::kSampleSection);
  auto view = s.Open(name);
  PolylineObjectOf(*view)->SetPolylines(TwoPolylines());
  WaterLevelObjectOf(*view)->SetBackUp(TwoWaterLevels());
  ASSERT_TRUE(view->Doc.SaveCrossSection(name, false));

  // Two points at the same X make the points table refuse the save.
  s.data.Execute("CREATE UNIQUE INDEX SameX ON PolylinePoints (FenceName, PolyNumber, X)");
  PolylineObjectOf(*view)->SetPolylines({Line({{5, 1}, {5, 2}}), Line({{7, 1}, {8, 2}})});
  WaterLevelObjectOf(*view)->SetBackUp({});
  // The save fails as a whole and reports it in one message, not one for each table.
  EXPECT_FALSE(view->Doc.SaveCrossSection(name, false));
  ASSERT_EQ(m.texts.size(), 1);
  EXPECT_TRUE(m.texts[0].startsWith("Error saving PolylinesTable. EDatabaseError")) << m.texts[0].toStdString();

  EXPECT_EQ(s.Count("Polylines", name), 2);
  EXPECT_EQ(s.Count("PolylinePoints", name), 5);
  // The water levels were emptied in memory before the failed save, so two rows here show that
  // their removal was not kept either.
  EXPECT_EQ(s.Count("WaterLevel", name), 2);
  auto loaded = s.Open(name);
  ExpectSameLines(TwoPolylines(), PolylineObjectOf(*loaded)->Polylines);
  ExpectSameLevels(TwoWaterLevels().Levels, WaterLevelObjectOf(*loaded)->WaterLevels);
}

TEST(LineStorage, MissingTablesAreMadeOnSave) {
  Sample s;
  Messages m;
  // Without these tables a save has nowhere to put its rows, so it must create all four before
  // writing.
  for (const char* t : {"Polylines", "PolylinePoints", "WaterLevel", "WaterLevelPoints"})
    s.data.Execute(QStringLiteral("DROP TABLE ") + t);
  TPolyLineClass lines;
  TWaterLevelClass water;
  lines.SetPolylines(TwoPolylines());
  water.SetBackUp(TwoWaterLevels());
  // Calls the objects directly, with no view or section, so each has to make its own pair of
  // tables.
  EXPECT_TRUE(lines.SaveToDatabase("X", s.data));
  EXPECT_TRUE(water.SaveToDatabase("X", s.data));
  TPolyLineClass linesBack;
  TWaterLevelClass waterBack;
  // Fresh objects are loaded, so the result cannot be something left in memory from the save.
  linesBack.LoadFromDatabase("x", s.data);  // names compare without regard to case
  waterBack.LoadFromDatabase("x", s.data);
  ExpectSameLines(TwoPolylines(), linesBack.Polylines);
  ExpectSameLevels(TwoWaterLevels().Levels, waterBack.WaterLevels);
  EXPECT_TRUE(m.texts.isEmpty());
}
