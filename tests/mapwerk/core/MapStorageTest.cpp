// The map document's storage: loading boreholes, surveys and section paths,
// the project's borehole copy, refreshes, the map settings row, table lists,
// row counts and column upgrades.
#include "DataMod.h"
#include "MapColumnList.h"
#include "MapStorageHelpers.h"

#include "Database.h"
#include "DatabaseIndexes.h"
#include "Dialogs.h"
#include "ScopedAnswerers.h"
#include "TestSupport.h"
#include "model/DatabaseSchema.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace mapwerk;

namespace {

// A project "P1" with its project database, its log database and a master
// list in a database folder, and a document pointed at them as the map
// window points it.
struct Project {
  QString dbFolder, folder, master, projectDb, logDb;
  std::vector<plat::MessageRequest> boxes;
  plat::ScopedAnswerers answer{[this](const plat::MessageRequest& r) {
    boxes.push_back(r);
    return plat::IDOK;
  }};

  explicit Project(bool withMaster = true, bool withLog = true) {
    const QString root = cwtest::TempDir("mapstore");
    dbFolder = QDir(root).filePath("Database");
    folder = QDir(root).filePath("Project");
    QDir().mkpath(dbFolder);
    QDir().mkpath(folder);
    master = QDir(dbFolder).filePath("derazavadev.izo");
    projectDb = schema::ProjectDatabasePath(folder, "P1");
    logDb = schema::LogDatabasePath(folder, "P1");
    if (withMaster) schema::CreateMasterList(master);
    schema::CreateBlankProjectDatabase(projectDb);
    if (withLog) schema::CreateLogDatabase(logDb);
  }

  void Point(TDataMod& d) const {
    d.CurrentDb.ProjectNumber = "P1";
    d.CurrentDb.Directory = folder;
    d.CurrentDb.ProjectName = "Test project";
    d.Prefer.DatabaseDirectory = dbFolder;
    d.DataDBFile = projectDb;
    d.CordwaneDBFile = QDir(dbFolder).filePath("cordwane.mdb");
    d.LodrinDataDBFile = logDb;
    d.CordwaneDataDBFile = projectDb;
  }

  // The map of the project loaded once by a document of its own.
  bool LoadOnce() const {
    TDataMod d;
    Point(d);
    return d.LoadMap();
  }

  static void Exec(const QString& file, const QString& sql, const QVariantMap& params = {}) {
    plat::Database db(file);
    db.Execute(sql, params);
  }
  static int Count(const QString& file, const QString& sql, const QVariantMap& params = {}) {
    plat::Database db(file);
    plat::Query q(&db, sql);
    for (auto it = params.begin(); it != params.end(); ++it) q.SetParam(it.key(), it.value());
    q.Open();
    return q.AsInteger(0);
  }
  void AddHole(const QString& number, double x, double y, double depth, double elev, int symbol) const {
    Exec(logDb,
         "INSERT INTO Borehole (ProjectNumber, BoreholeNumber, [X-Coord], [Y-Coord], Depth, Elevation, WellSymbol) "
         "VALUES ('P1', :N, :X, :Y, :D, :E, :S)",
         {{"N", number}, {"X", x}, {"Y", y}, {"D", depth}, {"E", elev}, {"S", symbol}});
  }
  void AddReading(const QString& number, double depth, double x, double y, double z, double tdepth) const {
    Exec(logDb,
         "INSERT INTO DeviationSurvey (ProjectNumber, BoreholeNumber, Depth, Inclination, Azimuth, X, Y, Z, TDepth) "
         "VALUES ('P1', :N, :D, 5, 90, :X, :Y, :Z, :T)",
         {{"N", number}, {"D", depth}, {"X", x}, {"Y", y}, {"Z", z}, {"T", tdepth}});
  }
  void AddVertex(const QString& name, int index, double x, double y) const {
    Exec(projectDb, "INSERT INTO XPath (ProjectID, NameID, [Index], [X-Coord], [Y-Coord]) VALUES ('P1', :N, :I, :X, :Y)",
         {{"N", name}, {"I", index}, {"X", x}, {"Y", y}});
  }
  // The project database's Borehole rows as "number:x:y:symbol" in number order.
  QStringList ProjectHoles() const {
    plat::Database db(projectDb);
    plat::Query q(&db, "SELECT * FROM Borehole ORDER BY BoreholeNumber, rowid");
    q.Open();
    QStringList out;
    for (; !q.Eof(); q.Next())
      out << QString("%1:%2:%3:%4:%5")
                 .arg(q.AsString("ProjectID"), q.AsString("BoreholeNumber"))
                 .arg(q.AsFloat("X-Coord"))
                 .arg(q.AsFloat("Y-Coord"))
                 .arg(q.AsInteger("WellSymbol"));
    return out;
  }
};

} // namespace

// ---------------------------------------------------------------- boreholes

