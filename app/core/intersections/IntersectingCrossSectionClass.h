#pragma once
// The intersecting sections of one open cross-section: the other sections of
// the project whose map paths cross the open section's path, each with that
// section's strata as they stand at the crossing, and the user's choice of
// which crossings are shown as a column on the page.
//
// One object belongs to one open section (the document owns it). The loader
// fills it with the section's name, path and strata and runs it once
// (BuildIntersections); afterwards Crossings lives as long as the document:
// the page painter draws the shown ones (after writing the drawing inputs
// below), the saver stores the show flags with the section, the editor's
// dialog changes them, and the layer joiner of a new section takes the
// crossings as extra boreholes.
//
// The run reads the project database through a connection of its own
// (DatabaseFile), held only while it runs, and the strata of the crossing
// sections through the document's project and program databases. A failure
// while reading one crossing section is reported and that crossing is left
// out; the section itself opens either way. Geometry, ordering and checks
// report their own failures and go on with the next step.
//
// A section may be crossed thousands of times by another one (a long
// winding path). The run therefore reads, completes and indexes the
// boundary lines of each crossing section once, cuts them at each crossing
// through that index, and keeps in each crossing only what the column
// needs: the strata's records (names, kinds, looks, borrowed names) with
// their points at the crossing, not their boundary lines. Its work grows
// with the number of crossings times the number of strata, not times the
// points of the crossing section's lines.
#include "IntersectionRecords.h"
#include "SectionRecords.h"
#include "StrataRecords.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

namespace plat {
class Database;
}

class TLineCutIndex;

// One point of a map path: x and y, then a z and two spare values that
// stay 0.
struct SVector {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float Spare1 = 0.0f;
  float Spare2 = 0.0f;
};

// One stored section path.
struct SXPathLine {
  std::uint8_t Flag = 0;
  QString Spare;
  QString NameID;
  std::vector<SVector> Points;
};

using TStrataList = std::vector<StrataStruct>;
using MLine = std::vector<MyPoint>;

// The strata of one section split into its alteration zones and the rest,
// each in drawing order.
struct TAlterandStrata {
  TStrataList Strata;
  TStrataList AlterationZones;
};

class TIntersectingCrossSectionClass {
public:
  TIntersectingCrossSectionClass();
  ~TIntersectingCrossSectionClass();
  TIntersectingCrossSectionClass(const TIntersectingCrossSectionClass&) = delete;
  TIntersectingCrossSectionClass& operator=(const TIntersectingCrossSectionClass&) = delete;

  // ---- the open section, set by the owner before the run ------------------
  QString ProjectID;                 // stored with the show flags; stays empty
  QString DatabaseFile;              // the project database file
  QString NameID;                    // the open section
  std::vector<SXPathLine> Paths;     // every section path of the project
  TStrataList SectionStrata;         // the open section's strata
  std::vector<MyPoint> SectionPath;  // the open section's path (map coordinates)
  float BottomElev = 0.0f;           // elevation at the bottom edge of the section area
  float TopElev = 0.0f;              // elevation at its top edge

  // ---- drawing inputs, written by the page painter before every paint -----
  SFence Fence;                  // the template's section area: frame, column width, crossing look
  double OutputFactorX = 1.0;    // output pixels per screen pixel (1 on the screen)
  double OutputFactorY = 1.0;
  double LineFactor = 1.0;       // pen widths
  // X at the left edge of the section area, X at its right edge, elevation
  // at its bottom edge and at its top edge.
  std::array<double, 4> WorldExtents{};
  float SX = 1.0f;               // world units per pixel
  float SY = 1.0f;
  float Zoom = 1.0f;
  float PrintScale = 1.0f;
  QString BitmapDirectory;       // folder of the pattern bitmaps

  // ---- the result -----------------------------------------------------------
  // Each crossing's Strata and AlterationZones hold the crossing section's
  // strata without the points of their boundary lines (see above).
  std::vector<SInterSectingXSection> Crossings;

  // What the last run did, counted: the segment tests made (crossing search
  // and cutting the strata lines at the crossings), the crossings compared
  // with one found before (one found twice, at a vertex, is kept once), and
  // the boundary lines completed from snapped or borrowed lines.
  struct TRunWork {
    std::size_t SegmentTests = 0;
    std::size_t CrossingComparisons = 0;
    std::size_t CompletedLines = 0;
  };
  const TRunWork& Work() const { return work_; }

  // ---- set-up -----------------------------------------------------------------
  // DatabaseFile from the project folder and id.
  void SetDataBasePath(const QString& directory, const QString& projectId);
  // The databases the crossing sections' strata are read from: the project
  // database (strata tables) and the program database (master strata).
  void SetDatabases(plat::Database* projectDb, plat::Database* programDb);
  void SetNameID(const QString& name) { NameID = name; }
  void SetStrata(const TStrataList& strata) { SectionStrata = strata; }
  void SetPath(const std::vector<MyPoint>& path) { SectionPath = path; }

