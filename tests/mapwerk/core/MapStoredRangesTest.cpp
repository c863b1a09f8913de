// The map's stored numbers out of the range a real map holds (font sizes and
// line widths of its settings, north-arrow sizes, places of its objects):
// loading the map uses the nearest end of the range and says so in exactly
// one message naming the column.
#include "DataMod.h"

#include "Database.h"
#include "Dialogs.h"
#include "RangeNotes.h"
#include "ScopedAnswerers.h"
#include "TestSupport.h"
#include "model/DatabaseSchema.h"

#include <QDir>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

using namespace mapwerk;

namespace {

// A project "P1": its project and log databases and a master list holding
// the project's settings row as the map writes it.
struct Project {
  QString dbFolder, folder, master, projectDb, logDb;

  // The order matters: the folders must exist before the databases are created in them, and the
  // settings are written last, into files that are already there. The UPDATE cases below need that
  // settings row to have something to alter.
  Project() {
    const QString root = cwtest::TempDir("mapranges");
    dbFolder = QDir(root).filePath("Database");
    folder = QDir(root).filePath("Project");
    QDir().mkpath(dbFolder);
    QDir().mkpath(folder);
    master = QDir(dbFolder).filePath("derazavadev.izo");
    projectDb = schema::ProjectDatabasePath(folder, "P1");
    logDb = schema::LogDatabasePath(folder, "P1");
    schema::CreateMasterList(master);
    schema::CreateBlankProjectDatabase(projectDb);
    schema::CreateLogDatabase(logDb);
    TDataMod writer;
    Point(writer);
    writer.WriteMapSettings();
  }

