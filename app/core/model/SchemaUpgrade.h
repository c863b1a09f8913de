#pragma once
// Bringing project and program databases made by earlier versions up to the
// current schema. Every step tests first and changes the database only when
// its table or column is missing, so an upgrade can run any number of times;
// existing rows keep their values, new columns are empty in them.
//
// The main window calls these with its project database and its program
// database; other code asks TableExists before it creates a table of its own.
#include <QString>
#include <QStringList>

namespace plat {
class Database;
}

namespace schema {

// True when the database holds a table of that name. Names compare after
// trimming blanks and control characters at both ends, without regard to
// letter case.
bool TableExists(const QString& tableName, plat::Database& db);

// The statement that creates one of the project tables later versions added
// (LegendStrata, Password, InterSectingXSections, Polylines, PolylinePoints,
// WaterLevel, WaterLevelPoints); empty for any other name.
QString ProjectTableSql(const QString& tableName);

// Creates the table InterSectingXSections (the crossing sections each
// section shows) when it is missing, and adds the columns an older project's
// table lacks. Database errors pass to the caller.
void UpgradeShownCrossingsTable(plat::Database& db);

// Adds the section-editor tables, columns and indexes a project database may
// lack. An index that cannot be added is passed over silently.
// A failing statement is passed over silently and the next step runs; a
// failure of the tests themselves (for example a database without a
// Rectangles table) passes to the caller as plat::EDatabaseError.
void UpgradeProjectDatabase(plat::Database& db);

// Adds the indexes (see DatabaseIndexes.h) the log database lacks; a log
// database that cannot take them (read-only, locked, damaged) is read
// without them. Never throws and shows nothing.
void UpgradeLogDatabase(plat::Database& db);

// Adds the template columns a program database may lack. A column that
// cannot be added is reported in a message box and the others are still
// added. Returns true.
bool UpgradeStyleDatabase(plat::Database& db);

// Adds one column to a table of the program database; a failure is shown
// as "Error Adding <column> To <table>. ----- " with the error's class name
// and message.
void AddStyleColumn(plat::Database& db, const QString& table, const QString& column, const QString& type);

} // namespace schema