TEST(MapStorageBoreholes, LoadReadsBoreholesSurveysSortedAndTraces) {
  Project p;
  p.AddHole("B1", 100.5, 200.25, 30.0, 55.0, 41);
  p.AddHole("B2", 300.0, 400.0, 50.0, 60.0, 43);
  // Survey rows of B2 stored out of depth order.
  p.AddReading("B2", 20.0, 302.0, 401.0, 40.0, 20.5);
  p.AddReading("B2", 5.0, 300.5, 400.2, 55.0, 5.1);
  p.AddReading("B2", 10.0, 301.0, 400.5, 50.0, 10.2);
  Project::Exec(p.projectDb, "INSERT INTO Borehole (ProjectID, BoreholeNumber) VALUES ('OLD', 'GONE')");

  TDataMod d;
  p.Point(d);
  ASSERT_TRUE(d.LoadMap());
  ASSERT_TRUE(d.SetupMapClass());
  EXPECT_TRUE(p.boxes.empty());

  const auto& holes = d.BoreholeObjects.Boreholes;
  ASSERT_EQ(holes.size(), 2u);
  const SLog& b1 = holes[0];
  EXPECT_EQ(b1.BoreholeNumber, "B1");
  EXPECT_DOUBLE_EQ(b1.X, 100.5);
  EXPECT_DOUBLE_EQ(b1.Y, 200.25);
  EXPECT_DOUBLE_EQ(b1.Depth, 30.0);
  EXPECT_DOUBLE_EQ(b1.Elevation, 55.0);
  EXPECT_EQ(b1.WellSymbol, 41);
  EXPECT_EQ(b1.DevSurvey.Deviated, 0);
  ASSERT_EQ(b1.Trace.size(), 2u);
  EXPECT_EQ(b1.Trace[0], (Point_3D{100.5, 200.25, 55.0, 0.0}));
  EXPECT_EQ(b1.Trace[1], (Point_3D{100.5, 200.25, 25.0, 30.0}));

  const SLog& b2 = holes[1];
  EXPECT_EQ(b2.DevSurvey.Deviated, 1);
  ASSERT_EQ(b2.DevSurvey.Readings.size(), 3u);
  EXPECT_FLOAT_EQ(b2.DevSurvey.Readings[0].Depth, 5.0f);
  EXPECT_FLOAT_EQ(b2.DevSurvey.Readings[1].Depth, 10.0f);
  EXPECT_FLOAT_EQ(b2.DevSurvey.Readings[2].Depth, 20.0f);
  EXPECT_FLOAT_EQ(b2.DevSurvey.Readings[0].Inclination, 5.0f);
  EXPECT_FLOAT_EQ(b2.DevSurvey.Readings[0].Azimuth, 90.0f);
  ASSERT_EQ(b2.Trace.size(), 3u);
  EXPECT_EQ(b2.Trace[0], (Point_3D{300.5, 400.2, 55.0, 5.1}));
  EXPECT_EQ(b2.Trace[2], (Point_3D{302.0, 401.0, 40.0, 20.5}));

  // The project database's copy is replaced by the list.
  EXPECT_EQ(p.ProjectHoles(), (QStringList{"P1:B1:100.5:200.25:41", "P1:B2:300:400:43"}));
  // Every collection works on the document's transform.
  EXPECT_EQ(d.BoreholeObjects.MapClass, &d.Map);
  EXPECT_EQ(d.CrossSectionObjects.MapClass, &d.Map);
  EXPECT_EQ(d.PolygonObjects.MapClass, &d.Map);
  EXPECT_EQ(d.NorthArrowObjects.MapClass, &d.Map);
  // The log database is let go after the load.
  EXPECT_FALSE(d.LodrinDataDB.Connected());
}

