// Stored values that once made loading or painting run without end or ask
// for gigabytes: far-away and very many strata points, extreme template
// column widths, pattern stretches and axis spacings, and object, vertex and
// point numbers near the top of the integer range. Each case damages the
// sample project with SQL, opens the section or the map through the main
// window, paints it, and expects the program to finish with a bounded number
// of messages and a loaded document of bounded size.
#include "EditorTestSupport.h"
#include "MapMainWindowEnv.h"

#include "DataMod.h"
#include "Database.h"
#include "ScopedAnswerers.h"
#include "model/DatabaseSchema.h"
#include "model/SampleProject.h"

#include <QCoreApplication>
#include <QImage>
#include <QScrollArea>
#include <gtest/gtest.h>

namespace {

using editortest::Env;
using mapmain_test::HandOverEnv;

enum class Db { Project, Program, Log };

struct Damage {
  const char* name;
  Db db;
  std::vector<const char*> sql;
  int maxMessages;  // message boxes the whole open and paint may show
  int vertices = -1; // map: the vertices loaded, all polylines and polygons together
};

void Apply(const QString& path, const std::vector<const char*>& statements) {
  plat::Database db;
  db.Open(path);
  for (const char* s : statements) db.Execute(QString::fromUtf8(s));
}

QString PathOf(Db which, const QString& projectDb, const QString& programDb, const QString& logDb) {
  switch (which) {
  case Db::Project: return projectDb;
  case Db::Program: return programDb;
  case Db::Log: return logDb;
  }
  return {};
}

// Points of the first stored line of the section B-B', replaced by `n` rows
// along the section.
#define CW_FIRST_LINE                                                                                            \
  "(SELECT StrataName, LineIndex, LineType FROM StrataPoints WHERE NameID = 'B-B''' ORDER BY rowid LIMIT 1)"

// ---- sections ----------------------------------------------------------------

class DamagedSection : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedSection, OpensAndPaintsInBoundedWork) {
  const Damage& d = GetParam();
  Env env;
  Apply(PathOf(d.db, env.ProjectDbPath(), env.ProgramDbPath(), QString()), d.sql);
  TFenceDiagramForm* form = env.OpenSection(QString::fromLatin1(schema::kSampleSectionB));
  ASSERT_NE(form, nullptr) << env.messages.join(QLatin1Char('\n')).toStdString();
  QCoreApplication::processEvents();
  QWidget* page = form->ScrollBox->widget();
  ASSERT_NE(page, nullptr);
  const QImage before = page->grab().toImage();
  EXPECT_FALSE(before.isNull());
  // A second paint shows no message either.
  const qsizetype afterOpen = env.messages.size();
  page->grab();
  EXPECT_EQ(env.messages.size(), afterOpen) << env.messages.join(QLatin1Char('\n')).toStdString();
  EXPECT_LE(env.messages.size(), d.maxMessages) << env.messages.join(QLatin1Char('\n')).toStdString();
  // Every stored line holds no more points than it has rows.
  for (const StrataStruct& s : form->Doc().Strata)
    for (const TFullBoundary& seg : s.Segments) {
      EXPECT_LE(seg.Top.Points.size(), 200000u);
      EXPECT_LE(seg.Bottom.Points.size(), 200000u);
    }
}

