/*
 * Saves small hand-made sections and reads the stored rows back with plain SQL, without going
 * through the loader. Section fills a document with known values, SaveCrossSection writes it, and
 * Column or Count fetches what arrived. The tests treat a save as one transaction: a failure in
 * any of the tried steps must leave the earlier rows as they were, and the map is told after the
 * commit. An older header table must gain its absent columns without losing or doubling its row.
 */
#include "DocumentTestSupport.h"

#include "model/ColumnList.h"
#include "model/SchemaUpgrade.h"

using namespace doctest;

namespace {

hole Hole(const QString& number, double x, double y, double elevation, double depth) {
  hole h;
  h.BoreholeNumber = number;
  h.XCoord = x;
  h.YCoord = y;
  h.Elevation = elevation;
  h.Depth = depth;
  h.WellSymbol = 36;
  return h;
}

MyPoint PathPoint(double x, double y) {
  MyPoint p;
  p.X = x;
  p.Y = y;
  return p;
}

// The values cover awkward cases on purpose: quotes in a borehole number and a series name, a "0"
// series, and a number too long for single precision. Tests rely on the three path points, the two
// boreholes and the single line, so changing those counts affects them.
std::unique_ptr<CrossSection> Section(Project& p, const QString& name) {
  auto doc = p.NewDocument(name);
  DataOptions& o = doc->DataOptions;
  o.CorridorWidth = 25.5;
  o.TopBestFit = true;
  o.TopElevation = 110.25;
  o.BottomElevation = 80.5;
  o.XScale = 500;
  o.YScale = 100;
  o.ScaleUnits = 0;
  o.XSecUnits = 2;
  o.ScaleBarLength = 50;
  o.RemarkType1 = "0";
  o.RemarkType2 = "";
  o.RemarkType3 = "MW-1 \"deep\"";
  o.Nmin = 1234567.89;
  o.Nmax = 99999.0;
  doc->SectionPath = {PathPoint(100, 200), PathPoint(300, 250), PathPoint(500, 260)};
  doc->Boreholes = {Hole("BH-1", 110, 205, 104.5, 15), Hole("BH 'two'", 290, 251, 103.25, 12)};
  doc->Strata.resize(1);
  doc->Strata[0].StrataName = "Ground Surface";
  doc->LegendStrata.resize(1);
  doc->LegendStrata[0].StrataName = "Clay";
  doc->Lines = {{1, 2, 3, 4, {}, false, false, 8}};
  return doc;
}

// Returns the first column of the result as text, which is why numbers are expected as strings
// such as "100". The SQL must contain :N, since the name is bound to it.
QStringList Column(Project& p, const QString& sql, const QString& name) {
  plat::Query q(&p.data, sql);
  q.SetParam("N", name);
  q.Open();
  QStringList out;
  for (q.First(); !q.Eof(); q.Next()) out << q.AsString(0);
  return out;
}

} // namespace

TEST(SectionSave, WritesHeaderOnceAndUpdatesItInPlace) {
  Project p;
  Messages m;
  auto doc = Section(p, "Old");
  ASSERT_TRUE(doc->SaveCrossSection("New \"A\"", false));
  EXPECT_EQ(doc->DataOptions.NameID, "New \"A\"");
  doc->DataOptions.CorridorWidth = 40;
  // The second save under the same name must find the row of the first and update it; the count of
  // 1 below would be 2 if it inserted again.
  ASSERT_TRUE(doc->SaveCrossSection("New \"A\"", false));
  EXPECT_EQ(p.Count("SELECT COUNT(*) FROM XFence WHERE NameID = :N", {{"N", "New \"A\""}}), 1);
  plat::Query q(&p.data, "SELECT * FROM XFence WHERE NameID = :N");
  q.SetParam("N", "New \"A\"");
  q.Open();
  EXPECT_EQ(q.AsString("ProjectID"), "P1");
  EXPECT_DOUBLE_EQ(q.AsFloat("CorridorWidth"), 40);
  // A true YESNO value is stored as -1, not 1.
  EXPECT_EQ(q.AsInteger("TopBestFit"), -1);
  EXPECT_EQ(q.AsString("RemarkType1"), "EMPTY");  // "0" means unset
  EXPECT_EQ(q.AsString("RemarkType2"), "");
  EXPECT_EQ(q.AsString("RemarkType3"), "MW-1 \"deep\"");
  // Near 1.2 million, neighbouring single-precision numbers are 0.125 apart, so 1234567.89 is
  // stored as the nearest one, 1234567.875.
  EXPECT_DOUBLE_EQ(q.AsFloat("Nmin"), 1234567.875);  // single precision
  EXPECT_TRUE(m.seen.isEmpty()) << m.Texts().join("\n").toStdString();
}

