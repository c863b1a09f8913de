#pragma once
// The databases the program ships and makes: the master project list, the
// program database with its templates and master strata, the blank project
// database, and the log database of the sibling log program as far as this
// program reads it.
//
// Every table is described once, as data, and created through the database
// layer from Jet DDL text. A project or program database is created with its
// base tables and then brought up to date by the same upgrade that runs on
// databases of older versions, so a new database and an upgraded one never
// differ.
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <vector>

namespace plat {
class Database;
}

namespace schema {

// File names in the database folder and in a project folder.
inline constexpr const char* kMasterListFile = "derazavadev.izo";
inline constexpr const char* kProgramDatabaseFile = "cordwane2.mdb";
inline constexpr const char* kBlankProjectFile = "cordwane2Blank.mdb";
inline constexpr const char* kProjectDatabaseSuffix = "cordwane.mdb";
inline constexpr const char* kLogDatabaseSuffix = "lodrin.mdb";
// The template every new template is made from.
inline constexpr const char* kDefaultTemplate = "Default";
// The symbol library that ships with the program.
inline constexpr const char* kShippedLibrary = "USCS";

// One table: its name and its columns as "Name:TYPE" words separated by
// blanks, TYPE in Jet DDL without blanks ("TEXT(100)", "LONG", "MEMO" ...).
// An optional primary key lists column names separated by blanks.
struct TableDef {
  const char* name;
  const char* columns;
  const char* primaryKey = nullptr;
};

// The Jet DDL that creates the table; identifiers are bracket-quoted.
QString CreateTableSql(const TableDef& table);
// The table's column names in order.
QStringList ColumnNames(const TableDef& table);

// Base tables of each database (before any upgrade step).
const std::vector<TableDef>& MasterListTables();
const std::vector<TableDef>& ProgramDatabaseTables();
const std::vector<TableDef>& ProjectDatabaseTables();
const std::vector<TableDef>& LogDatabaseTables();

// A project id becomes one file-name component: refuses (returns false)
// blank ids, separators, "..", control characters, and ids too long for a
// file name once the longest database suffix is added.
inline constexpr int kMaxFileComponentBytes = 200;
bool IsSafeFileComponent(const QString& id);
// folder/<id>cordwane.mdb and folder/<id>lodrin.mdb; empty for an unsafe id.
QString ProjectDatabasePath(const QString& folder, const QString& projectId);
QString LogDatabasePath(const QString& folder, const QString& projectId);

// Creating the tables in an open database (the database must not hold them).
void CreateTables(plat::Database& db, const std::vector<TableDef>& tables);
// Inserts one row; the values are bound as parameters.
void InsertRow(plat::Database& db, const QString& table, const QVariantMap& values);

// Creates a database file (it must not exist yet) and runs `fill` on it in
// one transaction, then closes it. When anything fails the file is removed
// again, so that no half-made database is left behind.
void CreateDatabaseFile(const QString& path, const std::function<void(plat::Database&)>& fill);

// Whole databases. Each function creates the file (it must not exist yet),
// its tables and the rows it ships with, and closes it again.
// The master list: projects, symbol libraries (with the shipped library and
// its 18 descriptions) and lithology macros.
void CreateMasterList(const QString& path);
// The program database: the template tables with the template "Default",
// and the master strata.
void CreateProgramDatabase(const QString& path);
// The blank project database every project starts as.
void CreateBlankProjectDatabase(const QString& path);
// An empty log database of the sibling log program, with the indexes the
// program reads it by.
void CreateLogDatabase(const QString& path);

// Rows of the shipped data, used by the files above and by the fixtures.
void FillDefaultTemplate(plat::Database& programDb);
void FillMasterStrata(plat::Database& programDb);
void FillShippedLibrary(plat::Database& masterList);

// Registers a project in the master list (replacing a row of the same id).
void RegisterProject(plat::Database& masterList, const QString& id, const QString& name, const QString& folder);

} // namespace schema
