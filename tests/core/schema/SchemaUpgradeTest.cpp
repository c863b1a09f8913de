/*
 * Upgrades databases made in an older layout and checks that the missing tables and columns arrive
 * while the stored rows stay as they were. The tests make a file in a temporary folder, run the
 * upgrade, and compare the result with lists of names or with whole-database snapshots from
 * before. A second run on the same file must leave an equal snapshot. Failures take two routes: a
 * column that cannot be added ends in a message box, which Messages catches, while a missing table
 * that has to be inspected throws to the caller.
 */
#include "SchemaTestSupport.h"

#include "Dialogs.h"
#include "ScopedAnswerers.h"
#include "TestSupport.h"
#include "model/ColumnList.h"
#include "model/SampleProject.h"
#include "model/SchemaUpgrade.h"

#include <gtest/gtest.h>

using namespace schema;

namespace {

// The order counts: the first test compares this list with the end of the upgraded database's
// table list, not as a set.
const QStringList kLaterProjectTables = {"LegendStrata",  "Password",   "InterSectingXSections", "Polylines",
                                         "PolylinePoints", "WaterLevel", "WaterLevelPoints"};

// KMShowAllPaths is decided on its own; the other sixteen come or stay away together, depending on
// KMShowRects. They are listed in the order they are appended.
const QStringList kKeyMapColumns = {
    "KMShowAllPaths",         "KMShowRects",           "KMShowEllipses",         "KMShowLines",
    "KMShowPolylines",        "KMShowPolygons",        "KMShowGrid",             "KMShowAxis",
    "KMShowSelectedBoreholes", "AllXSectLabelFontName", "AllXSectLabelFontSize",  "AllXSectLabelFontColor",
    "AllXSectLabelFontStyle", "CurXSectLabelFontName", "CurXSectLabelFontSize",  "CurXSectLabelFontColor",
    "CurXSectLabelFontStyle"};

// Records every message box instead of showing it.
struct Messages {
  // Declared before the answerer, so it is built first and destroyed last, and the lambda never
  // appends to a dead list.
  QList<plat::MessageRequest> seen;
  plat::ScopedAnswerers answer{[this](const plat::MessageRequest& r) {
    seen << r;
    return int(plat::IDOK);
  }};
};

QString OlderProjectDb() {
  const QString path = cwtest::TempDir("up") + "/P1cordwane.mdb";
  CreateOlderProjectDatabase(path);
  return path;
}

QString OlderProgramDb() {
  const QString path = cwtest::TempDir("style") + "/cordwane2.mdb";
  CreateOlderProgramDatabase(path);
  return path;
}

} // namespace

TEST(ProjectUpgrade, AddsMissingTablesInOrderThenChangesNothing) {
  plat::Database db(OlderProjectDb());
  db.Open();
  const schematest::Snapshot before = schematest::Take(db);
  // Without this check the test would also pass on a file that already had the tables.
  for (const QString& t : kLaterProjectTables) ASSERT_FALSE(TableExists(t, db)) << t.toStdString();

  Messages m;
  UpgradeProjectDatabase(db);
  const schematest::Snapshot first = schematest::Take(db);
  // The new tables follow the old ones, in the order of the steps.
  EXPECT_EQ(first.tables.mid(before.tables.size()), kLaterProjectTables);
  EXPECT_TRUE(ColumnList(db, "Rectangles").ColumnExists("FillRect"));
  EXPECT_EQ(ColumnList(db, "WaterLevel").Names(),
            QStringList({"FenceName", "WaterNumber", "Width", "Style", "Color", "ShowSymbol", "ShowWaterLevel",
                         "Percent", "SymSize", "SymLineWidth", "SymColor", "Type"}));
  // Existing rows keep their values; the new column is empty in them.
  EXPECT_EQ(first.rows.at("XFence"), before.rows.at("XFence"));
  // Guards the [0] below. FillRect is appended as the last column, so a snapshot row "S|1" would
  // become "S|1|<null>" and nothing else in it may differ.
  ASSERT_EQ(first.rows.at("Rectangles").size(), 1);
  EXPECT_EQ(first.rows.at("Rectangles")[0], before.rows.at("Rectangles")[0] + "|<null>");

  UpgradeProjectDatabase(db);
  EXPECT_EQ(schematest::Take(db), first);
  EXPECT_TRUE(m.seen.isEmpty());
}

TEST(ProjectUpgrade, NewTablesWorkWithTheirKeys) {
  plat::Database db(OlderProjectDb());
  db.Open();
  UpgradeProjectDatabase(db);
  db.Execute("INSERT INTO Password (Pass) VALUES (:P)", {{"P", "secret"}});
  // The key of the password table refuses a second equal row.
  EXPECT_THROW(db.Execute("INSERT INTO Password (Pass) VALUES (:P)", {{"P", "secret"}}), plat::EDatabaseError);
  db.Execute("INSERT INTO Rectangles (NameID, FillRect) VALUES ('S', :F)", {{"F", true}});
  plat::Query q(&db, "SELECT FillRect FROM Rectangles WHERE NameID = 'S'");
  q.Open();
  // The true that was bound comes back as -1 when read as an integer, so a reader must compare
  // with zero, not with 1.
  EXPECT_EQ(q.AsInteger("FillRect"), -1);
}

// The seven tables are made before Rectangles is looked at, and the exception does not undo them:
// they are all there afterwards.
TEST(ProjectUpgrade, WithoutRectanglesTheTestFailsToTheCallerAfterTheTables) {
  const QString path = cwtest::TempDir("norect") + "/old.mdb";
  plat::Database db;
  db.Open(path, plat::Database::OpenMode::CreateIfMissing);
  db.Execute("CREATE TABLE XFence (NameID TEXT (200))");
  EXPECT_THROW(UpgradeProjectDatabase(db), plat::EDatabaseError);
  for (const QString& t : kLaterProjectTables) EXPECT_TRUE(TableExists(t, db)) << t.toStdString();
}

TEST(ProjectUpgrade, ATableThatExistsIsLeftAsItIs) {
  plat::Database db(OlderProjectDb());
  db.Open();
  // An older, narrower LegendStrata with a row.
  db.Execute("CREATE TABLE LegendStrata (XSectName TEXT (200), StrataName TEXT (200))");
  db.Execute("INSERT INTO LegendStrata VALUES ('North', 'Clay')");
  UpgradeProjectDatabase(db);
  // Existence is the whole test for a table; its columns are not compared or completed. The steps
  // after it still run, down to the last table.
  EXPECT_EQ(db.ColumnNames("LegendStrata"), QStringList({"XSectName", "StrataName"}));
  EXPECT_TRUE(TableExists("WaterLevelPoints", db));
}

TEST(TableExists, TrimsAndIgnoresCase) {
  const QString path = cwtest::TempDir("te") + "/t.mdb";
  plat::Database db;
  db.Open(path, plat::Database::OpenMode::CreateIfMissing);
  // The brackets keep the blanks inside the stored name. Finding it as "Spaced" shows that stored
  // names are trimmed too, not just the name asked for.
  db.Execute("CREATE TABLE [ Spaced ] (A LONG)");
  db.Execute("CREATE TABLE LegendStrata (A LONG)");
  struct Case {
    const char* name;
    bool found;
  } cases[] = {{"LegendStrata", true}, {" LegendStrata\t", true}, {"legendstrata", true},
               {"Spaced", true},       {"Legend", false},        {"", false}};
  // "Legend" must fail although LegendStrata begins with it: the whole name has to match.
  for (const Case& c : cases) EXPECT_EQ(TableExists(c.name, db), c.found) << c.name;
}

TEST(StyleUpgrade, AddsKeyMapColumnsAndFillRectThenChangesNothing) {
  plat::Database db(OlderProgramDb());
  db.Open();
  const schematest::Snapshot before = schematest::Take(db);
  Messages m;
  EXPECT_TRUE(UpgradeStyleDatabase(db));
  const QStringList keyMap = db.ColumnNames("TemplateKeyMap");
  // The seventeen new columns must be the last seventeen, in list order, which proves they were
  // appended and not mixed in.
  EXPECT_EQ(keyMap.mid(keyMap.size() - kKeyMapColumns.size()), kKeyMapColumns);
  EXPECT_TRUE(ColumnList(db, "TemplateRectangles").ColumnExists("FillRect"));
  const schematest::Snapshot first = schematest::Take(db);
  EXPECT_EQ(first.tables, before.tables);
  EXPECT_EQ(first.rows.at("TemplateFence"), before.rows.at("TemplateFence"));
  // The Default template's key-map row keeps its values; the new columns are empty.
  ASSERT_EQ(first.rows.at("TemplateKeyMap").size(), 1);
  EXPECT_TRUE(first.rows.at("TemplateKeyMap")[0].startsWith(before.rows.at("TemplateKeyMap")[0] + "|<null>"));

  EXPECT_TRUE(UpgradeStyleDatabase(db));
  EXPECT_EQ(schematest::Take(db), first);
  EXPECT_TRUE(m.seen.isEmpty());
}

TEST(StyleUpgrade, KMShowRectsDecidesForTheSixteen) {
  {
    // Has KMShowAllPaths only: the sixteen come, KMShowAllPaths stays single.
    plat::Database db(OlderProgramDb());
    db.Open();
    db.Execute("ALTER TABLE TemplateKeyMap ADD KMShowAllPaths LONG");
    UpgradeStyleDatabase(db);
    const QStringList cols = db.ColumnNames("TemplateKeyMap");
    EXPECT_EQ(cols.count("KMShowAllPaths"), 1);
    for (const QString& c : kKeyMapColumns) EXPECT_TRUE(cols.contains(c)) << c.toStdString();
  }
  {
    // Has KMShowRects: none of the other fifteen is added.
    plat::Database db(OlderProgramDb());
    db.Open();
    db.Execute("ALTER TABLE TemplateKeyMap ADD KMShowRects YESNO");
    UpgradeStyleDatabase(db);
    const QStringList cols = db.ColumnNames("TemplateKeyMap");
    // Still added, because its own absence decides, whatever KMShowRects says.
    EXPECT_TRUE(cols.contains("KMShowAllPaths"));
    EXPECT_FALSE(cols.contains("KMShowEllipses"));
    EXPECT_FALSE(cols.contains("CurXSectLabelFontStyle"));
  }
}

TEST(StyleUpgrade, AFailingColumnIsReportedAndTheRestAreAdded) {
  plat::Database db(OlderProgramDb());
  db.Open();
  // A column of the sixteen already there, under another letter case: adding it fails.
  db.Execute("ALTER TABLE TemplateKeyMap ADD kmshowgrid YESNO");
  Messages m;
  EXPECT_TRUE(UpgradeStyleDatabase(db));
  // Exactly one message: the fifteen columns that can be added raise none, and the failure does
  // not end the run.
  ASSERT_EQ(m.seen.size(), 1);
  EXPECT_TRUE(m.seen[0].text.startsWith("Error Adding KMShowGrid To TemplateKeyMap. ----- EDatabaseError"))
      << m.seen[0].text.toStdString();
  // Something must follow the class name, namely the text of the error itself.
  EXPECT_GT(m.seen[0].text.size(), QString("Error Adding KMShowGrid To TemplateKeyMap. ----- EDatabaseError").size());
  // The flags combine several groups of bits, so each group is masked out before it is compared.
  EXPECT_EQ(m.seen[0].flags & plat::MB_ICONMASK, unsigned(plat::MB_ICONERROR));
  EXPECT_EQ(m.seen[0].flags & plat::MB_BUTTONMASK, unsigned(plat::MB_OK));
  const ColumnList cols(db, "TemplateKeyMap");
  // ColumnExists ignores letter case, so the kmshowgrid made above counts as KMShowGrid here.
  for (const QString& c : kKeyMapColumns) EXPECT_TRUE(cols.ColumnExists(c)) << c.toStdString();
  EXPECT_TRUE(ColumnList(db, "TemplateRectangles").ColumnExists("FillRect"));
}

TEST(StyleUpgrade, AddStyleColumnBuildsItsStatement) {
  plat::Database db(OlderProgramDb());
  db.Open();
  Messages m;
  AddStyleColumn(db, "TemplatePage", "PMargin", "DOUBLE");
  EXPECT_TRUE(m.seen.isEmpty());
  EXPECT_EQ(db.ColumnNames("TemplatePage").last(), "PMargin");
  // A missing table is reported in a message here and not thrown, unlike in the test below, where
  // the upgrade has to read the table's columns first.
  AddStyleColumn(db, "NoSuchTable", "X", "LONG");
  ASSERT_EQ(m.seen.size(), 1);
  EXPECT_TRUE(m.seen[0].text.startsWith("Error Adding X To NoSuchTable. ----- EDatabaseError"));
}

TEST(StyleUpgrade, WithoutTemplateKeyMapTheTestFailsToTheCaller) {
  const QString path = cwtest::TempDir("nokm") + "/p.mdb";
  plat::Database db;
  db.Open(path, plat::Database::OpenMode::CreateIfMissing);
  // TemplateRectangles is present, so the missing TemplateKeyMap is what makes the upgrade throw.
  db.Execute("CREATE TABLE TemplateRectangles (Name TEXT (200))");
  EXPECT_THROW(UpgradeStyleDatabase(db), plat::EDatabaseError);
}
