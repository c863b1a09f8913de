/*
 * Sets up what a crossings run needs: Line and Stratum turn coordinate pairs into points and
 * strata, and Project creates the two databases and fills them. Path and Strata store sections
 * that a run can meet, while Prepared hands the run its own name, path and strata directly. A run
 * gets the addresses of Project's databases, so the Project must stay alive and in place as long
 * as the run uses them.
 */
#include "IntersectionsTestSupport.h"

#include "TestSupport.h"
#include "model/CrossSection.h"
#include "model/DatabaseSchema.h"
#include "model/SchemaUpgrade.h"

#include <gtest/gtest.h>

namespace xtest {

std::vector<MyPoint> Line(const XY& points) {
  std::vector<MyPoint> line;
  for (const auto& [x, y] : points) {
    MyPoint p;
    p.X = x;
    p.Y = y;
    line.push_back(p);
  }
  return line;
}

MyPoint SnappedPoint(double x, double y, const QString& to, BoundaryType type) {
  MyPoint p;
  p.X = x;
  p.Y = y;
  p.Snapped = true;
  p.Snap.SnappedToName = to;
  p.Snap.SnappedToType = type;
  return p;
}

StrataStruct Stratum(const QString& name, StrataKind kind, const XY& top, const XY& bottom, const QString& borrowTop,
                     const QString& borrowBottom) {
  StrataStruct s;
  s.StrataName = name;
  s.StrataType = kind;
  s.Pattern = 1;
  s.Color1 = 0x000000;
  s.Color2 = 0xFFFFFF;
  TFullBoundary g;
  g.Top.UseThis = borrowTop;
  g.Bottom.UseThis = borrowBottom;
  // A borrow name wins over points given for the same line: with borrowTop "A" the points in top
  // are dropped and g.Top.Points stays empty.
  if (borrowTop.isEmpty()) g.Top.Points = Line(top);
  if (borrowBottom.isEmpty()) g.Bottom.Points = Line(bottom);
  s.Segments.push_back(g);
  return s;
}

Project::Project() : folder(cwtest::TempDir("crossings")) {
  const QString dataPath = schema::ProjectDatabasePath(folder, id);
  schema::CreateBlankProjectDatabase(dataPath);
  schema::CreateProgramDatabase(folder + "/program.mdb");
  data.Open(dataPath);
  schema::UpgradeProjectDatabase(data);
  program.Open(folder + "/program.mdb");
}

void Project::Path(const QString& name, const XY& points, const std::vector<int>& rowOrder) {
  // Positions in rowOrder are zero-based and must lie inside points. {2, 0, 1} writes the third
  // point first, yet its row still has Index 2, so a reader has to sort by Index to get the path
  // back.
  std::vector<int> order = rowOrder;
  if (order.empty())
    for (int i = 0; i < int(points.size()); ++i) order.push_back(i);
  for (int i : order)
    data.Execute("INSERT INTO XPath (ProjectID, NameID, [Index], [X-Coord], [Y-Coord]) VALUES (:P, :N, :I, :X, :Y)",
                 {{"P", id},
                  {"N", name},
                  {"I", i},
                  {"X", points[std::size_t(i)].first},
                  {"Y", points[std::size_t(i)].second}});
}

void Project::Strata(const QString& name, const std::vector<StrataStruct>& strata) {
  CrossSectionProject p;
  p.DataDB = &data;
  p.CordwaneDB = &program;
  p.ProjectNumber = id;
  CrossSection doc(p);
  doc.Strata = strata;
  // ASSERT_TRUE leaves just this helper: the test is marked as failed, but the caller runs on.
  ASSERT_TRUE(doc.SaveStrata(name, false));
}

std::unique_ptr<TIntersectingCrossSectionClass> Project::Prepared(const QString& name, const XY& path,
                                                                  const std::vector<StrataStruct>& strata) {
  auto run = std::make_unique<TIntersectingCrossSectionClass>();
  run->SetDataBasePath(folder, id);
  run->SetDatabases(&data, &program);
  run->SetNameID(name);
  run->SetStrata(strata);
  run->SetPath(Line(path));
  run->BottomElev = 0.0f;
  run->TopElev = 200.0f;
  return run;
}

std::unique_ptr<TIntersectingCrossSectionClass> Project::Run(const QString& name, const XY& path,
                                                             const std::vector<StrataStruct>& strata,
                                                             const QString& runName) {
  auto run = Prepared(name, path, strata);
  run->BuildIntersections(runName);
  return run;
}

} // namespace xtest