TEST(SectionSave, PathAndWellsAreAlwaysReplaced) {
  Project p;
  Messages m;
  auto doc = Section(p, "S");
  ASSERT_TRUE(doc->SaveCrossSection("S", false));
  // Same counts: a moved point and a swapped borehole are still written.
  doc->SectionPath[1].X = 333;
  // The borehole that leaves the section loses its XWell row but keeps its Borehole row. That
  // makes three rows in the end: BH-1, BH 'two' and BH-3.
  doc->Boreholes[1] = Hole("BH-3", 400, 255, 101, 9);
  ASSERT_TRUE(doc->SaveCrossSection("S", false));
  EXPECT_EQ(Column(p, "SELECT [X-Coord] FROM XPath WHERE NameID = :N ORDER BY [Index]", "S"),
            QStringList({"100", "333", "500"}));
  EXPECT_EQ(Column(p, "SELECT BoreholeNumber FROM XWell WHERE NameID = :N ORDER BY rowid", "S"),
            QStringList({"BH-1", "BH-3"}));
  EXPECT_EQ(Column(p, "SELECT [Index] FROM XPath WHERE NameID = :N ORDER BY [Index]", "S"),
            QStringList({"0", "1", "2"}));

  // A Borehole row is added only for a number the project lacks; an
  // existing row is left as the map wrote it.
  EXPECT_EQ(p.Count("SELECT COUNT(*) FROM Borehole"), 3);
  // The changed elevation stays in the document; the stored row must still read 104.5 after the
  // save.
  doc->Boreholes[0].Elevation = 1;
  ASSERT_TRUE(doc->SaveCrossSection("S", false));
  EXPECT_EQ(Column(p, "SELECT Elevation FROM Borehole WHERE BoreholeNumber = :N", "BH-1"), QStringList({"104.5"}));
  EXPECT_EQ(p.Count("SELECT COUNT(*) FROM Borehole"), 3);
}