  // Serves both the document that writes the settings and the one that a test loads, so both look
  // at the same files. The project database stands in two fields; cordwane.mdb is just a path
  // here, as the constructor creates no such file.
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
};

// One damaged value: sql stores it, place is the table and column the message must name, and used
// fetches the loaded value to compare with expected.
struct Case {
  const char* name;
  bool inMasterList;  // else in the log database
  const char* sql;
  const char* place;
  double expected;
  // Converts to double, so that fields of different number types can share one comparison.
  std::function<double(const TDataMod&)> used;
};

// GoogleTest finds this overload by the argument's type and prints the case name in failures
// instead of the struct's raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// A row puts one value past one end of its range, so a single message is due. Both ends occur: a
// label font size of -50000 must become -kMaxFontPoints, and a line end of 9e300 must become
// kMaxWorldCoordinate.
std::vector<Case> Cases() {
  return {
      {"AxisFontSize", true, "UPDATE Projects SET AxisFontSize = 1e9", "Projects.AxisFontSize", kMaxFontPoints,
       [](const TDataMod& d) { return double(d.Map.AxisFont.Size); }},
      {"LabelFontSize", true, "UPDATE Projects SET LabelsFontSize = -50000", "Projects.LabelsFontSize",
       -kMaxFontPoints, [](const TDataMod& d) { return double(d.BoreholeObjects.LabelFont.Size); }},
      {"SectionLineWidth", true, "UPDATE Projects SET FenceLineWidth = 5000", "Projects.FenceLineWidth",
       kMaxPenWidth, [](const TDataMod& d) { return double(d.CrossSectionObjects.FencePen.Width); }},
      {"NorthArrowSize", false,
       "INSERT INTO MapNorthArrows (ProjectNumber, NorthArrowNumber, X, Y, Azimuth, Size, Code) VALUES "
       "('P1', 1, 100, 200, 0, 2000000000, 1)",
       "MapNorthArrows.Size", kMaxSymbolSize, [](const TDataMod& d) { return double(d.NorthArrowObjects.Items.at(0).Size); }},
      {"LineEnd", false,
       "INSERT INTO MapLines (ProjectNumber, LineNumber, X1, X2, Y1, Y2, Width, Style, Color, Arrow, ArrowPosition, "
       "ArrowSize, FillColor) VALUES ('P1', 1, 100, 9e300, 100, 200, 1, 0, 0, 0, 0, 10, 0)",
       "MapLines.X2", kMaxWorldCoordinate, [](const TDataMod& d) { return d.LineObjects.Items.at(0).X2; }},
      {"LineArrowSize", false,
       "INSERT INTO MapLines (ProjectNumber, LineNumber, X1, X2, Y1, Y2, Width, Style, Color, Arrow, ArrowPosition, "
       "ArrowSize, FillColor) VALUES ('P1', 1, 100, 150, 100, 200, 1, 0, 0, -1, 0, 2000000000, 0)",
       "MapLines.ArrowSize", kMaxSymbolSize, [](const TDataMod& d) { return double(d.LineObjects.Items.at(0).ArrowSize); }},
      {"RectangleEdge", false,
       "INSERT INTO MapRectangles (ProjectNumber, RectangleNumber, [Left], [Right], [Top], [Bottom], Width, Style, "
       "Color, FillColor) VALUES ('P1', 1, -1e20, 100, 200, 100, 1, 0, 0, 0)",
       "MapRectangles.Left", -kMaxWorldCoordinate,
       [](const TDataMod& d) { return double(d.RectangleObjects.Items.at(0).Rect.Left); }},
  };
}

class MapStoredRanges : public ::testing::TestWithParam<Case> {};

TEST_P(MapStoredRanges, LoadUsesTheNearestValueInRangeAndSaysSoOnce) {
  const Case& c = GetParam();
  Project p;
  {
    plat::Database db(c.inMasterList ? p.master : p.logDb);
    // Stops the case if the statement changed no row; otherwise the checks below would judge an
    // undamaged map.
    ASSERT_GT(db.Execute(QString::fromLatin1(c.sql)), 0);
  }
  QStringList boxes;
  // Holds boxes by reference, so boxes is declared first and outlives it.
  plat::ScopedAnswerers answer{[&boxes](const plat::MessageRequest& r) {
    boxes << r.text;
    return plat::IDOK;
  }};
  // A new document, so the values checked come from the files and not from the writer's memory.
  TDataMod d;
  p.Point(d);
  ASSERT_TRUE(d.LoadMap());
  EXPECT_EQ(c.used(d), c.expected);
  // Has to be fatal, because the next checks index boxes[0].
  ASSERT_EQ(boxes.size(), 1) << boxes.join(QStringLiteral("\n---\n")).toStdString();
  EXPECT_TRUE(boxes[0].contains(QLatin1String("are out of range and were brought to the nearest value")));
  // The " (" after the name makes the match end with the column, so a longer column name that
  // begins alike does not pass.
  EXPECT_TRUE(boxes[0].contains(QString::fromLatin1(c.place) + QStringLiteral(" ("))) << boxes[0].toStdString();
}

// The last argument turns the case name into part of the test name, so case names must be unique
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, MapStoredRanges, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Settings and objects in range load as stored, and nothing is said.
TEST(MapStoredRangesUndamaged, SettingsAndObjectsInRangeLoadQuietly) {
  Project p;
  {
    plat::Database db(p.logDb);
    // A size of 1000 lies within the range in which 2000000000 is cut down above, so it must come
    // back unchanged.
    db.Execute("INSERT INTO MapNorthArrows (ProjectNumber, NorthArrowNumber, X, Y, Azimuth, Size, Code) VALUES "
               "('P1', 1, 100, 200, 0, 1000, 1)");
  }
  QStringList boxes;
  plat::ScopedAnswerers answer{[&boxes](const plat::MessageRequest& r) {
    boxes << r.text;
    return plat::IDOK;
  }};
  TDataMod d;
  p.Point(d);
  ASSERT_TRUE(d.LoadMap());
  EXPECT_EQ(d.NorthArrowObjects.Items.at(0).Size, 1000);
  EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QStringLiteral("\n---\n")).toStdString();
}

} // namespace
