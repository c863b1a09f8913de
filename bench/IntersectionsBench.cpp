// Opening a section that crosses 20 other sections, each with 40 strata:
// the time of the intersections step the loader runs on every opening
// (finding the crossings, reading the crossing sections' strata, resolving
// their snapped and borrowed lines, cutting, ordering and checking them,
// and reading the shown flags). The project is made once per run with the
// program's own schema and strata saver. Floor: the rows the step reads, by
// one bare prepared SELECT per table and crossing section (the paths, and
// each crossing section's strata list, definitions, segments and points).
#include "BareSelect.h"
#include "Database.h"
#include "LayeredStrata.h"
#include "PairedTiming.h"
#include "intersections/IntersectingCrossSectionClass.h"
#include "model/CrossSection.h"
#include "model/DatabaseSchema.h"
#include "model/SchemaUpgrade.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>

namespace {

constexpr int kCrossing = 20;
constexpr int kPoints = 12;          // points of each stratum's top line
constexpr double kLength = 2000.0;   // the open section's path, along x

double Top(int section, int k, double x) { return 100.0 - 2.0 * k + 0.4 * std::sin(0.01 * x + section + 0.3 * k); }

// 40 strata across a section of the given length (LayeredStrata.h), the
// lenses over its middle two fifths.
std::vector<StrataStruct> SectionStrata(int section, double length) {
  return LayeredStrata(kPoints, length, 0.3, 0.7, [section](int k, double x) { return Top(section, k, x); });
}

struct CrossedProject {
  QTemporaryDir dir;
  QString id = QStringLiteral("B1");
  plat::Database data;
  plat::Database program;
  std::unique_ptr<CrossSection> doc;

  CrossedProject() {
    const QString dataPath = schema::ProjectDatabasePath(dir.path(), id);
    schema::CreateBlankProjectDatabase(dataPath);
    schema::CreateProgramDatabase(dir.path() + "/program.mdb");
    data.Open(dataPath);
    schema::UpgradeProjectDatabase(data);
    program.Open(dir.path() + "/program.mdb");
    CrossSectionProject p;
    p.DataDB = &data;
    p.CordwaneDB = &program;
    p.ProjectNumber = id;
    p.Directory = dir.path();
    p.CreateInterSections = true;
    const auto path = [&](const QString& name, double x0, double y0, double x1, double y1) {
      int i = 0;
      for (const auto& [x, y] : {std::pair{x0, y0}, std::pair{x1, y1}})
        data.Execute("INSERT INTO XPath (ProjectID, NameID, [Index], [X-Coord], [Y-Coord]) VALUES (:P, :N, :I, :X, "
                     ":Y)",
                     {{"P", id}, {"N", name}, {"I", i++}, {"X", x}, {"Y", y}});
    };
    const auto save = [&](const QString& name, std::vector<StrataStruct> strata) {
      CrossSection section(p);
      section.Strata = std::move(strata);
      if (!section.SaveStrata(name, false)) throw plat::EDatabaseError("The bench's strata could not be saved.");
    };
    path("Main", 500000.0, 5400000.0, 500000.0 + kLength, 5400000.0);
    for (int s = 0; s < kCrossing; ++s) {
      const QString name = QStringLiteral("Cross %1").arg(s + 1, 2, 10, QLatin1Char('0'));
      const double x = 500000.0 + 50.0 + s * 95.0;
      path(name, x, 5400000.0 - 300.0, x + 40.0, 5400000.0 + 300.0);
      save(name, SectionStrata(s + 1, 600.0));
    }
    doc = std::make_unique<CrossSection>(p);
    doc->DataOptions.NameID = QStringLiteral("Main");
    doc->Strata = SectionStrata(0, kLength);
    MyPoint a, b;
    a.X = 500000.0;
    a.Y = 5400000.0;
    b.X = 500000.0 + kLength;
    b.Y = 5400000.0;
    doc->SectionPath = {a, b};
  }
};

// The floor's reads on the project database.
class CrossingReadFloor {
public:
  explicit CrossingReadFloor(plat::Database& db)
      : paths_(db, "SELECT * FROM XPath ORDER BY NameID, [Index], rowid"),
        used_(db, "SELECT * FROM StrataUsed WHERE NameID = ?1 ORDER BY IndexForDrawing, rowid"),
        definitions_(db, "SELECT * FROM Strata WHERE StrataName IN (SELECT StrataName FROM StrataUsed WHERE NameID = "
                         "?1) ORDER BY rowid"),
        segments_(db, "SELECT * FROM StrataUseThis WHERE NameID = ?1 ORDER BY rowid"),
        points_(db, "SELECT * FROM StrataPoints WHERE NameID = ?1 ORDER BY rowid") {
    for (int s = 0; s < kCrossing; ++s) names_ << QStringLiteral("Cross %1").arg(s + 1, 2, 10, QLatin1Char('0'));
  }
  int Run() {
    int rows = paths_.Run();
    for (const QString& name : names_)
      for (BareSelect* read : {&used_, &definitions_, &segments_, &points_}) rows += read->Run({name});
    return rows;
  }

private:
  BareSelect paths_, used_, definitions_, segments_, points_;
  QStringList names_;
};

void BM_IntersectionsStep(benchmark::State& state) {
  static CrossedProject project;
  CrossingReadFloor floor(project.data);
  std::size_t crossings = 0, strata = 0;
  int rows = 0;
  PairedTiming::Run(
      state,
      [&] {
        project.doc->BuildIntersections(QString());
        crossings = project.doc->Intersections ? project.doc->Intersections->Crossings.size() : 0;
        benchmark::DoNotOptimize(crossings);
      },
      [&] { rows = floor.Run(); });
  state.counters["floor_rows"] = rows;
  if (crossings != std::size_t(kCrossing)) state.SkipWithError("The section is not crossed 20 times.");
  if (project.doc->Intersections && !project.doc->Intersections->Crossings.empty())
    strata = project.doc->Intersections->Crossings.front().Strata.size();
  state.counters["crossings"] = double(crossings);
  state.counters["strata_at_first"] = double(strata);
}
BENCHMARK(BM_IntersectionsStep)
    ->Name("BM_IntersectionsStep/crossings:20/strata:40")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
