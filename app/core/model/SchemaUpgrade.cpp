/*
 * Brings project, log and program databases up to the current tables, columns and indexes, testing
 * for each before adding it. The project tables come from one list of CREATE statements, read both
 * by the upgrade and by the lookup of a single statement, so the two cannot differ. ColumnList
 * answers the tests for table names as well as column names. Failed statements are swallowed in
 * the project steps, shown in a message box by AddStyleColumn, and thrown to the caller by the
 * crossings step.
 */
#include "model/SchemaUpgrade.h"

#include "model/ColumnList.h"

#include "Database.h"
#include "DatabaseIndexes.h"
#include "Dialogs.h"

#include <exception>

namespace schema {

namespace {

// Runs one statement whose failure the caller passes over.
void RunQuietly(plat::Database& db, const QString& sql) {
  // Any std::exception ends here, so the step after a failed one still runs; the caller learns
  // nothing of the failure.
  try {
    db.Execute(sql);
  } catch (const std::exception&) {
  }
}

// The statements that create the project tables of later versions, in the
// order they are added.
struct ProjectTableStep {
  const char* table;
  const char* sql;
};
// UpgradeProjectDatabase tests only whether a table exists, so a column added to a CREATE
// statement here reaches new tables but not one already made. That needs its own ALTER step, as
// InterSectingXSections has through kShownCrossingsColumns.
const ProjectTableStep kProjectTables[] = {
    {"LegendStrata",
     "CREATE TABLE LegendStrata (ProjectNumber TEXT (100), XSectName TEXT (200), StrataName TEXT (200), StrataType "
     "LONG, Description MEMO, Color1  LONG, Color2  LONG, Pattern LONG, StretchFactor DOUBLE, Library TEXT (200), "
     "UseCurveFit BIT, MultipleSegments BIT,  BPStyle LONG, BPWidth  LONG, BPColor  LONG, BBPStyle LONG, BBPWidth "
     "LONG, BBPColor LONG, IndexForDrawing LONG, IndexForLegend LONG, CONSTRAINT PrimaryKey PRIMARY KEY "
     "(ProjectNumber, XSectName, StrataName) )"},
    {"Password", "CREATE TABLE Password (Pass TEXT (200), CONSTRAINT PrimaryKey PRIMARY KEY (Pass) )"},
    {"InterSectingXSections",
     "CREATE TABLE InterSectingXSections(ProjectID TEXT (100), NameID TEXT, IntXSection TEXT, ShowXSection "
     "TEXT(8))"},
    {"Polylines", "CREATE TABLE Polylines (FenceName TEXT (100), PolyNumber LONG, Width LONG, Style LONG, Color "
                  "LONG, CONSTRAINT PrimaryKey PRIMARY KEY (FenceName, PolyNumber) )"},
    {"PolylinePoints", "CREATE TABLE PolylinePoints (FenceName TEXT (100), PolyNumber LONG, PIndex LONG, X DOUBLE, Y "
                       "DOUBLE, CONSTRAINT PrimaryKey PRIMARY KEY (FenceName, PolyNumber, PIndex) )"},
    {"WaterLevel",
     "CREATE TABLE WaterLevel (FenceName TEXT (100), WaterNumber LONG, Width LONG, Style LONG, Color LONG,ShowSymbol "
     "YESNO, ShowWaterLevel YESNO, Percent DOUBLE, SymSize DOUBLE, SymLineWidth DOUBLE, SymColor LONG, Type LONG, "
     "CONSTRAINT PrimaryKey PRIMARY KEY (FenceName, WaterNumber) )"},
    {"WaterLevelPoints",
     "CREATE TABLE WaterLevelPoints (FenceName TEXT (100), WaterNumber LONG, PIndex LONG, X DOUBLE, Y DOUBLE, "
     "CONSTRAINT PrimaryKey PRIMARY KEY (FenceName, WaterNumber, PIndex) )"},
};

struct StyleColumn {
  const char* column;
  const char* type;
};

// The columns of InterSectingXSections as it is made now; the table of an
// older project may lack some of them.
constexpr const char* kShownCrossingsTable = "InterSectingXSections";
// Has to match the columns in the CREATE statement of this table, which a new table gets instead.
const StyleColumn kShownCrossingsColumns[] = {
    {"ProjectID", "TEXT (100)"}, {"NameID", "TEXT"}, {"IntXSection", "TEXT"}, {"ShowXSection", "TEXT(8)"}};

// The key-map columns that come together with KMShowRects, in order.
const StyleColumn kKeyMapColumns[] = {
    {"KMShowRects", "YESNO"},           {"KMShowEllipses", "YESNO"},        {"KMShowLines", "YESNO"},
    {"KMShowPolylines", "YESNO"},       {"KMShowPolygons", "YESNO"},        {"KMShowGrid", "YESNO"},
    {"KMShowAxis", "YESNO"},            {"KMShowSelectedBoreholes", "YESNO"}, {"AllXSectLabelFontName", "TEXT"},
    {"AllXSectLabelFontSize", "LONG"},  {"AllXSectLabelFontColor", "LONG"}, {"AllXSectLabelFontStyle", "LONG"},
    {"CurXSectLabelFontName", "TEXT"},  {"CurXSectLabelFontSize", "LONG"},  {"CurXSectLabelFontColor", "LONG"},
    {"CurXSectLabelFontStyle", "LONG"},
};

} // namespace

bool TableExists(const QString& tableName, plat::Database& db) {
  // Reads the table names afresh at each call, so a table created by an earlier step is seen.
  // ColumnList is borrowed for its way of comparing names.
  return ColumnList(db.TableNames()).ColumnExists(tableName);
}

QString ProjectTableSql(const QString& tableName) {
  for (const auto& step : kProjectTables)
    if (tableName.compare(QLatin1String(step.table), Qt::CaseInsensitive) == 0) return QString::fromLatin1(step.sql);
  return QString();
}

void UpgradeShownCrossingsTable(plat::Database& db) {
  const QString table = QString::fromLatin1(kShownCrossingsTable);
  if (!TableExists(table, db)) {
    db.Execute(ProjectTableSql(table));
    // A table just made has all four columns already.
    return;
  }
  // One reading of the columns serves the whole loop, as no name is listed twice. An ALTER that
  // throws ends the loop; the next run tests each column again and goes on with those still
  // lacking.
  const ColumnList columns(db, table);
  for (const auto& c : kShownCrossingsColumns)
    if (!columns.ColumnExists(QString::fromLatin1(c.column)))
      db.Execute("ALTER TABLE " + table + " ADD " + QString::fromLatin1(c.column) + " " + QString::fromLatin1(c.type));
}

void UpgradeProjectDatabase(plat::Database& db) {
  for (const auto& step : kProjectTables)
    if (!TableExists(step.table, db)) RunQuietly(db, step.sql);
  // Comes after the loop, which makes the table when it is missing. Here an older table gets its
  // columns, and one whose CREATE failed gets a second try.
  try {
    UpgradeShownCrossingsTable(db);
  } catch (const std::exception&) {
    // Passed over like the other steps; saving a section tries again.
  }
  if (!ColumnList(db, "Rectangles").ColumnExists("FillRect"))
    RunQuietly(db, "ALTER TABLE Rectangles ADD FillRect YESNO;");
  AddMissingIndexes(db, ProjectDatabaseIndexes());
}

void UpgradeLogDatabase(plat::Database& db) { AddMissingIndexes(db, LogDatabaseIndexes()); }

bool UpgradeStyleDatabase(plat::Database& db) {
  // Read once before either ALTER, so the test for KMShowRects does not depend on the column added
  // above it.
  const ColumnList keyMap(db, "TemplateKeyMap");
  if (!keyMap.ColumnExists("KMShowAllPaths")) AddStyleColumn(db, "TemplateKeyMap", "KMShowAllPaths", "LONG");
  // KMShowRects alone decides for all sixteen.
  if (!keyMap.ColumnExists("KMShowRects"))
    for (const auto& c : kKeyMapColumns) AddStyleColumn(db, "TemplateKeyMap", c.column, c.type);
  if (!ColumnList(db, "TemplateRectangles").ColumnExists("FillRect"))
    RunQuietly(db, "ALTER TABLE TemplateRectangles ADD FillRect YESNO;");
  return true;
}

void AddStyleColumn(plat::Database& db, const QString& table, const QString& column, const QString& type) {
  const QString prefix = "Error Adding " + column + " To " + table + ". ----- ";
  try {
    db.Execute("ALTER TABLE " + table + " ADD " + column + " " + type + ";");
  } catch (const plat::EDatabaseError& e) {
    // Handlers are tried in order, so the database error has to stand before the general one to
    // keep its own class name and message. For KMShowGrid the text starts "Error Adding KMShowGrid
    // To TemplateKeyMap. ----- ".
    plat::MessageBox(prefix + plat::EDatabaseError::ClassName() + e.Message(), "Error",
                     plat::MB_OK | plat::MB_ICONERROR);
  } catch (const std::exception& e) {
    plat::MessageBox(prefix + "Exception" + QString::fromLocal8Bit(e.what()), "Error",
                     plat::MB_OK | plat::MB_ICONERROR);
  }
}

} // namespace schema