// The surveys of many boreholes, their rows spread over the table, read the
// same with the survey index as by a full scan of the table for each
// borehole (the index kept out of a copy of the database).
TEST(MapStorageBoreholes, SurveysOfManyBoreholesReadTheSameWithAndWithoutTheIndex) {
  Project indexed;
  const int holes = 400;
  {
    plat::Database log(indexed.logDb);
    plat::Transaction t(log);
    for (int h = 0; h < holes; ++h)
      log.Execute("INSERT INTO Borehole (ProjectNumber, BoreholeNumber, [X-Coord], [Y-Coord], Depth, Elevation, "
                  "WellSymbol) VALUES ('P1', :N, :X, :Y, 30, 50, 36)",
                  {{"N", QStringLiteral("B%1").arg(h, 4, 10, QLatin1Char('0'))}, {"X", 10.0 * h}, {"Y", 5.0 * h}});
    // Round by round, every borehole of the round gets one reading: depths
    // out of order, equal depths in pairs, some boreholes without any.
    const double depths[] = {20.0, 5.0, 10.0, 5.0, 12.5};
    for (int round = 0; round < 5; ++round)
      for (int n = 0; n < holes; ++n) {
        const int h = round % 2 ? holes - 1 - n : n;
        if (h % 7 == 3 || round > h % 5 + 1) continue;
        QString number = QStringLiteral("B%1").arg(h, 4, 10, QLatin1Char('0'));
        if (h % 11 == 0 && round == 2) number = number.toLower();  // the same borehole to every reader
        log.Execute("INSERT INTO DeviationSurvey (ProjectNumber, BoreholeNumber, Depth, Inclination, Azimuth, X, Y, Z, "
                    "TDepth) VALUES ('P1', :N, :D, :I, :A, :X, :Y, :Z, :T)",
                    {{"N", number}, {"D", depths[round]}, {"I", round + h % 3}, {"A", 10.0 * round},
                     {"X", 10.0 * h + round}, {"Y", 5.0 * h - round}, {"Z", 50.0 - depths[round]},
                     {"T", depths[round] + 0.25 * round}});
      }
    t.Commit();
  }
  // The copy without the indexes: a view of each name keeps the load from
  // adding them back.
  Project plain;
  ASSERT_TRUE(QFile::remove(plain.logDb));
  ASSERT_TRUE(QFile::copy(indexed.logDb, plain.logDb));
  {
    plat::Database log(plain.logDb);
    for (const DatabaseIndex& i : LogDatabaseIndexes()) {
      log.Execute("DROP INDEX " + plat::QuoteIdent(QLatin1String(i.name)));
      log.Execute("CREATE VIEW " + plat::QuoteIdent(QLatin1String(i.name)) + " AS SELECT 1 AS One");
    }
  }

  TDataMod a, b;
  plain.Point(a);
  indexed.Point(b);
  ASSERT_TRUE(a.LoadMap());
  ASSERT_TRUE(b.LoadMap());
  EXPECT_TRUE(plain.boxes.empty());
  EXPECT_TRUE(indexed.boxes.empty());
  EXPECT_EQ(Project::Count(plain.logDb, "SELECT Count(*) FROM sqlite_master WHERE type = 'index' AND name LIKE 'cw%'"), 0);
  EXPECT_EQ(Project::Count(indexed.logDb,
                           "SELECT Count(*) FROM sqlite_master WHERE type = 'index' AND name = 'cwDeviationSurveyBorehole'"),
            1);
  const auto& x = a.BoreholeObjects.Boreholes;
  const auto& y = b.BoreholeObjects.Boreholes;
  ASSERT_EQ(x.size(), size_t(holes));
  ASSERT_EQ(y.size(), size_t(holes));
  size_t readings = 0, deviated = 0;
  for (size_t i = 0; i < x.size(); ++i) {
    SCOPED_TRACE(x[i].BoreholeNumber.toStdString());
    EXPECT_EQ(x[i].BoreholeNumber, y[i].BoreholeNumber);
    EXPECT_TRUE(x[i].DevSurvey == y[i].DevSurvey);
    EXPECT_TRUE(x[i].Trace == y[i].Trace);
    readings += x[i].DevSurvey.Readings.size();
    deviated += x[i].DevSurvey.Deviated != 0;
  }
  EXPECT_GT(readings, 800u);
  EXPECT_GT(deviated, 300u);
  EXPECT_LT(deviated, size_t(holes));
}

TEST(MapStorageBoreholes, TheLoadGivesEachBoreholeTheSurveyItsOwnReadingGives) {
  // Numbers that differ in case or by a trailing space, a borehole listed
  // twice, readings of a borehole that is not listed, equal depths, and a
  // number that holds only digits.
  Project p;
  p.AddHole("A-1", 0, 0, 30, 50, 36);
  p.AddHole("a-2", 1, 1, 30, 50, 36);
  p.AddHole("B-3", 2, 2, 30, 50, 36);
  p.AddHole("A-1", 3, 3, 30, 50, 36);
  p.AddHole("C-4 ", 4, 4, 30, 50, 36);
  p.AddHole("C-4", 5, 5, 30, 50, 36);
  p.AddHole("0105", 6, 6, 30, 50, 36);
  p.AddHole("E-6", 7, 7, 30, 50, 36);
  const struct {
    const char* number;
    double depth;
  } readings[] = {{"a-1", 10}, {"A-1", 5}, {"A-2", 7}, {"A-2", 7}, {"Z-9", 1}, {"C-4", 3},
                  {"C-4 ", 4}, {"105", 2}, {"0105", 9}, {"b-3", 12}, {"B-3", 12}, {"A-1", 10}};
  double x = 0;
  for (const auto& r : readings) {
    x += 1;
    p.AddReading(r.number, r.depth, x, 100 - x, 50 - r.depth, r.depth + x / 8);
  }

  TDataMod d;
  p.Point(d);
  ASSERT_TRUE(d.LoadMap());
  EXPECT_TRUE(p.boxes.empty());
  ASSERT_EQ(d.Boreholes().size(), 8u);
  ASSERT_TRUE(storage::Connect(d.LodrinDataDB, d.LodrinDataDBFile));
  d.LodrinTableNames.ReadTableNames(d.LodrinDataDB);
  size_t total = 0;
  for (const SLog& b : std::as_const(d.Boreholes())) {
    SCOPED_TRACE(b.BoreholeNumber.toStdString());
    DevSurvey own;
    d.OpenBoreholeDeviationSurvey(b.BoreholeNumber, own);
    EXPECT_TRUE(b.DevSurvey == own);
    total += b.DevSurvey.Readings.size();
  }
  EXPECT_EQ(total, 13u);
  EXPECT_EQ(d.Boreholes()[7].DevSurvey.Deviated, 0);
}