const Damage kSectionDamage[] = {
    {"StrataPointFarAway", Db::Project,
     {"UPDATE StrataPoints SET X = 1e9, Y = 1e9 WHERE rowid = (SELECT rowid FROM StrataPoints WHERE NameID = "
      "'B-B''' ORDER BY rowid LIMIT 1)"},
     1},
    {"StrataPointsBeyondFloat", Db::Project,
     {"UPDATE StrataPoints SET X = 1e30, Y = -1e30 WHERE NameID = 'B-B''' AND rowid % 2 = 0",
      "UPDATE StrataPoints SET X = -1e30, Y = 1e30 WHERE NameID = 'B-B''' AND rowid % 2 = 1"},
     1},
    {"StrataPointsHugeSpread", Db::Project,
     {"UPDATE StrataPoints SET X = X * 1e30 WHERE NameID = 'B-B'''"}, 1},
    {"StrataPointsTwoHundredThousand", Db::Project,
     {"CREATE TEMP TABLE Line AS SELECT * FROM " CW_FIRST_LINE,
      "DELETE FROM StrataPoints WHERE NameID = 'B-B''' AND (StrataName, LineIndex, LineType) IN (SELECT * FROM "
      "Line)",
      "INSERT INTO StrataPoints (ProjectID, NameID, StrataName, LineIndex, LineType, [Index], X, Y, Snapped) "
      "WITH RECURSIVE c(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM c WHERE i < 199999) "
      "SELECT 'Samples', 'B-B''', l.StrataName, l.LineIndex, l.LineType, c.i, c.i * 0.0009, "
      "90 + (c.i % 13) * 0.7, 0 FROM c, Line l"},
     1},
    {"StrataPointIndexNearIntMax", Db::Project,
     {"UPDATE StrataPoints SET [Index] = 2147483000 WHERE rowid = (SELECT rowid FROM StrataPoints WHERE "
      "NameID = 'B-B''' ORDER BY rowid LIMIT 1)"},
     1},
    {"StrataSegmentIndexNearIntMax", Db::Project,
     {"UPDATE StrataPoints SET LineIndex = 2147483000 WHERE NameID = 'B-B'''",
      "UPDATE StrataUseThis SET LineIndex = 2147483000 WHERE NameID = 'B-B'''"},
     1},
    {"PolylinePointIndexNearIntMax", Db::Project,
     {"INSERT INTO Polylines (FenceName, PolyNumber, Width, Style, Color) VALUES ('B-B''', 2147483000, 1, 0, 0)",
      "INSERT INTO PolylinePoints (FenceName, PolyNumber, PIndex, X, Y) VALUES ('B-B''', 2147483000, 2147483000, "
      "10, 90)",
      "INSERT INTO PolylinePoints (FenceName, PolyNumber, PIndex, X, Y) VALUES ('B-B''', 2147483000, 1, 1e30, "
      "-1e30)"},
     1},
    {"WaterLevelPointIndexNearIntMax", Db::Project,
     {"INSERT INTO WaterLevel (FenceName, WaterNumber) VALUES ('B-B''', 2147483000)",
      "INSERT INTO WaterLevelPoints (FenceName, WaterNumber, PIndex, X, Y) VALUES ('B-B''', 2147483000, "
      "2147483000, 10, 90)",
      "INSERT INTO WaterLevelPoints (FenceName, WaterNumber, PIndex, X, Y) VALUES ('B-B''', 2147483000, 1, 1e9, "
      "1e9)"},
     1},
    {"ColumnWidthsHuge", Db::Program,
     {"UPDATE TemplateFence SET FBoreholeWidth1 = 1e9, FBoreholeWidth2 = 1e9, FBoreholeWidth3 = 1e9"}, 1},
    {"ColumnWidthsBeyondFloat", Db::Program,
     {"UPDATE TemplateFence SET FBoreholeWidth1 = 1e30, FBoreholeWidth2 = -1e30, FBoreholeWidth3 = 1e300"}, 1},
    {"ColumnWidthsNegative", Db::Program,
     {"UPDATE TemplateFence SET FBoreholeWidth1 = -1e9, FBoreholeWidth2 = -5, FBoreholeWidth3 = -1e9"}, 1},
    {"PatternStretchTiny", Db::Program, {"UPDATE Strata SET StretchFactor = 1e-9"}, 1},
    {"PatternStretchHuge", Db::Program, {"UPDATE Strata SET StretchFactor = 1e30"}, 1},
    // Tiles of a pixel and a bit: too large to be squeezed into one, so many.
    {"PatternTilesOfAPixelAndABit", Db::Program,
     {"UPDATE Strata SET StretchFactor = 0.15",
      "UPDATE TemplateFence SET FBoreholeWidth1 = 1e7, FBoreholeWidth2 = 1e7, FBoreholeWidth3 = 1e7"},
     1},
    {"AxisSpacingTiny", Db::Program,
     {"UPDATE TemplateFence SET FHorzAxisMajor = 1e-9, FHorzAxisMinor = 1e-12, FVertAxisMajor = 1e-9, "
      "FVertAxisMinor = 1e-12, FShowHorzGrid = 1, FShowVertGrid = 1"},
     1},
    {"AxisSpacingTinyOnAHugeRange", Db::Program,
     {"UPDATE TemplateFence SET FHorzAxisMajor = 1e-3, FHorzAxisMinor = 1e-4, FVertAxisMajor = 1e-3, "
      "FVertAxisMinor = 1e-4, FShowHorzGrid = 1, FShowVertGrid = 1"},
     1},
};

