// Stored rows of the project, program, master and log databases damaged in
// place: rows whose other columns are all NULL, empty or missing font names,
// extreme contact angles, NaN and infinite numbers, font sizes, symbol sizes
// and widths far out of range, a section far from the
// origin and a log database without its tables. Each damaged sample project
// is opened through the main window, its map, a section and a template; the
// program must not crash, must say what is wrong in a few messages (not one
// per row, object or paint) and must paint again without a word.
#include "DamagedProjectSupport.h"
#include "Database.h"
#include "Dialogs.h"
#include "LocationMapForm.h"
#include "MapImage.h"
#include "MapMainWindowEnv.h"
#include "MapTypes.h"
#include "model/DatabaseSchema.h"
#include "model/SampleProject.h"
#include "shell/OpenXSecForm.h"
#include "shell/PasswordForm.h"
#include "shell/SelectTemplateForm.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QScrollArea>
#include <QSet>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

namespace {

using damagedtest::Db;
using damagedtest::DbPath;
using damagedtest::OpenSection;
using damagedtest::OpenTemplate;
using mapmain_test::HandOverEnv;

// Columns that name the row (which project, section, template, borehole or
// stratum it belongs to); damage leaves them so the row is still found.
bool IsKeyColumn(const QString& column) {
  static const QSet<QString> keys{QStringLiteral("projectid"),     QStringLiteral("projectnumber"),
                                  QStringLiteral("nameid"),        QStringLiteral("name"),
                                  QStringLiteral("xsectname"),     QStringLiteral("boreholenumber"),
                                  QStringLiteral("strataname"),
                                  QStringLiteral("fencename")};
  return keys.contains(column.toLower());
}

QString DeclaredType(plat::Database& db, const QString& table, const QString& column) {
  plat::Query q(&db, QStringLiteral("SELECT type FROM pragma_table_info(:T) WHERE name = :C"));
  q.SetParam(QStringLiteral("T"), table);
  q.SetParam(QStringLiteral("C"), column);
  q.Open();
  return q.AsString(0).toUpper();
}

bool IsRealColumn(const QString& type) {
  return type.contains(QLatin1String("REAL")) || type.contains(QLatin1String("DOUB")) ||
         type.contains(QLatin1String("FLOA"));
}

// The section every case opens: it has strata, boreholes and logs.
const char* const kSection = schema::kSampleSectionB;

// The value a key column gets in a row the damage adds.
QString KeyValueSql(const QString& column) {
  const QString c = column.toLower();
  if (c == QLatin1String("projectid") || c == QLatin1String("projectnumber")) return QStringLiteral("'Samples'");
  if (c == QLatin1String("nameid") || c == QLatin1String("xsectname") || c == QLatin1String("fencename"))
    return QStringLiteral("'B-B'''");
  if (c == QLatin1String("name")) return QStringLiteral("'Default'");
  if (c == QLatin1String("boreholenumber"))
    return QStringLiteral("(SELECT BoreholeNumber FROM Borehole ORDER BY rowid LIMIT 1)");
  return QStringLiteral("NULL");
}

// The row of a table that the sample section, the template "Default" or the
// sample project uses first; the table's first row when none is marked.
QString RowOfInterest(plat::Database& db, const QString& table) {
  const QStringList cols = db.ColumnNames(table);
  const auto has = [&](const char* c) { return cols.contains(QLatin1String(c), Qt::CaseInsensitive); };
  QString where;
  if (has("NameID")) where = QStringLiteral(" WHERE NameID = 'B-B'''");
  else if (table.startsWith(QLatin1String("Template")) && has("Name")) where = QStringLiteral(" WHERE Name = 'Default'");
  else if (table == QLatin1String("Projects")) where = QStringLiteral(" WHERE ProjectNumber = 'Samples'");
  return QStringLiteral("(SELECT rowid FROM %1%2 ORDER BY rowid LIMIT 1)").arg(plat::QuoteIdent(table), where);
}

// Sets every column but the key columns of one row to NULL (a table of key
// columns only keeps just the section, template or project it belongs to);
// a table without such a row gets one holding nothing but its keys. Returns
// the number of rows changed or added.
int NullRow(plat::Database& db, const QString& table) {
  const QStringList cols = db.ColumnNames(table);
  QStringList payload;
  for (const QString& c : cols)
    if (!IsKeyColumn(c)) payload << c;
  if (payload.isEmpty())
    for (const QString& c : cols)
      if (c.compare(QLatin1String("BoreholeNumber"), Qt::CaseInsensitive) == 0 ||
          c.compare(QLatin1String("StrataName"), Qt::CaseInsensitive) == 0)
        payload << c;
  QStringList sets;
  for (const QString& c : payload) sets << plat::QuoteIdent(c) + QStringLiteral(" = NULL");
  const int changed = db.Execute(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = %3")
                                     .arg(plat::QuoteIdent(table), sets.join(QStringLiteral(", ")),
                                          RowOfInterest(db, table)));
  if (changed > 0) return changed;
  QStringList names, values;
  for (const QString& c : cols)
    if (!payload.contains(c)) {
      names << plat::QuoteIdent(c);
      values << KeyValueSql(c);
    }
  return db.Execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                        .arg(plat::QuoteIdent(table), names.join(QStringLiteral(", ")), values.join(QStringLiteral(", "))));
}