// Each case first saves a good section, then breaks one table so that the next save fails at a
// different step. The path, wells, header and lines must then read as the first save left them.
TEST(SectionSave, FailureHalfWayLeavesTheStoredSectionAsItWas) {
  struct Case {
    const char* what;
    const char* breakSql;
    const char* message;
  };
  const Case cases[] = {
      {"strata table dropped", "DROP TABLE StrataUseThis", "Error saving StrataUsed. "},
      {"legend rows refused", "ALTER TABLE LegendStrata RENAME COLUMN BBPStyle TO Gone",
       "Error saving LegendStrataTable. "},
      {"well rows refused", "ALTER TABLE XWell RENAME COLUMN ProjectID TO Gone", "Error saving XWell. "},
      {"header row refused", "ALTER TABLE XFence RENAME COLUMN ProjectID TO Gone", "Error saving XFence. "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Project p;
    Messages m;
    auto doc = Section(p, "S");
    ASSERT_TRUE(doc->SaveCrossSection("S", false));
    // Taken before the damage, as the reference for the rows after the failed save.
    const QStringList path = Column(p, "SELECT [X-Coord] FROM XPath WHERE NameID = :N ORDER BY [Index]", "S");
    const QStringList wells = Column(p, "SELECT BoreholeNumber FROM XWell WHERE NameID = :N", "S");
    p.data.Execute(c.breakSql);

    int mapTold = 0;
    doc->Seams.SectionPathsChanged = [&] { ++mapTold; };
    // Path, boreholes, header and lines are all changed, so a partly kept save would show in at
    // least one of the checks below.
    doc->SectionPath.pop_back();
    doc->Boreholes.pop_back();
    doc->DataOptions.CorridorWidth = 99;
    doc->Lines.clear();
    EXPECT_FALSE(doc->SaveCrossSection("S", false));
    ASSERT_EQ(m.seen.size(), 1);
    EXPECT_TRUE(m.seen[0].text.startsWith(c.message)) << m.seen[0].text.toStdString();
    EXPECT_EQ(mapTold, 0);
    // A transaction left open would hold the connection's later work inside it, so the depth must
    // be back at zero.
    EXPECT_EQ(p.data.TransactionDepth(), 0);
    EXPECT_EQ(Column(p, "SELECT [X-Coord] FROM XPath WHERE NameID = :N ORDER BY [Index]", "S"), path);
    EXPECT_EQ(Column(p, "SELECT BoreholeNumber FROM XWell WHERE NameID = :N", "S"), wells);
    EXPECT_EQ(Column(p, "SELECT CorridorWidth FROM XFence WHERE NameID = :N", "S"), QStringList({"25.5"}));
    EXPECT_EQ(p.Count("SELECT COUNT(*) FROM Lines WHERE NameID = 'S'"), 1);
  }
}

TEST(SectionSave, SuccessTellsTheMapOnceAfterCommitting) {
  Project p;
  Messages m;
  auto doc = Section(p, "S");
  int told = 0;
  doc->Seams.SectionPathsChanged = [&] {
    ++told;
    // Checked inside the callback, because afterwards one could not tell whether the commit came
    // before or after the call.
    EXPECT_EQ(p.data.TransactionDepth(), 0);
  };
  bool polylinesSaved = false;
  doc->Seams.SavePolylines = [&](CrossSection&, plat::Database& db, const QString& name) {
    // The polyline hook is expected to run inside the open transaction, on the same database, so
    // that its rows are kept or dropped with the rest.
    polylinesSaved = db.InTransaction() && name == "S";
    return true;
  };
  ASSERT_TRUE(doc->SaveCrossSection("S", false));
  EXPECT_EQ(told, 1);
  EXPECT_TRUE(polylinesSaved);

  // A failing seam fails the save and keeps nothing of it.
  doc->Seams.SaveWaterLevels = [](CrossSection&, plat::Database&, const QString&) { return false; };
  EXPECT_FALSE(doc->SaveCrossSection("T", false));
  EXPECT_EQ(p.Count("SELECT COUNT(*) FROM XFence WHERE NameID = 'T'"), 0);
  // Still 1 from the first save: the failed one must not notify the map.
  EXPECT_EQ(told, 1);
}

// The header table of an older version, as the loader leaves it (the
// series columns added, the scale-bar and map-extent columns not yet).
const char* const kOldFenceTable =
    "CREATE TABLE XFence (ProjectID TEXT (100), NameID TEXT (200), Template TEXT (200), CorridorWidth DOUBLE, "
    "TopBestFit YESNO, TopElevation DOUBLE, BottomBestFit YESNO, BottomElevation DOUBLE, XScale DOUBLE, "
    "YScale DOUBLE, ScaleUnits LONG, XSecUnits LONG, RemarkType1 TEXT, RemarkType2 TEXT, RemarkType3 TEXT, "
    "RemarkType11 TEXT, RemarkType22 TEXT, RemarkType33 TEXT)";

TEST(SectionSave, OlderHeaderTableGainsItsColumnsAndKeepsOneRow) {
  Project p;
  Messages m;
  p.data.Execute("DROP TABLE XFence");
  p.data.Execute(kOldFenceTable);
  // The row has no ProjectID, so the save must recognise its section by NameID to update it
  // instead of adding another.
  p.data.Execute("INSERT INTO XFence (NameID, XScale) VALUES ('North', 10)");
  auto doc = Section(p, "North");
  doc->DataOptions.Emax = 5;
  ASSERT_TRUE(doc->SaveCrossSection("North", false)) << m.Texts().join("\n").toStdString();
  const schema::ColumnList after(p.data, "XFence");
  for (const char* c : {"ScaleBarLength", "Nmin", "Nmax", "Emin", "Emax"}) EXPECT_TRUE(after.ColumnExists(c)) << c;
  EXPECT_EQ(p.Count("SELECT COUNT(*) FROM XFence WHERE NameID = 'North'"), 1);
  // Count is used here to fetch a single number, not to count rows: the new column must hold the
  // value just set.
  EXPECT_EQ(p.Count("SELECT Emax FROM XFence WHERE NameID = 'North'"), 5);
  EXPECT_EQ(p.Count("SELECT XScale FROM XFence WHERE NameID = 'North'"), 500);
  EXPECT_TRUE(m.seen.isEmpty()) << m.Texts().join("\n").toStdString();
}