INSTANTIATE_TEST_SUITE_P(Cases, DamagedSection, ::testing::ValuesIn(kSectionDamage),
                         [](const ::testing::TestParamInfo<Damage>& i) { return std::string(i.param.name); });

// ---- the location map --------------------------------------------------------

class DamagedMap : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedMap, LoadsAndPaintsInBoundedWork) {
  const Damage& d = GetParam();
  HandOverEnv env;
  const QString projectDb = schema::ProjectDatabasePath(env.installed.projectFolder, env.installed.projectId);
  const QString logDb = schema::LogDatabasePath(env.installed.projectFolder, env.installed.projectId);
  // The environment forgets the boxes of its start, and the map's load is
  // what this test is about: they are kept here, less those that a start on
  // the undamaged project shows as well.
  const auto restart = [&env] {
    QStringList seen;
    plat::ScopedAnswerers record([&seen](const plat::MessageRequest& r) {
      seen << r.caption + QLatin1Char('|') + r.text;
      return int(plat::IDOK);
    });
    env.Restart();
    return seen;
  };
  const QStringList clean = restart();
  Apply(PathOf(d.db, projectDb, QString(), logDb), d.sql);
  QStringList seen = restart();
  for (const QString& m : clean) seen.removeOne(m);
  env.messages = seen + env.messages;
  mapwerk::TLocationMapForm* map = env.Map();
  ASSERT_NE(map, nullptr);
  EXPECT_FALSE(map->grab().isNull());
  EXPECT_LE(env.messages.size(), d.maxMessages) << env.messages.join(QLatin1Char('\n')).toStdString();
  for (const QString& m : env.messages) EXPECT_FALSE(m.contains(QLatin1String("bad_alloc"))) << m.toStdString();
  // The collections hold no more objects and vertices than the tables have rows.
  const mapwerk::TDataMod& doc = *map->Document;
  EXPECT_LE(doc.PolylineObjects.Items.size(), 8u);
  EXPECT_LE(doc.PolygonObjects.Items.size(), 8u);
  for (const auto& p : doc.PolylineObjects.Items) EXPECT_LE(p.Points.size(), 8u);
  for (const auto& p : doc.PolygonObjects.Items) EXPECT_LE(p.Points.size(), 8u);
  // Every row with a place is kept.
  std::size_t vertices = 0;
  for (const auto& p : doc.PolylineObjects.Items) vertices += p.Points.size();
  for (const auto& p : doc.PolygonObjects.Items) vertices += p.Points.size();
  EXPECT_EQ(vertices, std::size_t(d.vertices));
}

#define CW_VERTEX_ROW(table, poly, index, x, y)                                                                  \
  "INSERT INTO " table " (ProjectNumber, PolyNumber, PIndex, X, Y, Width, Style, Color) VALUES ('Samples', " poly \
  ", " index ", " x ", " y ", 1, 0, 0)"

const Damage kMapDamage[] = {
    {"PolylineNumberNearIntMax", Db::Log,
     {"DELETE FROM MapPolylines", CW_VERTEX_ROW("MapPolylines", "2147483000", "1", "100", "100"),
      CW_VERTEX_ROW("MapPolylines", "2147483000", "2", "200", "200")},
     1, 2},
    {"PolylineVertexNearIntMax", Db::Log,
     {"DELETE FROM MapPolylines", CW_VERTEX_ROW("MapPolylines", "0", "1", "100", "100"),
      CW_VERTEX_ROW("MapPolylines", "0", "2147483000", "200", "200")},
     1, 2},
    {"PolygonNumberAndVertexNearIntMax", Db::Log,
     {"DELETE FROM MapPolygons", CW_VERTEX_ROW("MapPolygons", "2147483646", "2147483646", "100", "100"),
      CW_VERTEX_ROW("MapPolygons", "2147483646", "2147483647", "300", "100"),
      CW_VERTEX_ROW("MapPolygons", "7", "1", "300", "300"), CW_VERTEX_ROW("MapPolygons", "7", "3000000", "0", "0")},
     1, 4},
};

INSTANTIATE_TEST_SUITE_P(Cases, DamagedMap, ::testing::ValuesIn(kMapDamage),
                         [](const ::testing::TestParamInfo<Damage>& i) { return std::string(i.param.name); });

} // namespace
