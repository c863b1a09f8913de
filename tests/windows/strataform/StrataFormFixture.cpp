/*
 * Creates the temporary databases and the records that the strata dialog tests start from. MakeDb
 * filters a full schema down to the named tables and creates just those in a new file, and
 * Databases calls it once for each of its three members. The remaining helpers insert a Strata row
 * or fill in plain structs.
 */
#include "StrataFormFixture.h"

#include "TestSupport.h"

namespace sftest {

std::unique_ptr<plat::Database> MakeDb(const std::vector<schema::TableDef>& all, const QStringList& tables) {
  // Counts across calls, so each database in a test process gets its own file name: db1.mdb,
  // db2.mdb and so on.
  static int count = 0;
  auto db = std::make_unique<plat::Database>();
  db->Open(cwtest::TempDir("sfdb") + QStringLiteral("/db%1.mdb").arg(++count), plat::Database::OpenMode::CreateIfMissing);
  std::vector<schema::TableDef> wanted;
  for (const schema::TableDef& t : all)
    if (tables.contains(QLatin1String(t.name))) wanted.push_back(t);
  schema::CreateTables(*db, wanted);
  return db;
}

Databases::Databases()
    : project(MakeDb(schema::ProjectDatabaseTables(), {"Strata"})),
      program(MakeDb(schema::ProgramDatabaseTables(), {"Strata"})),
      master(MakeDb(schema::MasterListTables(), {"LibraryDescriptions"})) {}

void AddDefinition(plat::Database& db, const QString& name, int type, int color1, int color2, int pattern,
                   const QString& library, double stretch, bool curveFit, bool multiple, const QString& description) {
  // The project ID and the boundary line colours, widths and styles are the same for every row;
  // tests vary the other columns through the parameters.
  schema::InsertRow(db, "Strata",
                    {{"ProjectID", "P1"},     {"StrataName", name},      {"StrataType", type},
                     {"Description", description}, {"Color1", color1},   {"Color2", color2},
                     {"Pattern", pattern},    {"StretchFactor", stretch}, {"Library", library},
                     {"UseCurveFit", curveFit}, {"MultipleSegments", multiple}, {"BPColor", 0x0000FF},
                     {"BPWidth", 3},          {"BPStyle", 2},            {"BBPColor", 0x00FF00},
                     {"BBPWidth", 2},         {"BBPStyle", 1}});
}

MyPoint Pt(double x, double y) {
  MyPoint p;
  p.X = x;
  p.Y = y;
  return p;
}

StrataStruct Stratum(const QString& name, StrataKind kind, bool hidden) {
  StrataStruct s;
  s.StrataName = name;
  s.StrataType = kind;
  s.Hidden = hidden;
  return s;
}

TFullBoundary Segment(std::vector<MyPoint> top, std::vector<MyPoint> bottom) {
  TFullBoundary s;
  s.Top.Points = std::move(top);
  s.Bottom.Points = std::move(bottom);
  return s;
}

} // namespace sftest