TEST(MapStorageBoreholes, WithoutSurveyTableEveryBoreholeIsStraight) {
  Project p;
  p.AddHole("B1", 10.0, 20.0, 12.0, 100.0, 36);
  p.AddReading("B1", 5.0, 11.0, 21.0, 95.0, 5.0);
  Project::Exec(p.logDb, "DROP TABLE DeviationSurvey");
  TDataMod d;
  p.Point(d);
  ASSERT_TRUE(d.LoadMap());
  ASSERT_EQ(d.BoreholeObjects.Boreholes.size(), 1u);
  const SLog& b = d.BoreholeObjects.Boreholes[0];
  EXPECT_EQ(b.DevSurvey.Deviated, 0);
  EXPECT_TRUE(b.DevSurvey.Readings.empty());
  ASSERT_EQ(b.Trace.size(), 2u);
  EXPECT_EQ(b.Trace[1], (Point_3D{10.0, 20.0, 88.0, 12.0}));
  EXPECT_TRUE(p.boxes.empty());
}

namespace {

// The project's copy of the borehole list as the engine holds it, row by row
// in stored order: each written column quoted by the engine (texts in quotes,
// reals with their point), then any other column.
QStringList StoredCopy(const QString& projectDb) {
  plat::Database db(projectDb);
  plat::Query q(&db, "SELECT quote(ProjectID) || ' ' || quote(BoreholeNumber) || ' ' || quote(WellSymbol) || ' ' || "
                     "quote([X-Coord]) || ' ' || quote([Y-Coord]) || ' ' || quote(Elevation) || ' ' || quote(Depth), * "
                     "FROM Borehole ORDER BY rowid");
  q.Open();
  QStringList rows;
  for (; !q.Eof(); q.Next()) {
    QString row = q.AsString(0);
    for (int i = 8; i < q.FieldCount(); ++i) row += " " + q.FieldNames()[i] + "=" + q.AsString(i, "NULL");
    rows << row;
  }
  return rows;
}

// A file's bytes and time of last change.
struct FileState {
  QByteArray bytes;
  QDateTime changed;
  explicit FileState(const QString& file) : changed(QFileInfo(file).lastModified()) {
    QFile f(file);
    if (f.open(QIODevice::ReadOnly)) bytes = f.readAll();
  }
  bool operator==(const FileState&) const = default;
};

} // namespace

// The map's load keeps a copy of the borehole list in the project database:
// a load that finds the copy already holding the list leaves the file as it
// is (no write, no wait for the disk), whatever was loaded before.
TEST(MapStorageBoreholes, CopyAlreadyHoldingTheListLeavesProjectFileUntouched) {
  Project p;
  p.AddHole("B1", 1.0, 2.0, 10.0, 50.0, 36);
  p.AddHole("b2", 3.5, -4.25, 20.0, 60.0, 37);
  p.AddHole("B3", 5.0, 6.0, 0.0, -0.0, 0);
  ASSERT_TRUE(p.LoadOnce());
  const QStringList copy{"'P1' 'B1' 36 1.0 2.0 50.0 10.0", "'P1' 'b2' 37 3.5 -4.25 60.0 20.0",
                         "'P1' 'B3' 0 5.0 6.0 0.0 0.0"};
  ASSERT_EQ(StoredCopy(p.projectDb), copy);
  const FileState before(p.projectDb);
  for (int load = 0; load < 2; ++load) ASSERT_TRUE(p.LoadOnce());
  EXPECT_TRUE(FileState(p.projectDb) == before);
  EXPECT_FALSE(QFileInfo::exists(p.projectDb + "-journal"));
  EXPECT_EQ(StoredCopy(p.projectDb), copy);
  EXPECT_TRUE(p.boxes.empty());
}

