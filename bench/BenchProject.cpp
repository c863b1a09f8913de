/*
 * Builds the data the benchmarks run on, as real database files in a temporary folder. Section and
 * Map hand out one project per borehole count; the first request for a count runs MakeSection or
 * MakeMap, and both start with MakeShared for the files the projects have in common. Log rows go
 * in through prepared inserts, while the section itself goes through CrossSection's own save.
 * Positions and depths come from sine waves, remainders and a fixed seed, so they repeat from run
 * to run. Arguments and FromArguments carry a project's paths and counts to another process.
 */
#include "BenchProject.h"

#include "BulkInsert.h"

#include "Database.h"
#include "model/CrossSection.h"
#include "model/DatabaseSchema.h"
#include "model/PatternBitmaps.h"
#include "model/SchemaUpgrade.h"

#include <QDir>
#include <QTemporaryDir>
#include <cmath>
#include <map>
#include <memory>

namespace {

constexpr int kLayers = 40;
constexpr int kSamples = 40;
constexpr int kStrata = 40;
constexpr int kExtraBoreholes = 200;
constexpr double kSpacing = 25.0;
constexpr double kDepth = 40.0;
constexpr double kX0 = 500000.0, kY0 = 5400000.0;
constexpr int kBlue = 0xFF0000;  // 0x00BBGGRR
const char* const kLibrary = schema::kShippedLibrary;

// Indexes past the last symbol start again at the first. Lithology layers and strata both choose
// by this index, so layer k and stratum k show the same symbol.
const patterns::ShippedSymbol& SymbolOfLayer(int k) {
  return patterns::ShippedSymbols().at(std::size_t(k % patterns::kSymbolCount));
}

// Depth of the top of layer k (0..kLayers) in borehole i; the boundaries
// wave a little from borehole to borehole and never cross.
double LayerTop(int i, int k) {
  // The two ends are fixed and only the inner boundaries wave. They lie 40 / 40 = 1 m apart and
  // the wave moves each by at most 0.35 m, so neighbours keep at least 0.3 m between them. For i =
  // 0, k = 1 the depth is 1 + 0.35 * sin(1.3), about 1.34 m. A larger amplitude or more layers
  // could make them cross.
  if (k <= 0) return 0.0;
  if (k >= kLayers) return kDepth;
  return k * kDepth / kLayers + 0.35 * std::sin(0.7 * i + 1.3 * k);
}

// Ground level swings between 96 and 104, repeating about every 44 boreholes.
double Elevation(int i) { return 100.0 + 4.0 * std::sin(i / 7.0); }

// Zero padding keeps text order equal to number order up to 9999: i = 0 gives S-0001.
QString SectionHole(int i) { return QStringLiteral("%1%2").arg(BenchProject::SectionPrefix).arg(i + 1, 4, 10, QLatin1Char('0')); }
QString ExtraHole(int i) { return QStringLiteral("X-%1").arg(i + 1, 5, 10, QLatin1Char('0')); }
QString StratumName(int k) { return QStringLiteral("Unit %1").arg(k + 1, 2, 10, QLatin1Char('0')); }

struct Hole {
  QString number;
  double x, y, elevation;
  int index;  // the waves of its layers
};

// The log rows of one borehole: its Borehole row, the lithology, the samples
// with their texts and a well with its parts and water levels.
struct LogWriter {
  // These two come first because members are initialised in declaration order and the inserts
  // below are prepared from db. The log tables must therefore exist before a LogWriter is made,
  // and the database and the id must outlive it.
  plat::Database& db;
  const QString& pid;
  BulkInsert borehole{db, "Borehole", {"ProjectNumber", "BoreholeNumber", "X-Coord", "Y-Coord", "Depth", "Elevation",
                                       "WellSymbol", "DepthUnits", "ElevUnits"}};
  BulkInsert lithology{db, "Lithology",
                       {"ProjectNumber", "BoreholeNumber", "Name", "Name2", "TopDepth", "BottomDepth", "StratumCode",
                        "StratumCode2", "StratumLibrary", "StratumLibrary2", "ContactAngle", "FillSize", "FillSize2",
                        "StratumFGColor", "StratumBGColor", "StratumFGColor2", "StratumBGColor2", "LineStyle",
                        "LineWidth", "LineColor", "StratumLineStyle", "StratumLineWidth", "StratumLineColor"}};
  BulkInsert samples{db, "Samples",
                     {"ProjectNumber", "BoreholeNumber", "Depth", "SampleNumber", "Type", "NValue", "Recovery",
                      "Length", "TypeCode", "LineStyle", "LineWidth", "LineColor", "FGColor", "BGColor"}};
  BulkInsert sampleText{db, "Sample_Text", {"ProjectNumber", "BoreholeNumber", "Depth", "Type", "Value"}};
  BulkInsert well{db, "WellType3", {"ProjectNumber", "BoreholeNumber", "WellNumber", "WellDiameter",
                                    "SealBorderColor", "SealBorderWidth", "SealBorderStyle"}};
  BulkInsert parts{db, "WellType3_Components",
                   {"ProjectNumber", "BoreholeNumber", "WellNumber", "Component", "StartDepth", "EndDepth", "Offset",
                    "InnerDiameter", "OuterDiameter", "Symbol", "Library", "FGColor", "BGColor", "FillSize",
                    "VertLines", "HorzLines"}};
  BulkInsert levels{db, "WellType3_WaterLevels", {"ProjectNumber", "BoreholeNumber", "WellNumber", "Depth", "Offset",
                                                  "Symbol", "FGColor", "PenWidth", "Size"}};

  void Write(const Hole& h) {
    // Values match the column lists above by position alone. Row checks only how many there are,
    // so a column moved there must be moved here too.
    borehole.Row({pid, h.number, h.x, h.y, kDepth, h.elevation, 36, 1, 1});
    for (int k = 0; k < kLayers; ++k) {
      const auto& s = SymbolOfLayer(k);
      const QString name = QString::fromLatin1(s.name);
      // The bottom is computed as the top of layer k + 1, so the layers join without gaps from 0
      // to 40 m.
      lithology.Row({pid, h.number, name, name, LayerTop(h.index, k), LayerTop(h.index, k + 1), s.number, 0,
                     kLibrary, QString(""), 0.0, 1.0, 1.0, s.fgColor, s.bgColor, 0, 0xFFFFFF, 0, 1, 0, 0, 1, 0});
    }
    for (int n = 0; n < kSamples; ++n) {
      // Samples sit at 0.5, 1.5 and so on to 39.5 m; the last four, n = 36 to 39, are rock cores.
      // The other samples get a count from 10 to 39: n = 1 in the hole with index 0 gives 10 + 7 =
      // 17.
      const double d = (n + 0.5) * kDepth / kSamples;
      const bool rock = n >= kSamples - 4;
      samples.Row({pid, h.number, d, QStringLiteral("S%1").arg(n + 1), rock ? "Rock Core" : "Split Spoon",
                   rock ? QStringLiteral("50/75mm") : QString::number(10 + (n * 7 + h.index) % 30),
                   QString::number(70 + (n * 7) % 25) + "%", rock ? 1.0 : 0.45, rock ? 3 : 1, 0, 1, 0, 0,
                   0xFFFFFF});
      // Both texts repeat the sample's depth, the value that ties them to its row. Only those at
      // 0.5 and 1.5 m read Moist, as 2.5 is not below the limit.
      sampleText.Row({pid, h.number, d, "Moisture", d < 2.5 ? "Moist" : "Wet"});
      sampleText.Row({pid, h.number, d, "Description", QString::fromLatin1(SymbolOfLayer(n).description)});
    }
    const QString mw = QStringLiteral("MW-1");
    well.Row({pid, h.number, mw, 0.2, 0, 1, 0});
    struct Part {
      const char* kind;
      double top, bottom, inner, outer;
      int symbol;
      bool pattern;
    };
    // The seals join end to end from 0.3 to 10 m. The packing's inner diameter, 0.06, is the
    // casing's outer one, so it fills the ring out to the well's 0.2.
    static const Part kParts[] = {
        {"Seal/Packing", 0.3, 1.0, 0.06, 0.2, 17, true},  {"Seal/Packing", 1.0, 5.5, 0.06, 0.2, 16, true},
        {"Seal/Packing", 5.5, 9.5, 0.06, 0.2, 3, true},   {"Bottom Seal", 9.5, 10.0, 0.0, 0.2, 16, true},
        {"Casing/Screen", 0.0, 6.0, 0.05, 0.06, 1, false}, {"Casing/Screen", 6.0, 9.0, 0.05, 0.06, 7, false},
        {"Cover", 0.0, 0.3, 0.15, 0.2, 1, false},          {"Cap", 0.0, 0.08, 0.0, 0.07, 1, false},
    };
    for (const Part& p : kParts) {
      // Symbol numbers count from 1 and the list from 0. Parts without a pattern look up number 3
      // merely to give s something to refer to; its colours are not used for them.
      const auto& s = patterns::ShippedSymbols().at(std::size_t((p.pattern ? p.symbol : 3) - 1));
      parts.Row({pid, h.number, mw, p.kind, p.top, p.bottom, 0.0, p.inner, p.outer, p.symbol,
                 p.pattern ? QString(kLibrary) : QString(""), p.pattern ? s.fgColor : 0,
                 p.pattern ? s.bgColor : 0xFFFFFF, 1, 7, 7});
    }
    for (double wl : {2.35, 2.80}) levels.Row({pid, h.number, mw, wl, 0.0, 1, kBlue, 1, 10});
  }
};

// A line of points at (x, y) pairs.
TBoundary Line(const std::vector<std::pair<double, double>>& points) {
  TBoundary b;
  for (const auto& [x, y] : points) {
    MyPoint p;
    p.X = x;
    p.Y = y;
    b.Points.push_back(p);
  }
  return b;
}

} // namespace

// The folder is made on the first call and removed with its contents when the static object is
// destroyed at exit, so paths passed to a child process hold only while this process runs.
QString BenchProject::Root() {
  static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/cordwane-bench-XXXXXX"));
  return dir.path();
}

// Sets the paths on every object but makes the files once per process, which is why the
// assignments stand before the early return. The flag is set last, so an exception leaves it false
// and the next call tries again.
void BenchProject::MakeShared() {
  DatabaseFolder = QDir(Root()).filePath("Database");
  BitmapFolder = QDir(Root()).filePath("Bitmaps");
  ProgramDb = QDir(DatabaseFolder).filePath(schema::kProgramDatabaseFile);
  static bool made = false;
  if (made) return;
  QDir().mkpath(DatabaseFolder);
  schema::CreateMasterList(QDir(DatabaseFolder).filePath(schema::kMasterListFile));
  schema::CreateProgramDatabase(ProgramDb);
  patterns::WritePatternBitmaps(BitmapFolder);
  made = true;
}

// The map owns the projects and drops none before exit, so callers may keep the reference. Plain
// new is needed because the constructor is private and out of reach of std::make_unique.
const BenchProject& BenchProject::Section(int boreholes) {
  static std::map<int, std::unique_ptr<BenchProject>> made;
  auto& p = made[boreholes];
  if (!p) {
    p.reset(new BenchProject);
    p->Boreholes = boreholes;
    p->MakeSection();
  }
  return *p;
}

// Has its own cache, apart from Section's: the same count gives separate projects, such as Sec60
// and Map60.
const BenchProject& BenchProject::Map(int boreholes) {
  static std::map<int, std::unique_ptr<BenchProject>> made;
  auto& p = made[boreholes];
  if (!p) {
    p.reset(new BenchProject);
    p->Boreholes = boreholes;
    p->MakeMap();
  }
  return *p;
}

// The order here is the one FromArguments reads by position; change both together.
QStringList BenchProject::Arguments() const {
  return {DatabaseFolder, BitmapFolder, ProgramDb, Id, Folder, ProjectDb, LogDb, SectionName,
          QString::number(Boreholes), QString::number(LogBoreholes)};
}

BenchProject BenchProject::FromArguments(const QStringList& a) {
  BenchProject p;
  // Too short a list gives an empty project instead of an error, and a count that is not a number
  // becomes 0.
  if (a.size() < 10) return p;
  p.DatabaseFolder = a[0];
  p.BitmapFolder = a[1];
  p.ProgramDb = a[2];
  p.Id = a[3];
  p.Folder = a[4];
  p.ProjectDb = a[5];
  p.LogDb = a[6];
  p.SectionName = a[7];
  p.Boreholes = a[8].toInt();
  p.LogBoreholes = a[9].toInt();
  return p;
}

// Writes the log database, then the project database, then saves the section into the latter and
// opens it again to fit its scales. Each stage needs the one before it.
void BenchProject::MakeSection() {
  MakeShared();
  Id = QStringLiteral("Sec%1").arg(Boreholes);
  Folder = QDir(Root()).filePath(Id);
  ProjectDb = schema::ProjectDatabasePath(Folder, Id);
  LogDb = schema::LogDatabasePath(Folder, Id);
  SectionName = QStringLiteral("Bench %1").arg(Boreholes);
  LogBoreholes = Boreholes + kExtraBoreholes;
  QDir().mkpath(Folder);

  std::vector<Hole> section, extra;
  for (int i = 0; i < Boreholes; ++i)
    section.push_back({SectionHole(i), kX0 + kSpacing * (i + 1), kY0 + 3.0 * std::sin(i), Elevation(i), i});
  // The extra boreholes lie 800 to 1008 m off the section's line, far outside its corridor of 30.
  for (int i = 0; i < kExtraBoreholes; ++i)
    extra.push_back({ExtraHole(i), kX0 + 37.0 * i, kY0 + 800.0 + 13.0 * (i % 17), Elevation(i + 3), i + 3});
  // The rows of the section's boreholes and of the others interleaved.
  std::vector<const Hole*> all;
  // Both vectors are complete by now, so the pointers taken here stay valid. With 60 section
  // boreholes the first 120 rows alternate and the remaining 140 are extras.
  for (int i = 0; i < std::max(Boreholes, kExtraBoreholes); ++i) {
    if (i < Boreholes) all.push_back(&section[std::size_t(i)]);
    if (i < kExtraBoreholes) all.push_back(&extra[std::size_t(i)]);
  }

  const QString pid = Id;
  schema::CreateDatabaseFile(LogDb, [&](plat::Database& db) {
    schema::CreateTables(db, schema::LogDatabaseTables());
    LogWriter w{db, pid};
    for (const Hole* h : all) w.Write(*h);
  });
  schema::CreateDatabaseFile(ProjectDb, [&](plat::Database& db) {
    schema::CreateTables(db, schema::ProjectDatabaseTables());
    schema::UpgradeProjectDatabase(db);
    // The project's copy of the borehole list, as the map keeps it.
    BulkInsert copy(db, "Borehole", {"ProjectID", "BoreholeNumber", "WellSymbol", "Elevation", "Depth", "X-Coord",
                                     "Y-Coord"});
    for (const Hole* h : all) copy.Row({pid, h->number, 36, h->elevation, kDepth, h->x, h->y});
  });

  // The section itself, written by the program's save.
  plat::Database db(ProjectDb);
  CrossSectionProject project;
  // The project holds only a pointer, so db is declared before the documents that use it and
  // outlives them.
  project.DataDB = &db;
  project.ProjectNumber = pid;
  project.Directory = Folder;
  CrossSection doc(project);
  DataOptions& o = doc.DataOptions;
  o.Template = schema::kDefaultTemplate;
  o.CorridorWidth = 30.0;
  o.TopBestFit = true;
  o.BottomBestFit = true;
  o.XScale = 10.0;
  o.YScale = 2.0;
  o.ScaleUnits = 0;
  o.XSecUnits = 2;
  o.ScaleBarLength = 25.0;
  // Boreholes stand at 25, 50 and so on along the path, which runs one spacing past the last: 60
  // boreholes give 1525 m.
  const double length = kSpacing * (Boreholes + 1);
  for (double x : {kX0, kX0 + length}) {
    MyPoint m;
    m.X = x;
    m.Y = kY0;
    doc.SectionPath.push_back(m);
  }
  for (const Hole& h : section) {
    hole b;
    b.BoreholeNumber = h.number;
    b.WellSymbol = 36;
    b.Elevation = h.elevation;
    b.Depth = kDepth;
    b.XCoord = h.x;
    b.YCoord = h.y;
    doc.Boreholes.push_back(std::move(b));
  }
  // Stratum k lies between the tops of layers k and k + 1: a point at each
  // end of the section and at every borehole (its distance along the path).
  const auto boundary = [&](int k) {
    // Heights are ground elevation minus depth. The path runs due east from kX0, so h.x - kX0 is
    // the distance along it. The end points repeat the level of the first and last borehole, which
    // keeps the line flat beyond them.
    std::vector<std::pair<double, double>> points;
    points.push_back({0.0, Elevation(0) - LayerTop(0, k)});
    for (const Hole& h : section) points.push_back({h.x - kX0, h.elevation - LayerTop(h.index, k)});
    points.push_back({length, Elevation(Boreholes - 1) - LayerTop(Boreholes - 1, k)});
    return Line(points);
  };
  for (int k = 0; k < kStrata; ++k) {
    const auto& sym = SymbolOfLayer(k);
    StrataStruct s;
    s.StrataName = StratumName(k);
    s.Description = QString::fromLatin1(sym.description);
    s.Color1 = sym.fgColor;
    s.Color2 = sym.bgColor;
    s.Pattern = sym.number;
    s.Library = kLibrary;
    s.IndexForLegend = k;
    TFullBoundary g;
    g.Top = boundary(k);
    g.Bottom = boundary(k + 1);
    // The lowest stratum has none below it to borrow from and keeps its own bottom line, at the
    // full 40 m depth.
    if (k + 1 < kStrata) {
      // The bottom borrows the top line of the stratum below; its points are
      // the working copy of that line.
      g.Bottom.UseThis = StratumName(k + 1);
      // Each stratum made here has a single segment, so the index is 0.
      g.Bottom.UseThisIndex = 0;
    }
    s.Segments.push_back(std::move(g));
    doc.Strata.push_back(std::move(s));
  }
  if (!doc.SaveCrossSection(SectionName, false))
    throw plat::EDatabaseError("The benchmark section \"" + SectionName + "\" could not be saved.");

  // Scales that fit the section on the page in the editor's page box, found
  // by the program's own fitting and saved with it.
  plat::Database program(ProgramDb);
  // The second document needs the program database as well, so the pointer is set before fit is
  // constructed.
  project.CordwaneDB = &program;
  CrossSection fit(project);
  fit.PageView.Width = kPageBoxWidth;
  fit.PageView.Height = kPageBoxHeight;
  fit.AdjustScales = true;
  // The box size and AdjustScales must be set before this opening, which works out the scales. The
  // save runs only if the load succeeded.
  if (fit.OpenFenceDiagram(SectionName) != CrossSection::LoadResult::Loaded ||
      !fit.SaveCrossSection(SectionName, false))
    throw plat::EDatabaseError("The benchmark section \"" + SectionName + "\" could not be fitted to its page.");
}

void BenchProject::MakeMap() {
  MakeShared();
  Id = QStringLiteral("Map%1").arg(Boreholes);
  Folder = QDir(Root()).filePath(Id);
  ProjectDb = schema::ProjectDatabasePath(Folder, Id);
  LogDb = schema::LogDatabasePath(Folder, Id);
  LogBoreholes = Boreholes;
  QDir().mkpath(Folder);
  const QString pid = Id;
  constexpr double kSide = 20000.0;
  constexpr int kDeviated = 20, kReadings = 10;

  schema::CreateDatabaseFile(LogDb, [&](plat::Database& db) {
    schema::CreateTables(db, schema::LogDatabaseTables());
    BulkInsert hole(db, "Borehole", {"ProjectNumber", "BoreholeNumber", "X-Coord", "Y-Coord", "Depth", "Elevation",
                                     "WellSymbol", "DepthUnits", "ElevUnits"});
    BulkInsert survey(db, "DeviationSurvey", {"ProjectNumber", "BoreholeNumber", "Depth", "Inclination", "Azimuth",
                                              "X", "Y", "Z", "TDepth"});
    // A fixed seed makes the map the same in each run. The multiplication wraps modulo 2^32 by
    // design, and dropping the low 8 bits and dividing by 2^24 gives a value from 0 up to but not
    // including 1. The draws for x, y and elev happen in that order, so adding one shifts all
    // later boreholes.
    std::uint32_t seed = 12345u;
    const auto next = [&seed] {
      seed = seed * 1664525u + 1013904223u;
      return (seed >> 8) / double(1u << 24);
    };
    // Spreads the surveys over the list: 1010 boreholes give a step of 50, and the check on i /
    // step stops index 1000 from becoming a 21st. Below 20 boreholes the maximum keeps the step
    // from being 0, and each borehole gets a survey.
    const int step = std::max(1, Boreholes / kDeviated);
    for (int i = 0; i < Boreholes; ++i) {
      const QString number = QStringLiteral("B-%1").arg(i + 1, 5, 10, QLatin1Char('0'));
      const double x = kX0 + kSide * next(), y = kY0 + kSide * next(), elev = 50.0 + 100.0 * next();
      hole.Row({pid, number, x, y, 30.0, elev, 36 + i % 8, 1, 1});
      if (i % step == 0 && i / step < kDeviated)
        for (int r = 0; r < kReadings; ++r) {
          // Readings run from 0 to 27 m, inside the 30 m hole. The factors follow from the angles:
          // sin 15 * cos 45 is about 0.18 and cos 15 about 0.97.
          const double md = 3.0 * r;
          survey.Row({pid, number, md, 15.0, 45.0, x + 0.18 * md, y + 0.18 * md, elev - 0.97 * md, md});
        }
    }
  });
  schema::CreateDatabaseFile(ProjectDb, [&](plat::Database& db) {
    schema::CreateTables(db, schema::ProjectDatabaseTables());
    schema::UpgradeProjectDatabase(db);
    BulkInsert fence(db, "XFence", {"ProjectID", "NameID", "Template", "CorridorWidth", "XScale", "YScale"});
    BulkInsert path(db, "XPath", {"ProjectID", "NameID", "Index", "X-Coord", "Y-Coord"});
    // Each path has three points, at 2, 8 and 14 km east with the middle one 700 m further north,
    // so all stay inside the square.
    for (int s = 0; s < 3; ++s) {
      const QString name = QStringLiteral("Path %1").arg(s + 1);
      fence.Row({pid, name, QString(schema::kDefaultTemplate), 30.0, 10.0, 2.0});
      for (int v = 0; v < 3; ++v)
        path.Row({pid, name, v, kX0 + 2000.0 + 6000.0 * v, kY0 + 4000.0 + 5000.0 * s + 700.0 * (v % 2)});
    }
  });
  // Listed in the master list, counting in metres as the sample does.
  plat::Database list(QDir(DatabaseFolder).filePath(schema::kMasterListFile));
  // Registration comes first, as the update below can change only a row that exists.
  schema::RegisterProject(list, Id, Id, Folder);
  list.Execute("UPDATE Projects SET InputUnits = -1, DisplayUnits = -1 WHERE ProjectNumber = :Id", {{"Id", Id}});
}