  // ---- the run ----------------------------------------------------------------
  // Finds the crossings and builds their strata. `name` is "0" for a stored
  // section, otherwise the name of a new section whose path is not stored
  // yet and is added to the stored ones. Reports what goes wrong; never
  // throws.
  void BuildIntersections(const QString& name);

  // Every stored section path, points in path order.
  void ReadXPaths();
  // The open section's own path under `name`.
  void AddSectionPath(const QString& name);

  // ---- crossing geometry --------------------------------------------------
  void DetermineIntersectingCrossSections();
  // 0 no common point, 1 one common point (out), 2 the segments overlap
  // along a stretch (out: its start).
  static int LinesIntersect(SVector P1, SVector P2, SVector Q1, SVector Q2, SVector& out);
  // A point known to lie on the line through E1 and E2 lies between them.
  static bool PointOnSegment(SVector A, SVector E1, SVector E2);
  // Distance along the open section's path to the map point, measured on the
  // path segment `segment` the point was found on.
  float DetermineCurrentXCoord(int segment, double x, double y) const;
  // The same along the stored path of section `name`.
  float DetermineIntersectXCoord(const QString& name, int segment, double x, double y);
  // Length of a path from its first point to point n (-1: the whole path).
  static double LineLength(int n, const std::vector<MyPoint>& path);
  // LineLength(segment) plus the projection of (x, y) onto that segment.
  static double DistanceOnSegment(const std::vector<MyPoint>& path, int segment, double x, double y);

  // ---- strata of the crossing sections -------------------------------------
  void LoadCrossingStrata();
  TAlterandStrata GetXSectionStrata(const QString& name);
  // `strata` is read only; the stratum given must not be one of its elements.
  void SetUsedLayers(StrataStruct& stratum, const TStrataList& strata);

  // ---- snapped boundary lines ----------------------------------------------
  // Thrown by SetSnappedStrata when a point is snapped to a line of which no
  // point lies in reach (coordinates far out of range or not numbers): the
  // crossing section's lines cannot be completed.
  struct EUnreachableLine : std::runtime_error {
    using std::runtime_error::runtime_error;
  };
  // `strata` is read only; the line given must not be one of its lines.
  // Reports its other failures itself.
  void SetSnappedStrata(MLine& line, const TStrataList& strata);
  static MLine GetSnappedLine(const QString& name, BoundaryType type, const TStrataList& strata);
  static MLine CurveFitLine(const MLine& line, int first, int second, bool flag);
  static int FindClosestPoint(float x, float y, const MLine& line);
  static MLine SortLineByX(MLine line, const QString& order);
  static void SwapPoints(MyPoint& a, MyPoint& b);

  // ---- strata at the crossing ----------------------------------------------
  void DetermineIntersectingLayerPoints();
  void FillInStrataPoints();
  void DeterTopandBottoms();
  void OrderStrata();
  TStrataList SortStrata(TStrataList strata);
  static bool IsBelow(const StrataStruct& k, StrataStruct& b);
  void FinalCheckOfStrata();
  void Swap(int crossing, int i, int code);

  // ---- show flags ------------------------------------------------------------
  // Sets ShowXSection of every crossing from table InterSectingXSections.
  void ReadShowXSections();
  // Replaces the section's rows of InterSectingXSections with one row per
  // crossing, on `db` (the section save's connection, inside its
  // transaction). Reports a failure and returns false.
  bool SaveIntersectingXSections(plat::Database& db);

  // ---- drawing transforms (section world to pixels) -----------------------
  int FromRealToPixX(double x) const;
  int FromRealToPixY(double y) const;

  // The run's own connection while it runs (null otherwise).
  const plat::Database* RunConnection() const { return DataDB.get(); }

  // Reports a caught failure: "<prefix><class name><message>".
  static void ReportFailure(const QString& prefix, const std::exception& e);

private:
  // The strata of one crossing section with their boundary lines completed,
  // each line indexed for cutting; held once per crossing section while the
  // run works (IntersectingCrossSectionLines.h).
  struct TSectionLines;
  // The lines of the crossing section of `r`, when the run holds them for
  // the strata `r` carries; null otherwise.
  const TSectionLines* LinesOf(const SInterSectingXSection& r) const;
  // Distances along a path to each of its points (LineLength of each).
  static std::vector<double> PathLengths(const std::vector<MyPoint>& path);
  // DistanceOnSegment with the path's distances at hand.
  static double DistanceOnSegment(const std::vector<MyPoint>& path, const std::vector<double>& lengths, int segment,
                                  double x, double y);

  std::unique_ptr<plat::Database> DataDB;   // the run's own connection
  plat::Database* projectDb_ = nullptr;
  plat::Database* programDb_ = nullptr;
  // Stored paths by name (the crossing sections' own distances), and the
  // distances along them and along the open section's path.
  std::map<QString, std::vector<MyPoint>> storedPaths_;
  std::map<QString, std::vector<double>> storedLengths_;
  std::vector<double> sectionLengths_;
  // The crossing sections' lines by name, while the run works.
  std::map<QString, std::shared_ptr<const TSectionLines>> sectionLines_;
  TRunWork work_;
  // Stored rows of the crossing sections' strata that could not be used.
  QStringList readProblems_;
};