// Every difference between the list read and the project's copy, on either
// side, has the copy replaced by the list: the copy then holds exactly the
// list, in its order.
TEST(MapStorageBoreholes, EveryDifferenceFromTheListReplacesTheProjectCopy) {
  struct Case {
    const char* what;
    const char* logDb;      // run on the log database after the first load
    const char* projectDb;  // run on the project database after the first load
    QStringList copy;       // the copy after the second load
  };
  const QString b1 = "'P1' 'B1' 36 1.0 2.0 50.0 10.0", b2 = "'P1' 'B2' 37 3.0 4.0 60.0 20.0",
                b3 = "'P1' 'B3' 38 5.0 6.0 70.0 30.0";
  const Case cases[] = {
      {"added", "INSERT INTO Borehole (ProjectNumber, BoreholeNumber, [X-Coord], [Y-Coord], Depth, Elevation, "
                "WellSymbol) VALUES ('P1', 'B4', 7, 8, 40, 80, 39)",
       "", {b1, b2, b3, "'P1' 'B4' 39 7.0 8.0 80.0 40.0"}},
      {"removed", "DELETE FROM Borehole WHERE BoreholeNumber = 'B2'", "", {b1, b3}},
      {"reordered", "UPDATE Borehole SET rowid = 100 WHERE BoreholeNumber = 'B1'", "", {b2, b3, b1}},
      {"number's case", "UPDATE Borehole SET BoreholeNumber = 'b2' WHERE BoreholeNumber = 'B2'", "",
       {b1, "'P1' 'b2' 37 3.0 4.0 60.0 20.0", b3}},
      {"symbol", "UPDATE Borehole SET WellSymbol = 40 WHERE BoreholeNumber = 'B2'", "",
       {b1, "'P1' 'B2' 40 3.0 4.0 60.0 20.0", b3}},
      {"easting", "UPDATE Borehole SET [X-Coord] = 3.0000000001 WHERE BoreholeNumber = 'B2'", "",
       {b1, "'P1' 'B2' 37 3.0000000001 4.0 60.0 20.0", b3}},
      {"northing", "UPDATE Borehole SET [Y-Coord] = -4 WHERE BoreholeNumber = 'B2'", "",
       {b1, "'P1' 'B2' 37 3.0 -4.0 60.0 20.0", b3}},
      {"elevation", "UPDATE Borehole SET Elevation = 61 WHERE BoreholeNumber = 'B2'", "",
       {b1, "'P1' 'B2' 37 3.0 4.0 61.0 20.0", b3}},
      {"depth", "UPDATE Borehole SET Depth = 21 WHERE BoreholeNumber = 'B3'", "",
       {b1, b2, "'P1' 'B3' 38 5.0 6.0 70.0 21.0"}},
      {"copy's project", "", "UPDATE Borehole SET ProjectID = 'P2' WHERE BoreholeNumber = 'B3'", {b1, b2, b3}},
      {"copy's number", "", "UPDATE Borehole SET BoreholeNumber = 'b1' WHERE BoreholeNumber = 'B1'", {b1, b2, b3}},
      {"copy's row of another project", "",
       "INSERT INTO Borehole (ProjectID, BoreholeNumber) VALUES ('OLD', 'GONE')", {b1, b2, b3}},
      {"copy's row missing", "", "DELETE FROM Borehole WHERE BoreholeNumber = 'B3'", {b1, b2, b3}},
      {"copy's missing value", "", "UPDATE Borehole SET Elevation = NULL WHERE BoreholeNumber = 'B1'", {b1, b2, b3}},
      {"copy's value kept as text", "", "UPDATE Borehole SET Depth = 'ten' WHERE BoreholeNumber = 'B1'",
       {b1, b2, b3}},
      {"copy's value kept as a real", "", "UPDATE Borehole SET WellSymbol = 36.5 WHERE BoreholeNumber = 'B1'",
       {b1, b2, b3}},
      {"copy's order", "", "UPDATE Borehole SET rowid = 100 WHERE BoreholeNumber = 'B1'", {b1, b2, b3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Project p;
    p.AddHole("B1", 1.0, 2.0, 10.0, 50.0, 36);
    p.AddHole("B2", 3.0, 4.0, 20.0, 60.0, 37);
    p.AddHole("B3", 5.0, 6.0, 30.0, 70.0, 38);
    {
      TDataMod d;
      p.Point(d);
      ASSERT_TRUE(d.LoadMap());
    }
    ASSERT_EQ(StoredCopy(p.projectDb), (QStringList{b1, b2, b3}));
    if (*c.logDb) Project::Exec(p.logDb, c.logDb);
    if (*c.projectDb) Project::Exec(p.projectDb, c.projectDb);
    ASSERT_TRUE(p.LoadOnce());
    EXPECT_EQ(StoredCopy(p.projectDb), c.copy);
    EXPECT_TRUE(p.boxes.empty());
  }
}

// A copy whose table has a column the load does not write is replaced, as
// it always was: the column is emptied.
TEST(MapStorageBoreholes, CopyWithAnotherColumnIsReplaced) {
  Project p;
  p.AddHole("B1", 1.0, 2.0, 10.0, 50.0, 36);
  ASSERT_TRUE(p.LoadOnce());
  Project::Exec(p.projectDb, "ALTER TABLE Borehole ADD COLUMN Remark TEXT(50)");
  Project::Exec(p.projectDb, "UPDATE Borehole SET Remark = 'note'");
  ASSERT_EQ(StoredCopy(p.projectDb), QStringList{"'P1' 'B1' 36 1.0 2.0 50.0 10.0 Remark=note"});
  ASSERT_TRUE(p.LoadOnce());
  EXPECT_EQ(StoredCopy(p.projectDb), QStringList{"'P1' 'B1' 36 1.0 2.0 50.0 10.0 Remark=NULL"});
}

TEST(MapStorageBoreholes, EmptyBoreholeTableKeepsListAndProjectRows) {
  Project p;
  Project::Exec(p.projectDb, "INSERT INTO Borehole (ProjectID, BoreholeNumber) VALUES ('P1', 'KEEP')");
  TDataMod d;
  p.Point(d);
  SLog kept;
  kept.BoreholeNumber = "KEEP";
  d.BoreholeObjects.Boreholes = {kept};
  d.LodrinDataDB.SetFileName(p.logDb);
  d.ReadBoreholes();
  ASSERT_EQ(d.BoreholeObjects.Boreholes.size(), 1u);
  EXPECT_EQ(d.BoreholeObjects.Boreholes[0].BoreholeNumber, "KEEP");
  EXPECT_TRUE(d.BoreholeObjects.Boreholes[0].Trace.empty());
  EXPECT_EQ(p.ProjectHoles(), QStringList{"P1:KEEP:0:0:0"});
}

TEST(MapStorageBoreholes, FailedReplacementLeavesProjectRowsWhole) {
  Project p;
  p.AddHole("B1", 1.0, 2.0, 3.0, 4.0, 36);
  p.AddHole("B2", 5.0, 6.0, 7.0, 8.0, 36);
  // A project table that refuses B2 (the second row of the replacement).
  Project::Exec(p.projectDb, "DROP TABLE Borehole");
  Project::Exec(p.projectDb, "CREATE TABLE Borehole (ProjectID TEXT(100), BoreholeNumber TEXT(100), WellSymbol SHORT, "
                             "Elevation DOUBLE, Depth DOUBLE, [X-Coord] DOUBLE, [Y-Coord] DOUBLE, "
                             "CHECK (BoreholeNumber <> 'B2'))");
  Project::Exec(p.projectDb, "INSERT INTO Borehole (ProjectID, BoreholeNumber) VALUES ('P1', 'OLD1')");
  Project::Exec(p.projectDb, "INSERT INTO Borehole (ProjectID, BoreholeNumber) VALUES ('P1', 'OLD2')");
  TDataMod d;
  p.Point(d);
  d.LodrinDataDB.SetFileName(p.logDb);
  d.CordwaneDataDB.SetFileName(p.projectDb);
  d.ReadBoreholes();
  EXPECT_EQ(d.BoreholeObjects.Boreholes.size(), 2u); // the map still shows what it read
  EXPECT_EQ(p.ProjectHoles(), (QStringList{"P1:OLD1:0:0:0", "P1:OLD2:0:0:0"}));
}

TEST(MapStorageBoreholes, RefreshMatchesTrimmedNumberWithoutRegardToCase) {
  struct Case {
    const char* asked;
    bool updates;
  };
  for (const Case c : {Case{"B1", true}, Case{"  B1 ", true}, Case{"b1", true}, Case{"B9", false}}) {
    SCOPED_TRACE(c.asked);
    Project p;
    p.AddHole("B1", 1.0, 2.0, 10.0, 50.0, 36);
    p.AddHole("B2", 3.0, 4.0, 10.0, 50.0, 36);
    TDataMod d;
    p.Point(d);
    ASSERT_TRUE(d.LoadMap());
    const std::vector<Point_3D> oldTrace = d.BoreholeObjects.Boreholes[0].Trace;
    // The log program moves B1 and gives it a survey.
    Project::Exec(p.logDb, "UPDATE Borehole SET [X-Coord] = 11, [Y-Coord] = 12, WellSymbol = 40 WHERE "
                           "BoreholeNumber = 'B1'");
    p.AddReading("B1", 2.0, 11.0, 12.0, 48.0, 2.0);

    EXPECT_TRUE(d.RefreshBoreholes(c.asked));
    const SLog& b1 = d.BoreholeObjects.Boreholes[0];
    if (c.updates) {
      EXPECT_DOUBLE_EQ(b1.X, 11.0);
      EXPECT_EQ(b1.WellSymbol, 40);
      EXPECT_EQ(b1.DevSurvey.Deviated, 1);
      EXPECT_EQ(b1.Trace, oldTrace); // the trace waits for the next full read
      EXPECT_EQ(p.ProjectHoles(), (QStringList{"P1:B1:11:12:40", "P1:B2:3:4:36"}));
    } else {
      EXPECT_DOUBLE_EQ(b1.X, 1.0);
      EXPECT_EQ(p.ProjectHoles(), (QStringList{"P1:B1:1:2:36", "P1:B2:3:4:36"}));
    }
    EXPECT_FALSE(d.LodrinDataDB.Connected());
    EXPECT_TRUE(p.boxes.empty());
  }
}

TEST(MapStorageBoreholes, RefreshOfTwoRecordsWithOneNumberLeavesOneRow) {
  Project p;
  p.AddHole("B1", 1.0, 2.0, 10.0, 50.0, 36);
  TDataMod d;
  p.Point(d);
  ASSERT_TRUE(d.LoadMap());
  d.BoreholeObjects.Boreholes.push_back(d.BoreholeObjects.Boreholes[0]);
  Project::Exec(p.logDb, "UPDATE Borehole SET [X-Coord] = 7");
  EXPECT_TRUE(d.RefreshBoreholes("B1"));
  EXPECT_DOUBLE_EQ(d.BoreholeObjects.Boreholes[0].X, 7.0);
  EXPECT_DOUBLE_EQ(d.BoreholeObjects.Boreholes[1].X, 7.0);
  EXPECT_EQ(p.ProjectHoles(), QStringList{"P1:B1:7:2:36"});
}

// ---------------------------------------------------------------- paths

TEST(MapStoragePaths, PathsComeInTableOrderAndSurviveAnEmptiedTable) {
  Project p;
  p.AddVertex("North", 1, 10.0, 20.0);
  p.AddVertex("East", 1, 5.0, 5.0);
  p.AddVertex("North", 3, 30.0, 40.0);
  p.AddVertex("North", 2, 20.0, 30.0);
  p.AddVertex("East", 2, 6.0, 7.5);
  TDataMod d;
  p.Point(d);
  d.ReadCrossSectionPaths();
  const auto& paths = d.CrossSectionObjects.Paths;
  ASSERT_EQ(paths.size(), 2u);
  EXPECT_EQ(paths[0].NameID, "North");
  EXPECT_EQ(paths[1].NameID, "East");
  ASSERT_EQ(paths[0].Path.size(), 3u);
  EXPECT_DOUBLE_EQ(paths[0].Path[1].x, 20.0);
  EXPECT_DOUBLE_EQ(paths[0].Path[2].y, 40.0);
  EXPECT_DOUBLE_EQ(paths[1].Path[1].y, 7.5);
  EXPECT_FALSE(d.CordwaneDataDB.Connected());

  Project::Exec(p.projectDb, "DELETE FROM XPath");
  d.ReadCrossSectionPaths();
  EXPECT_EQ(d.CrossSectionObjects.Paths.size(), 2u);
  EXPECT_TRUE(p.boxes.empty());
}

// The load reads the section paths and keeps the borehole copy through the
// project database's own connection when the paths are in that same file
// (the file is not opened twice); paths in a file of their own are read
// from there, and the copy goes there.
TEST(MapStoragePaths, LoadUsesTheProjectConnectionForPathsInTheSameFile) {
  for (const bool ownFile : {false, true}) {
    SCOPED_TRACE(ownFile ? "paths in a file of their own" : "paths in the project database");
    Project p;
    p.AddHole("B1", 1.0, 2.0, 10.0, 50.0, 36);
    const QString pathFile = ownFile ? QDir(p.folder).filePath("paths.mdb") : p.projectDb;
    if (ownFile) schema::CreateBlankProjectDatabase(pathFile);
    Project::Exec(pathFile, "INSERT INTO XPath (ProjectID, NameID, [Index], [X-Coord], [Y-Coord]) "
                            "VALUES ('P1', 'North', 1, 10, 20)");
    TDataMod d;
    p.Point(d);
    d.CordwaneDataDBFile = pathFile;
    ASSERT_TRUE(d.LoadMap());
    ASSERT_EQ(d.CrossSectionObjects.Paths.size(), 1u);
    EXPECT_EQ(d.CrossSectionObjects.Paths[0].NameID, "North");
    EXPECT_TRUE(d.DataDB.Connected());
    EXPECT_EQ(d.CordwaneDataDB.Connected(), ownFile);
    EXPECT_EQ(StoredCopy(pathFile), QStringList{"'P1' 'B1' 36 1.0 2.0 50.0 10.0"});
    if (ownFile) EXPECT_TRUE(StoredCopy(p.projectDb).isEmpty());
    EXPECT_TRUE(p.boxes.empty());
  }
}

TEST(MapStoragePaths, UnreadableTableIsReported) {
  Project p;
  Project::Exec(p.projectDb, "DROP TABLE XPath");
  TDataMod d;
  p.Point(d);
  d.ReadCrossSectionPaths();
  ASSERT_EQ(p.boxes.size(), 1u);
  EXPECT_TRUE(p.boxes[0].text.startsWith("Error reading CrossSectionTable. EDatabaseError"));
}

// ---------------------------------------------------------------- databases

TEST(MapStorageDatabases, MissingLogDatabaseNeverReachesAnotherProjectsFile) {
  Project other;
  other.AddHole("A1", 1.0, 1.0, 1.0, 1.0, 36);
  Project p(true, /*withLog=*/false);
  TDataMod d;
  other.Point(d);
  ASSERT_TRUE(d.LoadMap());
  ASSERT_EQ(d.BoreholeObjects.Boreholes.size(), 1u);

  p.Point(d);
  EXPECT_FALSE(d.LoadMap()); // the borehole table cannot be opened: reported, no fitting
  EXPECT_FALSE(p.boxes.empty());
  EXPECT_FALSE(d.LodrinDataDB.Connected());
  EXPECT_EQ(d.CountRows("Borehole"), 0);
  EXPECT_FALSE(QFile::exists(p.logDb)); // no empty database made in its place
  EXPECT_TRUE(d.LodrinTableNames.Names.isEmpty());
}

TEST(MapStorageDatabases, CountRowsAndTableNames) {
  Project p;
  p.AddHole("B1", 1.0, 1.0, 1.0, 1.0, 36);
  p.AddHole("B2", 1.0, 1.0, 1.0, 1.0, 36);
  TDataMod d;
  d.LodrinDataDB.SetFileName(p.logDb);
  EXPECT_EQ(d.CountRows("Borehole"), 2);
  EXPECT_EQ(d.CountRows("NoSuchTable"), 0);

  TTableNameListClass list;
  list.Refresh(d.LodrinDataDB);
  EXPECT_TRUE(list.TableExists("DeviationSurvey"));
  list.Names = QStringList{"Borehole  ", " MapLines"};
  EXPECT_TRUE(list.TableExists("Borehole"));
  EXPECT_TRUE(list.TableExists("MapLines "));
  EXPECT_TRUE(list.TableExists("maplines")); // the engine ignores case in table names
  EXPECT_FALSE(list.TableExists("MapLine"));
}

TEST(MapStorageDatabases, ColumnListOfAFailingDatasetIsEmptyAndClosed) {
  Project p;
  plat::Database db(p.logDb);
  plat::Query bad(&db, "SELECT * FROM NoSuchTable");
  const mapwerk::TMapColumnList empty(bad);
  EXPECT_FALSE(empty.ColumnExists("Depth"));
  EXPECT_FALSE(bad.Active());

  plat::Query good(&db, "SELECT * FROM Borehole");
  good.Open();
  const mapwerk::TMapColumnList list(good);
  EXPECT_TRUE(good.Active());
  EXPECT_TRUE(list.ColumnExists(" x-coord "));
  plat::Query closed(&db, "SELECT * FROM Borehole");
  const mapwerk::TMapColumnList list2(closed);
  EXPECT_FALSE(closed.Active());
  EXPECT_TRUE(list2.ColumnExists("WellSymbol"));
}

TEST(MapStorageDatabases, AddColumnNumberAndTextFormsAddThenRead) {
  Project p;
  Project::Exec(p.master, "INSERT INTO Projects (ProjectNumber) VALUES ('P1')");
  Project::Exec(p.master, "INSERT INTO Projects (ProjectNumber) VALUES ('P2')");
  TDataMod d;
  plat::Database db(p.master);
  plat::Query q(&db, "SELECT * FROM Projects WHERE ProjectNumber = :Id");
  q.SetParam("Id", "P2");
  q.Open();
  {
    const mapwerk::TMapColumnList list(q);
    EXPECT_FLOAT_EQ(d.AddColumnIfNotExist("Extra", 7.5f, list, q, "Projects"), 7.5f);
    EXPECT_EQ(d.AddColumnIfNotExist("ExtraName", QString("Fallback"), list, q, "Projects"), "Fallback");
  }
  // The dataset is open again on its former query and parameter.
  ASSERT_TRUE(q.Active());
  EXPECT_EQ(q.AsString("ProjectNumber"), "P2");
  EXPECT_TRUE(db.ColumnNames("Projects").contains("Extra"));
  EXPECT_TRUE(db.ColumnNames("Projects").contains("ExtraName"));

  db.Execute("UPDATE Projects SET Extra = 2.25, ExtraName = 'Stored'");
  q.Open();
  const mapwerk::TMapColumnList list(q);
  EXPECT_FLOAT_EQ(d.AddColumnIfNotExist("Extra", 7.5f, list, q, "Projects"), 2.25f);
  EXPECT_EQ(d.AddColumnIfNotExist("ExtraName", QString("Fallback"), list, q, "Projects"), "Stored");
  struct Case {
    QVariant stored;
    float number;
    QString text;
  };
  for (const Case& c : {Case{0, 7.5f, "Fallback"}, Case{QVariant(), 7.5f, "Fallback"}, Case{"0", 7.5f, "Fallback"},
                        Case{"   ", 7.5f, "Fallback"}}) {
    db.Execute("UPDATE Projects SET Extra = :V, ExtraName = :V", {{"V", c.stored}});
    q.Open();
    EXPECT_FLOAT_EQ(d.AddColumnIfNotExist("Extra", 7.5f, list, q, "Projects"), c.number);
    EXPECT_EQ(d.AddColumnIfNotExist("ExtraName", QString("Fallback"), list, q, "Projects"), c.text);
  }
}

TEST(MapStorageDatabases, AddColumnTypeWordForm) {
  Project p;
  TDataMod d;
  plat::Database db(p.logDb);
  plat::Query q(&db, "SELECT * FROM Borehole");
  d.AddColumnIfNotExist("Azimuth", "NUMBER", q, "Borehole");
  d.AddColumnIfNotExist("Remark", "STRING", q, "Borehole");
  d.AddColumnIfNotExist("Depth", "NUMBER", q, "Borehole"); // there already
  d.AddColumnIfNotExist("Other", "WORD", q, "Borehole");   // no such type word: nothing added
  const QStringList cols = db.ColumnNames("Borehole");
  EXPECT_TRUE(cols.contains("Azimuth"));
  EXPECT_TRUE(cols.contains("Remark"));
  EXPECT_FALSE(cols.contains("Other"));
  EXPECT_FALSE(q.Active());
  db.Execute("INSERT INTO Borehole (BoreholeNumber, Azimuth, Remark) VALUES ('X', 1.5, 'text')");
  EXPECT_EQ(Project::Count(p.logDb, "SELECT Count(*) FROM Borehole WHERE Azimuth = 1.5 AND Remark = 'text'"), 1);
  EXPECT_TRUE(p.boxes.empty());

  // A failure is shown and leaves the dataset closed.
  plat::Query bad(&db, "SELECT * FROM MapNorthArrows");
  bad.SetSQL("SELECT * FROM Borehole");
  bad.Open();
  d.AddColumnIfNotExist("Size", "NUMBER", bad, "MapNorthArrows");
  ASSERT_EQ(p.boxes.size(), 1u);
  EXPECT_TRUE(p.boxes[0].text.startsWith("AddColumnIfNotExist Method: /nEDatabaseError"));
  EXPECT_FALSE(bad.Active());
}
