// The intersecting sections' set-up, run and stored paths.
#include "intersections/IntersectingCrossSectionClass.h"
#include "intersections/IntersectingCrossSectionLines.h"

#include "Database.h"
#include "model/DatabaseSchema.h"
#include "model/SectionTableHelpers.h"
#include "strata/Numbers.h"

#include <cmath>

// Drives the crossing search for one open section and converts its world coordinates to pixels for
// drawing. BuildIntersections clears the previous results, opens a connection of its own, reads
// the stored paths and then calls a fixed chain of steps. Those steps take no arguments and hand
// their results on through members such as Paths and Crossings, so their order matters. The pixel
// conversions stand apart from the run and use the scale, extents and fence as last set.
TIntersectingCrossSectionClass::TIntersectingCrossSectionClass() = default;
TIntersectingCrossSectionClass::~TIntersectingCrossSectionClass() = default;

void TIntersectingCrossSectionClass::SetDataBasePath(const QString& directory, const QString& projectId) {
  DatabaseFile = schema::ProjectDatabasePath(directory, projectId);
}

// Keeps plain pointers without taking ownership, so both databases must outlive their use by the
// run.
void TIntersectingCrossSectionClass::SetDatabases(plat::Database* projectDb, plat::Database* programDb) {
  projectDb_ = projectDb;
  programDb_ = programDb;
}

void TIntersectingCrossSectionClass::ReportFailure(const QString& prefix, const std::exception& e) {
  sectiontables::ShowError(sectiontables::ErrorText(prefix, e));
}

namespace {

// Lets go of the run's own connection however the run ends.
class ConnectionRelease {
public:
  explicit ConnectionRelease(std::unique_ptr<plat::Database>& db) : db_(db) {}
  ~ConnectionRelease() {
    if (db_) db_->Close();
    db_.reset();
  }
  ConnectionRelease(const ConnectionRelease&) = delete;
  ConnectionRelease& operator=(const ConnectionRelease&) = delete;

private:
  std::unique_ptr<plat::Database>& db_;
};

} // namespace

void TIntersectingCrossSectionClass::BuildIntersections(const QString& name) {
  Crossings.clear();
  Paths.clear();
  storedPaths_.clear();
  storedLengths_.clear();
  sectionLines_.clear();
  readProblems_.clear();
  work_ = TRunWork();
  // Made before the connection exists: the guard refers to DataDB itself, so it also closes a
  // connection assigned later, and does nothing if creating it failed.
  const ConnectionRelease release(DataDB);
  // The crossing sections' lines are let go with the run.
  struct LinesRelease {
    std::map<QString, std::shared_ptr<const TSectionLines>>& lines;
    ~LinesRelease() { lines.clear(); }
  } linesRelease{sectionLines_};
  try {
    DataDB = std::make_unique<plat::Database>(DatabaseFile);
    DataDB->Open();
    ReadXPaths();
    if (name != QLatin1String("0")) AddSectionPath(name);
  } catch (const std::exception& e) {
    ReportFailure(QStringLiteral("Error reading the paths of the intersecting cross sections. "), e);
    // The read may have stopped halfway, so partial paths are dropped; Crossings is still empty
    // from the start of the run.
    Paths.clear();
    return;
  }
  DetermineIntersectingCrossSections();
  LoadCrossingStrata();
  DetermineIntersectingLayerPoints();
  FillInStrataPoints();
  OrderStrata();
  FinalCheckOfStrata();
  DeterTopandBottoms();
  try {
    ReadShowXSections();
  } catch (const std::exception& e) {
    // Every crossing stays shown.
    ReportFailure(QStringLiteral("Error reading the shown intersecting cross sections. "), e);
  }
}

void TIntersectingCrossSectionClass::ReadXPaths() {
  Paths.clear();
  storedPaths_.clear();
  storedLengths_.clear();
  // Names come in the order of their first row: rows B, A, B give B, then A.
  plat::Query names(DataDB.get(), "SELECT NameID FROM XPath GROUP BY NameID ORDER BY MIN(rowid)");
  names.Open();
  for (names.First(); !names.Eof(); names.Next()) {
    SXPathLine line;
    line.NameID = names.AsString("NameID");
    Paths.push_back(std::move(line));
  }
  names.Close();
  // Each path's points in the order of their Index, whatever order the rows
  // were written in.
  plat::Query points(DataDB.get(),
                     "SELECT [X-Coord], [Y-Coord] FROM XPath WHERE NameID = :NameParam ORDER BY [Index], rowid");
  for (SXPathLine& line : Paths) {
    points.Close();
    points.SetParam("NameParam", line.NameID);
    points.Open();
    // The key is case-folded, so lookups must fold the name the same way.
    std::vector<MyPoint>& stored = storedPaths_[line.NameID.toCaseFolded()];
    stored.clear();
    for (points.First(); !points.Eof(); points.Next()) {
      MyPoint p;
      p.X = points.AsFloat("X-Coord");
      p.Y = points.AsFloat("Y-Coord");
      stored.push_back(p);
      SVector v;
      // Paths holds floats while the stored copy keeps doubles: 5000000.3 becomes 5000000.5 here.
      v.x = float(p.X);
      v.y = float(p.Y);
      line.Points.push_back(v);
    }
  }
  points.Close();
}

void TIntersectingCrossSectionClass::AddSectionPath(const QString& name) {
  SXPathLine line;
  line.NameID = name;
  for (const MyPoint& p : SectionPath) {
    SVector v;
    v.x = float(p.X);
    v.y = float(p.Y);
    line.Points.push_back(v);
  }
  Paths.push_back(std::move(line));
}

// With left extent 100, SX 2 and fence left 50, x = 300 gives 150. A zero scale counts as 1 to
// avoid dividing by zero.
int TIntersectingCrossSectionClass::FromRealToPixX(double x) const {
  const double sx = SX != 0.0f ? double(SX) : 1.0;
  return strata::TruncToInt((x - WorldExtents[0]) / sx + Fence.FenceRect.Left);
}

// Measured down from the top elevation, since pixel rows grow downwards: top 500, SY 2 and fence
// top 20 put y = 400 at 70.
int TIntersectingCrossSectionClass::FromRealToPixY(double y) const {
  const double sy = SY != 0.0f ? double(SY) : 1.0;
  return strata::TruncToInt((WorldExtents[3] - y) / sy + Fence.FenceRect.Top);
}