// Sets the chosen columns of every table of a database to a value given as
// SQL text; returns the number of cells changed.
int SetColumns(plat::Database& db, const std::function<bool(const QString& column, const QString& type)>& which,
               const QString& valueSql) {
  int changed = 0;
  for (const QString& t : db.TableNames())
    for (const QString& c : db.ColumnNames(t))
      if (which(c, DeclaredType(db, t, c)))
        changed += db.Execute(QStringLiteral("UPDATE %1 SET %2 = %3").arg(plat::QuoteIdent(t), plat::QuoteIdent(c), valueSql));
  return changed;
}

struct Case {
  const char* name;
  std::function<int(HandOverEnv&)> damage;  // returns how much it changed (0: nothing to damage)
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// One row of a table with all but its key columns NULL.
Case AllNull(Db which, const char* table, const char* name) {
  return {name, [which, table](HandOverEnv& env) {
            plat::Database db;
            db.Open(DbPath(env, which));
            return NullRow(db, QString::fromLatin1(table));
          }};
}

// Every real column of every table of a database set to a value.
Case AllReals(Db which, const char* valueSql, const char* name) {
  return {name, [which, valueSql](HandOverEnv& env) {
            plat::Database db;
            db.Open(DbPath(env, which));
            return SetColumns(db, [](const QString&, const QString& type) { return IsRealColumn(type); },
                              QString::fromLatin1(valueSql));
          }};
}

// Every font-name column of a database set to a value.
Case FontNames(Db which, const char* valueSql, const char* name) {
  return {name, [which, valueSql](HandOverEnv& env) {
            plat::Database db;
            db.Open(DbPath(env, which));
            return SetColumns(db,
                              [](const QString& column, const QString&) {
                                return column.endsWith(QLatin1String("FontName"), Qt::CaseInsensitive) ||
                                       column.endsWith(QLatin1String("Font"), Qt::CaseInsensitive);
                              },
                              QString::fromLatin1(valueSql));
          }};
}

// Every column of a database that holds a font size or height, a symbol
// size or a pen or line width set to a value.
Case SizesAndWidths(Db which, const char* valueSql, const char* name) {
  return {name, [which, valueSql](HandOverEnv& env) {
            plat::Database db;
            db.Open(DbPath(env, which));
            return SetColumns(db,
                              [](const QString& column, const QString&) {
                                return column.contains(QLatin1String("FontSize"), Qt::CaseInsensitive) ||
                                       column.contains(QLatin1String("FontHeight"), Qt::CaseInsensitive) ||
                                       column.endsWith(QLatin1String("Size"), Qt::CaseInsensitive) ||
                                       column.endsWith(QLatin1String("Width"), Qt::CaseInsensitive);
                              },
                              QString::fromLatin1(valueSql));
          }};
}

// Runs one statement on a database.
Case Sql(Db which, const char* sql, const char* name) {
  return {name, [which, sql](HandOverEnv& env) {
            plat::Database db;
            db.Open(DbPath(env, which));
            return db.Execute(QString::fromLatin1(sql));
          }};
}

// The log database without any of its tables.
int DropAllTables(HandOverEnv& env) {
  plat::Database db;
  db.Open(DbPath(env, Db::Log));
  int n = 0;
  for (const QString& t : db.TableNames()) {
    db.Execute(QStringLiteral("DROP TABLE ") + plat::QuoteIdent(t));
    ++n;
  }
  return n;
}

std::vector<Case> Cases() {
  std::vector<Case> v;
  // Project tables the section load reads.
  for (const schema::TableDef& t : schema::ProjectDatabaseTables()) {
    static std::vector<QByteArray> names;
    names.push_back("NullRowProject" + QByteArray(t.name));
    v.push_back(AllNull(Db::Project, t.name, names.back().constData()));
  }
  // Template tables and master strata the template load reads.
  for (const schema::TableDef& t : schema::ProgramDatabaseTables()) {
    static std::vector<QByteArray> names;
    names.push_back("NullRowProgram" + QByteArray(t.name));
    v.push_back(AllNull(Db::Program, t.name, names.back().constData()));
  }
  // The log tables the section's columns and the map read.
  for (const schema::TableDef& t : schema::LogDatabaseTables()) {
    static std::vector<QByteArray> names;
    names.push_back("NullRowLog" + QByteArray(t.name));
    v.push_back(AllNull(Db::Log, t.name, names.back().constData()));
  }
  // The project's row of the master list, with the map's settings.
  v.push_back(AllNull(Db::Master, "Projects", "NullRowMasterProjects"));

  v.push_back(FontNames(Db::Program, "''", "EmptyTemplateFontNames"));
  v.push_back(FontNames(Db::Program, "NULL", "NullTemplateFontNames"));
  v.push_back(FontNames(Db::Master, "''", "EmptyMapFontNames"));
  v.push_back(FontNames(Db::Master, "NULL", "NullMapFontNames"));

  for (const auto& [angle, name] : std::vector<std::pair<const char*, const char*>>{
           {"90", "ContactAngle90"},
           {"89.99999", "ContactAngleNear90"},
           {"90.00001", "ContactAngleJustAbove90"},
           {"-90", "ContactAngleMinus90"},
           {"1e300", "ContactAngleHuge"},
           {"-1e300", "ContactAngleHugeNegative"},
           {"9e999", "ContactAngleInfinite"},
           {"'NaN'", "ContactAngleNaN"}}) {
    static std::vector<QByteArray> sql;
    sql.push_back("UPDATE Lithology SET ContactAngle = " + QByteArray(angle));
    v.push_back(Sql(Db::Log, sql.back().constData(), name));
  }

  for (Db which : {Db::Project, Db::Program, Db::Master, Db::Log}) {
    static const char* const dbNames[] = {"Project", "Program", "Master", "Log"};
    for (const auto& [value, label] : std::vector<std::pair<const char*, const char*>>{
             {"9e999", "Infinite"}, {"-9e999", "MinusInfinite"}, {"'NaN'", "NaN"}, {"'inf'", "InfText"}}) {
      static std::vector<QByteArray> names;
      names.push_back(QByteArray(label) + "RealsIn" + dbNames[int(which)]);
      v.push_back(AllReals(which, value, names.back().constData()));
    }
  }
  v.push_back(Sql(Db::Project, "UPDATE XPath SET [X-Coord] = [X-Coord] + 1e12, [Y-Coord] = [Y-Coord] + 1e12",
                  "SectionPathFarFromOrigin"));
  v.push_back(Sql(Db::Project, "UPDATE XPath SET [X-Coord] = 1e12 WHERE [Index] = 1", "SectionPathOneVertexFar"));
  v.push_back(Sql(Db::Project, "UPDATE XPath SET [X-Coord] = -1e12 - [Index], [Y-Coord] = 1e12 + [Index]",
                  "SectionPathEveryVertexFarApart"));
  v.push_back(Sql(Db::Project, "UPDATE XPath SET [X-Coord] = [X-Coord] + 1e12 WHERE [Index] % 2 = 0",
                  "SectionPathNearAndFarMixed"));
  v.push_back(Sql(Db::Project, "UPDATE Borehole SET [X-Coord] = [X-Coord] + 1e12, [Y-Coord] = [Y-Coord] - 1e12",
                  "SectionBoreholesFarFromOrigin"));
  v.push_back(Sql(Db::Log, "UPDATE Borehole SET [X-Coord] = [X-Coord] + 1e12, [Y-Coord] = [Y-Coord] + 1e12",
                  "LogBoreholesFarFromOrigin"));
  v.push_back({"LogDatabaseWithoutTables", DropAllTables});
  // Sizes and widths far out of range in the sections' and page objects'
  // tables, the templates and the map's settings.
  for (Db which : {Db::Project, Db::Program, Db::Master}) {
    static const char* const dbNames[] = {"Project", "Program", "Master", "Log"};
    for (const auto& [value, label] : std::vector<std::pair<const char*, const char*>>{
             {"2000000000", "Huge"}, {"-2000000000", "HugeNegative"}, {"100000", "Large"}}) {
      static std::vector<QByteArray> names;
      names.push_back(QByteArray(label) + "SizesAndWidthsIn" + dbNames[int(which)]);
      v.push_back(SizesAndWidths(which, value, names.back().constData()));
    }
  }
  return v;
}

// Paints every open editor page and the map once.
void PaintAll(HandOverEnv& env) {
  for (QWidget* w : env.window->Children())
    if (auto* f = qobject_cast<TFenceDiagramForm*>(w))
      if (QWidget* page = f->ScrollBox->widget()) (void)page->grab();
  if (mapwerk::TLocationMapForm* map = env.Map()) {
    map->Document->DrawMap(*map->ClickPanel, mapwerk::IdentityOutputScale());
    (void)map->grab();
  }
  QCoreApplication::processEvents();
}

class DamagedRows : public ::testing::TestWithParam<Case> {};

// The messages of one load: a few at most, each about the damage.
constexpr int kMessageBound = 3;

TEST_P(DamagedRows, OpenWithoutCrashOrFloodAndPaintQuietly) {
  HandOverEnv env;
  const int changed = GetParam().damage(env);
  ASSERT_GT(changed, 0) << "the sample data has nothing this damage could change";
  // Every question is answered with No; forms without a handler are cancelled.
  env.Restart();
  ASSERT_NE(env.Map(), nullptr);
  OpenSection(env, QString::fromLatin1(kSection));
  OpenTemplate(env, QString::fromLatin1(schema::kDefaultTemplate));
  PaintAll(env);
  EXPECT_LE(env.messages.size(), kMessageBound) << env.messages.join(QStringLiteral("\n---\n")).toStdString();
  const QStringList afterLoad = env.messages;
  // The window is usable: another paint says nothing more.
  PaintAll(env);
  EXPECT_EQ(env.messages, afterLoad) << env.messages.mid(afterLoad.size()).join(QStringLiteral("\n---\n")).toStdString();
  // The project is still open and the section can be opened again.
  env.window->UpdateMenusAndToolbars();
  EXPECT_TRUE(env.window->Action(QStringLiteral("OpenXSec"))->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedRows, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace
